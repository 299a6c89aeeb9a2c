// Which reader a graph file needs: by its content where the content says
// (an XML root element, a DOT or GML opening, a JSON object), else by its
// name.
#pragma once

#include <string>

namespace mrv {

enum class GraphFormat { Unknown, GraphML, Gexf, Dot, Gml, NodeLinkJson, Csv };

// From the first meaningful bytes of the text (after a byte order mark,
// white space, comments and, for XML, the declaration and doctype):
//   <graphml ...>                    GraphML      <gexf ...>     GEXF
//   [strict] graph|digraph [ID] {    DOT          graph [        GML (after
//   {                                node-link JSON               other GML
//                                                                 key-value pairs)
// Unknown for anything else (a CSV table has no signature of its own).
GraphFormat graphFormatOfContent(const std::string& text);

// From the file name's extension, a trailing ".gz" left aside: .graphml and
// .xml, .gexf, .gv and .dot, .gml, .json, .csv. Unknown for anything else.
GraphFormat graphFormatOfName(const std::string& path);

// "GraphML", "GEXF", "DOT", "GML", "node-link JSON", "CSV", "unknown".
const char* graphFormatName(GraphFormat format);

}  // namespace mrv
