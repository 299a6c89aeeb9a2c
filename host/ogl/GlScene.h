// What a GlMainWidget shows: at most one graph composite, and the camera.
#pragma once

#include <memory>

#include "Camera.h"
#include "GlGraphRenderingParameters.h"

namespace mrv {

class GlGraphComposite;
class Graph;

class GlScene {
 public:
  GlScene();
  ~GlScene();
  // The composite drawing the loaded graph, or null when none is loaded.
  GlGraphComposite* getGlGraphComposite() const { return composite_.get(); }
  // Replaces the composite by one drawing `graph` (none when null); the
  // previous rendering parameters are kept.
  void setGraph(Graph* graph);
  Camera& getCamera() { return camera_; }
  const Camera& getCamera() const { return camera_; }
  // Fits the camera to what the composite draws (DrawingFit.h).
  void centerScene();

 private:
  std::unique_ptr<GlGraphComposite> composite_;
  Camera camera_;
  // The parameters while no graph is loaded, handed to the next composite.
  GlGraphRenderingParameters parameters_;
};

}  // namespace mrv
