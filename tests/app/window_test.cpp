// The desktop window on a virtual X display: it shows the scene and the
// configuration panel, and Apply redraws the scene with the panel's layout.
// The window grabs itself through the application's test hooks
// (MORVANE_TEST_SCREENSHOT, MORVANE_TEST_ACTIONS).
#include <QTextStream>

#include "AppTestSupport.h"

namespace mrv::apptest {
namespace {

struct Regions {
  QSize window;
  QRect scene;
  QRect panel;
};

Regions readRegions(const QString& file) {
  Regions regions;
  QByteArray text = readBytes(file);
  QTextStream stream(&text);
  while (!stream.atEnd()) {
    QString name;
    int x = 0, y = 0, w = 0, h = 0;
    stream >> name;
    if (name == "window") {
      stream >> w >> h;
      regions.window = QSize(w, h);
    } else if (name == "scene" || name == "panel") {
      stream >> x >> y >> w >> h;
      (name == "scene" ? regions.scene : regions.panel) = QRect(x, y, w, h);
    }
  }
  return regions;
}

class WindowTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    xvfbRun_ = QStandardPaths::findExecutable("xvfb-run");
    if (xvfbRun_.isEmpty()) GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb)";
  }

  // The window on the sample graph, grouped by area and folder, driven by
  // `actions` after its first screenshot "first.png".
  AppRun runWindow(const QString& actions) {
    const QStringList arguments{
        "-a",          "-s",         "-screen 0 1600x1000x24", QString(MORVANE_BINARY), sampleGraph(),
        "--hierarchy", "attributes", "--properties",           "area,folder",           "--measure",
        "lines",       "--layout",   "Squarified Tree Map"};
    const EnvironmentChanges environment = {{"QT_QPA_PLATFORM", std::nullopt},
                                            {"MORVANE_TEST_SCREENSHOT", path("first.png")},
                                            {"MORVANE_TEST_ACTIONS", actions}};
    // Two xvfb-run -a started at once may pick the same free display
    // number; the one that loses tries again.
    AppRun run;
    for (int attempt = 0; attempt < 3; ++attempt) {
      run = runProgram(xvfbRun_, arguments, environment, folder());
      if (run.err.find("Xvfb failed to start") == std::string::npos) break;
    }
    return run;
  }

  QString xvfbRun_;
};

TEST_F(WindowTest, TheWindowShowsTheSceneAndThePanel) {
  const AppRun run = runWindow("quit");
  ASSERT_TRUE(run.finished && run.exitCode == 0) << run.describe();
  const QImage shot(path("first.png"));
  ASSERT_FALSE(shot.isNull()) << run.describe();
  const Regions regions = readRegions(path("first.png.regions"));
  EXPECT_EQ(shot.size(), regions.window);
  ASSERT_FALSE(regions.scene.isEmpty());
  ASSERT_FALSE(regions.panel.isEmpty());
  EXPECT_FALSE(regions.scene.intersects(regions.panel));
  // The scene takes the larger part of the window, the dock sits beside it.
  EXPECT_GT(regions.scene.width() * regions.scene.height(), shot.width() * shot.height() / 5);

  const Coverage scene = coverageOf(shot, regions.scene);
  EXPECT_GT(scene.drawnFraction, 0.2) << "the treemap covers most of the scene";
  EXPECT_GE(scene.colours, 6);
  // The panel holds labels, lists and buttons: text in several shades.
  const Coverage panel = coverageOf(shot, regions.panel);
  EXPECT_GT(panel.drawnFraction, 0.02);
  EXPECT_GE(panel.colours, 8);
}

TEST_F(WindowTest, ApplyRedrawsTheSceneWithTheChosenLayout) {
  const AppRun run = runWindow("layout=Tree Radial;screenshot=" + path("chosen.png") +
                               ";apply;screenshot=" + path("applied.png"));
  ASSERT_TRUE(run.finished && run.exitCode == 0) << run.describe();
  const QImage first(path("first.png")), chosen(path("chosen.png")), applied(path("applied.png"));
  ASSERT_FALSE(first.isNull() || chosen.isNull() || applied.isNull()) << run.describe();
  const Regions regions = readRegions(path("first.png.regions"));
  ASSERT_FALSE(regions.scene.isEmpty());

  // Choosing a layout in the panel changes the panel only...
  EXPECT_EQ(differenceFraction(first, chosen, regions.scene), 0.0);
  EXPECT_GT(differenceFraction(first, chosen, regions.panel), 0.0);
  // ...Apply draws the tree anew.
  EXPECT_GT(differenceFraction(chosen, applied, regions.scene), 0.1);
  EXPECT_GT(coverageOf(applied, regions.scene).drawnFraction, 0.02);
}

}  // namespace
}  // namespace mrv::apptest
