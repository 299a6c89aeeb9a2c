// The gui library's images (icons.qrc) under ":/morvane/gui/icons/".
#pragma once

namespace mrv {

// Registers the library's resources; safe to call any number of times.
void initGuiResources();

}  // namespace mrv
