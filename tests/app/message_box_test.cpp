// A message box that opens in a headless run is written to standard error
// and accepted, so the run goes on and ends by itself; after a critical one
// the run fails and writes nothing.
#include "AppTestSupport.h"

namespace mrv::apptest {
namespace {

const char* const NotATreeLine =
    "morvane: message box \"Tree Map View error\": The input graph is not a tree can't use it to generate "
    "the "
    "treemap";

// Edges 0 -> 1, 0 -> 2, 2 -> 3: a rooted tree.
std::string treeGraphML() {
  return R"(<?xml version="1.0" encoding="UTF-8"?>
<graphml xmlns="http://graphml.graphdrawing.org/xmlns">
  <key id="viewLabel" for="node" attr.name="viewLabel" attr.type="string"/>
  <graph id="tree" edgedefault="directed">
    <node id="a"><data key="viewLabel">root</data></node>
    <node id="b"><data key="viewLabel">left</data></node>
    <node id="c"><data key="viewLabel">right</data></node>
    <node id="d"><data key="viewLabel">leaf</data></node>
    <edge source="a" target="b"/>
    <edge source="a" target="c"/>
    <edge source="c" target="d"/>
  </graph>
</graphml>
)";
}

class MessageBoxTest : public AppTest {};

// The fixture's edges hold a cycle, so "use graph relation" has no tree:
// the reload stops with a critical message, and what it left (the nodes
// where the copy put them) is no picture of the data. An output that
// existed before the run keeps its content.
TEST_F(MessageBoxTest, GraphRelationOnAGraphThatIsNotATreeIsLoggedAndFailsTheRunWithoutWriting) {
  const QString graph = writeFixture("people.graphml", fixtureGraphML());
  const QStringList outputs[] = {{"--snapshot", path("out.png")},
                                 {"--snapshot", path("out.svg")},
                                 {"--export-drawn", path("out.graphml")},
                                 {"--save-state", path("out.json")}};
  for (const QStringList& output : outputs) {
    SCOPED_TRACE(output.first().toStdString());
    const AppRun run = runMorvane(QStringList{graph, "--hierarchy", "graph-relation"} + output);
    ASSERT_TRUE(run.finished) << run.describe();
    EXPECT_EQ(run.exitCode, 2) << run.describe();
    EXPECT_EQ(run.errLines(), std::vector<std::string>{NotATreeLine});
    EXPECT_EQ(entries(), QStringList{"people.graphml"});
  }
  const QString old = writeFixture("old.png", "the picture of an earlier run");
  const AppRun run = runMorvane({graph, "--hierarchy", "graph-relation", "--snapshot", old, "--save-state",
                                 path("state.json")});
  EXPECT_EQ(run.exitCode, 2) << run.describe();
  EXPECT_EQ(readBytes(old), QByteArray("the picture of an earlier run"));
  EXPECT_EQ(entries(), (QStringList{"old.png", "people.graphml"}));
}

TEST_F(MessageBoxTest, GraphRelationOnATreeOpensNoMessageBoxAndDrawsIt) {
  const QString graph = writeFixture("tree.graphml", treeGraphML());
  const AppRun run = runMorvane({graph, "--hierarchy", "graph-relation", "--layout", "Improved Walker",
                                 "--size", "320x240", "--snapshot", path("out.png")});
  ASSERT_TRUE(run.finished && run.exitCode == 0) << run.describe();
  EXPECT_EQ(run.err, "");
  const QImage image(path("out.png"));
  ASSERT_FALSE(image.isNull());
  // Four nodes of a tidy tree fill a good part of a small frame.
  EXPECT_GT(coverageOf(image).drawnFraction, 0.02);
}

}  // namespace
}  // namespace mrv::apptest
