#include "WindowMemory.h"

#include <QMainWindow>
#include <QSettings>

namespace mrv {

namespace {

// Docks and toolbars are found again by object name; a new release that
// arranges them otherwise bumps this, and the old layout is ignored.
constexpr int LayoutVersion = 1;

}  // namespace

bool restoreWindowLayout(QMainWindow* window) {
  QSettings settings;
  const QByteArray geometry = settings.value("window/geometry").toByteArray();
  const QByteArray state = settings.value("window/state").toByteArray();
  const bool restored = !geometry.isEmpty() && window->restoreGeometry(geometry);
  if (!state.isEmpty()) window->restoreState(state, LayoutVersion);
  return restored;
}

void saveWindowLayout(const QMainWindow* window) {
  QSettings settings;
  settings.setValue("window/geometry", window->saveGeometry());
  settings.setValue("window/state", window->saveState(LayoutVersion));
}

}  // namespace mrv
