// The former name of LargeArrayAllocator, for the code that still uses it.
#pragma once

#include "LargeArrayAllocator.h"

namespace mrv {

template <typename T>
using HugePageAllocator = LargeArrayAllocator<T>;

}  // namespace mrv
