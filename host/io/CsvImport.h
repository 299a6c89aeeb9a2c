// CSV import: a node table and an optional edge table, UTF-8 (a byte order
// mark is skipped), comma separated, quoted fields with embedded newlines,
// LF or CRLF line ends; spaces around unquoted cells are dropped.
//   The first row of each table names the columns. A node is identified by
//   its "id" cell (kept as the StringProperty "id"), or, without an "id"
//   column, by its row number counted from 0 (the first row after the names).
//   The edge table's "source" and "target" columns name node ids.
//   Every other column becomes a property of that name: a DoubleProperty
//   when each of its non-empty cells (in both tables) is a number and there
//   is at least one, else a StringProperty. Empty cells keep the property default.
//   The graph is named after the node table's file.
// Every failure returns null and fills `error` with the file (the node or the
// edge table), line, column and reason: bad UTF-8, broken quoting, a row with
// more cells than names, an empty or duplicate id, an unknown node in an edge,
// a NUL character.
//   Nodes without a name of their own show their id (applyLabelSources).
//   Files are mapped and read on several threads (CsvColumns); input the fast
// reader does not take goes to libcsv's reader (CsvTable), which names the error.
#pragma once

#include <string>
#include <string_view>

#include "io/ImportError.h"

namespace mrv {

class Graph;

// `edgesPath` may be empty: no edge table.
Graph* importCsv(const std::string& nodesPath, const std::string& edgesPath, ImportError& error);
// `edges` null: no edge table.
Graph* importCsvFromBytes(const std::string& nodes, const std::string& nodesName, const std::string* edges,
                          const std::string& edgesName, ImportError& error);
Graph* importCsvFromText(std::string_view nodes, const std::string& nodesName, const std::string_view* edges,
                         const std::string& edgesName, ImportError& error);

}  // namespace mrv
