// The cheap test that rules out rooms too small for a name before its text
// is shaped, against fitLine itself.
#include "OglTestSupport.h"
#include "ogl/LabelText.h"
#include "ogl/PathLabel.h"
#include "ogl/PathLabelRooms.h"
#include "ogl/RenderFrame.h"

namespace mrv {
namespace {

const std::vector<std::string> Names = {
    "7",
    "42",
    "abc",
    "abcd",
    "123456",
    "WWWWWWWW",
    "a long name of a group",
    "\xC3\xA9t\xC3\xA9",                     // two-byte characters
    "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E",  // three Japanese characters
    "\xF0\x9F\x8C\xB3",                      // one character beyond the basic plane
    "\xF0\x9F\x8C\xB3\xF0\x9F\x8C\xB3x",
};
const std::vector<double> Sides = {0, 1e-4, 0.3, 1, 2, 3, 4, 5, 6, 7, 8, 10, 14, 20, 40, 200};

TEST(LabelFit, NoRoomFitLineFillsIsRuledOut) {
  LabelText text;
  for (const std::string& name : Names) {
    const float bound = text.widthBound().perPixel(name);
    for (double width : Sides)
      for (double height : Sides) {
        const LabelText::Fitted fitted = text.fitLine(QString::fromStdString(name), width, height, 14);
        if (fitted.size > 0)
          EXPECT_TRUE(text.roomTest().mayFit(name, bound, width, height))
              << name << " in " << width << " x " << height << " fits at " << fitted.size;
      }
  }
}

TEST(LabelFit, RoomsTooSmallForTheNameAreRuledOut) {
  struct Case {
    std::string name;
    double width, height;
  };
  const std::vector<Case> cases = {
      {"", 40, 40},          // nothing to write
      {"123456", 1e-3, 60},  // a sliver of a ring
      {"a long name of a group", 2, 60},
      {"abcd", 40, 3},  // too low for the smallest size
      {"abcd", 0, 40},
  };
  LabelText text;
  for (const Case& c : cases) {
    EXPECT_FALSE(text.roomTest().mayFit(c.name, text.widthBound().perPixel(c.name), c.width, c.height))
        << c.name;
    EXPECT_EQ(text.fitLine(QString::fromStdString(c.name), c.width, c.height, 14).size, 0) << c.name;
  }
}

TEST(LabelFit, PathRoomsMeasureThePathAsDrawn) {
  using namespace mrv::testing;
  SceneGraph s;
  auto* paths = s.graph->getProperty<CoordVectorProperty>("viewLabelPaths");
  const std::vector<std::vector<Coord>> cases = {
      {},
      {Coord(3, 4, 0)},
      {Coord(-40, 30, 0), Coord(40, 30, 0)},
      {Coord(10, 0, 0), Coord(7.07f, 7.07f, 0), Coord(0, 10, 0), Coord(-7.07f, 7.07f, 0)},
  };
  std::vector<node> nodes;
  for (const std::vector<Coord>& path : cases) {
    nodes.push_back(s.addNode(Coord(0, 0, 0), Size(4, 4, 1), Color(200, 200, 200)));
    paths->setNodeValue(nodes.back(), path);
  }
  GlGraphRenderingParameters parameters;
  const RenderFrame frame(*s.graph, Picture::camera(), parameters);
  LabelText text;
  const PathLabelRooms rooms(frame, text.roomTest(), 0.9, 0.8);
  for (size_t i = 0; i < cases.size(); ++i) {
    std::vector<Point2> mapped;
    for (const Coord& c : cases[i]) mapped.push_back(frame.mapping.map(c));
    EXPECT_EQ(rooms.length(nodes[i]), pathLength(mapped)) << "path " << i;
  }
}

}  // namespace
}  // namespace mrv
