// The window's size, place and docks as the user left them, back at the
// next start (the user's settings, QSettings).
#pragma once

class QMainWindow;

namespace mrv {

// Restores what save() kept; true when there was something to restore.
bool restoreWindowLayout(QMainWindow* window);
void saveWindowLayout(const QMainWindow* window);

}  // namespace mrv
