// Everything one frame is drawn from: the graph, its visual properties, the
// camera's mapping and the rendering parameters.
#pragma once

#include "Camera.h"
#include "GlGraphRenderingParameters.h"
#include "ScreenMapping.h"
#include "VisualProperties.h"

namespace mrv {

class Graph;
class CellNesting;

struct RenderFrame {
  RenderFrame(const Graph& g, const Camera& camera, const GlGraphRenderingParameters& p)
      : graph(g),
        properties(VisualProperties::of(g)),
        mapping(camera),
        width(camera.viewportWidth()),
        height(camera.viewportHeight()),
        parameters(p) {}
  const Graph& graph;
  VisualProperties properties;
  ScreenMapping mapping;
  int width, height;
  const GlGraphRenderingParameters& parameters;
  // Measured once the nodes are projected; null before.
  const CellNesting* nesting = nullptr;
};

}  // namespace mrv
