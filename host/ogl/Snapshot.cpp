#include "Snapshot.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

namespace mrv {

namespace {

std::string failure(const std::string& path, const QString& reason) {
  return "cannot write snapshot '" + path + "': " + reason.toStdString();
}

bool openTarget(QSaveFile& file, const std::string& path, std::string& error) {
  if (file.open(QIODevice::WriteOnly)) return true;
  error = failure(path, file.errorString());
  return false;
}

bool commit(QSaveFile& file, const std::string& path, std::string& error) {
  if (file.commit()) return true;
  error = failure(path, file.errorString());
  return false;
}

}  // namespace

SnapshotFormat snapshotFormatOf(const std::string& path) {
  const QString suffix = QFileInfo(QString::fromStdString(path)).suffix().toLower();
  if (suffix == QLatin1String("png")) return SnapshotFormat::Png;
  if (suffix == QLatin1String("svg")) return SnapshotFormat::Svg;
  if (suffix == QLatin1String("pdf")) return SnapshotFormat::Pdf;
  return SnapshotFormat::Unknown;
}

bool writePng(const QImage& image, const std::string& path, std::string& error) {
  QSaveFile file(QString::fromStdString(path));
  if (!openTarget(file, path, error)) return false;
  QImageWriter writer(&file, "png");
  if (!writer.write(image)) {
    error = failure(path, writer.errorString());
    file.cancelWriting();
    return false;
  }
  return commit(file, path, error);
}

bool writeSvg(int width, int height, const std::function<void(QPainter&)>& paint, const std::string& path,
              std::string& error) {
  QSaveFile file(QString::fromStdString(path));
  if (!openTarget(file, path, error)) return false;
  QSvgGenerator generator;
  generator.setOutputDevice(&file);
  generator.setSize(QSize(width, height));
  generator.setViewBox(QRect(0, 0, width, height));
  generator.setTitle(QStringLiteral("morvane snapshot"));
  QPainter painter;
  if (!painter.begin(&generator)) {
    error = failure(path, QStringLiteral("the SVG generator cannot start"));
    file.cancelWriting();
    return false;
  }
  paint(painter);
  painter.end();
  return commit(file, path, error);
}

bool paintPdf(int width, int height, const std::function<void(QPainter&)>& paint, QByteArray& pdf,
              std::string& error) {
  pdf.clear();
  QBuffer buffer(&pdf);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setCreator(QStringLiteral("morvane"));
    writer.setTitle(QStringLiteral("morvane snapshot"));
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QSizeF(width, height), QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&writer)) {
      error = "the PDF writer cannot start";
      return false;
    }
    paint(painter);
    painter.end();
  }
  return true;
}

bool writePdf(int width, int height, const std::function<void(QPainter&)>& paint, const std::string& path,
              std::string& error) {
  QByteArray pdf;
  if (!paintPdf(width, height, paint, pdf, error)) {
    error = failure(path, QString::fromStdString(error));
    return false;
  }
  QSaveFile file(QString::fromStdString(path));
  if (!openTarget(file, path, error)) return false;
  if (file.write(pdf) != pdf.size()) {
    error = failure(path, file.errorString());
    file.cancelWriting();
    return false;
  }
  return commit(file, path, error);
}

}  // namespace mrv
