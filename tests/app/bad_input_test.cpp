// Bad files and bad options: exit status 2, one "morvane: " line on
// standard error naming the file where there is one, and no file left
// behind by the run.
#include <QRegularExpression>

#include "AppTestSupport.h"

namespace mrv::apptest {
namespace {

// Runs the program once for each row of a table of faulty command lines and checks how it fails.
// SetUp writes one set of good and damaged input files before each case, arguments() points the
// row at the test's folder, and the single test body inspects the exit, the error text and the
// folder's listing. Rows refer to the fixtures by file name, so a file renamed in SetUp must be
// renamed in the table too. Names such as missing.graphml must stay out of SetUp, since their
// absence is what the row tests.
struct BadCase {
  const char* name;
  QStringList arguments;  // "@" stands for the test's folder
  const char* mentioned;  // what the error line must name; null when nothing
  bool placeKnown;        // the line names FILE:LINE:COLUMN
};

// The name column must be unique and hold only letters, digits and underscores, because GoogleTest
// takes it as a parameter name.
const BadCase BadCases[] = {
    {"MissingGraphFile", {"@/missing.graphml", "--snapshot", "@/out.png"}, "missing.graphml", false},
    {"TruncatedGraphML", {"@/truncated.graphml", "--snapshot", "@/out.png"}, "truncated.graphml", true},
    {"EmptyGraphML", {"@/empty.graphml", "--snapshot", "@/out.png"}, "empty.graphml", false},
    {"CsvWithBrokenQuoting", {"@/broken.csv", "--export-drawn", "@/out.graphml"}, "broken.csv", true},
    {"UnknownGraphFormat", {"@/graph.txt", "--snapshot", "@/out.png"}, "graph.txt", false},
    {"MissingEdgeTable",
     {"@/nodes.csv", "--edges", "@/missing-edges.csv", "--snapshot", "@/out.png"},
     "missing-edges.csv",
     false},
    {"EdgeTableWithGraphML",
     {"@/good.graphml", "--edges", "@/nodes.csv", "--snapshot", "@/out.png"},
     "good.graphml",
     false},
    {"BrokenStateFile",
     {"@/good.graphml", "--state", "@/broken.json", "--snapshot", "@/out.png"},
     "broken.json",
     true},
    {"MissingStateFile",
     {"@/good.graphml", "--state", "@/missing.json", "--save-state", "@/out.json"},
     "missing.json",
     false},
    {"UnknownOption", {"@/good.graphml", "--bogus", "--snapshot", "@/out.png"}, "bogus", false},
    {"OptionWithoutValue", {"@/good.graphml", "--snapshot"}, "snapshot", false},
    {"TwoGraphFiles", {"@/good.graphml", "@/nodes.csv", "--snapshot", "@/out.png"}, "nodes.csv", false},
    {"UnknownHierarchy",
     {"@/good.graphml", "--hierarchy", "bogus", "--snapshot", "@/out.png"},
     "bogus",
     false},
    {"UnknownLayout", {"@/good.graphml", "--layout", "bogus", "--snapshot", "@/out.png"}, "bogus", false},
    {"ZeroSize", {"@/good.graphml", "--size", "0x0", "--snapshot", "@/out.png"}, "0x0", false},
    {"SizeWithoutHeight", {"@/good.graphml", "--size", "640x", "--snapshot", "@/out.png"}, "640x", false},
    {"BmpSnapshot", {"@/good.graphml", "--snapshot", "@/out.bmp"}, "out.bmp", false},
    {"MeasureOnAStringProperty",
     {"@/good.graphml", "--measure", "team", "--snapshot", "@/out.png"},
     "good.graphml",
     false},
    {"GroupingOnAMissingProperty",
     {"@/good.graphml", "--properties", "team,bogus", "--snapshot", "@/out.png"},
     "good.graphml",
     false},
    {"MissingPluginFolder",
     {"@/good.graphml", "--plugins", "@/no-plugins", "--snapshot", "@/out.png"},
     "no-plugins",
     false},
    {"SnapshotIntoAMissingFolder", {"@/good.graphml", "--snapshot", "@/nowhere/out.png"}, "out.png", false},
    // The snapshot is written first; the failing export must take it back.
    {"ExportIntoAMissingFolderAfterASnapshot",
     {"@/good.graphml", "--snapshot", "@/out.png", "--export-drawn", "@/nowhere/out.graphml"},
     "out.graphml",
     false},
    {"StateIntoAMissingFolderAfterTheOtherOutputs",
     {"@/good.graphml", "--snapshot", "@/out.svg", "--export-drawn", "@/out.graphml", "--save-state",
      "@/nowhere/out.json"},
     "out.json",
     false},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in BadCase's namespace;
// otherwise a case would be printed as raw bytes.
void PrintTo(const BadCase& c, std::ostream* out) { *out << c.name; }

// AppTest already brings in the GoogleTest fixture base, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class BadInputTest : public AppTest, public ::testing::WithParamInterface<BadCase> {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    const std::string graph = fixtureGraphML();
    writeFixture("good.graphml", graph);
    // Cutting the text in half leaves elements open, so the parser fails at a definite place,
    // which the row expects in the message.
    writeFixture("truncated.graphml", graph.substr(0, graph.size() / 2));
    writeFixture("empty.graphml", "");
    // The quote before Ann is never closed, so the rest of the file falls inside that field.
    writeFixture("broken.csv", "id,name,score\n1,\"Ann,3\n2,Bob,4\n");
    writeFixture("nodes.csv", "id,name\n1,Ann\n2,Bob\n");
    writeFixture("graph.txt", "1 2\n2 3\n");
    // Ends inside the word true with three objects still open.
    writeFixture("broken.json", "{\"data\": {\"parameters\": {\"displayEdges\": tru");
  }
  QStringList arguments(const QStringList& pattern) const {
    QStringList result;
    // Each argument is copied because replace() edits the string in place; "@/out.png" becomes the
    // folder's path followed by "/out.png".
    for (QString a : pattern) result.append(a.replace("@", folder()));
    return result;
  }
};

TEST_P(BadInputTest, ExitsWithOneLineNamingTheProblemAndWritesNothing) {
  const BadCase& c = GetParam();
  // Listed after SetUp, so the fixtures are on both sides of the final comparison and only the
  // run's own changes show.
  const QStringList before = entries();
  const AppRun run = runMorvane(arguments(c.arguments));
  ASSERT_TRUE(run.finished) << run.describe();
  EXPECT_FALSE(run.crashed);
  EXPECT_EQ(run.exitCode, 2) << run.describe();
  const std::vector<std::string> lines = run.errLines();
  // Must stop the test on failure, since the checks below read lines[0].
  ASSERT_EQ(lines.size(), 1u) << run.err;
  // A search from position 0 backwards can only match at the start, so a result of 0 means the
  // line has this prefix.
  EXPECT_EQ(lines[0].rfind("morvane: ", 0), 0u) << lines[0];
  if (c.mentioned != nullptr) {
    EXPECT_NE(lines[0].find(c.mentioned), std::string::npos) << lines[0];
  }
  if (c.placeKnown) {
    // Escaping keeps the dot of the file name literal; the pattern accepts, for example,
    // "broken.csv:2:3: ".
    const QRegularExpression place(QRegularExpression::escape(c.mentioned) + ":[0-9]+:[0-9]+: ");
    EXPECT_TRUE(place.match(QString::fromStdString(lines[0])).hasMatch()) << lines[0];
  }
  EXPECT_EQ(entries(), before);
}

INSTANTIATE_TEST_SUITE_P(App, BadInputTest, ::testing::ValuesIn(BadCases),
                         [](const ::testing::TestParamInfo<BadCase>& info) {
                           // The row's name ends the test's name, as in "/ZeroSize", so one case
                           // can be picked with a filter.
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace mrv::apptest
