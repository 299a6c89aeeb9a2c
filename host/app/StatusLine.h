// The status bar's permanent text: what the graph holds and how long the
// view took to build its last picture.
#pragma once

#include <QLabel>

namespace mrv {

class Graph;

class StatusLine : public QLabel {
  Q_OBJECT
 public:
  explicit StatusLine(QWidget* parent = nullptr);
  void showCounts(const Graph* graph, double lastReloadSeconds);
  void showSelected(int count);

 private:
  void refresh();
  QString counts_;
  int selected_ = 0;
};

}  // namespace mrv
