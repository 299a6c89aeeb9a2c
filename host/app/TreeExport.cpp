#include "TreeExport.h"

#include <cmath>
#include <memory>

#include "core/DataSet.h"
#include "core/Graph.h"
#include "core/LaidOutTree.h"
#include "core/Properties.h"
#include "gui/GlMainView.h"
#include "io/ExportedTree.h"
#include "io/FileBytes.h"
#include "io/OutputFile.h"
#include "io/TreeCsvExport.h"
#include "io/TreeJsonExport.h"
#include "ogl/GlGraphComposite.h"
#include "ogl/GlMainWidget.h"

namespace mrv {

namespace {

Graph* drawnGraphOf(GlMainView& view) {
  GlMainWidget* widget = view.getGlMainWidget();
  GlGraphComposite* composite = widget != nullptr ? widget->getScene()->getGlGraphComposite() : nullptr;
  return composite != nullptr ? composite->getGraph() : nullptr;
}

// What the view was asked to build: the hierarchy type, its first grouping
// property, and the measure.
struct TreeSettings {
  int hierarchyType = 0;
  std::string firstProperty, measure;
};

TreeSettings settingsOf(const GlMainView& view) {
  TreeSettings settings;
  DataSet data, configuration, config, selected;
  const DataSet state = view.state();
  if (!state.get("data", data) || !data.get("configuration", configuration) ||
      !configuration.get("HierarchicalConfig", config))
    return settings;
  config.get("hierarchyType", settings.hierarchyType);
  config.get("measure", settings.measure);
  if (config.get("selectedProperties", selected))
    for (const DataSet::Entry& entry : selected.entries())
      if (entry.second != nullptr && entry.second->typeInfo() == typeid(std::string)) {
        settings.firstProperty = *static_cast<const std::string*>(entry.second->valuePointer());
        break;
      }
  return settings;
}

// The root the hierarchy made is gone from the drawn graph; it was
// labelled with the first grouping property, or with the input graph's name
// for a tree of subgraphs.
std::string madeRootLabel(const TreeSettings& settings, const Graph& input) {
  if (settings.hierarchyType == 1) {
    std::string name;
    input.getAttribute("name", name);
    return name;
  }
  return settings.firstProperty;
}

// The layouts' rule: a leaf without a positive finite weight counts as 1.
double leafWeight(const DoubleProperty* measure, node inputNode) {
  if (measure == nullptr || !inputNode.isValid()) return 1;
  const double w = measure->getNodeValue(inputNode);
  return std::isfinite(w) && w > 0 ? w : 1;
}

bool isVisualName(const std::string& name) { return name.compare(0, 4, "view") == 0; }

// A property that no node gives a value of its own (an edge attribute that
// shares its name's property with the nodes) says nothing about them.
bool describesNodes(const PropertyInterface& property, const Graph& input) {
  const std::string unset = property.getNodeDefaultStringValue();
  for (node n : input.nodes())
    if (property.getNodeStringValue(n) != unset) return true;
  return false;
}

}  // namespace

bool gatherDrawnTree(GlMainView& view, const Graph& input, ExportedTree& tree, std::string& error) {
  const Graph* drawn = drawnGraphOf(view);
  const std::shared_ptr<const LaidOutTree> shape = findLaidOutTree(drawn);
  if (drawn == nullptr || shape == nullptr || shape->nodeOf.empty()) {
    error = "the view drew no tree";
    return false;
  }
  const TreeSettings settings = settingsOf(view);
  // The view copied the input's nodes first, in their order: the drawn
  // graph's first ids are those copies.
  const std::vector<node>& inputNodes = input.nodes();
  const auto* measure = dynamic_cast<const DoubleProperty*>(
      input.existProperty(settings.measure) ? input.getProperty(settings.measure) : nullptr);
  const auto* labels = dynamic_cast<const StringProperty*>(drawn->getProperty("viewLabel"));
  const auto* layout = dynamic_cast<const LayoutProperty*>(drawn->getProperty("viewLayout"));
  const auto* sizes = dynamic_cast<const SizeProperty*>(drawn->getProperty("viewSize"));

  const size_t count = shape->nodeOf.size();
  tree = ExportedTree();
  tree.parent = shape->parent;
  tree.label.resize(count);
  tree.measure.resize(count);
  tree.position.resize(count);
  tree.size.resize(count, Size(1, 1, 1));
  tree.inputNode.resize(count);
  tree.input = &input;
  for (size_t i = 0; i < count; ++i) {
    const node n = shape->nodeOf[i];
    const bool present = drawn->isElement(n);
    if (present && n.id < inputNodes.size()) tree.inputNode[i] = inputNodes[n.id];
    if (present && labels != nullptr)
      tree.label[i] = labels->getNodeValue(n);
    else if (i == 0)
      tree.label[i] = madeRootLabel(settings, input);
    // A made root is gone, but the place the layout gave it stays readable.
    if (layout != nullptr) tree.position[i] = layout->getNodeValue(n);
    if (sizes != nullptr) tree.size[i] = sizes->getNodeValue(n);
    tree.measure[i] = leafWeight(measure, tree.inputNode[i]);
  }
  tree.sumMeasures();
  for (const std::string& name : iterate(input.getProperties()))
    if (!isVisualName(name) && describesNodes(*input.getProperty(name), input))
      tree.properties.push_back(input.getProperty(name));
  return true;
}

TreeExportFormat treeExportFormatOf(const std::string& path) {
  const std::string extension = fileExtension(path);
  if (extension == "json") return TreeExportFormat::Json;
  if (extension == "csv") return TreeExportFormat::Csv;
  return OutputFile::writesStraightThrough(path) ? TreeExportFormat::Json : TreeExportFormat::Unknown;
}

bool drawnTreeText(GlMainView& view, const Graph& input, TreeExportFormat format, const std::string& name,
                   std::string& text, std::string& error) {
  if (format == TreeExportFormat::Unknown) {
    error = name + ": a tree is written as .json or .csv";
    return false;
  }
  ExportedTree tree;
  if (!gatherDrawnTree(view, input, tree, error)) {
    error = name + ": " + error;
    return false;
  }
  text = format == TreeExportFormat::Json ? exportTreeJson(tree) : exportTreeCsv(tree);
  return true;
}

bool exportDrawnTree(GlMainView& view, const Graph& input, const std::string& path, std::string& error) {
  std::string text;
  if (!drawnTreeText(view, input, treeExportFormatOf(path), path, text, error)) return false;
  OutputFile out(path);
  if (!out.start(error)) return false;
  out.write(text.data(), static_cast<qint64>(text.size()));
  return out.finishAndCommit(error);
}

}  // namespace mrv
