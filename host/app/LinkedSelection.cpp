/*
 * Keeps one selection of input nodes in step between the scene and the node table. selected_ is
 * the record, with a 0 or 1 per input node position: clicks, table selections and select() write
 * it, and showInView() and showInTable() copy it out. Drawn ids serve as input positions, so drawn
 * node 7 stands for the input node at position 7.
 */
#include "LinkedSelection.h"

#include <QItemSelectionModel>
#include <QTableView>

#include "NodeTableModel.h"
#include "Picture.h"
#include "SceneEvents.h"
#include "core/Graph.h"
#include "core/Properties.h"
#include "ogl/GlMainWidget.h"

namespace mrv {

LinkedSelection::LinkedSelection(Picture* picture, SceneEvents* events, QTableView* table, NodeTableModel* model,
                                 QObject* parent)
    : QObject(parent), picture_(picture), table_(table), model_(model) {
  connect(events, &SceneEvents::clicked, this, &LinkedSelection::clicked);
  connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &LinkedSelection::tableSelectionChanged);
  // A filtered or refilled table has new rows: the selection is shown again.
  connect(model, &QAbstractItemModel::modelReset, this, &LinkedSelection::showInTable);
  connect(picture, &Picture::redrawn, this, &LinkedSelection::showInView);
  connect(picture, &Picture::inputGraphReplaced, this, &LinkedSelection::forget);
  // Sizes the flags for a graph that is already there, before a signal arrives.
  forget();
}

std::vector<node> LinkedSelection::selected() const {
  std::vector<node> nodes;
  Graph* input = picture_->inputGraph();
  if (input == nullptr) return nodes;
  for (size_t i = 0; i < selected_.size() && i < input->numberOfNodes(); ++i)
    if (selected_[i]) nodes.push_back(input->nodes()[i]);
  return nodes;
}

void LinkedSelection::select(const std::vector<node>& inputNodes) {
  Graph* input = picture_->inputGraph();
  // The new selection replaces the old one, and nodes that are not in the input graph are skipped.
  std::fill(selected_.begin(), selected_.end(), 0);
  if (input != nullptr)
    for (node n : inputNodes)
      if (input->isElement(n)) selected_[input->nodePos(n)] = 1;
  showInView();
  showInTable();
}

std::vector<uint32_t> LinkedSelection::inputPositionsUnder(node drawn) {
  std::vector<uint32_t> positions;
  const PictureTree& tree = picture_->tree();
  Graph* input = picture_->inputGraph();
  if (input == nullptr) return positions;
  auto add = [&](node n) {
    // Drawn ids from the input's node count upwards have no input node and are left out.
    if (n.id < input->numberOfNodes()) positions.push_back(n.id);
  };
  if (!tree.holds(drawn)) {
    add(drawn);
    return positions;
  }
  const std::vector<node>& order = tree.depthFirst();
  // Depth-first order keeps a subtree in one unbroken run: position 3 and end 7 cover order[3] to
  // order[6].
  for (uint32_t k = tree.positionOf(drawn), end = tree.subtreeEnd(drawn); k < end; ++k) add(order[k]);
  return positions;
}

void LinkedSelection::clicked(const QPoint& position, Qt::KeyboardModifiers modifiers) {
  GlMainWidget* scene = picture_->scene();
  if (scene == nullptr) return;
  node n;
  edge e;
  scene->pickNodesEdges(position.x(), position.y(), n, e);
  clickedInView(n, modifiers & Qt::ControlModifier);
}

void LinkedSelection::clickedInView(node drawn, bool toggle) {
  // A click that hits no node gives no positions: a plain click then clears the selection, and
  // Ctrl+click leaves it as it was.
  const std::vector<uint32_t> positions = drawn.isValid() ? inputPositionsUnder(drawn) : std::vector<uint32_t>();
  if (!toggle) std::fill(selected_.begin(), selected_.end(), 0);
  // Ctrl+click on a selected part takes it out; on another part adds it.
  bool allSelected = !positions.empty();
  // A part counts as selected only when every position under it is; Ctrl+click on a partly
  // selected one selects the rest.
  for (uint32_t p : positions) allSelected = allSelected && selected_[p];
  for (uint32_t p : positions) selected_[p] = toggle && allSelected ? 0 : 1;
  showInView();
  showInTable();
  // The first selected row comes into sight.
  for (uint32_t p : positions) {
    // A negative row means the table does not show this node, so the loop tries the next position.
    const int row = model_->rowOf(picture_->inputGraph()->nodes()[p]);
    if (row >= 0 && selected_[p]) {
      table_->scrollTo(model_->index(row, 0), QAbstractItemView::PositionAtCenter);
      break;
    }
  }
}

void LinkedSelection::tableSelectionChanged() {
  // showInTable() changes the table's selection and so triggers this slot. Without the guard, the
  // flags would be rebuilt from the table's rows alone, and selected nodes that have no row would
  // be lost.
  if (updating_) return;
  std::fill(selected_.begin(), selected_.end(), 0);
  Graph* input = picture_->inputGraph();
  if (input == nullptr) return;
  for (const QItemSelectionRange& range : table_->selectionModel()->selection())
    for (int row = range.top(); row <= range.bottom(); ++row) {
      const node n = model_->nodeAt(row);
      if (n.isValid()) selected_[input->nodePos(n)] = 1;
    }
  showInView();
}

void LinkedSelection::showInView() {
  Graph* drawn = picture_->drawnGraph();
  int count = 0;
  for (char s : selected_) count += s;
  // Sent before the check for a drawn graph, so listeners get the count even when nothing is
  // drawn.
  emit selectionChanged(count);
  if (drawn == nullptr) return;
  // Held, so that a million values reach the scene as one repaint.
  Observable::holdObservers();
  auto* shown = drawn->getProperty<BooleanProperty>("viewSelection");
  shown->setAllNodeValue(false);
  for (size_t i = 0; i < selected_.size(); ++i)
    if (selected_[i] && drawn->isElement(node(uint32_t(i)))) shown->setNodeValue(node(uint32_t(i)), true);
  Observable::unholdObservers();
}

void LinkedSelection::showInTable() {
  Graph* input = picture_->inputGraph();
  if (input == nullptr) return;
  // Rows in table order, merged into ranges: a selection of a million rows
  // is a few ranges, not a million.
  std::vector<int> rows;
  for (size_t i = 0; i < selected_.size(); ++i)
    if (selected_[i]) {
      const int row = model_->rowOf(input->nodes()[i]);
      if (row >= 0) rows.push_back(row);
    }
  // Positions follow the graph's node list, which need not be the table's row order; finding runs
  // needs sorted rows. Rows 2, 3, 4 and 9 become the ranges 2 to 4 and 9 to 9.
  std::sort(rows.begin(), rows.end());
  QItemSelection selection;
  const int last = model_->columnCount() - 1;
  for (size_t k = 0; k < rows.size();) {
    size_t end = k + 1;
    while (end < rows.size() && rows[end] == rows[end - 1] + 1) ++end;
    if (last >= 0) selection.select(model_->index(rows[k], 0), model_->index(rows[end - 1], last));
    k = end;
  }
  // Set only around the select() call, so that later selections by the user still get through.
  updating_ = true;
  table_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  updating_ = false;
}

void LinkedSelection::forget() {
  Graph* input = picture_->inputGraph();
  selected_.assign(input != nullptr ? input->numberOfNodes() : 0, 0);
  showInView();
}

}  // namespace mrv
