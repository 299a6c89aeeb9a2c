// What the benchmarks that run the view in an offscreen QApplication share:
// the plugin folder loaded as the application loads it, and a stream buffer
// that swallows what the view prints while it is timed. A benchmark using it
// is declared with mrv_bench_loads_plugins (bench/CMakeLists.txt).
#pragma once

#include <cstdlib>
#include <iostream>
#include <streambuf>
#include <string>
#include <vector>

#include "core/PluginLister.h"

namespace mrv::bench {

// Loads every plugin library of $MORVANE_PLUGIN_DIR, else of this build's
// plugin folder, and writes what failed to stderr.
inline void loadPlugins() {
  const char* dir = std::getenv("MORVANE_PLUGIN_DIR");
  std::vector<std::string> errors;
  PluginLister::loadPluginsFromDir(dir != nullptr ? dir : MORVANE_BENCH_PLUGIN_DIR, &errors);
  for (const std::string& e : errors) std::cerr << e << "\n";
}

class DiscardBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return traits_type::not_eof(c); }
};

}  // namespace mrv::bench
