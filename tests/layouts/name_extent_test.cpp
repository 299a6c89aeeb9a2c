// The layouts leave room for names from an estimate of their width; the
// estimate stands for the renderer's label font, so it is checked against
// that font as Qt measures it.
#include "NameExtent.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <string>

namespace mrv {
namespace {

class NameExtentFont : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "name_extent_test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
  }
  static QFontMetricsF metrics(int pixels) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    return QFontMetricsF(font);
  }
};

TEST_F(NameExtentFont, AsciiNamesMatchTheLabelFont) {
  const QFontMetricsF m = metrics(200);
  ASSERT_EQ(QFontInfo(QFont(QStringLiteral("DejaVu Sans"))).family(), QStringLiteral("DejaVu Sans"));
  for (const std::string name : {"flare", "AgglomerativeCluster", "DelimitedTextConverter", "lll iii", "WWW MMM",
                                 "host/layouts/TreeRadial.cpp", "area: tests", "x_1 = (a+b)*2;"}) {
    const double measured = m.horizontalAdvance(QString::fromStdString(name));
    const NameExtent estimate = estimateNameExtent(name, 200);
    // Kerning only narrows the text, and only a little.
    EXPECT_GE(estimate.width, measured * 0.999) << name;
    EXPECT_LE(estimate.width, measured * 1.03) << name;
    // Qt rounds the ascent and the descent up to whole pixels.
    EXPECT_NEAR(estimate.height, m.ascent() + m.descent(), 2.0) << name;
  }
}

TEST_F(NameExtentFont, OtherScriptsCountOneAverageGlyphPerCodePoint) {
  const QFontMetricsF m = metrics(200);
  for (const std::string name : {"Émile Zola", "Ünïcödé", "Ωμέγα"}) {
    const double measured = m.horizontalAdvance(QString::fromStdString(name));
    const double estimate = estimateNameExtent(name, 200).width;
    EXPECT_GT(estimate, measured * 0.7) << name;
    EXPECT_LT(estimate, measured * 1.3) << name;
  }
}

TEST(NameExtent, ScalesWithTheEmAndIgnoresWhatIsNotDrawn) {
  EXPECT_EQ(estimateNameExtent("", 1).width, 0);
  EXPECT_EQ(estimateNameExtent("", 1).height, 0);
  EXPECT_EQ(estimateNameExtent("\t\n", 1).width, 0);
  const NameExtent one = estimateNameExtent("Graph.cpp", 1), three = estimateNameExtent("Graph.cpp", 3);
  EXPECT_DOUBLE_EQ(three.width, 3 * one.width);
  EXPECT_DOUBLE_EQ(three.height, 3 * one.height);
  EXPECT_DOUBLE_EQ(estimateNameExtent("a\tb", 1).width, estimateNameExtent("ab", 1).width);
}

}  // namespace
}  // namespace mrv
