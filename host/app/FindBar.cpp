/*
 * Runs the find field: typed text becomes a list of matching drawn nodes, one of them current,
 * which is passed to the scene as emphasis and to the camera as a target. Typing goes through
 * textEdited to search, at once or after a pause, and stepping goes through step to showCurrent.
 * matches_ and current_ change together, with -1 standing for no current match, and before_ keeps
 * the camera from the start of the search until clear or a redraw drops it. A redraw repeats the
 * search, since the matches are nodes of the drawn graph.
 */
#include "FindBar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>
#include <cmath>

#include "CameraFlight.h"
#include "GraphSearch.h"
#include "Picture.h"
#include "core/Graph.h"
#include "ogl/GlMainWidget.h"
#include "ogl/VisualProperties.h"

namespace mrv {

namespace {

// A match shown smaller than this on screen is zoomed to when stepped to.
constexpr double SmallestShownPixels = 24;
// Past this many drawn nodes, a frame takes long enough that searching at
// every keystroke would make the typing lag.
constexpr unsigned LargePicture = 300000;
constexpr int TypingPauseMs = 250;

}  // namespace

FindBar::FindBar(Picture* picture, GraphSearch* search, CameraFlight* flight, QWidget* parent)
    : QWidget(parent), picture_(picture), search_(search), flight_(flight) {
  setObjectName("findBar");
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(6, 0, 6, 0);
  layout->setSpacing(3);
  field_ = new QLineEdit(this);
  field_->setObjectName("findField");
  field_->setPlaceholderText("Find (Ctrl+F)");
  field_->setClearButtonEnabled(true);
  field_->setMinimumWidth(220);
  field_->setToolTip("Labels and values holding this text, in any case; Return or F3: next, Shift+F3: previous, "
                     "Escape: done");
  field_->installEventFilter(this);
  count_ = new QLabel(this);
  count_->setObjectName("findCount");
  count_->setMinimumWidth(90);
  previous_ = new QToolButton(this);
  previous_->setArrowType(Qt::UpArrow);
  previous_->setAutoRaise(true);
  previous_->setToolTip("Previous match (Shift+F3)");
  next_ = new QToolButton(this);
  next_->setArrowType(Qt::DownArrow);
  next_->setAutoRaise(true);
  next_->setToolTip("Next match (F3)");
  layout->addWidget(field_);
  layout->addWidget(previous_);
  layout->addWidget(next_);
  layout->addWidget(count_);
  // Single shot: one pause in the typing gives one search.
  pause_.setSingleShot(true);
  pause_.setInterval(TypingPauseMs);
  connect(&pause_, &QTimer::timeout, this, &FindBar::search);
  connect(field_, &QLineEdit::textChanged, this, &FindBar::textEdited);
  connect(field_, &QLineEdit::returnPressed, this, &FindBar::findNext);
  connect(previous_, &QToolButton::clicked, this, &FindBar::findPrevious);
  connect(next_, &QToolButton::clicked, this, &FindBar::findNext);
  connect(picture, &Picture::redrawn, this, &FindBar::searchAgainInNewPicture);
  updateCount();
}

QString FindBar::countText() const { return count_->text(); }

void FindBar::focusField() {
  field_->setFocus(Qt::ShortcutFocusReason);
  field_->selectAll();
}

bool FindBar::eventFilter(QObject* object, QEvent* event) {
  // The indexes the first keystroke needs are built while the user starts
  // typing, not after the first key.
  if (object == field_ && event->type() == QEvent::FocusIn)
    QTimer::singleShot(0, this, [this] { search_->prepare(); });
  if (object == field_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape) {
      clear();
      return true;
    }
    // QLineEdit emits returnPressed with or without Shift, and that signal is connected to
    // findNext. Taking the key here keeps Shift+Return from stepping forwards.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && (key->modifiers() & Qt::ShiftModifier)) {
      findPrevious();
      return true;
    }
  }
  return QWidget::eventFilter(object, event);
}

// Small pictures are searched at each change. Emptying the field also skips the pause, so the
// highlighting goes away at once even on a large picture.
void FindBar::textEdited() {
  Graph* drawn = picture_->drawnGraph();
  if (drawn == nullptr || drawn->numberOfNodes() < LargePicture || field_->text().isEmpty()) {
    search();
    return;
  }
  count_->setText("...");
  // Starting a running timer restarts it, so the search comes 250 ms after the last change rather
  // than after the first.
  pause_.start();
}

void FindBar::search() {
  // search can also be called by step or a redraw while the pause is running; without the stop,
  // the timer would repeat the same search later.
  pause_.stop();
  const QString text = field_->text();
  if (text.isEmpty()) {
    matches_.clear();
    current_ = -1;
    showEmphasis();
    updateCount();
    return;
  }
  GlMainWidget* scene = picture_->scene();
  // Only the first search stores the camera. Later keystrokes find before_ set and keep it, as
  // does emptying the field by hand, so Escape returns to the view from before the first move.
  if (!before_ && scene != nullptr) before_ = scene->getScene()->getCamera();
  matches_ = search_->drawnNodesMatching(text.toStdString());
  current_ = matches_.empty() ? -1 : 0;
  // As a browser does: the first match is the current one, and the camera
  // moves only when it is out of sight.
  showCurrent(current_ >= 0 && !onScreen(matches_[size_t(current_)]));
}

void FindBar::searchAgainInNewPicture() {
  if (field_->text().isEmpty()) return;
  // The reload fitted the camera to the new picture: that is the one to
  // come back to.
  before_.reset();
  search();
}

void FindBar::findNext() { step(1); }

void FindBar::findPrevious() { step(-1); }

void FindBar::step(int by) {
  // Return before the typing pause is over: the first match is the one.
  if (pause_.isActive()) {
    // The pending search is run now so that the matches belong to the text in the field; stepping
    // through the old list would show nodes for an earlier text.
    search();
    if (current_ >= 0) showCurrent(true);
    return;
  }
  if (matches_.empty()) return;
  const int n = int(matches_.size());
  // The second "+ n" is for stepping back, as % keeps the sign in C++: with 5 matches, from 0 by
  // -1, -1 % 5 is -1, then 4, the last match. From 4 by 1 it wraps to 0. A single match steps to
  // itself, which centres it again.
  current_ = current_ < 0 ? 0 : ((current_ + by) % n + n) % n;
  showCurrent(true);
}

// The emphasis and the count are brought up to date in any case; `centre` decides only whether the
// camera moves.
void FindBar::showCurrent(bool centre) {
  showEmphasis();
  updateCount();
  GlMainWidget* scene = picture_->scene();
  Graph* drawn = picture_->drawnGraph();
  if (!centre || current_ < 0 || scene == nullptr || drawn == nullptr) return;
  const node n = matches_[size_t(current_)];
  const VisualProperties p = VisualProperties::of(*drawn);
  Camera target = scene->getScene()->getCamera();
  // The target is a copy, given the widget's present size before it is used. The scene's own
  // camera is left to the flight.
  target.setViewport(scene->width(), scene->height());
  const Coord at = p.position(n);
  // Only x and y follow the node; the depth of the centre is kept.
  target.setCenter(Vec3f(at.x, at.y, target.getCenter().z));
  const Size size = p.nodeSize(n);
  const double shown = std::max(std::fabs(size.x), std::fabs(size.y)) * target.getZoom();
  // A node 2 units wide at zoom 3 shows as 6 pixels, so the zoom becomes 3 * 24 / 6 = 12 and the
  // node 24 pixels. Larger nodes keep the user's zoom, and a size of zero is left out because it
  // would divide by zero.
  if (shown > 0 && shown < SmallestShownPixels) target.setZoom(target.getZoom() * SmallestShownPixels / shown);
  flight_->fly(scene, target);
}

// Judged by the node's position alone: a node whose position lies outside the widget counts as out
// of sight even if part of it shows. The far edges are exclusive, so in a widget 800 wide x may
// reach just below 800.
bool FindBar::onScreen(node n) const {
  GlMainWidget* scene = picture_->scene();
  Graph* drawn = picture_->drawnGraph();
  if (scene == nullptr || drawn == nullptr) return false;
  Camera camera = scene->getScene()->getCamera();
  camera.setViewport(scene->width(), scene->height());
  double x, y;
  camera.sceneToScreen(VisualProperties::of(*drawn).position(n), x, y);
  return x >= 0 && y >= 0 && x < scene->width() && y < scene->height();
}

void FindBar::showEmphasis() {
  GlMainWidget* scene = picture_->scene();
  if (scene == nullptr) return;
  SceneEmphasis emphasis;
  // Set from the text, not from the matches, so the scene can tell a search without results from
  // no search at all.
  emphasis.searching = !field_->text().isEmpty();
  emphasis.matches = matches_;
  if (current_ >= 0) emphasis.current = matches_[size_t(current_)];
  scene->setEmphasis(std::move(emphasis));
}

void FindBar::updateCount() {
  const bool searching = !field_->text().isEmpty();
  if (!searching)
    count_->clear();
  else if (matches_.empty())
    count_->setText("no match");
  else
    count_->setText(QString("%1 of %2").arg(current_ + 1).arg(matches_.size()));
  previous_->setEnabled(matches_.size() > 1);
  next_->setEnabled(matches_.size() > 1);
}

void FindBar::clear() {
  pause_.stop();
  // Blocks textChanged while the field is emptied, which would otherwise call textEdited and run a
  // search in the middle of the reset. The steps that search would have done follow here by hand.
  const QSignalBlocker blocker(field_);
  field_->clear();
  matches_.clear();
  current_ = -1;
  showEmphasis();
  updateCount();
  // Without a stored camera, as when nothing was searched, Escape leaves the view where it is. The
  // reset then lets the next search store a new starting point.
  if (before_) flight_->jump(picture_->scene(), *before_);
  before_.reset();
  if (GlMainWidget* scene = picture_->scene()) scene->setFocus(Qt::OtherFocusReason);
}

}  // namespace mrv
