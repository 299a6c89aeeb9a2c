// `--save-state` and `--state`: the view state the application hands to the
// view and reads back from it, as a JSON file.
#include <QJsonDocument>
#include <QJsonObject>

#include "AppTestSupport.h"

namespace mrv::apptest {
namespace {

// Steps down to the view's own settings. Text that is not JSON, or a missing key on the way, gives
// an empty object rather than an error, so a caller has to check for that itself.
QJsonObject configOf(const QByteArray& state) {
  return QJsonDocument::fromJson(state)
      .object()["data"]
      .toObject()["configuration"]
      .toObject()["HierarchicalConfig"]
      .toObject();
}

// Command line options together with the values the saved state must hold for them.
struct StateCase {
  const char* name;
  QStringList options;
  const char* layout;
  int hierarchyType;
  // Null where the options name no measure; the saved value is then left unchecked.
  const char* measure;
  QStringList properties;  // in order
  bool bundle;
};

const StateCase StateCases[] = {
    {"Attributes",
     {"--hierarchy", "attributes", "--properties", "area,folder", "--measure", "lines", "--layout",
      "SunBurst"},
     "SunBurst",
     0,
     "lines",
     {"area", "folder"},
     false},
    {"PropertiesInAnotherOrder",
     {"--hierarchy", "attributes", "--properties", "kind,area", "--layout", "Improved Walker"},
     "Improved Walker",
     0,
     nullptr,
     {"kind", "area"},
     false},
    {"Subgraphs",
     {"--hierarchy", "graph-hierarchy", "--layout", "Bubble Tree", "--bundle"},
     "Bubble Tree",
     1,
     nullptr,
     {},
     true},
};

// GoogleTest finds this by the argument's namespace and prints the case's name in place of its raw
// bytes.
void PrintTo(const StateCase& c, std::ostream* out) { *out << c.name; }

class StateRoundTripTest : public AppTest, public ::testing::WithParamInterface<StateCase> {
 protected:
  // Runs the program on the sample graph and returns the state file it wrote. ASSERT macros need a
  // void function, so a failed run is recorded with EXPECT and the file is read regardless; the
  // tests check the result for being empty.
  QByteArray save(const QStringList& options, const QString& file) {
    const AppRun run =
        runMorvane(QStringList{sampleGraph()} + options + QStringList{"--save-state", path(file)});
    EXPECT_TRUE(run.finished && run.exitCode == 0) << run.describe();
    return readBytes(path(file));
  }
};

TEST_P(StateRoundTripTest, TheSavedStateHoldsTheOptions) {
  const StateCase& c = GetParam();
  const QJsonObject config = configOf(save(c.options, "state.json"));
  ASSERT_FALSE(config.isEmpty());
  EXPECT_EQ(config["layoutAlgorithm"].toString().toStdString(), c.layout);
  // The default of -1 is no valid expectation here, so a missing key can't pass for type 0.
  EXPECT_EQ(config["hierarchyType"].toInt(-1), c.hierarchyType);
  if (c.measure != nullptr) {
    EXPECT_EQ(config["measure"].toString().toStdString(), c.measure);
  }
  // A missing key yields the opposite of the expected value and so fails the check.
  EXPECT_EQ(config["bundleEdges"].toBool(!c.bundle), c.bundle);
  // The order is part of the state: "kind,area" has to be saved as prop0 = kind and prop1 = area.
  // A case without properties checks nothing here.
  const QJsonObject selected = config["selectedProperties"].toObject();
  for (int i = 0; i < c.properties.size(); ++i)
    EXPECT_EQ(selected[QString("prop%1").arg(i)].toString(), c.properties[i]) << i;
}

TEST_P(StateRoundTripTest, RestoringAndSavingAgainGivesTheSameFile) {
  const StateCase& c = GetParam();
  const QByteArray first = save(c.options, "first.json");
  ASSERT_FALSE(first.isEmpty());
  // Only --state is passed, so what the options had set can reach the second file only through the
  // first. The third run then starts from a file that was itself saved after a restore.
  const QByteArray second = save({"--state", path("first.json")}, "second.json");
  const QByteArray third = save({"--state", path("second.json")}, "third.json");
  EXPECT_EQ(second.toStdString(), first.toStdString());
  EXPECT_EQ(third.toStdString(), second.toStdString());
}

// A restored state draws what the options it was saved from drew.
TEST_P(StateRoundTripTest, ARestoredStateDrawsTheSamePicture) {
  const StateCase& c = GetParam();
  ASSERT_FALSE(save(c.options, "state.json").isEmpty());
  // Given to both runs, because pictures of different sizes never compare equal.
  const QStringList size{"--size", "320x240"};
  const AppRun direct =
      runMorvane(QStringList{sampleGraph()} + c.options + size + QStringList{"--snapshot", path("a.png")});
  const AppRun restored = runMorvane(QStringList{sampleGraph(), "--state", path("state.json")} + size +
                                     QStringList{"--snapshot", path("b.png")});
  ASSERT_TRUE(direct.exitCode == 0 && restored.exitCode == 0) << direct.describe() << restored.describe();
  const QImage a(path("a.png")), b(path("b.png"));
  // Two null images would compare equal, so a picture that can't be read has to stop the test
  // here.
  ASSERT_FALSE(a.isNull());
  EXPECT_EQ(a.convertToFormat(QImage::Format_ARGB32), b.convertToFormat(QImage::Format_ARGB32));
}

// The case names become part of the test names, so they must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(SampleGraph, StateRoundTripTest, ::testing::ValuesIn(StateCases),
                         [](const ::testing::TestParamInfo<StateCase>& info) {
                           return std::string(info.param.name);
                         });

class StateOptionsTest : public AppTest {};

// The options are written over the state file: what they name changes,
// the rest of the state stays.
TEST_F(StateOptionsTest, OptionsWinOverTheStateFile) {
  const QStringList saved{sampleGraph(), "--hierarchy",  "attributes",     "--properties",
                          "area,folder", "--measure",    "lines",          "--layout",
                          "SunBurst",    "--save-state", path("base.json")};
  const AppRun base = runMorvane(saved);
  ASSERT_EQ(base.exitCode, 0) << base.describe();
  // The layout is the one setting given again; hierarchy, properties and measure have to come from
  // base.json.
  const AppRun changed = runMorvane({sampleGraph(), "--state", path("base.json"), "--layout", "Tree Radial",
                                     "--save-state", path("changed.json")});
  ASSERT_EQ(changed.exitCode, 0) << changed.describe();

  QJsonObject before = configOf(readBytes(path("base.json")));
  QJsonObject after = configOf(readBytes(path("changed.json")));
  // Checked before the key is removed from both objects; after that, all other settings must be
  // equal, including those the options never named.
  EXPECT_EQ(after["layoutAlgorithm"].toString(), "Tree Radial");
  before.remove("layoutAlgorithm");
  after.remove("layoutAlgorithm");
  EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace mrv::apptest
