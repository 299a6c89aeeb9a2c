// Pictures of the scene in files. Three things are kept apart: painting the
// page (a callback that draws a width x height page with a QPainter), encoding
// it in a picture format (here), and the file (OutputFile, which writes
// through a temporary file or straight into a device), so that a new format
// is one more encoder over the same painting and the same file.
#pragma once

#include <functional>
#include <string>

class QIODevice;
class QPainter;

namespace mrv {

enum class SnapshotFormat { Png, Svg, Pdf, Unknown };

// By the path's extension, case-insensitively; PNG for a pipe, a device or
// a standard stream named without one (/dev/stdout).
SnapshotFormat snapshotFormatOf(const std::string& path);

using PaintPage = std::function<void(QPainter&)>;

// Encodes the painted page into `device` (open for writing). `name` names the
// output in messages. False with `error` set ("cannot write NAME: REASON").
// The SVG text has the characters XML cannot carry replaced (one warning
// gives their count).
bool writeSnapshot(SnapshotFormat format, int width, int height, const PaintPage& paint, QIODevice& device,
                   const std::string& name, std::string& error);

}  // namespace mrv
