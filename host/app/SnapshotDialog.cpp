/*
 * Asks for a snapshot's size, format and extent, and passes the answer to the scene for writing.
 * The constructor builds the form around the view size it is given; changing the scale recomputes
 * width and height from that size, while editing width or height leaves the scale alone. choice
 * reads the widgets into a SnapshotChoice, which writeSnapshot hands to
 * GlMainWidget::saveSnapshot. The Formats table feeds both the combo box and the file filters.
 */
#include "SnapshotDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

#include "ogl/GlMainWidget.h"

namespace mrv {

namespace {

struct SnapshotFormat {
  const char* suffix;
  const char* item;
  const char* filter;
};

const SnapshotFormat Formats[] = {{"png", "PNG image", "PNG images (*.png)"},
                                  {"svg", "SVG drawing", "SVG drawings (*.svg)"},
                                  {"pdf", "PDF document", "PDF documents (*.pdf)"}};

}  // namespace

QString SnapshotChoice::fileFilter() const {
  for (const SnapshotFormat& f : Formats)
    if (format == f.suffix) return f.filter;
  // Reached when format matches no suffix in the table; the field is a plain string that a caller
  // can set freely.
  return "All files (*)";
}

bool writeSnapshot(const GlMainWidget& scene, const SnapshotChoice& choice, const QString& path, QString& error) {
  std::string message;
  if (scene.saveSnapshot(path.toStdString(), choice.size.width(), choice.size.height(), message,
                         choice.wholePicture))
    return true;
  // Set only on failure; after a success error still holds what the caller had in it.
  error = QString::fromStdString(message);
  return false;
}

SnapshotDialog::SnapshotDialog(const QSize& viewSize, QWidget* parent) : QDialog(parent), viewSize_(viewSize) {
  setWindowTitle("Export snapshot");
  scale_ = new QDoubleSpinBox(this);
  scale_->setObjectName("snapshotScale");
  scale_->setRange(0.1, 16);
  scale_->setDecimals(2);
  scale_->setSingleStep(0.5);
  scale_->setSuffix(QString::fromUtf8(" \u00d7"));
  scale_->setValue(1);
  width_ = new QSpinBox(this);
  width_->setObjectName("snapshotWidth");
  height_ = new QSpinBox(this);
  height_->setObjectName("snapshotHeight");
  for (QSpinBox* box : {width_, height_}) {
    // The range must come before setValue: a spin box clamps to its current range, whose default
    // maximum is 99.
    box->setRange(1, 16384);
    box->setSuffix(" px");
  }
  width_->setValue(viewSize.width());
  height_->setValue(viewSize.height());
  auto* size = new QHBoxLayout;
  size->addWidget(width_);
  size->addWidget(new QLabel(QString::fromUtf8("\u00d7"), this));
  size->addWidget(height_);
  format_ = new QComboBox(this);
  format_->setObjectName("snapshotFormat");
  // The suffix travels as item data, so choice gets "png" and not the label "PNG image".
  for (const SnapshotFormat& f : Formats) format_->addItem(f.item, QString(f.suffix));
  onScreen_ = new QRadioButton("What is on screen, as the camera shows it", this);
  onScreen_->setObjectName("snapshotOnScreen");
  whole_ = new QRadioButton("The whole picture", this);
  whole_->setObjectName("snapshotWhole");
  // Radio buttons with the same parent exclude each other, so checking one unchecks the other.
  onScreen_->setChecked(true);
  auto* form = new QFormLayout;
  form->addRow("Scale of the view:", scale_);
  form->addRow("Size:", size);
  form->addRow("Format:", format_);
  form->addRow("Shows:", onScreen_);
  form->addRow("", whole_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
  connect(scale_, qOverload<double>(&QDoubleSpinBox::valueChanged), this, &SnapshotDialog::scaleChanged);
}

// The spin box clamps factor to 0.1 to 16 and rounds it to two decimals; a changed value then runs
// scaleChanged.
void SnapshotDialog::setScale(double factor) { scale_->setValue(factor); }

void SnapshotDialog::scaleChanged(double factor) {
  const QSignalBlocker a(width_), b(height_);
  // Computed from viewSize_ and not from the current width, so rounding does not pile up: a view
  // 801 wide gives 401 at 0.5 and 801 again at 1.
  width_->setValue(std::max(1, int(std::lround(viewSize_.width() * factor))));
  height_->setValue(std::max(1, int(std::lround(viewSize_.height() * factor))));
}

SnapshotChoice SnapshotDialog::choice() const {
  SnapshotChoice c;
  c.size = QSize(width_->value(), height_->value());
  c.format = format_->currentData().toString();
  c.wholePicture = whole_->isChecked();
  return c;
}

}  // namespace mrv
