// Writing pictures to files without leaving a partial file behind: the
// picture goes to a temporary file beside the target, renamed over it once
// complete.
#pragma once

#include <functional>
#include <string>

class QImage;
class QPainter;

namespace mrv {

enum class SnapshotFormat { Png, Svg, Unknown };

// By the path's extension, case-insensitively.
SnapshotFormat snapshotFormatOf(const std::string& path);

bool writePng(const QImage& image, const std::string& path, std::string& error);

// Paints with `paint(painter)` on an SVG page of width x height pixels.
bool writeSvg(int width, int height, const std::function<void(QPainter&)>& paint, const std::string& path,
              std::string& error);

}  // namespace mrv
