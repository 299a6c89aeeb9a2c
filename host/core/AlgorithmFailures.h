// A record of the named algorithms that failed, for the host to tell its user.
//
// A caller may ignore what an algorithm answers (a view goes on drawing
// whatever a failed layout left behind), yet the user must learn that the
// picture is not what was asked for. Every failed run through
// Graph::applyAlgorithm or Graph::applyPropertyAlgorithm is recorded here,
// with the algorithm's own text; the host reads the record after the work it
// started and says so.
#pragma once

#include <string>
#include <vector>

namespace mrv {

struct AlgorithmFailure {
  std::string algorithm;
  std::string message;
  unsigned int graphNodes = 0;  // the size of the graph it ran on
};

class AlgorithmFailures {
 public:
  static void record(AlgorithmFailure failure);
  // The failures recorded since the last call, oldest first; the record is
  // emptied.
  static std::vector<AlgorithmFailure> take();
};

}  // namespace mrv
