// A thin bar above the view with the trail from the picture's root to the
// part looked into, each crumb a button that goes back there.
#pragma once

#include <QStringList>
#include <QWidget>

class QHBoxLayout;

namespace mrv {

class BreadcrumbBar : public QWidget {
  Q_OBJECT
 public:
  explicit BreadcrumbBar(QWidget* parent = nullptr);

  void setCrumbs(const QStringList& crumbs);
  QStringList crumbs() const { return crumbs_; }

 signals:
  void crumbClicked(int level);

 private:
  QHBoxLayout* layout_;
  QStringList crumbs_;
};

}  // namespace mrv
