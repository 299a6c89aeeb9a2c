// Resting the pointer on a node shows a tooltip that says what the node is:
// its label, its path from the root, its measure and share of its parent,
// its leaves and its values; leaving it hides the tooltip.
#include "ElementDescription.h"
#include "WindowTestSupport.h"

namespace mrv::windowtest {
namespace {

// Checks the descriptions of nodes and edges in two ways: the first two tests move the pointer and
// read the tooltip that Qt shows, the others call describeNode() or describeEdge() on the window's
// picture and need no waiting. Expected texts are pieces of rich text, so they contain its tags
// and entities. A graph has to be open before drawnNode() can find a label in it.
class Hover : public WindowTest {
 protected:
  // Moves the pointer to `at` and waits for a tooltip other than the one shown.
  QString tooltipAt(const QPoint& at) {
    // With no tooltip in sight the old text counts as empty, so that any text is accepted as new.
    const QString before = QToolTip::isVisible() ? QToolTip::text() : QString();
    // The stop two pixels away makes the second step a real movement even if the pointer already
    // rests at the target.
    QTest::mouseMove(scene(), at - QPoint(2, 2));
    QTest::mouseMove(scene(), at);
    // Moving from one node to another may leave the old tooltip up for a while, hence the
    // comparison with the old text. A timeout gives an empty string, which the callers' checks
    // turn into a failure.
    if (!waitFor([&] { return QToolTip::isVisible() && QToolTip::text() != before; }, 3000)) return QString();
    return QToolTip::text();
  }
};

TEST_F(Hover, TheTooltipOfALeafSaysWhatItIsAndWhereItHangs) {
  openFlare();
  const QString text = tooltipAt(pixelOf(drawnNode("DataList")));
  ASSERT_FALSE(text.isEmpty()) << "no tooltip within the wait";
  EXPECT_TRUE(text.contains("<b>DataList</b>")) << text.toStdString();
  EXPECT_TRUE(text.contains("flare &rsaquo; vis &rsaquo; data &rsaquo; DataList")) << text.toStdString();
  // 19788 of data's 19788 + 10349.
  EXPECT_TRUE(text.contains("19788 (65.7% of data)")) << text.toStdString();
  // A leaf counts itself. The closing "<" keeps 1 from matching the start of a number such as 12.
  EXPECT_TRUE(text.contains("leaves</td><td>&nbsp;1<")) << text.toStdString();
  EXPECT_TRUE(text.contains("kind</td><td>&nbsp;class")) << text.toStdString();
  EXPECT_FALSE(text.contains("viewLabel")) << "how a node is drawn is not one of its values";
}

TEST_F(Hover, AnotherNodeGetsItsOwnTooltipAndNothingHidesIt) {
  openFlare();
  EXPECT_TRUE(tooltipAt(pixelOf(drawnNode("Axis"))).contains("<b>Axis</b>"));
  EXPECT_TRUE(tooltipAt(pixelOf(drawnNode("LinkDistance"))).contains("<b>LinkDistance</b>"));
  // Far outside the picture.
  QTest::mouseMove(scene(), QPoint(2, 2));
  EXPECT_TRUE(waitFor([] { return !QToolTip::isVisible(); }, 3000));
}

TEST_F(Hover, AGroupCountsItsLeavesAndSumsItsMeasure) {
  openFlare();
  Picture& picture = *window_->picture();
  const QString vis = describeNode(picture, drawnNode("vis"));
  // 19788 + 10349 + 1302 + 24593 of the whole 73047.
  EXPECT_TRUE(vis.contains("56032 (76.7% of flare)")) << vis.toStdString();
  EXPECT_TRUE(vis.contains("leaves</td><td>&nbsp;4<")) << vis.toStdString();
  const QString root = describeNode(picture, drawnNode("flare"));
  // The root has no parent to be a share of, so its text names the whole picture instead.
  EXPECT_TRUE(root.contains("73047 (100% of the whole picture)")) << root.toStdString();
  EXPECT_TRUE(root.contains("leaves</td><td>&nbsp;8<")) << root.toStdString();
}

TEST_F(Hover, WithoutAMeasureTheShareCountsLeaves) {
  open(readGraphML(flareGraphML()), {2, "Squarified Tree Map", {}, false, "none"});
  // Four of the eight leaves make 50%. By size it would be about 23%, 17015 of 73047, so the two
  // ways of counting cannot be confused.
  const QString text = describeNode(*window_->picture(), drawnNode("analytics"));
  EXPECT_TRUE(text.contains("share</td><td>&nbsp;50% of flare")) << text.toStdString();
}

TEST_F(Hover, AnEdgeNamesItsTwoEnds) {
  openFlare();
  Graph* graph = drawn();
  edge between;
  for (edge e : graph->edges())
    if (graph->source(e) == drawnNode("vis") && graph->target(e) == drawnNode("data")) between = e;
  // The edge stays invalid if the loop finds none from vis to data, and the test stops before
  // describing it.
  ASSERT_TRUE(between.isValid());
  EXPECT_EQ(describeEdge(*window_->picture(), between), "<b>vis</b> &rarr; <b>data</b>");
}

TEST_F(Hover, OnlyTheFirstTenValuesAreListed) {
  Graph* graph = newGraph();
  for (int k = 0; k < 12; ++k)
    graph->getProperty<DoubleProperty>("p" + std::to_string(k))->setAllNodeValue(k);
  graph->getProperty<StringProperty>("viewLabel")->setNodeValue(graph->addNode(), "only");
  open(graph, {0, "Squarified Tree Map"});
  const QString text = describeNode(*window_->picture(), drawnNode("only"));
  // The values follow the order p0, p1 and so on. Sorted as text, p10 would come right after p1
  // and push p9 out.
  EXPECT_TRUE(text.contains("p9</td>")) << text.toStdString();
  EXPECT_FALSE(text.contains("p10</td>")) << text.toStdString();
  EXPECT_EQ(text.count("<tr>"), DescribedValues + 2) << "ten values, the share and the leaves";
}

}  // namespace
}  // namespace mrv::windowtest
