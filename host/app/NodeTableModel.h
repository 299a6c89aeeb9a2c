// The input graph's nodes (rows) and properties (columns, headed with their
// type) as a table a person can work with: values in full, sorted by any
// column (numbers as numbers), filtered by a text found in any column. An
// edit is not written here: it is handed on as a request, which the window
// turns into an undoable command.
#pragma once

#include <QAbstractTableModel>

#include <string>
#include <vector>

#include "core/Node.h"

namespace mrv {

class Graph;
class GraphSearch;

class NodeTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  NodeTableModel(GraphSearch* search, QObject* parent = nullptr);
  // Shows `graph` (none when null); the graph must outlive the model or be
  // replaced first.
  void setGraph(Graph* graph);
  // Shows the graph's properties anew when some were added or removed (the
  // view adds the visual properties it watches).
  void followProperties();
  Graph* graph() const { return graph_; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // A column below 0 gives back the graph's own order.
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

  // Shows only the rows with `text` in one of their values (all when empty).
  void setFilterText(const QString& text);
  QString filterText() const { return filter_; }

  node nodeAt(int row) const;
  // The row showing `n`, or -1 when it is filtered out.
  int rowOf(node n) const;
  const std::string& propertyAt(int column) const { return columns_[size_t(column)]; }
  int columnOf(const std::string& property) const;

 public slots:
  // The value of `property` at `n` changed: its cell is shown anew.
  void valueChanged(node n, const std::string& property);

 signals:
  // The table shows another graph, or other properties.
  void columnsChanged();
  void editRequested(node n, const std::string& property, const std::string& text);
  // A value text that the property's type does not accept.
  void editRefused(const QString& message);

 private:
  void rebuildRows();
  std::vector<std::string> propertyNames() const;
  void sortOrder(int column, Qt::SortOrder order);

  GraphSearch* search_;
  Graph* graph_ = nullptr;
  std::vector<std::string> columns_;
  std::vector<std::string> types_;
  // Graph positions in the sort order, then those the filter keeps.
  std::vector<uint32_t> order_;
  std::vector<uint32_t> rows_;
  std::vector<int> rowOfPosition_;
  QString filter_;
};

}  // namespace mrv
