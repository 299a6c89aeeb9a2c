// The window's "Label" and "Colour by" selectors: which property the nodes'
// labels show, and which one colours them (with its legend over the scene).
#pragma once

#include <QToolBar>

#include <string>

#include "ColourBy.h"
#include "LabelChoice.h"
#include "Legend.h"

class QComboBox;

namespace mrv {

class Graph;
class GlMainWidget;

class LookToolBar : public QToolBar {
  Q_OBJECT
 public:
  LookToolBar(GlMainWidget* scene, QWidget* parent = nullptr);
  // Offers the properties of `graph` and shows it with the given choices
  // (as the command line names them: empty is the graph's own labels and
  // "depth" or empty the view's own colours).
  void setGraph(Graph* graph, const std::string& label = std::string(), const std::string& colourBy = std::string());

 private slots:
  void chooseLabel(int index);
  void chooseColour(int index);

 private:
  void offer(QComboBox* box, const QString& first, const std::string& chosen);

  Graph* graph_ = nullptr;
  QComboBox* labelBox_;
  QComboBox* colourBox_;
  LabelChoice labels_;
  ColourBy colours_;
  Legend legend_;
};

}  // namespace mrv
