// The one output rule: regular files replaced whole through a temporary file
// beside them, links followed, pipes and devices written straight into, and
// every failure named with the system's reason.
#include "io/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <future>
#include <string>

#include <gtest/gtest.h>

#include "IoTestSupport.h"

namespace mrv {
namespace {

std::string payload(size_t size) {
  std::string text(size, 'x');
  for (size_t i = 0; i < size; ++i) text[i] = static_cast<char>('a' + i % 26);
  return text;
}

mode_t modeOf(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0 ? info.st_mode : 0;
}

TEST(OutputFile, ReplacingAFileKeepsItsPermissions) {
  test::ScratchDir dir;
  test::writeText(dir.file("f.txt"), "old");
  ASSERT_EQ(chmod(dir.file("f.txt").c_str(), 0640), 0);
  std::string error;
  ASSERT_TRUE(writeOutputFile(dir.file("f.txt"), "new", error)) << error;
  EXPECT_EQ(test::readText(dir.file("f.txt")), "new");
  EXPECT_EQ(modeOf(dir.file("f.txt")) & 07777, 0640u);
  EXPECT_EQ(dir.entryCount(), 1u);
}

// A link names the file it leads to, relative to the link's own folder; the
// link itself stays. A link that leads nowhere yet gets its file made.
TEST(OutputFile, ALinkStaysAndTheFileItLeadsToIsReplaced) {
  test::ScratchDir dir;
  ASSERT_EQ(mkdir(dir.file("data").c_str(), 0755), 0);
  ASSERT_EQ(mkdir(dir.file("links").c_str(), 0755), 0);
  test::writeText(dir.file("data/target.txt"), "old");
  ASSERT_EQ(symlink("../data/target.txt", dir.file("links/to-target").c_str()), 0);
  ASSERT_EQ(symlink("../data/later.txt", dir.file("links/to-later").c_str()), 0);
  std::string error;
  ASSERT_TRUE(writeOutputFile(dir.file("links/to-target"), "new", error)) << error;
  ASSERT_TRUE(writeOutputFile(dir.file("links/to-later"), "made", error)) << error;
  EXPECT_TRUE(S_ISLNK(modeOf(dir.file("links/to-target"))));
  EXPECT_TRUE(S_ISLNK(modeOf(dir.file("links/to-later"))));
  EXPECT_EQ(test::readText(dir.file("data/target.txt")), "new");
  EXPECT_EQ(test::readText(dir.file("data/later.txt")), "made");
}

TEST(OutputFile, AFolderInThePlaceOfTheFileIsRefusedByName) {
  test::ScratchDir dir;
  ASSERT_EQ(mkdir(dir.file("taken").c_str(), 0755), 0);
  std::string error;
  EXPECT_FALSE(writeOutputFile(dir.file("taken"), "x", error));
  EXPECT_EQ(error, "cannot write " + dir.file("taken") + ": " + std::strerror(EISDIR));
  EXPECT_EQ(dir.entryCount(), 1u);
}

TEST(OutputFile, AMissingFolderIsRefusedWithTheSystemsReason) {
  test::ScratchDir dir;
  std::string error;
  EXPECT_FALSE(writeOutputFile(dir.file("none/f.txt"), "x", error));
  EXPECT_EQ(error, "cannot write " + dir.file("none/f.txt") + ": " + std::strerror(ENOENT));
}

// Nothing is replaced until the output is committed: dropping it half way
// leaves the old file and no temporary one.
TEST(OutputFile, AnOutputDroppedBeforeItsCommitLeavesTheOldFile) {
  test::ScratchDir dir;
  test::writeText(dir.file("f.txt"), "old");
  std::string error;
  {
    OutputFile out(dir.file("f.txt"));
    ASSERT_TRUE(out.start(error)) << error;
    const std::string big = payload(300000);
    out.write(big.data(), static_cast<qint64>(big.size()));
    EXPECT_EQ(dir.entryCount(), 2u) << "the temporary file lies beside the target";
    ASSERT_TRUE(out.finish(error)) << error;
  }
  EXPECT_EQ(test::readText(dir.file("f.txt")), "old");
  EXPECT_EQ(dir.entryCount(), 1u);
}

TEST(OutputFile, ADeviceIsWrittenIntoAndStaysADevice) {
  std::string error;
  EXPECT_TRUE(writeOutputFile("/dev/null", payload(200000), error)) << error;
  EXPECT_TRUE(S_ISCHR(modeOf("/dev/null")));
}

// /dev/full takes nothing: the failure shows at the last flush of a small
// output and at the first write of a large one.
TEST(OutputFile, AFullDeviceFailsWithItsReason) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full here";
  for (size_t size : {size_t(10), size_t(300000)}) {
    std::string error;
    EXPECT_FALSE(writeOutputFile("/dev/full", payload(size), error)) << size;
    EXPECT_EQ(error, std::string("cannot write /dev/full: ") + std::strerror(ENOSPC)) << size;
  }
  EXPECT_TRUE(S_ISCHR(modeOf("/dev/full")));
}

TEST(OutputFile, APipeIsReadWholeFromTheOtherEndAndStaysAPipe) {
  test::ScratchDir dir;
  const std::string fifo = dir.file("pipe.png");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string sent = payload(500000);
  std::future<std::string> received = std::async(std::launch::async, [&]() { return test::readText(fifo); });
  std::string error;
  EXPECT_TRUE(writeOutputFile(fifo, sent, error)) << error;
  EXPECT_EQ(received.get(), sent);
  EXPECT_TRUE(S_ISFIFO(modeOf(fifo)));
  EXPECT_EQ(dir.entryCount(), 1u);
}

// A stream named by its descriptor writes where the descriptor points: a
// file opened for appending is added to, never written over or truncated.
TEST(OutputFile, AStreamByNameKeepsItsDescriptorsAppending) {
  test::ScratchDir dir;
  test::writeText(dir.file("log.txt"), "old\n");
  const int fd = ::open(dir.file("log.txt").c_str(), O_WRONLY | O_APPEND);
  ASSERT_GE(fd, 0);
  std::string error;
  EXPECT_TRUE(writeOutputFile("/dev/fd/" + std::to_string(fd), "new\n", error)) << error;
  EXPECT_TRUE(writeOutputFile("/proc/self/fd/" + std::to_string(fd), "newer\n", error)) << error;
  ::close(fd);
  EXPECT_EQ(test::readText(dir.file("log.txt")), "old\nnew\nnewer\n");
  EXPECT_FALSE(writeOutputFile("/dev/fd/" + std::to_string(fd), "x", error));
  EXPECT_EQ(error, "cannot write /dev/fd/" + std::to_string(fd) + ": " + std::strerror(EBADF));
}

TEST(OutputFile, OnlyStreamsAndExistingSpecialFilesAreWrittenStraightThrough) {
  test::ScratchDir dir;
  test::writeText(dir.file("plain"), "x");
  ASSERT_EQ(mkfifo(dir.file("pipe").c_str(), 0600), 0);
  ASSERT_EQ(symlink(dir.file("pipe").c_str(), dir.file("to-pipe").c_str()), 0);
  EXPECT_TRUE(OutputFile::writesStraightThrough("/dev/stdout"));
  EXPECT_TRUE(OutputFile::writesStraightThrough("/dev/fd/1"));
  EXPECT_TRUE(OutputFile::writesStraightThrough("/dev/null"));
  EXPECT_TRUE(OutputFile::writesStraightThrough(dir.file("pipe")));
  EXPECT_TRUE(OutputFile::writesStraightThrough(dir.file("to-pipe")));
  EXPECT_FALSE(OutputFile::writesStraightThrough(dir.file("plain")));
  EXPECT_FALSE(OutputFile::writesStraightThrough(dir.file("missing")));
  EXPECT_FALSE(OutputFile::writesStraightThrough(dir.path()));
}

}  // namespace
}  // namespace mrv
