// Draws the gui library's icons (host/gui/icons/32/*.png) as simple vector
// pictograms, so that the images are the project's own and can be redrawn.
//
// Build and run from the repository root:
//   g++ -std=c++17 -fPIC scripts/make_gui_icons.cpp -o make_gui_icons
//       $(pkg-config --cflags --libs Qt5Gui)   (one line)
//   QT_QPA_PLATFORM=offscreen ./make_gui_icons host/gui/icons/32
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdio>
#include <functional>

namespace {

// Colours shared by the pictograms. All coordinates below are pixels of a 32 x 32 canvas, with the
// origin at the top left and y growing downwards.
const QColor ink(45, 55, 72);
const QColor accent(38, 110, 200);
const QColor warm(226, 96, 36);

// Leaves its pen and brush set on the painter, so whatever is drawn next must choose its own. The
// outline straddles the radius: r = 4.5 reaches 5.2 from the centre.
void disc(QPainter& p, QPointF c, double r, const QColor& fill) {
  p.setPen(QPen(ink, 1.4));
  p.setBrush(fill);
  p.drawEllipse(c, r, r);
}

// Lines go first, so that the discs cover their ends.
void nodeLinkDiagram(QPainter& p) {
  p.setPen(QPen(ink, 2));
  const QPointF a(8, 9), b(24, 7), c(16, 24), d(27, 22);
  p.drawLine(a, b);
  p.drawLine(a, c);
  p.drawLine(b, c);
  p.drawLine(c, d);
  disc(p, a, 4.5, accent);
  disc(p, b, 4, QColor(120, 170, 230));
  disc(p, c, 5, warm);
  disc(p, d, 3.5, QColor(120, 170, 230));
}

void pointer(QPainter& p) {
  QPainterPath arrow;
  arrow.moveTo(7, 3);
  arrow.lineTo(7, 25);
  arrow.lineTo(12.5, 20);
  arrow.lineTo(16.5, 29);
  arrow.lineTo(20.5, 27);
  arrow.lineTo(16.5, 18.5);
  arrow.lineTo(24, 18.5);
  arrow.closeSubpath();
  p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(QColor(250, 250, 250));
  p.drawPath(arrow);
  // Drawn last because disc() replaces the arrow's pen and brush.
  disc(p, QPointF(25, 7), 3.5, accent);
}

// `side` is half the base, as a vector: tip (16, 2), back (16, 8) and side (4, 0) give base
// corners (20, 8) and (12, 8). The head is painted with the caller's current pen and brush.
void arrowHead(QPainter& p, QPointF tip, QPointF back, QPointF side) {
  QPainterPath head;
  head.moveTo(tip);
  head.lineTo(back + side);
  head.lineTo(back - side);
  head.closeSubpath();
  p.drawPath(head);
}

void navigation(QPainter& p) {
  p.setPen(QPen(ink, 2.2, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(ink);
  // The shafts run from 6 to 26 while the heads' bases lie at 8 and 24, so they overlap and leave
  // no gap.
  p.drawLine(QPointF(16, 6), QPointF(16, 26));
  p.drawLine(QPointF(6, 16), QPointF(26, 16));
  p.setPen(QPen(ink, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  arrowHead(p, {16, 2}, {16, 8}, {4, 0});
  arrowHead(p, {16, 30}, {16, 24}, {4, 0});
  arrowHead(p, {2, 16}, {8, 16}, {0, 4});
  arrowHead(p, {30, 16}, {24, 16}, {0, 4});
  disc(p, QPointF(16, 16), 3, accent);
}

void rectangleZoom(QPainter& p) {
  p.setPen(QPen(accent, 1.5, Qt::DashLine));
  p.setBrush(QColor(38, 110, 200, 45));
  p.drawRect(QRectF(2.5, 2.5, 17, 13));
  // The handle starts about 5.7 from the lens centre, inside its radius of 6.5, and the lens drawn
  // afterwards covers the joint. The lens is translucent, so the selection shows through.
  p.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(21, 21), QPointF(29, 29));
  p.setPen(QPen(ink, 2));
  p.setBrush(QColor(255, 255, 255, 200));
  p.drawEllipse(QPointF(17, 17), 6.5, 6.5);
}

void splatting(QPainter& p) {
  // The gradient reaches alpha 0 at the rim, so overlapping blobs blend without an edge; a pen
  // would outline them. An alpha of 220 gives 165 at the middle stop.
  auto blob = [&](QPointF c, double r, int alpha) {
    QRadialGradient g(c, r);
    g.setColorAt(0, QColor(189, 0, 38, alpha));
    g.setColorAt(0.45, QColor(253, 141, 60, alpha * 3 / 4));
    g.setColorAt(1, QColor(255, 255, 178, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, r, r);
  };
  blob({12, 13}, 11, 255);
  blob({22, 20}, 9, 220);
  blob({9, 25}, 6, 160);
  // The dots have no outline either, since the blobs left the painter without a pen.
  p.setBrush(ink);
  for (QPointF c : {QPointF(11, 12), QPointF(14, 15), QPointF(10, 16), QPointF(22, 20),
                    QPointF(24, 18), QPointF(9, 25)})
    p.drawEllipse(c, 1.3, 1.3);
}

// The circles are filled and come after the line, hiding its ends.
void edges(QPainter& p) {
  p.setPen(QPen(ink, 2.2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(7, 24), QPointF(25, 8));
  p.setPen(QPen(ink, 1.2));
  p.setBrush(QColor(230, 230, 230));
  p.drawEllipse(QPointF(7, 24), 4, 4);
  p.drawEllipse(QPointF(25, 8), 4, 4);
}

void labelTag(QPainter& p, QRectF box, double lineWidth) {
  QPainterPath tag;
  tag.addRoundedRect(box, 2.5, 2.5);
  p.setPen(QPen(ink, 1.4));
  p.setBrush(QColor(255, 236, 170));
  p.drawPath(tag);
  p.setPen(QPen(ink, lineWidth, Qt::SolidLine, Qt::RoundCap));
  // The text lines scale with the tag. For the 25 x 13 box of labels(), the inset is 3.9, so the
  // first line runs from x = 7.4 to 24.6 and the second stops at the centre, 16. With width 1.6
  // they lie at y = 14.4 and 17.6, one line width apart.
  const double inset = box.height() * 0.3;
  p.drawLine(QPointF(box.left() + inset, box.center().y() - lineWidth),
             QPointF(box.right() - inset, box.center().y() - lineWidth));
  p.drawLine(QPointF(box.left() + inset, box.center().y() + lineWidth),
             QPointF(box.center().x(), box.center().y() + lineWidth));
}

void labels(QPainter& p) { labelTag(p, QRectF(3.5, 9.5, 25, 13), 1.6); }

void scaleLabels(QPainter& p) {
  labelTag(p, QRectF(2.5, 17.5, 12, 8), 1.0);
  labelTag(p, QRectF(12.5, 4.5, 17, 11), 1.4);
  p.setPen(QPen(accent, 1.6, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(accent);
  p.drawLine(QPointF(18, 27), QPointF(27, 19));
  // The side vector is perpendicular to the head's axis, which keeps the slanted head symmetric.
  // The shaft ends at (27, 19), inside the head.
  arrowHead(p, {29, 17}, {25.5, 20.5}, {1.8, 1.8});
}

void background(QPainter& p) {
  p.setPen(QPen(ink, 1.4));
  p.setBrush(QColor(250, 250, 250));
  p.drawRect(QRectF(3.5, 5.5, 25, 21));
  // Without a pen the patches keep their exact size, one pixel inside the frame's path at the
  // outer sides.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(120, 170, 230));
  p.drawRect(QRectF(4.5, 6.5, 12, 10));
  p.setBrush(QColor(255, 200, 90));
  p.drawRect(QRectF(16.5, 16.5, 11, 9));
}

bool save(const QString& folder, const char* name, const std::function<void(QPainter&)>& draw) {
  QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has uninitialised pixels, so it must be filled before anything is blended onto
  // it.
  image.fill(Qt::transparent);
  {
    // The inner scope ends the painter, and with it the painting, before the image is saved.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
  }
  const QString path = QDir(folder).filePath(QString::fromLatin1(name));
  if (image.save(path, "PNG")) return true;
  std::fprintf(stderr, "make_gui_icons: cannot write %s\n", qPrintable(path));
  return false;
}

}  // namespace

// Exits with 2 for wrong usage, 1 if an icon could not be written and 0 otherwise.
int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_gui_icons OUTPUT_FOLDER\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  // Creates missing parent folders too. If that fails, the saves below report it.
  QDir().mkpath(folder);
  bool ok = true;
  // `&=` does not short-circuit, so one failed icon does not keep the others from being written.
  ok &= save(folder, "node_link_diagram_view.png", nodeLinkDiagram);
  ok &= save(folder, "plugin_interactor.png", pointer);
  ok &= save(folder, "i_navigation.png", navigation);
  ok &= save(folder, "i_zoom.png", rectangleZoom);
  ok &= save(folder, "i_splatting.png", splatting);
  ok &= save(folder, "qab_edges.png", edges);
  ok &= save(folder, "qab_labels.png", labels);
  ok &= save(folder, "qab_scale_labels.png", scaleLabels);
  ok &= save(folder, "qab_background.png", background);
  return ok ? 0 : 1;
}
