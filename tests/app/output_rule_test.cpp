// `morvane` writing its outputs as one rule says: a run that fails touches
// no file that existed before it, whichever output fails and however; the
// output may be the input; pipes and devices are written straight into.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <future>
#include <memory>

#include "AppTestSupport.h"
#include "core/Graph.h"
#include "io/GraphMLImport.h"

namespace mrv::apptest {
namespace {

struct LimitedRun {
  int status = -1;  // exit status, or -1 when killed
  std::string err;
};

// The program under a file-size limit set in the child, with SIGXFSZ
// ignored so that a write past the limit fails with EFBIG instead of
// killing the process.
LimitedRun runUnderFileSizeLimit(const QStringList& arguments, rlim_t limit) {
  std::vector<std::string> args{MORVANE_BINARY};
  for (const QString& a : arguments) args.push_back(a.toStdString());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int pipeFds[2];
  LimitedRun run;
  if (pipe(pipeFds) != 0) return run;
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipeFds[1], 2);
    const int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, 1);
    close(pipeFds[0]);
    signal(SIGXFSZ, SIG_IGN);
    rlimit size{limit, limit};
    setrlimit(RLIMIT_FSIZE, &size);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(pipeFds[1]);
  char buffer[4096];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) run.err.append(buffer, static_cast<size_t>(n));
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

bool isFifo(const QString& path) {
  struct stat info;
  return lstat(path.toLocal8Bit().constData(), &info) == 0 && S_ISFIFO(info.st_mode);
}

class OutputRuleTest : public AppTest {
 protected:
  // A graph file and an old picture, state and drawn graph beside it.
  void SetUp() override {
    AppTest::SetUp();
    graph_ = writeFixture("people.graphml", fixtureGraphML());
    for (const char* name : {"old.png", "old.svg", "old.json", "old.graphml"})
      writeFixture(name, std::string("kept: ") + name);
  }
  void expectOldFilesKept() {
    for (const char* name : {"old.png", "old.svg", "old.json", "old.graphml"})
      EXPECT_EQ(readBytes(path(name)).toStdString(), std::string("kept: ") + name) << name;
    EXPECT_EQ(readBytes(graph_).toStdString(), fixtureGraphML());
  }
  QStringList view() const { return {graph_, "--hierarchy", "attributes", "--properties", "team,role"}; }

  QString graph_;
};

// Each output in turn is written past the limit, alone and as the second
// of two: the run exits 2 naming it and the system's reason, and neither it
// nor the other output nor the input changes.
TEST_F(OutputRuleTest, AWriteUnderAFileSizeLimitFailsAndKeepsEveryOldFile) {
  const QStringList outputs[] = {{"--snapshot", path("old.png"), "--size", "1600x1200"},
                                 {"--snapshot", path("old.svg")},
                                 {"--export-drawn", path("old.graphml")},
                                 {"--export-drawn", graph_},
                                 {"--save-state", path("old.json")}};
  for (const QStringList& output : outputs) {
    SCOPED_TRACE(output.join(' ').toStdString());
    const LimitedRun alone = runUnderFileSizeLimit(view() + output, 200);
    EXPECT_EQ(alone.status, 2) << alone.err;
    EXPECT_NE(alone.err.find("morvane: cannot write " + output[1].toStdString() + ": " + std::strerror(EFBIG)),
              std::string::npos)
        << alone.err;
    const LimitedRun second =
        runUnderFileSizeLimit(view() + QStringList{"--save-state", path("old.json")} + output, 200);
    EXPECT_EQ(second.status, 2) << second.err;
    expectOldFilesKept();
    EXPECT_EQ(entries().size(), 5) << entries().join(' ').toStdString();
  }
}

// The second output cannot be written at all (its folder is missing, or it
// is a folder): the run fails before writing the first one, which may be the
// input itself.
TEST_F(OutputRuleTest, AnOutputThatCannotBeWrittenFailsTheRunBeforeAnyWrite) {
  ASSERT_TRUE(QDir(folder()).mkdir("folder.json"));
  const QString unwritable[] = {path("missing/s.json"), path("folder.json")};
  for (const QString& bad : unwritable) {
    SCOPED_TRACE(bad.toStdString());
    const AppRun run = runMorvane(view() + QStringList{"--export-drawn", graph_, "--snapshot", path("old.png"),
                                                       "--save-state", bad});
    EXPECT_EQ(run.exitCode, 2) << run.describe();
    EXPECT_EQ(run.errLines().size(), 1u) << run.err;
    EXPECT_EQ(run.errLines().at(0).rfind("morvane: cannot write " + bad.toStdString() + ": ", 0), 0u) << run.err;
    expectOldFilesKept();
  }
}

// The last output fails only when it is flushed (a full device): nothing
// was renamed yet, so the outputs before it keep their old content.
TEST_F(OutputRuleTest, AFullDeviceAsTheLastOutputKeepsTheOthersOld) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full here";
  const AppRun run = runMorvane(view() + QStringList{"--snapshot", path("old.png"), "--export-drawn",
                                                     path("old.graphml"), "--save-state", "/dev/full"});
  EXPECT_EQ(run.exitCode, 2) << run.describe();
  EXPECT_EQ(run.errLines(), std::vector<std::string>{std::string("morvane: cannot write /dev/full: ") +
                                                     std::strerror(ENOSPC)});
  expectOldFilesKept();
}

TEST_F(OutputRuleTest, TheInputCanBeTheOutput) {
  const AppRun run = runMorvane(view() + QStringList{"--export-drawn", graph_});
  ASSERT_EQ(run.exitCode, 0) << run.describe();
  ImportError error;
  std::unique_ptr<Graph> drawn(importGraphML(graph_.toStdString(), error));
  ASSERT_TRUE(drawn) << error.toString();
  // The five people and the groups the view made of them.
  EXPECT_GT(drawn->numberOfNodes(), 5u);
  EXPECT_EQ(entries().size(), 5);
}

TEST_F(OutputRuleTest, APipeIsReadWholeFromTheOtherEndAndStaysAPipe) {
  const QString fifo = path("pipe");
  ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  std::future<QByteArray> received = std::async(std::launch::async, [&]() { return readBytes(fifo); });
  const AppRun run = runMorvane(view() + QStringList{"--size", "320x240", "--snapshot", fifo});
  ASSERT_EQ(run.exitCode, 0) << run.describe();
  const QImage picture = QImage::fromData(received.get(), "PNG");
  EXPECT_EQ(picture.size(), QSize(320, 240));
  EXPECT_TRUE(isFifo(fifo));
}

TEST_F(OutputRuleTest, ALinkStaysALinkAndItsFileIsReplaced) {
  ASSERT_TRUE(QFile::link("old.json", path("link.json")));
  const AppRun run = runMorvane(view() + QStringList{"--save-state", path("link.json")});
  ASSERT_EQ(run.exitCode, 0) << run.describe();
  EXPECT_TRUE(QFileInfo(path("link.json")).isSymLink());
  EXPECT_TRUE(readBytes(path("old.json")).startsWith("{"));
}

// However the second names the file, a link or another spelling.
TEST_F(OutputRuleTest, TwoOutputsNamingOneFileAreRefused) {
  ASSERT_TRUE(QFile::link("old.svg", path("link.svg")));
  ASSERT_TRUE(QDir(folder()).mkdir("sub"));
  for (const QString& again : {path("old.svg"), path("sub/../old.svg"), path("link.svg")}) {
    SCOPED_TRACE(again.toStdString());
    const AppRun run = runMorvane(view() + QStringList{"--snapshot", path("old.svg"), "--save-state", again});
    EXPECT_EQ(run.exitCode, 2) << run.describe();
    EXPECT_EQ(run.errLines(), std::vector<std::string>{"morvane: " + again.toStdString() + ": named by two outputs"});
    expectOldFilesKept();
  }
}

// A stream takes one output after the other, as a shell's would.
TEST_F(OutputRuleTest, TwoOutputsIntoOneDeviceAreWritten) {
  const AppRun run = runMorvane(view() + QStringList{"--snapshot", "/dev/null", "--save-state", "/dev/null"});
  EXPECT_EQ(run.exitCode, 0) << run.describe();
}

}  // namespace
}  // namespace mrv::apptest
