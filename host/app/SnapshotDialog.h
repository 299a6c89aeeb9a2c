// What File > Export snapshot asks: the size (the view's by default, or the
// view's times a factor), PNG, SVG or PDF, and whether to write what is on
// screen (the camera as it is) or the whole picture.
#pragma once

#include <QDialog>
#include <QSize>
#include <QString>

class QComboBox;
class QDoubleSpinBox;
class QRadioButton;
class QSpinBox;

namespace mrv {

class GlMainWidget;

struct SnapshotChoice {
  QSize size;
  QString format = "png";  // the file's extension: "png", "svg" or "pdf"
  bool wholePicture = false;
  QString suffix() const { return format; }
  // The file dialog's filter for the format.
  QString fileFilter() const;
};

// Writes the snapshot `choice` describes; false with `error` set.
bool writeSnapshot(const GlMainWidget& scene, const SnapshotChoice& choice, const QString& path, QString& error);

class SnapshotDialog : public QDialog {
  Q_OBJECT
 public:
  SnapshotDialog(const QSize& viewSize, QWidget* parent = nullptr);

  SnapshotChoice choice() const;
  void setScale(double factor);

 private:
  void scaleChanged(double factor);

  QSize viewSize_;
  QDoubleSpinBox* scale_;
  QSpinBox* width_;
  QSpinBox* height_;
  QComboBox* format_;
  QRadioButton* onScreen_;
  QRadioButton* whole_;
};

}  // namespace mrv
