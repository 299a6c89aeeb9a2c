// The view open on a graph while what it follows goes away: observed
// properties, subgraphs, the graph itself, the view, or the panel it handed
// to the host. Afterwards edits and reloads either work or are ignored, and
// nothing is called on a dead object; the sanitizer build is what proves the
// second half.
#include <gtest/gtest.h>

#include <QMetaObject>
#include <QVBoxLayout>

#include <memory>
#include <set>

#include "ReliabilitySupport.h"

namespace mrv::test {
namespace {

class DeadObjects : public PluginFolderTest {};

// Every observed property of `g` made local to it, so that the tests can
// delete it.
Graph* graphWithObservedProperties(unsigned int count) {
  Graph* g = binaryTree(count);
  for (const std::string& name : observedNames()) editObserved(g, name, g->nodes()[0], 1);
  return g;
}

size_t viewObserversOf(Graph* g) {
  size_t total = 0;
  for (const std::string& name : observedNames())
    if (PropertyInterface* p = g->getProperty(name)) total += p->countObservers();
  return total;
}

// One held batch: exactly one reload when the view observes `name`.
void editInOneBatch(Graph* g, const std::string& name, int round) {
  Observable::holdObservers();
  editObserved(g, name, g->nodes()[0], round);
  Observable::unholdObservers();
}

// How many of the input graph's nodes the view shows (their copies).
unsigned int copiesShown(const View* view) { return shown(view)->subGraphs().at(0)->numberOfNodes(); }

// The labels of the tree's inner nodes: the nodes the hierarchy builder made.
std::multiset<std::string> innerLabels(const View* view) {
  Graph* working = shown(view);
  Graph* clone = working->subGraphs().at(0);
  StringProperty* label = working->getProperty<StringProperty>("viewLabel");
  std::multiset<std::string> labels;
  for (node n : treeOf(view)->nodes())
    if (!clone->isElement(n)) labels.insert(label->getNodeValue(n));
  return labels;
}

TEST_F(DeadObjects, AnObservedPropertyDeletedIsFollowedAgainOnceRecreated) {
  for (const std::string& deleted : observedNames()) {
    SCOPED_TRACE(deleted);
    std::unique_ptr<Graph> g(graphWithObservedProperties(7));
    View* view = openView(g.get(), {2, "Improved Walker"});
    ASSERT_NE(view, nullptr);
    g->delLocalProperty(deleted);
    ASSERT_FALSE(g->existLocalProperty(deleted));
    const std::string other = deleted == "viewLabel" ? "viewColor" : "viewLabel";
    {
      CoutCapture counter;
      editInOneBatch(g.get(), other, 2);
      EXPECT_EQ(counter.reloads(), 1u);
    }
    // The reload made the property again on the user's graph and follows it.
    ASSERT_TRUE(g->existLocalProperty(deleted));
    EXPECT_EQ(g->getProperty(deleted)->countObservers(), 1u);
    {
      CoutCapture counter;
      editInOneBatch(g.get(), deleted, 3);
      EXPECT_EQ(counter.reloads(), 1u);
    }
    EXPECT_EQ(copiesShown(view), 7u);
    closeView(view);
  }
}

TEST_F(DeadObjects, EveryObservedPropertyDeletedThenAReloadFollowsTheNewOnes) {
  std::unique_ptr<Graph> g(graphWithObservedProperties(7));
  View* view = openView(g.get(), {0, "Squarified Tree Map", {"viewLabel"}});
  ASSERT_NE(view, nullptr);
  for (const std::string& name : observedNames()) g->delLocalProperty(name);
  EXPECT_EQ(viewObserversOf(g.get()), 0u);
  {
    CoutCapture counter;
    EXPECT_TRUE(QMetaObject::invokeMethod(view, "reload"));
    EXPECT_EQ(counter.reloads(), 1u);
  }
  EXPECT_EQ(viewObserversOf(g.get()), observedNames().size());
  closeView(view);
}

// Held notices of a property deleted before the hold ends are dropped; any
// other held notice still reloads the view, once.
TEST_F(DeadObjects, APropertyDeletedWhileItsNoticeIsHeld) {
  struct Case {
    const char* what;
    std::vector<std::string> edited;
    size_t reloads;
  };
  const Case cases[] = {{"only the deleted one edited", {"viewColor"}, 0},
                        {"another one edited too", {"viewColor", "viewLabel"}, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<Graph> g(graphWithObservedProperties(7));
    View* view = openView(g.get(), {1, "Improved Walker"});
    ASSERT_NE(view, nullptr);
    {
      CoutCapture counter;
      Observable::holdObservers();
      for (const std::string& name : c.edited) editObserved(g.get(), name, g->nodes()[1], 5);
      g->delLocalProperty("viewColor");
      Observable::unholdObservers();
      EXPECT_EQ(counter.reloads(), c.reloads);
    }
    CoutCapture counter;
    editInOneBatch(g.get(), "viewBorderWidth", 6);
    EXPECT_EQ(counter.reloads(), 1u);
    closeView(view);
  }
}

TEST_F(DeadObjects, SubgraphsDeletedUnderGraphHierarchyLeaveTheTree) {
  std::unique_ptr<Graph> g(binaryTree(6));
  const std::vector<node> n = g->nodes();
  Graph* a = g->addSubGraph("A");
  Graph* b = g->addSubGraph("B");
  for (int i : {0, 1}) a->addNode(n[i]);
  for (int i : {2, 3, 4}) b->addNode(n[i]);
  Graph* b1 = b->addSubGraph("B1");
  b1->addNode(n[2]);
  Graph* b2 = b->addSubGraph("B2");
  b2->addNode(n[3]);
  b2->getLocalProperty<ColorProperty>("viewColor")->setAllNodeValue(Color(1, 2, 3, 255));
  View* view = openView(g.get(), {1, "Improved Walker"});
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(innerLabels(view), (std::multiset<std::string>{"A", "B", "B1", "B2"}));

  struct Step {
    Graph* parent;
    Graph* deleted;
    std::multiset<std::string> left;
  };
  const Step steps[] = {{b, b1, {"A", "B", "B2"}}, {g.get(), b, {"A"}}, {g.get(), a, {}}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.deleted->getName());
    step.parent->delSubGraph(step.deleted);
    CoutCapture counter;
    editInOneBatch(g.get(), "viewColor", 7);
    EXPECT_EQ(counter.reloads(), 1u);
    EXPECT_EQ(innerLabels(view), step.left);
    EXPECT_EQ(copiesShown(view), 6u);
  }
  closeView(view);
}

// The view's own graph is a subgraph; deleting it makes the view fall back
// to the parent, which must not show the subgraph that is going away.
TEST_F(DeadObjects, TheShownSubgraphDeletedFallsBackToItsParent) {
  std::unique_ptr<Graph> root(binaryTree(6));
  const std::vector<node> n = root->nodes();
  root->setName("R");
  Graph* s = root->addSubGraph("S");
  Graph* t = root->addSubGraph("T");
  for (int i : {0, 1, 2}) s->addNode(n[i]);
  t->addNode(n[5]);
  s->addSubGraph("S1")->addNode(n[0]);
  s->addSubGraph("S2")->addNode(n[1]);
  // The view follows the subgraph's own colours and labels.
  s->getLocalProperty<ColorProperty>("viewColor")->setAllNodeValue(Color(9, 9, 9, 255));
  s->getLocalProperty<StringProperty>("viewLabel")->setNodeValue(n[0], "mine");
  View* view = openView(s, {1, "Improved Walker"});
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(innerLabels(view), (std::multiset<std::string>{"S1", "S2"}));
  {
    CoutCapture counter;
    root->delSubGraph(s);
    EXPECT_EQ(counter.reloads(), 1u);
  }
  EXPECT_EQ(view->graph(), root.get());
  ASSERT_NE(shown(view), nullptr);
  EXPECT_EQ(copiesShown(view), 6u);
  EXPECT_EQ(innerLabels(view), (std::multiset<std::string>{"T"}));
  CoutCapture counter;
  editInOneBatch(root.get(), "viewLabel", 8);
  EXPECT_EQ(counter.reloads(), 1u);
  EXPECT_EQ(innerLabels(view), (std::multiset<std::string>{"T"}));
  closeView(view);
}

TEST_F(DeadObjects, AReplacedGraphIsNoLongerFollowedAndMayBeDeleted) {
  struct Case {
    const char* what;
    bool heldEditOfTheOldGraph;
  };
  for (const Case& c : {Case{"plain", false}, Case{"with a held notice of the old graph", true}}) {
    SCOPED_TRACE(c.what);
    Graph* old = graphWithObservedProperties(7);
    std::unique_ptr<Graph> other(binaryTree(5));
    View* view = openView(old, {0, "Bubble Tree", {"viewLabel"}});
    ASSERT_NE(view, nullptr);
    {
      CoutCapture counter;
      if (c.heldEditOfTheOldGraph) {
        Observable::holdObservers();
        editObserved(old, "viewColor", old->nodes()[0], 9);
      }
      view->setGraph(other.get());
      delete old;
      if (c.heldEditOfTheOldGraph) Observable::unholdObservers();
      EXPECT_EQ(counter.reloads(), 1u);
    }
    ASSERT_NE(shown(view), nullptr);
    EXPECT_EQ(copiesShown(view), 5u);
    CoutCapture counter;
    editInOneBatch(other.get(), "viewLabel", 10);
    EXPECT_EQ(counter.reloads(), 1u);
    EXPECT_EQ(copiesShown(view), 5u);
    closeView(view);
  }
}

TEST_F(DeadObjects, TheGraphDeletedWhileTheViewIsOpen) {
  struct Case {
    int hierarchyType;
    bool heldEdit;
  };
  for (const Case& c : {Case{0, false}, Case{1, false}, Case{2, false}, Case{0, true}, Case{2, true}}) {
    SCOPED_TRACE(std::to_string(c.hierarchyType) + (c.heldEdit ? " held" : ""));
    Graph* g = graphWithObservedProperties(7);
    g->addSubGraph("A")->addNode(g->nodes()[0]);
    View* view = openView(g, {c.hierarchyType, "Tree Radial", {"viewLabel"}});
    ASSERT_NE(view, nullptr);
    {
      CoutCapture counter;
      if (c.heldEdit) {
        Observable::holdObservers();
        editObserved(g, "viewColor", g->nodes()[0], 11);
      }
      delete g;
      if (c.heldEdit) Observable::unholdObservers();
      EXPECT_EQ(counter.reloads(), 0u);
    }
    EXPECT_EQ(view->graph(), nullptr);
    EXPECT_EQ(shown(view), nullptr);
    {
      // Nothing to show: every trigger is ignored.
      CoutCapture counter;
      EXPECT_TRUE(QMetaObject::invokeMethod(view, "reload"));
      view->applySettings();
      EXPECT_EQ(counter.reloads(), 0u);
    }
    const DataSet saved = view->state();
    EXPECT_TRUE(saved.exists("data"));
    // A new graph is shown as usual.
    std::unique_ptr<Graph> next(binaryTree(3));
    CoutCapture counter;
    view->setGraph(next.get());
    view->setState(saved);
    EXPECT_EQ(counter.reloads(), 2u);
    ASSERT_NE(shown(view), nullptr);
    EXPECT_EQ(copiesShown(view), 3u);
    closeView(view);
  }
}

TEST_F(DeadObjects, AViewDestroyedLeavesTheGraphItShowed) {
  struct Case {
    const char* what;
    bool heldEdit;
    bool panelOutlivesTheView;
  };
  const Case cases[] = {{"plain", false, false},
                        {"with a held notice for the view", true, false},
                        {"panel kept by the host", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<Graph> g(graphWithObservedProperties(7));
    View* view = openView(g.get(), {2, "SunBurst"});
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(viewObserversOf(g.get()), observedNames().size());
    QWidget* panel = view->configurationWidgets().value(0);
    ASSERT_NE(panel, nullptr);
    if (c.heldEdit) {
      Observable::holdObservers();
      editObserved(g.get(), "viewColor", g->nodes()[0], 12);
    }
    delete view;
    if (c.heldEdit) Observable::unholdObservers();
    EXPECT_EQ(viewObserversOf(g.get()), 0u);
    for (const std::string& name : observedNames()) editObserved(g.get(), name, g->nodes()[2], 13);
    g->delLocalProperty("viewColor");
    g->addSubGraph("late")->addNode(g->nodes()[1]);
    if (c.panelOutlivesTheView) {
      // The user keeps working in the orphaned panel: applying goes nowhere.
      auto* hierarchy = panel->findChild<QComboBox*>("hierarchyType");
      ASSERT_NE(hierarchy, nullptr);
      hierarchy->setCurrentIndex(0);
      EXPECT_TRUE(QMetaObject::invokeMethod(panel, "applySettings"));
      EXPECT_TRUE(QMetaObject::invokeMethod(panel, "applySettingsSignal"));
    }
    delete panel;
    // Neither the view nor its panel follows the graph any more.
    EXPECT_EQ(g->countListeners(), 0u);
  }
}

// The host's container (a dock) owns the panel and may delete it before the
// view: the view then must not use it, nor hand it out again.
TEST_F(DeadObjects, ThePanelDestroyedByItsContainerBeforeTheView) {
  std::unique_ptr<Graph> g(graphWithObservedProperties(7));
  View* view = openView(g.get(), {0, "Squarified Tree Map", {"viewLabel"}});
  ASSERT_NE(view, nullptr);
  const DataSet saved = view->state();
  {
    auto* dock = new QWidget;
    auto* layout = new QVBoxLayout(dock);
    layout->addWidget(view->configurationWidgets().value(0));
    delete dock;
  }
  for (QWidget* w : view->configurationWidgets()) EXPECT_TRUE(isLiveWidget(w));
  // Edits, the slot, applying and saving: each works or is ignored.
  for (const std::string& name : observedNames()) editInOneBatch(g.get(), name, 14);
  EXPECT_TRUE(QMetaObject::invokeMethod(view, "reload"));
  view->applySettings();
  (void)view->state();
  // Restoring a state or a new graph brings the view back, with a panel of
  // its own if it has one.
  view->setState(saved);
  std::unique_ptr<Graph> next(binaryTree(4));
  view->setGraph(next.get());
  for (QWidget* w : view->configurationWidgets()) EXPECT_TRUE(isLiveWidget(w));
  if (!view->configurationWidgets().isEmpty()) {
    ASSERT_NE(shown(view), nullptr);
    EXPECT_EQ(copiesShown(view), 4u);
  }
  editInOneBatch(next.get(), "viewColor", 15);
  closeView(view);
}

TEST_F(DeadObjects, ThePanelDestroyedByItsContainerAfterTheView) {
  std::unique_ptr<Graph> g(graphWithObservedProperties(7));
  View* view = openView(g.get(), {1, "Improved Walker"});
  ASSERT_NE(view, nullptr);
  auto* dock = new QWidget;
  auto* layout = new QVBoxLayout(dock);
  layout->addWidget(view->configurationWidgets().value(0));
  delete view;
  editInOneBatch(g.get(), "viewColor", 16);
  delete dock;
  editInOneBatch(g.get(), "viewLabel", 17);
  EXPECT_EQ(viewObserversOf(g.get()), 0u);
}

}  // namespace
}  // namespace mrv::test
