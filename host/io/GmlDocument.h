// A GML file (as networkx, igraph, Cytoscape and yEd write it) read into
// plain records: the graph's own key-value pairs, and for each node and edge
// its values, its graphics and its label graphics' text. Lists nested in a
// node or edge other than graphics come as dotted keys ("data.weight").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Color.h"
#include "core/Vector.h"
#include "io/ImportError.h"

namespace mrv {

constexpr size_t MaxGmlDepth = 1000;

struct GmlValue {
  enum Kind { Int, Real, String } kind = String;
  int64_t integer = 0;
  double real = 0;
  std::string text;  // a string's text, entities decoded; a number as written
};

struct GmlPair {
  std::string key;
  GmlValue value;
  size_t offset = 0;
};

// What a "graphics" list says about a node or an edge.
struct GmlGraphics {
  bool hasX = false, hasY = false, hasZ = false, hasW = false, hasH = false, hasD = false;
  Vec3f position, size;
  std::string fill, outline;
};

struct GmlElement {
  std::vector<GmlPair> pairs;  // the first of each key only
  GmlGraphics graphics;
  bool hasLabelText = false;
  std::string labelText;  // LabelGraphics' text
  size_t offset = 0;      // of the key "node" or "edge"
  const GmlPair* find(const char* key) const;
};

struct GmlDocument {
  std::vector<GmlPair> graphPairs;  // of the graph and of the file's top level
  std::vector<GmlElement> nodes, edges;
};

// Reads `text`. False with `error` (line, column, reason; `error.file` left
// as it was) on a syntax error, an unterminated string, a list without its
// ']', no graph, or lists nested deeper than MaxGmlDepth.
bool readGmlDocument(const std::string& text, GmlDocument& document, ImportError& error);

}  // namespace mrv
