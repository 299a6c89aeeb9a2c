// `morvane --snapshot`: the sample graph drawn by each layout, headless, at
// the asked size, as PNG or SVG.
#include <QXmlStreamReader>

#include "AppTestSupport.h"

namespace mrv::apptest {
namespace {

const char* const Layouts[] = {"Squarified Tree Map", "Geo Treemap",     "SunBurst",
                               "Bubble Tree",         "Improved Walker", "Tree Radial"};

// Grouping options of the sample graph: by two properties, and by its
// folder subgraphs.
const QStringList ByAreaAndFolder = {"--hierarchy", "attributes", "--properties",
                                     "area,folder", "--measure",  "lines"};
const QStringList ByFolderSubgraphs = {"--hierarchy", "graph-hierarchy", "--measure", "lines"};
const QStringList BundledOverSubgraphs = {"--hierarchy", "graph-hierarchy", "--measure", "lines", "--bundle"};

// A blank picture is one colour. A drawn one has more than a handful of
// pixels in more than a couple of colours (groups are coloured apart), and
// the view fits the tree to the frame, so the drawing spans most of the
// frame's width or height. A tidy tree of hundreds of leaves is a thin band
// of small nodes, hence the low share of pixels.
constexpr double MinDrawnFraction = 0.002;
constexpr int MinColours = 3;
constexpr double MinSpan = 0.6;

void expectDrawnAndFitted(const QImage& image) {
  const Coverage coverage = coverageOf(image);
  EXPECT_GT(coverage.drawnFraction, MinDrawnFraction);
  EXPECT_GE(coverage.colours, MinColours);
  const double widthSpan = static_cast<double>(coverage.drawnBox.width()) / image.width();
  const double heightSpan = static_cast<double>(coverage.drawnBox.height()) / image.height();
  EXPECT_TRUE(widthSpan >= MinSpan || heightSpan >= MinSpan)
      << "the drawing spans " << widthSpan << " of the width and " << heightSpan << " of the height";
}

struct SnapshotCase {
  const char* layout;
  const QStringList* grouping;
  const char* groupingName;
};

std::vector<SnapshotCase> snapshotCases() {
  std::vector<SnapshotCase> cases;
  for (const char* layout : Layouts) {
    cases.push_back({layout, &ByAreaAndFolder, "attributes"});
    cases.push_back({layout, &ByFolderSubgraphs, "subgraphs"});
    cases.push_back({layout, &BundledOverSubgraphs, "subgraphs_bundled"});
  }
  return cases;
}

std::string caseName(const ::testing::TestParamInfo<SnapshotCase>& info) {
  std::string name = std::string(info.param.layout) + "_" + info.param.groupingName;
  for (char& c : name)
    if (c == ' ') c = '_';
  return name;
}

void PrintTo(const SnapshotCase& c, std::ostream* out) { *out << c.layout << ", " << c.groupingName; }

class LayoutSnapshotTest : public AppTest, public ::testing::WithParamInterface<SnapshotCase> {};

TEST_P(LayoutSnapshotTest, IsADrawnPictureOfTheAskedSize) {
  const SnapshotCase& c = GetParam();
  const QString out = path("out.png");
  const AppRun run = runMorvane(QStringList{sampleGraph(), "--layout", c.layout} + *c.grouping +
                                QStringList{"--size", "640x480", "--snapshot", out});
  ASSERT_TRUE(run.finished && run.exitCode == 0) << run.describe();
  EXPECT_EQ(run.err, "");
  const QImage image(out);
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(640, 480));
  expectDrawnAndFitted(image);
}

// Layouts are deterministic, so the same command draws the same pixels.
TEST_P(LayoutSnapshotTest, TheSameCommandDrawsTheSamePicture) {
  const SnapshotCase& c = GetParam();
  const QStringList options = QStringList{sampleGraph(), "--layout", c.layout} + *c.grouping;
  const AppRun first = runMorvane(options + QStringList{"--size", "320x240", "--snapshot", path("a.png")});
  const AppRun second = runMorvane(options + QStringList{"--size", "320x240", "--snapshot", path("b.png")});
  ASSERT_TRUE(first.exitCode == 0 && second.exitCode == 0) << first.describe() << second.describe();
  const QImage a(path("a.png")), b(path("b.png"));
  ASSERT_FALSE(a.isNull());
  EXPECT_EQ(a.convertToFormat(QImage::Format_ARGB32), b.convertToFormat(QImage::Format_ARGB32));
}

INSTANTIATE_TEST_SUITE_P(SampleGraph, LayoutSnapshotTest, ::testing::ValuesIn(snapshotCases()), caseName);

class SnapshotTest : public AppTest {};

TEST_F(SnapshotTest, SizeOptionSetsThePictureSize) {
  const struct {
    const char* size;
    QSize expected;
  } cases[] = {{"640x480", {640, 480}}, {"301x199", {301, 199}}, {"200x900", {200, 900}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    const QString out = path(QString("size-%1.png").arg(c.size));
    const AppRun run = runMorvane(QStringList{sampleGraph(), "--size", c.size, "--snapshot", out});
    ASSERT_TRUE(run.finished && run.exitCode == 0) << run.describe();
    EXPECT_EQ(QImage(out).size(), c.expected);
  }
}

TEST_F(SnapshotTest, WithoutAGraphTheSampleGraphIsDrawn) {
  const QStringList options = ByAreaAndFolder + QStringList{"--layout", "Geo Treemap", "--size", "320x240"};
  const AppRun implicit = runMorvane(options + QStringList{"--snapshot", path("implicit.png")});
  const AppRun named =
      runMorvane(QStringList{sampleGraph()} + options + QStringList{"--snapshot", path("named.png")});
  ASSERT_TRUE(implicit.exitCode == 0 && named.exitCode == 0) << implicit.describe() << named.describe();
  const QImage a(path("implicit.png")), b(path("named.png"));
  ASSERT_FALSE(a.isNull());
  expectDrawnAndFitted(a);
  EXPECT_EQ(a.convertToFormat(QImage::Format_ARGB32), b.convertToFormat(QImage::Format_ARGB32));
}

// What an SVG document holds: its root element and the root's viewBox, how
// many drawing elements, and whether it parsed to the end.
struct SvgSummary {
  QString root;
  QString viewBox;
  int shapes = 0;
  bool wellFormed = false;
};

SvgSummary readSvg(const QString& file) {
  SvgSummary summary;
  QXmlStreamReader reader(readBytes(file));
  while (!reader.atEnd()) {
    if (reader.readNext() != QXmlStreamReader::StartElement) continue;
    if (summary.root.isEmpty()) {
      summary.root = reader.name().toString();
      summary.viewBox = reader.attributes().value("viewBox").toString();
    }
    const QString name = reader.name().toString();
    if (name == "path" || name == "rect" || name == "polygon" || name == "polyline" || name == "circle" ||
        name == "ellipse" || name == "line" || name == "text" || name == "image")
      ++summary.shapes;
  }
  summary.wellFormed = !reader.hasError();
  return summary;
}

TEST_F(SnapshotTest, AnSvgSnapshotIsAnSvgDocumentOfTheAskedSize) {
  for (const char* layout : {"Squarified Tree Map", "SunBurst"}) {
    SCOPED_TRACE(layout);
    const QString out = path("out.svg");
    const AppRun run = runMorvane(QStringList{sampleGraph(), "--layout", layout} + ByAreaAndFolder +
                                  QStringList{"--size", "640x480", "--snapshot", out});
    ASSERT_TRUE(run.finished && run.exitCode == 0) << run.describe();
    const SvgSummary svg = readSvg(out);
    EXPECT_TRUE(svg.wellFormed);
    EXPECT_EQ(svg.root, "svg");
    EXPECT_EQ(svg.viewBox.simplified(), "0 0 640 480");
    // The sample graph has hundreds of nodes: far more than a frame's worth
    // of shapes.
    EXPECT_GT(svg.shapes, 100);
  }
}

}  // namespace
}  // namespace mrv::apptest
