// The plugin registry: registration order, descriptors, typed creation,
// deprecated names, unknown names, loading libraries from a folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/Morvane.h"
#include "core/Plugin.h"
#include "core/PluginLister.h"

namespace mrv {
namespace {

// Two plugin interfaces, as views and interactors are.
struct TestInteractorKind : Plugin {
  std::string category() const override { return "Interactor"; }
};
// Neither kind derives from the other, so a request typed for one of them must refuse plugins of
// the other.
struct TestViewKind : Plugin {
  std::string category() const override { return "View"; }
};


// Supplies the descriptors that the test plugins share; only name and release vary. The category
// comes from the plugin's class or its interface, and an id is overridden only where a test needs
// one.
#define MRV_TEST_DESCRIPTORS(NAME, RELEASE)                                 \
  std::string name() const override { return NAME; }                       \
  std::string author() const override { return "tests"; }                  \
  std::string date() const override { return "01/01/2024"; }              \
  std::string info() const override { return "registered by the test"; }  \
  std::string release() const override { return RELEASE; }                \
  std::string morvaneRelease() const override { return "5.3.0"; }

// Derives from Plugin directly and so belongs to neither interface, which lets a test ask for it
// as a view and expect nothing.
class TestCircle : public Plugin {
 public:
  explicit TestCircle(PluginContext*) {}
  std::string category() const override { return "Glyph"; }
  // Differs from the 0 that the empty descriptor of an unknown name gives, so the two cannot be
  // mistaken for each other.
  int id() const override { return 14; }
  MRV_TEST_DESCRIPTORS("Test Circle", "1.2.3")
};

class TestNavigation : public TestInteractorKind {
 public:
  // The old name is declared by the constructor, so it can be known only after an instance has
  // been made.
  explicit TestNavigation(PluginContext*) { declareDeprecatedName("OldTestNavigation"); }
  MRV_TEST_DESCRIPTORS("TestNavigation", "1.0")
};

class TestView : public TestViewKind {
 public:
  explicit TestView(PluginContext*) {}
  MRV_TEST_DESCRIPTORS("TestView", "2.0")
};

// The order of these three lines is the one that KeepsTheOrderOfRegistration expects.
MRV_PLUGIN(TestCircle)
MRV_PLUGIN(TestNavigation)
MRV_PLUGIN(TestView)

class CapturedWarnings {
 public:
  CapturedWarnings() { setWarningOutput(text_); }
  // Runs before text_ is destroyed, so the warning stream is not left on a dead buffer. It goes
  // back to std::cerr and not to whatever was set before, so captures must not be nested.
  ~CapturedWarnings() { setWarningOutput(std::cerr); }
  std::string text() const { return text_.str(); }

 private:
  std::ostringstream text_;
};

std::vector<std::string> registered() {
  auto names = PluginLister::availablePlugins();
  return std::vector<std::string>(names.begin(), names.end());
}

TEST(PluginRegistration, KeepsTheOrderOfRegistration) {
  std::vector<std::string> names = registered();
  // Gives the position of a name, or the size of the list if it is absent. The assertion that
  // TestView lies below the size therefore proves it is there, and the two comparisons after it
  // prove the same for the other names.
  auto at = [&](const std::string& n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
  ASSERT_LT(at("TestView"), static_cast<long>(names.size()));
  EXPECT_LT(at("Test Circle"), at("TestNavigation"));
  EXPECT_LT(at("TestNavigation"), at("TestView"));
  auto views = PluginLister::availablePlugins<TestViewKind>();
  // The exact list holds in whatever order the tests run: the other views registered here are
  // either refused or removed again by their own test.
  EXPECT_EQ(std::vector<std::string>(views.begin(), views.end()), std::vector<std::string>{"TestView"});
}

TEST(PluginRegistration, DescribesEachPlugin) {
  const Plugin& circle = PluginLister::pluginInformation("Test Circle");
  EXPECT_EQ(circle.id(), 14);
  EXPECT_EQ(circle.category(), "Glyph");
  EXPECT_EQ(circle.major(), "1");
  // The release is split at its first dot only: "1.2.3" gives "1" and "2.3", and "5.3.0" gives "5"
  // and "3.0".
  EXPECT_EQ(circle.minor(), "2.3");
  EXPECT_EQ(circle.morvaneMajor(), "5");
  EXPECT_EQ(circle.morvaneMinor(), "3.0");
  EXPECT_EQ(circle.icon(), "");
  EXPECT_EQ(circle.programmingLanguage(), "C++");
  EXPECT_EQ(PluginLister::pluginLibrary("Test Circle"), "") << "linked into the program";
}

// One request by name and type, with the expected outcome. The name field becomes part of the test
// name, so it must be unique and made of letters, digits or underscores.
struct CreationCase {
  const char* name;
  const char* plugin;
  bool asInteractor;  // else as view
  bool created;
};

// gtest prints a parameter into the test list CTest reads; by name, not as
// raw bytes, so the discovered test names are the same in every build.
void PrintTo(const CreationCase& c, std::ostream* os) { *os << c.name; }

class PluginCreation : public ::testing::TestWithParam<CreationCase> {};

TEST_P(PluginCreation, GivesAnObjectOnlyOfTheAskedType) {
  const CreationCase& c = GetParam();
  // The unknown and deprecated names cause warnings, which are kept out of the test output here.
  CapturedWarnings quiet;
  std::unique_ptr<Plugin> object;
  if (c.asInteractor)
    object.reset(PluginLister::getPluginObject<TestInteractorKind>(c.plugin));
  else
    object.reset(PluginLister::getPluginObject<TestViewKind>(c.plugin));
  EXPECT_EQ(object != nullptr, c.created);
  if (object) {
    // The caller owns and deletes what it gets, so it must not be handed the descriptor object
    // that the registry goes on using.
    EXPECT_NE(object.get(), &PluginLister::pluginInformation(c.plugin)) << "a new object each time";
  }
}

// A registered plugin of the wrong kind gives null just as an unknown name does, while a
// deprecated name creates the plugin that replaced it.
INSTANTIATE_TEST_SUITE_P(Cases, PluginCreation,
                         ::testing::Values(CreationCase{"Interactor", "TestNavigation", true, true},
                                           CreationCase{"View", "TestView", false, true},
                                           CreationCase{"ViewAsInteractor", "TestView", true, false},
                                           CreationCase{"GlyphAsView", "Test Circle", false, false},
                                           CreationCase{"Unknown", "No Such Plugin", true, false},
                                           CreationCase{"DeprecatedName", "OldTestNavigation", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PluginDeprecation, AnOldNameWarnsWithTheExactLineAndStillWorks) {
  // Compared with the whole captured text, newline included, so a lookup that warned twice would
  // fail as well.
  const std::string line = "Warning: 'OldTestNavigation' is a deprecated plugin name. Use 'TestNavigation' instead.\n";
  {
    CapturedWarnings warnings;
    std::unique_ptr<TestInteractorKind> object(PluginLister::getPluginObject<TestInteractorKind>("OldTestNavigation"));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->name(), "TestNavigation");
    EXPECT_EQ(warnings.text(), line);
  }
  {
    CapturedWarnings warnings;
    // Comparing addresses shows that both names lead to the same descriptor. Only the old name
    // warns, so the two lookups leave one line.
    EXPECT_EQ(&PluginLister::pluginInformation("OldTestNavigation"), &PluginLister::pluginInformation("TestNavigation"));
    EXPECT_EQ(warnings.text(), line);
  }
  {
    CapturedWarnings warnings;
    EXPECT_TRUE(PluginLister::pluginExists("OldTestNavigation"));
    std::unique_ptr<Plugin> current(PluginLister::createPlugin("TestNavigation"));
    EXPECT_EQ(warnings.text(), "") << "the current name and an existence test do not warn";
  }
}

TEST(PluginUnknown, AnUnknownNameGivesAnEmptyDescriptorAndAWarning) {
  CapturedWarnings warnings;
  // The result is a reference, so an unknown name cannot be told by a null check; the empty texts
  // and the zero id show it.
  const Plugin& none = PluginLister::pluginInformation("No Such Plugin");
  EXPECT_EQ(none.category(), "");
  EXPECT_EQ(none.name(), "");
  EXPECT_EQ(none.id(), 0);
  EXPECT_NE(warnings.text().find("'No Such Plugin'"), std::string::npos) << warnings.text();
  EXPECT_FALSE(PluginLister::pluginExists("No Such Plugin"));
  EXPECT_EQ(PluginLister::createPlugin("No Such Plugin"), nullptr);
  EXPECT_EQ(PluginLister::pluginLibrary("No Such Plugin"), "");
}

// A second factory making a plugin of a registered name.
class ImpostorView : public TestViewKind {
 public:
  explicit ImpostorView(PluginContext*) {}
  // Takes the name of TestView but another release, so the release read back tells which of the
  // two was kept.
  MRV_TEST_DESCRIPTORS("TestView", "9.9")
};

TEST(PluginRegistration, ASecondPluginOfARegisteredNameIsRefused) {
  // Static because the registry is given its address, which must stay valid after this test
  // returns.
  static PluginFactoryOf<ImpostorView> impostor;
  CapturedWarnings warnings;
  const size_t before = registered().size();
  PluginLister::registerPlugin(&impostor);
  EXPECT_EQ(registered().size(), before);
  EXPECT_EQ(PluginLister::pluginInformation("TestView").release(), "2.0");
  EXPECT_NE(warnings.text().find("'TestView'"), std::string::npos);
}

class Temporary : public TestViewKind {
 public:
  explicit Temporary(PluginContext*) { declareDeprecatedName("OldTemporary"); }
  MRV_TEST_DESCRIPTORS("Temporary", "1.0")
};

TEST(PluginRegistration, RemovedPluginsAndTheirOldNamesAreGone) {
  static PluginFactoryOf<Temporary> factory;
  PluginLister::registerPlugin(&factory);
  ASSERT_TRUE(PluginLister::pluginExists("Temporary"));
  PluginLister::removePlugin("Temporary");
  EXPECT_FALSE(PluginLister::pluginExists("Temporary"));
  // The old name has to go together with the plugin, or it would lead to an entry that is no
  // longer there.
  EXPECT_FALSE(PluginLister::pluginExists("OldTemporary"));
  auto names = registered();
  EXPECT_EQ(std::find(names.begin(), names.end(), "Temporary"), names.end());
}

class PluginFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("morvane-plugins-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::create_directories(folder_);
  }
  // Runs even when an assertion ends the test early, and takes the folder's contents with it.
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::filesystem::path folder_;
};

TEST_F(PluginFolder, LoadsEveryLibraryAndReportsTheOnesThatFail) {
  std::filesystem::copy_file(MORVANE_CORE_TEST_PLUGIN, folder_ / "libloaded_test_plugin.so");
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // folder is read.
  std::ofstream(folder_ / "broken.so") << "not a library";
  std::ofstream(folder_ / "readme.txt") << "ignored";
  std::vector<std::string> errors;
  // Of the three files, one loads and is counted, broken.so adds one error, and readme.txt does
  // neither.
  EXPECT_EQ(PluginLister::loadPluginsFromDir(folder_.string(), &errors), 1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("broken.so"), std::string::npos) << errors[0];
  EXPECT_TRUE(PluginLister::pluginExists("Loaded Test Plugin"));
  // The library is reported by file name alone, without its folder.
  EXPECT_EQ(PluginLister::pluginLibrary("Loaded Test Plugin"), "libloaded_test_plugin.so");
}

TEST_F(PluginFolder, AMissingFolderIsAnErrorNamingIt) {
  std::vector<std::string> errors;
  // SetUp creates folder_ but nothing inside it, so this path is certain not to exist.
  const std::string missing = (folder_ / "missing").string();
  EXPECT_EQ(PluginLister::loadPluginsFromDir(missing, &errors), 0);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(missing), std::string::npos);
  std::string error;
  EXPECT_FALSE(PluginLister::loadPluginLibrary(missing + "/none.so", error));
  EXPECT_NE(error.find("none.so"), std::string::npos);
}

}  // namespace
}  // namespace mrv
