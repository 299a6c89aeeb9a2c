// How the camera frames a whole drawing: a drawing meant to fill its frame
// fills it, to a hair; others keep a margin; a tidy tree drawn left to right
// leaves room on both sides for the names of its first and last levels.
#include <algorithm>
#include <memory>

#include "OglTestSupport.h"
#include "core/LaidOutTree.h"
#include "ogl/DrawingFit.h"
#include "ogl/LabelFonts.h"

namespace mrv {
namespace {

using namespace mrv::testing;
using Drawing = LaidOutTree::Drawing;

void record(Graph* graph, const std::vector<node>& nodes, const std::vector<uint32_t>& parents, Drawing drawing) {
  auto tree = std::make_shared<LaidOutTree>();
  tree->nodeOf = nodes;
  tree->parent = parents;
  tree->drawing = drawing;
  recordLaidOutTree(graph, tree);
}

// The share of the viewport's width and height the drawing's box takes.
void shareOfFrame(const Camera& camera, const Vec3f& min, const Vec3f& max, double& across, double& down) {
  double x0, y0, x1, y1;
  camera.sceneToScreen(min, x0, y1);
  camera.sceneToScreen(max, x1, y0);
  across = (x1 - x0) / camera.viewportWidth();
  down = (y1 - y0) / camera.viewportHeight();
  EXPECT_GE(x0, -1e-6);
  EXPECT_GE(y0, -1e-6);
  EXPECT_LE(x1, camera.viewportWidth() + 1e-6);
  EXPECT_LE(y1, camera.viewportHeight() + 1e-6);
}

TEST(DrawingFit, ASpaceFillingDrawingFillsItsFrameAndOthersKeepAMargin) {
  struct Case {
    bool recorded;
    Drawing drawing;
    double leastShare, mostShare;
  };
  for (const Case& c : {Case{true, Drawing::SpaceFilling, 0.97, 1.0}, Case{true, Drawing::Nested, 0.85, 0.92},
                        Case{false, Drawing::Nested, 0.85, 0.92}}) {
    // A map of the frame's shape, 1600 x 1000, as the tree map lays it out
    // for that frame, with two cells.
    SceneGraph s;
    const node root = s.addNode(Coord(80, 50, 0), Size(160, 100, 0), Color(200, 200, 200), NodeShape::Window);
    const node left = s.addNode(Coord(40, 50, 1), Size(70, 90, 0), Color(200, 200, 200), NodeShape::Window);
    const node right = s.addNode(Coord(120, 50, 1), Size(70, 90, 0), Color(200, 200, 200), NodeShape::Window);
    if (c.recorded) record(s.graph.get(), {root, left, right}, {LaidOutTree::NoParent, 0, 0}, c.drawing);
    GlGraphComposite composite(s.graph.get());
    Camera camera;
    camera.setViewport(1600, 1000);
    fitDrawing(camera, composite);
    double across, down;
    shareOfFrame(camera, Vec3f(0, 0, 0), Vec3f(160, 100, 0), across, down);
    EXPECT_GE(across, c.leastShare) << int(c.drawing) << c.recorded;
    EXPECT_GE(down, c.leastShare) << int(c.drawing) << c.recorded;
    EXPECT_LE(std::max(across, down), c.mostShare) << int(c.drawing) << c.recorded;
  }
}

TEST(DrawingFit, ATidyTreeDrawnLeftToRightLeavesRoomForItsFirstAndLastNames) {
  // A root named on its left, two leaves named on their right, the names
  // long beside a drawing as wide as it is tall: fitted to the nodes alone,
  // the leaves' names would run out of the frame.
  SceneGraph s;
  auto* label = s.graph->getProperty<StringProperty>("viewLabel");
  const node root = s.addNode(Coord(0, 0, 0), Size(1, 1, 1), Color(60, 60, 200), NodeShape::Circle);
  const node upper = s.addNode(Coord(100, 50, 0), Size(1, 1, 1), Color(60, 60, 200), NodeShape::Circle);
  const node lower = s.addNode(Coord(100, -50, 0), Size(1, 1, 1), Color(60, 60, 200), NodeShape::Circle);
  label->setNodeValue(root, "theRootOfItAll");
  label->setNodeValue(upper, "AVeryLongLeafNameIndeed");
  label->setNodeValue(lower, "short");
  record(s.graph.get(), {root, upper, lower}, {LaidOutTree::NoParent, 0, 0}, Drawing::LinksLeftToRight);
  GlGraphComposite composite(s.graph.get());
  GlGraphRenderingParameters parameters;
  parameters.setViewNodeLabel(true);
  composite.setRenderingParameters(parameters);
  Camera camera;
  camera.setViewport(800, 300);
  fitDrawing(camera, composite);
  LabelFont nine(9);
  double rootX, rootY, leafX, leafY;
  camera.sceneToScreen(Vec3f(0, 0, 0), rootX, rootY);
  camera.sceneToScreen(Vec3f(100, 50, 0), leafX, leafY);
  EXPECT_GE(rootX - 3 - nine.metrics.horizontalAdvance("theRootOfItAll"), 0);
  EXPECT_LE(leafX + 3 + nine.metrics.horizontalAdvance("AVeryLongLeafNameIndeed"), 800);
  // And the drawing as large as the frame lets it be: here its height (101
  // units with the nodes' extent) binds.
  double lowerX, lowerY;
  camera.sceneToScreen(Vec3f(100, -50, 0), lowerX, lowerY);
  EXPECT_NEAR(lowerY - leafY, 0.9 * 300 * 100 / 101, 1e-3);
}

}  // namespace
}  // namespace mrv
