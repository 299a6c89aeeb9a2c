// What the reliability tests share: one QApplication per program, the view
// plugin and the host's layouts loaded through the registry, a view opened
// as the host opens it, and a count of the reloads it runs.
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QWidget>

#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/DataSet.h"
#include "core/Graph.h"
#include "core/PluginLister.h"
#include "core/Properties.h"
#include "gui/GlMainView.h"
#include "gui/View.h"
#include "ogl/GlGraphComposite.h"
#include "ogl/GlMainWidget.h"
#include "ogl/GlScene.h"

namespace mrv::reliability {

// The view's progress lines are noise here unless a test counts them.
class NullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return traits_type::not_eof(c); }
};

inline QApplication& application() {
  // Never destroyed: std::cout still flushes into it while the program exits.
  static NullBuffer* const discard = new NullBuffer;
  static std::streambuf* const original = std::cout.rdbuf(discard);
  (void)original;
  static int argc = 1;
  static char name[] = "reliability_test";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

inline bool loadPlugins() {
  static const bool loaded = [] {
    std::vector<std::string> errors;
    PluginLister::loadPluginsFromDir(MORVANE_TEST_PLUGIN_DIR, &errors);
    for (const std::string& e : errors) std::cerr << "plugin load error: " << e << "\n";
    return errors.empty() && PluginLister::pluginExists("Hierarchy explorer");
  }();
  return loaded;
}

// Counts the reloads that got past the working copy while it lives.
class ReloadCounter {
 public:
  ReloadCounter() : previous_(std::cout.rdbuf(lines_.rdbuf())) {}
  ~ReloadCounter() { std::cout.rdbuf(previous_); }
  ReloadCounter(const ReloadCounter&) = delete;
  ReloadCounter& operator=(const ReloadCounter&) = delete;
  size_t reloads() const {
    std::istringstream in(lines_.str());
    size_t n = 0;
    for (std::string line; std::getline(in, line);) n += line == "void mrv::Hierarchical::initTree(bool)[END]";
    return n;
  }

 private:
  std::ostringstream lines_;
  std::streambuf* previous_;
};

// The settings a saved view state carries.
struct Settings {
  Settings(int type = 0, std::string layoutName = "Improved Walker", std::vector<std::string> names = {})
      : hierarchyType(type), layout(std::move(layoutName)), selected(std::move(names)) {}
  int hierarchyType;
  std::string layout;
  std::vector<std::string> selected;
};

inline DataSet stateOf(const Settings& s) {
  DataSet selected;
  for (size_t i = 0; i < s.selected.size(); ++i) selected.set("prop" + std::to_string(i), s.selected[i]);
  DataSet config;
  config.set("selectedProperties", selected);
  config.set("layoutAlgorithm", s.layout);
  config.set("measure", std::string("none"));
  config.set("hierarchyType", s.hierarchyType);
  config.set("bundleEdges", false);
  DataSet configuration;
  configuration.set("HierarchicalConfig", config);
  DataSet data;
  data.set("configuration", configuration);
  DataSet state;
  state.set("data", data);
  return state;
}

// A "Hierarchy explorer" from the registry, opened on `graph` as the host
// opens it. The caller owns the view and, as the host does, its panel.
inline View* openView(Graph* graph, const Settings& settings = Settings()) {
  application();
  View* view = PluginLister::getPluginObject<View>("Hierarchy explorer");
  if (view == nullptr) return nullptr;
  view->setupUi();
  view->setGraph(graph);
  view->setState(stateOf(settings));
  return view;
}

inline GlGraphComposite* composite(const View* view) {
  GlMainWidget* widget = dynamic_cast<const GlMainView*>(view)->getGlMainWidget();
  return widget == nullptr ? nullptr : widget->getScene()->getGlGraphComposite();
}

// The graph the view shows (its working copy), or null.
inline Graph* shown(const View* view) {
  GlGraphComposite* c = composite(view);
  return c == nullptr ? nullptr : c->getGraph();
}

// The working copy's tree subgraph.
inline Graph* treeOf(const View* view) { return shown(view)->subGraphs().at(1); }

// Whether `w` is a widget that still exists, asked without touching it.
inline bool isLiveWidget(const QWidget* w) {
  for (const QWidget* live : QApplication::allWidgets())
    if (live == w) return true;
  return false;
}

// The view and the panel it handed out, deleted in that order unless a
// test took either away first.
inline void closeView(View* view) {
  QList<QWidget*> panels = view->configurationWidgets();
  delete view;
  for (QWidget* panel : panels)
    if (isLiveWidget(panel)) delete panel;
}

// The seven visual properties of the input graph that the view follows.
inline const std::vector<std::string>& observedNames() {
  static const std::vector<std::string> names{"viewColor",   "viewLabelColor", "viewBorderColor", "viewShape",
                                              "viewTexture", "viewLabel",      "viewBorderWidth"};
  return names;
}

// An edit of one observed property: a new colour, label, shape... on `n`.
inline void editObserved(Graph* g, const std::string& name, node n, int round) {
  if (name == "viewColor" || name == "viewLabelColor" || name == "viewBorderColor")
    g->getProperty<ColorProperty>(name)->setNodeValue(n, Color(round % 256, 10, 20, 255));
  else if (name == "viewShape")
    g->getProperty<IntegerProperty>(name)->setNodeValue(n, round);
  else if (name == "viewBorderWidth")
    g->getProperty<DoubleProperty>(name)->setNodeValue(n, round);
  else
    g->getProperty<StringProperty>(name)->setNodeValue(n, "v" + std::to_string(round));
}

// A tree of `count` nodes, node i below node (i - 1) / 2, labelled n0, n1, ...
inline Graph* binaryTree(unsigned int count) {
  Graph* g = newGraph();
  g->addNodes(count);
  const std::vector<node> n = g->nodes();
  StringProperty* label = g->getProperty<StringProperty>("viewLabel");
  for (unsigned int i = 0; i < count; ++i) label->setNodeValue(n[i], "n" + std::to_string(i));
  for (unsigned int i = 1; i < count; ++i) g->addEdge(n[(i - 1) / 2], n[i]);
  return g;
}

}  // namespace mrv::reliability
