// The common part of the host's interactors: they work on a view's
// GlMainWidget (its camera and picture), carry an action, a cursor and a short
// documentation label, and suit every view.
#pragma once

#include "Version.h"

#include <QCursor>
#include <QPointer>
#include <QString>

#include <string>

#include "Interactor.h"

namespace mrv {

class Camera;
class GlMainWidget;

class GlMainWidgetInteractor : public Interactor {
  Q_OBJECT
 public:
  ~GlMainWidgetInteractor() override;

  bool isCompatible(const std::string& viewName) const override;
  QWidget* configurationWidget() const override;
  QLabel* configurationDocWidget() const override;
  unsigned int priority() const override { return description_.priority; }
  QAction* action() const override { return action_; }
  View* view() const override { return view_; }
  QCursor cursor() const override { return QCursor(description_.cursor); }
  void construct() override;

  std::string author() const override { return "Morvane Team"; }
  std::string date() const override { return "14/03/2025"; }
  std::string release() const override { return "1.0"; }
  std::string morvaneRelease() const override { return MORVANE_RELEASE; }

  // The widget the interactor works on, while installed on one.
  GlMainWidget* glMainWidget() const;

 public slots:
  void setView(View* view) override;
  void install(QObject* target) override;
  void uninstall() override;
  void undoIsDone() override;

 protected:
  struct Description {
    QString actionText;
    QString iconPath;
    // Rich text for the documentation label.
    QString documentation;
    unsigned int priority;
    // A shape, not a QCursor: the registry builds one interactor as a
    // descriptor when the library loads, before any QGuiApplication exists.
    Qt::CursorShape cursor;
  };
  // Builds no Qt widget, pixmap or cursor: see Description::cursor.
  explicit GlMainWidgetInteractor(Description description);

  // Hooks around installation; the widget is the one being (un)installed.
  virtual void installedOn(GlMainWidget* widget) { (void)widget; }
  virtual void uninstalledFrom(GlMainWidget* widget) { (void)widget; }
  // Stops whatever gesture is under way (an undo moved the ground under it).
  virtual void cancelGesture() {}

  // The camera of the widget, its viewport matching the widget's size so
  // that pixel positions of events map correctly; null when not installed.
  Camera* camera() const;
  // Repaints the widget after a camera change.
  void redraw() const;

 private:
  Description description_;
  View* view_ = nullptr;
  QPointer<QObject> target_;
  QAction* action_ = nullptr;
  // Handed to the host, which may give it a parent that then owns it.
  QPointer<QLabel> documentation_;
};

}  // namespace mrv
