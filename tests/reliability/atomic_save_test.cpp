// Saving over a good file: a view state (what the application's "save view
// state" writes) or a GraphML export (its "export drawn graph"). Whatever
// stops the write, a full disk, a crash half way, or a place that cannot be
// written, the good file stays as it was.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include <gtest/gtest.h>

#include "core/DataSet.h"
#include "core/Graph.h"
#include "core/Properties.h"
#include "io/DataSetJson.h"
#include "io/GraphMLExport.h"
#include "support/ViewFixture.h"

namespace mrv {
namespace {

namespace fs = std::filesystem;

// Well past the file size limit the failures below impose.
constexpr rlim_t sizeLimit = 4096;

std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (fs::temp_directory_path() / "mrv-save-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchDir() {
    std::error_code ignored;
    fs::permissions(path_, fs::perms::owner_all, ignored);
    fs::remove_all(path_, ignored);
  }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  const std::string& path() const { return path_; }
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path_)) names.push_back(entry.path().filename().string());
    return names;
  }

 private:
  std::string path_;
};

// A writer the application saves through, with a small and a large payload.
struct Writer {
  const char* what;
  std::function<bool(const std::string& path, bool large, std::string& error)> write;
};

// The view's saved state, with two or two thousand selected properties.
DataSet viewState(bool large) {
  test::Settings settings;
  for (int i = 0; i < (large ? 2000 : 2); ++i) settings.selected.push_back("property " + std::to_string(i));
  return test::stateOf(settings);
}

bool writeViewState(const std::string& path, bool large, std::string& error) {
  return writeDataSetFile(viewState(large), path, error);
}

bool exportGraph(const std::string& path, bool large, std::string& error) {
  std::unique_ptr<Graph> g(newGraph());
  g->addNodes(large ? 5000 : 3);
  StringProperty* label = g->getProperty<StringProperty>("viewLabel");
  for (node n : g->nodes()) label->setNodeValue(n, "node " + std::to_string(n.id));
  return exportGraphML(g.get(), path, error);
}

void PrintTo(const Writer& w, std::ostream* out) { *out << w.what; }

const Writer writers[] = {{"view state", writeViewState}, {"GraphML export", exportGraph}};

// Makes writes past the limit fail with EFBIG while alive, even for root.
class FileSizeLimit {
 public:
  FileSizeLimit() {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = sizeLimit;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_;
  void (*previous_)(int);
};

class AtomicSave : public ::testing::TestWithParam<Writer> {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir.path().empty());
    std::string error;
    ASSERT_TRUE(GetParam().write(target(), false, error)) << error;
    good = readText(target());
    ASSERT_FALSE(good.empty());
  }
  std::string target() const { return dir.file("saved"); }

  ScratchDir dir;
  std::string good;
};

TEST_P(AtomicSave, AFullDiskKeepsTheGoodFileAndLeavesNothingElse) {
  std::string error;
  bool written;
  {
    FileSizeLimit limit;
    written = GetParam().write(target(), true, error);
  }
  EXPECT_FALSE(written);
  EXPECT_NE(error.find(target()), std::string::npos) << error;
  EXPECT_EQ(readText(target()), good);
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"saved"});
}

// The process dies half way through the write (the kernel kills it at the
// size limit): the good file is still whole.
TEST_P(AtomicSave, ACrashHalfWayKeepsTheGoodFile) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_DFL);
    rlimit limit{sizeLimit, sizeLimit};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::string error;
    GetParam().write(target(), true, error);
    _exit(0);  // not reached when the write is killed
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the write was expected to be killed at the size limit";
  EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
  EXPECT_EQ(readText(target()), good);
}

TEST_P(AtomicSave, AFolderWhereTheFileShouldBeStaysAFolder) {
  ASSERT_EQ(mkdir(dir.file("folder").c_str(), 0755), 0);
  std::string error;
  EXPECT_FALSE(GetParam().write(dir.file("folder"), false, error));
  EXPECT_NE(error.find("folder"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_directory(dir.file("folder")));
  EXPECT_TRUE(fs::is_empty(dir.file("folder")));
  EXPECT_EQ(readText(target()), good);
  EXPECT_EQ(dir.entries().size(), 2u);
}

// Root writes into read-only folders, so as root the write runs in a child
// that has become an ordinary user first.
TEST_P(AtomicSave, AReadOnlyFolderKeepsTheGoodFile) {
  ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const uid_t nobody = 65534;
    if (getuid() == 0 && (setgid(nobody) != 0 || setuid(nobody) != 0)) _exit(3);
    if (access(dir.path().c_str(), W_OK) == 0) _exit(4);
    std::string error;
    const bool written = GetParam().write(target(), true, error);
    _exit(written ? 1 : error.find(target()) == std::string::npos ? 2 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: written anyway, 2: the error does not name the file, 3: no user to "
                                       "become, 4: the folder is writable";
  EXPECT_EQ(readText(target()), good);
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"saved"});
}

INSTANTIATE_TEST_SUITE_P(Writers, AtomicSave, ::testing::ValuesIn(writers),
                         [](const ::testing::TestParamInfo<Writer>& info) {
                           return std::string(info.param.what).find("state") != std::string::npos ? "ViewState"
                                                                                                  : "GraphMLExport";
                         });

}  // namespace
}  // namespace mrv
