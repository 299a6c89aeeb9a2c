// One edited value of the input graph, undone by writing the old text back
// (a value text reads back to the same value).
#pragma once

#include <QUndoCommand>

#include <string>

#include "core/Node.h"

namespace mrv {

class GraphEdits;

class ValueEditCommand : public QUndoCommand {
 public:
  ValueEditCommand(GraphEdits* edits, node n, std::string property, std::string before, std::string after);
  void undo() override;
  void redo() override;

 private:
  GraphEdits* edits_;
  node node_;
  std::string property_, before_, after_;
};

}  // namespace mrv
