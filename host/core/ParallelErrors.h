// An exception that leaves an OpenMP parallel region, or the function of a
// std::thread, ends the program (std::terminate): a million-element loop
// running out of memory on one of its threads would take the process down
// without a word and without removing what it had half written. The
// parallel bodies run under guard(), which keeps the first exception; the
// thread that started them rethrows it once they are done.
#pragma once

#include <atomic>
#include <exception>
#include <mutex>

namespace mrv {

class ParallelErrors {
 public:
  // Runs `body`; an exception it throws is kept, not passed on.
  template <typename Body>
  void guard(Body&& body) noexcept {
    try {
      body();
    } catch (...) {
      keep(std::current_exception());
    }
  }

  // Cheap enough to ask before each task.
  bool failed() const { return failed_.load(std::memory_order_relaxed); }

  // Throws the first exception kept, if any. Call once the bodies are done.
  void rethrow() const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (first_) std::rethrow_exception(first_);
  }

 private:
  void keep(std::exception_ptr error) noexcept {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!first_) first_ = std::move(error);
    failed_.store(true, std::memory_order_relaxed);
  }

  mutable std::mutex mutex_;
  std::exception_ptr first_;
  std::atomic<bool> failed_{false};
};

}  // namespace mrv
