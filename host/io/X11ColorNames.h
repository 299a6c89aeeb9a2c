// The X11 colour names that Graphviz and many other tools take for colours.
#pragma once

#include <string>

#include "core/Color.h"

namespace mrv {

// The colour named `name`, case and blanks ignored ("Light Grey" is
// "lightgrey"): the X11 names (where X11 and the web differ, as for "gray"
// and "green", the X11 value), the web names X11 lacks ("aqua", "teal",
// ...), "grayN"/"greyN" for N from 0 to 100 and "transparent". The numbered
// shades "nameN" (N 1 to 4) are the named colour darkened as X11 darkens most
// of its shades (1, 93 %, 80 %, 55 %); a few X11 shades differ from that.
bool x11Color(const std::string& name, Color& color);

}  // namespace mrv
