// A thin bar under the scene with toggles for edges, labels, label scaling
// and the background colour.
#pragma once

#include <QColor>
#include <QWidget>

namespace mrv {

class GlGraphRenderingParameters;
class GlMainView;
class QuickAccessBarUi;

class QuickAccessBar : public QWidget {
  Q_OBJECT
 public:
  explicit QuickAccessBar(GlMainView* view, QWidget* parent = nullptr);
  ~QuickAccessBar() override;

  // Syncs the toggles with the rendering parameters of the view's scene;
  // without a scene composite the toggles are disabled.
  void refreshQuickAccessBar();
  // What the colour button does once a colour is picked.
  void setBackgroundColor(const QColor& color);

 signals:
  void settingsChanged();

 private slots:
  void setEdgesVisible(bool on);
  void setLabelsVisible(bool on);
  void setLabelsScaled(bool on);
  void pickBackgroundColor();

 private:
  GlGraphRenderingParameters* parameters() const;
  void redraw();

  GlMainView* view_;
  QuickAccessBarUi* ui_;
};

}  // namespace mrv
