// One selection for the view and the node table: a click in the view
// selects the node's row and brings it into sight, rows selected in the
// table are selected in the view (the drawn graph's "viewSelection"), and
// a reload or a sort keeps the selection.
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>

#include "LinkedSelection.h"
#include "NodeTableDock.h"
#include "NodeTableModel.h"
#include "WindowTestSupport.h"

namespace mrv::windowtest {
namespace {

class Selection : public WindowTest {
 protected:
  NodeTableModel* model() const { return window_->nodeTable()->model(); }
  QItemSelectionModel* rows() const { return window_->nodeTable()->table()->selectionModel(); }
  // The labels of the input nodes whose rows are selected, in row order.
  std::set<std::string> selectedRows() const {
    std::set<std::string> labels;
    auto* label = input()->getProperty<StringProperty>("viewLabel");
    for (const QModelIndex& index : rows()->selectedRows()) labels.insert(label->getNodeValue(model()->nodeAt(index.row())));
    return labels;
  }
  // The labels of the drawn nodes shown selected.
  std::set<std::string> shownSelected() const {
    std::set<std::string> labels;
    auto* selection = dynamic_cast<BooleanProperty*>(drawn()->getProperty("viewSelection"));
    auto* label = drawn()->getProperty<StringProperty>("viewLabel");
    if (selection == nullptr) return labels;
    for (node n : drawn()->nodes())
      if (selection->getNodeValue(n)) labels.insert(label->getNodeValue(n));
    return labels;
  }
  void click(const std::string& label, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseClick(scene(), Qt::LeftButton, modifiers, pixelOf(drawnNode(label)));
    settle();
  }
  void selectRow(int row, QItemSelectionModel::SelectionFlags how) {
    rows()->select(model()->index(row, 0), how | QItemSelectionModel::Rows);
    settle();
  }
};

using Labels = std::set<std::string>;

TEST_F(Selection, AClickInTheViewSelectsTheRowAndCtrlClickAddsAndRemoves) {
  openFlare();
  click("DataList");
  EXPECT_EQ(selectedRows(), Labels({"DataList"}));
  EXPECT_EQ(shownSelected(), Labels({"DataList"}));
  click("Axis", Qt::ControlModifier);
  EXPECT_EQ(selectedRows(), Labels({"DataList", "Axis"}));
  EXPECT_EQ(shownSelected(), Labels({"DataList", "Axis"}));
  click("DataList", Qt::ControlModifier);
  EXPECT_EQ(selectedRows(), Labels({"Axis"}));
  click("Axes");
  EXPECT_EQ(selectedRows(), Labels({"Axes"})) << "a plain click starts a new selection";
  QTest::mouseClick(scene(), Qt::LeftButton, {}, QPoint(1, 1));
  settle();
  EXPECT_TRUE(selectedRows().empty()) << "a click on nothing clears it";
  EXPECT_TRUE(shownSelected().empty());
}

TEST_F(Selection, AClickBringsTheRowIntoSight) {
  Graph* graph = readGraphML(flareGraphML());
  // Enough rows before the fixture's that the last ones are out of sight.
  auto* label = graph->getProperty<StringProperty>("viewLabel");
  for (int i = 0; i < 300; ++i) label->setNodeValue(graph->addNode(), "padding");
  open(graph, {0, "Squarified Tree Map", {"kind"}, false, "size"});
  // "padding" sorts before every label of the fixture, descending.
  window_->nodeTable()->table()->sortByColumn(model()->columnOf("viewLabel"), Qt::DescendingOrder);
  settle();
  QTableView* table = window_->nodeTable()->table();
  const int row = model()->rowOf(inputNode("DataList"));
  ASSERT_GT(row, 250);
  ASSERT_FALSE(table->viewport()->rect().intersects(table->visualRect(model()->index(row, 0))));
  click("DataList");
  const QRect shown = table->visualRect(model()->index(row, 0));
  EXPECT_TRUE(table->viewport()->rect().intersects(shown)) << "row " << row << " at " << shown.top();
}

TEST_F(Selection, AGroupSelectsEverythingUnderIt) {
  openFlare();
  window_->selection()->clickedInView(drawnNode("data"), false);
  settle();
  EXPECT_EQ(selectedRows(), Labels({"data", "DataList", "DataSprite"}));
}

TEST_F(Selection, RowsSelectedInTheTableAreSelectedInTheView) {
  openFlare();
  selectRow(model()->rowOf(inputNode("Axes")), QItemSelectionModel::ClearAndSelect);
  selectRow(model()->rowOf(inputNode("cluster")), QItemSelectionModel::Select);
  EXPECT_EQ(shownSelected(), Labels({"Axes", "cluster"}));
  rows()->clearSelection();
  settle();
  EXPECT_TRUE(shownSelected().empty());
}

TEST_F(Selection, AReloadAndASortKeepTheSelection) {
  openFlare();
  click("DataSprite");
  click("LinkDistance", Qt::ControlModifier);
  QMetaObject::invokeMethod(window_->view(), "reload");
  settle();
  EXPECT_EQ(shownSelected(), Labels({"DataSprite", "LinkDistance"})) << "on the new picture";
  window_->nodeTable()->table()->sortByColumn(model()->columnOf("size"), Qt::DescendingOrder);
  settle();
  EXPECT_EQ(selectedRows(), Labels({"DataSprite", "LinkDistance"}));
  window_->nodeTable()->filterField()->setText("link");
  EXPECT_EQ(selectedRows(), Labels({"LinkDistance"})) << "a filtered-out row is not shown selected";
  window_->nodeTable()->filterField()->clear();
  EXPECT_EQ(selectedRows(), Labels({"DataSprite", "LinkDistance"}));
}

}  // namespace
}  // namespace mrv::windowtest
