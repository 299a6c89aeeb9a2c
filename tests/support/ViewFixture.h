// What every test program that drives widgets or the "Hierarchy explorer"
// shares: its one QApplication, the plugin folder loaded into the registry,
// the view's configuration as a saved state, a view opened on a graph as the
// host opens it and closed as the host closes it, and the view's progress
// lines captured.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QList>
#include <QString>
#include <QWidget>

#include <iostream>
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
#include "ogl/GlScene.h"
#include "support/ViewSettings.h"

namespace mrv::test {

// Swallows what is written to it: the view's progress lines are only kept
// where a test captures them.
class DiscardBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return traits_type::not_eof(c); }
};

// Created on first use and never destroyed: plugin objects and widgets that
// statics hold may still reach it while the program exits, and std::cout
// flushes into the discarding buffer after every static is gone.
inline QApplication& application() {
  static DiscardBuffer* const discard = new DiscardBuffer;
  static std::streambuf* const original = std::cout.rdbuf(discard);
  (void)original;
  static int argc = 1;
  static char name[] = "morvane_test";
  static char* argv[] = {name, nullptr};
  static QApplication* const app = new QApplication(argc, argv);
  return *app;
}

inline std::string pluginDir() { return MORVANE_TEST_PLUGIN_DIR; }

// Only the view's library, once: the test registers whatever algorithms it
// wants under the host's names first.
inline bool loadViewPluginOnly() {
  static const bool loaded = [] {
    std::string error;
    const bool ok = PluginLister::loadPluginLibrary(pluginDir() + "/libhierarchical-5.3.0.so", error);
    if (!ok) std::cerr << "cannot load the view plugin: " << error << "\n";
    return ok;
  }();
  return loaded;
}

// What went wrong loading every library of the plugin folder (the view and
// the host's layouts), once per program.
inline const std::vector<std::string>& pluginLoadErrors() {
  static const std::vector<std::string> errors = [] {
    std::vector<std::string> found;
    PluginLister::loadPluginsFromDir(pluginDir(), &found);
    for (const std::string& e : found) std::cerr << "plugin load error: " << e << "\n";
    return found;
  }();
  return errors;
}

// Whether the whole plugin folder loaded and the view is among its plugins.
inline bool loadAllPlugins() {
  return pluginLoadErrors().empty() && PluginLister::pluginExists("Hierarchy explorer");
}

// A suite whose tests open views from the whole plugin folder.
class PluginFolderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { application(); }
  void SetUp() override { ASSERT_TRUE(loadAllPlugins()); }
};

// For programs of plain TESTs: the application before the first test.
class ApplicationEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { application(); }
};

// The same with the plugin folder loaded; every load error fails the program.
class PluginFolderEnvironment : public ApplicationEnvironment {
 public:
  void SetUp() override {
    ApplicationEnvironment::SetUp();
    for (const std::string& e : pluginLoadErrors()) ADD_FAILURE() << e;
  }
};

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


// A "Hierarchy explorer" from the registry, opened on `graph` as the host
// opens it: setupUi(), then setGraph(). Null when the view is not
// registered. The caller owns the view and, as the host does, its panel.
inline View* openView(Graph* graph) {
  application();
  View* view = PluginLister::getPluginObject<View>("Hierarchy explorer");
  if (view == nullptr) return nullptr;
  view->setupUi();
  view->setGraph(graph);
  return view;
}

// The same, then the saved state of `settings` restored.
inline View* openView(Graph* graph, const Settings& settings) {
  View* view = openView(graph);
  if (view != nullptr) view->setState(stateOf(settings));
  return view;
}

// Whether `w` is a widget that still exists, asked without touching it.
inline bool isLiveWidget(const QWidget* w) {
  for (const QWidget* live : QApplication::allWidgets())
    if (live == w) return true;
  return false;
}

// The view and the panels it handed out, deleted in that order, as the host
// closes a view; a panel that a test deleted first is left alone.
inline void closeView(View* view) {
  if (view == nullptr) return;
  QList<QWidget*> panels = view->configurationWidgets();
  delete view;
  for (QWidget* panel : panels)
    if (isLiveWidget(panel)) delete panel;
}

inline GlMainWidget* glWidgetOf(const View* view) {
  return dynamic_cast<const GlMainView*>(view)->getGlMainWidget();
}

inline GlGraphComposite* composite(const View* view) {
  GlMainWidget* widget = glWidgetOf(view);
  return widget == nullptr ? nullptr : widget->getScene()->getGlGraphComposite();
}

// The graph the view shows (its working copy), or null.
inline Graph* shown(const View* view) {
  GlGraphComposite* c = composite(view);
  return c == nullptr ? nullptr : c->getGraph();
}

// The working copy's subgraphs: the copies of the input nodes, and the tree.
inline Graph* cloneOf(const View* view) { return shown(view)->subGraphs().at(0); }
inline Graph* treeOf(const View* view) { return shown(view)->subGraphs().at(1); }

// A view opened by openView() for the life of the object; the test keeps the graph.
class OpenView {
 public:
  explicit OpenView(Graph* graph) : view_(openView(graph)) {}
  ~OpenView() { closeView(view_); }
  OpenView(const OpenView&) = delete;
  OpenView& operator=(const OpenView&) = delete;

  View* view() const { return view_; }
  bool ok() const { return view_ != nullptr; }
  void configure(const Settings& s) { view_->setState(stateOf(s)); }

  GlMainWidget* glWidget() const { return glWidgetOf(view_); }
  GlGraphComposite* composite() const { return test::composite(view_); }
  Graph* working() const { return shown(view_); }
  Graph* clone() const { return cloneOf(view_); }
  Graph* tree() const { return treeOf(view_); }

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

// A graph of `count` nodes labelled n0, n1, ... in "viewLabel".
inline Graph* labelledGraph(unsigned int count) {
  Graph* g = newGraph();
  StringProperty* label = g->getProperty<StringProperty>("viewLabel");
  for (unsigned int i = 0; i < count; ++i) label->setNodeValue(g->addNode(), "n" + std::to_string(i));
  return g;
}

}  // namespace mrv::test
