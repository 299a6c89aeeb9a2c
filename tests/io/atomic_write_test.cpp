// Writes are all or nothing: a failed write leaves the old file as it was
// and no new file behind.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <memory>

#include <gtest/gtest.h>

#include "core/DataSet.h"
#include "core/Graph.h"
#include "io/DataSetJson.h"
#include "io/OutputFile.h"
#include "io/GraphMLExport.h"
#include "IoTestSupport.h"

namespace mrv {
namespace {

// Makes writes past `bytes` fail with EFBIG, even for root, while alive.
class FileSizeLimit {
 public:
  // Lowers only the soft limit and keeps the hard one, so the destructor may raise it again
  // without privileges. SIGXFSZ is ignored first: its default action would end the process before
  // the write could return EFBIG.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Lifts the limit before the old signal handler returns, so no write can meet the low limit with
  // the default action in place.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit saved_;
  void (*previousHandler_)(int);
};

// 65536 bytes, 64 times the 1024-byte limit the tests set.
std::string bigText() { return std::string(64 * 1024, 'x'); }

TEST(AtomicWrite, ReplacesTheFileWhole) {
  test::ScratchDir dir;
  std::string error;
  ASSERT_TRUE(writeOutputFile(dir.file("f.txt"), "first", error)) << error;
  ASSERT_TRUE(writeOutputFile(dir.file("f.txt"), "second", error)) << error;
  EXPECT_EQ(test::readText(dir.file("f.txt")), "second");
  // One entry means that no temporary file stayed beside the target.
  EXPECT_EQ(dir.entryCount(), 1u);
}

TEST(AtomicWrite, AFailingWriteKeepsTheGoodFileAndLeavesNothingElse) {
  test::ScratchDir dir;
  std::string error;
  ASSERT_TRUE(writeOutputFile(dir.file("good.txt"), "good", error)) << error;
  {
    // The limit holds for the whole process, so the block keeps it around the one write under
    // test.
    FileSizeLimit limit(1024);
    EXPECT_FALSE(writeOutputFile(dir.file("good.txt"), bigText(), error));
  }
  EXPECT_NE(error.find("good.txt"), std::string::npos) << error;
  EXPECT_EQ(test::readText(dir.file("good.txt")), "good");
  EXPECT_EQ(dir.entryCount(), 1u);
}

TEST(AtomicWrite, AFailingDataSetWriteKeepsTheGoodFile) {
  test::ScratchDir dir;
  DataSet small, big;
  small.set("a", 1);
  big.set("a", bigText());
  std::string error;
  ASSERT_TRUE(writeDataSetFile(small, dir.file("state.json"), error)) << error;
  // Comparing with the bytes read back keeps the test independent of how the JSON is laid out.
  const std::string before = test::readText(dir.file("state.json"));
  {
    FileSizeLimit limit(1024);
    EXPECT_FALSE(writeDataSetFile(big, dir.file("state.json"), error));
  }
  EXPECT_EQ(test::readText(dir.file("state.json")), before);
  EXPECT_EQ(dir.entryCount(), 1u);
}

TEST(AtomicWrite, AFailingGraphExportLeavesNoFile) {
  test::ScratchDir dir;
  std::unique_ptr<Graph> graph(newGraph());
  // 5000 nodes take far more than 1024 bytes of GraphML, so the export runs into the limit.
  graph->addNodes(5000);
  std::string error;
  {
    FileSizeLimit limit(1024);
    EXPECT_FALSE(exportGraphML(graph.get(), dir.file("g.graphml"), error));
  }
  EXPECT_EQ(dir.entryCount(), 0u);
}

TEST(AtomicWrite, AMissingFolderFailsWithTheReason) {
  test::ScratchDir dir;
  std::string error;
  EXPECT_FALSE(writeOutputFile(dir.file("no/such/folder/f.txt"), "x", error));
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
  EXPECT_EQ(dir.entryCount(), 0u);
}

TEST(AtomicWrite, AFolderInTheWayFailsAndStays) {
  test::ScratchDir dir;
  ASSERT_EQ(mkdir(dir.file("taken").c_str(), 0755), 0);
  std::string error;
  EXPECT_FALSE(writeOutputFile(dir.file("taken"), "x", error));
  // The one entry is the folder itself, so nothing was left next to it.
  EXPECT_EQ(dir.entryCount(), 1u);
  struct stat info;
  ASSERT_EQ(stat(dir.file("taken").c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
}

TEST(AtomicWrite, AReadOnlyFolderFailsAndStaysEmpty) {
  test::ScratchDir dir;
  ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);
  // Root passes the access check in spite of mode 0555, and the write would then succeed.
  // ScratchDir gives the owner its rights back before it removes the folder.
  if (access(dir.path().c_str(), W_OK) == 0) GTEST_SKIP() << "this user writes into read-only folders (root)";
  std::string error;
  EXPECT_FALSE(writeOutputFile(dir.file("f.txt"), "x", error));
  EXPECT_EQ(dir.entryCount(), 0u);
}

}  // namespace
}  // namespace mrv
