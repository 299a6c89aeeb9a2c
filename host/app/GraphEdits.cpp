/*
 * Routes value edits through the undo stack: edit records the old and new text in a command, and
 * write is what changes the graph and brings the picture up to date. Whether there is anything to
 * save is worked out from the stack's clean index, with writtenSinceSave_ as the fallback.
 */
#include "GraphEdits.h"

#include <QUndoStack>

#include "Picture.h"
#include "ValueEditCommand.h"
#include "ViewReloader.h"
#include "core/Graph.h"
#include "core/PropertyInterface.h"

namespace mrv {

GraphEdits::GraphEdits(Picture* picture, ViewReloader* reloader, QUndoStack* undo, QObject* parent)
    : QObject(parent), picture_(picture), reloader_(reloader), undo_(undo) {
  // The commands name nodes of the replaced graph, so they must not be undone into the new one.
  connect(picture, &Picture::inputGraphReplaced, this, [this] {
    undo_->clear();
    markSaved();
  });
}

void GraphEdits::edit(node n, const std::string& property, const std::string& text) {
  Graph* graph = picture_->inputGraph();
  PropertyInterface* p = graph != nullptr ? graph->getProperty(property) : nullptr;
  if (p == nullptr || !graph->isElement(n)) return;
  // The stored text, not the displayed one: it reads back exactly.
  undo_->push(new ValueEditCommand(this, n, property, p->getNodeStringValue(n), text));
}

bool GraphEdits::write(node n, const std::string& property, const std::string& text) {
  Graph* graph = picture_->inputGraph();
  PropertyInterface* p = graph != nullptr ? graph->getProperty(property) : nullptr;
  if (p == nullptr || !graph->isElement(n)) return false;
  bool written = false;
  reloader_->run(QString("Rebuilding the view after the edit of %1").arg(QString::fromStdString(property)), [&] {
    // The generation tells whether refresh() has already led to a rebuild; comparing it avoids
    // building the picture twice for one edit.
    const unsigned before = picture_->generation();
    written = p->setNodeStringValue(n, text);
    picture_->refresh();
    // A property the view watches has rebuilt the picture already.
    if (written && picture_->generation() == before && picture_->settings().uses(property)) reloader_->reload();
  });
  if (!written) return false;
  writtenSinceSave_ = true;
  emit valueWritten(n, property);
  return true;
}

bool GraphEdits::unsaved() const {
  // A clean index below zero means the saved state can no longer be reached on the stack.
  // Otherwise the commands between the two indexes decide, in either direction: clean 2 and now 4
  // looks at commands 2 and 3. Commands of other kinds do not count as changes to the graph.
  const int clean = undo_->cleanIndex(), now = undo_->index();
  if (clean < 0) return writtenSinceSave_;
  for (int i = std::min(clean, now); i < std::max(clean, now); ++i)
    if (dynamic_cast<const ValueEditCommand*>(undo_->command(i)) != nullptr) return true;
  return false;
}

void GraphEdits::markSaved() {
  undo_->setClean();
  writtenSinceSave_ = false;
}

}  // namespace mrv
