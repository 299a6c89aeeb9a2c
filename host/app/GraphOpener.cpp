/*
 * Takes a graph from a chooser, a recent file or a caller to the screen. choose and open both ask
 * about unsaved edits and then meet in load, which reads the file, fits the current view settings
 * to it, swaps the graphs and announces the result. Nothing shown is touched until reading has
 * succeeded.
 */
#include "GraphOpener.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include <memory>

#include "BackgroundLoad.h"
#include "GraphFiles.h"
#include "GraphSaver.h"
#include "Picture.h"
#include "RecentFiles.h"
#include "ViewReloader.h"
#include "core/Graph.h"
#include "gui/GlMainView.h"

namespace mrv {

GraphOpener::GraphOpener(QWidget* window, Picture* picture, ViewReloader* reloader, GraphSaver* saver,
                         BusyIndicator* busy, RecentFiles* recent, QObject* parent)
    : QObject(parent),
      window_(window),
      picture_(picture),
      reloader_(reloader),
      saver_(saver),
      busy_(busy),
      recent_(recent) {
  connect(recent, &RecentFiles::chosen, this, [this](const QString& graph, const QString& edges) { open(graph, edges); });
}

void GraphOpener::choose() {
  // Asked before the file chooser opens. That is why choose ends in load rather than open, which
  // would ask a second time.
  if (!saver_->mayDiscardEdits("open another graph")) return;
  const QString graph = QFileDialog::getOpenFileName(
      window_, "Open graph", QString(),
      "Graphs (*.graphml *.xml *.gexf *.gv *.dot *.gml *.csv *.json *.gz);;GraphML (*.graphml *.xml);;"
      "GEXF (*.gexf);;DOT (*.gv *.dot);;GML (*.gml);;CSV node tables (*.csv);;Node-link JSON (*.json);;"
      "All files (*)");
  if (graph.isEmpty()) return;
  QString edges;
  // The second chooser appears only when no matching table lies beside the file. Cancelling it
  // leaves `edges` empty and the nodes are still loaded.
  if (isCsvFile(graph.toStdString()) && matchingEdgeTable(graph.toStdString()).empty())
    edges = QFileDialog::getOpenFileName(window_,
                                         QString("Edge table for %1 (Cancel: none)").arg(QFileInfo(graph).fileName()),
                                         QFileInfo(graph).path(), "CSV edge tables (*.csv);;All files (*)");
  load(graph, edges);
}

bool GraphOpener::open(const QString& graph, const QString& edges) {
  return saver_->mayDiscardEdits("open another graph") && load(graph, edges);
}

bool GraphOpener::load(const QString& graph, const QString& edgesGiven) {
  const std::string path = graph.toStdString();
  QString edges = edgesGiven;
  // Callers may leave the table out; the one found here is also what is passed on to the recent
  // files and the signal.
  if (edges.isEmpty()) edges = QString::fromStdString(matchingEdgeTable(path));
  std::string error;
  Graph* loaded = loadGraphInBackground(busy_, path, edges.toStdString(), error);
  if (loaded == nullptr) {
    QMessageBox::warning(window_, "Open graph", QString::fromStdString(error));
    return false;
  }
  std::string note;
  // Starts from the view's present settings, so the user's choices carry over to the new graph as
  // far as they fit.
  const DataSet state =
      fitStateToGraph(picture_->view()->state(), *loaded, QFileInfo(graph).fileName().toStdString(), note);
  // The view lets go of the previous graph before it is deleted.
  std::unique_ptr<Graph> previous = picture_->replaceInputGraph(loaded);
  reloader_->showGraph(loaded, &state);
  // Deleted only after showGraph has moved the view to the new graph; earlier, the view could
  // still refer to the old one.
  previous.reset();
  saver_->setSourceFile(graph);
  recent_->add(graph, edges);
  emit opened(graph, edges, QString::fromStdString(note));
  return true;
}

}  // namespace mrv
