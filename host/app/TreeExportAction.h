// File > Export tree: the drawn tree as nested JSON (d3-hierarchy) or as a
// CSV table of its nodes.
#pragma once

#include <QObject>

#include <functional>

class QAction;
class QWidget;

namespace mrv {

class GlMainView;
class Graph;

class TreeExportAction : public QObject {
  Q_OBJECT
 public:
  // `input` answers the graph the view shows at the time of the export.
  TreeExportAction(QWidget* window, GlMainView* view, std::function<const Graph*()> input);
  QAction* action() const { return action_; }

 private slots:
  void exportTree();

 private:
  QWidget* window_;
  GlMainView* view_;
  std::function<const Graph*()> input_;
  QAction* action_;
};

}  // namespace mrv
