/*
 * Keeps the table as positions in the graph's node list, not as nodes or copied values.
 * sortOrder() writes a permutation of those positions into order_, and rebuildRows() copies the
 * ones the filter keeps into rows_ and stores the inverse in rowOfPosition_. Cell texts are read
 * from the graph's properties when a view asks for them. An edit leaves as a signal, and
 * valueChanged() repaints the cell once the value has changed. order_ has to be filled before
 * rebuildRows() runs, since both other lists derive from it.
 */
#include "NodeTableModel.h"

#include <QApplication>
#include <QCursor>

#include <parallel/algorithm>

#include <algorithm>
#include <memory>
#include <numeric>

#include "GraphSearch.h"
#include "ValueDisplay.h"
#include "core/Graph.h"
#include "core/Properties.h"
#include "core/PropertyInterface.h"

namespace mrv {

NodeTableModel::NodeTableModel(GraphSearch* search, QObject* parent) : QAbstractTableModel(parent), search_(search) {}

std::vector<std::string> NodeTableModel::propertyNames() const {
  std::vector<std::string> names;
  if (graph_ != nullptr)
    for (const std::string& name : iterate(graph_->getProperties())) names.push_back(name);
  return names;
}

// Compares names in their order, so an unchanged list costs no reset and views keep their
// selection. The row lists hold node positions and stay as they are.
void NodeTableModel::followProperties() {
  if (graph_ == nullptr || propertyNames() == columns_) return;
  beginResetModel();
  columns_ = propertyNames();
  types_.clear();
  for (const std::string& name : columns_) types_.push_back(graph_->getProperty(name)->getTypename());
  endResetModel();
  emit columnsChanged();
}

void NodeTableModel::setGraph(Graph* graph) {
  beginResetModel();
  graph_ = graph;
  columns_ = propertyNames();
  types_.clear();
  // Cleared before rebuildRows(), so a new graph starts with all its nodes shown, in its own
  // order.
  filter_.clear();
  for (const std::string& name : columns_) types_.push_back(graph_->getProperty(name)->getTypename());
  order_.resize(graph_ != nullptr ? graph_->numberOfNodes() : 0);
  std::iota(order_.begin(), order_.end(), 0u);
  rebuildRows();
  endResetModel();
  emit columnsChanged();
}

int NodeTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(rows_.size());
}

int NodeTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(columns_.size());
}

node NodeTableModel::nodeAt(int row) const {
  if (graph_ == nullptr || row < 0 || size_t(row) >= rows_.size()) return node();
  // Two steps: the row gives a graph position, and the position gives the node.
  return graph_->nodes()[rows_[size_t(row)]];
}

int NodeTableModel::rowOf(node n) const {
  // Checked before nodePos(), so a node of another graph or a deleted one gives -1, as a
  // filtered-out one does.
  if (graph_ == nullptr || !graph_->isElement(n)) return -1;
  return rowOfPosition_[graph_->nodePos(n)];
}

int NodeTableModel::columnOf(const std::string& property) const {
  const auto it = std::find(columns_.begin(), columns_.end(), property);
  return it == columns_.end() ? -1 : int(it - columns_.begin());
}

QVariant NodeTableModel::data(const QModelIndex& index, int role) const {
  if (graph_ == nullptr || index.row() >= rowCount() || index.column() >= columnCount()) return QVariant();
  PropertyInterface* property = graph_->getProperty(columns_[size_t(index.column())]);
  if (property == nullptr) return QVariant();
  if (role == Qt::TextAlignmentRole)
    return property->isNumeric() ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
  // Display, edit and tooltip roles share one text. setData() relies on this: it compares what the
  // editor returns with that same text.
  if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::ToolTipRole) return QVariant();
  return QString::fromStdString(displayValue(*property, nodeAt(index.row())));
}

bool NodeTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (graph_ == nullptr || role != Qt::EditRole || index.row() >= rowCount() || index.column() >= columnCount())
    return false;
  PropertyInterface* property = graph_->getProperty(columns_[size_t(index.column())]);
  if (property == nullptr) return false;
  const node n = nodeAt(index.row());
  const std::string text = value.toString().toStdString();
  // An editor closed without a change returns the text it was given; no request is made, so no
  // empty undo step arises.
  if (text == displayValue(*property, n)) return false;
  // The text is tried on a scratch property of the same type first: a
  // refused text must change nothing.
  std::unique_ptr<PropertyInterface> trial(property->clonePrototype(graph_, std::string()));
  if (!trial->setNodeStringValue(n, text)) {
    emit editRefused(QString("'%1' is not a value of the %2 property %3")
                         .arg(value.toString(), QString::fromStdString(property->getTypename()),
                              QString::fromStdString(property->getName())));
    return false;
  }
  // The graph still holds the old value here; true means that the text was accepted and handed on.
  emit editRequested(n, property->getName(), text);
  return true;
}

void NodeTableModel::valueChanged(node n, const std::string& property) {
  const int row = rowOf(n), column = columnOf(property);
  if (row < 0 || column < 0) return;
  // Repaints the one cell. The row keeps its place even when the column is the sorted one.
  emit dataChanged(index(row, column), index(row, column));
}

QVariant NodeTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal) {
    if (section < 0 || section >= columnCount()) return QVariant();
    if (role == Qt::DisplayRole)
      return QString("%1\n%2").arg(QString::fromStdString(columns_[size_t(section)]),
                                   QString::fromStdString(types_[size_t(section)]));
    if (role == Qt::ToolTipRole)
      return QString("%1 (%2)").arg(QString::fromStdString(columns_[size_t(section)]),
                                    QString::fromStdString(types_[size_t(section)]));
    return QVariant();
  }
  if (role != Qt::DisplayRole || section < 0 || section >= rowCount()) return QVariant();
  // Row headers show the node's id, which stays with the node through sorts and filters, unlike
  // the row number.
  return static_cast<qulonglong>(nodeAt(section).id);
}

Qt::ItemFlags NodeTableModel::flags(const QModelIndex& index) const {
  return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

namespace {

// Sorting a million texts takes long enough to want every core.
template <typename Key>
void sortBy(std::vector<uint32_t>& order, const std::vector<Key>& keys, Qt::SortOrder direction) {
  // Descending swaps the operands rather than reversing the result, so equal keys keep the graph's
  // order both ways: keys {2, 1, 2} give positions 1, 0, 2 ascending and 0, 2, 1 descending.
  if (direction == Qt::AscendingOrder)
    __gnu_parallel::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return keys[a] < keys[b]; });
  else
    __gnu_parallel::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return keys[b] < keys[a]; });
}

// A wait cursor while a large table sorts or filters: the window cannot
// paint meanwhile.
class WaitCursor {
 public:
  // The decision is stored because override cursors stack: the destructor must pop exactly what
  // was pushed here. 200000 rows show no wait cursor, 200001 do.
  explicit WaitCursor(size_t rows) : shown_(rows > 200000) {
    if (shown_) QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ~WaitCursor() {
    if (shown_) QApplication::restoreOverrideCursor();
  }
  // A copy would restore the cursor a second time.
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  bool shown_;
};

}  // namespace

void NodeTableModel::sort(int column, Qt::SortOrder order) {
  const WaitCursor waiting(order_.size());
  // Emitted before the persistent indexes are read, because selection models may create theirs in
  // answer to this signal.
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  // The selection and the current cell follow their nodes to the new rows.
  const QModelIndexList before = persistentIndexList();
  std::vector<uint32_t> positions;
  positions.reserve(size_t(before.size()));
  // Rows are turned into graph positions while rows_ still holds the old order; after
  // rebuildRows() the old row numbers mean nothing.
  for (const QModelIndex& i : before) positions.push_back(rows_[size_t(i.row())]);
  sortOrder(column, order);
  rebuildRows();
  QModelIndexList after;
  after.reserve(before.size());
  for (int k = 0; k < before.size(); ++k) {
    const int row = rowOfPosition_[positions[size_t(k)]];
    after.append(row < 0 ? QModelIndex() : index(row, before[k].column()));
  }
  changePersistentIndexList(before, after);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}


void NodeTableModel::sortOrder(int column, Qt::SortOrder direction) {
  // Starting from the graph's order makes ties independent of the previous sort, and is already
  // the whole result for a column below 0.
  std::iota(order_.begin(), order_.end(), 0u);
  if (graph_ == nullptr || column < 0 || column >= columnCount()) return;
  PropertyInterface* property = graph_->getProperty(columns_[size_t(column)]);
  if (property == nullptr) return;
  const std::vector<node>& nodes = graph_->nodes();
  // Numbers are compared as numbers, so 9 comes before 10; as texts "10" would come first. Keys
  // are read once per node into a list indexed by graph position, which is what the comparison
  // looks up.
  if (auto* number = dynamic_cast<DoubleProperty*>(property)) {
    std::vector<double> keys(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) keys[i] = number->getNodeValue(nodes[i]);
    sortBy(order_, keys, direction);
  } else if (auto* integer = dynamic_cast<IntegerProperty*>(property)) {
    std::vector<int> keys(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) keys[i] = integer->getNodeValue(nodes[i]);
    sortBy(order_, keys, direction);
  } else {
    std::vector<std::string> keys(nodes.size());
    // Other types sort by the text the cell shows, compared byte by byte, so "Z" comes before "a".
    for (size_t i = 0; i < nodes.size(); ++i) keys[i] = displayValue(*property, nodes[i]);
    sortBy(order_, keys, direction);
  }
}

void NodeTableModel::setFilterText(const QString& text) {
  if (text == filter_) return;
  const WaitCursor waiting(order_.size());
  // A reset, because rows appear and vanish; unlike in sort(), persistent indexes do not survive
  // it.
  beginResetModel();
  filter_ = text;
  rebuildRows();
  endResetModel();
}

void NodeTableModel::rebuildRows() {
  rows_.clear();
  if (filter_.isEmpty() || search_ == nullptr) {
    rows_ = order_;
  } else {
    const std::vector<char> hits = search_->inputRowsMatching(filter_.toStdString());
    // Hits are indexed by graph position. Walking order_ instead of hits keeps the current sort
    // under the filter, and positions past the end of hits count as no match.
    for (uint32_t position : order_)
      if (position < hits.size() && hits[position]) rows_.push_back(position);
  }
  // Sized for all positions, with -1 for hidden ones. With order_ {2, 0, 1} and hits {1, 0, 1},
  // rows_ becomes {2, 0} and rowOfPosition_ {1, -1, 0}.
  rowOfPosition_.assign(order_.size(), -1);
  for (size_t row = 0; row < rows_.size(); ++row) rowOfPosition_[rows_[row]] = int(row);
}

}  // namespace mrv
