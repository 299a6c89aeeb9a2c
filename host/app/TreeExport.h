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

enum class TreeExportFormat { Json, Csv, Unknown };

// By the extension (.json, .csv, case ignored); JSON for a pipe, a device or
// a standard stream named without one.
TreeExportFormat treeExportFormatOf(const std::string& path);

// The tree `view` drew of `input`. False with `error` when the view drew no
// tree.
bool gatherDrawnTree(GlMainView& view, const Graph& input, ExportedTree& tree, std::string& error);

// That tree's text in `format`. False with `error` (naming `name`) when
// there is no tree.
bool drawnTreeText(GlMainView& view, const Graph& input, TreeExportFormat format, const std::string& name,
                   std::string& text, std::string& error);

// Writes that tree to `path` (its format by its name) through an
// OutputFile: the old file stays whole unless the new one was written
// completely.
bool exportDrawnTree(GlMainView& view, const Graph& input, const std::string& path, std::string& error);

}  // namespace mrv
