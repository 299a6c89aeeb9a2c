// Process-wide facilities of the host's core library.
#pragma once

#include <ostream>
#include <string>

namespace mrv {

// Folder of the host's bitmaps, ending with a separator, so that
// MorvaneBitmapDir + "cylinderTexture.png" names a file. Set when the core
// library is loaded: from the environment variable MORVANE_BITMAP_DIR when
// set, else the share/morvane/bitmaps/ folder beside the library's folder.
extern std::string MorvaneBitmapDir;

// Folder holding the plugin libraries the application loads: the variable
// MORVANE_PLUGIN_DIR when set, else lib/morvane/ beside the core library.
std::string defaultPluginDir();

// The stream warnings go to: standard error unless redirected.
std::ostream& warning();
void setWarningOutput(std::ostream& stream);

}  // namespace mrv
