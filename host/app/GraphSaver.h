// Writing the input graph, edits included, as GraphML (File > Save Graph),
// and the question before unsaved edits would be lost.
#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace mrv {

class GraphEdits;
class Picture;

class GraphSaver : public QObject {
  Q_OBJECT
 public:
  GraphSaver(QWidget* window, Picture* picture, GraphEdits* edits, QObject* parent);

  // The file the graph came from; saving proposes it (as GraphML).
  void setSourceFile(const QString& path) { source_ = path; }
  // Asks where, then writes. False when cancelled or failed (said in a box).
  bool save();
  bool saveTo(const QString& path, QString& error);
  // True when nothing would be lost, or the user saved or chose to discard.
  bool mayDiscardEdits(const QString& action);

 signals:
  void saved(const QString& path);

 private:
  QWidget* window_;
  Picture* picture_;
  GraphEdits* edits_;
  QString source_;
};

}  // namespace mrv
