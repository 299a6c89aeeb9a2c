// Writes to a property under a hold: once every observer holds a notice from
// the property, further writes only store their values; an observer that
// joins during the hold, or a listener, must still hear of them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/Graph.h"
#include "core/Observable.h"
#include "core/Properties.h"

namespace mrv {
namespace {

// Checks what observers and listeners receive while a property is written under a hold, and that
// the written values are stored regardless. A Fixture supplies a graph of 1000 nodes with one
// DoubleProperty, and Recorders registered on that property keep the batches and count the single
// events. The hold is static, not tied to one property, so a test must release it before it looks
// at the batches.
class Recorder : public Observable {
 public:
  std::vector<std::vector<Event>> batches;
  size_t heard = 0;

 protected:
  void treatEvents(const std::vector<Event>& batch) override { batches.push_back(batch); }
  void treatEvent(const Event&) override { ++heard; }
};

struct Fixture {
  std::unique_ptr<Graph> graph{newGraph()};
  DoubleProperty* value = nullptr;
  std::vector<node> nodes;
  Fixture() {
    graph->addNodes(1000, &nodes);
    value = graph->getLocalProperty<DoubleProperty>("value");
  }
  void writeAll(double base) {
    // The value depends on both node and pass: node 5 gets 6 from writeAll(1) and 7 from
    // writeAll(2), so holdsAll(2) fails if a single write of the second pass is lost.
    for (node n : nodes) value->setNodeValue(n, base + n.id);
  }
  bool holdsAll(double base) const {
    for (node n : nodes)
      if (value->getNodeValue(n) != base + n.id) return false;
    return true;
  }
};

TEST(HeldPropertyNotices, ManyWritesGiveOneNoticeAndStoreEveryValue) {
  Fixture f;
  Recorder first, second;
  f.value->addObserver(&first);
  f.value->addObserver(&second);
  Observable::holdObservers();
  f.writeAll(1);
  f.writeAll(2);
  Observable::unholdObservers();
  EXPECT_TRUE(f.holdsAll(2));
  for (const Recorder* r : {&first, &second}) {
    ASSERT_EQ(r->batches.size(), 1u);
    EXPECT_EQ(r->batches[0].size(), 1u);
  }
  f.value->removeObserver(&first);
  f.value->removeObserver(&second);
}

TEST(HeldPropertyNotices, AnObserverJoiningDuringTheHoldStillHearsOfLaterWrites) {
  Fixture f;
  Recorder early, late;
  f.value->addObserver(&early);
  Observable::holdObservers();
  f.writeAll(1);
  // By now early has its notice and late has none, so the next write must queue one although the
  // 1000 before it no longer did.
  f.value->addObserver(&late);
  f.value->setNodeValue(f.nodes[3], -1);
  Observable::unholdObservers();
  EXPECT_EQ(early.batches.size(), 1u);
  EXPECT_EQ(late.batches.size(), 1u) << "the late observer missed the write made after it joined";
  EXPECT_EQ(f.value->getNodeValue(f.nodes[3]), -1);
  f.value->removeObserver(&early);
  f.value->removeObserver(&late);
}

TEST(HeldPropertyNotices, AListenerHearsEveryWriteEvenUnderAHold) {
  Fixture f;
  Recorder observer, listener;
  f.value->addObserver(&observer);
  f.value->addListener(&listener);
  Observable::holdObservers();
  f.writeAll(1);
  Observable::unholdObservers();
  EXPECT_EQ(listener.heard, 2 * f.nodes.size()) << "a notice before and one after each write";
  EXPECT_EQ(observer.batches.size(), 1u);
  f.value->removeObserver(&observer);
  f.value->removeListener(&listener);
}

TEST(HeldPropertyNotices, ANewHoldStartsAfreshAfterTheBatchIsDelivered) {
  Fixture f;
  Recorder observer;
  f.value->addObserver(&observer);
  for (int round = 0; round < 3; ++round) {
    Observable::holdObservers();
    // If the property still believed after a delivery that its observer held a notice, rounds two
    // and three would bring no batch and the count would stay at 1.
    f.writeAll(round);
    Observable::unholdObservers();
  }
  EXPECT_EQ(observer.batches.size(), 3u);
  EXPECT_TRUE(f.holdsAll(2));
  f.value->removeObserver(&observer);
}

}  // namespace
}  // namespace mrv
