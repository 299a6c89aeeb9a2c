#include "HierarchicalConfigWidget.h"

#include <QByteArray>
#include <QComboBox>
#include <QSignalBlocker>

#include <memory>

#include "core/Iterator.h"

namespace mrv {

namespace {

std::string toUtf8String(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

QString fromUtf8String(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

const char* const noMeasure = "none";

}  // namespace

HierarchicalConfigWidget::HierarchicalConfigWidget(Hierarchical* /*view*/) : QWidget(nullptr) {
  setupUi(this);
  // The box keeps the active layout in item 0, above a separator and the full
  // choice; the connection comes last so that building that shape does not
  // reach the slot.
  const QString firstLayout = layoutComboBox->currentText();
  layoutComboBox->insertSeparator(0);
  layoutComboBox->insertItem(0, firstLayout);
  layoutComboBox->setCurrentIndex(0);
  connect(layoutComboBox, SIGNAL(currentIndexChanged(QString)), this,
          SLOT(layoutComboBoxIndexChanged(QString)));
  // A measure the user picks wins over one still waiting from a restore. The
  // panel's own edits of the box block its signals.
  connect(measure, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          [this](int) { measureRestorePending = false; });
}

HierarchicalConfigWidget::~HierarchicalConfigWidget() = default;

void HierarchicalConfigWidget::applySettings() { emit applySettingsSignal(); }

void HierarchicalConfigWidget::layoutComboBoxIndexChanged(const QString& text) { putLayoutOnTop(text); }

void HierarchicalConfigWidget::hierarchyTypeChanged(const QString& text) {
  // Only the attribute hierarchy is built from the selected properties.
  widget->groupBox->setEnabled(text == QLatin1String("use attributes"));
}

void HierarchicalConfigWidget::putLayoutOnTop(const QString& text) {
  // Removing and inserting item 0 moves the current index; without the
  // disconnection those moves would re-enter this slot.
  disconnect(layoutComboBox, SIGNAL(currentIndexChanged(QString)), this,
             SLOT(layoutComboBoxIndexChanged(QString)));
  layoutComboBox->removeItem(0);
  layoutComboBox->insertItem(0, text);
  layoutComboBox->setCurrentIndex(0);
  connect(layoutComboBox, SIGNAL(currentIndexChanged(QString)), this,
          SLOT(layoutComboBoxIndexChanged(QString)));
}

// A stored value of another type than the one written by getData counts as
// missing: DataSet::get checks the type, so such a key leaves its widget alone.
void HierarchicalConfigWidget::setData(DataSet data) {
  DataSet configuration;
  if (data.get("HierarchicalConfig", configuration)) {
    restoreSelectedProperties(configuration);
    std::string layout;
    if (configuration.get("layoutAlgorithm", layout)) putLayoutOnTop(fromUtf8String(layout));
    int type = 0;
    if (configuration.get("hierarchyType", type)) hierarchyType->setCurrentIndex(type);
    bool bundle = false;
    if (configuration.get("bundleEdges", bundle)) bundling->setChecked(bundle);
    restoreMeasure(configuration);
  }
  recordSettings();
}

void HierarchicalConfigWidget::restoreSelectedProperties(const DataSet& configuration) {
  DataSet stored;
  if (!configuration.get("selectedProperties", stored)) return;
  // The keys only keep the entries apart; the stored order is the level order.
  std::vector<std::string> names;
  std::unique_ptr<Iterator<DataSet::Entry>> values(stored.getValues());
  while (values->hasNext()) {
    const DataSet::Entry entry = values->next();
    if (entry.second != nullptr && entry.second->typeInfo() == typeid(std::string))
      names.push_back(*static_cast<const std::string*>(entry.second->valuePointer()));
  }
  widget->setSelectedProperties(names);
}

// The measure list is refilled by the view's reload, which runs after the
// restore; the restored name waits for that refill (fillMeasureList) unless
// the present list already has it.
void HierarchicalConfigWidget::restoreMeasure(const DataSet& configuration) {
  std::string stored;
  if (!configuration.get("measure", stored)) return;
  restoredMeasure = fromUtf8String(stored);
  measureRestorePending = true;
  if (measure->findText(restoredMeasure) >= 0) selectMeasure(restoredMeasure);
}

void HierarchicalConfigWidget::selectMeasure(const QString& text) {
  const QSignalBlocker blocker(measure);
  const int index = measure->findText(text);
  measure->setCurrentIndex(index >= 0 ? index : 0);
}

void HierarchicalConfigWidget::fillMeasureList(const std::vector<std::string>& doublePropertyNames) {
  const bool settlesRestore = measureRestorePending;
  const QString wanted = settlesRestore ? restoredMeasure : measure->currentText();
  // The recorded measure follows the list while it was the applied one (the
  // first fill of a new panel turns "" into "none"); a choice the user made
  // and has not applied yet stays a change.
  const bool wasApplied = measure->currentText() == lastMeasure;
  {
    const QSignalBlocker blocker(measure);
    measure->clear();
    measure->addItem(QString::fromLatin1(noMeasure));
    for (const std::string& name : doublePropertyNames) measure->addItem(fromUtf8String(name));
  }
  selectMeasure(wanted);
  if (settlesRestore || wasApplied) {
    // What the restore ends on is what counts as applied, so that an Apply
    // without any change after a restore does not reload.
    lastMeasure = measure->currentText();
    measureRestorePending = false;
  }
}

void HierarchicalConfigWidget::getData(DataSet* data) {
  if (data == nullptr) return;
  const std::vector<std::string> selected = widget->getSelectedGraphProperties();
  DataSet names;
  for (size_t i = 0; i < selected.size(); ++i) names.set("prop" + std::to_string(i), selected[i]);

  DataSet configuration;
  configuration.set("selectedProperties", names);
  configuration.set("layoutAlgorithm", toUtf8String(layoutComboBox->currentText()));
  configuration.set("measure", toUtf8String(measure->currentText()));
  configuration.set("hierarchyType", hierarchyType->currentIndex());
  configuration.set("bundleEdges", bundling->isChecked());
  data->set("HierarchicalConfig", configuration);
}

bool HierarchicalConfigWidget::configurationChanged() {
  bool changed = false;
  std::vector<std::string> selected = widget->getSelectedGraphProperties();
  if (selected != lastSelectedProperties) {
    lastSelectedProperties = std::move(selected);
    changed = true;
  }
  changed = changed || layoutComboBox->currentText() != lastLayoutAlgorithm ||
            measure->currentText() != lastMeasure || hierarchyType->currentIndex() != lastHierarchyType ||
            bundling->isChecked() != lastBundleEdges;
  if (changed) {
    lastLayoutAlgorithm = layoutComboBox->currentText();
    lastMeasure = measure->currentText();
    lastHierarchyType = hierarchyType->currentIndex();
    lastBundleEdges = bundling->isChecked();
  }
  return changed;
}

void HierarchicalConfigWidget::recordSettings() {
  lastLayoutAlgorithm = layoutComboBox->currentText();
  lastMeasure = measure->currentText();
  lastHierarchyType = hierarchyType->currentIndex();
  lastBundleEdges = bundling->isChecked();
  lastSelectedProperties = widget->getSelectedGraphProperties();
}

}  // namespace mrv
