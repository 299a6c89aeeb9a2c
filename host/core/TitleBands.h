// The title band of an inner tree-map cell: the band the "2D - Window" glyph
// draws for the cell's name, and the header the tree map reserves for it, by
// one rule so that a parent's name never covers its children. A band takes
// this share of the cell's smaller side (enough for a 7-pixel name on a cell
// of 70 pixels), capped by a share of the whole map's smaller side so that
// the top of the map does not spend a tenth of the picture on one name.
#pragma once

namespace mrv {

constexpr double TitleBandShare = 0.12;
constexpr double TitleBandCapShare = 0.025;

}  // namespace mrv
