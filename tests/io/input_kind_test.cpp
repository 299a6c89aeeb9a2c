// What a graph file can be that is no file of a graph: a directory says it
// is one, a pipe or a device is refused without being opened, so that a
// reader that never comes cannot make the import wait.
#include <sys/stat.h>

#include <future>
#include <memory>

#include <gtest/gtest.h>

#include "core/Graph.h"
#include "io/CsvImport.h"
#include "io/GraphFileImport.h"
#include "io/GraphMLImport.h"
#include "IoTestSupport.h"

namespace mrv {
namespace {

TEST(InputKind, ADirectorySaysItIsOneWhateverItsName) {
  test::ScratchDir dir;
  for (const char* name : {"graph.graphml", "table.csv", "links.json", "plain"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(mkdir(dir.file(name).c_str(), 0755), 0);
    ImportError error;
    std::unique_ptr<Graph> graph(importGraphFile(dir.file(name), error));
    EXPECT_FALSE(graph);
    EXPECT_EQ(error.toString(), dir.file(name) + ": it is a directory, not a graph file");
  }
}

TEST(InputKind, AnEdgeTableThatIsADirectorySaysSo) {
  test::ScratchDir dir;
  test::writeText(dir.file("nodes.csv"), "id\na\nb\n");
  ASSERT_EQ(mkdir(dir.file("edges.csv").c_str(), 0755), 0);
  ImportError error;
  std::unique_ptr<Graph> graph(importCsv(dir.file("nodes.csv"), dir.file("edges.csv"), error));
  EXPECT_FALSE(graph);
  EXPECT_EQ(error.toString(), dir.file("edges.csv") + ": cannot read the file (it is a directory)");
}

// Nobody writes into the pipe: an import that opened it would wait for ever.
TEST(InputKind, APipeOrADeviceIsRefusedWithoutWaiting) {
  test::ScratchDir dir;
  ASSERT_EQ(mkfifo(dir.file("pipe.graphml").c_str(), 0600), 0);
  for (const std::string& path : {dir.file("pipe.graphml"), std::string("/dev/zero")}) {
    SCOPED_TRACE(path);
    auto import = std::async(std::launch::async, [path]() {
      ImportError error;
      std::unique_ptr<Graph> graph(importGraphML(path, error));
      return graph ? std::string("imported") : error.toString();
    });
    ASSERT_EQ(import.wait_for(std::chrono::seconds(20)), std::future_status::ready) << "the import waits";
    EXPECT_EQ(import.get(), path + ": cannot read the file (not a regular file)");
  }
}

}  // namespace
}  // namespace mrv
