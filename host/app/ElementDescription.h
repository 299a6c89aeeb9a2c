// What the hover tooltip says about a drawn element, as rich text: for a
// node its label, its path from the root ("flare › vis › data › DataList"),
// its measure and share of its parent, its number of leaves, and for a copy
// of an input node the first ten of that node's values; for an edge the
// labels of its two ends.
#pragma once

#include <QString>

#include "core/Node.h"

namespace mrv {

class Picture;

// How many of an input node's values the description lists.
constexpr int DescribedValues = 10;

QString describeNode(Picture& picture, node drawn);
QString describeEdge(Picture& picture, edge drawn);

}  // namespace mrv
