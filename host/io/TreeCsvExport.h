// A laid-out tree as a CSV table, one row per tree node, breadth-first from
// the root:
//   id,parent,depth,label,measure,x,y,width,height
// "id" is the row's node number (the root is 0), "parent" its parent's
// number (empty for the root), so d3.stratify() and any table tool can put
// the tree together again; x, y are the drawn centre, width, height the
// drawn extent. Fields are quoted as RFC 4180 says when they need it;
// rows end with a line feed.
#pragma once

#include <string>

namespace mrv {

struct ExportedTree;

std::string exportTreeCsv(const ExportedTree& tree);

}  // namespace mrv
