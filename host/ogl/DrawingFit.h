// How the camera frames a whole drawing. The margin around it is a share of
// the frame's smaller side, a hair for a drawing meant to fill its frame (a
// tree map, whose layout already took the frame's shape, gets 1 % of each
// side), and a tidy tree drawn left to right gets room beside its first and
// last levels for the names written there, which lie outside the nodes' box.
#pragma once

#include "Camera.h"

namespace mrv {

class GlGraphComposite;

// Shares of the viewport's smaller side, and of each side for filling ones.
inline constexpr double DrawingMargin = 0.05;
inline constexpr double FillingMargin = 0.01;

// Centres and zooms `camera` (whose viewport is set) on what `composite`
// draws.
void fitDrawing(Camera& camera, const GlGraphComposite& composite);

}  // namespace mrv
