// Import of one tree written in each format the readers take: the same
// nodes (a name, a size) and parent-to-child edges as GraphML, GEXF, DOT,
// GML and node-link JSON, read from memory through the format choice by
// content. The tree is seeded, so every run reads the same texts.
//
//   bench_format_import [--benchmark_filter=Dot]
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/Graph.h"
#include "io/GraphFileImport.h"

namespace {

constexpr int Nodes = 200000;

// Parallel arrays indexed by node number. parent[0] is -1, marking the root, so code that turns
// parents into edges has to start at node 1.
struct Tree {
  std::vector<int> parent, size;
};

// Each node hangs under one of the fifty nodes made just before it.
const Tree& tree() {
  // Built on the first call and kept for the process, so all five writers describe the same tree
  // and later calls only return the reference.
  static const Tree t = [] {
    Tree made;
    std::mt19937 random(7);
    made.parent.push_back(-1);
    made.size.push_back(1);
    for (int i = 1; i < Nodes; ++i) {
      // The parent's number is always below i, so there are no cycles and node 0 is the only root.
      // Node 1 can only draw 0, node 10 draws from 0 to 9, and node 200 from 150 to 199.
      made.parent.push_back(std::uniform_int_distribution<int>(std::max(0, i - 50), i - 1)(random));
      made.size.push_back(std::uniform_int_distribution<int>(1, 1000)(random));
    }
    return made;
  }();
  return t;
}

// Textual id, such as "n7" for node 7. The GML writer does without it, since ids in that format
// are integers.
std::string n(int i) { return "n" + std::to_string(i); }

std::string graphml() {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\">\n"
      "<key id=\"d0\" for=\"node\" attr.name=\"name\" attr.type=\"string\"/>\n"
      "<key id=\"d1\" for=\"node\" attr.name=\"size\" attr.type=\"double\"/>\n<graph edgedefault=\"directed\">\n";
  for (int i = 0; i < Nodes; ++i)
    out += "<node id=\"" + n(i) + "\"><data key=\"d0\">node" + std::to_string(i) + "</data><data key=\"d1\">" +
           std::to_string(tree().size[i]) + "</data></node>\n";
  // Starting at 0 would write an edge from "n-1", an id no node declares.
  for (int i = 1; i < Nodes; ++i) out += "<edge source=\"" + n(tree().parent[i]) + "\" target=\"" + n(i) + "\"/>\n";
  return out + "</graph>\n</graphml>\n";
}

std::string gexf() {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gexf xmlns=\"http://gexf.net/1.3\" version=\"1.3\"><graph>"
      "<attributes class=\"node\"><attribute id=\"0\" title=\"size\" type=\"double\"/></attributes><nodes>\n";
  // The name goes into the label attribute, while the size refers by for="0" to the attribute
  // declared in the header.
  for (int i = 0; i < Nodes; ++i)
    out += "<node id=\"" + n(i) + "\" label=\"node" + std::to_string(i) + "\"><attvalues><attvalue for=\"0\" value=\"" +
           std::to_string(tree().size[i]) + "\"/></attvalues></node>\n";
  out += "</nodes><edges>\n";
  for (int i = 1; i < Nodes; ++i) out += "<edge source=\"" + n(tree().parent[i]) + "\" target=\"" + n(i) + "\"/>\n";
  return out + "</edges></graph></gexf>\n";
}

std::string dot() {
  std::string out = "digraph tree {\n";
  for (int i = 0; i < Nodes; ++i)
    out += n(i) + " [label=\"node" + std::to_string(i) + "\", size=\"" + std::to_string(tree().size[i]) + "\"];\n";
  // Edges follow all node statements, because in DOT an edge naming an unknown node creates it.
  for (int i = 1; i < Nodes; ++i) out += n(tree().parent[i]) + " -> " + n(i) + ";\n";
  return out + "}\n";
}

std::string gml() {
  std::string out = "graph [\n directed 1\n";
  for (int i = 0; i < Nodes; ++i)
    out += " node [\n  id " + std::to_string(i) + "\n  label \"node" + std::to_string(i) + "\"\n  size " +
           std::to_string(tree().size[i]) + "\n ]\n";
  for (int i = 1; i < Nodes; ++i)
    out += " edge [\n  source " + std::to_string(tree().parent[i]) + "\n  target " + std::to_string(i) + "\n ]\n";
  return out + "]\n";
}

std::string nodeLink() {
  std::string out = "{\"nodes\": [";
  for (int i = 0; i < Nodes; ++i)
    out += std::string(i ? ", " : "") + "{\"id\": \"" + n(i) + "\", \"name\": \"node" + std::to_string(i) +
           "\", \"size\": " + std::to_string(tree().size[i]) + "}";
  out += "], \"links\": [";
  // The first edge written is i = 1, so the comma test is i > 1 here, against i != 0 for the
  // nodes.
  for (int i = 1; i < Nodes; ++i)
    out += std::string(i > 1 ? ", " : "") + "{\"source\": \"" + n(tree().parent[i]) + "\", \"target\": \"" + n(i) +
           "\"}";
  return out + "]}\n";
}

// The text is complete before the loop starts, so its making isn't timed. Freeing the graph is, as
// the pointer goes out of scope within each iteration.
void importText(benchmark::State& state, const std::string& text, const char* name) {
  for (auto _ : state) {
    mrv::ImportError error;
    std::unique_ptr<mrv::Graph> graph(mrv::importGraphFileFromBytes(text, name, error));
    // The node count is compared too, so an import that drops or adds nodes isn't timed as a
    // success. Edges aren't counted.
    if (!graph || graph->numberOfNodes() != static_cast<unsigned>(Nodes)) {
      state.SkipWithError(error.toString().c_str());
      // SkipWithError doesn't leave the loop by itself.
      return;
    }
    benchmark::DoNotOptimize(graph.get());
  }
  // Size of the input text in units of 1,048,576 bytes, not of the graph made from it.
  state.counters["MB"] = static_cast<double>(text.size()) / (1 << 20);
}

// The library may call each of these functions several times while it settles the iteration count.
// The text is then written anew, but the tree is reused.
void GraphML(benchmark::State& state) { importText(state, graphml(), "tree.graphml"); }
void Gexf(benchmark::State& state) { importText(state, gexf(), "tree.gexf"); }
void Dot(benchmark::State& state) { importText(state, dot(), "tree.dot"); }
void Gml(benchmark::State& state) { importText(state, gml(), "tree.gml"); }
void NodeLinkJson(benchmark::State& state) { importText(state, nodeLink(), "tree.json"); }

}  // namespace

BENCHMARK(GraphML)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(Gexf)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(Dot)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(Gml)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(NodeLinkJson)->Unit(benchmark::kMillisecond)->MinTime(2);

BENCHMARK_MAIN();
