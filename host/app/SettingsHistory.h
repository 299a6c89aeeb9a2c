// Applied settings of the view's panel as undoable steps: each Apply (or
// restored view state) that changed the picture can be undone, which gives
// the view its earlier settings back and rebuilds the picture.
#pragma once

#include <QObject>

#include "core/DataSet.h"

class QUndoStack;

namespace mrv {

class GlMainView;
class Picture;
class ViewReloader;

class SettingsHistory : public QObject {
  Q_OBJECT
 public:
  SettingsHistory(GlMainView* view, Picture* picture, ViewReloader* reloader, QUndoStack* undo, QObject* parent);

  // The panel's Apply.
  void apply();
  // A view state from a file, as one step.
  void restore(const DataSet& state);
  // What the view was last built with, before any unapplied change in the
  // panel: undoing goes back to it.
  void remember();
  // Builds the view with `state`, as an undo or redo does.
  void show(const DataSet& state);

 private:
  void pushIfChanged(const DataSet& before, const QString& text);

  GlMainView* view_;
  Picture* picture_;
  ViewReloader* reloader_;
  QUndoStack* undo_;
  DataSet applied_;
};

}  // namespace mrv
