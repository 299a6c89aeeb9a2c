// Running named algorithms: general ones through applyAlgorithm, property
// algorithms through applyPropertyAlgorithm with the result written only on
// success.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Algorithm.h"
#include "core/AlgorithmFailures.h"
#include "core/Graph.h"
#include "core/PluginLister.h"
#include "core/PluginProgress.h"
#include "core/Properties.h"

namespace mrv {
namespace {

// Registers three small algorithms and one plugin that is not an algorithm, then applies them by
// name to a path of four nodes or to a subgraph of it. A call looks up the name, lets check()
// refuse and then lets run() do the work; a failure at any of these points comes back as false
// with an error text and is recorded in AlgorithmFailures. That record is shared between tests, so
// those that count entries empty it with take() just before the call. The macro supplies the
// descriptions that each of the plugins has to give.
#define MRV_TEST_ALGORITHM_DESCRIPTORS(NAME)                              \
  std::string name() const override { return NAME; }                      \
  std::string author() const override { return "tests"; }                 \
  std::string date() const override { return "2024"; }                    \
  std::string info() const override { return "test algorithm"; }          \
  std::string release() const override { return "1.0"; }

// A missing data set, a missing key and a stored false all count as not set. The null test comes
// first, so algorithms applied without parameters can call this too.
bool flag(const DataSet* data, const char* key) {
  bool value = false;
  return data != nullptr && data->get(key, value) && value;
}

// Writes the node count into the graph's attribute "counted"; refuses with
// parameter "refuse", throws with "throw".
class CountNodes : public Algorithm {
 public:
  using Algorithm::Algorithm;
  MRV_TEST_ALGORITHM_DESCRIPTORS("Test Count Nodes")
  bool check(std::string& error) override {
    if (!flag(dataSet, "refuse")) return true;
    error = "refused by request";
    return false;
  }
  bool run(std::string&) override {
    if (flag(dataSet, "throw")) throw std::runtime_error("thrown by request");
    // Failing without a progress makes each successful run a proof that the host supplies one,
    // even when the caller passed none.
    if (pluginProgress == nullptr) return false;
    pluginProgress->progress(1, 1);
    // Stored as int because the tests read the attribute back into an int.
    graph->setAttribute("counted", static_cast<int>(graph->numberOfNodes()));
    return true;
  }
};

// Places node i of the graph's list at (i, 1, 0); refuses an empty graph;
// fails after writing with parameter "fail".
class LineLayout : public LayoutAlgorithm {
 public:
  using LayoutAlgorithm::LayoutAlgorithm;
  MRV_TEST_ALGORITHM_DESCRIPTORS("Test Line Layout")
  bool check(std::string& error) override {
    if (graph->numberOfNodes() > 0) return true;
    error = "the graph is empty";
    return false;
  }
  bool run(std::string& error) override {
    LayoutProperty* layout = layoutResult();
    float x = 0;
    // Counts along the list of the graph it runs on, so in a subgraph the first node gets x = 0
    // whatever its place in the root.
    for (node n : graph->nodes()) layout->setNodeValue(n, Coord(x++, 1, 0));
    // Changes the default for edges as well, which gives the refusal test a second kind of write
    // to look for.
    layout->setAllEdgeValue({Coord(9, 9, 9)});
    // Comes after the writing on purpose: a failure here leaves a half-used result that must not
    // reach the caller's property.
    if (!flag(dataSet, "fail")) return true;
    error = "failed by request";
    return false;
  }
};

// On the path the two end nodes get 1 and the two inner ones 2. There is no check() here, so the
// inherited one decides.
class DegreeMeasure : public DoubleAlgorithm {
 public:
  using DoubleAlgorithm::DoubleAlgorithm;
  MRV_TEST_ALGORITHM_DESCRIPTORS("Test Degree")
  bool run(std::string&) override {
    for (node n : graph->nodes()) doubleResult()->setNodeValue(n, graph->deg(n));
    return true;
  }
};

// Derives from Plugin directly and so has to give its own constructor, category and release. It
// can be found by name but not run, which is a different failure from an unknown name.
class NotAnAlgorithm : public Plugin {
 public:
  explicit NotAnAlgorithm(PluginContext*) {}
  std::string category() const override { return "Other"; }
  std::string morvaneRelease() const override { return "5.3.0"; }
  MRV_TEST_ALGORITHM_DESCRIPTORS("Test Not An Algorithm")
};

// Registration is what lets the tests find a class by the text its name() returns, "Test Count
// Nodes" for this one.
MRV_PLUGIN(CountNodes)
MRV_PLUGIN(LineLayout)
MRV_PLUGIN(DegreeMeasure)
MRV_PLUGIN(NotAnAlgorithm)

struct Path {
  std::unique_ptr<Graph> root{newGraph()};
  Graph* part = nullptr;
  std::vector<node> n;
  // Links 0-1, 1-2 and 2-3. The subgraph takes only the inner nodes, so n[0] and n[3] serve as
  // nodes outside it.
  Path() {
    root->addNodes(4, &n);
    for (int i = 0; i < 3; ++i) root->addEdge(n[i], n[i + 1]);
    part = root->addSubGraph("part");
    part->addNode(n[1]);
    part->addNode(n[2]);
  }
};

// Each flag is passed as a parameter set to true. The error needs only to contain the given text,
// which is left empty for a case that succeeds.
struct GeneralCase {
  const char* name;
  const char* algorithm;
  std::vector<const char*> flags;
  bool succeeds;
  const char* errorContains;
};

// gtest prints a parameter into the test list CTest reads; by name, not as
// raw bytes, so the discovered test names are the same in every build.
void PrintTo(const GeneralCase& c, std::ostream* os) { *os << c.name; }

class GeneralAlgorithm : public ::testing::TestWithParam<GeneralCase> {};

TEST_P(GeneralAlgorithm, RunsOnlyAlgorithmsThatAcceptTheirInput) {
  const GeneralCase& c = GetParam();
  Path p;
  DataSet params;
  for (const char* f : c.flags) params.set(f, true);
  std::string error;
  // Drops what earlier tests may have recorded, so that exactly one entry can be expected below.
  AlgorithmFailures::take();
  EXPECT_EQ(p.root->applyAlgorithm(c.algorithm, error, &params), c.succeeds);
  const std::vector<AlgorithmFailure> recorded = AlgorithmFailures::take();
  int counted = -1;
  // The attribute must be absent after a failure, so a refused or throwing run leaves no trace in
  // the graph.
  EXPECT_EQ(p.root->getAttribute("counted", counted), c.succeeds);
  if (c.succeeds) {
    EXPECT_EQ(counted, 4);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(recorded.empty());
  } else {
    EXPECT_NE(error.find(c.errorContains), std::string::npos) << error;
    // The host learns of the failure in the algorithm's own words, even if
    // the caller ignores the answer.
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].algorithm, c.algorithm);
    EXPECT_EQ(recorded[0].message, error);
    EXPECT_EQ(recorded[0].graphNodes, 4u);
  }
}

// The last two cases name plugins that exist but are of the wrong kind; for a property algorithm
// the error has to point to the call that would accept it.
INSTANTIATE_TEST_SUITE_P(
    Cases, GeneralAlgorithm,
    ::testing::Values(GeneralCase{"Runs", "Test Count Nodes", {}, true, ""},
                      GeneralCase{"Unknown", "No Such Algorithm", {}, false, "No Such Algorithm"},
                      GeneralCase{"Refused", "Test Count Nodes", {"refuse"}, false, "refused by request"},
                      GeneralCase{"Throws", "Test Count Nodes", {"throw"}, false, "thrown by request"},
                      GeneralCase{"PropertyAlgorithm", "Test Line Layout", {}, false, "applyPropertyAlgorithm"},
                      GeneralCase{"NotAnAlgorithm", "Test Not An Algorithm", {}, false, "not an algorithm"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GeneralAlgorithm, RunsOnTheGraphItIsAppliedTo) {
  Path p;
  std::string error;
  ASSERT_TRUE(p.part->applyAlgorithm("Test Count Nodes", error));
  int counted = 0;
  EXPECT_TRUE(p.part->getAttribute("counted", counted));
  EXPECT_EQ(counted, 2);
  // The result stays with the subgraph: its count is 2, and nothing is passed up to the root.
  EXPECT_FALSE(p.root->getAttributes().exists("counted"));
}

TEST(PropertyAlgorithm, OnSuccessWritesTheGraphsElementsOnly) {
  Path p;
  // The property belongs to the root while the algorithm runs on the subgraph, so writing to an
  // ancestor's property is allowed.
  auto* layout = p.root->getLocalProperty<LayoutProperty>("viewLayout");
  layout->setAllNodeValue(Coord(-1, -1, -1));
  // One outside node has a value of its own and the other, n[3], reads the default. Both must
  // survive, so neither a full copy nor a new default would pass.
  layout->setNodeValue(p.n[0], Coord(5, 5, 5));
  std::string error;
  ASSERT_TRUE(p.part->applyPropertyAlgorithm("Test Line Layout", layout, error)) << error;
  EXPECT_EQ(layout->getNodeValue(p.n[0]), Coord(5, 5, 5)) << "outside the graph";
  EXPECT_EQ(layout->getNodeValue(p.n[3]), Coord(-1, -1, -1)) << "outside the graph";
  EXPECT_EQ(layout->getNodeValue(p.part->nodes()[0]), Coord(0, 1, 0));
  EXPECT_EQ(layout->getNodeValue(p.part->nodes()[1]), Coord(1, 1, 0));
  EXPECT_EQ(layout->getNodeDefaultValue(), Coord(-1, -1, -1));
}

struct RefusalCase {
  const char* name;
  bool emptyGraph;
  bool failFlag;
  const char* algorithm;
  const char* errorContains;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class PropertyAlgorithmRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(PropertyAlgorithmRefusal, LeavesTheResultAsItWas) {
  const RefusalCase& c = GetParam();
  Path p;
  // The empty subgraph makes check() refuse, while the property stays with the root, whose nodes
  // still have values to compare.
  Graph* target = c.emptyGraph ? p.root->addSubGraph("empty") : p.root.get();
  auto* layout = p.root->getLocalProperty<LayoutProperty>("viewLayout");
  layout->setAllNodeValue(Coord(3, 3, 3));
  // Gives n[1] its own value beside the default of the rest, so that losing either kind would
  // show.
  layout->setNodeValue(p.n[1], Coord(7, 7, 7));
  DataSet params;
  if (c.failFlag) params.set("fail", true);
  std::string error;
  AlgorithmFailures::take();
  EXPECT_FALSE(target->applyPropertyAlgorithm(c.algorithm, layout, error, &params));
  EXPECT_NE(error.find(c.errorContains), std::string::npos) << error;
  const std::vector<AlgorithmFailure> recorded = AlgorithmFailures::take();
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0].message, error);
  // Counts the graph the algorithm was applied to: 0 for the empty subgraph, 4 for the root.
  EXPECT_EQ(recorded[0].graphNodes, target->numberOfNodes());
  EXPECT_EQ(layout->getNodeValue(p.n[1]), Coord(7, 7, 7));
  EXPECT_EQ(layout->getNodeValue(p.n[0]), Coord(3, 3, 3));
  EXPECT_EQ(layout->getNodeDefaultValue(), Coord(3, 3, 3));
  // In the failing run the edge default had already been set to one bend at (9, 9, 9), so an empty
  // one shows that the writes never reached this property.
  EXPECT_TRUE(layout->getEdgeDefaultValue().empty());
}

// The fourth case offers a layout property to an algorithm that yields doubles. In the last one
// the error must name applyAlgorithm, which is not a part of the word applyPropertyAlgorithm, so
// the two hints cannot be mixed up.
INSTANTIATE_TEST_SUITE_P(
    Cases, PropertyAlgorithmRefusal,
    ::testing::Values(RefusalCase{"CheckRefuses", true, false, "Test Line Layout", "the graph is empty"},
                      RefusalCase{"RunFails", false, true, "Test Line Layout", "failed by request"},
                      RefusalCase{"Unknown", false, false, "No Such Layout", "No Such Layout"},
                      RefusalCase{"WrongResultType", false, false, "Test Degree", "double"},
                      RefusalCase{"GeneralAlgorithm", false, false, "Test Count Nodes", "applyAlgorithm"}),
    [](const auto& info) { return std::string(info.param.name); });

// A result must belong to the graph itself or to one above it. Another root's property, one that
// exists only in a subgraph and a null pointer each fail with a message.
TEST(PropertyAlgorithm, AResultOfAnotherHierarchyOrADescendantIsRefused) {
  Path p, other;
  std::string error;
  auto* foreign = other.root->getLocalProperty<LayoutProperty>("viewLayout");
  EXPECT_FALSE(p.root->applyPropertyAlgorithm("Test Line Layout", foreign, error));
  EXPECT_FALSE(error.empty());
  auto* below = p.part->getLocalProperty<LayoutProperty>("below");
  // Cleared between the calls, or the text of the last failure would satisfy the next check.
  error.clear();
  EXPECT_FALSE(p.root->applyPropertyAlgorithm("Test Line Layout", below, error));
  EXPECT_FALSE(error.empty());
  error.clear();
  EXPECT_FALSE(p.root->applyPropertyAlgorithm("Test Line Layout", nullptr, error));
  EXPECT_FALSE(error.empty());
}

TEST(PropertyAlgorithm, ResultObserversGetOneBatch) {
  Path p;
  auto* degree = p.root->getLocalProperty<DoubleProperty>("degree");
  struct Counter : Observable {
    int batches = 0;
    // Counts deliveries and not events, so four node values written one by one would still have to
    // arrive in a single call.
    void treatEvents(const std::vector<Event>&) override { ++batches; }
  } counter;
  degree->addObserver(&counter);
  std::string error;
  ASSERT_TRUE(p.root->applyPropertyAlgorithm("Test Degree", degree, error));
  EXPECT_EQ(counter.batches, 1);
  // An inner node has two edges and an end node one, so the values are in place and not just
  // announced.
  EXPECT_EQ(degree->getNodeValue(p.n[1]), 2.0);
  EXPECT_EQ(degree->getNodeValue(p.n[3]), 1.0);
}

TEST(PropertyAlgorithm, TheAlgorithmGetsTheParametersAndAProgress) {
  Path p;
  struct Recording : SimplePluginProgress {
    int calls = 0;
    ProgressState progress(int, int) override {
      ++calls;
      return TLP_CONTINUE;
    }
  } progress;
  std::string error;
  ASSERT_TRUE(p.root->applyAlgorithm("Test Count Nodes", error, nullptr, &progress));
  // The single call made by run() arrives at the caller's own object, so the host passes it on and
  // does not put another in its place.
  EXPECT_EQ(progress.calls, 1);
}

}  // namespace
}  // namespace mrv
