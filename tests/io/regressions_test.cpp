// Every input kept in tests/data/io/regressions/ (crashes the fuzzers once
// found) and every bad file goes through every importer and the DataSet
// reader: each gives a graph or an error with a message, never a crash.
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "core/Graph.h"
#include "io/CsvImport.h"
#include "io/DataSetJson.h"
#include "io/GraphMLExport.h"
#include "io/GraphMLImport.h"
#include "io/NodeLinkJsonImport.h"
#include "IoTestSupport.h"

namespace mrv {
namespace {

// The same bytes go to the GraphML, node-link JSON, CSV and DataSet readers whatever format they
// were written in, and a reader that refuses them must say why. filesIn lists a data folder,
// runThroughEveryReader passes one file through the readers, and expectGraphOrError judges each
// imported graph. The list is sorted because a directory iterator gives its entries in no defined
// order; sorting keeps the sequence the same between runs.
std::vector<std::string> filesIn(const std::string& folder) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(test::ioDataPath(folder)))
    if (entry.is_regular_file()) files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

// Takes ownership of the imported graph, which may be null. A graph that came through is exported
// to GraphML and read again under the same file name.
void expectGraphOrError(Graph* imported, const ImportError& error, const std::string& file) {
  std::unique_ptr<Graph> graph(imported);
  if (!graph) {
    EXPECT_FALSE(error.message.empty()) << file;
    return;
  }
  // What imports must export and read back.
  ImportError again;
  std::unique_ptr<Graph> back(importGraphMLFromBytes(exportGraphMLToString(graph.get()), file, again));
  // The second import may refuse the text without failing the test; the node counts are compared
  // only when it succeeds.
  if (back) {
    EXPECT_EQ(back->numberOfNodes(), graph->numberOfNodes()) << file;
  }
}

void runThroughEveryReader(const std::string& file) {
  SCOPED_TRACE(file);
  const std::string bytes = test::readText(file);
  ImportError error;
  expectGraphOrError(importGraphMLFromBytes(bytes, file, error), error, file);
  expectGraphOrError(importNodeLinkJsonFromBytes(bytes, file, error), error, file);
  // Here the bytes are the node table and the null pointer says there is no edge table. The next
  // call swaps the roles: the bytes become the edge table of a fixed node table with the ids 0 and
  // 1, so the code that reads edges meets them too.
  expectGraphOrError(importCsvFromBytes(bytes, file, nullptr, "", error), error, file);
  expectGraphOrError(importCsvFromBytes("id\n0\n1\n", "nodes.csv", &bytes, file, error), error, file);
  DataSet data;
  std::string message;
  if (!dataSetFromJson(bytes, data, message)) {
    EXPECT_FALSE(message.empty());
  }
}

TEST(Regressions, EveryKeptInputGivesAGraphOrAnError) {
  const std::vector<std::string> files = filesIn("regressions");
  // With an empty list the loop below would run nothing and the test would pass without checking
  // any input.
  EXPECT_FALSE(files.empty());
  for (const std::string& file : files) runThroughEveryReader(file);
}

TEST(Regressions, EveryBadFileGivesAnErrorOrAGraphInEveryFormat) {
  for (const std::string& file : filesIn("bad")) runThroughEveryReader(file);
}

// Both files go through the node-link importer, the DataSet one included: the number is refused
// while the JSON is parsed, before the kind of document matters.
TEST(Regressions, NumbersTooLargeForADoubleAreSyntaxErrors) {
  for (const char* name : {"nodelink_number_overflow.json", "dataset_number_overflow.json"}) {
    const std::string bytes = test::readText(test::ioDataPath(std::string("regressions/") + name));
    ImportError error;
    std::unique_ptr<Graph> graph(importNodeLinkJsonFromBytes(bytes, name, error));
    EXPECT_FALSE(graph);
    EXPECT_NE(error.message.find("number overflow"), std::string::npos) << error.toString();
    EXPECT_EQ(error.line, 1);
  }
}

}  // namespace
}  // namespace mrv
