// The hierarchy option panel: the layout box keeping the active layout on
// top, storing and restoring the settings, change detection, the enabling of
// the property list and the measure list.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QSignalSpy>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

#include "HierarchicalConfigWidget.h"
#include "ViewGraphPropertiesSelectionWidget.h"
#include "core/DataSet.h"
#include "core/Graph.h"
#include "core/Properties.h"
#include "support/ViewFixture.h"

using namespace mrv;

namespace {

// Qt aborts when a widget is constructed before the application object. GoogleTest sets
// environments up before it constructs the first fixture, and thereby the first panel.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new test::ApplicationEnvironment);

// The order is part of the expectation: the tests find a layout's item by adding 2 to its index in
// this list.
const QStringList layoutNames = {"Squarified Tree Map", "Geo Treemap",     "SunBurst",
                                 "Bubble Tree",         "Improved Walker", "Tree Radial"};

// QComboBox marks an inserted separator through this role. The text cannot serve as a test, since
// an ordinary item may have an empty text as well.
bool isSeparator(const QComboBox* box, int index) {
  return box->itemData(index, Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator");
}

// The layout box with `top` in item 0, a separator, then the six names.
void expectLayoutBoxShape(const QComboBox* box, const QString& top) {
  // One active layout, one separator and six names make eight items. A failing assertion leaves
  // only this helper, so the calling test carries on.
  ASSERT_EQ(box->count(), 8);
  EXPECT_EQ(box->itemText(0), top);
  EXPECT_FALSE(isSeparator(box, 0));
  EXPECT_TRUE(isSeparator(box, 1));
  // The names fill items 2 to 7, so the active layout normally occurs twice in the box, at the top
  // and at its fixed place.
  for (int i = 0; i < layoutNames.size(); ++i) {
    EXPECT_EQ(box->itemText(2 + i), layoutNames[i]);
    EXPECT_FALSE(isSeparator(box, 2 + i));
  }
  EXPECT_EQ(box->currentIndex(), 0);
  EXPECT_EQ(box->currentText(), top);
}

// Everything a restore may change, to compare before and after.
struct PanelSnapshot {
  QStringList layoutItems;
  int layoutIndex;
  QStringList measureItems;
  QString measureText;
  int hierarchyIndex;
  bool bundling;
  bool propertyListEnabled;
  // Selected and offered names are vectors, so a mere change of their order makes two snapshots
  // differ.
  std::vector<std::string> selected;
  std::vector<std::string> offered;

  // Compares member by member. A setting added to the struct has to be added here as well, or
  // tests that expect nothing to change will not notice it.
  bool operator==(const PanelSnapshot& o) const {
    return layoutItems == o.layoutItems && layoutIndex == o.layoutIndex && measureItems == o.measureItems &&
           measureText == o.measureText && hierarchyIndex == o.hierarchyIndex && bundling == o.bundling &&
           propertyListEnabled == o.propertyListEnabled && selected == o.selected && offered == o.offered;
  }
};

QStringList itemsOf(const QComboBox* box) {
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  return items;
}

// Aggregate initialisation: the values must stand in the order in which the members of
// PanelSnapshot are declared.
PanelSnapshot snapshotOf(HierarchicalConfigWidget& panel) {
  return {itemsOf(panel.layoutComboBox),
          panel.layoutComboBox->currentIndex(),
          itemsOf(panel.measure),
          panel.measure->currentText(),
          panel.hierarchyType->currentIndex(),
          panel.bundling->isChecked(),
          panel.widget->groupBox->isEnabled(),
          panel.widget->getSelectedGraphProperties(),
          panel.widget->graphPropertiesSelectionWidget->getInputPropertiesList()};
}

// Wraps the settings the way getData stores them, one level down under a single key of the outer
// set.
DataSet configurationWith(const DataSet& inner) {
  DataSet data;
  data.set("HierarchicalConfig", inner);
  return data;
}

// Takes a vector of pairs and not a map, because the order of insertion is what the restored
// selection follows; a map would sort the keys.
DataSet storedSelection(const std::vector<std::pair<std::string, std::string>>& entries) {
  DataSet names;
  for (const auto& [key, value] : entries) names.set(key, value);
  return names;
}

// The members are public because the lambdas in EachChangedSettingIsReportedOnce reach them
// through a ConfigPanelTest reference, which protected access would not allow from a derived test
// class.
class ConfigPanelTest : public ::testing::Test {
 public:
  void SetUp() override {
    graph.reset(newGraph());
    // getLocalProperty creates what is missing, so these calls define the names the property list
    // can offer. The two double properties after them also serve as measures.
    for (const char* name : {"a", "b", "c"}) graph->getLocalProperty<StringProperty>(name);
    graph->getLocalProperty<DoubleProperty>("weight");
    graph->getLocalProperty<DoubleProperty>("size");
  }
  // The panel as the view leaves it after its first reload on `graph`.
  void followGraph(HierarchicalConfigWidget& p) {
    p.widget->setWidgetParameters(graph.get(), {});
    p.fillMeasureList({"weight", "size"});
  }
  // Skips the active layout and the separator: "SunBurst" has index 2 in the list and is item 4.
  // Item 0 is never the target, so even the layout already on top is picked as a real index
  // change.
  void pickLayout(const QString& name) { panel.layoutComboBox->setCurrentIndex(2 + layoutNames.indexOf(name)); }

  std::unique_ptr<Graph> graph;
  // Declared after the graph and so destroyed before it; the panel never outlives the graph it was
  // given.
  HierarchicalConfigWidget panel{nullptr};
};

// --- construction -----------------------------------------------------------

TEST_F(ConfigPanelTest, NewPanelHoldsTheDefaults) {
  expectLayoutBoxShape(panel.layoutComboBox, "Squarified Tree Map");
  EXPECT_EQ(panel.hierarchyType->currentIndex(), 0);
  EXPECT_EQ(panel.hierarchyType->currentText(), "use attributes");
  EXPECT_FALSE(panel.bundling->isChecked());
  // Even "none" is missing until the first fillMeasureList, so the current text of a new panel is
  // a null string.
  EXPECT_EQ(panel.measure->count(), 0);
  EXPECT_EQ(panel.measure->currentText(), QString());
  EXPECT_TRUE(panel.widget->groupBox->isEnabled());
  EXPECT_TRUE(panel.widget->getSelectedGraphProperties().empty());
  EXPECT_EQ(panel.parentWidget(), nullptr);
}

TEST_F(ConfigPanelTest, MetaObjectHasTheSignalAndThreeSlotsInOrder) {
  const QMetaObject* meta = panel.metaObject();
  EXPECT_STREQ(meta->className(), "mrv::HierarchicalConfigWidget");
  // methodCount includes the inherited methods; subtracting the offset leaves the four this class
  // declares.
  ASSERT_EQ(meta->methodCount() - meta->methodOffset(), 4);
  struct Expected {
    const char* signature;
    QMetaMethod::MethodType type;
  };
  // The moc lists signals ahead of slots and normalises const QString& to QString. String-based
  // connections depend on exactly these signatures.
  const Expected expected[] = {{"applySettingsSignal()", QMetaMethod::Signal},
                               {"applySettings()", QMetaMethod::Slot},
                               {"layoutComboBoxIndexChanged(QString)", QMetaMethod::Slot},
                               {"hierarchyTypeChanged(QString)", QMetaMethod::Slot}};
  for (int i = 0; i < 4; ++i) {
    const QMetaMethod method = meta->method(meta->methodOffset() + i);
    EXPECT_EQ(method.methodSignature(), QByteArray(expected[i].signature)) << i;
    EXPECT_EQ(method.methodType(), expected[i].type) << i;
    EXPECT_EQ(method.access(), QMetaMethod::Public) << i;
  }
}

TEST_F(ConfigPanelTest, ApplySettingsEmitsTheSignalOnly) {
  QSignalSpy spy(&panel, SIGNAL(applySettingsSignal()));
  const PanelSnapshot before = snapshotOf(panel);
  panel.applySettings();
  EXPECT_EQ(spy.count(), 1);
  // Applying is left to whoever receives the signal; the panel itself must not touch its settings.
  EXPECT_TRUE(snapshotOf(panel) == before);
}

// --- layout box -------------------------------------------------------------

TEST_F(ConfigPanelTest, PickingAnyLayoutPutsItOnTopOfTheUnchangedList) {
  // The picks follow each other on one panel, so each has to replace the name left on top by the
  // one before. Inserting without removing would make the box grow.
  for (const QString& name : layoutNames) {
    pickLayout(name);
    expectLayoutBoxShape(panel.layoutComboBox, name);
  }
}

TEST_F(ConfigPanelTest, PickingTheLayoutAlreadyOnTopLeavesTheBoxAsItWas) {
  pickLayout("Tree Radial");
  const QStringList before = itemsOf(panel.layoutComboBox);
  // Selects item 7 while item 0 already shows the same name. The index does change, so the slot
  // runs and has to return it to 0.
  pickLayout("Tree Radial");
  EXPECT_EQ(itemsOf(panel.layoutComboBox), before);
  expectLayoutBoxShape(panel.layoutComboBox, "Tree Radial");
}

// A pick is one run of the slot: the box then changes exactly as a plain box
// does under one pick and one replacement of item 0. A re-entered or doubly
// connected slot changes it more often.
TEST_F(ConfigPanelTest, EachPickRunsTheSlotOnce) {
  QComboBox reference;
  // The separator arrives here as a plain item with empty text, which keeps the indices equal to
  // those of the panel's box.
  reference.addItems(itemsOf(panel.layoutComboBox));
  // Attached after the items were added, because filling an empty box already moves its current
  // index from -1 to 0.
  QSignalSpy referenceSpy(&reference, SIGNAL(currentIndexChanged(int)));
  // The steps the slot is expected to make: the index goes to 7, removing item 0 shifts it to 6,
  // inserting shifts it back to 7, and the last call sets 0. Counting on a real box avoids fixing
  // how many signals Qt sends for the shifts.
  reference.setCurrentIndex(7);
  reference.removeItem(0);
  reference.insertItem(0, "Tree Radial");
  reference.setCurrentIndex(0);

  for (int pick = 0; pick < 3; ++pick) {
    // A new spy for each round starts at zero, so the signals of the way back at the end of the
    // loop do not count.
    QSignalSpy spy(panel.layoutComboBox, SIGNAL(currentIndexChanged(int)));
    panel.layoutComboBox->setCurrentIndex(7);
    EXPECT_EQ(spy.count(), referenceSpy.count()) << "pick " << pick;
    expectLayoutBoxShape(panel.layoutComboBox, "Tree Radial");
    // This pick passes through the slot too, which puts the first name back on top with index 0;
    // each round therefore starts from the same state.
    panel.layoutComboBox->setCurrentIndex(2);  // back to the first name
  }
}

TEST_F(ConfigPanelTest, RestoredLayoutGoesOnTopWhateverItsName) {
  // Apart from the first, these are not among the six names. The stored text is read as UTF-8 and
  // is put on top even when it is empty or no such layout exists.
  for (const char* stored : {"Bubble Tree", "Layout of my own", "", "Géo ×"}) {
    DataSet inner;
    inner.set("layoutAlgorithm", std::string(stored));
    panel.setData(configurationWith(inner));
    expectLayoutBoxShape(panel.layoutComboBox, QString::fromUtf8(stored));
  }
  // A stored name lives only in item 0, so the next pick removes it from the box for good.
  pickLayout("SunBurst");
  expectLayoutBoxShape(panel.layoutComboBox, "SunBurst");
}

// --- hierarchy type and the property list ------------------------------------

TEST_F(ConfigPanelTest, HierarchyTypeEnablesThePropertyListOnlyForAttributes) {
  // Disabled beforehand, because a group box that was still enabled could not show that it had
  // been enabled by mistake.
  panel.widget->groupBox2->setEnabled(false);
  // The panel starts out enabled and each row reverses the state before it, so no row can pass
  // because the slot did nothing.
  const struct {
    int type;
    bool enabled;
  } cases[] = {{1, false}, {0, true}, {2, false}, {0, true}, {7, false}};
  for (const auto& c : cases) {
    DataSet inner;
    inner.set("hierarchyType", c.type);
    panel.setData(configurationWith(inner));
    EXPECT_EQ(panel.widget->groupBox->isEnabled(), c.enabled) << c.type;
    EXPECT_FALSE(panel.widget->groupBox2->isEnabled()) << "only the property list changes";
  }
  // An index outside the list leaves no current item, as Qt does.
  EXPECT_EQ(panel.hierarchyType->currentIndex(), -1);
}

TEST_F(ConfigPanelTest, HierarchyTypeSlotComparesTheExactText) {
  const struct {
    const char* text;
    bool enabled;
  } cases[] = {{"use attributes", true}, {"Use attributes", false}, {"use attributes ", false},
               {"use graph hierarchy", false}, {"", false}};
  for (const auto& c : cases) {
    // Called directly, since the box itself could never deliver texts that differ in case or by a
    // trailing blank.
    panel.hierarchyTypeChanged(c.text);
    EXPECT_EQ(panel.widget->groupBox->isEnabled(), c.enabled) << c.text;
  }
}

// --- storing ------------------------------------------------------------------

TEST_F(ConfigPanelTest, GetDataWritesTheFiveKeysInOrderWithTheirTypes) {
  followGraph(panel);
  // Deliberately not alphabetical, so that sorting anywhere on the way to the stored data would
  // show.
  panel.widget->setSelectedProperties({"c", "a", "b"});
  pickLayout("Bubble Tree");
  panel.measure->setCurrentIndex(panel.measure->findText("size"));
  panel.hierarchyType->setCurrentIndex(1);
  panel.bundling->setChecked(true);

  DataSet data;
  // An entry of somebody else in the same set; getData may add its own key but must leave this one
  // alone.
  data.set("other", 3);
  panel.getData(&data);
  ASSERT_EQ(data.size(), 2u);
  int other = 0;
  EXPECT_TRUE(data.get("other", other));
  EXPECT_EQ(other, 3);

  DataSet inner;
  ASSERT_TRUE(data.get("HierarchicalConfig", inner));
  std::vector<std::string> keys;
  // The entries come back in the order in which they were written, so this also fixes the order of
  // the keys.
  for (const auto& entry : inner.entries()) keys.push_back(entry.first);
  EXPECT_EQ(keys, (std::vector<std::string>{"selectedProperties", "layoutAlgorithm", "measure", "hierarchyType",
                                            "bundleEdges"}));
  DataSet selected;
  ASSERT_TRUE(inner.get("selectedProperties", selected));
  std::vector<std::pair<std::string, std::string>> names;
  for (const auto& entry : selected.entries()) {
    std::string value;
    ASSERT_TRUE(selected.get(entry.first, value));
    names.emplace_back(entry.first, value);
  }
  // The number in the key is the position in the selection, not in the property list: c was chosen
  // first and becomes prop0.
  EXPECT_EQ(names, (std::vector<std::pair<std::string, std::string>>{{"prop0", "c"}, {"prop1", "a"}, {"prop2", "b"}}));
  std::string layout, measure;
  // The starting values differ from the expected 1 and true, so a lookup that fails cannot pass by
  // accident.
  int type = -1;
  bool bundle = false;
  EXPECT_TRUE(inner.get("layoutAlgorithm", layout));
  EXPECT_EQ(layout, "Bubble Tree");
  EXPECT_TRUE(inner.get("measure", measure));
  EXPECT_EQ(measure, "size");
  EXPECT_TRUE(inner.get("hierarchyType", type));
  EXPECT_EQ(type, 1);
  EXPECT_TRUE(inner.get("bundleEdges", bundle));
  EXPECT_TRUE(bundle);
}

TEST_F(ConfigPanelTest, GetDataReplacesAnEarlierConfigurationAndWritesAnEmptySelection) {
  DataSet data;
  // The old value is text, not a DataSet, so it has to be replaced together with its type.
  data.set("HierarchicalConfig", std::string("old"));
  panel.getData(&data);
  ASSERT_EQ(data.size(), 1u);
  DataSet inner, selected;
  ASSERT_TRUE(data.get("HierarchicalConfig", inner));
  ASSERT_TRUE(inner.get("selectedProperties", selected));
  // An empty selection is written as an empty set instead of being left out. The difference
  // matters on restoring: a missing key keeps the present selection, an empty set clears it.
  EXPECT_TRUE(selected.empty());
  std::string layout;
  EXPECT_TRUE(inner.get("layoutAlgorithm", layout));
  EXPECT_EQ(layout, "Squarified Tree Map");
}

TEST_F(ConfigPanelTest, GetDataThenSetDataOnAFreshPanelRestoresEverySetting) {
  followGraph(panel);
  panel.widget->setSelectedProperties({"b", "a"});
  pickLayout("Tree Radial");
  panel.measure->setCurrentIndex(panel.measure->findText("weight"));
  panel.hierarchyType->setCurrentIndex(2);
  panel.bundling->setChecked(true);
  DataSet state;
  panel.getData(&state);

  HierarchicalConfigWidget fresh(nullptr);
  // The widget learns the graph before the state is restored, so the names in the stored selection
  // are already on offer.
  fresh.widget->setWidgetParameters(graph.get(), {});
  fresh.setData(state);
  // The measure box was still empty when setData ran. The stored name is remembered and only
  // becomes current with this fill.
  fresh.fillMeasureList({"weight", "size"});
  EXPECT_TRUE(snapshotOf(fresh) == snapshotOf(panel));
  EXPECT_FALSE(fresh.configurationChanged());
}

// --- restoring ----------------------------------------------------------------

TEST_F(ConfigPanelTest, SetDataWithoutConfigurationChangesNothingAndRecords) {
  followGraph(panel);
  panel.widget->setSelectedProperties({"a"});
  pickLayout("SunBurst");
  panel.bundling->setChecked(true);
  const PanelSnapshot before = snapshotOf(panel);
  DataSet unrelated;
  unrelated.set("something", 1);
  // No data, data without the panel's key, and the key with nothing in it.
  for (const DataSet& data : {DataSet(), unrelated, configurationWith(DataSet())}) {
    panel.setData(data);
    EXPECT_TRUE(snapshotOf(panel) == before);
    // False although layout and bundling were altered just before: setData takes the present
    // settings as the new reference even when it finds nothing to restore.
    EXPECT_FALSE(panel.configurationChanged());
  }
}

TEST_F(ConfigPanelTest, ValuesOfAnotherTypeCountAsMissing) {
  followGraph(panel);
  panel.widget->setSelectedProperties({"a", "b"});
  pickLayout("Geo Treemap");
  panel.measure->setCurrentIndex(panel.measure->findText("size"));
  const PanelSnapshot before = snapshotOf(panel);

  // Each set below holds one value of the wrong type under a valid key, so exactly one lookup
  // misses per state. Values are not converted, not even the text "1" or the double 2.0 for the
  // hierarchy type.
  DataSet selectionAsText;
  selectionAsText.set("selectedProperties", std::string("c"));
  DataSet layoutAsInt;
  layoutAsInt.set("layoutAlgorithm", 2);
  DataSet measureAsDouble;
  measureAsDouble.set("measure", 1.0);
  DataSet typeAsText;
  typeAsText.set("hierarchyType", std::string("1"));
  DataSet typeAsDouble;
  typeAsDouble.set("hierarchyType", 2.0);
  DataSet bundleAsInt;
  bundleAsInt.set("bundleEdges", 1);
  DataSet configurationAsText;
  configurationAsText.set("HierarchicalConfig", std::string("hierarchyType=1"));

  const std::vector<DataSet> states = {configurationWith(selectionAsText), configurationWith(layoutAsInt),
                                       configurationWith(measureAsDouble), configurationWith(typeAsText),
                                       configurationWith(typeAsDouble),    configurationWith(bundleAsInt),
                                       configurationAsText};
  for (size_t i = 0; i < states.size(); ++i) {
    panel.setData(states[i]);
    EXPECT_TRUE(snapshotOf(panel) == before) << "state " << i;
  }
  // A wrongly typed measure must not linger as a name waiting for the next fill either; "size" is
  // still the choice afterwards.
  panel.fillMeasureList({"weight", "size"});
  EXPECT_EQ(panel.measure->currentText(), "size");
}

TEST_F(ConfigPanelTest, SelectionIsRestoredInStoredOrderWhateverTheKeys) {
  followGraph(panel);
  const struct {
    // The keys are only labels. The first row stores prop2 before prop0, and c still comes first;
    // sorting by key would give a, b, c.
    std::vector<std::pair<std::string, std::string>> stored;
    std::vector<std::string> selected;
  } cases[] = {
      {{{"prop2", "c"}, {"prop0", "a"}, {"prop1", "b"}}, {"c", "a", "b"}},
      {{{"x", "b"}, {"y", "a"}}, {"b", "a"}},
      {{}, {}},
  };
  for (const auto& c : cases) {
    DataSet inner;
    inner.set("selectedProperties", storedSelection(c.stored));
    panel.setData(configurationWith(inner));
    // The last row is empty and has to clear the selection b, a left by the row before it.
    EXPECT_EQ(panel.widget->getSelectedGraphProperties(), c.selected);
    EXPECT_FALSE(panel.configurationChanged());
  }
}

TEST_F(ConfigPanelTest, StoredSelectionEntriesOfAnotherTypeAreSkipped) {
  followGraph(panel);
  DataSet stored;
  stored.set("prop0", std::string("b"));
  // A number among the names is passed over without ending the loop, so the entry after it is
  // still restored.
  stored.set("prop1", 4);
  stored.set("prop2", std::string("a"));
  DataSet inner;
  inner.set("selectedProperties", stored);
  panel.setData(configurationWith(inner));
  EXPECT_EQ(panel.widget->getSelectedGraphProperties(), (std::vector<std::string>{"b", "a"}));
}

// --- change detection -----------------------------------------------------------

TEST_F(ConfigPanelTest, EachChangedSettingIsReportedOnce) {
  followGraph(panel);
  panel.widget->setSelectedProperties({"a", "b"});
  // Restores nothing, but records the settings made so far as the reference for the changes that
  // follow.
  panel.setData(DataSet());
  ASSERT_FALSE(panel.configurationChanged());

  const struct {
    const char* what;
    // A plain function pointer: the lambdas capture nothing and get the fixture as an argument.
    void (*change)(ConfigPanelTest&);
  } changes[] = {
      {"layout", [](ConfigPanelTest& t) { t.pickLayout("Improved Walker"); }},
      {"measure", [](ConfigPanelTest& t) { t.panel.measure->setCurrentIndex(2); }},
      {"hierarchy type", [](ConfigPanelTest& t) { t.panel.hierarchyType->setCurrentIndex(1); }},
      {"bundling", [](ConfigPanelTest& t) { t.panel.bundling->setChecked(true); }},
      {"selection order", [](ConfigPanelTest& t) { t.panel.widget->setSelectedProperties({"b", "a"}); }},
      {"selection size", [](ConfigPanelTest& t) { t.panel.widget->setSelectedProperties({"b", "a", "c"}); }},
      {"selection content", [](ConfigPanelTest& t) { t.panel.widget->setSelectedProperties({"b", "a", "weight"}); }},
  };
  // The changes build on each other. The last selection has three names like the one before and
  // differs only in its third, so comparing sizes would miss it.
  for (const auto& c : changes) {
    c.change(*this);
    // The question has a side effect: a call that answers true also records the present settings,
    // so the same change is false the second time. Asking twice for one decision loses the change.
    EXPECT_TRUE(panel.configurationChanged()) << c.what;
    EXPECT_FALSE(panel.configurationChanged()) << c.what;
  }
}

TEST_F(ConfigPanelTest, ChangingASettingBackBeforeAskingIsNoChange) {
  panel.setData(DataSet());
  panel.bundling->setChecked(true);
  panel.bundling->setChecked(false);
  pickLayout("SunBurst");
  pickLayout("Squarified Tree Map");
  // The settings are compared with the recorded values, so signals sent on the way there and back
  // do not matter.
  EXPECT_FALSE(panel.configurationChanged());
}

// --- measure list ----------------------------------------------------------------

TEST_F(ConfigPanelTest, MeasureListIsRebuiltKeepingTheChoiceWhileItExists) {
  const struct {
    std::vector<std::string> names;
    // Applied after the row has been checked, so its effect shows in the next row. Picking d0 at
    // index 1 in the third row gives "none" in the fourth, where index 1 is now d2: the choice is
    // kept by name, not by position.
    int pick;  // index picked after the rebuild, -1 for none
    QStringList items;
    QString current;
  } steps[] = {
      {{"d1", "d2"}, 2, {"none", "d1", "d2"}, "none"},
      {{"d1", "d2"}, -1, {"none", "d1", "d2"}, "d2"},
      {{"d0", "d2"}, 1, {"none", "d0", "d2"}, "d2"},
      {{"d2"}, -1, {"none", "d2"}, "none"},
      {{}, -1, {"none"}, "none"},
  };
  for (const auto& s : steps) {
    panel.fillMeasureList(s.names);
    EXPECT_EQ(itemsOf(panel.measure), s.items);
    EXPECT_EQ(panel.measure->currentText(), s.current);
    if (s.pick >= 0) panel.measure->setCurrentIndex(s.pick);
  }
}

TEST_F(ConfigPanelTest, RebuildingTheMeasureListSendsNoSignal) {
  panel.fillMeasureList({"d1"});
  // "d1" moves from index 1 to 2 in the first rebuild and vanishes in the second, which falls back
  // to "none" at 0. The index really changes both times, yet no signal may leave the box.
  panel.measure->setCurrentIndex(1);
  QSignalSpy spy(panel.measure, SIGNAL(currentIndexChanged(int)));
  panel.fillMeasureList({"d0", "d1"});
  panel.fillMeasureList({"d2"});
  EXPECT_EQ(spy.count(), 0);
  EXPECT_EQ(panel.measure->currentText(), "none");
}

TEST_F(ConfigPanelTest, RestoredMeasureIsSelectedOnceTheListHasIt) {
  const struct {
    const char* what;
    std::vector<std::string> before;  // list filled before the restore; empty: none
    std::vector<std::string> after;   // the refill that follows the restore
    QString selected;
  } cases[] = {
      {"fresh panel", {}, {"weight", "size"}, "size"},
      {"list already has it", {"size"}, {"weight", "size"}, "size"},
      {"list gains it", {"weight"}, {"weight", "size"}, "size"},
      {"list lacks it", {"size"}, {"weight"}, "none"},
  };
  for (const auto& c : cases) {
    HierarchicalConfigWidget p(nullptr);
    if (!c.before.empty()) p.fillMeasureList(c.before);
    DataSet inner;
    inner.set("measure", std::string("size"));
    // Runs before the refill, as on opening a saved view. The stored name may therefore not be in
    // the list yet and must be kept until then.
    p.setData(configurationWith(inner));
    p.fillMeasureList(c.after);
    EXPECT_EQ(p.measure->currentText(), c.selected) << c.what;
    // Holds in the last case too: falling back to "none" because the stored measure is gone is not
    // a change made by the user.
    EXPECT_FALSE(p.configurationChanged()) << c.what << ": an Apply right after a restore reloads nothing";
  }
}

TEST_F(ConfigPanelTest, RestoredMeasureIsSettledByTheFirstRefill) {
  DataSet inner;
  inner.set("measure", std::string("size"));
  panel.setData(configurationWith(inner));
  // This list lacks "size", so the choice settles on "none" and the remembered name is dropped.
  // The next list does offer "size", but selecting it then would override a settled choice.
  panel.fillMeasureList({"weight"});
  panel.fillMeasureList({"weight", "size"});
  EXPECT_EQ(panel.measure->currentText(), "none");
}

TEST_F(ConfigPanelTest, MeasurePickedAfterARestoreWinsOverTheRestoredOne) {
  panel.fillMeasureList({"weight"});
  DataSet inner;
  inner.set("measure", std::string("size"));
  panel.setData(configurationWith(inner));
  // The pick falls between the restore and the refill, so the remembered "size" must give way
  // although the next list contains it.
  panel.measure->setCurrentIndex(1);  // "weight", by the user
  panel.fillMeasureList({"weight", "size"});
  EXPECT_EQ(panel.measure->currentText(), "weight");
}

TEST_F(ConfigPanelTest, StateWithoutMeasureKeepsTheChosenMeasure) {
  panel.fillMeasureList({"weight", "size"});
  panel.measure->setCurrentIndex(2);
  DataSet inner;
  // The configuration exists but has no measure entry, which must not be treated as a stored
  // "none".
  inner.set("bundleEdges", true);
  panel.setData(configurationWith(inner));
  panel.fillMeasureList({"weight", "size"});
  EXPECT_EQ(panel.measure->currentText(), "size");
  EXPECT_FALSE(panel.configurationChanged());
}

}  // namespace

namespace mrv {
namespace {

TEST_F(ConfigPanelTest, OpeningAViewAndApplyingWithoutAChangeReloadsNothing) {
  // What the view does when it opens: restore nothing, then fill the lists.
  panel.setData(DataSet());
  // Takes the measure box from empty to "none". The reference recorded by setData dates from the
  // empty box, so the fill has to carry it along.
  followGraph(panel);
  EXPECT_FALSE(panel.configurationChanged()) << "the first fill of the measure list counted as a change";
  // A measure the user picks and has not applied stays a change across a refill.
  panel.measure->setCurrentIndex(1);
  // The counterpart of the first fill: here the refill must not adopt the picked "weight" as the
  // reference, or Apply would miss it.
  panel.fillMeasureList({"weight", "size"});
  EXPECT_TRUE(panel.configurationChanged());
  // The previous call has reported the pick and recorded it, so a second Apply finds nothing left
  // to do.
  EXPECT_FALSE(panel.configurationChanged());
}

}  // namespace
}  // namespace mrv
