#include "FrameAspect.h"

#include <atomic>
#include <cmath>

namespace mrv {

namespace {

// Layouts may run on another thread than the one that sets it.
std::atomic<double>& aspect() {
  static std::atomic<double> value{FrameAspect::Default};
  return value;
}

}  // namespace

void FrameAspect::set(double widthOverHeight) {
  if (std::isfinite(widthOverHeight) && widthOverHeight > 0) aspect().store(widthOverHeight);
}

void FrameAspect::set(int width, int height) {
  if (width > 0 && height > 0) set(double(width) / height);
}

double FrameAspect::current() { return aspect().load(); }

}  // namespace mrv
