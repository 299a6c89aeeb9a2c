/*
 * Shows a graph in the main GL widget and adds a context menu with centring, the quick access bar
 * and snapshots. The graph and the widget may arrive in either order: sceneGraph_ remembers the
 * graph, and whichever of setupWidget and loadGraphOnScene comes second calls showSceneGraph. The
 * graph is held through a GraphPointer, so one deleted before the widget exists is not shown.
 */
#include "NodeLinkDiagramComponent.h"

#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>

#include <string>

namespace mrv {

NodeLinkDiagramComponent::NodeLinkDiagramComponent() = default;

NodeLinkDiagramComponent::~NodeLinkDiagramComponent() = default;

void NodeLinkDiagramComponent::setupWidget() {
  // The base class goes first because showSceneGraph uses the widget without testing it.
  GlMainView::setupWidget();
  if (sceneGraph_.get() != nullptr) showSceneGraph();
}

void NodeLinkDiagramComponent::loadGraphOnScene(Graph* graph) {
  sceneGraph_.set(graph);
  if (getGlMainWidget() != nullptr) showSceneGraph();
}

void NodeLinkDiagramComponent::showSceneGraph() {
  getGlMainWidget()->setGraph(sceneGraph_.get());
  // A new scene may gain or lose its composite: the bar's toggles follow.
  if (quickAccessBar() != nullptr) quickAccessBar()->refreshQuickAccessBar();
}

void NodeLinkDiagramComponent::draw() {
  if (GlMainWidget* widget = getGlMainWidget()) widget->draw(true);
}

void NodeLinkDiagramComponent::fillContextMenu(QMenu* menu, const QPointF& position) {
  (void)position;
  if (menu == nullptr) return;
  menu->addAction(tr("Center view"), this, [this] { centerView(false); });
  QAction* bar = menu->addAction(tr("Show quick access bar"));
  bar->setCheckable(true);
  bar->setChecked(quickAccessBarVisible());
  // Connected after setChecked, so that merely opening the menu does not trigger
  // setQuickAccessBarVisible.
  connect(bar, &QAction::toggled, this, &GlMainView::setQuickAccessBarVisible);
  menu->addSeparator();
  menu->addAction(tr("Snapshot..."), this, [this] { saveSnapshotAs(); });
}

void NodeLinkDiagramComponent::saveSnapshotAs() {
  GlMainWidget* widget = getGlMainWidget();
  if (widget == nullptr) return;
  const QString path = QFileDialog::getSaveFileName(widget, tr("Save the picture"), QString(),
                                                    tr("Images (*.png *.svg)"));
  // An empty path means the dialog was cancelled.
  if (path.isEmpty()) return;
  std::string error;
  if (!widget->saveSnapshot(path.toStdString(), widget->width(), widget->height(), error))
    QMessageBox::warning(widget, tr("Snapshot"),
                         tr("Could not write %1: %2").arg(path, QString::fromStdString(error)));
}

}  // namespace mrv
