// The window's "Label" and "Colour by" selectors, in-process on the
// offscreen platform: choosing in them rewrites the input graph's labels and
// colours, and the legend is part of every picture of the scene widget.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>

#include <memory>

#include "LookToolBar.h"
#include "core/Graph.h"
#include "core/Properties.h"
#include "ogl/GlMainWidget.h"

namespace mrv {
namespace {

// Drives the toolbar as a user would and looks at both of its effects, the property values in the
// graph and the pixels of the scene's picture. The environment makes the one QApplication before
// the tests start, since widgets cannot exist without it. Each test then builds its own Window,
// gives the bar the graph with setGraph, and chooses entries by their text.
class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // Has to come before the application is made, which reads it. A platform set from outside is
    // kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps a reference to argc and uses argv for as long as it lives, so locals on
    // the stack would not do.
    static int argc = 1;
    static char name[] = "look_toolbar_test";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<QApplication>(argc, argv);
  }
  void TearDown() override { app_.reset(); }

 private:
  std::unique_ptr<QApplication> app_;
};

::testing::Environment* const qtEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

// Member order matters: the properties come from graph, and bar is given the address of scene.
struct Window {
  std::unique_ptr<Graph> graph{newGraph()};
  StringProperty* kind = graph->getProperty<StringProperty>("kind");
  StringProperty* label = graph->getProperty<StringProperty>("viewLabel");
  ColorProperty* color = graph->getProperty<ColorProperty>("viewColor");
  GlMainWidget scene;
  LookToolBar bar{&scene};
  // Nodes 0, 2 and 4 are "even", the others "odd". They share one colour, so a difference between
  // them can only come from the colouring.
  Window() {
    for (int i = 0; i < 6; ++i) {
      const node n = graph->addNode();
      kind->setNodeValue(n, i % 2 ? "odd" : "even");
      label->setNodeValue(n, "file" + std::to_string(i));
      color->setNodeValue(n, Color(10, 20, 30));
    }
    scene.resize(400, 300);
  }
  QComboBox* box(const char* name) { return bar.findChild<QComboBox*>(name); }
  void choose(const char* name, const QString& entry) {
    QComboBox* combo = box(name);
    ASSERT_NE(combo, nullptr) << name;
    const int index = combo->findText(entry);
    ASSERT_GE(index, 0) << entry.toStdString();
    combo->setCurrentIndex(index);
    // Setting the index from code does not emit activated, which Qt keeps for a user's choice, so
    // it is sent by hand.
    emit combo->activated(index);
  }
};

// Pixels of the picture's lower right corner unlike its background.
int legendPixels(const QImage& image) {
  // The top left pixel stands for the background, so nothing may be drawn there.
  const QRgb background = image.pixel(0, 0);
  int count = 0;
  // In a 400 x 300 picture this covers x from 266 and y from 200, 134 x 100 pixels.
  for (int y = image.height() * 2 / 3; y < image.height(); ++y)
    for (int x = image.width() * 2 / 3; x < image.width(); ++x) count += image.pixel(x, y) != background ? 1 : 0;
  return count;
}

TEST(LookToolBar, OffersTheGraphsOwnPropertiesBehindTheDefaults) {
  Window w;
  w.bar.setGraph(w.graph.get());
  EXPECT_EQ(w.box("labelChoice")->itemText(0), "(file labels)");
  EXPECT_EQ(w.box("colourByChoice")->itemText(0), "depth");
  // Index 0 is the default and -1 means absent, so at least 1 puts "kind" behind the default.
  EXPECT_GE(w.box("colourByChoice")->findText("kind"), 1);
  // The view's own visual properties are no data to colour by.
  EXPECT_LT(w.box("colourByChoice")->findText("viewColor"), 0);
}

TEST(LookToolBar, ChoosingRewritesLabelsAndColoursAndTheLegendFollows) {
  Window w;
  w.bar.setGraph(w.graph.get());
  // The graph is not shown in the scene, so the corner is empty until the legend is drawn.
  EXPECT_EQ(legendPixels(w.scene.createPicture(400, 300)), 0);
  w.choose("labelChoice", "kind");
  EXPECT_EQ(w.label->getNodeValue(node(1)), "odd");
  w.choose("colourByChoice", "kind");
  EXPECT_NE(w.color->getNodeValue(node(0)), w.color->getNodeValue(node(1)));
  EXPECT_EQ(w.color->getNodeValue(node(0)), w.color->getNodeValue(node(2)));
  EXPECT_GT(legendPixels(w.scene.createPicture(400, 300)), 200);
  w.choose("colourByChoice", "depth");
  EXPECT_EQ(w.color->getNodeValue(node(1)), Color(10, 20, 30));
  EXPECT_EQ(legendPixels(w.scene.createPicture(400, 300)), 0);
  w.choose("labelChoice", "(file labels)");
  EXPECT_EQ(w.label->getNodeValue(node(1)), "file1");
}

TEST(LookToolBar, TheCommandLinesChoicesAreShownAndApplied) {
  Window w;
  // The choices arrive with the graph, and no activated signal is sent: setGraph alone has to
  // select the entries, rewrite the graph and draw the legend.
  w.bar.setGraph(w.graph.get(), "kind", "kind");
  EXPECT_EQ(w.box("labelChoice")->currentText(), "kind");
  EXPECT_EQ(w.box("colourByChoice")->currentText(), "kind");
  EXPECT_EQ(w.label->getNodeValue(node(0)), "even");
  EXPECT_GT(legendPixels(w.scene.createPicture(400, 300)), 200);
}

}  // namespace
}  // namespace mrv
