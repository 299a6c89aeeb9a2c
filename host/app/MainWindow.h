// The desktop window: the view in the centre, its configuration panel in a
// dock with an Apply button, a toolbar of the view's interactors, a table of
// the input graph's nodes, a status bar, and the File menu.
#pragma once

#include <QMainWindow>

#include <functional>
#include <memory>
#include <vector>
#include <string>

#include "CommandLine.h"
#include "core/DataSet.h"

class QLabel;
class QTableView;
class QToolBar;

namespace mrv {

class Graph;
class GlMainView;
class Interactor;
class NodeTableModel;

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  // Takes ownership of `graph` and `view`.
  MainWindow(const Options& options, Graph* graph, GlMainView* view, const DataSet& state);
  ~MainWindow() override;

 private slots:
  void openGraph();
  void openViewState();
  void saveViewState();
  void exportSnapshot();
  void exportDrawnGraph();
  void applySettings();
  void centerView();
  void showEditTime(double seconds);
  void showError(const QString& message);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void buildMenus();
  // A failed layout empties the scene and says why; a failed bundling only
  // says so in the status bar.
  void reportReloadFailure(const QString& text, bool error);
  void buildConfigurationDock();
  void buildNodeTableDock();
  void buildInteractorToolBar();
  void showGraph(Graph* graph, const DataSet* state);
  void timeReload(const char* what, const std::function<void()>& reload);
  void updateStatus(double lastReloadSeconds);
  Graph* drawnGraph() const;

  Options options_;
  std::unique_ptr<Graph> graph_;
  std::unique_ptr<GlMainView> view_;
  NodeTableModel* nodeTable_ = nullptr;
  QLabel* status_ = nullptr;
  QToolBar* interactorBar_ = nullptr;
  std::vector<std::unique_ptr<Interactor>> interactors_;
  bool shownOnce_ = false;
};

}  // namespace mrv
