/*
 * Builds the label from a counts text and a selection count that arrive separately; both are kept
 * so that either setter can rebuild the whole line through refresh.
 */
#include "StatusLine.h"

#include "core/Graph.h"

namespace mrv {

StatusLine::StatusLine(QWidget* parent) : QLabel(parent) { setObjectName("statusCounts"); }

void StatusLine::showCounts(const Graph* graph, double lastReloadSeconds) {
  // A null graph shows zeros; 0.0123 seconds reads "12.3 ms".
  counts_ = QString("%1 nodes, %2 edges, %3 subgraphs   |   last reload %4 ms")
                .arg(graph ? graph->numberOfNodes() : 0)
                .arg(graph ? graph->numberOfEdges() : 0)
                .arg(graph ? graph->numberOfDescendantGraphs() : 0)
                .arg(lastReloadSeconds * 1000.0, 0, 'f', 1);
  refresh();
}

void StatusLine::showSelected(int count) {
  selected_ = count;
  refresh();
}

void StatusLine::refresh() {
  setText(selected_ > 0 ? QString("%1 selected   |   %2").arg(selected_).arg(counts_) : counts_);
}

}  // namespace mrv
