// The node table as a person works with it: a column per property with its
// type, values in full, sorted by any column (numbers as numbers), filtered
// by a text in any column, and edits that the view follows, undone and
// redone with Ctrl+Z and Ctrl+Shift+Z.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QUndoStack>

#include "NodeTableDock.h"
#include "NodeTableModel.h"
#include "ValueDisplay.h"
#include "WindowTestSupport.h"

namespace mrv::windowtest {
namespace {

// Checks how numbers are written, and that the node table, its filter, the undo stack and the
// picture stay in step. The number cases need no window. The other tests open a graph, act on the
// model, the table or the panel, and compare cell texts, row counts and whole pictures; the
// picture's generation tells whether the view reloaded. Sorting and filtering change row numbers,
// so rows are looked up by label when they are needed.
struct NumberCase {
  double value;
  const char* shown;
};

class NumberText : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberText, IsTheShortestTextThatReadsBackWithWholeNumbersInFull) {
  EXPECT_EQ(displayNumber(GetParam().value), GetParam().shown);
  // NaN does not equal itself, so for a value that is not finite only the text could be compared.
  if (std::isfinite(GetParam().value)) {
    EXPECT_EQ(std::stod(GetParam().shown), GetParam().value);
  }
}

// The shortest form of 1e6 would be "1e+06", yet whole numbers are wanted in full; 1e22 shows that
// this ends for very large ones. The last case needs all 17 digits, since "0.3" reads back as a
// different double.
INSTANTIATE_TEST_SUITE_P(Values, NumberText,
                         ::testing::Values(NumberCase{1e6, "1000000"}, NumberCase{123456789012, "123456789012"},
                                           NumberCase{-4096, "-4096"}, NumberCase{0.1, "0.1"},
                                           NumberCase{1.5e-7, "1.5e-07"}, NumberCase{2.5, "2.5"},
                                           NumberCase{1e22, "1e+22"}, NumberCase{0.30000000000000004,
                                                                                 "0.30000000000000004"}));

class Table : public WindowTest {
 protected:
  NodeTableModel* model() const { return window_->nodeTable()->model(); }
  int column(const std::string& name) const { return model()->columnOf(name); }
  QString cell(int row, const std::string& property) const {
    return model()->data(model()->index(row, column(property))).toString();
  }
  // Gives -1 for a node that the filter hides, so callers pass the result on only for rows in the
  // table.
  int rowOf(const std::string& label) const { return model()->rowOf(inputNode(label)); }
  std::vector<QString> columnTexts(const std::string& property) const {
    std::vector<QString> texts;
    for (int r = 0; r < model()->rowCount(); ++r) texts.push_back(cell(r, property));
    return texts;
  }
  // The answer of setData() is dropped, so a refused text has to be noticed by the unchanged cell
  // and undo stack.
  void edit(const std::string& label, const std::string& property, const QString& text) {
    model()->setData(model()->index(rowOf(label), column(property)), text);
    settle();
  }
};

TEST_F(Table, EveryPropertyIsAColumnHeadedWithItsType) {
  openFlare();
  ASSERT_GE(column("size"), 0);
  EXPECT_EQ(model()->headerData(column("size"), Qt::Horizontal).toString(), "size\ndouble");
  EXPECT_EQ(model()->headerData(column("kind"), Qt::Horizontal).toString(), "kind\nstring");
  // Groups have rows as well as leaves, so this is more than the eight leaves.
  EXPECT_EQ(model()->rowCount(), 15);
  EXPECT_EQ(cell(rowOf("Axis"), "size"), "24593");
}

TEST_F(Table, SortingOrdersNumbersAsNumbersBothWaysAndBack) {
  openFlare();
  QTableView* table = window_->nodeTable()->table();
  table->sortByColumn(column("size"), Qt::AscendingOrder);
  // As text, "5731" would sort behind "24593"; finding it before "10349" shows that the values are
  // compared as numbers.
  std::vector<QString> sizes = columnTexts("size");
  // Eight packages of size 0 first, then 1302 before 3534 before 19788.
  EXPECT_EQ(std::vector<QString>(sizes.end() - 4, sizes.end()),
            (std::vector<QString>{"5731", "10349", "19788", "24593"}));
  table->sortByColumn(column("size"), Qt::DescendingOrder);
  EXPECT_EQ(columnTexts("size").front(), "24593");
  table->sortByColumn(column("viewLabel"), Qt::AscendingOrder);
  EXPECT_EQ(columnTexts("viewLabel").front(), "AgglomerativeCluster");
  // Column -1 stands for no sorting, which brings back the order of the graph with its root first.
  model()->sort(-1);
  EXPECT_EQ(columnTexts("viewLabel").front(), "flare") << "the graph's own order";
}

TEST_F(Table, TheFilterKeepsRowsHoldingTheTextInAnyColumn) {
  openFlare();
  window_->nodeTable()->filterField()->setText("DATA");
  EXPECT_EQ(model()->rowCount(), 3);
  EXPECT_GE(rowOf("DataList"), 0);
  // A hidden node still exists in the graph but has no row.
  EXPECT_EQ(rowOf("Axis"), -1);
  window_->nodeTable()->filterField()->setText("1302");
  ASSERT_EQ(model()->rowCount(), 1) << "values are searched as they are shown";
  EXPECT_EQ(cell(0, "viewLabel"), "Axes");
  window_->nodeTable()->filterField()->clear();
  EXPECT_EQ(model()->rowCount(), 15);
}

TEST_F(Table, AnEditOfTheMeasureRedrawsAndUndoAndRedoFollow) {
  openFlare();
  const QImage before = picture();
  // Taken before the edit, because the test needs a growing count and not a particular number.
  const unsigned generation = window_->picture()->generation();
  edit("DataList", "size", "100");
  EXPECT_GT(window_->picture()->generation(), generation) << "the view reloaded";
  const QImage edited = picture();
  EXPECT_NE(edited, before);
  EXPECT_EQ(cell(rowOf("DataList"), "size"), "100");
  EXPECT_TRUE(window_->isWindowModified());

  // The key goes to the scene and not to the table, so undo has to work while the view is being
  // used.
  QTest::keyClick(scene(), Qt::Key_Z, Qt::ControlModifier);
  settle();
  EXPECT_EQ(picture(), before);
  EXPECT_EQ(cell(rowOf("DataList"), "size"), "19788");
  // Undoing the only edit brings the window back to its unmodified state, not just the old value.
  EXPECT_FALSE(window_->isWindowModified());
  QTest::keyClick(scene(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  settle();
  EXPECT_EQ(picture(), edited);
}

TEST_F(Table, AnEditOfAGroupingPropertyRegroups) {
  open(readGraphML(flareGraphML()), {0, "Squarified Tree Map", {"kind"}, false, "size"});
  // Grouping adds nodes to the drawn graph only, so the difference in size is the number of groups
  // it made.
  const size_t groups = drawn()->numberOfNodes() - input()->numberOfNodes();
  EXPECT_EQ(groups, 2u) << "package and class";
  edit("Axis", "kind", "interface");
  // Axis leaves "class" for a group of its own, while the other seven leaves keep "class" alive: 2
  // + 1 = 3.
  EXPECT_EQ(drawn()->numberOfNodes() - input()->numberOfNodes(), 3u);
}

TEST_F(Table, AnEditOfAValueTheViewDoesNotUseDoesNotReload) {
  openFlare();
  const unsigned generation = window_->picture()->generation();
  edit("Axis", "kind", "widget");
  // Here kind neither groups nor measures, unlike in the test before, so the picture must not be
  // built again.
  EXPECT_EQ(window_->picture()->generation(), generation);
  window_->nodeTable()->filterField()->setText("widget");
  ASSERT_EQ(model()->rowCount(), 1) << "the filter sees the edit";
  EXPECT_EQ(cell(0, "viewLabel"), "Axis");
}

TEST_F(Table, ATextTheTypeRefusesChangesNothing) {
  openFlare();
  edit("Axis", "size", "lots");
  EXPECT_EQ(cell(rowOf("Axis"), "size"), "24593");
  // A refused edit must leave no step behind, or the next undo would seem to do nothing.
  EXPECT_EQ(window_->undoStack()->count(), 0);
}

TEST_F(Table, AppliedSettingsAreUndoneAndRedone) {
  openFlare();
  const QImage treemap = picture();
  auto* layouts = window_->findChild<QComboBox*>("layoutComboBox");
  layouts->setCurrentIndex(layouts->findText("Tree Radial"));
  window_->findChild<QPushButton*>("applyButton")->click();
  settle();
  const QImage radial = picture();
  EXPECT_NE(radial, treemap);
  window_->undoStack()->undo();
  settle();
  EXPECT_EQ(picture(), treemap);
  // Undo sets the panel back along with the picture, so that the list names the layout that is
  // drawn.
  EXPECT_EQ(layouts->currentText(), "Squarified Tree Map");
  window_->undoStack()->redo();
  settle();
  EXPECT_EQ(picture(), radial);
  EXPECT_EQ(layouts->currentText(), "Tree Radial");
  // Apply without a change is no step.
  window_->findChild<QPushButton*>("applyButton")->click();
  // Undo and redo move within the stack without changing its count, so the 1 is the first Apply
  // alone.
  EXPECT_EQ(window_->undoStack()->count(), 1);
}

}  // namespace
}  // namespace mrv::windowtest
