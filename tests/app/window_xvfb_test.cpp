// The real window on a virtual X display, driven from outside as a person
// drives it: xdotool moves the pointer, clicks and types, ImageMagick's
// import takes screenshots. Resting on a node shows a tooltip window; a
// double-click changes the picture and Backspace gives it back.
// Skips itself only when Xvfb cannot start.
#include <QDir>
#include <QStandardPaths>
#include <QThread>

#include <unistd.h>

#include "AppTestSupport.h"
#include "WindowTestSupport.h"

namespace mrv::apptest {
namespace {

class Display {
 public:
  // A display of its own: two test programs may run at once. A number in
  // use makes Xvfb exit at once; the next one is tried.
  bool start(QString& why) {
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    if (xvfb.isEmpty()) {
      why = "Xvfb is not installed (Debian package xvfb)";
      return false;
    }
    for (int attempt = 0; attempt < 20; ++attempt) {
      name_ = QString(":%1").arg(120 + (int(getpid()) + attempt * 7) % 400);
      server_.start(xvfb, {name_, "-screen", "0", "1600x1000x24", "-nolisten", "tcp"});
      if (!server_.waitForStarted(5000)) continue;
      for (int poll = 0; poll < 100 && server_.state() == QProcess::Running; ++poll) {
        if (answers()) return true;
        QThread::msleep(50);
      }
      if (server_.state() == QProcess::Running) server_.kill();
      server_.waitForFinished(2000);
    }
    why = "Xvfb did not start: " + QString::fromLocal8Bit(server_.readAllStandardError()).trimmed();
    return false;
  }
  ~Display() {
    if (server_.state() != QProcess::NotRunning) {
      server_.terminate();
      if (!server_.waitForFinished(3000)) server_.kill();
    }
  }
  const QString& name() const { return name_; }

 private:
  // Whether a client can talk to the server yet.
  bool answers() const {
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", name_);
    probe.setProcessEnvironment(env);
    probe.start("xdotool", {"getdisplaygeometry"});
    return probe.waitForFinished(5000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
  }

  QProcess server_;
  QString name_;
};

class RealWindow : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    if (QStandardPaths::findExecutable("Xvfb").isEmpty()) GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
    for (const char* tool : {"xdotool", "import", "xprop"})
      ASSERT_FALSE(QStandardPaths::findExecutable(tool).isEmpty())
          << tool << " is missing (scripts/setup.sh installs xdotool, imagemagick and x11-utils)";
    QString why;
    if (!display_.start(why)) GTEST_SKIP() << why.toStdString();
  }
  void TearDown() override {
    if (app_.state() != QProcess::NotRunning) {
      app_.kill();
      app_.waitForFinished(3000);
    }
  }

  QProcessEnvironment environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display_.name());
    env.insert("QT_QPA_PLATFORM", "xcb");
    // The user's own settings stay out of it, and a fresh layout comes up.
    env.insert("XDG_CONFIG_HOME", path("config"));
    return env;
  }
  // Runs a tool on the display; its standard output.
  QString run(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.setProcessEnvironment(environment());
    process.start(tool, arguments);
    process.waitForFinished(15000);
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
  }
  QStringList visibleWindows() { return run("xdotool", {"search", "--onlyvisible", "--class", "morvane"}).split('\n', Qt::SkipEmptyParts); }
  bool tooltipShown() {
    for (const QString& window : visibleWindows())
      if (run("xprop", {"-id", window, "_NET_WM_WINDOW_TYPE"}).contains("_NET_WM_WINDOW_TYPE_TOOLTIP")) return true;
    return false;
  }
  bool waitUntil(const std::function<bool()>& done, int ms) {
    for (int waited = 0; waited < ms; waited += 100) {
      if (done()) return true;
      QThread::msleep(100);
    }
    return done();
  }
  void pointerTo(const QPoint& p) { run("xdotool", {"mousemove", QString::number(p.x()), QString::number(p.y())}); }
  QImage screenshot(const QString& name) {
    run("import", {"-window", "root", path(name)});
    return QImage(path(name)).convertToFormat(QImage::Format_RGB32);
  }
  // The pointer rests where it shows no tooltip over the picture, the
  // tooltip fades, the camera lands: then the picture is shot.
  QImage settledShot(const QString& name) {
    pointerTo(away_);
    QThread::msleep(900);
    return screenshot(name);
  }

  Display display_;
  QProcess app_;
  QPoint away_;
};

TEST_F(RealWindow, HoverShowsATooltipAndBackspaceUndoesADoubleClick) {
  const QString graph = writeFixture("flare.graphml", windowtest::flareGraphML());
  app_.setProcessEnvironment(environment());
  app_.start(QString(MORVANE_BINARY), {graph, "--hierarchy", "graph-relation", "--measure", "size"});
  ASSERT_TRUE(app_.waitForStarted(10000));
  QString window;
  ASSERT_TRUE(waitUntil(
      [&] {
        window = run("xdotool", {"search", "--onlyvisible", "--name", "Hierarchy explorer"}).section('\n', 0, 0);
        return !window.isEmpty();
      },
      20000))
      << "the window did not show: " << app_.readAllStandardError().toStdString();
  QThread::msleep(1500);
  const QString geometry = run("xdotool", {"getwindowgeometry", "--shell", window});
  auto value = [&](const char* key) {
    for (const QString& line : geometry.split('\n'))
      if (line.startsWith(QString(key) + "=")) return line.section('=', 1).toInt();
    return -1;
  };
  const QRect frame(value("X"), value("Y"), value("WIDTH"), value("HEIGHT"));
  ASSERT_GT(frame.width(), 600) << geometry.toStdString();
  // The picture fills the left of the window above the table, and the
  // status bar is below everything that reacts to the pointer.
  const QPoint onPicture = frame.topLeft() + QPoint(frame.width() * 33 / 100, frame.height() * 36 / 100);
  away_ = frame.topLeft() + QPoint(frame.width() / 2, frame.height() - 6);
  const QRect around(onPicture - QPoint(200, 150), QSize(400, 300));

  EXPECT_FALSE(tooltipShown());
  pointerTo(onPicture - QPoint(3, 3));
  pointerTo(onPicture);
  EXPECT_TRUE(waitUntil([&] { return tooltipShown(); }, 3000)) << "no tooltip window within 3 s";
  pointerTo(away_);
  EXPECT_TRUE(waitUntil([&] { return !tooltipShown(); }, 3000)) << "the tooltip stays after leaving";

  // The first click of the double-click selects; the picture to come back
  // to is the one with the node selected.
  pointerTo(onPicture);
  run("xdotool", {"click", "1"});
  const QImage before = settledShot("before.png").copy(around);
  pointerTo(onPicture);
  run("xdotool", {"click", "--repeat", "2", "--delay", "80", "1"});
  const QImage inside = settledShot("inside.png").copy(around);
  EXPECT_GT(differenceFraction(before, inside, inside.rect()), 0.05) << "the double-click changes the picture";
  run("xdotool", {"key", "BackSpace"});
  const QImage back = settledShot("back.png").copy(around);
  EXPECT_EQ(differenceFraction(before, back, back.rect()), 0.0) << "Backspace gives the picture back";

  run("xdotool", {"key", "ctrl+q"});
  EXPECT_TRUE(app_.waitForFinished(10000));
  EXPECT_EQ(app_.exitCode(), 0);
}

}  // namespace
}  // namespace mrv::apptest
