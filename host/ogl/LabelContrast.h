// Which text colour reads on what lies behind a label: the label's own
// colour when it stands out enough (the contrast ratio of the web's
// accessibility guidelines, at least 4.5 : 1 for small text), else black or
// white, whichever stands out more.
#pragma once

#include "../core/Color.h"

namespace mrv {

constexpr double ReadableContrast = 4.5;

// Relative luminance in [0, 1], of the linearised sRGB channels.
double relativeLuminance(const Color& c);
double contrastRatio(const Color& a, const Color& b);
// The opaque colour seen where `top`, translucent, lies over `under`.
Color seenOver(const Color& under, const Color& top);
Color readableOn(const Color& label, const Color& behind);

}  // namespace mrv
