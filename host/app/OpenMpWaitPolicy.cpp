/*
 * Re-executes the program with a passive wait policy, whose presence prevents a second restart.
 */
#include "OpenMpWaitPolicy.h"

#include <unistd.h>

#include <cstdlib>

namespace mrv {

void restartWithSleepingOpenMpWorkers(char** argv) {
  if (std::getenv("OMP_WAIT_POLICY") != nullptr) return;
  setenv("OMP_WAIT_POLICY", "PASSIVE", 1);
  execv("/proc/self/exe", argv);
}

}  // namespace mrv
