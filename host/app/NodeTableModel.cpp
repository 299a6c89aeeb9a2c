#include "NodeTableModel.h"

#include <QElapsedTimer>

#include "core/Graph.h"
#include "core/PropertyInterface.h"

namespace mrv {

NodeTableModel::NodeTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void NodeTableModel::setGraph(Graph* graph) {
  beginResetModel();
  graph_ = graph;
  columns_.clear();
  if (graph_ != nullptr)
    for (const std::string& name : iterate(graph_->getProperties())) columns_.push_back(name);
  endResetModel();
}

int NodeTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || graph_ == nullptr ? 0 : static_cast<int>(graph_->numberOfNodes());
}

int NodeTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant NodeTableModel::data(const QModelIndex& index, int role) const {
  if (graph_ == nullptr || (role != Qt::DisplayRole && role != Qt::EditRole)) return QVariant();
  if (index.row() >= rowCount() || index.column() >= columnCount()) return QVariant();
  PropertyInterface* property = graph_->getProperty(columns_[index.column()]);
  if (property == nullptr) return QVariant();
  node n = graph_->nodes()[index.row()];
  return QString::fromStdString(property->getNodeStringValue(n));
}

bool NodeTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (graph_ == nullptr || role != Qt::EditRole || index.row() >= rowCount() || index.column() >= columnCount())
    return false;
  PropertyInterface* property = graph_->getProperty(columns_[index.column()]);
  if (property == nullptr) return false;
  node n = graph_->nodes()[index.row()];
  QElapsedTimer timer;
  timer.start();
  if (!property->setNodeStringValue(n, value.toString().toStdString())) {
    emit editRefused(QString("'%1' is not a value of the %2 property %3")
                         .arg(value.toString(), QString::fromStdString(property->getTypename()),
                              QString::fromStdString(property->getName())));
    return false;
  }
  emit dataChanged(index, index);
  emit valueEdited(timer.nsecsElapsed() / 1e9);
  return true;
}

QVariant NodeTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return QVariant();
  if (orientation == Qt::Horizontal)
    return section < columnCount() ? QString::fromStdString(columns_[section]) : QVariant();
  if (graph_ == nullptr || section >= rowCount()) return QVariant();
  return static_cast<qulonglong>(graph_->nodes()[section].id);
}

Qt::ItemFlags NodeTableModel::flags(const QModelIndex& index) const {
  return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

}  // namespace mrv
