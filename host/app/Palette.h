// The colours that say "which value" and "how much": Tableau 10's hues for
// text values, viridis for numbers (perceptually uniform, its lightness
// rising from the minimum to the maximum, so it also reads in grey).
#pragma once

#include <cstddef>

#include "core/Color.h"

namespace mrv {

// The colour of the value ranked `index` (0 = most frequent): ten distinct
// hues, then the same hues again lighter or darker.
Color qualitativeColour(size_t index);

// The colour at `t` in [0, 1] (clamped; NaN gives the minimum's colour).
Color viridis(double t);

}  // namespace mrv
