/*
 * Keeps the node, the property name and both texts, so undo and redo are the same GraphEdits write
 * with a different text.
 */
#include "ValueEditCommand.h"

#include <QString>

#include "GraphEdits.h"

namespace mrv {

ValueEditCommand::ValueEditCommand(GraphEdits* edits, node n, std::string property, std::string before,
                                   std::string after)
    : edits_(edits), node_(n), property_(std::move(property)), before_(std::move(before)), after_(std::move(after)) {
  setText(QString("Edit %1 of node %2").arg(QString::fromStdString(property_)).arg(n.id));
}

void ValueEditCommand::undo() { edits_->write(node_, property_, before_); }

// A QUndoStack calls this on push, so pushing the command already writes `after_`.
void ValueEditCommand::redo() { edits_->write(node_, property_, after_); }

}  // namespace mrv
