// Idle OpenMP workers sleep between parallel loops instead of spinning. By
// default libgomp spins each worker for a while after every loop; a job runs
// many short loops with serial work between them, so spinning workers took a
// third of its processor time, from other programs on a shared machine and
// from the thread doing the work. libgomp reads the policy from the
// environment once, as it is loaded, before main and before anything could
// set it; so the program sets it and starts itself again, once. A policy the
// user set stays.
#pragma once

namespace mrv {

// Returns only when the policy was set already or the restart failed.
void restartWithSleepingOpenMpWorkers(char** argv);

}  // namespace mrv
