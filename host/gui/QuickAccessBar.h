// A thin bar under the scene with toggles for edges, labels, label scaling
// and the background colour.
#pragma once

#include <QWidget>

namespace mrv {

class GlMainView;
class QuickAccessBarUi;

class QuickAccessBar : public QWidget {
  Q_OBJECT
 public:
  explicit QuickAccessBar(GlMainView* view, QWidget* parent = nullptr);
  ~QuickAccessBar() override;

  // Syncs the toggles with the rendering parameters of the view's scene.
  void refreshQuickAccessBar();

 signals:
  void settingsChanged();

 private slots:
  void setEdgesVisible(bool on);
  void setLabelsVisible(bool on);
  void setLabelsScaled(bool on);
  void pickBackgroundColor();

 private:
  GlMainView* view_;
  QuickAccessBarUi* ui_;
};

}  // namespace mrv
