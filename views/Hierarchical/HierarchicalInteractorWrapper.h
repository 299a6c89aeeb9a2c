// What the three interactors of the hierarchy view share: each offers a host
// interactor for the "Hierarchy explorer" view by wrapping it. The wrapper
// answers the compatibility question and its own descriptors, and hands
// everything else to the wrapped interactor, which it creates by name from
// the plugin registry on first use.
#pragma once

#include "Version.h"

#include <QCursor>
#include <QPointer>

#include <string>

#include "gui/Interactor.h"

namespace mrv {

class HierarchicalInteractorWrapper : public Interactor {
 public:
  ~HierarchicalInteractorWrapper() override;

  bool isCompatible(const std::string& viewName) const override;
  QWidget* configurationWidget() const override;
  QLabel* configurationDocWidget() const override;
  unsigned int priority() const override;
  QAction* action() const override;
  View* view() const override;
  QCursor cursor() const override;
  void construct() override;
  void setView(View* view) override;
  void install(QObject* target) override;
  void uninstall() override;
  void undoIsDone() override;

  std::string group() const override;
  std::string author() const override { return "Morvane Team"; }
  std::string morvaneRelease() const override { return MORVANE_RELEASE; }

  // The wrapped interactor, created on the first call; null when the
  // registry has no interactor under the wrapped name.
  Interactor* getComponent() const;

 protected:
  explicit HierarchicalInteractorWrapper(std::string wrappedName);

 private:
  const std::string wrappedName;
  // Guarded: should anything else destroy the wrapped interactor, the
  // wrapper falls back to its defaults instead of using a dead object.
  mutable QPointer<Interactor> component;
  mutable bool componentRequested = false;
};

}  // namespace mrv
