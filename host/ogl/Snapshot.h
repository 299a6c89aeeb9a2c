// Writing pictures to files without leaving a partial file behind: the
// picture goes to a temporary file beside the target, renamed over it once
// complete.
#pragma once

#include <functional>
#include <string>

class QByteArray;
class QImage;
class QPainter;

namespace mrv {

enum class SnapshotFormat { Png, Svg, Pdf, Unknown };

// By the path's extension, case-insensitively.
SnapshotFormat snapshotFormatOf(const std::string& path);

bool writePng(const QImage& image, const std::string& path, std::string& error);

// Paints with `paint(painter)` on an SVG page of width x height pixels.
bool writeSvg(int width, int height, const std::function<void(QPainter&)>& paint, const std::string& path,
              std::string& error);

// Paints with `paint(painter)` on one vector PDF page of width x height
// points (a pixel of the scene is a point), into `pdf`: text stays text,
// shapes stay shapes. False with `error` when the PDF writer cannot start.
bool paintPdf(int width, int height, const std::function<void(QPainter&)>& paint, QByteArray& pdf,
              std::string& error);

// paintPdf, then the bytes to `path`.
bool writePdf(int width, int height, const std::function<void(QPainter&)>& paint, const std::string& path,
              std::string& error);

}  // namespace mrv
