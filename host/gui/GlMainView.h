// A view that shows a GlMainWidget, with an optional quick-access bar.
#pragma once

#include <QPointer>

#include "ViewWidget.h"
#include "../ogl/GlMainWidget.h"
#include "QuickAccessBar.h"

namespace mrv {

class GlMainView : public ViewWidget {
  Q_OBJECT
 public:
  GlMainView();
  ~GlMainView() override;

  // Null until setupUi() has run.
  GlMainWidget* getGlMainWidget() const { return glMainWidget_; }
  QPixmap snapshot(const QSize& outputSize = QSize()) const override;
  bool eventFilter(QObject* object, QEvent* event) override;
  // Null until the bar is first made visible.
  QuickAccessBar* quickAccessBar() const { return quickAccessBar_; }
  bool quickAccessBarVisible() const;

 public slots:
  void draw() override;
  void refresh() override;
  void centerView(bool graphChanged = false) override;
  void undoCallback() override;
  bool getNodeOrEdgeAtViewportPos(int x, int y, node& n, edge& e) const override;
  void setQuickAccessBarVisible(bool visible);

 protected slots:
  virtual void glMainViewDrawn(bool graphChanged);
  virtual void sceneRectChanged(const QRectF& rect);

 protected:
  void setupWidget() override;
  virtual void drawOverview(bool generatePixmap = false) { (void)generatePixmap; }
  virtual QuickAccessBar* getQuickAccessBarImpl();

 private:
  void showQuickAccessBar(bool visible);

  QPointer<GlMainWidget> glMainWidget_;
  QPointer<QuickAccessBar> quickAccessBar_;
  // Holds the GlMainWidget above the quick-access bar.
  QPointer<QWidget> box_;
  // What setQuickAccessBarVisible asked for, applied once the widgets exist.
  bool quickAccessBarWanted_ = false;
};

}  // namespace mrv
