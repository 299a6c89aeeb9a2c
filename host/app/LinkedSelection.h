// One selection for the view and the node table. Clicking a node in the
// view selects it (a group: the input nodes under it), Ctrl+click adds or
// removes, a click on nothing clears; the table selects and shows the rows.
// Selecting rows selects the nodes in the view, which draws the drawn
// graph's "viewSelection". The selection is a set of input nodes, so a
// reload keeps it.
#pragma once

#include <QObject>
#include <QPoint>

#include <vector>

#include "core/Node.h"

class QItemSelection;
class QTableView;

namespace mrv {

class NodeTableModel;
class Picture;
class SceneEvents;

class LinkedSelection : public QObject {
  Q_OBJECT
 public:
  LinkedSelection(Picture* picture, SceneEvents* events, QTableView* table, NodeTableModel* model,
                  QObject* parent);

  // The selected input nodes, in graph order.
  std::vector<node> selected() const;
  void select(const std::vector<node>& inputNodes);

 signals:
  void selectionChanged(int count);

 public slots:
  // Clicking `drawn` in the view (invalid: on nothing).
  void clickedInView(node drawn, bool toggle);

 private slots:
  void clicked(const QPoint& position, Qt::KeyboardModifiers modifiers);
  void tableSelectionChanged();
  void showInView();
  void showInTable();
  void forget();

 private:
  std::vector<uint32_t> inputPositionsUnder(node drawn);

  Picture* picture_;
  QTableView* table_;
  NodeTableModel* model_;
  std::vector<char> selected_;  // by position in the input graph's node list
  bool updating_ = false;
};

}  // namespace mrv
