// Makes the graph of a CSV node table and an optional edge table, read by
// either reader (CsvTable or CsvColumns): the rules of CsvImport.h. Rows are
// read in parallel where there are many; errors are named as a row-by-row
// reading would meet them first.
#pragma once

#include <string>

#include "io/CsvCellTable.h"
#include "io/ImportError.h"

namespace mrv {

class Graph;

// `edges` null: no edge table. The names are the files' names for errors and
// for the graph's name. Null with `error` set on a failure.
Graph* buildCsvGraph(const CsvCellTable& nodes, const std::string& nodesName, const CsvCellTable* edges,
                     const std::string& edgesName, ImportError& error);

// A decimal number as spreadsheets write them; inf, nan and hexadecimal
// forms are text.
bool parseCsvNumber(std::string_view text, double& value);

}  // namespace mrv
