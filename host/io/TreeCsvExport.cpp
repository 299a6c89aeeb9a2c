/*
 * Builds the whole table in one string, a row per node in index order, so that a row's id is also
 * the index its children name as their parent. Text goes through field() for quoting, and numbers
 * through number(), chosen by float or double.
 */
#include "io/TreeCsvExport.h"

#include <charconv>
#include <cmath>

#include "core/ValueText.h"
#include "io/ExportedTree.h"

namespace mrv {

namespace {

std::string field(const std::string& text) {
  if (text.find_first_of(",\"\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) {
    // A quote inside a quoted field is doubled: a"b is written as "a""b".
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// NaN and infinity become an empty field; the row keeps its nine columns.
std::string number(double value) { return std::isfinite(value) ? ValueText<double>::toString(value) : ""; }

// Positions and sizes are floats: their shortest text, not that of the
// double they widen to (0.1f is not 0.100000001).
std::string number(float value) {
  if (!std::isfinite(value)) return "";
  char text[32];
  // to_chars() writes no terminating zero, so the text ends at result.ptr.
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

}  // namespace

std::string exportTreeCsv(const ExportedTree& tree) {
  std::string out = "id,parent,depth,label,measure,x,y,width,height\n";
  const std::vector<uint32_t> depth = tree.depths();
  for (size_t i = 0; i < tree.count(); ++i) {
    out += std::to_string(i) + ",";
    if (tree.parent[i] != ExportedTree::NoParent) out += std::to_string(tree.parent[i]);
    out += "," + std::to_string(depth[i]) + "," + field(tree.label[i]) + "," + number(tree.measure[i]);
    out += "," + number(tree.position[i].x) + "," + number(tree.position[i].y);
    out += "," + number(tree.size[i].x) + "," + number(tree.size[i].y) + "\n";
  }
  return out;
}

}  // namespace mrv
