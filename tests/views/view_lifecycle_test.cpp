// The view as the host drives it: before and after its first state, what
// starts a reload and how many, the saved state and its restore, the error
// box of "use graph relation", and the view's graph going away.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QMetaMethod>
#include <QTimer>

#include "RecordingAlgorithms.h"
#include "ViewTestSupport.h"

namespace mrv::test {
namespace {

class ViewLifecycle : public RecordedViewTest {
 protected:
  void SetUp() override {
    RecordedViewTest::SetUp();
    graph = labelledGraph(3);
    setStrings(graph, "k", {"a", "b", "a"});
  }
  void TearDown() override { delete graph; }

  Graph* graph = nullptr;
};

// Number of connections from `sender`'s `signal`, through QObject's
// protected receivers() reached the way a derived class may reach it.
struct ReceiverCount : QObject {
  static int of(const QObject* sender, const char* signal) {
    int (QObject::*receivers)(const char*) const = &ReceiverCount::receivers;
    return (sender->*receivers)(signal);
  }
};

TEST_F(ViewLifecycle, BeforeItsFirstStateTheViewIsHarmless) {
  application();
  View* view = PluginLister::getPluginObject<View>("Hierarchy explorer");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->state(), DataSet());
  EXPECT_TRUE(view->configurationWidgets().isEmpty());
  CoutCapture out;
  EXPECT_TRUE(QMetaObject::invokeMethod(view, "reload"));
  EXPECT_TRUE(QMetaObject::invokeMethod(view, "reload", Q_ARG(bool, false)));
  view->applySettings();
  EXPECT_EQ(out.reloads(), 0u);
  EXPECT_TRUE(layoutCalls().empty());
  delete view;
}

TEST_F(ViewLifecycle, WithoutAGraphTheViewShowsNothingAndKeepsItsPanel) {
  OpenView v(nullptr);
  ASSERT_TRUE(v.ok());
  // setGraph(nullptr) still started the view: it has its panel.
  ASSERT_EQ(v.view()->configurationWidgets().size(), 1);
  EXPECT_EQ(v.composite(), nullptr);
  v.view()->setGraph(graph);
  ASSERT_NE(v.working(), nullptr);
  EXPECT_EQ(v.working()->numberOfNodes(), 3u);
  // Back to no graph: the working graph is dropped, not left on the scene.
  v.view()->setGraph(nullptr);
  EXPECT_EQ(v.composite(), nullptr);
  EXPECT_TRUE(v.view()->state().exists("data"));
  for (const char* name : {"viewColor", "viewLabel"})
    EXPECT_EQ(graph->getProperty(name)->countObservers(), 0u);
}

TEST_F(ViewLifecycle, TheMetaObjectHasTwoSlotsOfItsOwn) {
  OpenView v(graph);
  const QMetaObject* meta = v.view()->metaObject();
  EXPECT_STREQ(meta->className(), "mrv::Hierarchical");
  EXPECT_STREQ(meta->superClass()->className(), "mrv::NodeLinkDiagramComponent");
  std::vector<std::string> own;
  for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
    const QMetaMethod m = meta->method(i);
    EXPECT_EQ(m.methodType(), QMetaMethod::Slot);
    EXPECT_EQ(m.access(), QMetaMethod::Public);
    own.push_back(m.methodSignature().toStdString());
  }
  EXPECT_EQ(own, (std::vector<std::string>{"reload(bool)", "reload()", "applySettings()"}));
  EXPECT_EQ(v.view()->qt_metacast("mrv::Hierarchical"), static_cast<void*>(v.view()));
}

// Counts the batches an observable delivers, beside the view.
struct BatchCounter : Observable {
  size_t batches = 0;
  void treatEvents(const std::vector<Event>&) override { ++batches; }
};

TEST_F(ViewLifecycle, EachTriggerRunsItsReloads) {
  OpenView v(graph);
  v.configure({});
  CoutCapture out;
  // Applying without a change runs nothing; after one change, one reload.
  v.view()->applySettings();
  EXPECT_EQ(out.reloads(), 0u);
  v.combo("hierarchyType")->setCurrentIndex(1);
  v.view()->applySettings();
  EXPECT_EQ(out.reloads(), 1u);
  v.view()->applySettings();
  EXPECT_EQ(out.reloads(), 1u);
  // The panel's own request goes to the same place, once, however many
  // reloads connected it.
  v.bundling()->setChecked(true);
  EXPECT_EQ(ReceiverCount::of(v.panel(), SIGNAL(applySettingsSignal())), 1);
  EXPECT_TRUE(QMetaObject::invokeMethod(v.panel(), "applySettingsSignal"));
  EXPECT_EQ(out.reloads(), 2u);

  // Edits of observed input properties: one reload per delivered batch.
  ColorProperty* color = graph->getProperty<ColorProperty>("viewColor");
  BatchCounter counter;
  color->addObserver(&counter);
  color->setNodeValue(graph->nodes()[0], Color(1, 2, 3, 4));
  EXPECT_GE(counter.batches, 1u);
  EXPECT_EQ(out.reloads(), 2u + counter.batches);
  const size_t before = out.reloads();
  Observable::holdObservers();
  color->setNodeValue(graph->nodes()[1], Color(1, 2, 3, 4));
  graph->getProperty<StringProperty>("viewLabel")->setNodeValue(graph->nodes()[1], "renamed");
  graph->getProperty<DoubleProperty>("viewBorderWidth")->setAllNodeValue(3);
  Observable::unholdObservers();
  EXPECT_EQ(out.reloads(), before + 1);
  color->removeObserver(&counter);
  // A property the view does not observe changes nothing.
  graph->getProperty<StringProperty>("k")->setNodeValue(graph->nodes()[0], "z");
  EXPECT_EQ(out.reloads(), before + 1);
  // The slot, with and without its argument.
  QMetaObject::invokeMethod(v.view(), "reload");
  QMetaObject::invokeMethod(v.view(), "reload", Q_ARG(bool, false));
  EXPECT_EQ(out.reloads(), before + 3);
  EXPECT_EQ(ReceiverCount::of(v.panel(), SIGNAL(applySettingsSignal())), 1);
}

TEST_F(ViewLifecycle, ANewGraphIsAStateSetterRunWithAnEmptyState) {
  OpenView v(graph);
  v.configure({1, "Bubble Tree", {"k"}, true});
  QWidget* panel = v.panel();
  Graph* other = labelledGraph(5);
  CoutCapture out;
  v.view()->setGraph(other);
  EXPECT_EQ(out.reloads(), 1u);
  EXPECT_EQ(v.working()->numberOfNodes(), 5u);
  EXPECT_EQ(v.panel(), panel);
  // The panel kept its settings: an empty state restores nothing.
  EXPECT_EQ(v.combo("hierarchyType")->currentIndex(), 1);
  EXPECT_EQ(v.combo("layoutComboBox")->currentText(), "Bubble Tree");
  EXPECT_TRUE(v.bundling()->isChecked());
  v.view()->setGraph(graph);
  delete other;
}

TEST_F(ViewLifecycle, TheStateNestsParametersThenConfigurationAndRoundTrips) {
  OpenView v(graph);
  v.configure({1, "Tree Radial", {"k"}, true});
  const DataSet saved = v.view()->state();
  ASSERT_EQ(saved.size(), 1u);
  DataSet data;
  ASSERT_TRUE(saved.get("data", data));
  std::vector<std::string> keys;
  for (const auto& entry : data.entries()) keys.push_back(entry.first);
  EXPECT_EQ(keys, (std::vector<std::string>{"parameters", "configuration"}));
  DataSet parameters;
  ASSERT_TRUE(data.get("parameters", parameters));
  EXPECT_EQ(parameters, v.composite()->getRenderingParametersPointer()->getParameters());
  DataSet configuration;
  ASSERT_TRUE(data.get("configuration", configuration));
  EXPECT_TRUE(configuration.exists("HierarchicalConfig"));
  EXPECT_EQ(configuration.size(), 1u);

  // Restored on a fresh view: the same settings and parameters come back.
  OpenView other(graph);
  CoutCapture out;
  other.view()->setState(saved);
  EXPECT_EQ(out.reloads(), 1u);
  EXPECT_EQ(other.view()->state(), saved);
  EXPECT_EQ(other.combo("layoutComboBox")->currentText(), "Tree Radial");
  EXPECT_EQ(other.combo("hierarchyType")->currentIndex(), 1);
}

TEST_F(ViewLifecycle, RestoredParametersApplyThenLabelsAreScaledAndDense) {
  OpenView v(graph);
  DataSet parameters;
  parameters.set("displayNodes", false);
  parameters.set("labelScaled", false);
  parameters.set("labelsDensity", -20);
  parameters.set("backgroundColor", Color(1, 2, 3, 255));
  DataSet data;
  data.set("parameters", parameters);
  DataSet state;
  state.set("data", data);
  v.view()->setState(state);
  GlGraphRenderingParameters* live = v.composite()->getRenderingParametersPointer();
  EXPECT_FALSE(live->isDisplayNodes());
  EXPECT_EQ(live->getBackgroundColor(), Color(1, 2, 3, 255));
  EXPECT_TRUE(live->isLabelScaled());
  EXPECT_EQ(live->getLabelsDensity(), 100);

  // Keys at the top level of the state are not looked at.
  DataSet topLevel;
  DataSet shown;
  shown.set("displayNodes", true);
  topLevel.set("parameters", shown);
  v.view()->setState(topLevel);
  EXPECT_FALSE(v.composite()->getRenderingParametersPointer()->isDisplayNodes());
}

TEST_F(ViewLifecycle, ParametersRestoredBeforeTheSceneHasAGraphAreKept) {
  application();
  View* view = PluginLister::getPluginObject<View>("Hierarchy explorer");
  view->setupUi();
  DataSet parameters;
  parameters.set("displayNodes", false);
  DataSet data;
  data.set("parameters", parameters);
  DataSet state;
  state.set("data", data);
  view->setState(state);  // no graph yet: no composite to take them
  view->setGraph(graph);
  GlMainWidget* widget = dynamic_cast<GlMainView*>(view)->getGlMainWidget();
  EXPECT_FALSE(widget->getScene()->getGlGraphComposite()->getRenderingParametersPointer()->isDisplayNodes());
  closeView(view);
}

struct BoxSeen {
  bool seen = false;
  QString title, text;
  QObject* parent = nullptr;
  QMessageBox::StandardButtons buttons;
  int buttonCount = 0;
  bool hasDefault = true;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Closes the first modal message box that shows up, noting what it showed.
void closeNextMessageBox(BoxSeen* seen) {
  QTimer::singleShot(10, [seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) {
      closeNextMessageBox(seen);
      return;
    }
    seen->seen = true;
    seen->title = box->windowTitle();
    seen->text = box->text();
    seen->parent = box->parent();
    seen->buttons = box->standardButtons();
    seen->buttonCount = box->buttons().size();
    seen->hasDefault = box->defaultButton() != nullptr;
    seen->icon = box->icon();
    box->button(QMessageBox::Ok)->click();
  });
}

TEST_F(ViewLifecycle, GraphRelationOnANonTreeShowsOneErrorBoxAndStops) {
  struct NonTree {
    const char* what;
    std::vector<std::pair<int, int>> edges;
  };
  const NonTree cases[] = {{"a cycle", {{0, 1}, {1, 2}, {2, 0}}}, {"two roots", {{0, 2}, {1, 2}}}};
  for (const NonTree& c : cases) {
    SCOPED_TRACE(c.what);
    Graph* g = labelledGraph(3);
    for (auto [s, t] : c.edges) g->addEdge(g->nodes()[s], g->nodes()[t]);
    {
      OpenView v(g);
      clearCalls();
      BoxSeen seen;
      closeNextMessageBox(&seen);
      CoutCapture out;
      v.configure({2, "Improved Walker", {}, false});
      ASSERT_TRUE(seen.seen);
      EXPECT_EQ(seen.title, "Tree Map View error");
      EXPECT_EQ(seen.text, "The input graph is not a tree can't use it to generate the treemap");
      EXPECT_EQ(seen.parent, v.glWidget());
      EXPECT_EQ(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
      EXPECT_EQ(seen.buttonCount, 1);
      EXPECT_EQ(seen.icon, QMessageBox::Critical);
      EXPECT_FALSE(seen.hasDefault);
      // The reload stopped after the working copy: no layout, no tree, and
      // the hold on notifications is released.
      EXPECT_EQ(out.reloads(), 1u);
      EXPECT_EQ(out.count("void mrv::Hierarchical::drawTree()"), 0u);
      EXPECT_TRUE(layoutCalls().empty());
      EXPECT_EQ(v.tree()->numberOfNodes(), 0u);
      EXPECT_EQ(v.working()->numberOfEdges(), c.edges.size());
      EXPECT_EQ(v.working()->subGraphs().size(), 2u) << "the clone and the empty tree; nothing of the test";
      EXPECT_EQ(Observable::observersHoldCounter(), 0u);
      // Notifications flow again: an observed edit reloads (and shows the box again).
      BoxSeen again;
      closeNextMessageBox(&again);
      Observable::holdObservers();  // one batch, one reload
      g->getProperty<ColorProperty>("viewColor")->setAllNodeValue(Color(0, 0, 0, 255));
      Observable::unholdObservers();
      EXPECT_TRUE(again.seen);
      EXPECT_EQ(out.reloads(), 2u);
    }
    delete g;
  }
}

TEST_F(ViewLifecycle, TheInputGraphGoingAwayLeavesAnEmptyView) {
  Graph* root = labelledGraph(4);
  Graph* sub = root->addSubGraph("part");
  sub->addNode(root->nodes()[0]);
  sub->addNode(root->nodes()[1]);
  {
    OpenView v(sub);
    EXPECT_EQ(v.working()->numberOfNodes(), 2u);
    // The view falls back to the parent graph.
    root->delSubGraph(sub);
    ASSERT_NE(v.working(), nullptr);
    EXPECT_EQ(v.working()->numberOfNodes(), 4u);
    delete root;
    EXPECT_EQ(v.composite(), nullptr);
    CoutCapture out;
    QMetaObject::invokeMethod(v.view(), "reload");
    EXPECT_EQ(out.reloads(), 0u);
  }
}

}  // namespace
}  // namespace mrv::test
