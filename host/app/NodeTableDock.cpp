/*
 * Puts a filter field above a sortable table of nodes and keeps both in step with the model.
 * Typing goes to the model as filter text; a model reset brings the model's text back to the
 * field, and changed columns lead to a new fit.
 */
#include "NodeTableDock.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

#include "NodeTableModel.h"

namespace mrv {

NodeTableDock::NodeTableDock(NodeTableModel* model, QWidget* parent)
    : QDockWidget("Nodes", parent), model_(model) {
  setObjectName("nodesDock");
  auto* box = new QWidget(this);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(2);
  filter_ = new QLineEdit(box);
  filter_->setObjectName("tableFilter");
  filter_->setPlaceholderText("Filter: rows holding this text in any column");
  filter_->setClearButtonEnabled(true);
  table_ = new QTableView(box);
  table_->setObjectName("nodeTable");
  table_->setModel(model);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  table_->setWordWrap(false);
  table_->verticalHeader()->setDefaultSectionSize(20);
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Column widths are measured on a few hundred rows, not on a million.
  table_->horizontalHeader()->setResizeContentsPrecision(200);
  // Sorting starts from the graph's own order: no column is sorted yet.
  table_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  // Enabling sorting sorts at once by the header's indicator, so the indicator has to be cleared
  // before this call.
  table_->setSortingEnabled(true);
  layout->addWidget(filter_);
  layout->addWidget(table_);
  setWidget(box);
  connect(filter_, &QLineEdit::textChanged, model, &NodeTableModel::setFilterText);
  connect(model, &NodeTableModel::columnsChanged, this, &NodeTableDock::fitColumns);
  // A reset may have changed the model's filter. Comparing first avoids setting the same text
  // again.
  connect(model, &QAbstractItemModel::modelReset, this, [this] {
    if (model_->filterText() != filter_->text()) filter_->setText(model_->filterText());
  });
}

// New columns make the old sort column and scroll position meaningless, so both are reset before
// measuring. Widths are then capped: 500 pixels becomes 320, while 90 stays 90.
void NodeTableDock::fitColumns() {
  table_->scrollToTop();
  table_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  table_->resizeColumnsToContents();
  for (int c = 0; c < model_->columnCount(); ++c)
    table_->setColumnWidth(c, std::min(table_->columnWidth(c), 320));
}

}  // namespace mrv
