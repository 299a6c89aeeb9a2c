// As SQLite tests its writes: the real view opened on a tree writes each of
// its outputs (the drawn graph, the PNG and SVG pictures, the view state)
// over a good file while the one output path fails, in turn, at its k-th
// write for every k the whole output takes, then at fsync, at close and at
// the rename. Each time the writer must report the failure with the file and
// the system's reason, keep the good file whole and leave nothing else.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ReliabilitySupport.h"
#include "io/DataSetJson.h"
#include "io/GraphMLExport.h"
#include "io/OutputFile.h"

namespace mrv {
namespace {

namespace fs = std::filesystem;

// The seam's state: which call fails, and how many writes were made.
struct Faults {
  enum Step { None, Write, Fsync, Close, Rename };
  Step step = None;
  int failingWrite = 0;
  int writes = 0;
  int error = 0;
  size_t maxWrite = 4096;
};
Faults faults;

// Writes are cut short, so that a small output too takes a few dozen and
// each of them gets its turn to fail; the loop over partial writes is
// exercised as well.
constexpr int WritesWanted = 24;

ssize_t faultyWrite(int fd, const void* data, size_t size) {
  if (faults.step == Faults::Write && ++faults.writes == faults.failingWrite) {
    errno = faults.error;
    return -1;
  }
  if (faults.step != Faults::Write) ++faults.writes;
  return ::write(fd, data, std::min(size, faults.maxWrite));
}
int faultyFsync(int fd) {
  if (faults.step == Faults::Fsync) {
    errno = faults.error;
    return -1;
  }
  return ::fsync(fd);
}
int faultyClose(int fd) {
  const int closed = ::close(fd);
  if (faults.step == Faults::Close) {
    errno = faults.error;
    return -1;
  }
  return closed;
}
int faultyRename(const char* from, const char* to) {
  if (faults.step == Faults::Rename) {
    errno = faults.error;
    return -1;
  }
  return ::rename(from, to);
}
const OutputSystemCalls FaultyCalls = {faultyWrite, faultyFsync, faultyClose, faultyRename};

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "mrv-fault-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path_)) names.push_back(entry.path().filename().string());
    return names;
  }

 private:
  std::string path_;
};

std::string contentOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

struct Writer {
  const char* name;
  const char* file;
  std::function<bool(test::OpenView&, const std::string& path, std::string& error)> write;
};

void PrintTo(const Writer& w, std::ostream* out) { *out << w.name; }

const Writer writers[] = {
    {"DrawnGraph", "drawn.graphml",
     [](test::OpenView& v, const std::string& path, std::string& error) {
       return exportGraphML(v.working(), path, error);
     }},
    {"Png", "picture.png",
     [](test::OpenView& v, const std::string& path, std::string& error) {
       return v.glWidget()->saveSnapshot(path, 320, 240, error);
     }},
    {"Svg", "picture.svg",
     [](test::OpenView& v, const std::string& path, std::string& error) {
       return v.glWidget()->saveSnapshot(path, 320, 240, error);
     }},
    {"ViewState", "state.json",
     [](test::OpenView& v, const std::string& path, std::string& error) {
       return writeDataSetFile(v.view()->state(), path, error);
     }},
};

class FailingWrite : public ::testing::TestWithParam<Writer> {
 protected:
  static void SetUpTestSuite() { test::application(); }
  void SetUp() override {
    ASSERT_TRUE(test::loadAllPlugins());
    graph_.reset(test::binaryTree(200));
    view_ = std::make_unique<test::OpenView>(graph_.get());
    ASSERT_TRUE(view_->ok());
    view_->configure({2, "Tree Radial"});
    faults = Faults();
    OutputFile::setSystemCalls(&FaultyCalls);
    std::string error;
    ASSERT_TRUE(GetParam().write(*view_, target(), error)) << error;
    good_ = contentOf(target());
    ASSERT_FALSE(good_.empty());
    // The same output again, counted: each of its writes gets its turn.
    faults = Faults();
    faults.maxWrite = std::max<size_t>(16, good_.size() / WritesWanted);
    ASSERT_TRUE(GetParam().write(*view_, target(), error)) << error;
    writes_ = faults.writes;
    ASSERT_EQ(contentOf(target()), good_) << "the output is not the same each time";
  }
  void TearDown() override {
    OutputFile::setSystemCalls(nullptr);
    view_.reset();
  }

  std::string target() const { return folder_.file(GetParam().file); }

  // The write fails as `faults` says, reporting `reason`, and leaves the
  // good file as the folder's only entry.
  void expectFailureKeepsTheGoodFile(const std::string& reason) {
    std::string error;
    EXPECT_FALSE(GetParam().write(*view_, target(), error));
    EXPECT_EQ(error, "cannot write " + target() + ": " + reason);
    EXPECT_EQ(contentOf(target()), good_);
    EXPECT_EQ(folder_.entries(), std::vector<std::string>{GetParam().file});
  }

  ScratchFolder folder_;
  std::unique_ptr<Graph> graph_;
  std::unique_ptr<test::OpenView> view_;
  std::string good_;
  int writes_ = 0;
};

TEST_P(FailingWrite, EveryWriteThatFailsIsReportedAndKeepsTheGoodFile) {
  ASSERT_GE(writes_, WritesWanted) << "too small an output to fail half way";
  for (int k = 1; k <= writes_; ++k) {
    SCOPED_TRACE("write " + std::to_string(k) + " of " + std::to_string(writes_));
    const size_t maxWrite = faults.maxWrite;
    faults = Faults();
    faults.maxWrite = maxWrite;
    faults.step = Faults::Write;
    faults.failingWrite = k;
    faults.error = k % 2 == 0 ? ENOSPC : EFBIG;
    expectFailureKeepsTheGoodFile(std::strerror(faults.error));
  }
}

TEST_P(FailingWrite, AFailingFsyncCloseOrRenameIsReportedAndKeepsTheGoodFile) {
  const std::pair<Faults::Step, int> cases[] = {
      {Faults::Fsync, EIO}, {Faults::Close, EIO}, {Faults::Close, EDQUOT}, {Faults::Rename, EROFS}};
  for (const auto& [step, code] : cases) {
    SCOPED_TRACE(std::to_string(step) + ": " + std::strerror(code));
    faults = Faults();
    faults.step = step;
    faults.error = code;
    expectFailureKeepsTheGoodFile(std::strerror(code));
  }
}

INSTANTIATE_TEST_SUITE_P(Outputs, FailingWrite, ::testing::ValuesIn(writers),
                         [](const ::testing::TestParamInfo<Writer>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mrv
