// The host's three interactors as plugins: registered when the gui library
// is loaded, with their descriptors, action, cursor and documentation.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>

#include <algorithm>
#include <memory>

#include "GuiTestSupport.h"
#include "core/PluginLister.h"
#include "gui/Interactor.h"

namespace mrv {
namespace {

// Looks up the interactors by name in the plugin registry and checks what a host relies on:
// descriptor texts, relative priority, action and widgets, view compatibility and ownership of the
// documentation label. Expected values sit in one table shared by the tests that loop, with
// SCOPED_TRACE naming the entry that failed. An interactor comes out of the registry without its
// action, and construct has to run before the action or widgets are asked for.
struct Expected {
  const char* name;
  const char* group;
  Qt::CursorShape cursor;
};

const Expected interactors[] = {
    {"InteractorNavigation", "Navigation", Qt::OpenHandCursor},
    {"InteractorRectangleZoom", "Navigation", Qt::CrossCursor},
    {"GraphSplattingInteractor", "Information", Qt::ArrowCursor},
};

class InteractorPluginsTest : public ::testing::Test {
 protected:
  // Qt needs the application object before a widget is created, and these tests create several.
  void SetUp() override { test::application(); }
  static std::unique_ptr<Interactor> create(const std::string& name) {
    return std::unique_ptr<Interactor>(PluginLister::getPluginObject<Interactor>(name));
  }
};

TEST_F(InteractorPluginsTest, RegisteredAsInteractorsWithTheirDescriptors) {
  const std::list<std::string> registered = PluginLister::availablePlugins<Interactor>();
  for (const Expected& e : interactors) {
    SCOPED_TRACE(e.name);
    // The list holds std::string, so the comparison with e.name goes by content.
    EXPECT_NE(std::find(registered.begin(), registered.end(), e.name), registered.end());
    const Plugin& info = PluginLister::pluginInformation(e.name);
    EXPECT_EQ(info.name(), e.name);
    EXPECT_EQ(info.category(), "Interactor");
    EXPECT_EQ(info.icon(), ":/morvane/gui/icons/32/plugin_interactor.png");
    EXPECT_EQ(info.group(), e.group);
    EXPECT_EQ(info.author(), "Morvane Team");
    EXPECT_EQ(info.release(), "1.0");
    EXPECT_EQ(info.morvaneRelease(), "5.3.0");
    EXPECT_FALSE(info.info().empty());
    EXPECT_FALSE(info.date().empty());
  }
}

TEST_F(InteractorPluginsTest, NavigationComesFirstThenZoomThenSplatting) {
  const auto navigation = create("InteractorNavigation");
  const auto zoom = create("InteractorRectangleZoom");
  const auto splatting = create("GraphSplattingInteractor");
  ASSERT_TRUE(navigation && zoom && splatting);
  // Strictly greater, so two interactors with equal priority would fail.
  EXPECT_GT(navigation->priority(), zoom->priority());
  EXPECT_GT(zoom->priority(), splatting->priority());
}

TEST_F(InteractorPluginsTest, ConstructBuildsTheActionAndTheDocumentation) {
  for (const Expected& e : interactors) {
    SCOPED_TRACE(e.name);
    const auto interactor = create(e.name);
    ASSERT_NE(interactor, nullptr);
    // Null until construct has run, which shows that the action is built there and not with the
    // object.
    EXPECT_EQ(interactor->action(), nullptr);
    interactor->construct();
    QAction* action = interactor->action();
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->isCheckable());
    EXPECT_FALSE(action->text().isEmpty());
    EXPECT_FALSE(action->icon().isNull());
    EXPECT_FALSE(action->icon().pixmap(32, 32).isNull());
    // A second construct keeps what the first built.
    interactor->construct();
    EXPECT_EQ(interactor->action(), action);
    QLabel* doc = interactor->configurationDocWidget();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->textFormat(), Qt::RichText);
    EXPECT_TRUE(doc->text().contains("<p>"));
    EXPECT_NE(interactor->configurationWidget(), nullptr);
    EXPECT_EQ(interactor->cursor().shape(), e.cursor);
  }
}

TEST_F(InteractorPluginsTest, CompatibleWithAnyView) {
  for (const Expected& e : interactors) {
    SCOPED_TRACE(e.name);
    const auto interactor = create(e.name);
    for (const char* view : {"Node Link Diagram view", "Hierarchy explorer", ""})
      EXPECT_TRUE(interactor->isCompatible(view)) << view;
  }
}

TEST_F(InteractorPluginsTest, OnlySplattingHasOptions) {
  for (const Expected& e : interactors) {
    SCOPED_TRACE(e.name);
    const auto interactor = create(e.name);
    interactor->construct();
    const bool hasOptions = interactor->configurationOptionsWidget() != nullptr;
    // Wrapped in std::string because comparing the two character pointers would not compare the
    // names.
    EXPECT_EQ(hasOptions, std::string(e.name) == "GraphSplattingInteractor");
  }
}

TEST_F(InteractorPluginsTest, ADocumentationTakenByTheHostIsNotDeletedTwice) {
  // Declared outside the block so that it outlives the interactor, whose destructor has to leave
  // the label alone once this panel is its Qt parent.
  QWidget panel;
  {
    const auto interactor = create("InteractorNavigation");
    interactor->construct();
    interactor->configurationDocWidget()->setParent(&panel);
  }
  // The label is found by object name after the interactor is gone; the panel then deletes it at
  // the end of the test.
  EXPECT_NE(panel.findChild<QLabel*>("interactorDocumentation"), nullptr);
}

}  // namespace
}  // namespace mrv
