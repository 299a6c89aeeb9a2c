/*
 * Loads the plugins of one directory into the static registry behind PluginLister, then checks the
 * node shape plugins through it: first their recorded descriptions, then an object made by name.
 * Both tests rely on the suite's set-up having filled that registry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Plugin.h"
#include "core/PluginLister.h"
#include "core/Shapes.h"

namespace mrv {
namespace {

class GlyphRegistry : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::vector<std::string> errors;
    // Runs once, before the suite's first test. Load errors are gathered so that each is reported,
    // and none stops the rest.
    PluginLister::loadPluginsFromDir(MORVANE_TEST_PLUGIN_DIR, &errors);
    for (const std::string& e : errors) ADD_FAILURE() << e;
  }
};

TEST_F(GlyphRegistry, EveryGlyphIsRegisteredByNameWithItsCode) {
  struct Case {
    const char* name;
    int code;
  };
  for (const Case& c : {Case{"2D - Circle", NodeShape::Circle}, Case{"2D - Bubble", NodeShape::Bubble},
                        Case{"2D - Window", NodeShape::Window},
                        Case{"2D - Square", NodeShape::Square}, Case{"2D - Polygon", NodeShape::Polygon}}) {
    // Fatal, so a missing name ends the test before its information is looked up.
    ASSERT_TRUE(PluginLister::pluginExists(c.name)) << c.name;
    const Plugin& p = PluginLister::pluginInformation(c.name);
    EXPECT_EQ(p.name(), c.name);
    EXPECT_EQ(p.id(), c.code) << c.name;
    EXPECT_EQ(p.category(), "Node shape");
    EXPECT_EQ(p.author(), "Morvane Team");
    EXPECT_EQ(p.release(), "1.0");
    EXPECT_EQ(p.morvaneRelease(), "5.3.0");
    EXPECT_FALSE(p.info().empty());
    EXPECT_FALSE(p.date().empty());
    // A substring match leaves the library's directory, prefix and extension free to differ.
    EXPECT_NE(PluginLister::pluginLibrary(c.name).find("morvane-layouts"), std::string::npos);
  }
}

TEST_F(GlyphRegistry, GlyphObjectsCanBeCreated) {
  Plugin* p = PluginLister::createPlugin("2D - Window");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->id(), NodeShape::Window);
  // The caller owns the created object; the non-fatal check above still lets this run.
  delete p;
}

}  // namespace
}  // namespace mrv
