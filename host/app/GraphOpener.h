// Opening a graph as a desktop user expects: File > Open takes GraphML,
// node-link JSON, or a CSV node table with its edge table (the matching
// "-edges.csv" beside it, else a second chooser), and so do Open Recent and
// a drop on the window. Unsaved edits are asked about first; settings that
// do not fit the new graph are mended and the status bar says how.
#pragma once

#include <QObject>
#include <QString>

namespace mrv {

class BusyIndicator;
class GraphSaver;
class Picture;
class RecentFiles;
class ViewReloader;

class GraphOpener : public QObject {
  Q_OBJECT
 public:
  GraphOpener(QWidget* window, Picture* picture, ViewReloader* reloader, GraphSaver* saver, BusyIndicator* busy,
              RecentFiles* recent, QObject* parent);

  // File > Open: choosers, then open().
  void choose();
  // Opens `graph` with the edge table `edges` (the matching one when empty).
  // False when the user cancelled or the file could not be read (said in a box).
  bool open(const QString& graph, const QString& edges = QString());

 signals:
  // `note` says what was changed to fit the graph, or is empty.
  void opened(const QString& graph, const QString& edges, const QString& note);

 private:
  bool load(const QString& graph, const QString& edges);

  QWidget* window_;
  Picture* picture_;
  ViewReloader* reloader_;
  GraphSaver* saver_;
  BusyIndicator* busy_;
  RecentFiles* recent_;
};

}  // namespace mrv
