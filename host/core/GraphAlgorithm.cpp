// Running named algorithms on graphs.
#include <algorithm>
#include <exception>
#include <memory>

#include "Algorithm.h"
#include "AlgorithmFailures.h"
#include "Graph.h"
#include "PluginLister.h"
#include "PluginProgress.h"
#include "PropertyInterface.h"

namespace mrv {

namespace {

// An algorithm's failure, whatever form it takes, becomes false and a text.
template <typename Work>
bool runGuarded(const std::string& name, std::string& errorMessage, Work work) {
  // A false returned by `work` passes through with whatever text it left; only an exception
  // replaces `errorMessage`. No exception from `work` reaches the caller.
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
  // Creation runs guarded too, since a plugin's constructor may throw; the text is then already
  // set and differs from the one for an unknown name below.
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
  // Ownership moves only once the cast has succeeded: on the earlier returns `plugin` still owns
  // the object and deletes it.
  plugin.release();
  return std::unique_ptr<Algorithm>(algorithm);
}

// `run` is called only after `check` accepts. A text set by the algorithm is kept; the general one
// fills in only when the message is empty, so a refusal is never silent.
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
  // Sorting costs less when the elements are sparse among the ids: with a bound of 10000, 100
  // elements (1600 < 10000) are sorted, while 1000 (16000) take the marking pass, which visits
  // every id once.
  if (elements.size() * 16 < idBound) {
    ordered = elements;
    std::sort(ordered.begin(), ordered.end(), [](Element a, Element b) { return a.id < b.id; });
    return ordered;
  }
  // Each id indexes this array, so `idBound` must exceed the largest id in `elements`.
  std::vector<char> present(idBound, 0);
  for (Element e : elements) present[e.id] = 1;
  ordered.reserve(elements.size());
  for (uint32_t id = 0; id < idBound; ++id)
    if (present[id] != 0) ordered.push_back(Element(id));
  return ordered;
}

// What both entries share: the context the algorithm is created in, and the
// record of a failed run.
class AlgorithmRun {
 public:
  // The name and the message are held by reference and the context points into this object, so it
  // must outlive the algorithm it creates. Both entries declare it before the algorithm, which is
  // therefore destroyed first.
  AlgorithmRun(Graph* graph, const std::string& name, std::string& errorMessage, DataSet* parameters,
               PluginProgress* progress)
      : graph_(graph), name_(name), errorMessage_(errorMessage) {
    context_.graph = graph;
    context_.dataSet = parameters;
    context_.pluginProgress = progress != nullptr ? progress : &silentProgress_;
  }

  std::unique_ptr<Algorithm> create() { return createAlgorithm(name_, context_, errorMessage_); }

  // Records the failure with the algorithm's text; always false.
  bool fail() {
    // The node count is read at the time of failure, so it includes changes the algorithm made
    // before failing.
    AlgorithmFailures::record({name_, errorMessage_, graph_->numberOfNodes()});
    return false;
  }
  bool fail(const std::string& message) {
    errorMessage_ = message;
    return fail();
  }
  bool checkAndRun(Algorithm& algorithm) { return mrv::checkAndRun(algorithm, name_, errorMessage_) || fail(); }

 private:
  Graph* graph_;
  const std::string& name_;
  std::string& errorMessage_;
  SimplePluginProgress silentProgress_;
  AlgorithmContext context_;
};

}  // namespace

bool Graph::applyAlgorithm(const std::string& algorithm, std::string& errorMessage, DataSet* parameters,
                           PluginProgress* progress) {
  AlgorithmRun run(this, algorithm, errorMessage, parameters, progress);
  std::unique_ptr<Algorithm> algo = run.create();
  // `create` has already set the text, so the plain `fail` records it as it stands.
  if (algo == nullptr) return run.fail();
  // Refused before it runs, because no `result` is set on this path for a property algorithm to
  // write into.
  if (dynamic_cast<PropertyAlgorithm*>(algo.get()) != nullptr)
    return run.fail("Algorithm '" + algorithm + "' computes a property: run it with applyPropertyAlgorithm");
  return run.checkAndRun(*algo);
}

bool Graph::applyPropertyAlgorithm(const std::string& algorithm, PropertyInterface* result,
                                   std::string& errorMessage, DataSet* parameters, PluginProgress* progress) {
  AlgorithmRun run(this, algorithm, errorMessage, parameters, progress);
  // The result is checked before the plugin is created, so a bad call constructs nothing.
  if (result == nullptr) return run.fail("Algorithm '" + algorithm + "' needs a result property");
  Graph* owner = result->getGraph();
  // The owner must be this graph or have it as a descendant, so that the property covers this
  // graph's elements.
  if (owner != this && (owner == nullptr || !owner->isDescendantGraph(this)))
    return run.fail("The result property '" + result->getName() + "' does not belong to graph '" + getName() +
                    "' or one of its ancestors");
  std::unique_ptr<Algorithm> algo = run.create();
  if (algo == nullptr) return run.fail();
  auto* propertyAlgorithm = dynamic_cast<PropertyAlgorithm*>(algo.get());
  if (propertyAlgorithm == nullptr)
    return run.fail("Algorithm '" + algorithm + "' computes no property: run it with applyAlgorithm");
  if (propertyAlgorithm->resultTypename() != result->getTypename())
    return run.fail("Algorithm '" + algorithm + "' writes a '" + propertyAlgorithm->resultTypename() +
                    "' property, not a '" + result->getTypename() + "' one");
  // The algorithm writes into a scratch copy; the caller's property changes
  // only when the run succeeds.
  std::unique_ptr<PropertyInterface> scratch(result->clonePrototype(this, result->getName()));
  // Starting from the current values lets the algorithm read them, and elements it does not write
  // keep theirs.
  scratch->copyAll(*result);
  propertyAlgorithm->result = scratch.get();
  // The failure is already recorded here; the scratch copy is dropped and `result` has not been
  // touched.
  if (!run.checkAndRun(*algo)) return false;
  // Observers are held during the copy, so they are not called while `result` is half updated.
  Observable::holdObservers();
  // Only this graph's elements are passed: when `result` belongs to an ancestor, values of
  // elements outside this graph stay as they were.
  result->copyChangedValues(*scratch, inIdOrder(nodes_.list(), nodeIdBound()),
                            inIdOrder(edges_.list(), edgeIdBound()));
  Observable::unholdObservers();
  return true;
}

}  // namespace mrv
