#include "Snapshot.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "io/OutputFile.h"
#include "io/XmlCharacters.h"

namespace mrv {

namespace {

// Each encoder makes the whole file in memory: an encoder that sees its
// device fail only knows that it failed (and libpng says so on standard
// error), while the bytes written in one piece give the system's reason.
bool encodePng(int width, int height, const PaintPage& paint, QByteArray& bytes, std::string& reason) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) {
    reason = "no memory for a picture of " + std::to_string(width) + "x" + std::to_string(height) + " pixels";
    return false;
  }
  QPainter painter(&image);
  paint(painter);
  painter.end();
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  if (writer.write(image)) return true;
  reason = writer.errorString().toStdString();
  return false;
}

// The generator writes text as it is given, control characters included:
// the document is mended before it is written.
bool encodeSvg(int width, int height, const PaintPage& paint, QByteArray& bytes, std::string& reason) {
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setSize(QSize(width, height));
  generator.setViewBox(QRect(0, 0, width, height));
  generator.setTitle(QStringLiteral("morvane snapshot"));
  QPainter painter;
  if (!painter.begin(&generator)) {
    reason = "the SVG generator cannot start";
    return false;
  }
  paint(painter);
  painter.end();
  return true;
}

// One page of width x height points, a pixel of the scene to a point, so
// that labels stay text and shapes stay shapes.
bool encodePdf(int width, int height, const PaintPage& paint, QByteArray& bytes, std::string& reason) {
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setCreator(QStringLiteral("morvane"));
  writer.setTitle(QStringLiteral("morvane snapshot"));
  writer.setResolution(72);
  writer.setPageSize(QPageSize(QSizeF(width, height), QPageSize::Point));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  QPainter painter;
  if (!painter.begin(&writer)) {
    reason = "the PDF writer cannot start";
    return false;
  }
  paint(painter);
  painter.end();
  return true;
}

bool encode(SnapshotFormat format, int width, int height, const PaintPage& paint, QByteArray& bytes,
            std::string& reason) {
  switch (format) {
    case SnapshotFormat::Png:
      return encodePng(width, height, paint, bytes, reason);
    case SnapshotFormat::Svg:
      return encodeSvg(width, height, paint, bytes, reason);
    case SnapshotFormat::Pdf:
      return encodePdf(width, height, paint, bytes, reason);
    default:
      reason = "unknown picture format (use .png, .svg or .pdf)";
      return false;
  }
}

}  // namespace

SnapshotFormat snapshotFormatOf(const std::string& path) {
  const QString suffix = QFileInfo(QString::fromStdString(path)).suffix().toLower();
  if (suffix == QLatin1String("png")) return SnapshotFormat::Png;
  if (suffix == QLatin1String("svg")) return SnapshotFormat::Svg;
  if (suffix == QLatin1String("pdf")) return SnapshotFormat::Pdf;
  // A pipe or a device has no name to choose by: it gets the picture.
  return OutputFile::writesStraightThrough(path) ? SnapshotFormat::Png : SnapshotFormat::Unknown;
}

bool writeSnapshot(SnapshotFormat format, int width, int height, const PaintPage& paint, QIODevice& device,
                   const std::string& name, std::string& error) {
  QByteArray bytes;
  std::string reason;
  if (!encode(format, width, height, paint, bytes, reason)) {
    error = "cannot write " + name + ": " + reason;
    return false;
  }
  if (format == SnapshotFormat::Svg &&
      holdsCharactersXmlForbids(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())))) {
    std::string text = bytes.toStdString();
    warnOfReplacedCharacters(name, replaceCharactersXmlForbids(text));
    bytes = QByteArray(text.data(), static_cast<int>(text.size()));
  }
  if (device.write(bytes) == bytes.size()) return true;
  const auto* file = dynamic_cast<const OutputFile*>(&device);
  error = "cannot write " + name + ": " +
          (file != nullptr && !file->writeError().empty() ? file->writeError() : device.errorString().toStdString());
  return false;
}

}  // namespace mrv
