// The user's edits of the input graph's values, each an undoable command.
// An edit of a value the view uses but does not watch (its measure, a
// property it groups on) reloads the view through the view's own reload
// entry, as an edit of a watched property (a colour, a label) does by itself.
#pragma once

#include <QObject>
#include <QString>

#include <string>

#include "core/Node.h"

class QUndoStack;

namespace mrv {

class Picture;
class ViewReloader;

class GraphEdits : public QObject {
  Q_OBJECT
 public:
  GraphEdits(Picture* picture, ViewReloader* reloader, QUndoStack* undo, QObject* parent);

  QUndoStack* undoStack() const { return undo_; }
  // Edits the value as an undoable command.
  void edit(node n, const std::string& property, const std::string& text);
  // Writes the value (the commands' work). False when the text is refused.
  bool write(node n, const std::string& property, const std::string& text);

  // Whether the graph differs from what was last opened or saved.
  bool unsaved() const;
  void markSaved();

 signals:
  void valueWritten(node n, const std::string& property);

 private:
  Picture* picture_;
  ViewReloader* reloader_;
  QUndoStack* undo_;
  // Set by any write since the last save: what the undo stack cannot tell
  // once the saved state has been undone past and replaced.
  bool writtenSinceSave_ = false;
};

}  // namespace mrv
