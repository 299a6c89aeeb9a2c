/*
 * Paints a box in the lower right corner of the scene widget's pictures that explains their
 * colours: named swatches, or a gradient bar with its two end values. attachTo() registers paint()
 * as the widget's foreground, and the widget passes in the picture's size. paint() first measures
 * the texts to size the box, then draws from the top down, one line at a time.
 */
#include "Legend.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "Palette.h"
#include "ogl/GlMainWidget.h"

namespace mrv {

namespace {

constexpr int GradientStops = 10;

QColor qcolor(const Color& c) { return QColor(c.r, c.g, c.b, c.a); }

QFont legendFont(int pixelSize, bool bold) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

QString numberText(double v) { return QString::number(v, 'g', 4); }

// Sizes shared by the measuring and the drawing of one legend.
struct LegendMetrics {
  // The text size follows the picture: height 980 gives 14 pixels, 600 gives 8 raised to 11, and
  // 2000 gives 28 cut to 16. Members are initialised in declaration order, so the size must stay
  // declared before the fonts, and the fonts before their metrics.
  explicit LegendMetrics(int pictureHeight)
      : pixels(std::clamp(pictureHeight / 70, 11, 16)),
        text(legendFont(pixels, false)),
        title(legendFont(pixels, true)),
        textMetrics(text),
        titleMetrics(title),
        line(std::ceil(textMetrics.height() * 1.25)),
        pad(std::round(pixels * 0.7)),
        swatch(std::round(pixels * 0.95)) {}
  int pixels;
  QFont text, title;
  QFontMetricsF textMetrics, titleMetrics;
  double line, pad, swatch;
};

QString otherText(size_t count) { return QString("other (%1 more)").arg(count); }

}  // namespace

Legend::~Legend() {
  // The registered callback holds a pointer to this legend and must not outlive it. The QPointer
  // is null if the widget was destroyed first.
  if (widget_ != nullptr) widget_->setForeground(nullptr);
}

void Legend::attachTo(GlMainWidget* widget) {
  // The previous widget lets go first, so at most one widget calls back into this legend.
  if (widget_ != nullptr) widget_->setForeground(nullptr);
  widget_ = widget;
  if (widget_ != nullptr)
    widget_->setForeground([this](QPainter& painter, int width, int height) { paint(painter, width, height); });
}

void Legend::setKey(const ColourKey& key) {
  key_ = key;
  if (widget_ != nullptr) widget_->update();
}

void Legend::paint(QPainter& painter, int width, int height) const {
  if (key_.empty()) return;
  const LegendMetrics m(height);
  // Longer texts are elided at a quarter of the picture's width, but not below 60: width 800
  // allows 200, width 200 allows 60 instead of 50.
  const double maxText = std::max(60.0, width / 4.0);
  const QString title = m.titleMetrics.elidedText(QString::fromStdString(key_.title), Qt::ElideRight, maxText);
  double contentWidth = m.titleMetrics.horizontalAdvance(title);
  std::vector<QString> names;
  for (const auto& swatch : key_.swatches) {
    const QString text = swatch.first.empty() ? QStringLiteral("(none)") : QString::fromStdString(swatch.first);
    names.push_back(m.textMetrics.elidedText(text, Qt::ElideRight, maxText));
    contentWidth = std::max(contentWidth, m.swatch + m.pad / 2 + m.textMetrics.horizontalAdvance(names.back()));
  }
  if (key_.otherValues > 0)
    contentWidth = std::max(contentWidth, m.swatch + m.pad / 2 + m.textMetrics.horizontalAdvance(otherText(key_.otherValues)));
  const double barWidth = std::max(10.0 * m.pixels, contentWidth);
  // The bar is at least ten times the text size wide, so it can widen the box beyond the title.
  if (key_.numeric) contentWidth = barWidth;
  // A numeric key takes two rows, the bar and the numbers under it; otherwise there is a row per
  // swatch and one for the other values, if any.
  const int rows = key_.numeric ? 2 : int(names.size()) + (key_.otherValues > 0 ? 1 : 0);
  const double boxWidth = contentWidth + 2 * m.pad;
  const double boxHeight = m.line * (1 + rows) + 2 * m.pad - (m.line - m.textMetrics.height());
  const QRectF box(width - boxWidth - m.pad, height - boxHeight - m.pad, boxWidth, boxHeight);

  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setPen(QPen(QColor(120, 120, 120), 1));
  painter.setBrush(QColor(255, 255, 255, 225));
  painter.drawRoundedRect(box, 4, 4);
  const double left = box.left() + m.pad;
  double top = box.top() + m.pad;
  painter.setFont(m.title);
  painter.setPen(Qt::black);
  // drawText() takes the baseline, hence the ascent added to the top of the row.
  painter.drawText(QPointF(left, top + m.titleMetrics.ascent()), title);
  top += m.line;
  painter.setFont(m.text);
  auto swatchRow = [&](const QString& text, const std::vector<Color>& colours) {
    const QRectF square(left, top + (m.textMetrics.height() - m.swatch) / 2, m.swatch, m.swatch);
    painter.setPen(Qt::NoPen);
    // Several colours share one square as equal vertical strips. The list must not be empty, which
    // the grey fallback for the other values ensures.
    const double part = square.width() / double(colours.size());
    for (size_t k = 0; k < colours.size(); ++k)
      painter.fillRect(QRectF(square.left() + k * part, square.top(), part, square.height()), qcolor(colours[k]));
    painter.setPen(QPen(QColor(90, 90, 90), 0.8));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(square);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(left + m.swatch + m.pad / 2, top + m.textMetrics.ascent()), text);
    top += m.line;
  };
  if (key_.numeric) {
    const QRectF bar(left, top, barWidth, m.textMetrics.height());
    QLinearGradient gradient(bar.topLeft(), bar.topRight());
    // Samples the colour scale at 0, 0.1 and so on up to 1; Qt blends between these stops.
    for (int i = 0; i <= GradientStops; ++i) gradient.setColorAt(i / double(GradientStops), qcolor(viridis(i / double(GradientStops))));
    painter.fillRect(bar, gradient);
    top += m.line;
    painter.setPen(Qt::black);
    const QString low = numberText(key_.minimum), high = numberText(key_.maximum);
    painter.drawText(QPointF(left, top + m.textMetrics.ascent()), low);
    painter.drawText(QPointF(left + barWidth - m.textMetrics.horizontalAdvance(high), top + m.textMetrics.ascent()),
                     high);
  } else {
    for (size_t i = 0; i < names.size(); ++i) swatchRow(names[i], {key_.swatches[i].second});
    if (key_.otherValues > 0)
      swatchRow(otherText(key_.otherValues),
                key_.otherColours.empty() ? std::vector<Color>{Color(200, 200, 200)} : key_.otherColours);
  }
  painter.restore();
}

}  // namespace mrv
