// Interactor wrappers whose host interactor is not registered: every answer
// is a harmless default and every request does nothing.
#include <gtest/gtest.h>

#include <QCursor>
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

const char* const wrappedNames[] = {"InteractorNavigation", "GraphSplattingInteractor", "InteractorRectangleZoom"};
// Same order as the wrapped names above, though the loops below walk the two lists separately.
const char* const wrapperNames[] = {"HierarchicalNavInteractor", "HierarchicalSplatting",
                                    "HierarchicalZoomInteractor"};

// The host interactors leave the registry before any wrapper is made.
class WithoutHostInteractors : public test::PluginFolderEnvironment {
 public:
  void SetUp() override {
    // Removal has to follow the base set-up, otherwise whatever that registers under these names
    // would still be there for the test.
    PluginFolderEnvironment::SetUp();
    for (const char* name : wrappedNames) PluginLister::removePlugin(name);
  }
};
// The names stay removed for the whole run, so tests that need the host interactors cannot share
// this environment.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new WithoutHostInteractors);

TEST(InteractorWithoutHostInteractor, AnswersSafeDefaults) {
  std::unique_ptr<Plugin> view(PluginLister::createPlugin("Hierarchy explorer", nullptr));
  QWidget target;
  // Without this precondition the defaults checked below could come from a real host interactor.
  for (const char* wrapped : wrappedNames) ASSERT_FALSE(PluginLister::pluginExists(wrapped)) << wrapped;
  for (const char* name : wrapperNames) {
    std::unique_ptr<Interactor> interactor(PluginLister::getPluginObject<Interactor>(name, nullptr));
    ASSERT_NE(interactor, nullptr) << name;
    // The five requests have no result to compare; they pass by returning. They come before the
    // questions so that the answers are also those of a wrapper that has been used.
    interactor->construct();
    interactor->setView(dynamic_cast<View*>(view.get()));
    interactor->install(&target);
    interactor->undoIsDone();
    interactor->uninstall();
    EXPECT_EQ(interactor->configurationWidget(), nullptr) << name;
    EXPECT_EQ(interactor->configurationDocWidget(), nullptr) << name;
    EXPECT_EQ(interactor->configurationOptionsWidget(), nullptr) << name;
    EXPECT_EQ(interactor->action(), nullptr) << name;
    // Null even after setView, so the wrapper keeps no view pointer of its own that could stand in
    // for the forwarded answer.
    EXPECT_EQ(interactor->view(), nullptr) << name;
    EXPECT_EQ(interactor->priority(), 0u) << name;
    // Compared with a default-constructed QCursor rather than a fixed shape, so the expectation
    // follows Qt's default.
    EXPECT_EQ(interactor->cursor().shape(), QCursor().shape()) << name;
    EXPECT_EQ(interactor->group(), "") << name;
    // Its own answers do not depend on the wrapped interactor.
    EXPECT_EQ(interactor->name(), name);
    EXPECT_TRUE(interactor->isCompatible("Hierarchy explorer")) << name;
    EXPECT_EQ(interactor->author(), "Morvane Team") << name;
  }
}

}  // namespace
