// Properties of graphs: typed lookup through ancestors, name lists, notices,
// layout helpers, attributes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "core/Graph.h"
#include "core/GraphEvent.h"
#include "core/Morvane.h"
#include "core/Properties.h"

namespace mrv {
namespace {

// Checks how a graph finds, creates, lists and announces its properties, and how the properties
// keep values and defaults. Tests about inheritance build a family of root, child and grandchild,
// place properties at chosen levels and ask from below. The typed-lookup table combines what
// already exists with the kind of lookup and the expected answer. Notice tests attach a recorder
// first, then edit, and compare what was heard in order. The rest covers layout helpers, creation
// by type name, graph attributes and the starting colours and sizes of visual properties.
std::vector<std::string> names(Iterator<std::string>* it) {
  std::vector<std::string> v;
  for (const std::string& s : iterate(it)) v.push_back(s);
  return v;
}

// Member initialisers run in declaration order and each level is made from the one above, so root,
// child and grandchild must stay in this order.
struct Family {
  std::unique_ptr<Graph> root{newGraph()};
  Graph* child = root->addSubGraph("child");
  Graph* grandchild = child->addSubGraph("grandchild");
  Graph* at(int level) { return level == 0 ? root.get() : level == 1 ? child : grandchild; }
};

// What holds the name "w" before the lookup; both the level and the type matter to the answer.
enum class Existing { None, DoubleOnRoot, IntegerOnRoot, IntegerOnChild, DoubleOnChild };
// Visible searches the child and then its ancestors; Local looks at the child alone.
enum class Lookup { Visible, Local };
// NewLocal means that a property was created on the child, and Null that a type clash was refused
// with a warning.
enum class Outcome { TheExisting, NewLocal, Null };

// One row of the lookup table: a starting state, the call to make, and the answer expected from
// it.
struct LookupCase {
  const char* name;
  Existing existing;
  Lookup lookup;
  Outcome outcome;
};

// gtest prints a parameter into the test list CTest reads; by name, not as
// raw bytes, so the discovered test names are the same in every build.
void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }

class TypedLookup : public ::testing::TestWithParam<LookupCase> {};

// The lookup always asks the child for a DoubleProperty named "w".
TEST_P(TypedLookup, AnswersAsTheGraphModelStates) {
  const LookupCase& c = GetParam();
  Family f;
  // Held through the base class because its type varies by case. It stays null when nothing exists
  // beforehand.
  PropertyInterface* existing = nullptr;
  switch (c.existing) {
    case Existing::None: break;
    case Existing::DoubleOnRoot: existing = f.root->getLocalProperty<DoubleProperty>("w"); break;
    case Existing::IntegerOnRoot: existing = f.root->getLocalProperty<IntegerProperty>("w"); break;
    case Existing::IntegerOnChild: existing = f.child->getLocalProperty<IntegerProperty>("w"); break;
    case Existing::DoubleOnChild: existing = f.child->getLocalProperty<DoubleProperty>("w"); break;
  }
  // Created after the setup, so the text checked below comes from the lookup itself.
  QuietWarnings quiet;
  DoubleProperty* found = c.lookup == Lookup::Visible ? f.child->getProperty<DoubleProperty>("w")
                                                      : f.child->getLocalProperty<DoubleProperty>("w");
  switch (c.outcome) {
    case Outcome::TheExisting:
      // Compares addresses: the lookup must hand back the same object, not an equal one.
      EXPECT_EQ(found, existing);
      EXPECT_TRUE(quiet.text().empty());
      break;
    case Outcome::NewLocal:
      ASSERT_NE(found, nullptr);
      EXPECT_NE(found, existing);
      // The new property belongs to the child even when the root already has one of the same name.
      EXPECT_EQ(found->getGraph(), f.child);
      EXPECT_EQ(found->getName(), "w");
      EXPECT_TRUE(f.child->existLocalProperty("w"));
      EXPECT_EQ(f.grandchild->getProperty("w"), found) << "the new local shadows for descendants";
      break;
    case Outcome::Null:
      EXPECT_EQ(found, nullptr);
      EXPECT_NE(quiet.text().find("'w'"), std::string::npos) << quiet.text();
      // The untyped lookup still reaches the property of the other type, on the child or on the
      // root, so the refusal neither replaced nor shadowed it.
      EXPECT_EQ(f.child->getProperty("w"), existing) << "nothing was created";
      break;
  }
}

// The same state can give different answers. With an integer "w" on the root, a visible lookup
// finds it and refuses the type, while a local lookup ignores it and creates a double on the
// child.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedLookup,
    ::testing::Values(LookupCase{"VisibleOfAncestor", Existing::DoubleOnRoot, Lookup::Visible, Outcome::TheExisting},
                      LookupCase{"VisibleNoneCreatesLocal", Existing::None, Lookup::Visible, Outcome::NewLocal},
                      LookupCase{"VisibleOtherTypeOnAncestor", Existing::IntegerOnRoot, Lookup::Visible,
                                 Outcome::Null},
                      LookupCase{"VisibleOtherTypeLocal", Existing::IntegerOnChild, Lookup::Visible, Outcome::Null},
                      LookupCase{"LocalIgnoresAncestor", Existing::DoubleOnRoot, Lookup::Local, Outcome::NewLocal},
                      LookupCase{"LocalIgnoresAncestorOfOtherType", Existing::IntegerOnRoot, Lookup::Local,
                                 Outcome::NewLocal},
                      LookupCase{"LocalExisting", Existing::DoubleOnChild, Lookup::Local, Outcome::TheExisting},
                      LookupCase{"LocalOtherType", Existing::IntegerOnChild, Lookup::Local, Outcome::Null}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PropertyNames, LocalFirstThenNearestAncestorsWithoutShadowedNames) {
  Family f;
  for (const char* n : {"a", "b", "c"}) f.root->getLocalProperty<DoubleProperty>(n);
  f.child->getLocalProperty<StringProperty>("b");
  f.child->getLocalProperty<DoubleProperty>("d");
  f.grandchild->getLocalProperty<DoubleProperty>("e");
  // The grandchild's own "e" comes first, then the child's "b" and "d", then the root's "a" and
  // "c". The root's "b" is left out because the child's property hides it.
  EXPECT_EQ(names(f.grandchild->getProperties()), (std::vector<std::string>{"e", "b", "d", "a", "c"}));
  EXPECT_EQ(names(f.grandchild->getLocalProperties()), (std::vector<std::string>{"e"}));
  // Leaves out only what the grandchild itself holds; names hidden between the ancestors are still
  // listed once.
  EXPECT_EQ(names(f.grandchild->getInheritedProperties()), (std::vector<std::string>{"b", "d", "a", "c"}));
  EXPECT_EQ(names(f.child->getProperties()), (std::vector<std::string>{"b", "d", "a", "c"}));
  // The nearest "b" is the child's string property, not the root's double.
  EXPECT_EQ(f.grandchild->getProperty("b")->getTypename(), "string");
  std::vector<PropertyInterface*> objects;
  for (PropertyInterface* p : iterate(f.grandchild->getObjectProperties())) objects.push_back(p);
  ASSERT_EQ(objects.size(), 5u);
  // The objects come in the same order as the names, so index 1 is the "b" of the child.
  EXPECT_EQ(objects[1], f.child->getProperty("b"));
}

// Lookup by name and the creation order are kept apart: deleting from the
// middle and adding a name again must update both.
TEST(PropertyNames, DeletingAndAddingAgainKeepsLookupAndOrderInStep) {
  Family f;
  for (const char* n : {"a", "b", "c", "d"}) f.root->getLocalProperty<DoubleProperty>(n);
  f.root->delLocalProperty("b");
  EXPECT_FALSE(f.root->existLocalProperty("b"));
  EXPECT_EQ(f.child->getProperty("b"), nullptr);
  // Removing "b" moves "c" from third to second place, and the lookup by name must still reach the
  // right property.
  EXPECT_EQ(f.root->getProperty("c")->getName(), "c");
  // Uses another type on purpose: if any trace of the deleted double "b" were left, this call
  // would be refused and give null.
  IntegerProperty* again = f.root->getLocalProperty<IntegerProperty>("b");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(f.child->getProperty("b"), again);
  // A name added again goes to the end, not back to its old place.
  EXPECT_EQ(names(f.root->getProperties()), (std::vector<std::string>{"a", "c", "d", "b"}));
  // Removes the first entry and then one from the middle of what is left, so entries on both sides
  // of a gap have to stay reachable.
  f.root->delLocalProperty("a");
  f.root->delLocalProperty("d");
  EXPECT_EQ(names(f.root->getLocalProperties()), (std::vector<std::string>{"c", "b"}));
  EXPECT_EQ(f.root->getProperty("d"), nullptr);
  EXPECT_EQ(f.root->getProperty("b"), again);
}

TEST(PropertyNames, ExistenceLocalAndThroughAncestors) {
  Family f;
  f.root->getLocalProperty<ColorProperty>("viewColor");
  EXPECT_TRUE(f.grandchild->existProperty("viewColor"));
  // Being visible through an ancestor does not count as local.
  EXPECT_FALSE(f.grandchild->existLocalProperty("viewColor"));
  EXPECT_TRUE(f.root->existLocalProperty("viewColor"));
  EXPECT_FALSE(f.root->existProperty("missing"));
  EXPECT_EQ(f.root->getProperty("missing"), nullptr);
}

TEST(PropertyRegistration, AddLocalPropertyRegistersAndRefusesADuplicateName) {
  Family f;
  // Created without a name; registering it gives it one and hands it to the graph, so the test
  // does not delete it.
  auto* mine = new DoubleProperty(f.child);
  f.child->addLocalProperty("mine", mine);
  EXPECT_EQ(f.child->getProperty("mine"), mine);
  EXPECT_EQ(mine->getName(), "mine");
  // Kept in a unique_ptr because a refused property stays with the caller, who must free it.
  std::unique_ptr<IntegerProperty> second(new IntegerProperty(f.child));
  QuietWarnings quiet;
  f.child->addLocalProperty("mine", second.get());
  EXPECT_EQ(f.child->getProperty("mine"), mine);
  EXPECT_FALSE(quiet.text().empty());
}

// Records the graph notices a listener hears.
class GraphNoticeRecorder : public Observable {
 public:
  std::vector<std::pair<int, std::string>> notices;

 protected:
  void treatEvent(const Event& event) override {
    // Each GraphEvent is kept in arrival order, with its type as a plain integer so that tests can
    // compare it with both enumerators and numbers.
    if (const auto* ge = dynamic_cast<const GraphEvent*>(&event)) notices.emplace_back(ge->getType(), ge->getPropertyName());
  }
};

TEST(PropertyNotices, AddingAndDeletingALocalPropertyNotifyTheGraphAndItsDescendants) {
  Family f;
  GraphNoticeRecorder own, below;
  f.child->addListener(&own);
  f.grandchild->addListener(&below);
  // Creating a property through a typed lookup sends the same notice as adding one.
  f.child->getLocalProperty<DoubleProperty>("x");
  f.child->delLocalProperty("x");
  using P = std::pair<int, std::string>;
  // Deletion sends a notice before and one after. Both carry the name, so a listener can still
  // tell which property is meant once it is gone.
  EXPECT_EQ(own.notices, (std::vector<P>{{GraphEvent::TLP_ADD_LOCAL_PROPERTY, "x"},
                                         {GraphEvent::TLP_BEFORE_DEL_LOCAL_PROPERTY, "x"},
                                         {GraphEvent::TLP_AFTER_DEL_LOCAL_PROPERTY, "x"}}));
  // Pins the numeric values as well, so renumbering the enumerators fails here even though the
  // comparisons by name would pass.
  EXPECT_EQ(own.notices.front().first, 17);
  EXPECT_EQ(own.notices.back().first, 19);
  // The grandchild hears the inherited kind of each notice, in the same order.
  EXPECT_EQ(below.notices, (std::vector<P>{{GraphEvent::TLP_ADD_INHERITED_PROPERTY, "x"},
                                           {GraphEvent::TLP_BEFORE_DEL_INHERITED_PROPERTY, "x"},
                                           {GraphEvent::TLP_AFTER_DEL_INHERITED_PROPERTY, "x"}}));
  EXPECT_FALSE(f.child->existProperty("x"));
}

TEST(PropertyNotices, ADescendantShadowingTheNameHearsNothingInherited) {
  Family f;
  f.grandchild->getLocalProperty<DoubleProperty>("x");
  GraphNoticeRecorder below;
  // Attached only after the grandchild has its own "x", as creating that one would itself be
  // heard.
  f.grandchild->addListener(&below);
  f.child->getLocalProperty<DoubleProperty>("x");
  EXPECT_TRUE(below.notices.empty());
}

// Records what a property's observer is told.
class DestructionRecorder : public Observable {
 public:
  // The pointers serve only for comparison; the objects are being destroyed and must not be used
  // through them.
  std::vector<Observable*> destroyed;

 protected:
  void observableDestroyed(Observable* object) override { destroyed.push_back(object); }
};

TEST(PropertyLifetime, ObserversOfADeletedGraphsPropertiesAreTold) {
  Family f;
  DoubleProperty* p = f.grandchild->getLocalProperty<DoubleProperty>("p");
  DestructionRecorder watcher;
  p->addObserver(&watcher);
  f.grandchild->addObserver(&watcher);
  // Deleting the child takes the grandchild below it as well, together with its properties.
  f.root->delSubGraph(f.child);
  // Two objects were observed, the grandchild and its property, and each must report its end once.
  EXPECT_EQ(watcher.destroyed.size(), 2u);
  EXPECT_NE(std::find(watcher.destroyed.begin(), watcher.destroyed.end(), p), watcher.destroyed.end());
}

TEST(PropertyValues, DefaultsAndSetAllCoverElementsAddedLater) {
  std::unique_ptr<Graph> g(newGraph());
  auto* size = g->getLocalProperty<SizeProperty>("viewSize");
  // Called before any node exists, so it can only take effect through the default that later nodes
  // read.
  size->setAllNodeValue(Size(2, 3, 4));
  node n = g->addNode();
  EXPECT_EQ(size->getNodeValue(n), Size(2, 3, 4));
  size->setNodeValue(n, Size(1, 1, 1));
  EXPECT_EQ(size->getNodeValue(n), Size(1, 1, 1));
  // Setting the value of one node leaves the default for the others unchanged.
  EXPECT_EQ(size->getNodeDefaultValue(), Size(2, 3, 4));
}

TEST(PropertyValues, CopyValueAndCopyAllBetweenPropertiesOfOneType) {
  std::unique_ptr<Graph> g(newGraph());
  node a = g->addNode(), b = g->addNode();
  auto* from = g->getLocalProperty<StringProperty>("from");
  auto* to = g->getLocalProperty<StringProperty>("to");
  from->setNodeValue(a, "alpha");
  from->setAllEdgeValue("edge");
  // The destination comes first: b in this property receives the value of a in the other.
  to->copyNodeValue(b, a, *from);
  EXPECT_EQ(to->getNodeValue(b), "alpha");
  to->copyAll(*from);
  EXPECT_EQ(to->getNodeValue(a), "alpha");
  // Copying everything also replaces what was there: b loses the "alpha" it got above, because the
  // source has no value set for b.
  EXPECT_EQ(to->getNodeValue(b), "");
  EXPECT_EQ(to->getEdgeDefaultValue(), "edge");
  // The clone belongs to the caller, and being declared after the graph it is destroyed before it.
  std::unique_ptr<PropertyInterface> proto(from->clonePrototype(g.get(), "proto"));
  EXPECT_EQ(proto->getTypename(), "string");
  EXPECT_EQ(proto->getEdgeDefaultStringValue(), "edge");
  EXPECT_EQ(proto->getNodeStringValue(a), "") << "a prototype has the defaults, not the values";
}

TEST(LayoutHelpers, TranslateMovesOnlyTheGivenGraphsNodesAndBends) {
  Family f;
  node a = f.root->addNode(), b = f.root->addNode();
  edge e = f.root->addEdge(a, b);
  // The child gets only node a, neither b nor the edge, so a translation limited to the child must
  // leave both alone.
  f.child->addNode(a);
  auto* layout = f.root->getLocalProperty<LayoutProperty>("viewLayout");
  layout->setNodeValue(a, Coord(1, 1, 0));
  layout->setNodeValue(b, Coord(5, 5, 0));
  layout->setEdgeValue(e, {Coord(2, 2, 0)});
  // Adds the vector to a alone: (1,1,0) plus (10,0,1) gives (11,1,1).
  layout->translate(Vec3f(10, 0, 1), f.child);
  EXPECT_EQ(layout->getNodeValue(a), Coord(11, 1, 1));
  EXPECT_EQ(layout->getNodeValue(b), Coord(5, 5, 0));
  EXPECT_EQ(layout->getEdgeValue(e), std::vector<Coord>{Coord(2, 2, 0)});
  // With no graph given, the whole graph of the property moves: b goes from (5,5,0) to (5,4,0) and
  // the bend from (2,2,0) to (2,1,0).
  layout->translate(Vec3f(0, -1, 0));
  EXPECT_EQ(layout->getNodeValue(b), Coord(5, 4, 0));
  EXPECT_EQ(layout->getEdgeValue(e), std::vector<Coord>{Coord(2, 1, 0)});
}

TEST(LayoutHelpers, BoundingBoxHoldsNodesAndBends) {
  std::unique_ptr<Graph> g(newGraph());
  node a = g->addNode(), b = g->addNode();
  edge e = g->addEdge(a, b);
  auto* layout = g->getLocalProperty<LayoutProperty>("viewLayout");
  layout->setNodeValue(a, Coord(-1, 2, 0));
  layout->setNodeValue(b, Coord(3, -4, 1));
  // The bend lies outside the box of the two nodes: it alone sets the highest x, 7, and the lowest
  // z, -2. Leaving bends out would give 3 and 0.
  layout->setEdgeValue(e, {Coord(7, 0, -2)});
  auto [low, high] = layout->getBoundingBox();
  EXPECT_EQ(low, Coord(-1, -4, -2));
  EXPECT_EQ(high, Coord(7, 2, 1));
}

class PropertyFactory : public ::testing::TestWithParam<const char*> {};

// The type name must come back unchanged from the property made for it. The caller owns the
// result, which is destroyed before the graph it refers to.
TEST_P(PropertyFactory, MakesAPropertyOfTheNamedType) {
  std::unique_ptr<Graph> g(newGraph());
  std::unique_ptr<PropertyInterface> p(createPropertyOfType(GetParam(), g.get(), "p"));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->getTypename(), GetParam());
  EXPECT_EQ(p->getName(), "p");
  EXPECT_EQ(p->getGraph(), g.get());
}

INSTANTIATE_TEST_SUITE_P(Types, PropertyFactory,
                         ::testing::Values("double", "int", "bool", "color", "string", "layout", "size",
                                           "vector<coord>", "vector<double>", "vector<int>", "vector<string>"));

TEST(PropertyFactory, AnUnknownTypeGivesNull) {
  std::unique_ptr<Graph> g(newGraph());
  EXPECT_EQ(createPropertyOfType("float3", g.get(), "p"), nullptr);
}

// The four properties are created by these lookups, and none of them needs values, since being
// numeric depends on the type alone.
TEST(PropertyKinds, OnlyNumbersAreNumeric) {
  std::unique_ptr<Graph> g(newGraph());
  EXPECT_TRUE(g->getLocalProperty<DoubleProperty>("d")->isNumeric());
  EXPECT_TRUE(g->getLocalProperty<IntegerProperty>("i")->isNumeric());
  EXPECT_FALSE(g->getLocalProperty<StringProperty>("s")->isNumeric());
  EXPECT_FALSE(g->getLocalProperty<LayoutProperty>("l")->isNumeric());
}

TEST(GraphAttributes, ReadOnlyWhenPresentWithThatType) {
  std::unique_ptr<Graph> g(newGraph());
  g->setAttribute("name", "cities");
  g->setAttribute("count", 3);
  std::string text = "untouched";
  EXPECT_TRUE(g->getAttribute("name", text));
  EXPECT_EQ(text, "cities");
  // The name of a graph is its "name" attribute, so setting the attribute renames it.
  EXPECT_EQ(g->getName(), "cities");
  // Reset so that the two failed reads, one of an integer and one of a missing attribute, can be
  // seen to leave the text untouched.
  text = "untouched";
  EXPECT_FALSE(g->getAttribute("count", text));
  EXPECT_FALSE(g->getAttribute("missing", text));
  EXPECT_EQ(text, "untouched");
  g->removeAttribute("count");
  EXPECT_FALSE(g->getAttributes().exists("count"));
}

TEST(GraphAttributes, EverySubgraphHasAName) {
  std::unique_ptr<Graph> g(newGraph());
  // The root has the attribute from the start, before anything sets it.
  EXPECT_TRUE(g->getAttributes().exists("name"));
  EXPECT_EQ(g->addSubGraph()->getName(), "unnamed");
  EXPECT_EQ(g->addSubGraph("named")->getName(), "named");
  // A clone takes the fallback name too, not a name from the graph it was cloned from.
  EXPECT_EQ(g->addCloneSubGraph()->getName(), "unnamed");
}

}  // namespace
}  // namespace mrv

namespace mrv {
namespace {

// The expected colours are written as text and compared with the string form of the defaults, so
// one table serves nodes and edges alike. The name fillColour is not a visual one and shows the
// plain defaults of the type; only viewColor differs from them, with a lighter grey for nodes than
// for edges.
TEST(VisualDefaults, VisualPropertiesCreatedByNameStartLegible) {
  struct Case {
    const char* name;
    std::string node, edge;
  };
  const Case cases[] = {{"viewColor", "(190,190,190,255)", "(150,150,150,255)"},
                        {"viewBorderColor", "(0,0,0,255)", "(0,0,0,255)"},
                        {"viewLabelColor", "(0,0,0,255)", "(0,0,0,255)"},
                        {"fillColour", "(0,0,0,255)", "(0,0,0,255)"}};
  for (const Case& c : cases) {
    // A fresh graph for each name, so the lookup below has to create the property and its defaults
    // come from the name alone.
    std::unique_ptr<Graph> g(newGraph());
    auto* p = g->getProperty<ColorProperty>(c.name);
    EXPECT_EQ(p->getNodeDefaultStringValue(), c.node) << c.name;
    EXPECT_EQ(p->getEdgeDefaultStringValue(), c.edge) << c.name;
  }
  std::unique_ptr<Graph> g(newGraph());
  EXPECT_EQ(g->getLocalProperty<DoubleProperty>("viewBorderWidth")->getNodeDefaultValue(), 1.0);
  EXPECT_EQ(g->getLocalProperty<IntegerProperty>("viewFontSize")->getNodeDefaultValue(), 12);
  // A property of another type under a visual name keeps its type's defaults.
  EXPECT_EQ(g->getLocalProperty<StringProperty>("viewColor")->getNodeDefaultValue(), "");
  // The readers of files get the same start.
  std::unique_ptr<PropertyInterface> made(createPropertyOfType("color", g.get(), "viewColor"));
  // The graph already holds a string property called viewColor. The factory still makes a colour
  // one beside it, and its defaults follow from type and name together.
  EXPECT_EQ(made->getNodeDefaultStringValue(), "(190,190,190,255)");
}

}  // namespace
}  // namespace mrv
