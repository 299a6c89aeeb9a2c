/*
 * Checks how GlGraphRenderingParameters turns into a DataSet and back: the key names and value
 * types, a full round trip, sets that hold one key, values of the wrong type and the limits of the
 * label density. Each test builds its own objects, so no state passes between them. Where other
 * settings must stay untouched, whole getParameters results are compared, so that a side effect on
 * an unrelated key fails too.
 */
#include <gtest/gtest.h>

#include <string>

#include "ogl/GlGraphRenderingParameters.h"

namespace mrv {
namespace {

// Each boolean is flipped from its default, and the density is 37, or 38 if the default is already
// 37, so these values differ from a fresh object's whatever the defaults are.
GlGraphRenderingParameters changedParameters() {
  GlGraphRenderingParameters p;
  p.setAntialiasing(!p.isAntialiased());
  p.setDisplayNodes(!p.isDisplayNodes());
  p.setDisplayEdges(!p.isDisplayEdges());
  p.setViewNodeLabel(!p.isViewNodeLabel());
  p.setLabelScaled(!p.isLabelScaled());
  p.setLabelsDensity(p.getLabelsDensity() == 37 ? 38 : 37);
  p.setEdgeColorInterpolate(!p.isEdgeColorInterpolate());
  p.setBackgroundColor(Color(10, 20, 30, 40));
  return p;
}

// The keys are spelled out here because a renamed key or a changed type would still pass a round
// trip, where the same class writes and reads.
TEST(RenderingParameters, KeysAreStableAndTyped) {
  const DataSet d = GlGraphRenderingParameters().getParameters();
  const char* booleans[] = {"antialiased",   "displayNodes", "displayEdges", "viewNodeLabel",
                            "labelScaled", "edgeColorInterpolate"};
  for (const char* key : booleans) EXPECT_EQ(d.getTypeName(key), "bool") << key;
  EXPECT_EQ(d.getTypeName("labelsDensity"), "int");
  EXPECT_EQ(d.getTypeName("backgroundColor"), "color");
}

TEST(RenderingParameters, RoundTripOnAFreshObjectGivesTheSameDataSet) {
  const DataSet original = changedParameters().getParameters();
  GlGraphRenderingParameters fresh;
  // Without this difference the final comparison would hold even if setParameters did nothing.
  ASSERT_NE(fresh.getParameters(), original) << "the changed parameters must differ from the defaults";
  fresh.setParameters(original);
  EXPECT_EQ(fresh.getParameters(), original);
}

// Each key alone changes only its own parameter.
struct PartialCase {
  const char* key;
  // Lambdas without captures convert to this plain function pointer.
  bool (*read)(const GlGraphRenderingParameters&);
};

TEST(RenderingParameters, PartialDataSetSetsOnlyPresentKeys) {
  const PartialCase cases[] = {
      {"antialiased", [](const GlGraphRenderingParameters& p) { return p.isAntialiased(); }},
      {"displayNodes", [](const GlGraphRenderingParameters& p) { return p.isDisplayNodes(); }},
      {"displayEdges", [](const GlGraphRenderingParameters& p) { return p.isDisplayEdges(); }},
      {"viewNodeLabel", [](const GlGraphRenderingParameters& p) { return p.isViewNodeLabel(); }},
      {"labelScaled", [](const GlGraphRenderingParameters& p) { return p.isLabelScaled(); }},
      {"edgeColorInterpolate", [](const GlGraphRenderingParameters& p) { return p.isEdgeColorInterpolate(); }},
  };
  for (const PartialCase& c : cases) {
    GlGraphRenderingParameters p;
    const DataSet before = p.getParameters();
    DataSet partial;
    partial.set(c.key, !c.read(p));
    p.setParameters(partial);
    EXPECT_EQ(c.read(p), !c.read(GlGraphRenderingParameters())) << c.key;
    DataSet after = p.getParameters();
    // Undoing the one change in the result must give back the starting set. With a default of
    // true, the partial set stores false, `after` holds false, and flipping it restores true.
    bool flipped = false;
    after.get(c.key, flipped);
    after.set(c.key, !flipped);
    EXPECT_EQ(after, before) << "only " << c.key << " may change";
  }
}

TEST(RenderingParameters, DensityAndBackgroundAloneAndWrongTypesAreIgnored) {
  GlGraphRenderingParameters p;
  DataSet d;
  d.set("labelsDensity", 100);
  p.setParameters(d);
  EXPECT_EQ(p.getLabelsDensity(), 100);

  // The density is 100 by now, so an accepted 5.0 would show as a change.
  DataSet wrong;
  wrong.set("labelsDensity", 5.0);                  // a double, not an int
  wrong.set("displayEdges", std::string("false"));  // a text, not a bool
  wrong.set("backgroundColor", 3);
  const DataSet before = p.getParameters();
  p.setParameters(wrong);
  EXPECT_EQ(p.getParameters(), before);

  DataSet colour;
  colour.set("backgroundColor", Color(1, 2, 3, 4));
  p.setParameters(colour);
  EXPECT_EQ(p.getBackgroundColor(), Color(1, 2, 3, 4));
  EXPECT_EQ(p.getLabelsDensity(), 100);
}

TEST(RenderingParameters, DensityIsKeptWithinMinusAndPlusHundred) {
  // Pairs of the value given and the value expected: -500 is raised to -100, 250 is lowered to
  // 100, and the limits themselves pass unchanged.
  const int cases[][2] = {{-500, -100}, {-100, -100}, {-30, -30}, {0, 0}, {100, 100}, {250, 100}};
  for (const auto& c : cases) {
    GlGraphRenderingParameters p;
    DataSet d;
    d.set("labelsDensity", c[0]);
    p.setParameters(d);
    EXPECT_EQ(p.getLabelsDensity(), c[1]) << c[0];
  }
}

}  // namespace
}  // namespace mrv
