// Finding nodes by what they say: a field in the toolbar (Ctrl+F) that
// matches labels and values as the user types, highlights the matches in the
// picture and dims the rest, says "k of n", steps through the matches
// (Return, F3, Shift+F3) centring the camera on each, and on Escape clears
// everything and puts the camera back where it was.
#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>

#include <optional>
#include <vector>

#include "core/Node.h"
#include "ogl/Camera.h"

class QLabel;
class QLineEdit;
class QToolButton;

namespace mrv {

class CameraFlight;
class GraphSearch;
class Picture;

class FindBar : public QWidget {
  Q_OBJECT
 public:
  FindBar(Picture* picture, GraphSearch* search, CameraFlight* flight, QWidget* parent = nullptr);

  QLineEdit* field() const { return field_; }
  // "k of n" as shown.
  QString countText() const;
  const std::vector<node>& matches() const { return matches_; }
  // Index into matches() of the current match, or -1.
  int current() const { return current_; }

 public slots:
  void focusField();
  void findNext();
  void findPrevious();
  void clear();

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;

 private slots:
  void textEdited();
  void search();
  void searchAgainInNewPicture();

 private:
  void step(int by);
  void showCurrent(bool centre);
  void showEmphasis();
  void updateCount();
  bool onScreen(node n) const;

  Picture* picture_;
  GraphSearch* search_;
  CameraFlight* flight_;
  QLineEdit* field_;
  QLabel* count_;
  QToolButton* previous_;
  QToolButton* next_;
  // On a large picture the search waits for a pause in the typing: each
  // search repaints the whole picture.
  QTimer pause_;
  std::vector<node> matches_;
  int current_ = -1;
  // Where the camera was when the search began, for Escape.
  std::optional<Camera> before_;
};

}  // namespace mrv
