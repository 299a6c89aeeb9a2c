// Exporting the tree the view drew (--export-tree, File > Export tree):
// nested JSON for d3-hierarchy, or a CSV table of the tree's nodes.
//
// The drawn graph no longer holds the hierarchy's edges nor its made root
// once the view has laid the tree out; the layout's record of the tree it
// placed (LaidOutTree.h) gives the shape, the drawn graph the labels,
// positions and sizes, and the input graph the measure and the properties
// of the node behind each leaf.
#pragma once

#include <string>

namespace mrv {

class GlMainView;
class Graph;
struct ExportedTree;

// The tree `view` drew of `input`. False with `error` when the view drew no
// tree.
bool gatherDrawnTree(GlMainView& view, const Graph& input, ExportedTree& tree, std::string& error);

// Writes that tree to `path`, as JSON (.json) or CSV (.csv). False with
// `error` (naming the file) when there is no tree or the file cannot be
// written; no file is left behind then.
bool exportDrawnTree(GlMainView& view, const Graph& input, const std::string& path, std::string& error);

// True for a name --export-tree can write: .json or .csv.
bool isTreeExportName(const std::string& path);

}  // namespace mrv
