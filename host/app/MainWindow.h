// The desktop window. It creates the window's features and wires them to
// one another; each feature is a class of its own:
//   the picture and its tree (Picture), the view's reloads (ViewReloader),
//   hover tooltips (HoverTooltip), find (FindBar, GraphSearch), looking
//   into a subtree and back (DrillDown, BreadcrumbBar), the node table
//   (NodeTableModel, NodeTableDock) and its selection linked with the view
//   (LinkedSelection), undo (GraphEdits, SettingsHistory), files
//   (GraphOpener, GraphSaver, RecentFiles, FileDropTarget), snapshots
//   (SnapshotDialog), long work (BusyIndicator), the layout kept between
//   runs (WindowMemory).
#pragma once

#include <QMainWindow>

#include <memory>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "core/DataSet.h"

class QLabel;
class QToolBar;
class QUndoStack;

namespace mrv {

class BreadcrumbBar;
class BusyIndicator;
class CameraFlight;
class DrillDown;
class FindBar;
class GlMainView;
class Graph;
class GraphEdits;
class GraphOpener;
class GraphSaver;
class GraphSearch;
class HoverTooltip;
class Interactor;
class LinkedSelection;
class LookToolBar;
class NodeTableDock;
class NodeTableModel;
class Picture;
class RecentFiles;
class SceneEvents;
class SettingsHistory;
class StatusLine;
class ViewReloader;

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  // Takes ownership of `graph` and `view`.
  MainWindow(const Options& options, Graph* graph, GlMainView* view, const DataSet& state);
  ~MainWindow() override;

  GlMainView* view() const { return view_.get(); }
  Picture* picture() const { return picture_; }
  FindBar* findBar() const { return find_; }
  DrillDown* drillDown() const { return drill_; }
  BreadcrumbBar* breadcrumbs() const { return crumbs_; }
  NodeTableDock* nodeTable() const { return table_; }
  LinkedSelection* selection() const { return selection_; }
  QUndoStack* undoStack() const { return undo_; }
  GraphOpener* opener() const { return opener_; }
  GraphSaver* saver() const { return saver_; }
  GraphEdits* edits() const { return edits_; }
  BusyIndicator* busyIndicator() const { return busy_; }
  CameraFlight* cameraFlight() const { return flight_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private slots:
  void openViewState();
  void saveViewState();
  void exportSnapshot();
  void exportDrawnGraph();
  void centerView();
  void showOpened(const QString& graph, const QString& edges, const QString& note);
  void showFinished(const QString& what, double seconds, bool reloaded);

 private:
  void createFeatures(Graph* graph);
  void buildCentralArea();
  void buildMenus();
  // A failed layout empties the scene and says why; a failed bundling only
  // says so in the status bar.
  void reportReloadFailure(const QString& text, bool error);
  void buildViewShortcuts();
  void buildConfigurationDock();
  void buildInteractorToolBar();
  void wireFeatures();
  void showError(const QString& message);
  void updateTitle();

  Options options_;
  std::unique_ptr<GlMainView> view_;
  LookToolBar* look_ = nullptr;
  std::vector<std::unique_ptr<Interactor>> interactors_;
  Picture* picture_ = nullptr;
  QUndoStack* undo_ = nullptr;
  BusyIndicator* busy_ = nullptr;
  StatusLine* status_ = nullptr;
  ViewReloader* reloader_ = nullptr;
  SceneEvents* sceneEvents_ = nullptr;
  CameraFlight* flight_ = nullptr;
  GraphSearch* search_ = nullptr;
  HoverTooltip* tooltip_ = nullptr;
  FindBar* find_ = nullptr;
  DrillDown* drill_ = nullptr;
  BreadcrumbBar* crumbs_ = nullptr;
  NodeTableModel* tableModel_ = nullptr;
  NodeTableDock* table_ = nullptr;
  LinkedSelection* selection_ = nullptr;
  GraphEdits* edits_ = nullptr;
  SettingsHistory* settings_ = nullptr;
  GraphSaver* saver_ = nullptr;
  RecentFiles* recent_ = nullptr;
  GraphOpener* opener_ = nullptr;
  QToolBar* interactorBar_ = nullptr;
  QString file_;
  bool shownOnce_ = false;
};

}  // namespace mrv
