// Runs independent tasks on a few threads made for the call and joined at its
// end, so that no worker is left waiting (spinning or not) once an import is
// done. The calling thread takes tasks too.
#pragma once

#include <cstddef>
#include <functional>

namespace mrv {

// Threads an import may use: the hardware's, at most 16.
unsigned int importThreads();

// Calls task(i) once for every i below `count`, in any order and on up to
// `threads` threads (importThreads() when 0). Returns once every task is done.
void runTasks(size_t count, const std::function<void(size_t)>& task, unsigned int threads = 0);

// Splits [0, count) into about `parts` ranges of at least `grain` elements and
// calls range(begin, end) for each, as runTasks does.
void runOverRanges(size_t count, size_t grain, const std::function<void(size_t, size_t)>& range);

}  // namespace mrv
