// Process-wide facilities: the bitmap and plugin folders, the warning stream.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "core/Morvane.h"

namespace mrv {
namespace {

// Checks the folder settings and the replaceable warning stream. Expected folders go through
// folderText, which normalises the path as text and ends it with a slash; the path must not be
// empty, since back() is read.
std::string folderText(const std::filesystem::path& p) {
  std::string text = p.lexically_normal().string();
  return text.back() == '/' ? text : text + "/";
}

// The build puts the plugins in lib/morvane/ and the bitmaps in share/morvane/bitmaps/.
const std::filesystem::path buildPluginDir = MORVANE_TEST_PLUGIN_DIR;

TEST(Folders, BitmapFolderIsBesideTheCoreLibraryUnlessSetInTheEnvironment) {
  const char* fromEnvironment = std::getenv("MORVANE_BITMAP_DIR");
  // A variable that is set but empty counts as unset.
  if (fromEnvironment != nullptr && *fromEnvironment != '\0')
    EXPECT_EQ(MorvaneBitmapDir, folderText(fromEnvironment));
  else
    EXPECT_EQ(MorvaneBitmapDir, folderText(buildPluginDir / "../../share/morvane/bitmaps"));
  EXPECT_EQ(MorvaneBitmapDir.back(), '/');
}

TEST(Folders, PluginFolderFollowsTheEnvironmentVariable) {
  const char* saved = std::getenv("MORVANE_PLUGIN_DIR");
  // Copied before setenv, which may invalidate the pointer that getenv returned.
  const std::string previous = saved != nullptr ? saved : "";
  setenv("MORVANE_PLUGIN_DIR", "/opt/plugins", 1);
  EXPECT_EQ(defaultPluginDir(), "/opt/plugins/");
  unsetenv("MORVANE_PLUGIN_DIR");
  EXPECT_EQ(defaultPluginDir(), folderText(buildPluginDir));
  if (saved != nullptr) setenv("MORVANE_PLUGIN_DIR", previous.c_str(), 1);
}

TEST(Warnings, GoWhereverTheyAreRedirected) {
  std::ostringstream first, second;
  setWarningOutput(first);
  warning() << "one\n";
  setWarningOutput(second);
  warning() << "two\n";
  // Redirected before the two local streams go out of scope, so that a later warning cannot be
  // written to a destroyed stream.
  setWarningOutput(std::cerr);
  EXPECT_EQ(first.str(), "one\n");
  EXPECT_EQ(second.str(), "two\n");
  EXPECT_EQ(&warning(), &std::cerr);
}

}  // namespace
}  // namespace mrv
