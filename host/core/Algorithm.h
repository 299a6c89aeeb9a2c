// Algorithms run through Graph::applyAlgorithm and Graph::applyPropertyAlgorithm.
#pragma once

#include <string>

#include "DataSet.h"
#include "Plugin.h"

namespace mrv {

class Graph;
class PluginProgress;
class PropertyInterface;
class LayoutProperty;
class DoubleProperty;

struct AlgorithmContext : public PluginContext {
  Graph* graph = nullptr;
  DataSet* dataSet = nullptr;
  PluginProgress* pluginProgress = nullptr;
};

class Algorithm : public Plugin {
 public:
  explicit Algorithm(const PluginContext* context);
  std::string category() const override { return "Algorithm"; }
  std::string morvaneRelease() const override { return "5.3.0"; }
  // Validates the input; false with `errorMessage` set refuses it and run()
  // is not called.
  virtual bool check(std::string& errorMessage) {
    (void)errorMessage;
    return true;
  }
  // False with `errorMessage` set when the work could not be done.
  virtual bool run(std::string& errorMessage) = 0;

  Graph* graph = nullptr;
  DataSet* dataSet = nullptr;  // may be null
  PluginProgress* pluginProgress = nullptr;
};

// An algorithm whose result is one property of the graph.
class PropertyAlgorithm : public Algorithm {
 public:
  using Algorithm::Algorithm;
  // The type name of the result property it writes ("layout", "double", ...).
  virtual std::string resultTypename() const = 0;
  // Set by Graph::applyPropertyAlgorithm before check(): a scratch property
  // of the result type on the graph; copied into the caller's result only
  // when the run succeeds.
  PropertyInterface* result = nullptr;
};

class LayoutAlgorithm : public PropertyAlgorithm {
 public:
  using PropertyAlgorithm::PropertyAlgorithm;
  std::string category() const override { return "Layout"; }
  std::string resultTypename() const override { return "layout"; }
  LayoutProperty* layoutResult() const;
};

class DoubleAlgorithm : public PropertyAlgorithm {
 public:
  using PropertyAlgorithm::PropertyAlgorithm;
  std::string category() const override { return "Measure"; }
  std::string resultTypename() const override { return "double"; }
  DoubleProperty* doubleResult() const;
};

}  // namespace mrv
