#include "Observable.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <list>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "Morvane.h"

namespace mrv {

Event::Event(const Observable& sender, EventType type)
    : sender_(const_cast<Observable*>(&sender)), type_(type) {}

Event::~Event() = default;

namespace {

bool containsPointer(const std::vector<Observable*>& list, const Observable* o) {
  return std::find(list.begin(), list.end(), o) != list.end();
}

bool eraseOnePointer(std::vector<Observable*>& list, const Observable* o) {
  auto it = std::find(list.begin(), list.end(), o);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

void eraseAllPointers(std::vector<Observable*>& list, const Observable* o) {
  list.erase(std::remove(list.begin(), list.end(), o), list.end());
}

}  // namespace

// Events held for observers while holdObservers() is in force: one pending
// batch per observer, in the order observers first got an event, and at most
// one event per sender in a batch (the first one).
struct ObservationQueue {
  struct Pending {
    Observable* observer;
    std::vector<Event> events;
    std::unordered_set<const Observable*> senders;
  };

  unsigned int holdCounter = 0;
  std::list<Pending> pending;
  std::unordered_map<const Observable*, std::list<Pending>::iterator> byObserver;
  // How many pending batches hold an event of each sender, so that the
  // destruction of an object that never queued anything costs one lookup.
  std::unordered_map<const Observable*, unsigned int> batchesBySender;
  // (observer, sender) pairs known to be queued, in a small table indexed
  // by the pair: writes to one property, or to a few in turn (a pass that
  // copies several values per node), cost one comparison per event.
  struct QueuedPair {
    const Observable* observer = nullptr;
    const Observable* sender = nullptr;
  };
  static constexpr size_t CachedPairs = 64;
  QueuedPair queued[CachedPairs];
  static size_t slotOf(const Observable* observer, const Observable* sender) {
    const auto a = reinterpret_cast<uintptr_t>(observer), b = reinterpret_cast<uintptr_t>(sender);
    return ((a >> 4) ^ (b >> 4) ^ (b >> 10)) % CachedPairs;
  }

  // Never destroyed: objects outliving static destruction may still leave.
  static ObservationQueue& instance() {
    static ObservationQueue* queue = new ObservationQueue;
    return *queue;
  }

  void enqueue(Observable* observer, const Event& event) {
    const Observable* sender = event.sender();
    QueuedPair& cached = queued[slotOf(observer, sender)];
    if (cached.observer == observer && cached.sender == sender) return;
    auto found = byObserver.find(observer);
    if (found == byObserver.end()) {
      pending.push_back(Pending{observer, {}, {}});
      found = byObserver.emplace(observer, std::prev(pending.end())).first;
    }
    Pending& batch = *found->second;
    cached = QueuedPair{observer, sender};
    if (!batch.senders.insert(sender).second) return;
    batch.events.push_back(event);
    ++batchesBySender[sender];
  }

  bool isQueued(const Observable* observer, const Observable* sender) const {
    const QueuedPair& cached = queued[slotOf(observer, sender)];
    return cached.observer == observer && cached.sender == sender;
  }

  void forgetCache() {
    for (QueuedPair& pair : queued) pair = QueuedPair();
  }

  void releaseSender(const Observable* sender) {
    auto it = batchesBySender.find(sender);
    if (it != batchesBySender.end() && --it->second == 0) batchesBySender.erase(it);
  }

  void eraseBatch(std::list<Pending>::iterator batch) {
    for (const Observable* sender : batch->senders) releaseSender(sender);
    byObserver.erase(batch->observer);
    pending.erase(batch);
  }

  // Removes the sender's events from one batch; true when the batch is empty.
  static bool removeSenderFrom(Pending& batch, const Observable* sender) {
    if (batch.senders.erase(sender) == 0) return false;
    auto& ev = batch.events;
    ev.erase(std::remove_if(ev.begin(), ev.end(), [&](const Event& e) { return e.sender() == sender; }),
             ev.end());
    return ev.empty();
  }

  void dropObserver(const Observable* observer) {
    auto found = byObserver.find(observer);
    if (found == byObserver.end()) return;
    forgetCache();
    eraseBatch(found->second);
  }

  void dropSender(const Observable* sender) {
    if (batchesBySender.find(sender) == batchesBySender.end()) return;
    forgetCache();
    for (auto it = pending.begin(); it != pending.end();) {
      auto next = std::next(it);
      if (removeSenderFrom(*it, sender)) {
        byObserver.erase(it->observer);
        pending.erase(it);
      }
      it = next;
    }
    batchesBySender.erase(sender);
  }

  void dropPair(const Observable* observer, const Observable* sender) {
    auto found = byObserver.find(observer);
    if (found == byObserver.end()) return;
    forgetCache();
    Pending& batch = *found->second;
    bool hadSender = batch.senders.count(sender) != 0;
    bool empty = removeSenderFrom(batch, sender);
    if (hadSender) releaseSender(sender);
    if (empty) {
      pending.erase(found->second);
      byObserver.erase(found);
    }
  }

  // Each batch is taken off the queue before it is delivered, so an observer
  // destroyed by another's treatEvents has no batch left to be called with;
  // a hold taken inside a delivery stops the flush until it is released.
  void flush() {
    while (holdCounter == 0 && !pending.empty()) {
      Pending batch = std::move(pending.front());
      pending.pop_front();
      byObserver.erase(batch.observer);
      for (const Observable* sender : batch.senders) releaseSender(sender);
      forgetCache();
      batch.observer->treatEvents(batch.events);
    }
  }
};

Observable::Observable() = default;

Observable::Observable(const Observable&) : Observable() {}

Observable& Observable::operator=(const Observable&) { return *this; }

Observable::~Observable() { observableDeleted(); }

Observable::Links* Observable::links() const {
  if (!links_) links_.reset(new Links);
  return links_.get();
}

void Observable::addObserver(Observable* observer) const {
  if (observer == nullptr || deleteSent_ || observer->deleteSent_) return;
  Links* own = links();
  if (containsPointer(own->observers, observer)) return;
  own->observers.push_back(observer);
  observer->links()->observed.push_back(const_cast<Observable*>(this));
  const_cast<Observable*>(this)->onlookersChanged();
}

void Observable::removeObserver(Observable* observer) const {
  if (observer == nullptr || !links_ || !eraseOnePointer(links_->observers, observer)) return;
  if (observer->links_) eraseOnePointer(observer->links_->observed, this);
  ObservationQueue::instance().dropPair(observer, this);
  const_cast<Observable*>(this)->onlookersChanged();
}

void Observable::addListener(Observable* listener) const {
  if (listener == nullptr || deleteSent_ || listener->deleteSent_) return;
  Links* own = links();
  if (containsPointer(own->listeners, listener)) return;
  own->listeners.push_back(listener);
  listener->links()->observed.push_back(const_cast<Observable*>(this));
  const_cast<Observable*>(this)->onlookersChanged();
}

void Observable::removeListener(Observable* listener) const {
  if (listener == nullptr || !links_ || !eraseOnePointer(links_->listeners, listener)) return;
  if (listener->links_) eraseOnePointer(listener->links_->observed, this);
  const_cast<Observable*>(this)->onlookersChanged();
}

void Observable::addDeletionWatcher(Observable* watcher) const {
  if (watcher == nullptr || deleteSent_ || watcher->deleteSent_) return;
  Links* own = links();
  if (containsPointer(own->watchers, watcher)) return;
  own->watchers.push_back(watcher);
  watcher->links()->observed.push_back(const_cast<Observable*>(this));
}

void Observable::removeDeletionWatcher(Observable* watcher) const {
  if (watcher == nullptr || !links_ || !eraseOnePointer(links_->watchers, watcher)) return;
  if (watcher->links_) eraseOnePointer(watcher->links_->observed, this);
}

unsigned int Observable::countDeletionWatchers() const {
  return links_ ? static_cast<unsigned int>(links_->watchers.size()) : 0;
}

unsigned int Observable::countObservers() const {
  return links_ ? static_cast<unsigned int>(links_->observers.size()) : 0;
}

unsigned int Observable::countListeners() const {
  return links_ ? static_cast<unsigned int>(links_->listeners.size()) : 0;
}

void Observable::holdObservers() { ++ObservationQueue::instance().holdCounter; }

void Observable::unholdObservers() {
  ObservationQueue& queue = ObservationQueue::instance();
  if (queue.holdCounter == 0) {
    warning() << "Warning: unholdObservers called without a matching holdObservers.\n";
    return;
  }
  if (--queue.holdCounter == 0) queue.flush();
}

unsigned int Observable::observersHoldCounter() { return ObservationQueue::instance().holdCounter; }

void Observable::treatEvents(const std::vector<Event>&) {}

void Observable::treatEvent(const Event&) {}

void Observable::observableDestroyed(Observable*) {}

bool Observable::noticeWouldBeDropped() const {
  if (!links_) return true;
  if (!links_->listeners.empty()) return false;
  const ObservationQueue& queue = ObservationQueue::instance();
  if (queue.holdCounter == 0) return links_->observers.empty();
  for (const Observable* observer : links_->observers)
    if (!queue.isQueued(observer, this)) return false;
  return true;
}

void Observable::sendEvent(const Event& event) {
  if (!hasOnlookers()) return;
  if (!links_->listeners.empty() && !sendToListeners(event)) return;
  sendToObservers(event);
}

// Callbacks may unregister or destroy anyone, this object included: a lone
// listener is called directly; several are called from a copy of the list,
// each only while still registered. False when this object died meanwhile.
bool Observable::sendToListeners(const Event& event) {
  std::shared_ptr<bool> alive = links_->alive;
  const std::vector<Observable*>& listeners = links_->listeners;
  if (listeners.size() == 1) {
    listeners.front()->treatEvent(event);
    return *alive;
  }
  const std::vector<Observable*> copy = listeners;
  for (Observable* listener : copy) {
    if (!*alive) return false;
    if (containsPointer(links_->listeners, listener)) listener->treatEvent(event);
  }
  return *alive;
}

// Observers hear of changes made, not of changes about to be made: a
// "before" notice goes to listeners only, so one edit is one batch. While
// notices are held, queueing one calls nobody, so nothing can die meanwhile.
void Observable::sendToObservers(const Event& event) {
  if (links_->observers.empty() || event.type() == Event::TLP_INFORMATION) return;
  ObservationQueue& queue = ObservationQueue::instance();
  if (queue.holdCounter > 0 && event.type() != Event::TLP_DELETE) {
    for (Observable* observer : links_->observers) queue.enqueue(observer, event);
    return;
  }
  std::shared_ptr<bool> alive = links_->alive;
  const std::vector<Event> batch{event};
  const std::vector<Observable*> observers = links_->observers;
  for (Observable* observer : observers) {
    if (!*alive) return;
    if (containsPointer(links_->observers, observer)) observer->treatEvents(batch);
  }
}

void Observable::observableDeleted() {
  if (deleteSent_) return;
  deleteSent_ = true;
  ObservationQueue& queue = ObservationQueue::instance();
  queue.dropSender(this);
  queue.dropObserver(this);
  if (!links_) return;

  if (!links_->listeners.empty()) {
    const Event deleted(*this, Event::TLP_DELETE);
    std::vector<Observable*> listeners = links_->listeners;
    for (Observable* listener : listeners)
      if (containsPointer(links_->listeners, listener)) listener->treatEvent(deleted);
  }

  // Leave every registration, on both sides.
  std::vector<Observable*> targets = std::move(links_->observed);
  links_->observed.clear();
  for (Observable* target : targets) {
    if (!target->links_) continue;
    eraseAllPointers(target->links_->observers, this);
    eraseAllPointers(target->links_->listeners, this);
    eraseAllPointers(target->links_->watchers, this);
  }
  for (Observable* target : targets) target->onlookersChanged();
  std::vector<Observable*> onlookers = links_->observers;
  for (const std::vector<Observable*>* others : {&links_->listeners, &links_->watchers})
    for (Observable* other : *others)
      if (!containsPointer(onlookers, other)) onlookers.push_back(other);
  links_->observers.clear();
  links_->listeners.clear();
  links_->watchers.clear();

  std::vector<std::pair<Observable*, std::shared_ptr<bool>>> told;
  told.reserve(onlookers.size());
  for (Observable* onlooker : onlookers) {
    eraseAllPointers(onlooker->links_->observed, this);
    told.emplace_back(onlooker, onlooker->links_->alive);
  }
  // An onlooker destroyed by another's callback is skipped.
  for (auto& [onlooker, onlookerAlive] : told)
    if (*onlookerAlive) onlooker->observableDestroyed(this);
}

}  // namespace mrv
