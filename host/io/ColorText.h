// Colours as other tools write them in their files.
#pragma once

#include <string>

#include "core/Color.h"

namespace mrv {

// Reads a colour written as
//   #rrggbb, #rrggbbaa or #rgb    hex digits (yEd, GML, DOT, GEXF 1.3)
//   H,S,V or H S V [A]            hue, saturation, value (and alpha) in 0..1 (DOT)
//   a colour name                 X11 names (X11ColorNames.h), also as /x11/name
//   a colour list "red:blue"      its first colour (DOT; ";0.3" weights ignored)
// Surrounding blanks are ignored. False for anything else.
bool parseColorText(const std::string& text, Color& color);

}  // namespace mrv
