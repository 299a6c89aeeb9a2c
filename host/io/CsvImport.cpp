#include "io/CsvImport.h"

#include <charconv>
#include <map>
#include <memory>
#include <unordered_map>

#include "core/Graph.h"
#include "core/Properties.h"
#include "io/CsvTable.h"
#include "io/FileBytes.h"
#include "io/ImportFile.h"

namespace mrv {

namespace {

// A decimal number as spreadsheets write them; inf, nan and hexadecimal
// forms are text.
bool parseNumber(const std::string& text, double& value) {
  size_t start = !text.empty() && text[0] == '+' ? 1 : 0;
  if (start == text.size()) return false;
  for (size_t i = start; i < text.size(); ++i) {
    char c = text[i];
    if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+')) return false;
  }
  const char* end = text.data() + text.size();
  auto result = std::from_chars(text.data() + start, end, value);
  return result.ec == std::errc() && result.ptr == end;
}

struct NamedTable {
  CsvTable table;
  std::string name;  // file name for errors
  std::map<std::string, size_t> columns;
  std::vector<PropertyInterface*> properties;  // by column; null for source and target
};

class CsvGraphBuilder {
 public:
  explicit CsvGraphBuilder(ImportError& error) : error_(error) {}

  Graph* build(NamedTable& nodes, NamedTable* edges) {
    nodes_ = &nodes;
    edges_ = edges;
    if (!readColumns(nodes) || (edges && !readColumns(*edges))) return nullptr;
    if (edges && !requireColumns(*edges)) return nullptr;
    if (!checkRowLengths(nodes) || (edges && !checkRowLengths(*edges))) return nullptr;
    graph_.reset(newGraph());
    graph_->setName(fileStem(nodes.name));
    createProperties();
    if (!addNodes() || (edges && !addEdges())) return nullptr;
    return graph_.release();
  }

 private:
  bool fail(const NamedTable& table, size_t row, size_t field, const std::string& message) {
    TextPosition pos = table.table.cellPosition(row, field);
    error_.file = table.name;
    error_.set(pos.line, pos.column, message);
    return false;
  }

  bool readColumns(NamedTable& table) {
    if (table.table.rows.empty()) {
      error_.file = table.name;
      error_.set(1, 1, "empty table: the first row must name the columns");
      return false;
    }
    const std::vector<std::string>& names = table.table.rows[0];
    for (size_t i = 0; i < names.size(); ++i) {
      std::string name = names[i].empty() ? "column " + std::to_string(i + 1) : names[i];
      if (!table.columns.emplace(name, i).second) return fail(table, 0, i, "duplicate column name '" + name + "'");
    }
    return true;
  }

  bool requireColumns(const NamedTable& table) {
    for (const char* name : {"source", "target"})
      if (!table.columns.count(name)) {
        error_.file = table.name;
        error_.set(1, 1, std::string("the edge table has no '") + name + "' column");
        return false;
      }
    return true;
  }

  bool checkRowLengths(const NamedTable& table) {
    const size_t width = table.table.rows[0].size();
    for (size_t r = 1; r < table.table.rows.size(); ++r)
      if (table.table.rows[r].size() > width)
        return fail(table, r, width,
                    "row has " + std::to_string(table.table.rows[r].size()) + " cells but only " +
                        std::to_string(width) + " columns are named");
    return true;
  }

  static const std::string& cell(const std::vector<std::string>& row, size_t column) {
    static const std::string empty;
    return column < row.size() ? row[column] : empty;
  }

  bool isStructural(const NamedTable& table, const std::string& name) const {
    return &table == edges_ && (name == "source" || name == "target");
  }

  struct ColumnCells {
    bool onlyNumbers = true;
    bool someNumber = false;
  };

  // A column is numeric when it has a number and nothing else but empty
  // cells, in either table.
  void inferTypes(const NamedTable& table, std::map<std::string, ColumnCells>& cells) const {
    for (const auto& [name, column] : table.columns) {
      if (isStructural(table, name)) continue;
      ColumnCells& seen = cells[name];
      if (&table == nodes_ && name == "id") seen.onlyNumbers = false;
      for (size_t r = 1; r < table.table.rows.size() && seen.onlyNumbers; ++r) {
        const std::string& text = cell(table.table.rows[r], column);
        double value;
        if (text.empty()) continue;
        if (parseNumber(text, value))
          seen.someNumber = true;
        else
          seen.onlyNumbers = false;
      }
    }
  }

  void createProperties() {
    std::map<std::string, ColumnCells> cells;
    inferTypes(*nodes_, cells);
    if (edges_) inferTypes(*edges_, cells);
    // Column order of the node table, then the edge table's other columns.
    for (NamedTable* table : {nodes_, edges_}) {
      if (table == nullptr) continue;
      std::vector<std::string> ordered(table->table.rows[0].size());
      for (const auto& [name, column] : table->columns) ordered[column] = name;
      for (const std::string& name : ordered) {
        PropertyInterface* property = nullptr;
        if (isStructural(*table, name))
          property = nullptr;
        else if (graph_->existProperty(name))
          property = graph_->getProperty(name);
        else if (cells[name].onlyNumbers && cells[name].someNumber)
          property = graph_->getProperty<DoubleProperty>(name);
        else
          property = graph_->getProperty<StringProperty>(name);
        table->properties.push_back(property);
      }
    }
  }

  template <typename Element>
  void setValues(const NamedTable& table, const std::vector<std::string>& row, Element element) {
    for (size_t column = 0; column < row.size(); ++column) {
      const std::string& text = row[column];
      PropertyInterface* property = table.properties[column];
      if (text.empty() || property == nullptr) continue;
      if (auto* number = dynamic_cast<DoubleProperty*>(property)) {
        double value = 0;
        parseNumber(text, value);
        setValue(number, element, value);
      } else {
        setValue(static_cast<StringProperty*>(property), element, text);
      }
    }
  }
  template <typename P, typename V>
  static void setValue(P* property, node n, const V& value) {
    property->setNodeValue(n, value);
  }
  template <typename P, typename V>
  static void setValue(P* property, edge e, const V& value) {
    property->setEdgeValue(e, value);
  }

  bool addNodes() {
    const auto idColumn = nodes_->columns.find("id");
    const bool hasIds = idColumn != nodes_->columns.end();
    const auto& rows = nodes_->table.rows;
    for (size_t r = 1; r < rows.size(); ++r) {
      std::string id = hasIds ? cell(rows[r], idColumn->second) : std::to_string(r - 1);
      if (id.empty()) return fail(*nodes_, r, idColumn->second, "empty node id");
      node n = graph_->addNode();
      if (!nodeById_.emplace(id, n).second)
        return fail(*nodes_, r, hasIds ? idColumn->second : 0, "duplicate node id '" + id + "'");
      setValues(*nodes_, rows[r], n);
    }
    return true;
  }

  bool findNode(size_t row, const char* column, node& n) {
    const size_t field = edges_->columns.at(column);
    const std::string& id = cell(edges_->table.rows[row], field);
    auto found = nodeById_.find(id);
    if (found == nodeById_.end())
      return fail(*edges_, row, field, std::string("unknown node '") + id + "' as " + column + " of an edge");
    n = found->second;
    return true;
  }

  bool addEdges() {
    const auto& rows = edges_->table.rows;
    for (size_t r = 1; r < rows.size(); ++r) {
      node source, target;
      if (!findNode(r, "source", source) || !findNode(r, "target", target)) return false;
      setValues(*edges_, rows[r], graph_->addEdge(source, target));
    }
    return true;
  }

  ImportError& error_;
  NamedTable* nodes_ = nullptr;
  NamedTable* edges_ = nullptr;
  std::unique_ptr<Graph> graph_;
  std::unordered_map<std::string, node> nodeById_;
};

bool readTable(const std::string& bytes, const std::string& name, NamedTable& table, ImportError& error) {
  table.name = name;
  if (readCsvTable(bytes, table.table, error)) return true;
  error.file = name;
  return false;
}

}  // namespace

Graph* importCsvFromBytes(const std::string& nodes, const std::string& nodesName, const std::string* edges,
                          const std::string& edgesName, ImportError& error) {
  error = ImportError();
  NamedTable nodeTable, edgeTable;
  if (!readTable(nodes, nodesName, nodeTable, error)) return nullptr;
  if (edges && !readTable(*edges, edgesName, edgeTable, error)) return nullptr;
  return CsvGraphBuilder(error).build(nodeTable, edges ? &edgeTable : nullptr);
}

Graph* importCsv(const std::string& nodesPath, const std::string& edgesPath, ImportError& error) {
  std::string nodes, edges;
  if (!readInputFile(nodesPath, nodes, error)) return nullptr;
  if (!edgesPath.empty() && !readInputFile(edgesPath, edges, error)) return nullptr;
  return importCsvFromBytes(nodes, nodesPath, edgesPath.empty() ? nullptr : &edges, edgesPath, error);
}

}  // namespace mrv
