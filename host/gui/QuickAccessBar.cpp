/*
 * Builds a row of tool buttons and ties them to the rendering parameters of the view's scene
 * composite. No parameters are kept between calls: the refresh and the slots fetch them anew
 * through parameters(), so a replaced scene is reached, though the buttons show its values only
 * after refreshQuickAccessBar(). A user's change runs from button to slot to parameter and ends in
 * redraw(), which emits settingsChanged(). The refresh runs the other way, from parameters to
 * buttons, and emits nothing itself.
 */
#include "QuickAccessBar.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>
#include <QToolButton>

#include "../ogl/GlGraphComposite.h"
#include "../ogl/GlGraphRenderingParameters.h"
#include "../ogl/GlMainWidget.h"
#include "GlMainView.h"

namespace mrv {

class QuickAccessBarUi {
 public:
  QToolButton* showEdges = nullptr;
  QToolButton* showLabels = nullptr;
  QToolButton* labelsScaled = nullptr;
  QToolButton* backgroundColor = nullptr;
};

namespace {

QToolButton* makeToggle(QWidget* parent, const char* objectName, const QString& icon,
                        const QString& tip) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(objectName));
  button->setIcon(QIcon(icon));
  button->setIconSize(QSize(20, 20));
  button->setToolTip(tip);
  button->setAutoRaise(true);
  button->setCheckable(true);
  return button;
}

QIcon colorSwatch(const QColor& color) {
  QPixmap pixmap(20, 20);
  // A new pixmap has undefined contents, and a half-transparent colour painted later would blend
  // with them.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setPen(QColor(90, 90, 90));
  painter.setBrush(color);
  // With the one-pixel pen the outline covers pixels 2 to 17, which leaves a margin of two on each
  // side of the 20.
  painter.drawRect(2, 2, 15, 15);
  return QIcon(pixmap);
}

QColor toQColor(const Color& c) { return QColor(c.getR(), c.getG(), c.getB(), c.getA()); }

}  // namespace

QuickAccessBar::QuickAccessBar(GlMainView* view, QWidget* parent)
    : QWidget(parent), view_(view), ui_(new QuickAccessBarUi) {
  setObjectName(QStringLiteral("quickAccessBar"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 1, 4, 1);
  layout->setSpacing(2);
  ui_->showEdges = makeToggle(this, "showEdgesButton", ":/morvane/gui/icons/32/qab_edges.png",
                              tr("Show edges"));
  ui_->showLabels = makeToggle(this, "showLabelsButton", ":/morvane/gui/icons/32/qab_labels.png",
                               tr("Show labels"));
  ui_->labelsScaled = makeToggle(this, "labelsScaledButton",
                                 ":/morvane/gui/icons/32/qab_scale_labels.png",
                                 tr("Scale labels with the zoom"));
  ui_->backgroundColor = makeToggle(this, "backgroundColorButton", ":/morvane/gui/icons/32/qab_background.png",
                                    tr("Background colour"));
  // makeToggle() makes its buttons checkable; this one opens a dialog and must not stay pressed
  // after a click.
  ui_->backgroundColor->setCheckable(false);
  for (QToolButton* b : {ui_->showEdges, ui_->showLabels, ui_->labelsScaled, ui_->backgroundColor})
    layout->addWidget(b);
  layout->addStretch(1);
  connect(ui_->showEdges, &QToolButton::toggled, this, &QuickAccessBar::setEdgesVisible);
  connect(ui_->showLabels, &QToolButton::toggled, this, &QuickAccessBar::setLabelsVisible);
  connect(ui_->labelsScaled, &QToolButton::toggled, this, &QuickAccessBar::setLabelsScaled);
  connect(ui_->backgroundColor, &QToolButton::clicked, this, &QuickAccessBar::pickBackgroundColor);
  refreshQuickAccessBar();
}

// Deletes just the struct of pointers: the buttons are children of the bar, so Qt deletes them.
QuickAccessBar::~QuickAccessBar() { delete ui_; }

// Null when there is no view, no GL widget yet or no composite in the scene, so callers test the
// result before use.
GlGraphRenderingParameters* QuickAccessBar::parameters() const {
  GlMainWidget* widget = view_ != nullptr ? view_->getGlMainWidget() : nullptr;
  if (widget == nullptr) return nullptr;
  GlGraphComposite* composite = widget->getScene()->getGlGraphComposite();
  return composite != nullptr ? composite->getRenderingParametersPointer() : nullptr;
}

void QuickAccessBar::refreshQuickAccessBar() {
  GlGraphRenderingParameters* p = parameters();
  for (QToolButton* b : {ui_->showEdges, ui_->showLabels, ui_->labelsScaled, ui_->backgroundColor})
    b->setEnabled(p != nullptr);
  if (p == nullptr) return;
  // setChecked() emits toggled() when the state changes. Unblocked, syncing a button that is off
  // with a scene that shows edges would run setEdgesVisible(true), redraw and emit
  // settingsChanged(). The blockers last until the function returns.
  const QSignalBlocker edges(ui_->showEdges), labels(ui_->showLabels), scaled(ui_->labelsScaled);
  ui_->showEdges->setChecked(p->isDisplayEdges());
  ui_->showLabels->setChecked(p->isViewNodeLabel());
  ui_->labelsScaled->setChecked(p->isLabelScaled());
  ui_->backgroundColor->setIcon(colorSwatch(toQColor(p->getBackgroundColor())));
}

void QuickAccessBar::setEdgesVisible(bool on) {
  if (GlGraphRenderingParameters* p = parameters()) {
    p->setDisplayEdges(on);
    redraw();
  }
}

void QuickAccessBar::setLabelsVisible(bool on) {
  if (GlGraphRenderingParameters* p = parameters()) {
    p->setViewNodeLabel(on);
    redraw();
  }
}

void QuickAccessBar::setLabelsScaled(bool on) {
  if (GlGraphRenderingParameters* p = parameters()) {
    p->setLabelScaled(on);
    redraw();
  }
}

void QuickAccessBar::pickBackgroundColor() {
  GlGraphRenderingParameters* p = parameters();
  if (p == nullptr) return;
  const QColor picked = QColorDialog::getColor(toQColor(p->getBackgroundColor()), this,
                                               tr("Background colour"),
                                               QColorDialog::ShowAlphaChannel);
  // A cancelled dialog gives an invalid colour, which changes nothing. The dialog runs its own
  // event loop, so `p` may be stale by now; setBackgroundColor() fetches the parameters again.
  if (picked.isValid()) setBackgroundColor(picked);
}

void QuickAccessBar::setBackgroundColor(const QColor& color) {
  GlGraphRenderingParameters* p = parameters();
  if (p == nullptr || !color.isValid()) return;
  // QColor reports its channels as 0 to 255, so the casts to uint8_t lose nothing.
  p->setBackgroundColor(Color(static_cast<uint8_t>(color.red()), static_cast<uint8_t>(color.green()),
                              static_cast<uint8_t>(color.blue()), static_cast<uint8_t>(color.alpha())));
  // No refresh follows a picked colour, so the swatch is updated here.
  ui_->backgroundColor->setIcon(colorSwatch(color));
  redraw();
}

void QuickAccessBar::redraw() {
  if (GlMainWidget* widget = view_ != nullptr ? view_->getGlMainWidget() : nullptr) widget->draw(false);
  emit settingsChanged();
}

}  // namespace mrv
