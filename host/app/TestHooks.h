// Scripted runs of the desktop window, so that tests can drive the real
// window under a virtual display without a person:
//   MORVANE_TEST_SCREENSHOT=FILE   once the window is shown and laid out it
//                                  grabs itself into FILE (PNG)
//   MORVANE_TEST_ACTIONS=STEPS     then runs the steps, separated by ';':
//     layout=NAME        picks NAME in the panel's layout list
//     apply              clicks the panel's Apply button
//     screenshot=FILE    grabs the window again
//     quit               ends the application (status 0)
// Each screenshot FILE comes with FILE.regions, lines "window W H",
// "scene X Y W H" and "panel X Y W H" in the picture's pixels, so that a test
// knows where to look. The application ends after the last step. A step that
// cannot be done ends it with status 2 and a "morvane: " line.
#pragma once

class QMainWindow;

namespace mrv {

// Starts the script when either variable is set. False when there is none.
bool startTestHooks(QMainWindow* window);

}  // namespace mrv
