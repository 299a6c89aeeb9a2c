// What the view tests share: one QApplication per test program, the plugin
// loaded through the registry, a view opened on a graph as the host opens it,
// the view's configuration as a saved state, and captured progress lines.
#pragma once

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QWidget>

#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/DataSet.h"
#include "core/Graph.h"
#include "core/PluginLister.h"
#include "core/Properties.h"
#include "gui/GlMainView.h"
#include "gui/View.h"
#include "ogl/GlGraphComposite.h"
#include "ogl/GlMainWidget.h"

namespace mrv::test {

// Swallows what is written to it: the view's progress lines are only kept
// where a test captures them.
class DiscardBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return traits_type::not_eof(c); }
};

inline QApplication& application() {
  // Never destroyed: the standard streams flush at exit, after every static.
  static DiscardBuffer* const discard = new DiscardBuffer;
  static std::streambuf* const original = std::cout.rdbuf(discard);
  (void)original;
  static int argc = 1;
  static char name[] = "views_test";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

inline std::string pluginDir() { return MORVANE_TEST_PLUGIN_DIR; }

// Only the view's library: the test registers whatever algorithms it wants
// under the host's names first.
inline void loadViewPluginOnly() {
  static bool loaded = [] {
    std::string error;
    const bool ok = PluginLister::loadPluginLibrary(pluginDir() + "/libhierarchical-5.3.0.so", error);
    if (!ok) std::cerr << "cannot load the view plugin: " << error << "\n";
    return ok;
  }();
  (void)loaded;
}

// Every library of the plugin folder: the view and the host's layouts.
inline void loadAllPlugins() {
  static int count = [] {
    std::vector<std::string> errors;
    const int n = PluginLister::loadPluginsFromDir(pluginDir(), &errors);
    for (const std::string& e : errors) std::cerr << "plugin load error: " << e << "\n";
    return n;
  }();
  (void)count;
}

// Everything written to std::cout while it lives.
class CoutCapture {
 public:
  CoutCapture() : previous_(std::cout.rdbuf(buffer_.rdbuf())) {}
  ~CoutCapture() { std::cout.rdbuf(previous_); }
  CoutCapture(const CoutCapture&) = delete;
  CoutCapture& operator=(const CoutCapture&) = delete;
  std::vector<std::string> lines() const {
    std::vector<std::string> result;
    std::istringstream in(buffer_.str());
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
  }
  size_t count(const std::string& line) const {
    size_t n = 0;
    for (const std::string& l : lines()) n += l == line;
    return n;
  }
  // Number of reloads that got past the working graph's initialisation.
  size_t reloads() const { return count("void mrv::Hierarchical::initTree(bool)[END]"); }

 private:
  std::ostringstream buffer_;
  std::streambuf* previous_;
};

// The view's configuration as a saved state holds it.
struct Settings {
  int hierarchyType = 0;
  std::string layout = "Squarified Tree Map";
  std::vector<std::string> selected;
  bool bundle = false;
  std::string measure = "none";
};

inline DataSet stateOf(const Settings& s) {
  DataSet selected;
  for (size_t i = 0; i < s.selected.size(); ++i) selected.set("prop" + std::to_string(i), s.selected[i]);
  DataSet config;
  config.set("selectedProperties", selected);
  config.set("layoutAlgorithm", s.layout);
  config.set("measure", s.measure);
  config.set("hierarchyType", s.hierarchyType);
  config.set("bundleEdges", s.bundle);
  DataSet configuration;
  configuration.set("HierarchicalConfig", config);
  DataSet data;
  data.set("configuration", configuration);
  DataSet state;
  state.set("data", data);
  return state;
}

// A "Hierarchy explorer" view from the registry, opened on `graph` as the
// host opens it: setupUi(), then setGraph(). The test keeps the graph.
class OpenView {
 public:
  explicit OpenView(Graph* graph) {
    application();
    view_ = PluginLister::getPluginObject<View>("Hierarchy explorer");
    if (view_ == nullptr) return;
    view_->setupUi();
    view_->setGraph(graph);
  }
  ~OpenView() {
    QList<QWidget*> panels = view_ != nullptr ? view_->configurationWidgets() : QList<QWidget*>();
    delete view_;
    // The host owns what configurationWidgets() hands out.
    for (QWidget* panel : panels) delete panel;
  }
  OpenView(const OpenView&) = delete;
  OpenView& operator=(const OpenView&) = delete;

  View* view() const { return view_; }
  bool ok() const { return view_ != nullptr; }
  void configure(const Settings& s) { view_->setState(stateOf(s)); }

  GlMainWidget* glWidget() const { return dynamic_cast<GlMainView*>(view_)->getGlMainWidget(); }
  GlGraphComposite* composite() const { return glWidget()->getScene()->getGlGraphComposite(); }
  Graph* working() const { return composite() == nullptr ? nullptr : composite()->getGraph(); }
  Graph* clone() const { return working()->subGraphs().at(0); }
  Graph* tree() const { return working()->subGraphs().at(1); }

  QWidget* panel() const { return view_->configurationWidgets().value(0); }
  QComboBox* combo(const char* objectName) const { return panel()->findChild<QComboBox*>(objectName); }
  QCheckBox* bundling() const { return panel()->findChild<QCheckBox*>("bundling"); }
  // Picks a measure as the user does, then applies it.
  void chooseMeasure(const std::string& name) {
    combo("measure")->setCurrentText(QString::fromStdString(name));
    view_->applySettings();
  }

 private:
  View* view_ = nullptr;
};

// Nodes of `tree` that the hierarchy builders created (not copies of input
// nodes, which are all in the clone graph).
inline std::vector<node> innerNodes(const OpenView& v) {
  std::vector<node> result;
  for (node n : v.tree()->nodes())
    if (!v.clone()->isElement(n)) result.push_back(n);
  return result;
}

// A graph of `count` nodes labelled n0, n1, ... in "viewLabel".
inline Graph* labelledGraph(unsigned int count) {
  Graph* g = newGraph();
  StringProperty* label = g->getProperty<StringProperty>("viewLabel");
  for (unsigned int i = 0; i < count; ++i) label->setNodeValue(g->addNode(), "n" + std::to_string(i));
  return g;
}

inline void setStrings(Graph* g, const std::string& property, const std::vector<std::string>& values) {
  StringProperty* p = g->getProperty<StringProperty>(property);
  for (size_t i = 0; i < values.size(); ++i) p->setNodeValue(g->nodes()[i], values[i]);
}

// The working node whose label is `label`, or the invalid node.
inline node workingNodeLabelled(const OpenView& v, const std::string& label) {
  StringProperty* labels = v.working()->getProperty<StringProperty>("viewLabel");
  for (node n : v.working()->nodes())
    if (labels->getNodeValue(n) == label) return n;
  return node();
}

inline bool matches(const std::string& text, const std::string& pattern) {
  return std::regex_match(text, std::regex(pattern));
}

}  // namespace mrv::test
