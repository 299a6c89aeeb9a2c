// The end of a headless run that wrote everything it was asked for. Taking
// apart the view, its working copy and the input graph frees millions of
// small blocks one by one (a third of a second for a million-node SunBurst
// or Geo Treemap) for a process about to end, whose memory the system takes
// back at once. Builds with a sanitizer still tear down, so that their leak
// check sees every object go.
#pragma once

namespace mrv {

// Flushes the standard streams and ends the process with `status`, skipping
// destructors and exit handlers; in a sanitizer build, returns `status`.
int exitWithoutTeardown(int status);

}  // namespace mrv
