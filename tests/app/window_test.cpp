// The desktop window shows the scene and the configuration panel, and Apply
// redraws the scene with the panel's layout. The window is built in the
// test's process and grabbed as the display would show it.
#include <QComboBox>
#include <QDockWidget>
#include <QPushButton>

#include "AppTestSupport.h"
#include "GraphLoading.h"
#include "WindowTestSupport.h"

namespace mrv::windowtest {
namespace {

using apptest::Coverage;
using apptest::coverageOf;
using apptest::differenceFraction;

class SampleWindow : public WindowTest {
 protected:
  // The window on the sample graph, grouped by area and folder.
  void openSample() {
    std::string error;
    Graph* graph = loadGraph(MORVANE_SAMPLE_GRAPH, std::string(), error);
    ASSERT_NE(graph, nullptr) << error;
    open(graph, {0, "Squarified Tree Map", {"area", "folder"}, false, "lines"}, MORVANE_SAMPLE_GRAPH,
         QSize(1600, 1000));
  }
  QRect regionOf(const QWidget* widget) const {
    return QRect(widget->mapTo(window_.get(), QPoint(0, 0)), widget->size());
  }
  QImage shot() const { return window_->grab().toImage(); }
  QRect sceneRegion() const { return regionOf(scene()); }
  QRect panelRegion() const { return regionOf(window_->findChild<QDockWidget*>("configurationDock")); }
};

TEST_F(SampleWindow, TheWindowShowsTheSceneAndThePanel) {
  openSample();
  const QImage picture = shot();
  const QRect scene = sceneRegion(), panel = panelRegion();
  ASSERT_FALSE(scene.isEmpty());
  ASSERT_FALSE(panel.isEmpty());
  EXPECT_FALSE(scene.intersects(panel));
  // The scene takes the larger part of the window, the dock sits beside it.
  EXPECT_GT(scene.width() * scene.height(), picture.width() * picture.height() / 5);

  const Coverage drawn = coverageOf(picture, scene);
  EXPECT_GT(drawn.drawnFraction, 0.2) << "the treemap covers most of the scene";
  EXPECT_GE(drawn.colours, 6);
  // The panel holds labels, lists and buttons: text in several shades.
  const Coverage controls = coverageOf(picture, panel);
  EXPECT_GT(controls.drawnFraction, 0.02);
  EXPECT_GE(controls.colours, 8);
}

TEST_F(SampleWindow, ApplyRedrawsTheSceneWithTheChosenLayout) {
  openSample();
  const QImage first = shot();
  auto* layouts = window_->findChild<QComboBox*>("layoutComboBox");
  ASSERT_NE(layouts, nullptr);
  layouts->setCurrentIndex(layouts->findText("Tree Radial"));
  settle();
  const QImage chosen = shot();
  window_->findChild<QPushButton*>("applyButton")->click();
  settle(100);
  const QImage applied = shot();

  // Choosing a layout in the panel changes the panel only...
  EXPECT_EQ(differenceFraction(first, chosen, sceneRegion()), 0.0);
  EXPECT_GT(differenceFraction(first, chosen, panelRegion()), 0.0);
  // ...Apply draws the tree anew.
  EXPECT_GT(differenceFraction(chosen, applied, sceneRegion()), 0.1);
  EXPECT_GT(coverageOf(applied, sceneRegion()).drawnFraction, 0.02);
}

}  // namespace
}  // namespace mrv::windowtest
