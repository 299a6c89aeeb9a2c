#include "BreadcrumbBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace mrv {

BreadcrumbBar::BreadcrumbBar(QWidget* parent) : QWidget(parent), layout_(new QHBoxLayout(this)) {
  setObjectName("breadcrumbBar");
  layout_->setContentsMargins(4, 1, 4, 1);
  layout_->setSpacing(0);
  // One height whatever the crumbs: a bar that grew would shrink the view
  // under a camera just fitted to it.
  QToolButton probe;
  probe.setAutoRaise(true);
  probe.setText("Ag");
  setFixedHeight(probe.sizeHint().height() + 2);
  setToolTip("Double-click a part of the picture to look inside it; Backspace goes back, Home to the whole picture");
  setCrumbs({});
}

void BreadcrumbBar::setCrumbs(const QStringList& crumbs) {
  crumbs_ = crumbs;
  while (QLayoutItem* item = layout_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  for (int level = 0; level < crumbs.size(); ++level) {
    if (level > 0) layout_->addWidget(new QLabel(QStringLiteral(" \u203a "), this));
    // The last crumb is where the view is: a name, nothing to go to.
    if (level + 1 == crumbs.size()) {
      auto* here = new QLabel(crumbs[level], this);
      here->setObjectName(QString("crumb%1").arg(level));
      here->setContentsMargins(4, 0, 4, 0);
      QFont bold = here->font();
      bold.setBold(true);
      here->setFont(bold);
      layout_->addWidget(here);
      continue;
    }
    auto* crumb = new QToolButton(this);
    crumb->setObjectName(QString("crumb%1").arg(level));
    crumb->setAutoRaise(true);
    crumb->setText(crumbs[level]);
    connect(crumb, &QToolButton::clicked, this, [this, level] { emit crumbClicked(level); });
    layout_->addWidget(crumb);
  }
  layout_->addStretch(1);
}

}  // namespace mrv
