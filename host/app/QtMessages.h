// What Qt writes while the application runs. Qt's own lines would break the
// promise of one "morvane: " line on a failure, and a platform that cannot
// start ends in a Qt abort instead of an exit status; both are handled here.
#pragma once

namespace mrv {

// Routes Qt's messages through the application: notes that concern only Qt
// itself (its runtime folder, the offscreen platform's missing window
// manager) are dropped; the rest reach standard error as Qt writes them.
void installQtMessageFilter();

// While the QApplication is being built: Qt's lines are held back, and a
// platform that cannot start (no X server behind DISPLAY, ...) ends the
// process with status 2 and one line that suggests --snapshot, instead of
// Qt's abort. Ends when the returned guard goes out of scope, writing what
// was held back.
class PlatformStartGuard {
 public:
  PlatformStartGuard();
  ~PlatformStartGuard();
  PlatformStartGuard(const PlatformStartGuard&) = delete;
  PlatformStartGuard& operator=(const PlatformStartGuard&) = delete;
};

}  // namespace mrv
