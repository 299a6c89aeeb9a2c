#include "LabelText.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "LabelContrast.h"

namespace mrv {

namespace {

// Measurements at this size scale linearly to the others.
constexpr int ReferencePixels = 32;
constexpr double CoarseSlack = 0.85;

const QString Ellipsis(QChar(0x2026));
// Lines under a label's backing still show faintly through it.
constexpr uint8_t BackingAlpha = 215;

QColor qcolor(const Color& c) { return QColor(c.r, c.g, c.b, c.a); }

// The length of `utf8` as a QString holds it: one unit a character, two
// beyond the basic plane.
size_t utf16Length(const std::string& utf8) {
  size_t units = 0;
  for (unsigned char c : utf8) units += (c & 0xC0) == 0x80 ? 0 : c >= 0xF0 ? 2 : 1;
  return units;
}

}  // namespace

LabelFont& LabelText::font(int pixelSize) {
  // Neighbouring labels mostly share a size.
  if (pixelSize != lastSize_) {
    lastFont_ = &fonts_.at(pixelSize);
    lastSize_ = pixelSize;
  }
  return *lastFont_;
}

const LabelWidthBound& LabelText::widthBound() {
  // Serving every size, the bound allows for advances rounded down at small
  // sizes as well as for kerning.
  if (!widthBound_)
    widthBound_ = std::make_unique<LabelWidthBound>(font(ReferencePixels).metrics, ReferencePixels, CoarseSlack);
  return *widthBound_;
}

LabelText::Fitted LabelText::fitLine(const QString& text, double width, double height, int cap) {
  if (text.isEmpty()) return {};
  const LabelFont& reference = font(ReferencePixels);
  const double byHeight = height * ReferencePixels / reference.height;
  if (byHeight < MinimumPixels || width <= 0) return {};
  const double advance = reference.metrics.horizontalAdvance(text);
  const double byWidth = advance > 0 ? width * ReferencePixels / advance : byHeight;
  // Advances do not scale exactly with the size: check at the size itself.
  for (int size = int(std::floor(std::min({byHeight, byWidth, double(cap)}))), tries = 0;
       size >= MinimumPixels && tries < 2; --size, ++tries) {
    LabelFont& f = font(size);
    const double w = f.metrics.horizontalAdvance(text);
    if (w <= width) return {size, text, w};
  }
  LabelFont& smallest = font(MinimumPixels);
  const QString elided = smallest.metrics.elidedText(text, Qt::ElideRight, width);
  if (elided == text) return {MinimumPixels, text, smallest.metrics.horizontalAdvance(text)};
  if (elided.size() < MinimumElidedLetters + 1 || !elided.endsWith(Ellipsis)) return {};
  return {MinimumPixels, elided, smallest.metrics.horizontalAdvance(elided)};
}

const LabelText::RoomTest& LabelText::roomTest() {
  if (!roomTest_) {
    roomTest_ = std::make_unique<RoomTest>();
    roomTest_->referenceHeight = font(ReferencePixels).height;
    roomTest_->ellipsisWidth = font(MinimumPixels).metrics.horizontalAdvance(Ellipsis);
  }
  return *roomTest_;
}

bool LabelText::RoomTest::mayFit(const std::string& utf8, float boundPerPixel, double width,
                                 double height) const {
  if (utf8.empty() || height * ReferencePixels / referenceHeight < MinimumPixels || width <= 0) return false;
  // Qt hands a text too short to elide back whole, however narrow the room.
  if (utf16Length(utf8) <= MinimumElidedLetters) return true;
  // Whatever fitLine gives is the whole text at 7 pixels or more, or an
  // elided text ending in the ellipsis, and it fits the width. Half of the
  // least of those widths leaves room for kerning and rounding.
  const double least = 0.5 * std::min(double(boundPerPixel) * MinimumPixels, ellipsisWidth);
  return !(width < least);  // a width that is no number is not ruled out
}

void LabelText::draw(QPainter& painter, const Fitted& fitted, const LabelBox& box, const Color& colour,
                     Backing backing) {
  const LabelFont& f = font(fitted.size);
  const QPointF origin(-fitted.width / 2, -f.height / 2 + f.metrics.ascent());
  painter.save();
  painter.translate(box.cx, box.cy);
  if (!(box.sin == 0 && box.cos > 0)) painter.rotate(std::atan2(box.sin, box.cos) * 180 / M_PI);
  if (backing.box != nullptr) {
    // Filled, not stroked along the letters' outlines: the outlines the
    // font engine gives change once the same letters were drawn as text,
    // and a picture drawn twice must come out the same.
    Color c = *backing.box;
    c.a = BackingAlpha;
    painter.fillRect(QRectF(-fitted.width / 2 - 1, -f.height / 2, fitted.width + 2, f.height), qcolor(c));
  }
  if (backing.halo) {
    // Of the opposite lightness, it keeps the text readable on any colour.
    QPainterPath outline;
    outline.addText(origin, f.font, fitted.text);
    const bool dark = relativeLuminance(colour) < 0.5;
    QPen pen(dark ? QColor(255, 255, 255, 200) : QColor(0, 0, 0, 200), std::max(2.0, fitted.size / 5.0));
    pen.setJoinStyle(Qt::RoundJoin);
    painter.strokePath(outline, pen);
  }
  painter.setFont(f.font);
  painter.setPen(qcolor(colour));
  painter.drawText(origin, fitted.text);
  painter.restore();
}

}  // namespace mrv
