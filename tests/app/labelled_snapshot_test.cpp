// Pictures a person can read, end to end: a generated class tree (a CSV node
// table with parent -> child edges, its names in a "name" column) drawn by
// `morvane --label name` in each layout to SVG, whose labels are read back;
// and `--color-by` drawing its legend into the same snapshots.
#include <QGuiApplication>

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
    const ClassTree tree;
    const QString nodes = writeFixture("classes.csv", tree.nodes), edges = writeFixture("edges.csv", tree.edges);
    const QString out = path("picture.svg");
    QStringList arguments{nodes,  "--edges",  edges,    "--hierarchy", "graph-relation", "--measure", "size",
                          "--label", "name", "--layout", layout,        "--size",         "1600x1000", "--snapshot",
                          out};
    arguments << more;
    const AppRun run = runMorvane(arguments);
    EXPECT_EQ(run.exitCode, 0) << run.describe();
    return readSvgLabels(readBytes(out));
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

}  // namespace
}  // namespace mrv::apptest
