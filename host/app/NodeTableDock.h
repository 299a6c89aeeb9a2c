// The dock that holds the node table: a filter field over the table, the
// table sortable by any column.
#pragma once

#include <QDockWidget>

class QLineEdit;
class QTableView;

namespace mrv {

class NodeTableModel;

class NodeTableDock : public QDockWidget {
  Q_OBJECT
 public:
  NodeTableDock(NodeTableModel* model, QWidget* parent = nullptr);

  QTableView* table() const { return table_; }
  QLineEdit* filterField() const { return filter_; }
  NodeTableModel* model() const { return model_; }

 public slots:
  // After the model shows another graph.
  void fitColumns();

 private:
  NodeTableModel* model_;
  QLineEdit* filter_;
  QTableView* table_;
};

}  // namespace mrv
