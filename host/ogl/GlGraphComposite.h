// Draws one graph from its visual properties.
#pragma once

#include <atomic>
#include <memory>

#include "../core/Node.h"
#include "GlGraphRenderingParameters.h"

class QPainter;

namespace mrv {

class Camera;
class Graph;
struct FrameBuffers;

class GlGraphComposite {
 public:
  explicit GlGraphComposite(Graph* graph);
  ~GlGraphComposite();

  Graph* getGraph() const { return graph_; }
  GlGraphRenderingParameters getRenderingParameters() const { return parameters_; }
  void setRenderingParameters(const GlGraphRenderingParameters& p) { parameters_ = p; }
  GlGraphRenderingParameters* getRenderingParametersPointer() { return &parameters_; }

  // Draws the graph seen through `camera` (whose viewport is the painter's
  // device size).
  void draw(QPainter& painter, const Camera& camera) const;
  // Bounding box of what is drawn (node extents and bends): {min, max}.
  void boundingBox(Vec3f& min, Vec3f& max) const;
  // The box around the nodes alone, without the edges' bends.
  void nodesBoundingBox(Vec3f& min, Vec3f& max) const;
  // The topmost node, else edge, under pixel (px, py); false when none.
  bool pick(const Camera& camera, double px, double py, node& n, edge& e) const;

 private:
  // The arrays of the last frame, for the next one to reuse: null while
  // another call holds them (then the call works with arrays of its own).
  class BorrowedBuffers;

  Graph* graph_;
  GlGraphRenderingParameters parameters_;
  mutable std::atomic<bool> buffersInUse_{false};
  mutable std::unique_ptr<FrameBuffers> buffers_;
};

}  // namespace mrv
