// How the camera frames a whole drawing. The margin around it is the usual
// one, small for a drawing meant to fill its frame (a tree map, whose layout
// already took the frame's shape), and a tidy tree drawn left to right gets
// room beside its first and last levels for the names written there, which
// lie outside the nodes' box.
#pragma once

#include "Camera.h"

namespace mrv {

class GlGraphComposite;

// A share of the viewport on each side.
inline constexpr double DrawingMargin = 0.05;
inline constexpr double FillingMargin = 0.01;

// Centres and zooms `camera` (whose viewport is set) on what `composite`
// draws.
void fitDrawing(Camera& camera, const GlGraphComposite& composite);

}  // namespace mrv
