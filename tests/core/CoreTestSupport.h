// Helpers shared by the graph model's tests.
#pragma once

#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/Iterator.h"
#include "core/Morvane.h"
#include "core/Node.h"

namespace mrv {

// Warnings of expected misuse stay out of the test output but can be read.
class QuietWarnings {
 public:
  QuietWarnings() { setWarningOutput(text_); }
  ~QuietWarnings() { setWarningOutput(std::cerr); }
  QuietWarnings(const QuietWarnings&) = delete;
  QuietWarnings& operator=(const QuietWarnings&) = delete;
  std::string text() const { return text_.str(); }

 private:
  std::ostringstream text_;
};

// Everything an iterator yields; the iterator is deleted.
template <typename T>
std::vector<T> all(Iterator<T>* it) {
  std::vector<T> v;
  for (T value : iterate(it)) v.push_back(value);
  return v;
}

template <typename T>
std::set<T> asSet(const std::vector<T>& v) {
  return std::set<T>(v.begin(), v.end());
}

}  // namespace mrv
