// Without a display the window cannot open: the application says so in one
// line that points to --snapshot, instead of a Qt abort. Headless runs need
// no display at all.
#include <QFileInfo>

#include "AppTestSupport.h"

namespace mrv::apptest {
namespace {

// No display at all, and a DISPLAY naming an X server that is not there.
const EnvironmentChanges NoDisplay = {
    {"QT_QPA_PLATFORM", std::nullopt}, {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}};
// A display number no X server on this machine holds (a test or a person may
// run one on any number).
QString unusedDisplay() {
  for (int n = 97; n < 400; ++n)
    if (!QFileInfo::exists(QString("/tmp/.X11-unix/X%1").arg(n)) && !QFileInfo::exists(QString("/tmp/.X%1-lock").arg(n)))
      return QString(":%1").arg(n);
  return ":399";
}
const EnvironmentChanges DeadDisplay = {
    {"QT_QPA_PLATFORM", std::nullopt}, {"DISPLAY", unusedDisplay()}, {"WAYLAND_DISPLAY", std::nullopt}};
const EnvironmentChanges X11WithoutDisplay = {
    {"QT_QPA_PLATFORM", QString("xcb")}, {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}};

class NoDisplayTest : public AppTest {
 protected:
  AppRun runWithout(const EnvironmentChanges& environment, const QStringList& arguments) {
    return runProgram(QString(MORVANE_BINARY), arguments, environment, folder());
  }
};

TEST_F(NoDisplayTest, TheWindowExitsWithALineSuggestingSnapshot) {
  const EnvironmentChanges* environments[] = {&NoDisplay, &DeadDisplay, &X11WithoutDisplay};
  for (const EnvironmentChanges* environment : environments) {
    SCOPED_TRACE(environment == &NoDisplay     ? "no display"
                 : environment == &DeadDisplay ? "dead display"
                                               : "xcb");
    const AppRun run = runWithout(*environment, {sampleGraph()});
    ASSERT_TRUE(run.finished) << run.describe();
    EXPECT_FALSE(run.crashed) << run.describe();
    EXPECT_EQ(run.exitCode, 2) << run.describe();
    const std::vector<std::string> lines = run.errLines();
    ASSERT_EQ(lines.size(), 1u) << run.err;
    EXPECT_EQ(lines[0].rfind("morvane: ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("--snapshot"), std::string::npos) << lines[0];
  }
}

TEST_F(NoDisplayTest, HeadlessRunsNeedNoDisplay) {
  const QStringList runs[] = {{"--snapshot", path("out.png"), "--size", "200x150"},
                              {"--export-drawn", path("out.graphml")},
                              {"--save-state", path("out.json")},
                              {"--list-plugins"}};
  for (const QStringList& arguments : runs) {
    SCOPED_TRACE(arguments.first().toStdString());
    const AppRun run = runWithout(NoDisplay, QStringList{sampleGraph()} + arguments);
    ASSERT_TRUE(run.finished) << run.describe();
    EXPECT_EQ(run.exitCode, 0) << run.describe();
    EXPECT_EQ(run.err, "");
    if (arguments.size() > 1) {
      EXPECT_TRUE(QFileInfo(arguments[1]).size() > 0) << arguments[1].toStdString();
    }
  }
}

}  // namespace
}  // namespace mrv::apptest
