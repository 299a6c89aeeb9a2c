// Cells thinner than a pixel drawn straight into the image: the renderer
// skips, on all threads, those GlyphPainter says put down no ink, so that
// answer must hold for every cell.
#include "OglTestSupport.h"
#include "ogl/GlyphPainter.h"
#include "ogl/PixelCanvas.h"

namespace mrv {
namespace {

// A sliver `width` pixels wide and `length` long from (x, y), at `turn`
// radians.
QPolygonF sliver(double x, double y, double length, double width, double turn) {
  const double c = std::cos(turn), s = std::sin(turn);
  return QPolygonF({QPointF(x, y), QPointF(x + length * c, y + length * s),
                    QPointF(x + length * c - width * s, y + length * s + width * c),
                    QPointF(x - width * s, y + width * c)});
}

TEST(ThinCells, ACellSaidToDrawNothingLeavesTheImageAlone) {
  const std::vector<double> widths = {0, 1e-4, 1e-3, 0.01, 0.05, 0.1, 0.3, 0.9, 1.5, 4};
  const std::vector<Color> fills = {Color(40, 40, 200), Color(0, 0, 0, 60), Color(10, 200, 10, 0)};
  int inkless = 0, inked = 0;
  for (double width : widths)
    for (const Color& fill : fills)
      for (int k = 0; k < 12; ++k) {
        QImage image(60, 60, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        const QImage blank = image;
        QPainter painter(&image);
        PixelCanvas canvas;
        ASSERT_TRUE(PixelCanvas::ofPainter(painter, canvas));
        GlyphPainter glyphs(painter, &canvas);
        GlyphStyle style;
        style.fill = fill;
        const QPolygonF cell = sliver(5 + 3 * k, 10 + k, 40, width, 0.3 * k);
        const bool nothing = glyphs.drawsNothing(cell, style);
        glyphs.drawPolygon(cell, style);
        painter.end();
        (nothing ? inkless : inked) += 1;
        if (nothing) EXPECT_TRUE(image == blank) << "width " << width << ", cell " << k;
      }
  // Both kinds were met.
  EXPECT_GT(inkless, 0);
  EXPECT_GT(inked, 0);
}

TEST(ThinCells, WithoutACanvasOrWithAreaEveryCellDraws) {
  QImage image(60, 60, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  PixelCanvas canvas;
  ASSERT_TRUE(PixelCanvas::ofPainter(painter, canvas));
  GlyphStyle style;
  style.fill = Color(40, 40, 200);
  const QPolygonF hairline = sliver(5, 5, 40, 1e-4, 0), wide = sliver(5, 5, 40, 20, 0);
  EXPECT_FALSE(GlyphPainter(painter).drawsNothing(hairline, style));
  EXPECT_FALSE(GlyphPainter(painter, &canvas).drawsNothing(wide, style));
}

}  // namespace
}  // namespace mrv
