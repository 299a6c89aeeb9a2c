#include "AlgorithmFailures.h"

#include <mutex>
#include <utility>

namespace mrv {

namespace {

// A run that fails over and over (a layout at every reload of a window left
// open) keeps only the latest failures.
constexpr size_t MaxKept = 64;

std::mutex& guard() {
  static std::mutex m;
  return m;
}

std::vector<AlgorithmFailure>& failures() {
  static std::vector<AlgorithmFailure> kept;
  return kept;
}

}  // namespace

void AlgorithmFailures::record(AlgorithmFailure failure) {
  std::lock_guard<std::mutex> lock(guard());
  std::vector<AlgorithmFailure>& kept = failures();
  if (kept.size() == MaxKept) kept.erase(kept.begin());
  kept.push_back(std::move(failure));
}

std::vector<AlgorithmFailure> AlgorithmFailures::take() {
  std::lock_guard<std::mutex> lock(guard());
  std::vector<AlgorithmFailure> taken;
  taken.swap(failures());
  return taken;
}

}  // namespace mrv
