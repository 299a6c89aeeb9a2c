/*
 * Swaps the graph on show while the camera and rendering parameters live on.
 */
#include "GlScene.h"

#include "DrawingFit.h"
#include "GlGraphComposite.h"

namespace mrv {

GlScene::GlScene() = default;

GlScene::~GlScene() = default;

void GlScene::setGraph(Graph* graph) {
  // Must come before the reset, which destroys the composite holding the current parameters.
  if (composite_) parameters_ = composite_->getRenderingParameters();
  composite_.reset();
  if (graph == nullptr) return;
  composite_ = std::make_unique<GlGraphComposite>(graph);
  composite_->setRenderingParameters(parameters_);
}

void GlScene::centerScene() {
  if (!composite_) return;
  fitDrawing(camera_, *composite_);
}

}  // namespace mrv
