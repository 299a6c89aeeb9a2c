// The quick-access bar: its toggles change the scene's rendering parameters
// and refreshQuickAccessBar shows the parameters as they are.
#include <gtest/gtest.h>

#include <QToolButton>

#include <functional>

#include "GuiTestSupport.h"
#include "gui/QuickAccessBar.h"
#include "ogl/GlGraphComposite.h"

namespace mrv {
namespace {

// Checks both directions between the quick-access bar and the rendering parameters of the scene's
// graph composite: a click must reach the parameters, and parameters set elsewhere must reach the
// buttons through refreshQuickAccessBar. The fixture shows a view on a two-node graph, asks for
// the bar and keeps a pointer to it. A table of toggles pairs button names with parameter
// accessors so that the tests can loop over them. The last test builds its own view, because there
// the bar and the graph must be given before the widget exists.
class QuickAccessBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::application();
    graph_ = test::graphAt({{0, 0, 0}, {10, 0, 0}});
    view_.setGraph(graph_.get());
    test::showView(view_);
    view_.setQuickAccessBarVisible(true);
    bar_ = view_.quickAccessBar();
  }
  // Looked up anew on each call, as the composite can change with the graph. With no graph on the
  // scene the composite is null, so this must not be called then.
  GlGraphRenderingParameters& parameters() {
    return *view_.getGlMainWidget()->getScene()->getGlGraphComposite()->getRenderingParametersPointer();
  }
  QToolButton* button(const char* name) { return bar_->findChild<QToolButton*>(name); }

  // Declared before view_ and so destroyed after it, which keeps the graph alive as long as the
  // view that shows it.
  std::unique_ptr<Graph> graph_;
  test::TestView view_;
  QuickAccessBar* bar_ = nullptr;
};

// Reads and writes the parameter without going through the bar, so a button's effect is checked
// against an independent path.
struct Toggle {
  const char* button;
  std::function<bool(const GlGraphRenderingParameters&)> get;
  std::function<void(GlGraphRenderingParameters&, bool)> set;
};

const std::vector<Toggle>& toggles() {
  static const std::vector<Toggle> all = {
      {"showEdgesButton", [](const GlGraphRenderingParameters& p) { return p.isDisplayEdges(); },
       [](GlGraphRenderingParameters& p, bool on) { p.setDisplayEdges(on); }},
      {"showLabelsButton", [](const GlGraphRenderingParameters& p) { return p.isViewNodeLabel(); },
       [](GlGraphRenderingParameters& p, bool on) { p.setViewNodeLabel(on); }},
      {"labelsScaledButton", [](const GlGraphRenderingParameters& p) { return p.isLabelScaled(); },
       [](GlGraphRenderingParameters& p, bool on) { p.setLabelScaled(on); }},
  };
  return all;
}

TEST_F(QuickAccessBarTest, ClickingAToggleFlipsItsParameterOnly) {
  ASSERT_NE(bar_, nullptr);
  for (const Toggle& t : toggles()) {
    SCOPED_TRACE(t.button);
    QToolButton* b = button(t.button);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->isEnabled());
    const DataSet before = parameters().getParameters();
    const bool was = t.get(parameters());
    int emitted = 0;
    // Counts the first click alone. The lambda refers to a counter local to this iteration, so the
    // connection is cut before the counter goes out of scope.
    auto connection = QObject::connect(bar_, &QuickAccessBar::settingsChanged, [&emitted] { ++emitted; });
    b->click();
    QObject::disconnect(connection);
    EXPECT_EQ(t.get(parameters()), !was);
    EXPECT_EQ(b->isChecked(), !was);
    EXPECT_EQ(emitted, 1);
    // Flipping back restores every parameter.
    b->click();
    // Compares the whole set, so another parameter left altered by the two clicks fails here as
    // well.
    EXPECT_TRUE(parameters().getParameters() == before);
  }
}

TEST_F(QuickAccessBarTest, RefreshShowsParametersChangedElsewhere) {
  // With both values tried, at least one pass needs a button to change, whatever state it started
  // in.
  for (bool on : {false, true}) {
    for (const Toggle& t : toggles()) t.set(parameters(), on);
    bar_->refreshQuickAccessBar();
    for (const Toggle& t : toggles()) {
      SCOPED_TRACE(t.button);
      EXPECT_EQ(button(t.button)->isChecked(), on);
    }
  }
}

TEST_F(QuickAccessBarTest, RefreshChangesNoParameter) {
  parameters().setDisplayEdges(false);
  parameters().setLabelScaled(true);
  const DataSet before = parameters().getParameters();
  bar_->refreshQuickAccessBar();
  EXPECT_TRUE(parameters().getParameters() == before);
}

TEST_F(QuickAccessBarTest, BackgroundColourGoesToTheParameters) {
  // An alpha other than 255 shows that opacity travels along with the colour.
  bar_->setBackgroundColor(QColor(10, 20, 30, 200));
  EXPECT_EQ(parameters().getBackgroundColor(), Color(10, 20, 30, 200));
}

TEST_F(QuickAccessBarTest, WithoutASceneGraphTheTogglesAreDisabled) {
  // Takes the composite away, so parameters() is unusable until the graph is loaded again below.
  view_.loadGraphOnScene(nullptr);
  ASSERT_EQ(view_.getGlMainWidget()->getScene()->getGlGraphComposite(), nullptr);
  for (const char* name : {"showEdgesButton", "showLabelsButton", "labelsScaledButton", "backgroundColorButton"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(button(name)->isEnabled());
  }
  // Nothing to change, and nothing breaks.
  bar_->setBackgroundColor(Qt::red);
  // Loading a graph must enable the buttons by itself; the test calls no refresh.
  view_.loadGraphOnScene(graph_.get());
  EXPECT_TRUE(button("showEdgesButton")->isEnabled());
}

TEST(QuickAccessBarBeforeSetupUi, FollowsTheSceneGraphGivenBeforeTheWidget) {
  test::application();
  std::unique_ptr<Graph> graph = test::graphAt({{0, 0, 0}});
  test::TestView view;
  view.setQuickAccessBarVisible(true);
  view.setGraph(graph.get());
  test::showView(view);
  auto* edges = view.quickAccessBar()->findChild<QToolButton*>("showEdgesButton");
  EXPECT_TRUE(edges->isEnabled());
  const GlGraphRenderingParameters* p =
      view.getGlMainWidget()->getScene()->getGlGraphComposite()->getRenderingParametersPointer();
  EXPECT_EQ(edges->isChecked(), p->isDisplayEdges());
}

}  // namespace
}  // namespace mrv
