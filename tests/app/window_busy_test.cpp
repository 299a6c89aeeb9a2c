// Long work shows itself in the status bar with what is being done: work
// that lets the window paint after a moment, work that holds the window
// before it starts when the last time it took long.
#include <QThread>

#include "BusyIndicator.h"
#include "ViewReloader.h"
#include "WindowTestSupport.h"

namespace mrv::windowtest {
namespace {

TEST(BusyIndicatorAlone, ShowsLongWorkOnlyAndSaysWhatItIs) {
  test::application();
  QWidget window;
  auto* busy = new BusyIndicator(&window);
  window.show();
  busy->begin("Reading big.csv");
  settle(50);
  EXPECT_FALSE(busy->isVisible()) << "short work shows nothing";
  settle(BusyIndicator::ShowAfterMs + 100);
  EXPECT_TRUE(busy->isVisible());
  EXPECT_EQ(busy->what(), "Reading big.csv");
  busy->beginBlocking("Building the view");
  EXPECT_TRUE(busy->isVisible());
  busy->end();
  EXPECT_TRUE(busy->isVisible()) << "the outer work goes on";
  busy->end();
  EXPECT_FALSE(busy->isVisible());
  busy->begin("Reading small.csv");
  busy->end();
  settle(BusyIndicator::ShowAfterMs + 100);
  EXPECT_FALSE(busy->isVisible()) << "work done before the delay never shows";
}

class Busy : public WindowTest {};

TEST_F(Busy, AReloadAfterALongOneIsAnnouncedBeforeItStarts) {
  openFlare();
  BusyIndicator* busy = window_->busyIndicator();
  ViewReloader* reloader = window_->findChild<ViewReloader*>();
  ASSERT_NE(reloader, nullptr);
  bool shownDuringShortOne = true;
  reloader->run("Rebuilding", [&] {
    shownDuringShortOne = busy->isVisible();
    QMetaObject::invokeMethod(window_->view(), "reload");
  });
  EXPECT_FALSE(shownDuringShortOne) << "a small picture rebuilds without an announcement";
  // A rebuild that took longer than the indicator's delay...
  reloader->run("Rebuilding", [&] {
    QThread::msleep(BusyIndicator::ShowAfterMs + 50);
    QMetaObject::invokeMethod(window_->view(), "reload");
  });
  // ...makes the next one show the indicator before it holds the window.
  bool shown = false;
  QString what;
  reloader->run("Rebuilding the view", [&] {
    shown = busy->isVisible();
    what = busy->what();
    QMetaObject::invokeMethod(window_->view(), "reload");
  });
  EXPECT_TRUE(shown);
  EXPECT_EQ(what, "Rebuilding the view");
  EXPECT_FALSE(busy->isVisible()) << "and takes it down after";
}

}  // namespace
}  // namespace mrv::windowtest
