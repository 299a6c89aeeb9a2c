// An interactor: a way of handling mouse and keys inside a view. The host
// installs the current one on the view's widget as an event filter.
#pragma once

#include <QCursor>
#include <QObject>

#include <string>

#include "../core/Plugin.h"

class QAction;
class QLabel;
class QWidget;

namespace mrv {

class View;

class Interactor : public QObject, public Plugin {
  Q_OBJECT
 public:
  std::string category() const override { return "Interactor"; }
  std::string icon() const override { return ":/morvane/gui/icons/32/plugin_interactor.png"; }

  virtual bool isCompatible(const std::string& viewName) const = 0;
  virtual QWidget* configurationWidget() const = 0;
  virtual QLabel* configurationDocWidget() const { return nullptr; }
  virtual QWidget* configurationOptionsWidget() const { return nullptr; }
  // Higher comes first in the host's toolbar.
  virtual unsigned int priority() const = 0;
  virtual QAction* action() const = 0;
  virtual View* view() const = 0;
  virtual QCursor cursor() const = 0;
  // Builds the action and widgets; the host calls it once before use.
  virtual void construct() = 0;

 public slots:
  virtual void setView(View* view) = 0;
  // Starts filtering the events of `target` (null uninstalls).
  virtual void install(QObject* target) = 0;
  virtual void uninstall() = 0;
  virtual void undoIsDone() = 0;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override { return QObject::eventFilter(object, event); }
};

}  // namespace mrv
