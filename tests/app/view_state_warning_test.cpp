// A view state the view cannot honour is applied as it stands, and the
// application says so: one line per setting, naming the file, the key's path
// and the value.
#include "AppTestSupport.h"

namespace mrv::apptest {
namespace {

// Both arguments are pasted in as raw JSON, so a caller quotes a string itself: "\"Nope\"" and "0"
// give "layoutAlgorithm": "Nope", "hierarchyType": 0.
std::string stateWith(const std::string& layout, const std::string& hierarchyType) {
  return R"({"data": {"configuration": {"HierarchicalConfig": {"layoutAlgorithm": )" + layout +
         R"(, "hierarchyType": )" + hierarchyType + "}}}}";
}

struct WarningCase {
  const char* name;
  std::string layout, hierarchyType;
  QStringList options;
  // Listed in the order the lines must be printed. Empty means that no error line may mention
  // HierarchicalConfig.
  std::vector<std::string> warnings;  // after "morvane: STATE: data.configuration.HierarchicalConfig."
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WarningCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const WarningCase& c, std::ostream* out) { *out << c.name; }

const WarningCase Cases[] = {
    {"UnknownLayout", "\"Nope\"", "0", {}, {"layoutAlgorithm: no layout is named \"Nope\""}},
    {"AnAlgorithmThatIsNoLayout", "\"Edge bundling\"", "0", {}, {"layoutAlgorithm: no layout is named \"Edge bundling\""}},
    {"NegativeType", "\"SunBurst\"", "-1", {},
     {"hierarchyType: -1 is no hierarchy type (0 attributes, 1 graph hierarchy, 2 graph relation)"}},
    {"TypeThree", "\"SunBurst\"", "3", {},
     {"hierarchyType: 3 is no hierarchy type (0 attributes, 1 graph hierarchy, 2 graph relation)"}},
    {"Both", "\"Nope\"", "7", {},
     {"layoutAlgorithm: no layout is named \"Nope\"",
      "hierarchyType: 7 is no hierarchy type (0 attributes, 1 graph hierarchy, 2 graph relation)"}},
    {"ValuesOfTheWrongType", "42", "\"x\"", {},
     {"layoutAlgorithm: a layout name is a text; the view ignores this value",
      "hierarchyType: a hierarchy type is a whole number; the view ignores this value"}},
    {"KnownValues", "\"Tree Radial\"", "1", {}, {}},
    {"ReplacedByTheOptions", "\"Nope\"", "-1", {"--layout", "Bubble Tree", "--hierarchy", "attributes"}, {}},
};

class ViewStateWarningTest : public AppTest, public ::testing::WithParamInterface<WarningCase> {};

TEST_P(ViewStateWarningTest, NamesEachSettingTheViewCannotHonour) {
  const WarningCase& c = GetParam();
  const QString state = writeFixture("state.json", stateWith(c.layout, c.hierarchyType));
  const QString graph = writeFixture("people.graphml", fixtureGraphML());
  const AppRun run = runMorvane(QStringList{graph, "--state", state} + c.options +
                                QStringList{"--save-state", path("saved.json")});
  ASSERT_TRUE(run.finished) << run.describe();
  EXPECT_EQ(run.exitCode, 0) << run.describe();
  std::vector<std::string> expected;
  for (const std::string& w : c.warnings)
    expected.push_back("morvane: " + state.toStdString() + ": data.configuration.HierarchicalConfig." + w);
  std::vector<std::string> lines;
  for (const std::string& line : run.errLines())
    if (line.find("HierarchicalConfig") != std::string::npos) lines.push_back(line);
  EXPECT_EQ(lines, expected) << run.err;
  // The view applied the stored layout name as it stands and saves it back.
  if (c.options.isEmpty() && c.layout.front() == '"') {
    EXPECT_TRUE(readBytes(path("saved.json")).contains(QByteArray::fromStdString(c.layout))) << c.layout;
  }
}

INSTANTIATE_TEST_SUITE_P(States, ViewStateWarningTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<WarningCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mrv::apptest
