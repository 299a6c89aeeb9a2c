// Pictures a person can read, end to end: a generated class tree (a CSV node
// table with parent -> child edges, its names in a "name" column) drawn by
// `morvane --label name` in each layout to SVG, whose labels are read back;
// `--color-by` drawing its legend into the same snapshots; the links of the
// node-link trees of a hierarchy the view builds; the tree map filling
// pictures of any shape; and a grouped table naming every group.
#include <QGuiApplication>
#include <QXmlStreamReader>

#include <set>

#include "AppTestSupport.h"
#include "support/SvgLabels.h"

namespace mrv::apptest {
namespace {

using mrv::testing::labelsOverlap;
using mrv::testing::readSvgLabels;
using mrv::testing::SvgLabel;

// The labels' boxes are measured with the label font.
class GuiEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "app_test";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr) {
      qputenv("QT_QPA_PLATFORM", "offscreen");
      app_ = std::make_unique<QGuiApplication>(argc, argv);
    }
  }
  void TearDown() override { app_.reset(); }

 private:
  std::unique_ptr<QGuiApplication> app_;
};

::testing::Environment* const guiEnvironment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

// A root, 6 packages of 3 subpackages of 11 classes: 198 leaves, their
// sizes spread over two orders of magnitude, their names of 3 to 22
// letters, numbered first so that elided names stay told apart.
struct ClassTree {
  std::string nodes = "id,name,size,kind\n", edges = "source,target\n";
  std::vector<std::string> leaves;
  ClassTree() {
    int id = 0;
    const int root = id++;
    nodes += std::to_string(root) + ",root,,package\n";
    const char* words[] = {"Io", "Node", "Layout", "Renderer", "Interpolator", "TransitionSequence"};
    for (int p = 0; p < 6; ++p) {
      const int package = id++;
      nodes += std::to_string(package) + ",package" + std::to_string(p) + ",,package\n";
      edges += std::to_string(root) + "," + std::to_string(package) + "\n";
      for (int s = 0; s < 3; ++s) {
        const int sub = id++;
        nodes += std::to_string(sub) + ",sub" + std::to_string(p) + std::to_string(s) + ",,package\n";
        edges += std::to_string(package) + "," + std::to_string(sub) + "\n";
        for (int c = 0; c < 11; ++c) {
          const int leaf = id++;
          const std::string name = std::to_string(leaf) + words[(leaf * 7) % 6];
          const int size = 100 + (leaf * 37 % 50) * (leaf * 13 % 40);
          nodes += std::to_string(leaf) + "," + name + "," + std::to_string(size) + "," +
                   (c % 3 == 0 ? "class" : c % 3 == 1 ? "interface" : "enum") + "\n";
          edges += std::to_string(sub) + "," + std::to_string(leaf) + "\n";
          leaves.push_back(name);
        }
      }
    }
  }
};

class LabelledSnapshot : public AppTest {
 protected:
  std::vector<SvgLabel> snapshot(const QString& layout, const QStringList& more = {}) {
    return readSvgLabels(picture(layout, "picture.svg", more));
  }
  // The class tree drawn in `layout` into `file`, its bytes.
  QByteArray picture(const QString& layout, const QString& file, const QStringList& more = {},
                     const QString& size = "1600x1000") {
    const ClassTree tree;
    const QString nodes = writeFixture("classes.csv", tree.nodes), edges = writeFixture("edges.csv", tree.edges);
    const QString out = path(file);
    QStringList arguments{nodes,  "--edges",  edges,    "--hierarchy", "graph-relation", "--measure", "size",
                          "--label", "name", "--layout", layout,        "--size",         size,        "--snapshot",
                          out};
    arguments << more;
    const AppRun run = runMorvane(arguments);
    EXPECT_EQ(run.exitCode, 0) << run.describe();
    return readBytes(out);
  }

  static double shareShown(const std::vector<SvgLabel>& labels, const std::vector<std::string>& leaves) {
    std::set<QString> texts;
    for (const SvgLabel& l : labels) texts.insert(l.text);
    int shown = 0;
    for (const std::string& leaf : leaves) {
      const QString name = QString::fromStdString(leaf);
      bool found = texts.count(name) > 0;
      for (const QString& t : texts)
        found = found || (t.endsWith(QChar(0x2026)) && t.size() > 3 && name.startsWith(t.chopped(1)));
      shown += found ? 1 : 0;
    }
    return double(shown) / leaves.size();
  }
};

TEST_F(LabelledSnapshot, EveryLayoutDrawsItsLabelsApartAndAtLeastSevenPixelsHigh) {
  for (const char* layout :
       {"Squarified Tree Map", "Geo Treemap", "SunBurst", "Bubble Tree", "Improved Walker", "Tree Radial"}) {
    const std::vector<SvgLabel> labels = snapshot(layout);
    EXPECT_GT(labels.size(), 10u) << layout;
    for (const SvgLabel& l : labels) EXPECT_GE(l.size, 7) << layout << ": " << l.text.toStdString();
    for (size_t i = 0; i < labels.size(); ++i)
      for (size_t j = i + 1; j < labels.size(); ++j)
        EXPECT_FALSE(labelsOverlap(labels[i], labels[j]))
            << layout << ": " << labels[i].text.toStdString() << " / " << labels[j].text.toStdString();
  }
}

TEST_F(LabelledSnapshot, TheTreeMapAndTheRadialTreeNameMostLeaves) {
  const ClassTree tree;
  EXPECT_GE(shareShown(snapshot("Squarified Tree Map"), tree.leaves), 0.7);
  EXPECT_GE(shareShown(snapshot("Tree Radial"), tree.leaves), 0.85);
}

bool hasText(const std::vector<SvgLabel>& labels, const QString& text) {
  for (const SvgLabel& l : labels)
    if (l.text == text) return true;
  return false;
}

TEST_F(LabelledSnapshot, ColouringByAPropertyDrawsItsLegend) {
  // Text values: the property's name over its values; numbers: a bar from
  // the minimum to the maximum.
  const std::vector<SvgLabel> byKind = snapshot("Squarified Tree Map", {"--color-by", "kind"});
  for (const char* text : {"kind", "class", "interface", "enum", "package"})
    EXPECT_TRUE(hasText(byKind, text)) << text;
  const std::vector<SvgLabel> bySize = snapshot("Tree Radial", {"--color-by", "size"});
  EXPECT_TRUE(hasText(bySize, "size"));
  EXPECT_TRUE(hasText(bySize, "0"));  // the packages have no size
  const std::vector<SvgLabel> plain = snapshot("Tree Radial");
  EXPECT_FALSE(hasText(plain, "size"));
}

// The lines an SVG snapshot draws in the links' colour (HierarchyLinks).
int linkLines(const QByteArray& svg) {
  QXmlStreamReader xml(svg);
  std::vector<bool> inLinks{false};
  int lines = 0;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement()) {
      const auto attributes = xml.attributes();
      bool links = inLinks.back();
      if (attributes.hasAttribute("stroke")) links = attributes.value("stroke") == QLatin1String("#555555");
      inLinks.push_back(links);
      if (links && (xml.name() == QLatin1String("polyline") || xml.name() == QLatin1String("path"))) ++lines;
    } else if (xml.isEndElement()) {
      inLinks.pop_back();
    }
  }
  return lines;
}

TEST_F(LabelledSnapshot, TheNodeLinkTreesOfAHierarchyTheViewBuiltShowItsLinks) {
  // The classes grouped by kind, without edges of their own: every class
  // hangs under its kind's group by a link; the root the view made is gone,
  // and with it the groups' links. The tree map shows its groups by nesting.
  const ClassTree tree;
  const QString nodes = writeFixture("classes.csv", tree.nodes);
  const int classes = int(std::count(tree.nodes.begin(), tree.nodes.end(), '\n')) - 1;
  struct Case {
    const char* layout;
    bool linked;
  };
  for (const Case& c : {Case{"Improved Walker", true}, Case{"Tree Radial", true}, Case{"Squarified Tree Map", false},
                        Case{"Bubble Tree", false}}) {
    const QString out = path("links.svg");
    const AppRun run = runMorvane({nodes, "--hierarchy", "attributes", "--properties", "kind", "--label", "name",
                                   "--layout", c.layout, "--size", "1600x1000", "--snapshot", out});
    ASSERT_EQ(run.exitCode, 0) << run.describe();
    EXPECT_EQ(linkLines(readBytes(out)), c.linked ? classes : 0) << c.layout;
  }
  // A tree read from the graph's own edges shows them, once.
  EXPECT_EQ(linkLines(picture("Improved Walker", "relation.svg")), 0);
}

TEST_F(LabelledSnapshot, TheTidyTreesNamesAreLevelInsideThePictureAndNameEveryPackage) {
  const std::vector<SvgLabel> labels = snapshot("Improved Walker");
  std::set<QString> texts;
  for (const SvgLabel& l : labels) {
    texts.insert(l.text);
    EXPECT_NEAR(l.direction().x(), 1.0, 1e-6) << l.text.toStdString() << " is turned";
    const QRectF box = l.box.boundingRect();
    EXPECT_TRUE(QRectF(0, 0, 1600, 1000).adjusted(-0.5, -0.5, 0.5, 0.5).contains(box)) << l.text.toStdString();
  }
  EXPECT_TRUE(texts.count("root"));
  for (int p = 0; p < 6; ++p) {
    EXPECT_TRUE(texts.count("package" + QString::number(p))) << p;
    for (int s = 0; s < 3; ++s) EXPECT_TRUE(texts.count("sub" + QString::number(p) + QString::number(s))) << p << s;
  }
  const ClassTree tree;
  // 198 leaves in one column of 1000 pixels: a 7-pixel name for every
  // second or third.
  EXPECT_GE(shareShown(labels, tree.leaves), 0.3);
}

TEST_F(LabelledSnapshot, TheTreeMapFillsPicturesOfAnyShape) {
  for (const QString& size : {QString("1600x1000"), QString("700x1000")}) {
    const QImage image = QImage::fromData(picture("Squarified Tree Map", "map.png", {}, size));
    ASSERT_FALSE(image.isNull()) << size.toStdString();
    // The box of what is not the white background.
    int x0 = image.width(), y0 = image.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if ((image.pixel(x, y) & 0xffffff) != 0xffffff) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y),
                                                          y1 = std::max(y1, y);
    EXPECT_GE(double(x1 - x0 + 1) / image.width(), 0.97) << size.toStdString();
    EXPECT_GE(double(y1 - y0 + 1) / image.height(), 0.97) << size.toStdString();
  }
}

// A table grouped on one column, as a user groups a big table: many groups of
// equal weight give cells of 80 to 120 pixels in an 800 x 600 picture, small but
// still able to carry a 7-pixel name in their title band; every group's name
// must be there.
TEST_F(LabelledSnapshot, EveryGroupOfAGroupedTableNamesItsTitleBand) {
  constexpr int Groups = 40, Rows = 20;
  std::string table = "id,g,m\n";
  for (int i = 0; i < Groups * Rows; ++i)
    table += std::to_string(i) + ",g" + std::to_string(i % Groups) + ",1\n";
  const QString out = path("groups.svg");
  const AppRun run = runMorvane({writeFixture("groups.csv", table), "--properties", "g", "--measure", "m", "--size",
                                 "800x600", "--snapshot", out});
  ASSERT_EQ(run.exitCode, 0) << run.describe();
  std::set<QString> texts;
  for (const SvgLabel& l : readSvgLabels(readBytes(out))) texts.insert(l.text);
  for (int g = 0; g < Groups; ++g) EXPECT_TRUE(texts.count("g: g" + QString::number(g))) << "g" << g;
}

}  // namespace
}  // namespace mrv::apptest
