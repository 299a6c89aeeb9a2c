// How much room a node's name takes when the renderer writes it, estimated
// from its text alone, so that a layout can leave that room without asking
// a font engine (the layouts link no GUI library).
//
// The estimate assumes the renderer's label font, DejaVu Sans, at `em`
// scene units per em: each printable ASCII character advances by its
// DejaVu Sans advance width, every other character (one per UTF-8 code
// point) by the width of a digit, which is about the font's average; no
// kerning (which only narrows) and no line breaks. The height is the font's
// ascent plus descent.
#pragma once

#include <string_view>

namespace mrv {

struct NameExtent {
  double width = 0, height = 0;  // scene units
};

NameExtent estimateNameExtent(std::string_view utf8, double em);

}  // namespace mrv
