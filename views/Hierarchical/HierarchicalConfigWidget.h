// The option panel of the hierarchy view: hierarchy type, layout, measure,
// edge bundling and (through the embedded property panel) the properties
// that build the attribute hierarchy.
#pragma once

#include <QString>
#include <QWidget>

#include <string>
#include <vector>

#include "core/DataSet.h"
#include "ui_HierarchicalConfigWidget.h"

namespace mrv {

class Hierarchical;

class HierarchicalConfigWidget : public QWidget, public Ui_HierarchicalConfigWidget {
  Q_OBJECT
 public:
  explicit HierarchicalConfigWidget(Hierarchical* view);
  ~HierarchicalConfigWidget() override;

  void setData(DataSet data);
  void getData(DataSet* data);
  bool configurationChanged();

  // Rebuilds the measure list: "none", then `doublePropertyNames` in order.
  // The current choice stays selected while the list still has it, else
  // "none" is selected. A measure restored by setData and not yet applied is
  // selected (and recorded) once the list has it.
  void fillMeasureList(const std::vector<std::string>& doublePropertyNames);

 signals:
  void applySettingsSignal();

 public slots:
  void applySettings();
  void layoutComboBoxIndexChanged(const QString& text);
  void hierarchyTypeChanged(const QString& text);

 private:
  void putLayoutOnTop(const QString& text);
  void recordSettings();

  std::vector<std::string> lastSelectedProperties;
  QString lastLayoutAlgorithm;
  QString lastMeasure;
  int lastHierarchyType = 0;
  bool lastBundleEdges = false;
  QString restoredMeasure;  // from setData, until the measure list has it
};

}  // namespace mrv
