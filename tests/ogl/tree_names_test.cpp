// Names beside the nodes of a tree drawn as nodes and links, placed as the
// tree the layout recorded says it is drawn: in a tidy tree drawn left to
// right, level, a leaf's name to the right of its node and an inner node's to
// its left or above it, inside the frame, apart, a column of leaves at one
// size; in a radial tree, along the rays from the recorded centre, which may
// hold no node at all.
#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "OglTestSupport.h"
#include "core/LaidOutTree.h"

namespace mrv {
namespace {

using namespace mrv::testing;
using Drawing = LaidOutTree::Drawing;

constexpr int Width = 800, Height = 600;

// One pixel per scene unit, the scene's origin at the picture's top left and
// y up.
Camera pictureCamera() {
  Camera c;
  c.setViewport(Width, Height);
  c.setCenter(Vec3f(Width / 2.0f, -Height / 2.0f, 0));
  c.setZoom(1);
  return c;
}

struct Placed {
  QPointF at;  // pixels
  bool inner;
};

// Nodes as small discs at pixel positions, named, with the tree's record.
struct DrawnTreeScene {
  SceneGraph s;
  StringProperty* label = s.graph->getProperty<StringProperty>("viewLabel");
  std::map<std::string, Placed> nodes;
  std::shared_ptr<LaidOutTree> tree = std::make_shared<LaidOutTree>();

  DrawnTreeScene() { s.graph->getProperty<IntegerProperty>("viewFontSize")->setAllNodeValue(18); }
  // Returns the tree index of the new node.
  uint32_t add(const QPointF& p, const std::string& name, uint32_t parent) {
    const node n = s.addNode(Coord(float(p.x()), float(-p.y()), 0), Size(5, 5, 1), Color(60, 60, 200),
                             NodeShape::Circle);
    label->setNodeValue(n, name);
    tree->nodeOf.push_back(n);
    tree->parent.push_back(parent);
    nodes[name] = {p, false};
    if (parent != LaidOutTree::NoParent) nodes[label->getNodeValue(tree->nodeOf[parent])].inner = true;
    return uint32_t(tree->nodeOf.size() - 1);
  }
  std::vector<SvgLabel> labels(Drawing drawing) {
    tree->drawing = drawing;
    recordLaidOutTree(s.graph.get(), tree);
    return scaledSvgLabels(s.graph.get(), pictureCamera());
  }
};

// A root, three inner nodes, and under each a column of leaves `pitch`
// pixels apart, the last column near the right edge; names of one width
// per kind (digits are as wide as each other).
DrawnTreeScene tidyTree(double pitch) {
  DrawnTreeScene t;
  const uint32_t root = t.add(QPointF(60, 300), "root", LaidOutTree::NoParent);
  for (int i = 0; i < 3; ++i) {
    const double y = 100 + 200 * i;
    const uint32_t inner = t.add(QPointF(260, y), "inner" + std::to_string(i), root);
    // The third column sits where a long name would cross the frame.
    const double x = i == 2 ? 765 : 480;
    for (int k = 0; k < 9; ++k)
      t.add(QPointF(x, y + (k - 4) * pitch), "leaf" + std::to_string(i) + std::to_string(k) + "_class", inner);
  }
  return t;
}

const SvgLabel* find(const std::vector<SvgLabel>& labels, const std::string& name) {
  for (const SvgLabel& l : labels)
    if (l.text.toStdString() == name) return &l;
  return nullptr;
}

void expectApartAndReadable(const std::vector<SvgLabel>& labels) {
  for (const SvgLabel& l : labels) EXPECT_GE(l.size, 7) << l.text.toStdString();
  for (size_t i = 0; i < labels.size(); ++i)
    for (size_t j = i + 1; j < labels.size(); ++j)
      EXPECT_FALSE(labelsOverlap(labels[i], labels[j]))
          << labels[i].text.toStdString() << " / " << labels[j].text.toStdString();
}

TEST(TidyTreeNames, LeavesAreNamedRightOfTheirNodeAndInnerNodesLeftOrAboveLevelAndInsideTheFrame) {
  for (double pitch : {22.0, 6.0}) {
    DrawnTreeScene t = tidyTree(pitch);
    const std::vector<SvgLabel> labels = t.labels(Drawing::LinksLeftToRight);
    int leavesShown = 0, leaves = 0;
    std::set<double> leafSizes;
    for (const auto& [name, node] : t.nodes) {
      leaves += node.inner ? 0 : 1;
      const SvgLabel* l = find(labels, name);
      if (l == nullptr) continue;
      const QRectF box = l->box.boundingRect();
      const QPointF d = l->direction();
      EXPECT_NEAR(d.x(), 1.0, 1e-6) << name << " is turned";
      EXPECT_TRUE(QRectF(0, 0, Width, Height).contains(box)) << name << " crosses the frame";
      const double radius = 2.5;
      if (node.inner) {
        const bool left = box.right() < node.at.x() - radius && std::fabs(box.center().y() - node.at.y()) <= 1.5;
        const bool above = box.bottom() < node.at.y() - radius && box.left() < node.at.x() &&
                           box.right() > node.at.x() - radius;
        EXPECT_TRUE(left || above) << name << " at " << box.x() << "," << box.y();
      } else {
        ++leavesShown;
        leafSizes.insert(l->size);
        EXPECT_GT(box.left(), node.at.x() + radius) << name;
        EXPECT_NEAR(box.center().y(), node.at.y(), 1.5) << name;
      }
    }
    for (int i = 0; i < 3; ++i) EXPECT_NE(find(labels, "inner" + std::to_string(i)), nullptr) << pitch;
    EXPECT_NE(find(labels, "root"), nullptr) << pitch;
    // The column near the right edge has no room for its names.
    for (int k = 0; k < 9; ++k) EXPECT_EQ(find(labels, "leaf2" + std::to_string(k) + "_class"), nullptr) << pitch;
    if (pitch > 20) {
      EXPECT_EQ(leavesShown, 18);
    } else {
      // Every other leaf of a column too dense for all, at one size.
      EXPECT_GE(leavesShown, 6);
      EXPECT_LT(leavesShown, 18);
      EXPECT_EQ(leafSizes.size(), 1u);
    }
    expectApartAndReadable(labels);
  }
}

TEST(TidyTreeNames, AnInnerNameGoesAboveItsNodeWhenItsLeftIsTaken) {
  // A leaf of the previous level just left of an inner node, its name in
  // the way of the inner node's name there.
  DrawnTreeScene t;
  const uint32_t root = t.add(QPointF(60, 300), "root", LaidOutTree::NoParent);
  t.add(QPointF(200, 300), "leafBeforeAVeryLongInner", root);
  const uint32_t inner = t.add(QPointF(330, 300), "innerName", root);
  t.add(QPointF(500, 300), "child", inner);
  const std::vector<SvgLabel> labels = t.labels(Drawing::LinksLeftToRight);
  const SvgLabel* leaf = find(labels, "leafBeforeAVeryLongInner");
  const SvgLabel* name = find(labels, "innerName");
  ASSERT_NE(leaf, nullptr);
  ASSERT_NE(name, nullptr);
  EXPECT_LT(name->box.boundingRect().bottom(), 300 - 2.5);
  expectApartAndReadable(labels);
}

TEST(RadialTreeNames, RunAlongTheRaysFromTheRecordedCentreEvenWhereNoNodeIsDrawn) {
  // Leaves on the right half of a ring around a centre that holds no node
  // (a root the view removed): their box's centre is not the ring's.
  DrawnTreeScene t;
  const QPointF centre(250, 300);
  t.tree->centreX = float(centre.x()), t.tree->centreY = float(-centre.y());
  const uint32_t parent = t.add(QPointF(330, 300), "group", LaidOutTree::NoParent);
  for (int i = 0; i < 15; ++i) {
    const double a = (-70 + 10 * i) * M_PI / 180;
    t.add(centre + 200 * QPointF(std::cos(a), std::sin(a)), "n" + std::to_string(10 + i), parent);
  }
  const std::vector<SvgLabel> labels = t.labels(Drawing::LinksRadial);
  int shown = 0;
  for (const auto& [name, node] : t.nodes) {
    if (node.inner) continue;
    const SvgLabel* l = find(labels, name);
    if (l == nullptr) continue;
    ++shown;
    const QPointF ray = (node.at - centre) / std::hypot(node.at.x() - centre.x(), node.at.y() - centre.y());
    const QPointF d = l->direction();
    EXPECT_NEAR(d.x() * ray.x() + d.y() * ray.y(), 1.0, 0.01) << name;
    const QPointF middle = l->box.boundingRect().center();
    EXPECT_GT(std::hypot(middle.x() - centre.x(), middle.y() - centre.y()), 203) << name;
  }
  EXPECT_EQ(shown, 15);
  expectApartAndReadable(labels);
}

TEST(TreeNames, NestedAndSpaceFillingDrawingsNameNothingBeside) {
  for (Drawing drawing : {Drawing::Nested, Drawing::SpaceFilling}) {
    DrawnTreeScene t = tidyTree(22);
    EXPECT_TRUE(t.labels(drawing).empty()) << int(drawing);
  }
}

}  // namespace
}  // namespace mrv
