// An exception that leaves an OpenMP parallel region, or the function of a
// std::thread, ends the program (std::terminate): a million-element loop
// running out of memory on one of its threads would take the process down
// without a word and without removing what it had half written. The
// parallel bodies run under guard(), which keeps the first exception; the
// thread that started them rethrows it once they are done.
#pragma once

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

  bool failed() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return first_ != nullptr;
  }

  // Throws the first exception kept, if any. Call once the bodies are done.
  void rethrow() const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (first_) std::rethrow_exception(first_);
  }

 private:
  void keep(std::exception_ptr error) noexcept {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!first_) first_ = std::move(error);
  }

  mutable std::mutex mutex_;
  std::exception_ptr first_;
};

}  // namespace mrv
