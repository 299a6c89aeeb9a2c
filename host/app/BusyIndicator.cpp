#include "BusyIndicator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

namespace mrv {

BusyIndicator::BusyIndicator(QWidget* parent) : QWidget(parent) {
  setObjectName("busyIndicator");
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  text_ = new QLabel(this);
  bar_ = new QProgressBar(this);
  // No range: a bar that moves without claiming how far the work is.
  bar_->setRange(0, 0);
  bar_->setMaximumWidth(120);
  bar_->setMaximumHeight(14);
  bar_->setTextVisible(false);
  layout->addWidget(text_);
  layout->addWidget(bar_);
  delay_.setSingleShot(true);
  delay_.setInterval(ShowAfterMs);
  connect(&delay_, &QTimer::timeout, this, &BusyIndicator::appear);
  hide();
}

QString BusyIndicator::what() const { return text_->text(); }

void BusyIndicator::begin(const QString& what) {
  ++depth_;
  text_->setText(what);
  if (!isVisible()) delay_.start();
}

void BusyIndicator::beginBlocking(const QString& what) {
  ++depth_;
  text_->setText(what);
  appear();
  // Painted now: the event loop will not run until the work is done.
  if (window() != nullptr) window()->repaint();
}

void BusyIndicator::end() {
  if (depth_ > 0 && --depth_ > 0) return;
  delay_.stop();
  hide();
  text_->clear();
}

void BusyIndicator::appear() {
  if (depth_ > 0) show();
}

}  // namespace mrv
