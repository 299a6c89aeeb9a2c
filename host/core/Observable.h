// Change notification between the objects of the model.
//
// Observers receive batches (treatEvents); listeners receive every event as it
// happens (treatEvent). holdObservers()/unholdObservers() nest: while held,
// events meant for observers are queued and go out as one batch per observer
// when the outermost hold ends. Registration is symmetric, so whichever side is
// destroyed first leaves every registration: nobody is called on a dead object.
// An object nobody listens to pays one pointer test per notification.
//
// When an observed object is destroyed, its listeners first get a TLP_DELETE
// event through treatEvent; then every registration is dropped and each
// former observer and listener gets observableDestroyed(object). Observers get
// no TLP_DELETE batch: a batch means "recompute", which must not touch an
// object on its way out. Held events from a destroyed object are dropped.
#pragma once

#include <memory>
#include <vector>

namespace mrv {

class Observable;

class Event {
 public:
  enum EventType { TLP_DELETE = 0, TLP_MODIFICATION, TLP_INFORMATION, TLP_INVALID };
  Event(const Observable& sender, EventType type);
  virtual ~Event();
  Event(const Event&) = default;
  Event& operator=(const Event&) = default;
  Observable* sender() const { return sender_; }
  EventType type() const { return type_; }

 private:
  Observable* sender_;
  EventType type_;
};

class Observable {
 public:
  Observable();
  // Registrations belong to an object, not to its value: a copy starts with none.
  Observable(const Observable&);
  Observable& operator=(const Observable&);
  virtual ~Observable();

  void addObserver(Observable* observer) const;
  void removeObserver(Observable* observer) const;
  void addListener(Observable* listener) const;
  void removeListener(Observable* listener) const;

  // A watcher is told of this object's destruction (observableDestroyed)
  // and of nothing else: it receives no event and does not count as an
  // onlooker, so changes made to this object build no notice for it.
  void addDeletionWatcher(Observable* watcher) const;
  void removeDeletionWatcher(Observable* watcher) const;

  unsigned int countObservers() const;
  unsigned int countListeners() const;
  unsigned int countDeletionWatchers() const;
  bool hasOnlookers() const { return links_ != nullptr && links_->hasOnlookers(); }
  // True when a change notice from this object would reach nobody: no
  // listener, and every observer already holds a notice from it in the
  // current hold (a batch keeps one notice per sender). A million writes
  // under a hold then build and queue one notice, not two million.
  bool noticeWouldBeDropped() const;
  // Whether a change notice would reach anyone: the test to make before
  // building one for each of a million elements.
  bool noticeWouldBeHeard() const { return hasOnlookers() && !noticeWouldBeDropped(); }

  static void holdObservers();
  static void unholdObservers();
  static unsigned int observersHoldCounter();

 protected:
  // Batches of held or immediate events meant for observers.
  virtual void treatEvents(const std::vector<Event>& events);
  // Single events meant for listeners.
  virtual void treatEvent(const Event& event);
  // Called on an observer, listener or deletion watcher when an object it is
  // registered on is being destroyed; the registration is already gone.
  virtual void observableDestroyed(Observable* object);
  // Called on this object after an observer or listener registered on it or
  // left it, so that it can skip building notices nobody would get.
  virtual void onlookersChanged() {}

  void sendEvent(const Event& event);
  // Sends TLP_DELETE to listeners, drops every registration and calls
  // observableDestroyed on the former onlookers; called by the
  // destructor, and by derived destructors that want onlookers told while the
  // derived part still exists.
  void observableDeleted();

 public:
  // Internal to the notification machinery.
  struct Links {
    std::vector<Observable*> observers;  // who observes this
    std::vector<Observable*> listeners;  // who listens to this
    std::vector<Observable*> watchers;   // who waits for this to be destroyed
    std::vector<Observable*> observed;   // whom this observes, listens to or watches
    // False once the owner is gone: a delivery loop holding a copy learns
    // that a callback destroyed the object it was working for.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    Links() = default;
    Links(const Links&) = delete;
    Links& operator=(const Links&) = delete;
    ~Links() { *alive = false; }
    bool hasOnlookers() const { return !observers.empty() || !listeners.empty(); }
  };

 private:
  friend struct ObservationQueue;
  Links* links() const;
  bool sendToListeners(const Event& event);
  void sendToObservers(const Event& event);
  mutable std::unique_ptr<Links> links_;
  bool deleteSent_ = false;
};

}  // namespace mrv
