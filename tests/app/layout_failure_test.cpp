// A layout that cannot place the tree leaves the nodes where the working copy
// put them: that is no picture of the data, so a run without a window fails
// with the layout's own words and writes nothing, while a failed bundling
// only leaves the edges straight and says so.
#include <regex>

#include "AppTestSupport.h"
#include "LayoutFailures.h"
#include "core/Graph.h"
#include "gui/GlMainView.h"
#include "support/ViewFixture.h"

namespace mrv::apptest {
namespace {

class LayoutFailureTest : public AppTest {};

// A hierarchy type that names no way of building a tree: the view builds
// none, and the host's layout refuses the empty tree.
const char* const NoTreeState =
    R"({"data": {"configuration": {"HierarchicalConfig": {"hierarchyType": 7}}}})";

TEST_F(LayoutFailureTest, AFailedLayoutFailsTheRunWithItsTextAndWritesNothing) {
  const QString state = writeFixture("state.json", NoTreeState);
  const QString old = writeFixture("old.png", "the picture of an earlier run");
  const QStringList outputs[] = {{"--snapshot", path("out.svg")},
                                 {"--export-drawn", path("out.graphml")},
                                 {"--save-state", path("out.json"), "--snapshot", path("out.png")},
                                 {"--snapshot", old}};
  for (const QStringList& output : outputs) {
    SCOPED_TRACE(output.join(' ').toStdString());
    const AppRun run = runMorvane(QStringList{"--state", state} + output);
    ASSERT_TRUE(run.finished) << run.describe();
    EXPECT_EQ(run.exitCode, 2) << run.describe();
    const std::vector<std::string> lines = run.errLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(std::regex_match(lines.back(), std::regex("morvane: .*sources\\.graphml: the layout "
                                                          "\"Squarified Tree Map\" could not place the tree: .*")))
        << lines.back();
    EXPECT_EQ(entries(), (QStringList{"old.png", "state.json"}));
    EXPECT_EQ(readBytes(old), QByteArray("the picture of an earlier run"));
  }
}

// Without a picture to write, the state is what was asked for: it is written
// as the view holds it, and the failure is said.
TEST_F(LayoutFailureTest, AViewStateAloneIsWrittenAndTheFailureSaid) {
  const QString state = writeFixture("state.json", NoTreeState);
  const AppRun run = runMorvane({"--state", state, "--save-state", path("out.json")});
  ASSERT_TRUE(run.finished) << run.describe();
  EXPECT_EQ(run.exitCode, 0) << run.describe();
  EXPECT_NE(run.err.find("could not place the tree"), std::string::npos) << run.err;
  EXPECT_TRUE(readBytes(path("out.json")).contains("HierarchicalConfig"));
}

TEST(ReloadFailures, OnlyAFailedLayoutOfSomethingToDrawIsAnError) {
  std::unique_ptr<Graph> drawn(newGraph());
  drawn->addNode();
  std::unique_ptr<Graph> empty(newGraph());
  const AlgorithmFailure layout{"Tree Radial", "weights overflow", 3};
  const AlgorithmFailure bundling{"Edge bundling", "no room", 3};
  const AlgorithmFailure emptyBundling{"Edge bundling", "The graph is empty", 0};
  struct Case {
    const char* what;
    std::vector<AlgorithmFailure> failures;
    const Graph* drawn;
    std::string error;
    size_t warnings;
  };
  const Case cases[] = {
      {"nothing failed", {}, drawn.get(), "", 0},
      {"a failed layout of a graph with nodes", {layout}, drawn.get(),
       "the layout \"Tree Radial\" could not place the tree: weights overflow", 0},
      {"a failed layout with nothing drawn", {layout}, empty.get(), "", 0},
      {"a failed bundling", {bundling}, drawn.get(), "", 1},
      {"a bundling of an empty graph", {emptyBundling}, drawn.get(), "", 0},
      {"both: the layout's error, the bundling's warning", {bundling, layout}, drawn.get(),
       "the layout \"Tree Radial\" could not place the tree: weights overflow", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ReloadFailures sorted = reloadFailures(c.failures, c.drawn);
    EXPECT_EQ(sorted.error, c.error);
    EXPECT_EQ(sorted.warnings.size(), c.warnings);
  }
}

// In the window the same failure empties the scene and is told; the next
// reload that gets through shows its picture again.
class LayoutFailureNoticeTest : public test::PluginFolderTest {};

TEST_F(LayoutFailureNoticeTest, AFailedLayoutEmptiesTheSceneAndIsTold) {
  std::unique_ptr<Graph> graph(test::labelledGraph(3));
  test::OpenView view(graph.get());
  ASSERT_TRUE(view.ok());
  std::vector<std::pair<QString, bool>> told;
  LayoutFailureNotice notice(dynamic_cast<GlMainView*>(view.view()),
                             [&](const QString& text, bool error) { told.emplace_back(text, error); }, nullptr);
  view.configure({0, "Improved Walker"});
  EXPECT_TRUE(told.empty());
  ASSERT_NE(view.working(), nullptr);

  view.configure({7, "Improved Walker"});
  ASSERT_EQ(told.size(), 1u);
  EXPECT_TRUE(told[0].second);
  EXPECT_TRUE(told[0].first.contains("could not place the tree")) << told[0].first.toStdString();
  EXPECT_EQ(view.working(), nullptr) << "nodes no layout placed are on the screen";

  view.configure({0, "Improved Walker"});
  EXPECT_EQ(told.size(), 1u);
  ASSERT_NE(view.working(), nullptr);
  EXPECT_EQ(view.working()->numberOfNodes(), 3u);
}

}  // namespace
}  // namespace mrv::apptest
