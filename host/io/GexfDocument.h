// A GEXF file (1.1 to 1.3, as Gephi and other tools write it) read into
// plain records: the attribute declarations, the nodes with their values,
// labels, viz data and holders, and the edges. GexfImport turns them into a
// graph once the whole file has been read, since edges and "pid" parents may
// name nodes declared further on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Color.h"
#include "core/Vector.h"
#include "io/ImportError.h"
#include "io/XmlInput.h"

namespace mrv {

struct GexfAttribute {
  std::string id, title, type;  // type as written ("integer", "float", ...); "string" when absent
  bool forEdges = false;
  bool hasDefault = false;
  std::string defaultText;
  XmlPlace place, defaultPlace;
};

struct GexfValue {
  uint32_t attribute;  // index into GexfDocument::attributes
  std::string text;
  XmlPlace place;
};

// <viz:color>, <viz:size>, <viz:position>.
struct GexfViz {
  bool hasColor = false, hasSize = false, hasPosition = false;
  Color color;
  float size = 0;
  Vec3f position;
};

struct GexfElement {
  std::string id, label;
  bool hasLabel = false;
  XmlPlace place;
  std::vector<GexfValue> values;  // the first value of each attribute only
  GexfViz viz;
};

struct GexfNode : GexfElement {
  static constexpr uint32_t NoHolder = 0xFFFFFFFFu;
  uint32_t nestedIn = NoHolder;  // index of the node whose <nodes> holds this one
  std::string pid;               // "pid" attribute or first <parent>, when not nested
};

struct GexfEdge : GexfElement {
  std::string source, target;
  bool hasWeight = false;
  double weight = 1;
};

struct GexfDocument {
  std::vector<GexfAttribute> attributes;
  std::vector<GexfNode> nodes;
  std::vector<GexfEdge> edges;
  std::string creator, description, keywords;  // <meta>
  std::string defaultEdgeType;                 // "directed", "undirected", "mutual" or ""
};

// Reads `bytes` into `document`. False with `error` (line, column, reason;
// `error.file` left as it was) on XML errors, bad UTF-8, a missing id,
// source or target, an unknown attribute, a number that is not one, or
// elements nested deeper than MaxXmlDepth.
bool readGexfDocument(const std::string& bytes, GexfDocument& document, ImportError& error);

}  // namespace mrv
