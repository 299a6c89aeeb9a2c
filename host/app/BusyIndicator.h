// Long work shows itself in the status bar: a moving bar and what is being
// done. Work on another thread (reading a file) lets the window repaint and
// shows the indicator once it has lasted a moment; work that holds the
// window's own thread (the view's reload) shows it before it starts when it
// is expected to be long, since nothing can paint meanwhile.
#pragma once

#include <QTimer>
#include <QWidget>

class QLabel;
class QProgressBar;

namespace mrv {

class BusyIndicator : public QWidget {
  Q_OBJECT
 public:
  // Work shorter than this shows nothing.
  static constexpr int ShowAfterMs = 300;

  explicit BusyIndicator(QWidget* parent = nullptr);

  // Work that lets the event loop run: shown once it lasts ShowAfterMs.
  void begin(const QString& what);
  // Work about to hold the thread: shown and painted at once.
  void beginBlocking(const QString& what);
  void end();
  bool busy() const { return depth_ > 0; }
  QString what() const;

 private:
  void appear();

  QLabel* text_;
  QProgressBar* bar_;
  QTimer delay_;
  int depth_ = 0;
};

}  // namespace mrv
