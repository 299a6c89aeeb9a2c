/*
 * Builds the main window around one view and one graph, and carries what happens in one feature to
 * the others through signals. The constructor makes the features first, then the central area and
 * menus that use them, and only then the connections. An opened graph, an edit or a finished
 * reload then comes back as a signal that updates the table, search, breadcrumbs, status line or
 * title. The features are children that Qt deletes, while the view and its interactors are owned
 * here and go earlier, in the destructor. File dialogs that are cancelled give an empty path, and
 * the command ends there.
 */
#include "MainWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>

#include "BreadcrumbBar.h"
#include "BusyIndicator.h"
#include "CameraFlight.h"
#include "CriticalMessageScene.h"
#include "DrillDown.h"
#include "FileDropTarget.h"
#include "FindBar.h"
#include "GraphEdits.h"
#include "GraphFiles.h"
#include "GraphOpener.h"
#include "GraphSaver.h"
#include "GraphSearch.h"
#include "HoverTooltip.h"
#include "LayoutFailures.h"
#include "LinkedSelection.h"
#include "LookToolBar.h"
#include "NodeTableDock.h"
#include "NodeTableModel.h"
#include "Picture.h"
#include "RecentFiles.h"
#include "SceneEvents.h"
#include "SettingsHistory.h"
#include "SnapshotDialog.h"
#include "StatusLine.h"
#include "TreeExportAction.h"
#include "ViewReloader.h"
#include "ViewState.h"
#include "WindowMemory.h"
#include "core/Graph.h"
#include "core/PluginLister.h"
#include "gui/GlMainView.h"
#include "gui/Interactor.h"
#include "io/DataSetJson.h"
#include "io/GraphMLExport.h"
#include "ogl/GlMainWidget.h"

namespace mrv {

MainWindow::MainWindow(const Options& options, Graph* graph, GlMainView* view, const DataSet& state)
    : options_(options), view_(view) {
  resize(1400, 900);
  createFeatures(graph);
  buildCentralArea();
  buildMenus();
  buildViewShortcuts();
  // Has to follow buildMenus(), which creates opener_; connecting earlier would use a null sender.
  wireFeatures();
  new CriticalMessageScene(view_.get(), this);
  new LayoutFailureNotice(view_.get(), [this](const QString& text, bool error) { reportReloadFailure(text, error); },
                          this);
  look_ = new LookToolBar(view_->getGlMainWidget(), this);
  addToolBar(look_);
  // The chosen labels and colours are in the input graph before the view
  // first reads it, and follow every graph opened later.
  look_->setGraph(graph, options.label, options.colorBy);
  // Graphs opened later get the default label and colour choices, since the command line's names
  // may not exist in them.
  connect(picture_, &Picture::inputGraphReplaced, look_, [this](Graph* opened) { look_->setGraph(opened); });
  file_ = QString::fromStdString(options.graphPath);
  saver_->setSourceFile(file_);
  std::string note;
  // The given state is adapted to this graph before the first reload uses it. Anything put in the
  // note is shown at the end of the constructor, for 15 seconds, so that messages from the reload
  // do not cover it.
  const DataSet fitted = fitStateToGraph(state, *graph, QFileInfo(file_).fileName().toStdString(), note);
  reloader_->showGraph(graph, &fitted);
  tableModel_->setGraph(graph);
  settings_->remember();
  buildConfigurationDock();
  addDockWidget(Qt::BottomDockWidgetArea, table_);
  buildInteractorToolBar();
  // Qt matches saved docks and toolbars by object name, so all of them are added and named before
  // this call.
  restoreWindowLayout(this);
  if (!note.empty()) statusBar()->showMessage(QString::fromStdString(note), 15000);
  updateTitle();
}

MainWindow::~MainWindow() {
  // The features are deleted after this destructor, as children: what they
  // signal on their way out (the undo stack's last index) must not reach a
  // window that is half gone.
  for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
  // The view and its interactors go before the graph they look at.
  if (view_) view_->setCurrentInteractor(nullptr);
  // The view was handed raw pointers to these objects, so the current one is taken back before
  // they are destroyed. The view follows at once, while picture_ and the other children still
  // exist; Qt deletes those later, in the base class destructor.
  interactors_.clear();
  view_.reset();
}

// The order follows the constructor arguments: GraphSearch comes before FindBar and
// NodeTableModel, and GraphEdits before GraphSaver. The members start as null, so a feature moved
// above one it needs would be given a null pointer. RecentFiles and GraphOpener are missing here
// because the first needs its submenu and the second needs RecentFiles; buildMenus() makes both.
void MainWindow::createFeatures(Graph* graph) {
  undo_ = new QUndoStack(this);
  busy_ = new BusyIndicator(this);
  status_ = new StatusLine(this);
  statusBar()->addPermanentWidget(busy_);
  statusBar()->addPermanentWidget(status_);
  picture_ = new Picture(view_.get(), graph, this);
  reloader_ = new ViewReloader(view_.get(), picture_, busy_, this);
  sceneEvents_ = new SceneEvents(view_->getGlMainWidget(), this);
  flight_ = new CameraFlight(this);
  search_ = new GraphSearch(picture_, this);
  tooltip_ = new HoverTooltip(picture_, sceneEvents_, this);
  find_ = new FindBar(picture_, search_, flight_, this);
  drill_ = new DrillDown(picture_, sceneEvents_, flight_, this);
  crumbs_ = new BreadcrumbBar(this);
  tableModel_ = new NodeTableModel(search_, this);
  table_ = new NodeTableDock(tableModel_, this);
  selection_ = new LinkedSelection(picture_, sceneEvents_, table_->table(), tableModel_, this);
  edits_ = new GraphEdits(picture_, reloader_, undo_, this);
  settings_ = new SettingsHistory(view_.get(), picture_, reloader_, undo_, this);
  saver_ = new GraphSaver(this, picture_, edits_, this);
}

void MainWindow::buildCentralArea() {
  auto* area = new QWidget(this);
  area->setObjectName("viewArea");
  auto* layout = new QVBoxLayout(area);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(crumbs_);
  // Stretch 1 against the breadcrumb bar's 0 gives the view the spare height.
  layout->addWidget(view_->graphicsView(), 1);
  setCentralWidget(area);
  QToolBar* findBar = addToolBar("Find");
  findBar->setObjectName("findToolBar");
  findBar->addWidget(find_);
}

void MainWindow::reportReloadFailure(const QString& text, bool error) {
  // A timeout of 0 keeps an error in the status bar until another message replaces it; a notice
  // goes after 10 seconds.
  statusBar()->showMessage(text, error ? 0 : 10000);
  if (!error) return;
  // Told once the reload is over, not from inside it.
  QTimer::singleShot(0, this, [this, text]() { QMessageBox::warning(this, "Layout failed", text); });
}

void MainWindow::buildMenus() {
  QMenu* file = menuBar()->addMenu("&File");
  // The lambda reads opener_ when the action is triggered, so it may be written before opener_ is
  // set two lines below. Passing opener_ itself as the receiver here would pass null.
  file->addAction("&Open graph...", this, [this] { opener_->choose(); }, QKeySequence::Open);
  recent_ = new RecentFiles(file->addMenu("Open &recent"), this);
  opener_ = new GraphOpener(this, picture_, reloader_, saver_, busy_, recent_, this);
  file->addAction("&Save graph (GraphML)...", this, [this] { saver_->save(); }, QKeySequence::Save);
  file->addSeparator();
  file->addAction("Open view &state...", this, &MainWindow::openViewState, QKeySequence("Ctrl+Shift+O"));
  file->addAction("Save view s&tate...", this, &MainWindow::saveViewState, QKeySequence("Ctrl+Shift+S"));
  file->addSeparator();
  file->addAction("Export s&napshot (PNG, SVG, PDF)...", this, &MainWindow::exportSnapshot, QKeySequence("Ctrl+E"));
  file->addAction("Export &drawn graph...", this, &MainWindow::exportDrawnGraph, QKeySequence("Ctrl+Shift+E"));
  // The graph is asked for at the time of export, so the action follows whichever graph is open
  // then.
  file->addAction((new TreeExportAction(this, view_.get(), [this]() { return picture_->inputGraph(); }))->action());
  file->addSeparator();
  file->addAction("&Quit", this, &QWidget::close, QKeySequence::Quit);

  QMenu* edit = menuBar()->addMenu("&Edit");
  // Actions made by the stack enable themselves and change their text with it, so nothing else
  // here has to update them.
  QAction* undo = undo_->createUndoAction(this, "&Undo");
  undo->setShortcut(QKeySequence::Undo);
  QAction* redo = undo_->createRedoAction(this, "&Redo");
  redo->setShortcuts({QKeySequence("Ctrl+Shift+Z"), QKeySequence::Redo});
  edit->addAction(undo);
  edit->addAction(redo);
  edit->addSeparator();
  edit->addAction("&Find...", find_, &FindBar::focusField, QKeySequence::Find);
  edit->addAction("Find &next", find_, &FindBar::findNext, QKeySequence(Qt::Key_F3));
  edit->addAction("Find &previous", find_, &FindBar::findPrevious, QKeySequence(Qt::SHIFT | Qt::Key_F3));

  QMenu* viewMenu = menuBar()->addMenu("&View");
  viewMenu->addAction("&Apply settings", settings_, &SettingsHistory::apply, QKeySequence("Ctrl+Return"));
  viewMenu->addAction("&Center view", this, &MainWindow::centerView, QKeySequence("Ctrl+0"));
  // buildViewShortcuts() finds the menu by this name; without it the view actions would keep their
  // keys but lose their menu entries.
  viewMenu->setObjectName("viewMenu");
}

// Keys that mean something in the picture only: Backspace in a text field
// deletes a character, Home in the table goes to its first row.
void MainWindow::buildViewShortcuts() {
  QWidget* area = centralWidget();
  QMenu* viewMenu = menuBar()->findChild<QMenu*>("viewMenu");
  // Makes one action owned by the central area. Its keys work only while the area or a widget
  // inside it has the focus, so the same keys keep their usual meaning in the table and the find
  // field. An action with empty text, like the one for Escape, gets no menu entry.
  auto add = [&](const QString& text, const QList<QKeySequence>& keys, const std::function<void()>& run) {
    auto* action = new QAction(text, area);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(action, &QAction::triggered, this, run);
    area->addAction(action);
    if (viewMenu != nullptr && !text.isEmpty()) viewMenu->addAction(action);
  };
  if (viewMenu != nullptr) viewMenu->addSeparator();
  add("&Up one level", {QKeySequence(Qt::Key_Backspace), QKeySequence(Qt::ALT | Qt::Key_Left)},
      [this] { drill_->goUp(); });
  // Home has two steps: inside a subtree it returns to the whole picture, and with no valid
  // current node it fits the view again.
  add("&Whole picture", {QKeySequence(Qt::Key_Home)}, [this] {
    if (drill_->current().isValid())
      drill_->goHome();
    else
      centerView();
  });
  add(QString(), {QKeySequence(Qt::Key_Escape)}, [this] { find_->clear(); });
}

void MainWindow::wireFeatures() {
  connect(reloader_, &ViewReloader::finished, this, &MainWindow::showFinished);
  // An edit makes a round trip: the table only requests it, GraphEdits writes the value, and
  // valueWritten then tells both the table and the search, so neither keeps the old value.
  connect(tableModel_, &NodeTableModel::editRequested, edits_, &GraphEdits::edit);
  connect(tableModel_, &NodeTableModel::editRefused, this, &MainWindow::showError);
  connect(edits_, &GraphEdits::valueWritten, tableModel_, &NodeTableModel::valueChanged);
  connect(edits_, &GraphEdits::valueWritten, search_, &GraphSearch::valueEdited);
  // The crumbs are rebuilt after a redraw as well as after a change of path, since both are
  // connected to the same lambda. Using crumbs_ as the context ends the connections when the bar
  // is deleted.
  auto showCrumbs = [this] { crumbs_->setCrumbs(drill_->crumbs()); };
  connect(drill_, &DrillDown::pathChanged, crumbs_, showCrumbs);
  connect(picture_, &Picture::redrawn, crumbs_, showCrumbs);
  connect(crumbs_, &BreadcrumbBar::crumbClicked, drill_, &DrillDown::goToCrumb);
  connect(selection_, &LinkedSelection::selectionChanged, status_, &StatusLine::showSelected);
  connect(picture_, &Picture::inputGraphReplaced, tableModel_, &NodeTableModel::setGraph);
  connect(picture_, &Picture::redrawn, tableModel_, &NodeTableModel::followProperties);
  connect(opener_, &GraphOpener::opened, this, &MainWindow::showOpened);
  connect(new FileDropTarget(this), &FileDropTarget::dropped, opener_,
          [this](const QString& graph, const QString& edges) { opener_->open(graph, edges); });
  // The index moves on a new command, an undo and a redo alike, so this one connection keeps the
  // title's unsaved mark up to date.
  connect(undo_, &QUndoStack::indexChanged, this, &MainWindow::updateTitle);
  connect(saver_, &GraphSaver::saved, this, [this](const QString& path) {
    file_ = path;
    updateTitle();
    statusBar()->showMessage("Saved " + path, 5000);
  });
}

// The view fitted its first picture to the scene widget before the window
// was laid out, when the widget was still tiny; a resize keeps the zoom, so
// fit again once the docks and toolbars have taken their room.
void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Show events come again when a hidden or minimised window returns. Fitting then would throw
  // away the zoom a person has set.
  if (shownOnce_) return;
  shownOnce_ = true;
  QTimer::singleShot(0, this, &MainWindow::centerView);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // A refusal must ignore the event, or Qt would close the window; the layout is stored only when
  // the window really closes.
  if (!saver_->mayDiscardEdits("quit")) {
    event->ignore();
    return;
  }
  saveWindowLayout(this);
  event->accept();
}

void MainWindow::buildConfigurationDock() {
  // Created without a parent because the dock takes ownership in setWidget(). The layout in turn
  // makes the view's configuration widgets children of this panel.
  auto* panel = new QWidget;
  auto* layout = new QVBoxLayout(panel);
  for (QWidget* widget : view_->configurationWidgets()) layout->addWidget(widget);
  auto* apply = new QPushButton("Apply", panel);
  apply->setObjectName("applyButton");
  apply->setToolTip("Apply the settings (Ctrl+Return); Ctrl+Z takes them back");
  connect(apply, &QPushButton::clicked, settings_, &SettingsHistory::apply);
  layout->addWidget(apply);
  auto* dock = new QDockWidget("Configuration", this);
  dock->setObjectName("configurationDock");
  dock->setWidget(panel);
  addDockWidget(Qt::RightDockWidgetArea, dock);
}

namespace {

// The interactors that answer true for the view's name. The host's own
// interactors work in any view; when the view's library brings interactors
// of its own for it (wrapping the host's), those are the ones offered.
std::vector<std::string> compatibleInteractors(const std::string& viewName) {
  std::vector<std::string> all, own;
  const std::string viewLibrary = PluginLister::pluginLibrary(viewName);
  for (const std::string& name : PluginLister::availablePlugins<Interactor>()) {
    // The cast relies on availablePlugins<Interactor>() naming nothing but interactors.
    const auto& info = static_cast<const Interactor&>(PluginLister::pluginInformation(name));
    if (!info.isCompatible(viewName)) continue;
    all.push_back(name);
    // The test for an empty library matters: if the view had none, every compatible interactor
    // without a library would compare equal and count as the view's own.
    if (!viewLibrary.empty() && PluginLister::pluginLibrary(name) == viewLibrary) own.push_back(name);
  }
  // With three compatible host interactors and one from the view's library, all holds four names
  // and own holds one, so just that one is offered. With none of its own, the view gets the full
  // list.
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
    // The list keeps a raw pointer while interactors_ takes ownership. Moving the unique_ptr does
    // not move the object, so the pointer stays valid.
    compatible.push_back(interactor.get());
    interactors_.push_back(std::move(interactor));
  }
  // Highest priority first, and equal ones keep the order in which they were listed: priorities 1,
  // 5, 5 become 5, 5, 1 with the two fives unswapped.
  std::stable_sort(compatible.begin(), compatible.end(),
                   [](Interactor* a, Interactor* b) { return a->priority() > b->priority(); });
  view_->setInteractors(compatible);
  for (Interactor* interactor : compatible) {
    QAction* action = interactor->action();
    // An interactor without an action is still known to the view but gets no button.
    if (action == nullptr) continue;
    action->setCheckable(true);
    // The group is exclusive, so checking one action unchecks the one before it.
    group->addAction(action);
    interactorBar_->addAction(action);
    connect(action, &QAction::triggered, this, [this, interactor]() { view_->setCurrentInteractor(interactor); });
  }
  if (!compatible.isEmpty()) {
    // The first interactor is set directly, because setChecked() below does not send triggered and
    // would only mark the button.
    view_->setCurrentInteractor(compatible.front());
    if (QAction* action = compatible.front()->action()) action->setChecked(true);
  }
}

void MainWindow::showFinished(const QString& what, double seconds, bool reloaded) {
  (void)reloaded;
  status_->showCounts(picture_->inputGraph(), reloader_->lastReloadSeconds());
  // Seconds become milliseconds with one decimal: 0.0123 is shown as 12.3 ms.
  statusBar()->showMessage(QString("%1: %2 ms").arg(what).arg(seconds * 1000, 0, 'f', 1), 4000);
}

void MainWindow::showOpened(const QString& graph, const QString& edges, const QString& note) {
  file_ = graph;
  updateTitle();
  status_->showCounts(picture_->inputGraph(), reloader_->lastReloadSeconds());
  QString message = "Opened " + QFileInfo(graph).fileName();
  if (!edges.isEmpty()) message += " with " + QFileInfo(edges).fileName();
  // A note replaces the plain message and stays three times as long, 15 seconds instead of 5.
  statusBar()->showMessage(note.isEmpty() ? message : note, note.isEmpty() ? 5000 : 15000);
}

void MainWindow::updateTitle() {
  const QString name = file_.isEmpty() ? QString("sample graph") : QFileInfo(file_).fileName();
  // Qt shows the [*] as an asterisk while the window is marked modified and as nothing otherwise,
  // so the title must keep it for setWindowModified() to have a visible effect.
  setWindowTitle(QString("%1[*] - morvane - Hierarchy explorer").arg(name));
  setWindowModified(edits_->unsaved());
}

void MainWindow::centerView() { view_->centerView(false); }

void MainWindow::showError(const QString& message) { statusBar()->showMessage(message, 8000); }

void MainWindow::openViewState() {
  const QString path = QFileDialog::getOpenFileName(this, "Open view state", QString(), "View states (*.json)");
  if (path.isEmpty()) return;
  DataSet state;
  std::string error;
  // The file is read into a local state, so a failed read leaves the current settings as they
  // were.
  if (!readDataSetFile(path.toStdString(), state, error)) {
    QMessageBox::warning(this, "Open view state", QString::fromStdString(error));
    return;
  }
  warnOfSettingsTheViewCannotHonour(state, path.toStdString());
  settings_->restore(state);
}

void MainWindow::saveViewState() {
  const QString path = QFileDialog::getSaveFileName(this, "Save view state", "view-state.json",
                                                    "View states (*.json)");
  if (path.isEmpty()) return;
  std::string error;
  if (!writeDataSetFile(view_->state(), path.toStdString(), error))
    QMessageBox::warning(this, "Save view state", QString::fromStdString(error));
}

void MainWindow::exportSnapshot() {
  GlMainWidget* scene = view_->getGlMainWidget();
  if (scene == nullptr) return;
  SnapshotDialog dialog(scene->size(), this);
  if (dialog.exec() != QDialog::Accepted) return;
  // The choice is made before the path is asked for, because its suffix forms the proposed file
  // name and its filter limits the file dialog.
  const SnapshotChoice choice = dialog.choice();
  const QString path =
      QFileDialog::getSaveFileName(this, "Export snapshot", "snapshot." + choice.suffix(), choice.fileFilter());
  if (path.isEmpty()) return;
  QString error;
  // The writer's message names the file already.
  if (!writeSnapshot(*scene, choice, path, error)) QMessageBox::warning(this, "Export snapshot", error);
}

void MainWindow::exportDrawnGraph() {
  const QString path = QFileDialog::getSaveFileName(this, "Export drawn graph", "drawn.graphml",
                                                    "GraphML (*.graphml)");
  if (path.isEmpty()) return;
  // Fetched after the dialog has closed, since the dialog runs its own event loop and the picture
  // may be redrawn meanwhile. The null test comes first in the condition below, so the exporter is
  // never called without a graph, and it also picks the message, as error is still empty then.
  Graph* drawn = picture_->drawnGraph();
  std::string error;
  if (drawn == nullptr || !exportGraphML(drawn, path.toStdString(), error))
    QMessageBox::warning(this, "Export drawn graph",
                         drawn == nullptr ? QString("The view drew no graph") : QString::fromStdString(error));
}

}  // namespace mrv
