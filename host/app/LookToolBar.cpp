/*
 * Fills two combo boxes with the graph's property names and passes the chosen name to the helpers
 * that label and colour the nodes. In both boxes entry 0 is the default, which a person's choice
 * passes on as an empty string. A new graph reaches the helpers first, then the boxes are refilled
 * and the choices applied. The legend takes its key after each colouring, because the key comes
 * from the colours just applied.
 */
#include "LookToolBar.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

#include "core/Graph.h"
#include "core/Iterator.h"

namespace mrv {

namespace {

const QString OwnLabels = QStringLiteral("(file labels)");

// The properties a person may want to read or colour by: the graph's data,
// not the visual properties the view itself writes.
bool offered(const std::string& name) { return name.rfind("view", 0) != 0; }

}  // namespace

LookToolBar::LookToolBar(GlMainWidget* scene, QWidget* parent) : QToolBar("Look", parent) {
  setObjectName("lookToolBar");
  addWidget(new QLabel(" Label ", this));
  labelBox_ = new QComboBox(this);
  labelBox_->setObjectName("labelChoice");
  labelBox_->setToolTip("The property shown as the nodes' labels");
  labelBox_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  addWidget(labelBox_);
  addWidget(new QLabel("  Colour by ", this));
  colourBox_ = new QComboBox(this);
  colourBox_->setObjectName("colourByChoice");
  colourBox_->setToolTip("The property the nodes are coloured by; depth keeps the view's own colours");
  colourBox_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  addWidget(colourBox_);
  legend_.attachTo(scene);
  // Qt sends activated only when a person picks an entry, so moving the index in code applies
  // nothing.
  connect(labelBox_, QOverload<int>::of(&QComboBox::activated), this, &LookToolBar::chooseLabel);
  connect(colourBox_, QOverload<int>::of(&QComboBox::activated), this, &LookToolBar::chooseColour);
}

void LookToolBar::offer(QComboBox* box, const QString& first, const std::string& chosen) {
  const QSignalBlocker blocker(box);
  box->clear();
  box->addItem(first);
  if (graph_ != nullptr) {
    for (const std::string& name : iterate(graph_->getProperties()))
      if (offered(name)) box->addItem(QString::fromStdString(name));
  }
  // findText answers -1 for a name the box does not hold, such as a "view..." property that
  // offered() left out; the box then shows entry 0.
  const int index = chosen.empty() ? 0 : box->findText(QString::fromStdString(chosen));
  box->setCurrentIndex(index < 0 ? 0 : index);
}

void LookToolBar::setGraph(Graph* graph, const std::string& label, const std::string& colourBy) {
  graph_ = graph;
  labels_.setGraph(graph);
  colours_.setGraph(graph);
  offer(labelBox_, OwnLabels, label);
  offer(colourBox_, ColourBy::Depth, colourBy);
  labels_.apply(label);
  colours_.apply(colourBy);
  legend_.setKey(colours_.key());
}

void LookToolBar::chooseLabel(int index) {
  labels_.apply(index <= 0 ? std::string() : labelBox_->itemText(index).toStdString());
}

void LookToolBar::chooseColour(int index) {
  colours_.apply(index <= 0 ? std::string() : colourBox_->itemText(index).toStdString());
  legend_.setKey(colours_.key());
}

}  // namespace mrv
