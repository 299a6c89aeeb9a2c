// Running named algorithms on graphs.
#include <algorithm>
#include <exception>
#include <memory>

#include "Algorithm.h"
#include "Graph.h"
#include "PluginLister.h"
#include "PluginProgress.h"
#include "PropertyInterface.h"

namespace mrv {

namespace {

// An algorithm's failure, whatever form it takes, becomes false and a text.
template <typename Work>
bool runGuarded(const std::string& name, std::string& errorMessage, Work work) {
  try {
    return work();
  } catch (const std::exception& error) {
    errorMessage = "Algorithm '" + name + "' failed: " + error.what();
  } catch (...) {
    errorMessage = "Algorithm '" + name + "' failed with an unknown exception";
  }
  return false;
}

// Creates the plugin `name` as an algorithm; null with `errorMessage` set
// when there is no such plugin or it is no algorithm.
std::unique_ptr<Algorithm> createAlgorithm(const std::string& name, AlgorithmContext& context,
                                           std::string& errorMessage) {
  std::unique_ptr<Plugin> plugin;
  if (!runGuarded(name, errorMessage, [&] {
        plugin.reset(PluginLister::createPlugin(name, &context));
        return true;
      }))
    return nullptr;
  if (plugin == nullptr) {
    errorMessage = "No algorithm named '" + name + "'";
    return nullptr;
  }
  auto* algorithm = dynamic_cast<Algorithm*>(plugin.get());
  if (algorithm == nullptr) {
    errorMessage = "Plugin '" + name + "' is not an algorithm";
    return nullptr;
  }
  plugin.release();
  return std::unique_ptr<Algorithm>(algorithm);
}

bool checkAndRun(Algorithm& algorithm, const std::string& name, std::string& errorMessage) {
  return runGuarded(name, errorMessage, [&] {
    if (!algorithm.check(errorMessage)) {
      if (errorMessage.empty()) errorMessage = "Algorithm '" + name + "' refused its input";
      return false;
    }
    if (!algorithm.run(errorMessage)) {
      if (errorMessage.empty()) errorMessage = "Algorithm '" + name + "' failed";
      return false;
    }
    return true;
  });
}

// The elements by ascending id: values copied in that order walk both
// value arrays front to back instead of jumping about them.
template <typename Element>
std::vector<Element> inIdOrder(const std::vector<Element>& elements, uint32_t idBound) {
  std::vector<Element> ordered;
  if (elements.size() * 16 < idBound) {
    ordered = elements;
    std::sort(ordered.begin(), ordered.end(), [](Element a, Element b) { return a.id < b.id; });
    return ordered;
  }
  std::vector<char> present(idBound, 0);
  for (Element e : elements) present[e.id] = 1;
  ordered.reserve(elements.size());
  for (uint32_t id = 0; id < idBound; ++id)
    if (present[id] != 0) ordered.push_back(Element(id));
  return ordered;
}

}  // namespace

bool Graph::applyAlgorithm(const std::string& algorithm, std::string& errorMessage, DataSet* parameters,
                           PluginProgress* progress) {
  SimplePluginProgress silentProgress;
  AlgorithmContext context;
  context.graph = this;
  context.dataSet = parameters;
  context.pluginProgress = progress != nullptr ? progress : &silentProgress;
  std::unique_ptr<Algorithm> algo = createAlgorithm(algorithm, context, errorMessage);
  if (algo == nullptr) return false;
  if (dynamic_cast<PropertyAlgorithm*>(algo.get()) != nullptr) {
    errorMessage = "Algorithm '" + algorithm + "' computes a property: run it with applyPropertyAlgorithm";
    return false;
  }
  return checkAndRun(*algo, algorithm, errorMessage);
}

bool Graph::applyPropertyAlgorithm(const std::string& algorithm, PropertyInterface* result,
                                   std::string& errorMessage, DataSet* parameters, PluginProgress* progress) {
  if (result == nullptr) {
    errorMessage = "Algorithm '" + algorithm + "' needs a result property";
    return false;
  }
  Graph* owner = result->getGraph();
  if (owner != this && (owner == nullptr || !owner->isDescendantGraph(this))) {
    errorMessage = "The result property '" + result->getName() + "' does not belong to graph '" + getName() +
                   "' or one of its ancestors";
    return false;
  }
  SimplePluginProgress silentProgress;
  AlgorithmContext context;
  context.graph = this;
  context.dataSet = parameters;
  context.pluginProgress = progress != nullptr ? progress : &silentProgress;
  std::unique_ptr<Algorithm> algo = createAlgorithm(algorithm, context, errorMessage);
  if (algo == nullptr) return false;
  auto* propertyAlgorithm = dynamic_cast<PropertyAlgorithm*>(algo.get());
  if (propertyAlgorithm == nullptr) {
    errorMessage = "Algorithm '" + algorithm + "' computes no property: run it with applyAlgorithm";
    return false;
  }
  if (propertyAlgorithm->resultTypename() != result->getTypename()) {
    errorMessage = "Algorithm '" + algorithm + "' writes a '" + propertyAlgorithm->resultTypename() +
                   "' property, not a '" + result->getTypename() + "' one";
    return false;
  }
  // The algorithm writes into a scratch copy; the caller's property changes
  // only when the run succeeds.
  std::unique_ptr<PropertyInterface> scratch(result->clonePrototype(this, result->getName()));
  scratch->copyAll(*result);
  propertyAlgorithm->result = scratch.get();
  if (!checkAndRun(*algo, algorithm, errorMessage)) return false;
  Observable::holdObservers();
  result->copyChangedValues(*scratch, inIdOrder(nodes_.list(), nodeIdBound()),
                            inIdOrder(edges_.list(), edgeIdBound()));
  Observable::unholdObservers();
  return true;
}

}  // namespace mrv
