// Label texts of DOT files as a person reads them.
#pragma once

#include <string>

namespace mrv {

// The text of an HTML-like label: tags dropped, <br/> a line break, a line
// break between table rows, entities (&amp;, &#233;, ...) decoded, runs of
// blanks from the markup's layout folded into one.
std::string dotHtmlText(const std::string& html);

// Names that a label's escapes stand for.
struct DotLabelNames {
  std::string object;      // \N of a node, \E of an edge ("a->b"), \G of a graph
  std::string graph;       // \G
  std::string tail, head;  // \T, \H of an edge
};

// Expands a label's escapes: \N, \E, \G, \T, \H, \L (empty), \n, \l and \r
// (line breaks; a final one dropped), and \\ (one backslash); any other
// escaped character stands for itself.
std::string expandDotLabel(const std::string& label, const DotLabelNames& names);

}  // namespace mrv
