// A label written along a curve (the ring of a sunburst): each character is
// placed at its arc length on the path and turned to the path's direction
// there. The text is centred on the path and always reads left to right.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>

#include <vector>

#include "ScreenMapping.h"

class QFont;
class QFontMetricsF;
class QPainter;

namespace mrv {

struct PathGlyph {
  QPointF centre;   // on the path, middle of the character's advance
  double angle;     // degrees, clockwise on screen
  QString text;     // one grapheme
  double advance;
};

struct PathLabelLayout {
  std::vector<PathGlyph> glyphs;
  QRectF bounds;
};

// False when the path has no length or the text is empty.
bool layoutAlongPath(std::vector<Point2> path, const QString& text, const QFontMetricsF& metrics,
                     PathLabelLayout& layout);

double pathLength(const std::vector<Point2>& path);

void drawAlongPath(QPainter& painter, const PathLabelLayout& layout, const QFontMetricsF& metrics);

}  // namespace mrv
