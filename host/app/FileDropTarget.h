// Dropping graph files on the window opens them: one file, or a CSV node
// table with its edge table (the file whose name says "edges").
#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace mrv {

class FileDropTarget : public QObject {
  Q_OBJECT
 public:
  explicit FileDropTarget(QWidget* window);

 signals:
  void dropped(const QString& graph, const QString& edges);

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;
};

}  // namespace mrv
