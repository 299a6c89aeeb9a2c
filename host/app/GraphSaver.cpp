/*
 * Writes the input graph to a GraphML file chosen in a dialog, and asks about unsaved edits before
 * an action that would lose them. The question leads into save(), which leads into saveTo(); only
 * a completed export marks the edits saved and emits saved().
 */
#include "GraphSaver.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "GraphEdits.h"
#include "Picture.h"
#include "io/GraphMLExport.h"

namespace mrv {

GraphSaver::GraphSaver(QWidget* window, Picture* picture, GraphEdits* edits, QObject* parent)
    : QObject(parent), window_(window), picture_(picture), edits_(edits) {}

bool GraphSaver::save() {
  const QFileInfo source(source_);
  // Only the last suffix is replaced: "/data/a.b.json" proposes "/data/a.b.graphml".
  const QString proposed = source_.isEmpty() ? QString("graph.graphml")
                                             : source.dir().filePath(source.completeBaseName() + ".graphml");
  const QString path = QFileDialog::getSaveFileName(window_, "Save graph", proposed, "GraphML (*.graphml)");
  if (path.isEmpty()) return false;
  QString error;
  if (saveTo(path, error)) return true;
  QMessageBox::warning(window_, "Save graph", error);
  return false;
}

bool GraphSaver::saveTo(const QString& path, QString& error) {
  std::string message;
  if (picture_->inputGraph() == nullptr) {
    error = "There is no graph to save";
    return false;
  }
  if (!exportGraphML(picture_->inputGraph(), path.toStdString(), message)) {
    error = QString::fromStdString(message);
    return false;
  }
  // Reached only after a successful export, so a failed one leaves the edits counted as unsaved.
  edits_->markSaved();
  emit saved(path);
  return true;
}

bool GraphSaver::mayDiscardEdits(const QString& action) {
  if (!edits_->unsaved()) return true;
  const auto answer =
      QMessageBox::question(window_, "Unsaved edits",
                            QString("The graph has edits that are not saved. Save them before you %1?").arg(action),
                            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
  // Choosing Save and then cancelling the file dialog, or failing to write, also returns false.
  if (answer == QMessageBox::Save) return save();
  return answer == QMessageBox::Discard;
}

}  // namespace mrv
