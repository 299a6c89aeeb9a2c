/*
 * Fills an algorithm's inputs from the context it is built with, and narrows its generic result to
 * the concrete property type, answering null when the result is of another type.
 */
#include "Algorithm.h"

#include "Properties.h"

namespace mrv {

Algorithm::Algorithm(const PluginContext* context) {
  // The registry builds a descriptor object without a context.
  if (const auto* algorithmContext = dynamic_cast<const AlgorithmContext*>(context)) {
    graph = algorithmContext->graph;
    dataSet = algorithmContext->dataSet;
    pluginProgress = algorithmContext->pluginProgress;
  }
}

LayoutProperty* LayoutAlgorithm::layoutResult() const { return dynamic_cast<LayoutProperty*>(result); }

DoubleProperty* DoubleAlgorithm::doubleResult() const { return dynamic_cast<DoubleProperty*>(result); }

}  // namespace mrv
