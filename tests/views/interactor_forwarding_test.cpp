// The interactor wrappers of the hierarchy view: compatibility with that view
// alone, one wrapped host interactor per wrapper, and the forwarding to it.
#include <gtest/gtest.h>

#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "core/PluginLister.h"
#include "gui/Interactor.h"
#include "gui/View.h"
#include "support/ViewFixture.h"

using namespace mrv;

namespace {

// GoogleTest owns the environment and deletes it, so nothing here may. The variable exists only so
// that the call runs during static initialisation, before RUN_ALL_TESTS sets the environments up.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new test::PluginFolderEnvironment);

// Pairs the registry name of a wrapper with that of the host interactor whose answers it is
// expected to repeat.
struct Wrapper {
  const char* name;
  const char* wrapped;
};
const Wrapper wrappers[] = {
    {"HierarchicalNavInteractor", "InteractorNavigation"},
    {"HierarchicalSplatting", "GraphSplattingInteractor"},
    {"HierarchicalZoomInteractor", "InteractorRectangleZoom"},
};

// A failed lookup is only recorded, because ASSERT macros need a function returning void. The null
// pointer then reaches the caller, which has to assert before it dereferences.
std::unique_ptr<Interactor> create(const char* name) {
  std::unique_ptr<Interactor> interactor(PluginLister::getPluginObject<Interactor>(name, nullptr));
  EXPECT_NE(interactor, nullptr) << name;
  return interactor;
}

TEST(InteractorWrappers, CompatibleWithTheHierarchyViewOnly) {
  const struct {
    // A std::string rather than a C string, so that the last row can carry a NUL byte. The name
    // has 18 characters and length 19 keeps the NUL; a comparison that stops at the first NUL
    // would wrongly accept it.
    std::string viewName;
    bool compatible;
  } cases[] = {
      {"Hierarchy explorer", true},     {"hierarchy explorer", false}, {"Hierarchy Explorer", false},
      {"Hierarchy explorer ", false},   {" Hierarchy explorer", false}, {"Hierarchy  explorer", false},
      {"", false},                      {"Hierarchy", false},          {"Node Link Diagram view", false},
      {std::string("Hierarchy explorer\0", 19), false},
  };
  for (const Wrapper& w : wrappers) {
    // One object answers the whole table, so a refusal must not influence the answers after it.
    std::unique_ptr<Interactor> interactor = create(w.name);
    ASSERT_NE(interactor, nullptr);
    for (const auto& c : cases)
      EXPECT_EQ(interactor->isCompatible(c.viewName), c.compatible) << w.name << " '" << c.viewName << "'";
  }
}

TEST(InteractorWrappers, ForwardedCallsReachOneWrappedInteractor) {
  // The view is declared outside the loop and therefore outlives each interactor that is given a
  // pointer to it.
  std::unique_ptr<Plugin> view(PluginLister::createPlugin("Hierarchy explorer", nullptr));
  auto* someView = dynamic_cast<View*>(view.get());
  ASSERT_NE(someView, nullptr);
  for (const Wrapper& w : wrappers) {
    std::unique_ptr<Interactor> interactor = create(w.name);
    ASSERT_NE(interactor, nullptr);
    EXPECT_EQ(interactor->view(), nullptr) << w.name;
    interactor->construct();
    QAction* action = interactor->action();
    EXPECT_NE(action, nullptr) << w.name << ": construct and action reach the same interactor";
    // The same pointer on a second call shows that the wrapper keeps its wrapped interactor
    // instead of making another one per call.
    EXPECT_EQ(interactor->action(), action) << w.name;
    interactor->setView(someView);
    EXPECT_EQ(interactor->view(), someView) << w.name;
    QLabel* documentation = interactor->configurationDocWidget();
    EXPECT_NE(documentation, nullptr) << w.name;
    EXPECT_EQ(interactor->configurationDocWidget(), documentation) << w.name;
  }
}

TEST(InteractorWrappers, TwoWrappersOfOneKindWrapOneInteractorEach) {
  for (const Wrapper& w : wrappers) {
    std::unique_ptr<Interactor> first = create(w.name);
    std::unique_ptr<Interactor> second = create(w.name);
    ASSERT_TRUE(first != nullptr && second != nullptr);
    first->construct();
    second->construct();
    EXPECT_NE(first->action(), nullptr) << w.name;
    // Distinct actions prove that the two wrappers do not share one wrapped interactor. The check
    // before it rules out that the first action is merely missing.
    EXPECT_NE(first->action(), second->action()) << w.name;
  }
}

TEST(InteractorWrappers, AnswersMatchThoseOfTheWrappedHostInteractor) {
  for (const Wrapper& w : wrappers) {
    std::unique_ptr<Interactor> interactor = create(w.name);
    // A second, independent instance of the wrapped class, so values can be compared but pointers
    // cannot.
    std::unique_ptr<Interactor> host = create(w.wrapped);
    ASSERT_TRUE(interactor != nullptr && host != nullptr);
    EXPECT_EQ(interactor->priority(), host->priority()) << w.name;
    EXPECT_EQ(interactor->cursor().shape(), host->cursor().shape()) << w.name;
    // Cursors made from pixmaps all report the shape BitmapCursor, so equal shapes alone would not
    // prove equal cursors.
    EXPECT_TRUE(interactor->cursor() == host->cursor()) << w.name;
    EXPECT_EQ(interactor->group(), host->group()) << w.name;
    // Two empty groups would also compare equal, and an empty group is what a wrapper answers when
    // it has nothing to forward to.
    EXPECT_FALSE(interactor->group().empty()) << w.name;
    interactor->construct();
    host->construct();
    // Each side owns its own widget, so only the presence of one can match.
    EXPECT_EQ(interactor->configurationWidget() != nullptr, host->configurationWidget() != nullptr) << w.name;
  }
}

TEST(InteractorWrappers, OptionsWidgetIsNeverForwarded) {
  for (const Wrapper& w : wrappers) {
    std::unique_ptr<Interactor> interactor = create(w.name);
    ASSERT_NE(interactor, nullptr);
    // Constructed first, so that a null answer cannot be put down to an interactor that was never
    // set up.
    interactor->construct();
    EXPECT_EQ(interactor->configurationOptionsWidget(), nullptr) << w.name;
  }
  // The splatting interactor does have options of its own.
  std::unique_ptr<Interactor> host = create("GraphSplattingInteractor");
  host->construct();
  EXPECT_NE(host->configurationOptionsWidget(), nullptr);
}

TEST(InteractorWrappers, DescriptorsOfTheirOwnAndTheInteractorDefaults) {
  for (const Wrapper& w : wrappers) {
    std::unique_ptr<Interactor> interactor = create(w.name);
    ASSERT_NE(interactor, nullptr);
    EXPECT_EQ(interactor->name(), w.name);
    EXPECT_EQ(interactor->category(), "Interactor");
    EXPECT_EQ(interactor->icon(), ":/morvane/gui/icons/32/plugin_interactor.png");
    // The class name is the one of the base, so the wrapper classes bring no meta-object of their
    // own; qobject_cast cannot tell them apart.
    EXPECT_STREQ(interactor->metaObject()->className(), "mrv::Interactor");
    EXPECT_EQ(interactor->parent(), nullptr);
  }
}

// The wrapped interactor goes with its wrapper, and an object it was
// installed on stays usable.
TEST(InteractorWrappers, DestroyingAnInstalledWrapperLeavesItsTargetUsable) {
  for (const Wrapper& w : wrappers) {
    // Lives outside the inner block, so the wrapper is destroyed first while still installed;
    // uninstall is deliberately not called.
    QWidget target;
    {
      std::unique_ptr<Interactor> interactor = create(w.name);
      ASSERT_NE(interactor, nullptr);
      interactor->construct();
      interactor->install(&target);
    }
    QEvent event(QEvent::User);
    // sendEvent delivers synchronously and passes the event through the filters still on the
    // target. A filter left dangling would be run here, so getting past this line is the whole
    // check.
    QCoreApplication::sendEvent(&target, &event);
  }
}

}  // namespace
