/*
 * Builds a graph from a node table and an optional edge table. Everything that can be refused
 * (column names, row lengths, ids, edge ends) is checked before the graph is created, and a
 * refusal fills the caller's error and yields null. Row r becomes node r or edge r, so threads can
 * work on separate row ranges and store results by index. A column name found in both tables means
 * one property, so its type is inferred from the cells of both before any value is set.
 */
#include "io/CsvGraphBuilder.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <memory>
#include <unordered_map>

#include "core/Graph.h"
#include "core/Properties.h"
#include "io/CsvNodeIds.h"
#include "io/FileBytes.h"
#include "io/LabelSources.h"
#include "io/ParallelTasks.h"

namespace mrv {

// Accepts a text only if all of it is one decimal number. from_chars takes no leading '+', so that
// is skipped here, and it would read "inf" and "nan", which the character test keeps out. "+1.5"
// gives 1.5; "", "+", "1,5" and "1 " are refused.
bool parseCsvNumber(std::string_view text, double& value) {
  size_t start = !text.empty() && text[0] == '+' ? 1 : 0;
  if (start == text.size()) return false;
  for (size_t i = start; i < text.size(); ++i) {
    char c = text[i];
    if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+')) return false;
  }
  const char* end = text.data() + text.size();
  auto result = std::from_chars(text.data() + start, end, value);
  // A number out of double's range, such as "1e999", fails through ec, and its column then becomes
  // text.
  return result.ec == std::errc() && result.ptr == end;
}

namespace {

// Rows one thread takes at a time.
constexpr size_t RowsPerRange = size_t(1) << 15;

// Atomic minimum. A failed exchange reloads `seen`, so the loop ends once the candidate is stored
// or another thread has stored something as low.
void lowerTo(std::atomic<size_t>& value, size_t candidate) {
  size_t seen = value.load();
  while (candidate < seen && !value.compare_exchange_weak(seen, candidate)) {
  }
}

struct NamedTable {
  const CsvCellTable* table = nullptr;
  std::string name;  // file name for errors
  bool edgeTable = false;
  std::vector<std::string> columnNames;  // by column
  std::unordered_map<std::string, size_t> columns;
  std::vector<PropertyInterface*> properties;  // by column; null for source and target

  size_t rows() const { return table->dataRows(); }
  // Only an edge table treats these two names specially; in a node table they are ordinary
  // columns.
  bool isStructural(const std::string& column) const {
    return edgeTable && (column == "source" || column == "target");
  }
};

// The defaults are neutral for merging: a column of empty cells keeps them, and having no number
// it becomes a text property.
struct ColumnCells {
  bool onlyNumbers = true;
  bool someNumber = false;
};

// Serves one build: idColumn_ and the gathered ids and ends are not reset. The tables are borrowed
// and must outlive the call.
class CsvGraphBuilder {
 public:
  explicit CsvGraphBuilder(ImportError& error) : error_(error) {}

  // The order matters. readColumns fills the name lookups the later checks use, findEdgeEnds needs
  // the ids from readNodeIds, and setValues, called by addNodes and addEdges, walks the properties
  // made by createProperties. The caller owns the returned graph.
  Graph* build(NamedTable& nodes, NamedTable* edges) {
    nodes_ = &nodes;
    edges_ = edges;
    if (!readColumns(nodes) || (edges && !readColumns(*edges))) return nullptr;
    if (edges && !requireColumns(*edges)) return nullptr;
    if (!checkRowLengths(nodes) || (edges && !checkRowLengths(*edges))) return nullptr;
    if (!readNodeIds() || (edges && !findEdgeEnds())) return nullptr;
    graph_.reset(newGraph());
    graph_->setName(fileStem(nodes.name));
    createProperties();
    addNodes();
    if (edges) addEdges();
    labelNodes();
    return graph_.release();
  }

 private:
  // `row` counts the names as row 0, so callers pass data row r as r + 1. The constant false lets
  // a check return the call directly.
  bool fail(const NamedTable& table, size_t row, size_t field, const std::string& message) {
    TextPosition pos = table.table->cellPosition(row, field);
    error_.file = table.name;
    error_.set(pos.line, pos.column, message);
    return false;
  }

  bool readColumns(NamedTable& table) {
    if (!table.table->hasNames()) {
      error_.file = table.name;
      error_.set(1, 1, "empty table: the first row must name the columns");
      return false;
    }
    const std::vector<std::string>& names = table.table->names();
    table.columns.reserve(names.size());
    for (size_t i = 0; i < names.size(); ++i) {
      // An unnamed third column becomes "column 3"; if another column really has that name, the
      // duplicate test refuses the table.
      std::string name = names[i].empty() ? "column " + std::to_string(i + 1) : names[i];
      if (!table.columns.emplace(name, i).second) return fail(table, 0, i, "duplicate column name '" + name + "'");
      table.columnNames.push_back(std::move(name));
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
    const size_t width = table.columnNames.size();
    size_t row = 0, cells = 0;
    if (!table.table->firstOverlongRow(row, cells)) return true;
    // Points at the first cell without a name: with 3 names and 5 cells that is field 3, the
    // fourth cell.
    return fail(table, row + 1, width,
                "row has " + std::to_string(cells) + " cells but only " + std::to_string(width) +
                    " columns are named");
  }

  // Node i is the node of row i: the graph is new, its ids dense from 0.
  bool readNodeIds() {
    const auto idColumn = nodes_->columns.find("id");
    // Without an "id" column idColumn_ stays NoColumn, which inferTypes and labelNodes test for.
    if (idColumn == nodes_->columns.end()) {
      ids_.numberRows(nodes_->rows());
      return true;
    }
    idColumn_ = idColumn->second;
    const CsvCellTable& table = *nodes_->table;
    const size_t column = idColumn_;
    size_t bad = 0;
    if (ids_.read(nodes_->rows(), [&](size_t r, std::string& scratch) { return table.cell(r, column, scratch); }, bad))
      return true;
    // read reports only the row, so the cell is fetched again to tell an empty id from a repeated
    // one.
    std::string scratch;
    const std::string id(table.cell(bad, column, scratch));
    if (id.empty()) return fail(*nodes_, bad + 1, column, "empty node id");
    return fail(*nodes_, bad + 1, column, "duplicate node id '" + id + "'");
  }

  bool findEdgeEnds() {
    const CsvCellTable& table = *edges_->table;
    const size_t sourceColumn = edges_->columns.at("source"), targetColumn = edges_->columns.at("target");
    ends_.resize(edges_->rows());
    // The row count stands for "no bad row".
    std::atomic<size_t> firstBad{edges_->rows()};
    runOverRanges(edges_->rows(), RowsPerRange, [&](size_t begin, size_t end) {
      std::string scratch;
      // Rows after a known bad one are skipped, but rows before it are still checked, so the error
      // names the first bad row whatever the thread timing.
      for (size_t r = begin; r < end && r < firstBad; ++r) {
        // find is done with the first view before the next cell call may overwrite the shared
        // scratch.
        const uint32_t source = ids_.find(table.cell(r, sourceColumn, scratch));
        const uint32_t target = ids_.find(table.cell(r, targetColumn, scratch));
        if (source == CsvNodeIds::NotFound || target == CsvNodeIds::NotFound) {
          lowerTo(firstBad, r);
          return;
        }
        ends_[r] = {node(source), node(target)};
      }
    });
    if (firstBad == edges_->rows()) return true;
    std::string scratch;
    // Looks both ends up again to learn which is unknown; when both are, the source is reported.
    for (auto [name, column] : {std::pair<const char*, size_t>{"source", sourceColumn}, {"target", targetColumn}}) {
      const std::string id(table.cell(firstBad, column, scratch));
      if (ids_.find(id) == CsvNodeIds::NotFound)
        return fail(*edges_, firstBad + 1, column, std::string("unknown node '") + id + "' as " + name + " of an edge");
    }
    return true;
  }

  // A column is numeric when it has a number and nothing else but empty
  // cells, in either table.
  std::unordered_map<std::string, ColumnCells> inferTypes() const {
    struct Task {
      const NamedTable* table;
      size_t column, begin, end;
      ColumnCells seen;
    };
    std::vector<Task> tasks;
    for (const NamedTable* table : {nodes_, edges_}) {
      if (table == nullptr) continue;
      for (size_t c = 0; c < table->columnNames.size(); ++c) {
        if (table->isStructural(table->columnNames[c]) || (table == nodes_ && c == idColumn_)) continue;
        // The test for 0 gives a table without rows one empty task per column. With 70000 rows the
        // tasks start at 0, 32768 and 65536.
        for (size_t begin = 0; begin == 0 || begin < table->rows(); begin += RowsPerRange)
          tasks.push_back({table, c, begin, std::min(table->rows(), begin + RowsPerRange), {}});
      }
    }
    runTasks(tasks.size(), [&](size_t t) {
      Task& task = tasks[t];
      std::string scratch;
      // One non-number settles the type, so the rest of the range is skipped. Each task writes
      // only its own `seen`, so no lock is needed.
      for (size_t r = task.begin; r < task.end && task.seen.onlyNumbers; ++r) {
        const std::string_view text = task.table->table->cell(r, task.column, scratch);
        double value;
        if (text.empty()) continue;
        if (parseCsvNumber(text, value))
          task.seen.someNumber = true;
        else
          task.seen.onlyNumbers = false;
      }
    });
    std::unordered_map<std::string, ColumnCells> cells;
    // Ids are always text, even when all are numbers: "007" keeps its zeros, and labelNodes relies
    // on a StringProperty. An edge column named "id" becomes text with it.
    if (idColumn_ != NoColumn) cells[nodes_->columnNames[idColumn_]].onlyNumbers = false;
    for (const Task& task : tasks) {
      // Merged by name: a "weight" column with numbers for nodes but "high" for an edge becomes
      // text in both tables.
      ColumnCells& seen = cells[task.table->columnNames[task.column]];
      seen.onlyNumbers = seen.onlyNumbers && task.seen.onlyNumbers;
      seen.someNumber = seen.someNumber || task.seen.someNumber;
    }
    return cells;
  }

  // Column order of the node table, then the edge table's other columns.
  void createProperties() {
    std::unordered_map<std::string, ColumnCells> cells = inferTypes();
    for (NamedTable* table : {nodes_, edges_}) {
      if (table == nullptr) continue;
      for (const std::string& name : table->columnNames) {
        // Null is pushed for structural columns too, so that properties stays indexed by column.
        PropertyInterface* property = nullptr;
        if (table->isStructural(name))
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

  size_t countFilledCells(const NamedTable& table, size_t column) const {
    std::atomic<size_t> filled{0};
    runOverRanges(table.rows(), RowsPerRange, [&](size_t begin, size_t end) {
      std::string scratch;
      // Counts locally and adds once per range, so threads do not contend for the atomic on every
      // row.
      size_t count = 0;
      for (size_t r = begin; r < end; ++r) count += table.table->cell(r, column, scratch).empty() ? 0 : 1;
      filled += count;
    });
    return filled;
  }

  // Element i is the element of row i, and nobody watches the new graph:
  // the values of a well-filled column are written in place, in parallel.
  template <typename Value, typename Property, typename Convert>
  void setColumn(const NamedTable& table, size_t column, Property* property, Convert convert) {
    const uint32_t bound = table.edgeTable ? graph_->edgeIdBound() : graph_->nodeIdBound();
    const size_t filled = countFilledCells(table, column);
    // A column with no values still has its property, but nothing is stored in it.
    if (filled == 0) return;
    // With 1000 rows, 249 filled cells take this path (996 < 1000) and 250 are written in place.
    if (filled * 4 < table.rows()) {  // few values: leave the property sparse
      std::string scratch;
      Value value;
      for (size_t r = 0; r < table.rows(); ++r) {
        const std::string_view text = table.table->cell(r, column, scratch);
        if (text.empty() || !convert(text, value)) continue;
        if (table.edgeTable)
          property->setEdgeValue(edge(static_cast<uint32_t>(r)), value);
        else
          property->setNodeValue(node(static_cast<uint32_t>(r)), value);
      }
      return;
    }
    // Needs the elements to exist already, as `bound` comes from the graph. Ranges do not overlap,
    // so threads write different entries; an empty cell leaves its entry as the array came.
    auto* values = table.edgeTable ? property->edgeValuesToFill(bound) : property->nodeValuesToFill(bound);
    runOverRanges(table.rows(), RowsPerRange, [&](size_t begin, size_t end) {
      std::string scratch;
      for (size_t r = begin; r < end; ++r) {
        const std::string_view text = table.table->cell(r, column, scratch);
        if (!text.empty()) convert(text, values[r]);
      }
    });
  }

  void setValues(const NamedTable& table) {
    for (size_t column = 0; column < table.properties.size(); ++column) {
      PropertyInterface* property = table.properties[column];
      if (property == nullptr) continue;
      // createProperties makes only double and text properties for columns, which is why the other
      // branch can cast statically.
      if (auto* number = dynamic_cast<DoubleProperty*>(property))
        setColumn<double>(table, column, number, [](std::string_view text, double& value) {
          return parseCsvNumber(text, value);
        });
      else
        setColumn<std::string>(table, column, static_cast<StringProperty*>(property),
                               [](std::string_view text, auto& value) {
                                 value = text;
                                 return true;
                               });
    }
  }

  void addNodes() {
    graph_->addNodes(static_cast<unsigned int>(nodes_->rows()));
    setValues(*nodes_);
  }

  void addEdges() {
    graph_->addEdges(ends_);
    // Swapping with an empty vector frees the memory before the edge values are stored; clear()
    // would keep the capacity.
    std::vector<std::pair<node, node>>().swap(ends_);
    setValues(*edges_);
  }

  // The file's id names a node that has no name of its own. Every node gets
  // a label then: its array is made at once rather than grown node by node.
  void labelNodes() {
    if (graph_->numberOfNodes() > 0 && !graph_->existProperty("viewLabel"))
      graph_->getProperty<StringProperty>("viewLabel")->prepareNodeValues(graph_->nodeIdBound());
    // The cast holds because inferTypes forces the id column to text. Without that column, the
    // node's number, which is its row, is offered instead.
    const auto* id = idColumn_ == NoColumn ? nullptr : static_cast<const StringProperty*>(nodes_->properties[idColumn_]);
    applyLabelSources(*graph_, [id](node n) { return id != nullptr ? id->getNodeValue(n) : std::to_string(n.id); });
  }

  static constexpr size_t NoColumn = size_t(-1);
  ImportError& error_;
  NamedTable* nodes_ = nullptr;
  NamedTable* edges_ = nullptr;
  size_t idColumn_ = NoColumn;
  CsvNodeIds ids_;
  std::vector<std::pair<node, node>> ends_;  // by edge row
  std::unique_ptr<Graph> graph_;
};

}  // namespace

// A null `edges` builds a graph from the nodes alone, and edgesName then goes unused. A null
// result means `error` has been filled.
Graph* buildCsvGraph(const CsvCellTable& nodes, const std::string& nodesName, const CsvCellTable* edges,
                     const std::string& edgesName, ImportError& error) {
  NamedTable nodeTable, edgeTable;
  nodeTable.table = &nodes;
  nodeTable.name = nodesName;
  edgeTable.table = edges;
  edgeTable.name = edgesName;
  edgeTable.edgeTable = true;
  return CsvGraphBuilder(error).build(nodeTable, edges ? &edgeTable : nullptr);
}

}  // namespace mrv
