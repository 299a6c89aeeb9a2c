// Change notification: batches for observers, single events for listeners,
// holds, destruction on either side, and callbacks that change registrations.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <vector>

#include "core/Graph.h"
#include "core/GraphEvent.h"
#include "core/Morvane.h"
#include "core/Observable.h"
#include "core/Properties.h"
#include "core/Properties.h"

namespace mrv {
namespace {

// Checks who hears of a change or a destruction, when, and how often. A Sender emits plain events
// and Recorders note what arrives: observers get batches through treatEvents, put off while a hold
// is on, listeners get single events at once through treatEvent, and deletion watchers get only
// observableDestroyed. The hold counter is shared by the whole process, so a test that holds must
// release as many times before it ends, or later tests would find their batches held back.
class Sender : public Observable {
 public:
  // The default type reaches both observers and listeners, whereas TLP_INFORMATION reaches
  // listeners only.
  void send(Event::EventType type = Event::TLP_MODIFICATION) { sendEvent(Event(*this, type)); }
};

// Records every call it gets; an optional action runs inside each callback.
class Recorder : public Observable {
 public:
  std::vector<std::vector<Event>> batches;
  std::vector<Event> events;
  std::vector<Observable*> destroyed;
  std::function<void()> onBatch, onEvent;

 protected:
  void treatEvents(const std::vector<Event>& batch) override {
    // Recorded before the action runs, so that an action can look at what has arrived so far, and
    // copied, so that the batch can be examined after the call.
    batches.push_back(batch);
    if (onBatch) onBatch();
  }
  void treatEvent(const Event& event) override {
    // Storing an Event by value keeps the sender and type but cuts off what a derived event adds,
    // such as the node of a GraphEvent; tests that need those details use a listener of their own.
    events.push_back(event);
    if (onEvent) onEvent();
  }
  // The object is being destroyed when this is called, so the pointer is kept only to be compared,
  // not followed.
  void observableDestroyed(Observable* object) override { destroyed.push_back(object); }
};

// Keeps order and duplicates, so one comparison shows both that repeated events were merged and
// which sender came first.
std::vector<Observable*> sendersOf(const std::vector<Event>& batch) {
  std::vector<Observable*> senders;
  for (const Event& e : batch) senders.push_back(e.sender());
  return senders;
}

TEST(ObserverBatches, WithoutHoldEachChangeIsABatchOfOne) {
  Sender s;
  Recorder r;
  s.addObserver(&r);
  s.send();
  s.send(Event::TLP_MODIFICATION);
  ASSERT_EQ(r.batches.size(), 2u);
  EXPECT_EQ(r.batches[1].size(), 1u);
  EXPECT_EQ(r.batches[1][0].type(), Event::TLP_MODIFICATION);
  EXPECT_EQ(r.batches[1][0].sender(), &s);
  EXPECT_TRUE(r.events.empty()) << "an observer is no listener";
}

TEST(ObserverBatches, NoticesOfChangesToComeReachListenersOnly) {
  Sender s;
  Recorder observer, listener;
  s.addObserver(&observer);
  s.addListener(&listener);
  s.send(Event::TLP_INFORMATION);
  EXPECT_TRUE(observer.batches.empty());
  ASSERT_EQ(listener.events.size(), 1u);
  EXPECT_EQ(listener.events[0].type(), Event::TLP_INFORMATION);
}

TEST(ObserverBatches, OnePropertyEditIsOneBatch) {
  std::unique_ptr<Graph> g(newGraph());
  const node n = g->addNode();
  auto* color = g->getProperty<ColorProperty>("viewColor");
  Recorder r;
  color->addObserver(&r);
  // Two writes, each with a notice before and one after, must make two batches and not four.
  color->setNodeValue(n, Color(1, 2, 3));
  color->setAllNodeValue(Color(4, 5, 6));
  EXPECT_EQ(r.batches.size(), 2u) << "before and after notices of one write made two batches";
}

TEST(ObserverBatches, RegisteringTwiceDeliversOnce) {
  Sender s;
  Recorder r;
  s.addObserver(&r);
  s.addObserver(&r);
  EXPECT_EQ(s.countObservers(), 1u);
  s.send();
  EXPECT_EQ(r.batches.size(), 1u);
}

TEST(ObserverBatches, NestedHoldsDeliverOneBatchAtTheOutermostUnhold) {
  Sender a, b;
  Recorder r;
  a.addObserver(&r);
  b.addObserver(&r);
  Observable::holdObservers();
  Observable::holdObservers();
  a.send(Event::TLP_MODIFICATION);
  b.send();
  // The third send adds nothing: a already has its event in the batch and keeps its place ahead of
  // b.
  a.send(Event::TLP_MODIFICATION);
  // Takes the counter from 2 to 1, so the batch has to wait for the next call.
  Observable::unholdObservers();
  EXPECT_TRUE(r.batches.empty());
  EXPECT_EQ(Observable::observersHoldCounter(), 1u);
  Observable::unholdObservers();
  ASSERT_EQ(r.batches.size(), 1u);
  EXPECT_EQ(sendersOf(r.batches[0]), (std::vector<Observable*>{&a, &b})) << "one event per sender, in first order";
  EXPECT_EQ(Observable::observersHoldCounter(), 0u);
}

TEST(ObserverBatches, EachObserverGetsItsOwnBatch) {
  Sender a, b;
  Recorder first, second;
  a.addObserver(&first);
  a.addObserver(&second);
  b.addObserver(&second);
  Observable::holdObservers();
  a.send();
  b.send();
  Observable::unholdObservers();
  ASSERT_EQ(first.batches.size(), 1u);
  ASSERT_EQ(second.batches.size(), 1u);
  EXPECT_EQ(sendersOf(first.batches[0]), (std::vector<Observable*>{&a}));
  EXPECT_EQ(sendersOf(second.batches[0]), (std::vector<Observable*>{&a, &b}));
}

TEST(ObserverBatches, UnholdWithoutHoldWarnsAndKeepsTheCounterAtZero) {
  std::ostringstream text;
  setWarningOutput(text);
  Observable::unholdObservers();
  setWarningOutput(std::cerr);
  // If the counter went below zero, the next holdObservers would only bring it back to zero and
  // hold nothing.
  EXPECT_EQ(Observable::observersHoldCounter(), 0u);
  EXPECT_FALSE(text.str().empty());
}

TEST(Listeners, HearEveryEventAtOnceEvenWhileHeld) {
  Sender s;
  Recorder r;
  s.addListener(&r);
  Observable::holdObservers();
  s.send();
  s.send(Event::TLP_INFORMATION);
  EXPECT_EQ(r.events.size(), 2u);
  Observable::unholdObservers();
  // The count is the same as before the unhold: a listener gets no second copy when the observers'
  // batches go out.
  EXPECT_EQ(r.events.size(), 2u);
  EXPECT_TRUE(r.batches.empty());
}

TEST(Listeners, GetTheFullEvent) {
  std::unique_ptr<Graph> g(newGraph());
  struct NodeListener : Observable {
    std::vector<node> added;
    void treatEvent(const Event& e) override {
      // The listener receives the sender's own event by reference, so the cast can recover the
      // GraphEvent and its node.
      if (auto* ge = dynamic_cast<const GraphEvent*>(&e))
        if (ge->getType() == GraphEvent::TLP_ADD_NODE) added.push_back(ge->getNode());
    }
  } listener;
  g->addListener(&listener);
  node n = g->addNode();
  EXPECT_EQ(listener.added, std::vector<node>{n});
  g->removeListener(&listener);
  g->addNode();
  EXPECT_EQ(listener.added.size(), 1u);
}

TEST(Destruction, ADestroyedObserverOrListenerLeavesItsRegistrations) {
  Sender s;
  auto observer = std::make_unique<Recorder>();
  auto listener = std::make_unique<Recorder>();
  s.addObserver(observer.get());
  s.addListener(listener.get());
  observer.reset();
  listener.reset();
  EXPECT_EQ(s.countObservers(), 0u);
  EXPECT_EQ(s.countListeners(), 0u);
  s.send();  // would reach freed memory otherwise (the sanitizer build checks)
}

TEST(Destruction, ADestroyedSenderTellsItsOnlookersAndLeaves) {
  auto s = std::make_unique<Sender>();
  Recorder observer, listener;
  s->addObserver(&observer);
  s->addListener(&listener);
  // Taken as an integer while the sender is alive, and from its Observable base because that is
  // the pointer observableDestroyed passes on.
  const auto address = reinterpret_cast<std::uintptr_t>(static_cast<Observable*>(s.get()));
  s.reset();
  ASSERT_EQ(observer.destroyed.size(), 1u);
  ASSERT_EQ(listener.destroyed.size(), 1u);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(observer.destroyed[0]), address);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(listener.destroyed[0]), address);
  // A listener is told twice in different ways, by a TLP_DELETE event and by observableDestroyed;
  // an observer gets only the second.
  ASSERT_EQ(listener.events.size(), 1u);
  EXPECT_EQ(listener.events[0].type(), Event::TLP_DELETE);
  EXPECT_TRUE(observer.batches.empty()) << "observers get no batch from an object on its way out";
}

TEST(Destruction, HeldEventsOfADestroyedSenderAreDropped) {
  Sender kept;
  auto gone = std::make_unique<Sender>();
  Recorder r;
  kept.addObserver(&r);
  gone->addObserver(&r);
  Observable::holdObservers();
  gone->send();
  kept.send();
  // The queue already holds an event whose sender is about to vanish. It must be taken out now, or
  // the batch would carry a dangling sender.
  gone.reset();
  EXPECT_EQ(r.destroyed.size(), 1u) << "the destruction is told at once, hold or not";
  Observable::unholdObservers();
  ASSERT_EQ(r.batches.size(), 1u);
  EXPECT_EQ(sendersOf(r.batches[0]), (std::vector<Observable*>{&kept}));
}

TEST(Destruction, AnObserverDestroyedWhileItsBatchIsHeldGetsNothing) {
  Sender s;
  auto r = std::make_unique<Recorder>();
  s.addObserver(r.get());
  Observable::holdObservers();
  s.send();
  r.reset();
  Observable::unholdObservers();  // must not call the destroyed observer
  EXPECT_EQ(s.countObservers(), 0u);
}

TEST(Destruction, RemovingAnObserverWhileHeldDropsItsQueuedEvents) {
  Sender s;
  Recorder r;
  s.addObserver(&r);
  Observable::holdObservers();
  s.send();
  // The recorder stays alive here, so an event left in the queue would still be delivered and show
  // up in batches.
  s.removeObserver(&r);
  Observable::unholdObservers();
  EXPECT_TRUE(r.batches.empty());
}

TEST(Destruction, ACopyStartsWithoutRegistrations) {
  Sender s;
  Recorder r;
  s.addObserver(&r);
  Sender copy(s);
  EXPECT_EQ(copy.countObservers(), 0u);
  copy.send();
  EXPECT_TRUE(r.batches.empty());
}

TEST(DeletionWatchers, AreToldOfTheDestructionAndOfNothingElse) {
  auto s = std::make_unique<Sender>();
  Recorder watcher;
  s->addDeletionWatcher(&watcher);
  // Registering a watcher again has no effect, which is why one destruction is reported once
  // below.
  s->addDeletionWatcher(&watcher);
  EXPECT_EQ(s->countDeletionWatchers(), 1u);
  EXPECT_FALSE(s->hasOnlookers()) << "a watcher must not make changes build notices";
  s->send();
  // Sends once more under a hold, because a held event takes the queue and not the direct way to
  // an onlooker.
  Observable::holdObservers();
  s->send();
  Observable::unholdObservers();
  EXPECT_TRUE(watcher.batches.empty());
  EXPECT_TRUE(watcher.events.empty());
  const Observable* address = s.get();
  s.reset();
  ASSERT_EQ(watcher.destroyed.size(), 1u);
  EXPECT_EQ(watcher.destroyed[0], address);
  EXPECT_TRUE(watcher.events.empty()) << "no TLP_DELETE event either";
}

TEST(DeletionWatchers, LeaveOnEitherSidesDestructionOrOnRemoval) {
  Sender s;
  auto watcher = std::make_unique<Recorder>();
  s.addDeletionWatcher(watcher.get());
  watcher.reset();
  EXPECT_EQ(s.countDeletionWatchers(), 0u);

  Recorder removed;
  auto sender = std::make_unique<Sender>();
  sender->addDeletionWatcher(&removed);
  sender->removeDeletionWatcher(&removed);
  sender.reset();
  EXPECT_TRUE(removed.destroyed.empty());
}

TEST(DeletionWatchers, AWatchedGraphStillTellsItsObservers) {
  std::unique_ptr<Graph> g(newGraph());
  Recorder watcher, observer;
  g->addDeletionWatcher(&watcher);
  // These nodes are added while only the watcher is present; the observer joins afterwards, so its
  // single batch comes from the addNode that follows.
  g->addNodes(3);
  g->addObserver(&observer);
  g->addNode();
  ASSERT_EQ(observer.batches.size(), 1u) << "an observer next to the watcher still hears";
  g->removeObserver(&observer);
  g.reset();
  EXPECT_EQ(watcher.destroyed.size(), 1u);
  EXPECT_TRUE(watcher.batches.empty());
}

TEST(Reentrancy, AnObserverRemovingItselfDuringDeliveryIsSafe) {
  Sender s;
  Recorder a, b;
  // The registration disappears while the sender is in the middle of delivering. The first send
  // must still go on to b, and the second reaches b alone, giving 1 batch for a and 2 for b.
  a.onBatch = [&] { s.removeObserver(&a); };
  s.addObserver(&a);
  s.addObserver(&b);
  s.send();
  s.send();
  EXPECT_EQ(a.batches.size(), 1u);
  EXPECT_EQ(b.batches.size(), 2u);
}

TEST(Reentrancy, AnObserverRemovedByAnotherDuringDeliveryIsNotCalled) {
  Sender s;
  Recorder a, b;
  // a is registered first and so is called first, which lets it remove b before b's turn comes.
  a.onBatch = [&] { s.removeObserver(&b); };
  s.addObserver(&a);
  s.addObserver(&b);
  s.send();
  EXPECT_TRUE(b.batches.empty());
}

TEST(Reentrancy, AnOnlookerDestroyedByAnotherDuringDeliveryIsNotCalled) {
  Sender s;
  Recorder first;
  auto second = std::make_unique<Recorder>();
  first.onEvent = [&] { second.reset(); };
  s.addListener(&first);
  s.addListener(second.get());
  s.send();
  EXPECT_EQ(first.events.size(), 1u);
  EXPECT_EQ(s.countListeners(), 1u);
}

TEST(Reentrancy, ASenderDestroyedByItsListenerStopsTheDelivery) {
  auto s = std::make_unique<Sender>();
  Recorder first, second, observer;
  first.onEvent = [&] {
    // Destroying the sender sends TLP_DELETE back to this same listener. The modification is event
    // 1 and triggers the reset; the deletion is event 2 and does not.
    if (first.events.size() == 1) s.reset();
  };
  s->addListener(&first);
  s->addListener(&second);
  s->addObserver(&observer);
  // The sender is gone before this call returns, so after the callback the delivery may touch
  // neither the sender nor the onlookers still waiting for the modification.
  s->send();
  EXPECT_EQ(s, nullptr);
  // second heard only the deletion notice, the observer only the destruction.
  ASSERT_EQ(second.events.size(), 1u);
  EXPECT_EQ(second.events[0].type(), Event::TLP_DELETE);
  EXPECT_TRUE(observer.batches.empty());
  EXPECT_EQ(observer.destroyed.size(), 1u);
}

TEST(Reentrancy, AnObserverDestroyingAnotherDuringTheFlushIsSafe) {
  Sender s;
  Recorder first;
  auto second = std::make_unique<Recorder>();
  // Both observers have a queued batch when the flush starts, and the first one's callback frees
  // the second, so the flush must check that an observer still exists before calling it.
  first.onBatch = [&] { second.reset(); };
  s.addObserver(&first);
  s.addObserver(second.get());
  Observable::holdObservers();
  s.send();
  Observable::unholdObservers();
  EXPECT_EQ(first.batches.size(), 1u);
}

TEST(Reentrancy, EventsSentDuringTheFlushAreDelivered) {
  Sender a, b;
  Recorder relay, end;
  // When the flush starts, only relay has a batch. The event for end comes into being during the
  // flush and must not be left waiting for another hold.
  relay.onBatch = [&] { b.send(); };
  a.addObserver(&relay);
  b.addObserver(&end);
  Observable::holdObservers();
  a.send();
  Observable::unholdObservers();
  EXPECT_EQ(end.batches.size(), 1u);
}

TEST(PropertyNotices, WritesWhileHeldReachAnObserverAsOneBatch) {
  std::unique_ptr<Graph> g(newGraph());
  std::vector<node> nodes;
  g->addNodes(1000, &nodes);
  auto* p = g->getLocalProperty<DoubleProperty>("p");
  Recorder r;
  p->addObserver(&r);
  Observable::holdObservers();
  for (node n : nodes) p->setNodeValue(n, 1.0);
  // Node and edge writes share one notice: 1000 node writes and this one leave a single event that
  // names p.
  p->setAllEdgeValue(2.0);
  Observable::unholdObservers();
  ASSERT_EQ(r.batches.size(), 1u);
  EXPECT_EQ(sendersOf(r.batches[0]), std::vector<Observable*>{p});
}

TEST(PropertyNotices, AListenerHearsBeforeAndAfterEachWrite) {
  std::unique_ptr<Graph> g(newGraph());
  node n = g->addNode();
  auto* p = g->getLocalProperty<IntegerProperty>("p");
  struct WriteListener : Observable {
    std::vector<std::pair<int, int>> seen;  // (event type, value at that time)
    void treatEvent(const Event& e) override {
      auto* pe = dynamic_cast<const PropertyEvent*>(&e);
      if (pe == nullptr) return;
      // Valid because this listener is registered only with p, which is an IntegerProperty.
      auto* prop = static_cast<IntegerProperty*>(pe->getProperty());
      // Reading the value inside the callback shows when the notice was sent: 0 before the write
      // and 5 after it. If both came after the write, 5 would appear twice.
      seen.emplace_back(pe->getType(), prop->getNodeValue(pe->getNode()));
    }
  } listener;
  p->addListener(&listener);
  p->setNodeValue(n, 5);
  using P = std::pair<int, int>;
  EXPECT_EQ(listener.seen, (std::vector<P>{{PropertyEvent::TLP_BEFORE_SET_NODE_VALUE, 0},
                                           {PropertyEvent::TLP_AFTER_SET_NODE_VALUE, 5}}));
}

}  // namespace
}  // namespace mrv
