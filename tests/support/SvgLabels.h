// The labels of an SVG snapshot, as a reader sees them: each <text> with its
// size, colour and the box it covers on the picture (measured with the
// label font, turned by the transforms around it).
#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPolygonF>
#include <QRegularExpression>
#include <QTransform>
#include <QXmlStreamReader>

#include <cmath>
#include <vector>

namespace mrv::testing {

struct SvgLabel {
  QString text;
  double size = 0;  // pixels
  QColor fill;
  QPolygonF box;    // on the picture
  // Labels written along a path come as a <text> per character, one after
  // the other: those characters share a group number.
  int group = 0;
  // Direction of the text's baseline on the picture, unit length.
  QPointF direction() const {
    const QPointF d = box.size() >= 2 ? box[1] - box[0] : QPointF(1, 0);
    const double l = std::hypot(d.x(), d.y());
    return l > 0 ? d / l : QPointF(1, 0);
  }
};

inline QTransform svgTransform(const QString& text) {
  static const QRegularExpression matrix(
      R"(matrix\(([-0-9.e]+),([-0-9.e]+),([-0-9.e]+),([-0-9.e]+),([-0-9.e]+),([-0-9.e]+)\))");
  const auto m = matrix.match(text);
  if (!m.hasMatch()) return QTransform();
  return QTransform(m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                    m.captured(4).toDouble(), m.captured(5).toDouble(), m.captured(6).toDouble());
}

// Needs a QGuiApplication, for the font metrics.
inline std::vector<SvgLabel> readSvgLabels(const QByteArray& svg) {
  std::vector<SvgLabel> labels;
  std::vector<QTransform> transforms{QTransform()};
  QXmlStreamReader xml(svg);
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement()) {
      const auto attributes = xml.attributes();
      QTransform t = transforms.back();
      if (attributes.hasAttribute("transform")) t = svgTransform(attributes.value("transform").toString()) * t;
      transforms.push_back(t);
      if (xml.name() != QLatin1String("text")) continue;
      SvgLabel label;
      label.size = attributes.value("font-size").toDouble();
      label.fill = QColor(attributes.value("fill").toString());
      const double x = attributes.value("x").toDouble(), y = attributes.value("y").toDouble();
      label.text = xml.readElementText();
      transforms.pop_back();
      QFont font(QStringLiteral("DejaVu Sans"));
      font.setPixelSize(std::max(1, int(std::lround(label.size))));
      const QFontMetricsF metrics(font);
      const QRectF box(x, y - metrics.ascent(), metrics.horizontalAdvance(label.text),
                       metrics.ascent() + metrics.descent());
      label.box = t.map(QPolygonF(box));
      label.group = int(labels.size());
      if (!labels.empty()) {
        const SvgLabel& last = labels.back();
        const QRectF near = last.box.boundingRect().adjusted(-2, -2, 2, 2);
        if (label.text.size() == 1 && last.text.size() == 1 && last.size == label.size &&
            near.intersects(label.box.boundingRect()))
          label.group = last.group;
      }
      labels.push_back(label);
    } else if (xml.isEndElement()) {
      transforms.pop_back();
    }
  }
  return labels;
}

inline double polygonArea(const QPolygonF& p) {
  double twice = 0;
  for (int i = 0; i < p.size(); ++i) {
    const QPointF& a = p[i];
    const QPointF& b = p[(i + 1) % p.size()];
    twice += a.x() * b.y() - b.x() * a.y();
  }
  return std::fabs(twice) / 2;
}

// More than a pixel in common: boxes that only touch, or meet where
// antialiasing spills, do not count.
inline bool labelsOverlap(const SvgLabel& a, const SvgLabel& b) {
  if (a.group == b.group || !a.box.boundingRect().intersects(b.box.boundingRect())) return false;
  return polygonArea(a.box.intersected(b.box)) > 1.0;
}

}  // namespace mrv::testing
