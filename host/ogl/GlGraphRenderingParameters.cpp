/*
 * Carries the rendering settings to and from a DataSet and keeps the label density in range. What
 * getParameters writes, setParameters reads back in full, while a DataSet with fewer keys changes
 * only those settings. The keys are spelled out in both methods and must stay the same in both.
 */
#include "GlGraphRenderingParameters.h"

#include <algorithm>

namespace mrv {

namespace {

// Keeps `member` when the key is absent or holds another type, so that a
// partial or foreign DataSet never resets what it does not mention.
template <typename T>
void readIfPresent(const DataSet& parameters, const char* key, T& member) {
  // Has no set value for a plain type until get succeeds, so it is copied only then.
  T value;
  if (parameters.get(key, value)) member = value;
}

}  // namespace

GlGraphRenderingParameters::GlGraphRenderingParameters() = default;

void GlGraphRenderingParameters::setLabelsDensity(int density) {
  // 250 becomes 100 and -300 becomes -100.
  labelsDensity_ = std::clamp(density, -100, 100);
}

DataSet GlGraphRenderingParameters::getParameters() const {
  DataSet parameters;
  parameters.set("antialiased", antialiased_);
  parameters.set("displayNodes", displayNodes_);
  parameters.set("displayEdges", displayEdges_);
  parameters.set("viewNodeLabel", viewNodeLabel_);
  parameters.set("labelScaled", labelScaled_);
  parameters.set("labelsDensity", labelsDensity_);
  parameters.set("edgeColorInterpolate", edgeColorInterpolate_);
  parameters.set("backgroundColor", backgroundColor_);
  return parameters;
}

void GlGraphRenderingParameters::setParameters(const DataSet& parameters) {
  readIfPresent(parameters, "antialiased", antialiased_);
  readIfPresent(parameters, "displayNodes", displayNodes_);
  readIfPresent(parameters, "displayEdges", displayEdges_);
  readIfPresent(parameters, "viewNodeLabel", viewNodeLabel_);
  readIfPresent(parameters, "labelScaled", labelScaled_);
  // Read through a local so that a loaded density is clamped too; without the key the current
  // value is written back unchanged.
  int density = labelsDensity_;
  readIfPresent(parameters, "labelsDensity", density);
  setLabelsDensity(density);
  readIfPresent(parameters, "edgeColorInterpolate", edgeColorInterpolate_);
  readIfPresent(parameters, "backgroundColor", backgroundColor_);
}

}  // namespace mrv
