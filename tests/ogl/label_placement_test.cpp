// Scaled labels as the hierarchy view draws them (scaled, density 100), read
// back from SVG snapshots of generated drawings with known names: every cell
// that can hold a 7-pixel line shows its name inside it, no two labels
// overlap, none is under 7 pixels, each reads on its fill; names of
// point-like nodes go beside them, along the rays of a radial drawing.
#include <QBuffer>

#include <cmath>
#include <map>

#include "OglTestSupport.h"
#include "ogl/Snapshot.h"
#include "support/SvgLabels.h"

namespace mrv {
namespace {

using namespace mrv::testing;

constexpr int Width = 800, Height = 600;

double luminanceOf(const QColor& c) {
  auto linear = [](int v) {
    const double x = v / 255.0;
    return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
}

double contrast(const QColor& a, const QColor& b) {
  const double la = luminanceOf(a), lb = luminanceOf(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// One pixel per scene unit, the scene's origin at the picture's top left
// and y up, so that a cell's pixels are easy to tell.
Camera pictureCamera() {
  Camera c;
  c.setViewport(Width, Height);
  c.setCenter(Vec3f(Width / 2.0f, -Height / 2.0f, 0));
  c.setZoom(1);
  return c;
}

std::vector<SvgLabel> svgLabelsOf(Graph* graph) {
  GlGraphRenderingParameters parameters;
  parameters.setLabelScaled(true);
  parameters.setLabelsDensity(100);
  GlGraphComposite composite(graph);
  composite.setRenderingParameters(parameters);
  QBuffer svg;
  svg.open(QIODevice::WriteOnly);
  std::string error;
  const Camera camera = pictureCamera();
  EXPECT_TRUE(writeSnapshot(
      SnapshotFormat::Svg, Width, Height,
      [&](QPainter& painter) {
        painter.fillRect(QRect(0, 0, Width, Height), Qt::white);
        composite.draw(painter, camera);
      },
      svg, "labels.svg", error))
      << error;
  return readSvgLabels(svg.data());
}

struct Cell {
  node n;
  QRectF pixels;
  std::string name;
  QColor fill;
};

// A tree map drawn by hand: a root, three inner cells side by side, each
// tiled with leaf cells whose rows and columns run from far too small for
// a name to roomy, under names short and long.
struct GeneratedMap {
  SceneGraph s;
  StringProperty* label = s.graph->getProperty<StringProperty>("viewLabel");
  IntegerProperty* fontSize = s.graph->getProperty<IntegerProperty>("viewFontSize");
  std::vector<Cell> leaves, inner;

  node addCell(const QRectF& r, int depth, const std::string& name, const QColor& fill) {
    const node n = s.addNode(Coord(float(r.center().x()), float(-r.center().y()), float(depth)),
                             Size(float(r.width()), float(r.height()), 0),
                             Color(uint8_t(fill.red()), uint8_t(fill.green()), uint8_t(fill.blue())),
                             NodeShape::Window);
    label->setNodeValue(n, name);
    return n;
  }

  GeneratedMap() {
    fontSize->setAllNodeValue(18);
    s.borderWidth->setAllNodeValue(1);
    addCell(QRectF(0, 0, Width, Height), 0, "root", QColor(255, 255, 255));
    const QColor fills[] = {QColor(20, 30, 80), QColor(240, 230, 140), QColor(78, 121, 167), QColor(225, 87, 89),
                            QColor(255, 255, 255)};
    const double rowHeights[] = {6, 9, 13, 20, 34, 60, 95};
    const double columnWidths[] = {8, 18, 30, 45, 70, 95};
    int leaf = 0;
    for (int i = 0; i < 3; ++i) {
      const QRectF outer(10 + i * 262, 20, 255, 570);
      inner.push_back({addCell(outer, 1, "group " + std::to_string(i), QColor(255, 255, 255)), outer,
                       "group " + std::to_string(i), QColor(255, 255, 255)});
      double y = outer.top() + 30;
      for (double h : rowHeights) {
        double x = outer.left() + 5;
        for (double w : columnWidths) {
          // The number first: elided names stay told apart.
          const std::string number = std::to_string(leaf);
          const std::string name = leaf % 3 == 0   ? "L" + number
                                   : leaf % 3 == 1 ? number + "_leaf"
                                                   : number + "AVeryLongClassName";
          const QRectF r(x, y, w - 1, h - 1);
          const QColor fill = fills[leaf % 5];
          leaves.push_back({addCell(r, 2, name, fill), r, name, fill});
          x += w + 1;
          ++leaf;
        }
        y += h + 2;
      }
    }
  }
};

// The label showing `name`, whole or elided.
const SvgLabel* labelOf(const std::vector<SvgLabel>& labels, const std::string& name) {
  const QString whole = QString::fromStdString(name);
  for (const SvgLabel& l : labels) {
    if (l.text == whole) return &l;
    if (l.text.endsWith(QChar(0x2026)) && l.text.size() > 1 && whole.startsWith(l.text.chopped(1))) return &l;
  }
  return nullptr;
}

bool inside(const QPolygonF& box, const QRectF& cell) {
  for (const QPointF& p : box)
    if (!cell.adjusted(-0.5, -0.5, 0.5, 0.5).contains(p)) return false;
  return true;
}

TEST(LabelPlacement, TreeMapLeavesThatCanHoldALineShowTheirNameInsideTheirCell) {
  GeneratedMap map;
  const std::vector<SvgLabel> labels = svgLabelsOf(map.s.graph.get());
  int canHold = 0, shown = 0;
  for (const Cell& leaf : map.leaves) {
    const SvgLabel* l = labelOf(labels, leaf.name);
    // Room for a 7-pixel line (about 8 pixels high) of three letters and an
    // ellipsis, inside the border.
    const bool roomy = leaf.pixels.height() >= 12 && leaf.pixels.width() >= 30;
    if (roomy) ++canHold;
    if (l == nullptr) continue;
    if (roomy) ++shown;
    EXPECT_TRUE(inside(l->box, leaf.pixels)) << leaf.name << " at " << leaf.pixels.x() << "," << leaf.pixels.y();
    EXPECT_GE(contrast(l->fill, leaf.fill), 4.5) << leaf.name << " " << l->fill.name().toStdString();
    EXPECT_GE(l->size, 7) << leaf.name;
    EXPECT_LE(l->size, 18) << leaf.name;
  }
  ASSERT_GT(canHold, 20);
  EXPECT_EQ(shown, canHold);
}

TEST(LabelPlacement, InnerCellsNameTheirBandAndNoTwoLabelsOverlap) {
  GeneratedMap map;
  const std::vector<SvgLabel> labels = svgLabelsOf(map.s.graph.get());
  for (const Cell& group : map.inner) {
    const SvgLabel* l = labelOf(labels, group.name);
    ASSERT_NE(l, nullptr) << group.name;
    // A tenth of the smaller side, at the top.
    const QRectF band(group.pixels.left(), group.pixels.top(), group.pixels.width(), 0.1 * group.pixels.width() + 1);
    EXPECT_TRUE(inside(l->box, band)) << group.name;
  }
  for (size_t i = 0; i < labels.size(); ++i)
    for (size_t j = i + 1; j < labels.size(); ++j)
      EXPECT_FALSE(labelsOverlap(labels[i], labels[j]))
          << labels[i].text.toStdString() << " / " << labels[j].text.toStdString();
}

// Point-like nodes around a centre, and one at it.
struct Ring {
  SceneGraph s;
  StringProperty* label = s.graph->getProperty<StringProperty>("viewLabel");
  std::map<std::string, QPointF> at;  // pixels
  explicit Ring(int count) {
    s.graph->getProperty<IntegerProperty>("viewFontSize")->setAllNodeValue(18);
    add(QPointF(Width / 2.0, Height / 2.0), "centre");
    for (int i = 0; i < count; ++i) {
      const double a = 2 * M_PI * i / count;
      add(QPointF(Width / 2.0 + 200 * std::cos(a), Height / 2.0 + 200 * std::sin(a)), "node" + std::to_string(i));
    }
  }
  void add(const QPointF& p, const std::string& name) {
    const node n = s.addNode(Coord(float(p.x()), float(-p.y()), 0), Size(5, 5, 1), Color(200, 60, 60),
                             NodeShape::Circle);
    label->setNodeValue(n, name);
    at[name] = p;
  }
};

TEST(LabelPlacement, RadialNamesRunOutwardAlongTheRaysUprightAndApart) {
  Ring ring(72);
  const std::vector<SvgLabel> labels = svgLabelsOf(ring.s.graph.get());
  const QPointF centre(Width / 2.0, Height / 2.0);
  int shown = 0;
  for (const auto& [name, p] : ring.at) {
    if (name == "centre") continue;
    const SvgLabel* l = labelOf(labels, name);
    if (l == nullptr) continue;
    ++shown;
    const QPointF ray = (p - centre) / std::hypot(p.x() - centre.x(), p.y() - centre.y());
    const QPointF d = l->direction();
    // Along the ray, reading left to right...
    EXPECT_NEAR(std::fabs(d.x() * ray.x() + d.y() * ray.y()), 1.0, 0.01) << name;
    EXPECT_GE(d.x(), -1e-6) << name;
    // ... and outside the ring, next to its node.
    const QPointF middle = l->box.boundingRect().center();
    EXPECT_GT(std::hypot(middle.x() - centre.x(), middle.y() - centre.y()), 203) << name;
    EXPECT_LT(std::hypot(middle.x() - p.x(), middle.y() - p.y()), 60) << name;
    EXPECT_GE(l->size, 7) << name;
  }
  EXPECT_EQ(shown, 72);
  for (size_t i = 0; i < labels.size(); ++i)
    for (size_t j = i + 1; j < labels.size(); ++j) EXPECT_FALSE(labelsOverlap(labels[i], labels[j]));
}

TEST(LabelPlacement, NamesInRowsSitRightOfTheirNodesShrunkToFitWithoutCoveringOthers) {
  // Rows of nodes 50, 33 and 12 pixels apart: names fit beside each node in
  // the first, smaller in the second, and not beside every node in the last.
  SceneGraph s;
  StringProperty* label = s.graph->getProperty<StringProperty>("viewLabel");
  s.graph->getProperty<IntegerProperty>("viewFontSize")->setAllNodeValue(18);
  std::map<std::string, QRectF> nodes;
  const double spacings[] = {50, 33, 12};
  for (int row = 0; row < 3; ++row)
    for (int i = 0; i < 15; ++i) {
      const QPointF p(30 + i * spacings[row], 200 + row * 100);
      // Names of one width: digits are as wide as each other.
      const std::string name = "n" + std::to_string(row) + "_" + (i < 10 ? "0" : "") + std::to_string(i);
      const node n = s.addNode(Coord(float(p.x()), float(-p.y()), 0), Size(6, 6, 1), Color(60, 60, 200),
                               NodeShape::Circle);
      label->setNodeValue(n, name);
      nodes[name] = QRectF(p.x() - 3, p.y() - 3, 6, 6);
    }
  const std::vector<SvgLabel> labels = svgLabelsOf(s.graph.get());
  int shown[3] = {0, 0, 0};
  double smallest[3] = {99, 99, 99};
  for (const auto& [name, glyph] : nodes) {
    const SvgLabel* l = labelOf(labels, name);
    if (l == nullptr) continue;
    const int row = name[1] - '0';
    ++shown[row];
    smallest[row] = std::min(smallest[row], l->size);
    EXPECT_GE(l->size, 7) << name;
    const QRectF box = l->box.boundingRect();
    EXPECT_GT(box.left(), glyph.right()) << name;
    EXPECT_NEAR(box.center().y(), glyph.center().y(), 1.5) << name;
    for (const auto& [other, otherGlyph] : nodes)
      EXPECT_FALSE(box.adjusted(0.5, 0.5, -0.5, -0.5).intersects(otherGlyph)) << name << " covers " << other;
  }
  EXPECT_EQ(shown[0], 15);
  EXPECT_EQ(shown[1], 15);
  EXPECT_LT(smallest[1], smallest[0]);
  EXPECT_LT(shown[2], 15);
}

}  // namespace
}  // namespace mrv

namespace mrv {
namespace {

// A square cell of `side` pixels at (x, y) holding a 2 x 2 grid of cells,
// all as polygons, as a Voronoi treemap draws them.
struct NestedCells {
  SceneGraph s;
  StringProperty* label = s.graph->getProperty<StringProperty>("viewLabel");
  CoordVectorProperty* outline = s.graph->getProperty<CoordVectorProperty>("viewPolygonCoords");
  node add(const QRectF& r, int depth, const std::string& name) {
    const node n = s.addNode(Coord(float(r.center().x()), float(-r.center().y()), float(depth)),
                             Size(float(r.width()), float(r.height()), 0), Color(230, 230, 230), NodeShape::Polygon);
    outline->setNodeValue(n, {Coord(float(r.left()), float(-r.top()), 0), Coord(float(r.right()), float(-r.top()), 0),
                              Coord(float(r.right()), float(-r.bottom()), 0),
                              Coord(float(r.left()), float(-r.bottom()), 0)});
    label->setNodeValue(n, name);
    return n;
  }
  NestedCells(double x, double y, double side, const std::string& parent) {
    s.graph->getProperty<IntegerProperty>("viewFontSize")->setAllNodeValue(18);
    add(QRectF(x, y, side, side), 1, parent);
    const double half = side / 2;
    for (int i = 0; i < 4; ++i)
      add(QRectF(x + (i % 2) * half, y + (i / 2) * half, half, half), 2, "kid" + std::to_string(i) + "_of_" + parent);
  }
};

TEST(LabelPlacement, AnEnclosingCellsNameShowsWhereItsChildrenLeaveRoom) {
  struct Case {
    double side;
    bool childrenNamed, parentNamed;
  };
  // Children of 150 pixels carry their names, and leave the parent's middle
  // free; children of 12 pixels are too small, and their parent names them
  // all.
  for (const Case& c : {Case{300, true, true}, Case{24, false, true}}) {
    NestedCells cells(100, 100, c.side, "parentWithALongName");
    const std::vector<SvgLabel> labels = svgLabelsOf(cells.s.graph.get());
    EXPECT_EQ(labelOf(labels, "kid0_of_parentWithALongName") != nullptr, c.childrenNamed) << c.side;
    EXPECT_EQ(labelOf(labels, "parentWithALongName") != nullptr, c.parentNamed) << c.side;
    for (size_t i = 0; i < labels.size(); ++i)
      for (size_t j = i + 1; j < labels.size(); ++j) EXPECT_FALSE(labelsOverlap(labels[i], labels[j]));
  }
}

}  // namespace
}  // namespace mrv
