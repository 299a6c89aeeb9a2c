// GraphPropertiesSelectionWidget: the offered and selected lists, what the
// one-list form shows and ticks, the user's ticks and moves, the filters and
// the maximum.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QToolButton>

#include "GuiTestSupport.h"
#include "gui/GraphPropertiesSelectionWidget.h"

namespace mrv {
namespace {

using Names = std::vector<std::string>;

// Exercises the selection widget through its setters and through its child lists and buttons,
// found by object name, so that what is stored and what is on screen are both checked. tick and
// moveRow stand in for the user; shownIn reads the single list back. Three views of the state have
// to be kept apart: the offered list, the selected list as it was given, and
// getSelectedProperties, which follows the rows on show. Further tests add a graph as the source
// of offered names, a maximum, and the form with two lists.
class PropertiesSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override { test::application(); }
};

// What the one list shows: every name, and the ticked ones.
struct Shown {
  Names names, ticked;
};

Shown shownIn(const GraphPropertiesSelectionWidget& widget) {
  const auto* list = widget.findChild<QListWidget*>("stringsList");
  Shown shown;
  for (int i = 0; list != nullptr && i < list->count(); ++i) {
    shown.names.push_back(list->item(i)->text().toStdString());
    if (list->item(i)->checkState() == Qt::Checked) shown.ticked.push_back(shown.names.back());
  }
  return shown;
}

QListWidget* listOf(GraphPropertiesSelectionWidget& widget, const char* name = "stringsList") {
  return widget.findChild<QListWidget*>(name);
}

// Null when no row has exactly this text; the helpers below use the result unchecked, so tests
// must name a row that exists.
QListWidgetItem* itemNamed(QListWidget* list, const std::string& name) {
  const auto found = list->findItems(QString::fromStdString(name), Qt::MatchExactly);
  return found.isEmpty() ? nullptr : found.first();
}

// Changing the item's check state makes the list emit itemChanged, as a click on the box does, so
// the widget reacts as it would to a user.
void tick(GraphPropertiesSelectionWidget& widget, const std::string& name, bool on = true) {
  itemNamed(listOf(widget), name)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void moveRow(GraphPropertiesSelectionWidget& widget, const std::string& name, const char* button,
             const char* list = "stringsList") {
  QListWidget* l = listOf(widget, list);
  // The click carries no name, so the row has to be made current first.
  l->setCurrentItem(itemNamed(l, name));
  widget.findChild<QToolButton*>(button)->click();
}

TEST_F(PropertiesSelectionTest, OneListShowsOfferedThenUnofferedSelected) {
  struct Case {
    const char* what;
    Names offered, selected, shown, ticked;
  };
  // The rows are the offered names without repeats, followed by selected names that were not
  // offered. Offered g, b with selected g, a shows g, b, a and ticks g and a.
  const std::vector<Case> cases = {
      {"selected among the offered", {"x", "b", "y", "a"}, {"b", "a"}, {"x", "b", "y", "a"}, {"b", "a"}},
      {"ticked in the order shown", {"x", "a", "y", "b"}, {"b", "a"}, {"x", "a", "y", "b"}, {"a", "b"}},
      {"a selected name not offered", {"g", "b"}, {"g", "a"}, {"g", "b", "a"}, {"g", "a"}},
      {"only unoffered selected", {}, {"b", "a"}, {"b", "a"}, {"b", "a"}},
      {"nothing selected", {"a", "b", "c"}, {}, {"a", "b", "c"}, {}},
      {"repeated names shown once", {"a", "b", "a"}, {"c", "c"}, {"a", "b", "c"}, {"c"}},
      {"both empty", {}, {}, {}, {}},
  };
  for (const Case& c : cases) {
    // Both call orders have to end in the same state, so neither setter may depend on the other
    // having run.
    for (bool offeredFirst : {true, false}) {
      SCOPED_TRACE(testing::Message() << c.what << (offeredFirst ? ", offered set first" : ", selected set first"));
      GraphPropertiesSelectionWidget widget;
      if (offeredFirst) widget.setInputPropertiesList(c.offered);
      widget.setOutputPropertiesList(c.selected);
      if (!offeredFirst) widget.setInputPropertiesList(c.offered);
      const Shown shown = shownIn(widget);
      EXPECT_EQ(shown.names, c.shown);
      EXPECT_EQ(shown.ticked, c.ticked);
      // Goes by row and not by the given order: offered x, a, y, b with selected b, a gives a, b
      // here, while getOutputPropertiesList still gives b, a.
      EXPECT_EQ(widget.getSelectedProperties(), c.ticked);
      // Each setter replaced its own list only.
      EXPECT_EQ(widget.getInputPropertiesList(), c.offered);
      // Repeats are dropped from the selected list but kept in the offered one: c, c comes back as
      // c, while a, b, a comes back whole.
      Names expectedSelected;
      for (const std::string& n : c.selected)
        if (std::find(expectedSelected.begin(), expectedSelected.end(), n) == expectedSelected.end())
          expectedSelected.push_back(n);
      EXPECT_EQ(widget.getOutputPropertiesList(), expectedSelected);
    }
  }
}

TEST_F(PropertiesSelectionTest, TickingAndUntickingUpdateBothLists) {
  GraphPropertiesSelectionWidget widget;
  widget.setInputPropertiesList({"a", "b", "c"});
  widget.setOutputPropertiesList({"z"});
  int changes = 0;
  // Connected after the setters, so the count covers the three ticks and nothing before them.
  QObject::connect(&widget, &StringsListSelectionWidget::selectionChanged, [&changes] { ++changes; });
  tick(widget, "c");
  tick(widget, "a");
  // c was ticked first, yet a leads, because the rows are a, b, c, z.
  EXPECT_EQ(widget.getSelectedProperties(), (Names{"a", "c", "z"}));
  tick(widget, "z", false);
  EXPECT_EQ(widget.getSelectedProperties(), (Names{"a", "c"}));
  // The unticked name stays on show, now as an offered one.
  EXPECT_EQ(shownIn(widget).names, (Names{"a", "b", "c", "z"}));
  EXPECT_EQ(widget.getInputPropertiesList(), (Names{"a", "b", "c", "z"}));
  EXPECT_EQ(widget.getOutputPropertiesList(), (Names{"a", "c"}));
  EXPECT_EQ(changes, 3);
}

TEST_F(PropertiesSelectionTest, MovingChangesTheOrderOfTheSelection) {
  GraphPropertiesSelectionWidget widget;
  widget.setInputPropertiesList({"a", "b", "c", "d"});
  widget.setOutputPropertiesList({"b", "d"});
  moveRow(widget, "d", "upButton");
  EXPECT_EQ(shownIn(widget).names, (Names{"a", "b", "d", "c"}));
  moveRow(widget, "d", "upButton");
  // The rows are now a, d, b, c, so d comes before b.
  EXPECT_EQ(widget.getSelectedProperties(), (Names{"d", "b"}));
  EXPECT_EQ(widget.getOutputPropertiesList(), (Names{"d", "b"}));
  moveRow(widget, "a", "downButton");
  EXPECT_EQ(shownIn(widget).names, (Names{"d", "a", "b", "c"}));
  EXPECT_EQ(listOf(widget)->currentItem()->text(), "a");
  // Past either end nothing moves.
  moveRow(widget, "d", "upButton");
  moveRow(widget, "c", "downButton");
  EXPECT_EQ(shownIn(widget).names, (Names{"d", "a", "b", "c"}));
  EXPECT_EQ(shownIn(widget).ticked, (Names{"d", "b"}));
}

TEST_F(PropertiesSelectionTest, ClearListsEmptiesBoth) {
  GraphPropertiesSelectionWidget widget;
  widget.setInputPropertiesList({"a", "b"});
  widget.setOutputPropertiesList({"b", "c"});
  widget.clearLists();
  EXPECT_TRUE(widget.getInputPropertiesList().empty());
  EXPECT_TRUE(widget.getOutputPropertiesList().empty());
  EXPECT_TRUE(widget.getSelectedProperties().empty());
  EXPECT_TRUE(shownIn(widget).names.empty());
}

class GraphPropertiesTest : public PropertiesSelectionTest {
 protected:
  void SetUp() override {
    // The override replaces the base SetUp, so the application has to be requested by calling it
    // here.
    PropertiesSelectionTest::SetUp();
    graph_.reset(newGraph());
    // The order of creation is the order in which the tests expect the names to be offered.
    graph_->getLocalProperty<StringProperty>("name");
    graph_->getLocalProperty<DoubleProperty>("weight");
    graph_->getLocalProperty<IntegerProperty>("count");
    graph_->getLocalProperty<BooleanProperty>("flag");
    graph_->getLocalProperty<LayoutProperty>("position");
  }
  std::unique_ptr<Graph> graph_;
};

TEST_F(GraphPropertiesTest, OffersTheGraphsPropertiesThroughTheFilters) {
  struct Case {
    Names filter;
    bool numeric;
    Names offered;
  };
  // An empty filter admits every type, and both conditions must hold: string with numeric leaves
  // nothing, bool and double with numeric leave weight. The result keeps the graph's order, so
  // int, string gives name before count.
  const std::vector<Case> cases = {
      {{}, false, {"name", "weight", "count", "flag", "position"}},
      {{"double"}, false, {"weight"}},
      {{"int", "string"}, false, {"name", "count"}},
      {{}, true, {"weight", "count"}},
      {{"string"}, true, {}},
      {{"bool", "double"}, true, {"weight"}},
      {{"no such type"}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.filter.size() << " types, numeric " << c.numeric);
    GraphPropertiesSelectionWidget widget;
    widget.setOutputPropertiesList({"weight"});
    widget.setWidgetParameters(graph_.get(), c.filter, c.numeric);
    EXPECT_EQ(widget.getInputPropertiesList(), c.offered);
    // The selection is not the filters' business.
    EXPECT_EQ(widget.getOutputPropertiesList(), Names{"weight"});
  }
}

TEST_F(GraphPropertiesTest, ASubgraphOffersItsOwnThenInheritedProperties) {
  Graph* sub = graph_->addSubGraph("part");
  sub->getLocalProperty<DoubleProperty>("local");
  GraphPropertiesSelectionWidget widget;
  // Numeric filtering reaches inherited properties too: name, flag and position of the parent drop
  // out.
  widget.setWidgetParameters(sub, {}, true);
  EXPECT_EQ(widget.getInputPropertiesList(), (Names{"local", "weight", "count"}));
}

TEST_F(GraphPropertiesTest, NoGraphOffersNothing) {
  GraphPropertiesSelectionWidget widget;
  // Fills the offered list first, so the null graph has something to clear.
  widget.setWidgetParameters(graph_.get());
  widget.setWidgetParameters(nullptr);
  EXPECT_TRUE(widget.getInputPropertiesList().empty());
}

TEST_F(PropertiesSelectionTest, AMaximumRefusesTickingMore) {
  GraphPropertiesSelectionWidget widget(nullptr, StringsListSelectionWidget::SIMPLE_LIST, 2);
  widget.setInputPropertiesList({"a", "b", "c", "d"});
  tick(widget, "b");
  tick(widget, "d");
  // Two are ticked already, so this third tick has to be taken back and the box shown unticked.
  tick(widget, "a");
  EXPECT_EQ(widget.getSelectedProperties(), (Names{"b", "d"}));
  EXPECT_EQ(itemNamed(listOf(widget), "a")->checkState(), Qt::Unchecked);
  tick(widget, "b", false);
  tick(widget, "a");
  EXPECT_EQ(widget.getSelectedProperties(), (Names{"a", "d"}));
}

TEST_F(PropertiesSelectionTest, AMaximumKeepsTheFirstNames) {
  GraphPropertiesSelectionWidget widget(nullptr, StringsListSelectionWidget::SIMPLE_LIST, 2);
  widget.setInputPropertiesList({"a", "b", "c"});
  widget.setOutputPropertiesList({"c", "a", "b"});
  // Cutting to 2 goes by the given order, c, a, b, and drops b.
  EXPECT_EQ(widget.getOutputPropertiesList(), (Names{"c", "a"}));
  widget.setMaxSelectedStringsListSize(1);
  // Lowering the limit goes by rows instead, so a stays although c was given first.
  EXPECT_EQ(widget.getSelectedProperties(), Names{"a"});
  // Zero lifts the limit, so three names can be ticked.
  widget.setMaxSelectedStringsListSize(0);
  tick(widget, "b");
  tick(widget, "c");
  EXPECT_EQ(widget.getSelectedProperties(), (Names{"a", "b", "c"}));
}

TEST_F(PropertiesSelectionTest, DoubleListSelectsUnselectsAndOrders) {
  GraphPropertiesSelectionWidget widget(nullptr, StringsListSelectionWidget::DOUBLE_LIST, 3);
  widget.setInputPropertiesList({"x", "a", "y", "b"});
  widget.setOutputPropertiesList({"b"});
  auto names = [&widget](const char* list) {
    Names n;
    const QListWidget* l = listOf(widget, list);
    for (int i = 0; i < l->count(); ++i) n.push_back(l->item(i)->text().toStdString());
    return n;
  };
  EXPECT_EQ(names("unselectedList"), (Names{"x", "a", "y"}));
  EXPECT_EQ(names("selectedList"), Names{"b"});
  moveRow(widget, "a", "selectButton", "unselectedList");
  EXPECT_EQ(widget.getSelectedProperties(), (Names{"b", "a"}));
  moveRow(widget, "a", "upButton", "selectedList");
  EXPECT_EQ(widget.getSelectedProperties(), (Names{"a", "b"}));
  moveRow(widget, "b", "unselectButton", "selectedList");
  EXPECT_EQ(widget.getSelectedProperties(), Names{"a"});
  // Names that are selected have left the offered list, so a is missing and b is back.
  EXPECT_EQ(widget.getInputPropertiesList(), (Names{"x", "y", "b"}));
  moveRow(widget, "x", "selectButton", "unselectedList");
  moveRow(widget, "y", "selectButton", "unselectedList");
  // a, x and y already fill the 3 places, so b has to stay where it is.
  moveRow(widget, "b", "selectButton", "unselectedList");
  EXPECT_EQ(widget.getSelectedProperties(), (Names{"a", "x", "y"})) << "the maximum of 3 holds";
}

}  // namespace
}  // namespace mrv
