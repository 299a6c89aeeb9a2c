#include "HierarchicalInteractorWrapper.h"

#include <utility>

#include "core/PluginLister.h"

namespace mrv {

HierarchicalInteractorWrapper::HierarchicalInteractorWrapper(std::string wrappedName)
    : wrappedName(std::move(wrappedName)) {}

// The wrapped interactor lives exactly as long as its wrapper: the host only
// ever holds the wrapper. It is not uninstalled first, since the object it
// filters may already be gone; Qt drops a destroyed object from every event
// filter list by itself.
HierarchicalInteractorWrapper::~HierarchicalInteractorWrapper() { delete component.data(); }

// One request only: an unknown name stays unknown for the wrapper's life, and
// asking again on every forwarded call would repeat the registry's warning.
Interactor* HierarchicalInteractorWrapper::getComponent() const {
  if (!componentRequested) {
    componentRequested = true;
    component = PluginLister::getPluginObject<Interactor>(wrappedName, nullptr);
  }
  return component.data();
}

bool HierarchicalInteractorWrapper::isCompatible(const std::string& viewName) const {
  return viewName == "Hierarchy explorer";
}

QWidget* HierarchicalInteractorWrapper::configurationWidget() const {
  Interactor* wrapped = getComponent();
  return wrapped != nullptr ? wrapped->configurationWidget() : nullptr;
}

QLabel* HierarchicalInteractorWrapper::configurationDocWidget() const {
  Interactor* wrapped = getComponent();
  return wrapped != nullptr ? wrapped->configurationDocWidget() : nullptr;
}

unsigned int HierarchicalInteractorWrapper::priority() const {
  Interactor* wrapped = getComponent();
  return wrapped != nullptr ? wrapped->priority() : 0;
}

QAction* HierarchicalInteractorWrapper::action() const {
  Interactor* wrapped = getComponent();
  return wrapped != nullptr ? wrapped->action() : nullptr;
}

View* HierarchicalInteractorWrapper::view() const {
  Interactor* wrapped = getComponent();
  return wrapped != nullptr ? wrapped->view() : nullptr;
}

QCursor HierarchicalInteractorWrapper::cursor() const {
  Interactor* wrapped = getComponent();
  return wrapped != nullptr ? wrapped->cursor() : QCursor();
}

void HierarchicalInteractorWrapper::construct() {
  if (Interactor* wrapped = getComponent()) wrapped->construct();
}

void HierarchicalInteractorWrapper::setView(View* view) {
  if (Interactor* wrapped = getComponent()) wrapped->setView(view);
}

void HierarchicalInteractorWrapper::install(QObject* target) {
  if (Interactor* wrapped = getComponent()) wrapped->install(target);
}

void HierarchicalInteractorWrapper::uninstall() {
  if (Interactor* wrapped = getComponent()) wrapped->uninstall();
}

void HierarchicalInteractorWrapper::undoIsDone() {
  if (Interactor* wrapped = getComponent()) wrapped->undoIsDone();
}

std::string HierarchicalInteractorWrapper::group() const {
  Interactor* wrapped = getComponent();
  return wrapped != nullptr ? wrapped->group() : std::string();
}

}  // namespace mrv
