// A reload that stops with a critical message (the graph relation of a graph
// that is not a tree, any error the view reports with a critical box) leaves
// the working graph as its first step copied it: every node where the copy
// put it, no tree. That is no picture of the data, so the window's scene is
// emptied as soon as such a message opens over the view, behind the message;
// the next reload that gets through shows its own picture again.
#pragma once

#include <QObject>

namespace mrv {

class GlMainView;

class CriticalMessageScene : public QObject {
 public:
  // Watches the application's message boxes for as long as it lives.
  CriticalMessageScene(GlMainView* view, QObject* parent);

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  bool overTheView(const QWidget* box) const;
  GlMainView* view_;
};

}  // namespace mrv
