// Idle OpenMP workers sleep between parallel loops instead of spinning. By
// default libgomp spins each worker for a while after every loop; a job
// runs many short loops with serial work between them, so spinning workers
// took a quarter of its processor time, from other programs on a shared
// machine and from the thread doing the work. libgomp reads the policy when
// it is loaded, before main: so it is set from the executable's preinit
// array, which runs before any library's initialisation. A policy the user
// set stays.
#include <cstdlib>

namespace {

void chooseOpenMpWaitPolicy(int, char**, char**) { setenv("OMP_WAIT_POLICY", "PASSIVE", 0); }

}  // namespace

__attribute__((section(".preinit_array"), used)) static void (*const openMpWaitPolicy)(int, char**, char**) =
    chooseOpenMpWaitPolicy;
