// In the window, a reload that stops with a critical message leaves an empty
// scene behind the message, never the half-built layout; other messages, and
// critical ones about other things, leave the scene alone.
#include "CriticalMessageScene.h"

#include <QMessageBox>
#include <QTimer>

#include <memory>

#include "support/ViewFixture.h"

namespace mrv {
namespace {

// Accepts every message box as soon as it opens, as a person would.
class BoxCloser : public QObject {
 public:
  int shown = 0;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Show)
      if (auto* box = qobject_cast<QMessageBox*>(object)) {
        ++shown;
        QTimer::singleShot(0, box, [box]() { box->done(QMessageBox::Ok); });
      }
    return QObject::eventFilter(object, event);
  }
};

// Three nodes in a cycle: no tree for the graph relation.
Graph* cycle() {
  Graph* g = test::labelledGraph(3);
  const std::vector<node> n = g->nodes();
  g->addEdge(n[0], n[1]);
  g->addEdge(n[1], n[2]);
  g->addEdge(n[2], n[0]);
  return g;
}

class CriticalMessageSceneTest : public test::PluginFolderTest {
 protected:
  void SetUp() override {
    test::PluginFolderTest::SetUp();
    qApp->installEventFilter(&closer_);
    graph_.reset(cycle());
    view_ = std::make_unique<test::OpenView>(graph_.get());
    ASSERT_TRUE(view_->ok());
    watch_ = std::make_unique<CriticalMessageScene>(dynamic_cast<GlMainView*>(view_->view()), nullptr);
    view_->configure({0, "Improved Walker"});
    ASSERT_NE(view_->working(), nullptr);
  }
  void TearDown() override {
    watch_.reset();
    view_.reset();
    qApp->removeEventFilter(&closer_);
  }

  BoxCloser closer_;
  std::unique_ptr<Graph> graph_;
  std::unique_ptr<test::OpenView> view_;
  std::unique_ptr<CriticalMessageScene> watch_;
};

TEST_F(CriticalMessageSceneTest, AFailedReloadLeavesAnEmptySceneUntilOneGetsThrough) {
  view_->configure({2, "Improved Walker"});
  EXPECT_EQ(closer_.shown, 1);
  EXPECT_EQ(view_->working(), nullptr) << "the half-built layout is on the screen";
  view_->configure({0, "Improved Walker"});
  ASSERT_NE(view_->working(), nullptr);
  EXPECT_EQ(view_->working()->numberOfNodes(), 3u);
}

TEST_F(CriticalMessageSceneTest, OtherMessagesLeaveTheScene) {
  Graph* before = view_->working();
  QMessageBox::warning(view_->glWidget(), "Snapshot", "Could not write the picture");
  QMessageBox::information(view_->glWidget(), "morvane", "Nothing to see");
  QWidget elsewhere;
  QMessageBox::critical(&elsewhere, "morvane", "Not about the view");
  EXPECT_EQ(closer_.shown, 3);
  EXPECT_EQ(view_->working(), before);
}

}  // namespace
}  // namespace mrv
