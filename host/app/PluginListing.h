// One line per registered plugin, in registration order.
#pragma once

#include <ostream>

namespace mrv {

// Fields separated by a tab: name, category, group, author, date, info,
// release, morvaneRelease, icon, library file name.
void listPlugins(std::ostream& out);

}  // namespace mrv
