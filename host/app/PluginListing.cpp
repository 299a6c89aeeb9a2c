/*
 * Walks the names the plugin lister returns and joins each one's description and library into a
 * tab-separated line, flushing the stream once after the last.
 */
#include "PluginListing.h"

#include "core/PluginLister.h"

namespace mrv {

void listPlugins(std::ostream& out) {
  for (const std::string& name : PluginLister::availablePlugins()) {
    const Plugin& info = PluginLister::pluginInformation(name);
    out << info.name() << '\t' << info.category() << '\t' << info.group() << '\t' << info.author() << '\t'
        << info.date() << '\t' << info.info() << '\t' << info.release() << '\t' << info.morvaneRelease()
        << '\t' << info.icon() << '\t' << PluginLister::pluginLibrary(name) << '\n';
  }
  out.flush();
}

}  // namespace mrv
