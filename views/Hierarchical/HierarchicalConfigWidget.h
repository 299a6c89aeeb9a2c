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
  // "none" is selected. A measure restored by setData is settled by the first
  // rebuild after it: selected when the list has it, else "none", and what is
  // selected is recorded as the applied measure.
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
  void restoreSelectedProperties(const DataSet& configuration);
  void restoreMeasure(const DataSet& configuration);
  void selectMeasure(const QString& text);

  std::vector<std::string> lastSelectedProperties;
  QString lastLayoutAlgorithm;
  QString lastMeasure;
  int lastHierarchyType = 0;
  bool lastBundleEdges = false;
  // From setData until the next rebuild of the measure list settles it.
  QString restoredMeasure;
  bool measureRestorePending = false;
};

}  // namespace mrv
