// The input graph's nodes (rows) and properties (columns) as an editable
// table. An edit writes the value text into the property, so the view, which
// observes the graph's visual properties, follows.
#pragma once

#include <QAbstractTableModel>

#include <string>
#include <vector>

namespace mrv {

class Graph;

class NodeTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit NodeTableModel(QObject* parent = nullptr);
  // Shows `graph` (none when null); the graph must outlive the model or be
  // replaced first.
  void setGraph(Graph* graph);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 signals:
  // A value was written; `seconds` is how long the write (and the view's
  // reload it started) took.
  void valueEdited(double seconds);
  // A value text that the property's type does not accept.
  void editRefused(const QString& message);

 private:
  Graph* graph_ = nullptr;
  std::vector<std::string> columns_;
};

}  // namespace mrv
