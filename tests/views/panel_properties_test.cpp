// The property selection panel: showing a stored selection in its order,
// following one graph, keeping the selection when the graph's properties
// change, and its small accessors.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QRadioButton>

#include <memory>
#include <string>
#include <vector>

#include "ViewGraphPropertiesSelectionWidget.h"
#include "core/Graph.h"
#include "core/GraphEvent.h"
#include "core/Properties.h"
#include "gui/GraphPropertiesSelectionWidget.h"
#include "support/ViewFixture.h"

using namespace mrv;

namespace {

// The fixture below holds a QWidget, which may be built only once an application object exists.
// googletest sets up its environments before it creates the first fixture.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new test::ApplicationEnvironment);

using Names = std::vector<std::string>;

// googletest builds a new fixture for each test, so the panel starts without a graph. The graphs
// are locals of the test bodies and die before the panel does, so many tests end with the followed
// graph being destroyed under a living panel.
class PropertyPanelTest : public ::testing::Test {
 protected:
  // A graph whose properties come in the order given.
  static std::unique_ptr<Graph> graphWith(const Names& names) {
    std::unique_ptr<Graph> g(newGraph());
    // Called for its effect: asking for a name the graph lacks creates the property. The result is
    // not needed.
    for (const std::string& name : names) g->getLocalProperty<StringProperty>(name);
    return g;
  }
  // Reads the inner widget's input list. Right after setSelectedProperties() it also contains the
  // selected names, while after a refresh on a graph event it holds just the unselected ones, so
  // expected values depend on which came last.
  Names offered() const { return panel.graphPropertiesSelectionWidget->getInputPropertiesList(); }
  Names selected() const { return panel.graphPropertiesSelectionWidget->getOutputPropertiesList(); }

  ViewGraphPropertiesSelectionWidget panel;
};

TEST_F(PropertyPanelTest, MetaObjectNamesTheClassAndAddsNoMethod) {
  const QMetaObject* meta = panel.metaObject();
  EXPECT_STREQ(meta->className(), "mrv::ViewGraphPropertiesSelectionWidget");
  // methodCount() includes inherited methods and methodOffset() is where the class's own begin.
  // Equal values mean that the class declares no signal, slot or invokable method itself.
  EXPECT_EQ(meta->methodCount(), meta->methodOffset());
}

TEST_F(PropertyPanelTest, RequestedSelectionTakesThePlacesOfTheSelectedPropertiesInOrder) {
  // In the first row a and b stand at places 1 and 3 of the graph's list; the request b, a is
  // written into those places in turn, giving x, b, y, a. In the second only a is present, so
  // there is one place: g takes it and a drops out of the offered list. In the last no requested
  // name is present, so the list stays as it was. The selection equals the request in every row.
  const struct {
    Names graph;
    Names requested;
    Names offered;
  } cases[] = {
      {{"x", "a", "y", "b"}, {"b", "a"}, {"x", "b", "y", "a"}},
      {{"a", "b"}, {"g", "a"}, {"g", "b"}},  // a missing name fills a present one's place
      {{"a", "b", "c"}, {"c", "b", "a"}, {"c", "b", "a"}},
      {{"a", "b", "c"}, {}, {"a", "b", "c"}},
      {{"a", "b"}, {"g", "h"}, {"a", "b"}},
  };
  for (const auto& c : cases) {
    std::unique_ptr<Graph> graph = graphWith(c.graph);
    panel.setWidgetParameters(graph.get(), {});
    panel.setSelectedProperties(c.requested);
    EXPECT_EQ(offered(), c.offered);
    EXPECT_EQ(selected(), c.requested);
    // The graph is destroyed at the end of this round, so the panel lets go of it first and the
    // next row starts from no graph.
    panel.setWidgetParameters(nullptr, {});
  }
}

// A name requested twice takes one place only.
TEST_F(PropertyPanelTest, RepeatedRequestedNameTakesOnePlace) {
  std::unique_ptr<Graph> graph = graphWith({"a", "b", "c"});
  panel.setWidgetParameters(graph.get(), {});
  // a and c give places 0 and 2. The first c takes place 0, the second is passed over and a takes
  // place 2. If the repeat counted, it would fill place 2 and a would be lost.
  panel.setSelectedProperties({"c", "c", "a"});
  EXPECT_EQ(offered(), (Names{"c", "b", "a"}));
}

TEST_F(PropertyPanelTest, SelectionShowsInTheRequestedOrder) {
  std::unique_ptr<Graph> graph = graphWith({"x", "a", "y", "b"});
  panel.setWidgetParameters(graph.get(), {});
  panel.setSelectedProperties({"b", "a"});
  EXPECT_EQ(panel.getSelectedGraphProperties(), (Names{"b", "a"}));
}

// A view restores its state before its first reload: the selection waits for
// the graph and is shown, in its order, once the panel follows one.
TEST_F(PropertyPanelTest, ASelectionGivenBeforeAGraphIsShownWithTheGraph) {
  panel.setSelectedProperties({"b", "a"});
  EXPECT_TRUE(offered().empty());
  EXPECT_TRUE(selected().empty());
  // With no graph both lists are empty, yet the getter already answers with the waiting selection,
  // so a state read at this point loses nothing.
  EXPECT_EQ(panel.getSelectedGraphProperties(), (Names{"b", "a"}));
  std::unique_ptr<Graph> graph = graphWith({"x", "a", "y", "b"});
  panel.setWidgetParameters(graph.get(), {});
  EXPECT_EQ(offered(), (Names{"x", "b", "y", "a"}));
  EXPECT_EQ(selected(), (Names{"b", "a"}));
  EXPECT_EQ(panel.getSelectedGraphProperties(), (Names{"b", "a"}));
  // Shown once: a later refill keeps the user's selection, not the restored one.
  graph->getLocalProperty<DoubleProperty>("a");
  panel.setWidgetParameters(graph.get(), {});
  EXPECT_EQ(panel.getSelectedGraphProperties(), (Names{"b", "a"}));
}

TEST_F(PropertyPanelTest, FollowingAGraphOffersItsProperties) {
  std::unique_ptr<Graph> graph = graphWith({"c", "a", "b"});
  panel.setWidgetParameters(graph.get(), {});
  EXPECT_EQ(offered(), (Names{"c", "a", "b"}));
  EXPECT_TRUE(selected().empty());
}

// --- refreshing on the graph's property events -----------------------------------

TEST_F(PropertyPanelTest, AddedPropertyIsOfferedAndTheSelectionKept) {
  std::unique_ptr<Graph> graph = graphWith({"a", "b", "c"});
  panel.setWidgetParameters(graph.get(), {});
  panel.setSelectedProperties({"b", "a"});
  graph->getLocalProperty<DoubleProperty>("d");  // sends 17
  // No event loop runs in between, so the refresh has to happen inside the call that adds the
  // property.
  EXPECT_EQ(panel.getSelectedGraphProperties(), (Names{"b", "a"}));
  // a and b are selected and therefore left out; c remains and the new d follows it.
  EXPECT_EQ(offered(), (Names{"c", "d"}));
}

TEST_F(PropertyPanelTest, DeletedSelectedPropertyLeavesTheSelection) {
  std::unique_ptr<Graph> graph = graphWith({"a", "b", "c", "d"});
  panel.setWidgetParameters(graph.get(), {});
  panel.setSelectedProperties({"a", "b"});
  graph->delLocalProperty("b");  // sends 18, then 19 once it is gone
  EXPECT_EQ(panel.getSelectedGraphProperties(), (Names{"a"}));
  EXPECT_EQ(selected(), (Names{"a"}));
  EXPECT_EQ(offered(), (Names{"c", "d"}));
}

// Lists that no refill could give tell whether an event refilled them.
TEST_F(PropertyPanelTest, OnlyPropertySetEventsOfTheGraphRefresh) {
  std::unique_ptr<Graph> graph = graphWith({"a", "b"});
  panel.setWidgetParameters(graph.get(), {});
  // A refill is wanted once the local set has really changed. Before a deletion the property is
  // still in the graph, so refilling then would list the name that is about to go.
  const struct {
    GraphEvent::GraphEventType type;
    bool refreshes;
  } cases[] = {
      {GraphEvent::TLP_ADD_LOCAL_PROPERTY, true},
      {GraphEvent::TLP_AFTER_DEL_LOCAL_PROPERTY, true},
      {GraphEvent::TLP_BEFORE_DEL_LOCAL_PROPERTY, false},
      {GraphEvent::TLP_ADD_INHERITED_PROPERTY, false},
      {GraphEvent::TLP_AFTER_DEL_INHERITED_PROPERTY, false},
      {GraphEvent::TLP_ADD_NODE, false},
      {GraphEvent::TLP_AFTER_SET_ATTRIBUTE, false},
  };
  for (const auto& c : cases) {
    // Set anew in each round, because a refreshing case has replaced the marker.
    panel.graphPropertiesSelectionWidget->setInputPropertiesList({"stale"});
    // The event is handed over directly and the graph itself does not change, so a refill gives a
    // and b whatever the event says.
    panel.treatEvent(GraphEvent(*graph, c.type, std::string("a")));
    EXPECT_EQ(offered(), c.refreshes ? (Names{"a", "b"}) : (Names{"stale"})) << c.type;
  }
  panel.graphPropertiesSelectionWidget->setInputPropertiesList({"stale"});
  // Comes from the followed graph but is a plain Event, so the sender alone must not trigger a
  // refill.
  panel.treatEvent(Event(*graph, Event::TLP_MODIFICATION));
  EXPECT_EQ(offered(), (Names{"stale"})) << "not a graph event";
}

TEST_F(PropertyPanelTest, RefreshKeepsTheFilterGiven) {
  std::unique_ptr<Graph> graph = graphWith({"s"});
  graph->getLocalProperty<DoubleProperty>("d");
  panel.setWidgetParameters(graph.get(), {"double"});
  EXPECT_EQ(offered(), (Names{"d"}));
  graph->getLocalProperty<DoubleProperty>("e");
  // The refill on the event has to reuse the filter given earlier: without it the string property
  // s would appear next to d and e.
  EXPECT_EQ(offered(), (Names{"d", "e"}));
}

// --- following one graph -------------------------------------------------------

TEST_F(PropertyPanelTest, FollowingTheSameGraphAgainRegistersOnce) {
  std::unique_ptr<Graph> graph = graphWith({"a"});
  panel.setWidgetParameters(graph.get(), {});
  panel.setWidgetParameters(graph.get(), {});
  EXPECT_EQ(graph->countListeners(), 1u);
}

TEST_F(PropertyPanelTest, FollowingAnotherGraphLeavesTheFirst) {
  std::unique_ptr<Graph> first = graphWith({"a"});
  std::unique_ptr<Graph> second = graphWith({"b"});
  panel.setWidgetParameters(first.get(), {});
  panel.setWidgetParameters(second.get(), {});
  EXPECT_EQ(first->countListeners(), 0u);
  EXPECT_EQ(second->countListeners(), 1u);
  // The first graph still changes after the switch; its new property must not reach the lists,
  // which show the second graph.
  first->getLocalProperty<DoubleProperty>("late");
  EXPECT_EQ(offered(), (Names{"b"}));
}

TEST_F(PropertyPanelTest, DestroyedGraphIsForgotten) {
  std::unique_ptr<Graph> graph = graphWith({"a", "b"});
  panel.setWidgetParameters(graph.get(), {});
  panel.setSelectedProperties({"b"});
  graph.reset();
  // With the graph still remembered this would read a dead graph and refill.
  panel.setSelectedProperties({"a"});
  // Without a graph the new request is not shown, so the list still holds b from before.
  EXPECT_EQ(selected(), (Names{"b"}));

  std::unique_ptr<Graph> next = graphWith({"c"});
  panel.setWidgetParameters(next.get(), {});
  // A new graph may be allocated at the address of the dead one. A panel that still remembered the
  // old pointer could take it for the same graph and not register, which this count would show.
  EXPECT_EQ(next->countListeners(), 1u);
  EXPECT_EQ(offered(), (Names{"c"}));
}

TEST_F(PropertyPanelTest, DestroyedPanelLeavesTheGraph) {
  std::unique_ptr<Graph> graph = graphWith({"a"});
  {
    ViewGraphPropertiesSelectionWidget other;
    other.setWidgetParameters(graph.get(), {});
    // Makes sure the panel was registered, so that the 0 after the scope proves a removal.
    ASSERT_EQ(graph->countListeners(), 1u);
  }
  EXPECT_EQ(graph->countListeners(), 0u);
  graph->getLocalProperty<DoubleProperty>("b");  // nobody left to call
}

// --- change detection and accessors ------------------------------------------------

TEST_F(PropertyPanelTest, ReorderingTheSelectionIsOneChange) {
  std::unique_ptr<Graph> graph = graphWith({"a", "b", "c"});
  panel.setWidgetParameters(graph.get(), {});
  panel.setSelectedProperties({"a", "b"});
  // configurationChanged() reports a change once and takes the current state as the new reference,
  // hence the pairs of calls: the first answers for the change, the second shows that it was
  // consumed.
  EXPECT_TRUE(panel.configurationChanged());
  EXPECT_FALSE(panel.configurationChanged());
  panel.setSelectedProperties({"b", "a"});
  EXPECT_TRUE(panel.configurationChanged());
  EXPECT_FALSE(panel.configurationChanged());
  // Setting the same names in the same order is not a change, although the setter ran.
  panel.setSelectedProperties({"b", "a"});
  EXPECT_FALSE(panel.configurationChanged());
}

TEST_F(PropertyPanelTest, DataLocationFollowsTheRadioButtons) {
  EXPECT_EQ(panel.getDataLocation(), NODE);
  panel.setDataLocation(EDGE);
  EXPECT_TRUE(panel.edgesButton->isChecked());
  EXPECT_FALSE(panel.nodesButton->isChecked());
  EXPECT_EQ(panel.getDataLocation(), EDGE);
  panel.setDataLocation(NODE);
  EXPECT_TRUE(panel.nodesButton->isChecked());
  EXPECT_FALSE(panel.edgesButton->isChecked());
  // The panel stands at NODE from the lines above, so the EDGE read next is no leftover: the raw
  // value 5 has been taken as the edge location.
  panel.setDataLocation(static_cast<ElementType>(5));
  EXPECT_EQ(panel.getDataLocation(), EDGE);
}

TEST_F(PropertyPanelTest, WidgetEnabledSwitchesBothGroupBoxes) {
  // Widgets start enabled, so beginning with false makes the first round a real change; the
  // sequence then covers switching in both directions.
  for (bool enabled : {false, true, false}) {
    panel.setWidgetEnabled(enabled);
    EXPECT_EQ(panel.groupBox->isEnabled(), enabled);
    EXPECT_EQ(panel.groupBox2->isEnabled(), enabled);
  }
}

}  // namespace
