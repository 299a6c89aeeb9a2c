// The desktop window built in the test's own process, as main() builds it,
// and driven with synthetic events on the offscreen platform: a small tree
// of known shape, the points of its nodes on screen, waiting for flights and
// for the event loop, and the user's settings kept in a folder of the test.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include <functional>
#include <memory>
#include <string>

#include "CameraFlight.h"
#include "MainWindow.h"
#include "Picture.h"
#include "ViewFactory.h"
#include "core/Graph.h"
#include "core/Properties.h"
#include "gui/GlMainView.h"
#include "io/GraphMLImport.h"
#include "io/ImportError.h"
#include "ogl/GlMainWidget.h"
#include "ogl/VisualProperties.h"
#include "support/ViewFixture.h"

namespace mrv::windowtest {

// flare's shape, small: flare > analytics > cluster, graph and flare > vis >
// data, axis, with a size on every leaf. Its edges are the tree itself.
inline std::string flareGraphML() {
  return R"(<?xml version="1.0" encoding="UTF-8"?>
<graphml xmlns="http://graphml.graphdrawing.org/xmlns">
  <key id="viewLabel" for="node" attr.name="viewLabel" attr.type="string"/>
  <key id="size" for="node" attr.name="size" attr.type="double"/>
  <key id="kind" for="node" attr.name="kind" attr.type="string"/>
  <graph id="flare" edgedefault="directed">
    <node id="flare"><data key="viewLabel">flare</data><data key="kind">package</data></node>
    <node id="analytics"><data key="viewLabel">analytics</data><data key="kind">package</data></node>
    <node id="cluster"><data key="viewLabel">cluster</data><data key="kind">package</data></node>
    <node id="graph"><data key="viewLabel">graph</data><data key="kind">package</data></node>
    <node id="vis"><data key="viewLabel">vis</data><data key="kind">package</data></node>
    <node id="data"><data key="viewLabel">data</data><data key="kind">package</data></node>
    <node id="axis"><data key="viewLabel">axis</data><data key="kind">package</data></node>
    <node id="Agglomerative"><data key="viewLabel">AgglomerativeCluster</data><data key="size">3938</data><data key="kind">class</data></node>
    <node id="Community"><data key="viewLabel">CommunityStructure</data><data key="size">3812</data><data key="kind">class</data></node>
    <node id="Betweenness"><data key="viewLabel">BetweennessCentrality</data><data key="size">3534</data><data key="kind">class</data></node>
    <node id="LinkDistance"><data key="viewLabel">LinkDistance</data><data key="size">5731</data><data key="kind">class</data></node>
    <node id="DataList"><data key="viewLabel">DataList</data><data key="size">19788</data><data key="kind">class</data></node>
    <node id="DataSprite"><data key="viewLabel">DataSprite</data><data key="size">10349</data><data key="kind">class</data></node>
    <node id="Axes"><data key="viewLabel">Axes</data><data key="size">1302</data><data key="kind">class</data></node>
    <node id="Axis"><data key="viewLabel">Axis</data><data key="size">24593</data><data key="kind">class</data></node>
    <edge source="flare" target="analytics"/><edge source="flare" target="vis"/>
    <edge source="analytics" target="cluster"/><edge source="analytics" target="graph"/>
    <edge source="vis" target="data"/><edge source="vis" target="axis"/>
    <edge source="cluster" target="Agglomerative"/><edge source="cluster" target="Community"/>
    <edge source="graph" target="Betweenness"/><edge source="graph" target="LinkDistance"/>
    <edge source="data" target="DataList"/><edge source="data" target="DataSprite"/>
    <edge source="axis" target="Axes"/><edge source="axis" target="Axis"/>
  </graph>
</graphml>
)";
}

inline Graph* readGraphML(const std::string& text) {
  ImportError error;
  Graph* graph = importGraphMLFromBytes(text, "fixture.graphml", error);
  EXPECT_NE(graph, nullptr) << error.toString();
  return graph;
}

// Runs the event loop for `ms` milliseconds at least.
inline void settle(int ms = 30) {
  QCoreApplication::processEvents();
  QTest::qWait(ms);
  QCoreApplication::processEvents();
}

inline bool waitFor(const std::function<bool()>& done, int timeoutMs = 5000) {
  return QTest::qWaitFor(done, timeoutMs);
}

// A window on its own settings folder, with the plugin folder loaded.
class WindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    test::application();
    QCoreApplication::setOrganizationName("morvane-tests");
    QCoreApplication::setApplicationName("window-tests");
  }
  void SetUp() override {
    ASSERT_TRUE(test::loadAllPlugins());
    ASSERT_TRUE(settingsFolder_.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder_.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder_.path());
    QSettings().clear();
  }
  void TearDown() override { window_.reset(); }

  // The window on `graph` (owned by it) with `settings`, at `size` (an
  // invalid size keeps what the window restored).
  MainWindow* open(Graph* graph, const test::Settings& settings, const std::string& file = "fixture.graphml",
                   const QSize& size = QSize(1000, 700)) {
    std::string error;
    GlMainView* view = createHierarchyView(error);
    EXPECT_NE(view, nullptr) << error;
    Options options;
    options.graphPath = file;
    window_ = std::make_unique<MainWindow>(options, graph, view, test::stateOf(settings));
    if (size.isValid()) window_->resize(size);
    window_->show();
    window_->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    settle(50);
    scene()->setFocus();
    return window_.get();
  }
  MainWindow* openFlare(const QSize& size = QSize(1000, 700)) {
    return open(readGraphML(flareGraphML()), {2, "Squarified Tree Map", {}, false, "size"}, "fixture.graphml", size);
  }

  GlMainWidget* scene() const { return window_->view()->getGlMainWidget(); }
  Graph* drawn() const { return window_->picture()->drawnGraph(); }
  Graph* input() const { return window_->picture()->inputGraph(); }
  // The drawn node labelled `label`.
  node drawnNode(const std::string& label) const {
    auto* labels = drawn()->getProperty<StringProperty>("viewLabel");
    for (node n : drawn()->nodes())
      if (labels->getNodeValue(n) == label) return n;
    ADD_FAILURE() << "no drawn node " << label;
    return node();
  }
  node inputNode(const std::string& label) const {
    auto* labels = input()->getProperty<StringProperty>("viewLabel");
    for (node n : input()->nodes())
      if (labels->getNodeValue(n) == label) return n;
    ADD_FAILURE() << "no input node " << label;
    return node();
  }
  // The widget pixel at the centre of a drawn node.
  QPoint pixelOf(node n) const {
    const VisualProperties p = VisualProperties::of(*drawn());
    Camera camera = scene()->getScene()->getCamera();
    camera.setViewport(scene()->width(), scene()->height());
    double x, y;
    camera.sceneToScreen(p.position(n), x, y);
    return QPoint(int(x), int(y));
  }
  QImage picture() const { return scene()->createPicture(0, 0); }
  void waitForLanding() {
    EXPECT_TRUE(waitFor([this] { return !window_->cameraFlight()->flying(); }));
    settle();
  }

  std::unique_ptr<MainWindow> window_;

 private:
  QTemporaryDir settingsFolder_;
};

}  // namespace mrv::windowtest
