#include "MainWindow.h"

#include <algorithm>

#include <QAction>
#include <QActionGroup>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "BackgroundLoad.h"
#include "CriticalMessageScene.h"
#include "LayoutFailures.h"
#include "NodeTableModel.h"
#include "TreeExportAction.h"
#include "ViewState.h"
#include "core/Graph.h"
#include "core/PluginLister.h"
#include "gui/GlMainView.h"
#include "gui/Interactor.h"
#include "io/DataSetJson.h"
#include "io/GraphMLExport.h"
#include "ogl/GlGraphComposite.h"
#include "ogl/GlMainWidget.h"

namespace mrv {

MainWindow::MainWindow(const Options& options, Graph* graph, GlMainView* view, const DataSet& state)
    : options_(options), graph_(graph), view_(view) {
  setWindowTitle("morvane - Hierarchy explorer");
  resize(1400, 900);
  setCentralWidget(view_->graphicsView());
  status_ = new QLabel(this);
  statusBar()->addPermanentWidget(status_, 1);
  buildMenus();
  new CriticalMessageScene(view_.get(), this);
  new LayoutFailureNotice(view_.get(), [this](const QString& text, bool error) { reportReloadFailure(text, error); },
                          this);
  showGraph(graph_.get(), &state);
  buildConfigurationDock();
  buildNodeTableDock();
  buildInteractorToolBar();
}

MainWindow::~MainWindow() {
  // The view and its interactors go before the graph they look at.
  if (view_) view_->setCurrentInteractor(nullptr);
  interactors_.clear();
  view_.reset();
}

// The view fitted its first picture to the scene widget before the window
// was laid out, when the widget was still tiny; a resize keeps the zoom, so
// fit again once the docks and toolbars have taken their room.
void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shownOnce_) return;
  shownOnce_ = true;
  QTimer::singleShot(0, this, &MainWindow::centerView);
}

void MainWindow::reportReloadFailure(const QString& text, bool error) {
  statusBar()->showMessage(text, error ? 0 : 10000);
  if (!error) return;
  // Told once the reload is over, not from inside it.
  QTimer::singleShot(0, this, [this, text]() { QMessageBox::warning(this, "Layout failed", text); });
}

void MainWindow::buildMenus() {
  QMenu* file = menuBar()->addMenu("&File");
  file->addAction("&Open graph...", this, &MainWindow::openGraph, QKeySequence::Open);
  file->addAction("Open view &state...", this, &MainWindow::openViewState, QKeySequence("Ctrl+Shift+O"));
  file->addAction("Save view s&tate...", this, &MainWindow::saveViewState, QKeySequence::Save);
  file->addSeparator();
  file->addAction("Export s&napshot (PNG, SVG, PDF)...", this, &MainWindow::exportSnapshot, QKeySequence("Ctrl+E"));
  file->addAction("Export &drawn graph...", this, &MainWindow::exportDrawnGraph, QKeySequence("Ctrl+Shift+E"));
  file->addAction((new TreeExportAction(this, view_.get(), [this]() { return graph_.get(); }))->action());
  file->addSeparator();
  file->addAction("&Quit", this, &QWidget::close, QKeySequence::Quit);
  QMenu* viewMenu = menuBar()->addMenu("&View");
  viewMenu->addAction("&Apply settings", this, &MainWindow::applySettings, QKeySequence("Ctrl+Return"));
  viewMenu->addAction("&Center view", this, &MainWindow::centerView, QKeySequence("Ctrl+0"));
}

void MainWindow::buildConfigurationDock() {
  auto* panel = new QWidget;
  auto* layout = new QVBoxLayout(panel);
  for (QWidget* widget : view_->configurationWidgets()) layout->addWidget(widget);
  auto* apply = new QPushButton("Apply", panel);
  apply->setObjectName("applyButton");
  apply->setToolTip("Apply the settings (Ctrl+Return)");
  connect(apply, &QPushButton::clicked, this, &MainWindow::applySettings);
  layout->addWidget(apply);
  auto* dock = new QDockWidget("Configuration", this);
  dock->setObjectName("configurationDock");
  dock->setWidget(panel);
  addDockWidget(Qt::RightDockWidgetArea, dock);
}

void MainWindow::buildNodeTableDock() {
  nodeTable_ = new NodeTableModel(this);
  nodeTable_->setGraph(graph_.get());
  connect(nodeTable_, &NodeTableModel::valueEdited, this, &MainWindow::showEditTime);
  connect(nodeTable_, &NodeTableModel::editRefused, this, &MainWindow::showError);
  auto* table = new QTableView;
  table->setModel(nodeTable_);
  table->verticalHeader()->setDefaultSectionSize(20);
  table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  auto* dock = new QDockWidget("Nodes", this);
  dock->setObjectName("nodesDock");
  dock->setWidget(table);
  addDockWidget(Qt::BottomDockWidgetArea, dock);
}

namespace {

// The interactors that answer true for the view's name. The host's own
// interactors work in any view; when the view's library brings interactors
// of its own for it (wrapping the host's), those are the ones offered.
std::vector<std::string> compatibleInteractors(const std::string& viewName) {
  std::vector<std::string> all, own;
  const std::string viewLibrary = PluginLister::pluginLibrary(viewName);
  for (const std::string& name : PluginLister::availablePlugins<Interactor>()) {
    const auto& info = static_cast<const Interactor&>(PluginLister::pluginInformation(name));
    if (!info.isCompatible(viewName)) continue;
    all.push_back(name);
    if (!viewLibrary.empty() && PluginLister::pluginLibrary(name) == viewLibrary) own.push_back(name);
  }
  return own.empty() ? all : own;
}

}  // namespace

void MainWindow::buildInteractorToolBar() {
  interactorBar_ = addToolBar("Interactors");
  interactorBar_->setObjectName("interactorToolBar");
  auto* group = new QActionGroup(this);
  QList<Interactor*> compatible;
  for (const std::string& name : compatibleInteractors(view_->name())) {
    std::unique_ptr<Interactor> interactor(PluginLister::getPluginObject<Interactor>(name));
    if (!interactor) continue;
    interactor->construct();
    compatible.push_back(interactor.get());
    interactors_.push_back(std::move(interactor));
  }
  std::stable_sort(compatible.begin(), compatible.end(),
                   [](Interactor* a, Interactor* b) { return a->priority() > b->priority(); });
  view_->setInteractors(compatible);
  for (Interactor* interactor : compatible) {
    QAction* action = interactor->action();
    if (action == nullptr) continue;
    action->setCheckable(true);
    group->addAction(action);
    interactorBar_->addAction(action);
    connect(action, &QAction::triggered, this, [this, interactor]() { view_->setCurrentInteractor(interactor); });
  }
  if (!compatible.isEmpty()) {
    view_->setCurrentInteractor(compatible.front());
    if (QAction* action = compatible.front()->action()) action->setChecked(true);
  }
}

void MainWindow::timeReload(const char* what, const std::function<void()>& reload) {
  QElapsedTimer timer;
  timer.start();
  reload();
  updateStatus(timer.nsecsElapsed() / 1e9);
  statusBar()->showMessage(what, 3000);
}

void MainWindow::updateStatus(double lastReloadSeconds) {
  const Graph* graph = graph_.get();
  status_->setText(QString("%1 nodes, %2 edges, %3 subgraphs   |   last reload %4 ms")
                       .arg(graph ? graph->numberOfNodes() : 0)
                       .arg(graph ? graph->numberOfEdges() : 0)
                       .arg(graph ? graph->numberOfDescendantGraphs() : 0)
                       .arg(lastReloadSeconds * 1000.0, 0, 'f', 1));
}

void MainWindow::showGraph(Graph* graph, const DataSet* state) {
  timeReload("Graph loaded", [&]() {
    view_->setGraph(graph, state == nullptr);
    if (state != nullptr) view_->setState(*state);
  });
}

void MainWindow::applySettings() {
  timeReload("Settings applied", [this]() { view_->applySettings(); });
}

void MainWindow::centerView() { view_->centerView(false); }

void MainWindow::showEditTime(double seconds) {
  updateStatus(seconds);
  statusBar()->showMessage("Value changed", 3000);
}

void MainWindow::showError(const QString& message) { QMessageBox::warning(this, "morvane", message); }

void MainWindow::openGraph() {
  const QString path = QFileDialog::getOpenFileName(this, "Open graph", QString(),
                                                    "Graphs (*.graphml *.xml *.gexf *.gv *.dot *.gml *.csv *.json *.gz);;"
                                                    "All files (*)");
  if (path.isEmpty()) return;
  std::string error;
  Graph* graph = loadGraphWithProgress(this, path.toStdString(), std::string(), error);
  if (graph == nullptr) {
    showError(QString::fromStdString(error));
    return;
  }
  nodeTable_->setGraph(nullptr);
  showGraph(graph, nullptr);
  graph_.reset(graph);
  nodeTable_->setGraph(graph);
  options_.graphPath = path.toStdString();
}

void MainWindow::openViewState() {
  const QString path = QFileDialog::getOpenFileName(this, "Open view state", QString(), "View states (*.json)");
  if (path.isEmpty()) return;
  DataSet state;
  std::string error;
  if (!readDataSetFile(path.toStdString(), state, error)) {
    showError(QString::fromStdString(error));
    return;
  }
  warnOfSettingsTheViewCannotHonour(state, path.toStdString());
  timeReload("View state restored", [&]() { view_->setState(state); });
}

void MainWindow::saveViewState() {
  const QString path = QFileDialog::getSaveFileName(this, "Save view state", "view-state.json",
                                                    "View states (*.json)");
  if (path.isEmpty()) return;
  std::string error;
  if (!writeDataSetFile(view_->state(), path.toStdString(), error)) showError(QString::fromStdString(error));
}

void MainWindow::exportSnapshot() {
  const QString path = QFileDialog::getSaveFileName(this, "Export snapshot", "snapshot.png",
                                                    "PNG images (*.png);;SVG drawings (*.svg);;PDF documents (*.pdf)");
  if (path.isEmpty()) return;
  GlMainWidget* widget = view_->getGlMainWidget();
  std::string error;
  if (widget == nullptr || !widget->saveSnapshot(path.toStdString(), widget->width(), widget->height(), error))
    showError(QString::fromStdString(error));
}

Graph* MainWindow::drawnGraph() const {
  GlMainWidget* widget = view_->getGlMainWidget();
  GlGraphComposite* composite = widget != nullptr ? widget->getScene()->getGlGraphComposite() : nullptr;
  return composite != nullptr ? composite->getGraph() : nullptr;
}

void MainWindow::exportDrawnGraph() {
  const QString path = QFileDialog::getSaveFileName(this, "Export drawn graph", "drawn.graphml",
                                                    "GraphML (*.graphml)");
  if (path.isEmpty()) return;
  Graph* drawn = drawnGraph();
  std::string error;
  if (drawn == nullptr || !exportGraphML(drawn, path.toStdString(), error))
    showError(drawn == nullptr ? QString("The view drew no graph") : QString::fromStdString(error));
}

}  // namespace mrv
