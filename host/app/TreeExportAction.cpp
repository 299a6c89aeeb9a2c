/*
 * Offers a save dialog when its menu action fires, then hands the chosen path to exportDrawnTree
 * and shows a failure in a message box.
 */
#include "TreeExportAction.h"

#include <QAction>
#include <QFileDialog>
#include <QMessageBox>
#include <QWidget>

#include <string>

#include "TreeExport.h"

namespace mrv {

TreeExportAction::TreeExportAction(QWidget* window, GlMainView* view, std::function<const Graph*()> input)
    : QObject(window), window_(window), view_(view), input_(std::move(input)) {
  action_ = new QAction("Export &tree (JSON, CSV)...", this);
  action_->setObjectName("exportTreeAction");
  action_->setShortcut(QKeySequence("Ctrl+Shift+T"));
  connect(action_, &QAction::triggered, this, &TreeExportAction::exportTree);
}

void TreeExportAction::exportTree() {
  QString path =
      QFileDialog::getSaveFileName(window_, "Export tree", "tree.json",
                                   "Nested JSON for d3-hierarchy (*.json);;CSV table of the tree (*.csv)");
  if (path.isEmpty()) return;
  // The graph is asked for only after the dialog closes, so the export takes the one shown at that
  // moment. A null graph gets a message of its own, since `error` is still empty then.
  const Graph* input = input_();
  std::string error;
  if (input == nullptr || !exportDrawnTree(*view_, *input, path.toStdString(), error))
    QMessageBox::warning(window_, "morvane",
                         QString::fromStdString(input == nullptr ? "No graph is open" : error));
}

}  // namespace mrv
