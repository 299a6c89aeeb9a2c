/*
 * Watches a window's drag and drop events through an event filter and turns a drop of one or two
 * local files into the dropped signal. The same file test runs while dragging and on the drop, so
 * the cursor shows beforehand whether the drop will be taken.
 */
#include "FileDropTarget.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace mrv {

namespace {

// Folders and remote URLs are left out and do not count towards the limit of two files.
QStringList localFiles(const QMimeData* data) {
  QStringList files;
  if (data == nullptr) return files;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile()) files << url.toLocalFile();
  return files;
}

}  // namespace

FileDropTarget::FileDropTarget(QWidget* window) : QObject(window) {
  window->setAcceptDrops(true);
  window->installEventFilter(this);
}

bool FileDropTarget::eventFilter(QObject* object, QEvent* event) {
  if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
    // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both event types.
    auto* drag = static_cast<QDragMoveEvent*>(event);
    const int count = localFiles(drag->mimeData()).size();
    if (count == 1 || count == 2) {
      drag->acceptProposedAction();
      return true;
    }
    return false;
  }
  if (event->type() != QEvent::Drop) return QObject::eventFilter(object, event);
  auto* drop = static_cast<QDropEvent*>(event);
  QStringList files = localFiles(drop->mimeData());
  if (files.isEmpty() || files.size() > 2) return false;
  drop->acceptProposedAction();
  QString graph = files[0], edges;
  if (files.size() == 2) {
    // "flare-edges.csv" with "flare.csv" gives flare.csv as the graph in either order. When
    // neither name holds "edge", the first file is the graph and the second its edge table.
    const bool firstIsEdges = QFileInfo(files[0]).fileName().contains("edge", Qt::CaseInsensitive);
    graph = firstIsEdges ? files[1] : files[0];
    edges = firstIsEdges ? files[0] : files[1];
  }
  emit dropped(graph, edges);
  return true;
}

}  // namespace mrv
