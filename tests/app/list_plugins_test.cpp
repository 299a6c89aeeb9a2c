// `morvane --list-plugins`: the registry's entries as the loaded libraries
// registered them, one tab-separated line each.
#include <map>
#include <sstream>

#include "AppTestSupport.h"

namespace mrv::apptest {
namespace {

using Fields = std::vector<std::string>;

// Columns of one listing line in the order the program prints them, so a Field value indexes
// straight into a Fields vector. FieldCount comes last and thereby equals the number of columns,
// ten. A column added to the output has to be added here at the same position, or the indexes
// after it read their neighbours.
enum Field { Name, Category, Group, Author, Date, Info, Release, MorvaneRelease, Icon, Library, FieldCount };

// Cuts at each tab and keeps empty fields, since a dropped one would shift the columns after it: a
// line of "a", two tabs and "b" gives "a", an empty field and "b". What follows the last tab is
// the final field, so even a blank line yields one field and f[0] can be read.
std::vector<Fields> listingLines(const std::string& out) {
  std::vector<Fields> lines;
  std::istringstream stream(out);
  std::string line;
  while (std::getline(stream, line)) {
    Fields fields;
    size_t start = 0;
    for (;;) {
      const size_t tab = line.find('\t', start);
      fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    lines.push_back(fields);
  }
  return lines;
}

// Compared whole with the Library column, hence the suffix and no folder.
const char* const PluginLibrary = "libhierarchical-5.3.0.so";

class ListPluginsTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // The program runs anew for each test. A fatal failure here keeps the test body from running,
    // so the tests start from the listing of a run that ended with exit code 0.
    run_ = runMorvane({"--list-plugins"});
    ASSERT_TRUE(run_.finished && run_.exitCode == 0) << run_.describe();
    lines_ = listingLines(run_.out);
  }
  // Keeps the listing's order, which the order test compares. The size is tested before Library,
  // the last index, is read.
  std::vector<Fields> pluginLines() const {
    std::vector<Fields> own;
    for (const Fields& f : lines_)
      if (f.size() == FieldCount && f[Library] == PluginLibrary) own.push_back(f);
    return own;
  }
  // First line with this name, or null if there is none. The pointer reaches into lines_ and holds
  // while that vector is unchanged. A match says nothing of the line's length.
  const Fields* line(const std::string& name) const {
    for (const Fields& f : lines_)
      if (!f.empty() && f[Name] == name) return &f;
    return nullptr;
  }
  AppRun run_;
  std::vector<Fields> lines_;
};

TEST_F(ListPluginsTest, EveryLineHasTheTenFieldsAndNothingGoesToStandardError) {
  ASSERT_FALSE(lines_.empty());
  for (const Fields& f : lines_) {
    EXPECT_EQ(f.size(), static_cast<size_t>(FieldCount)) << f[0];
    if (f.size() == FieldCount) {
      EXPECT_FALSE(f[Library].empty()) << f[Name];
    }
  }
  EXPECT_EQ(run_.err, "");
}

TEST_F(ListPluginsTest, ThePluginRegistersItsFourEntriesInOrder) {
  std::vector<std::string> names;
  for (const Fields& f : pluginLines()) names.push_back(f[Name]);
  EXPECT_EQ(names, (std::vector<std::string>{"Hierarchy explorer", "HierarchicalNavInteractor",
                                             "HierarchicalSplatting", "HierarchicalZoomInteractor"}));
  // The four follow each other: the library registers them as it loads.
  size_t first = lines_.size();
  // With no line of the library, first stays at the line count: for 40 lines the check below is 43
  // < 40 and fails before the loop can index past the end.
  for (size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].size() == FieldCount && lines_[i][Library] == PluginLibrary) first = std::min(first, i);
  ASSERT_LT(first + 3, lines_.size());
  for (size_t i = first; i < first + 4; ++i) EXPECT_EQ(lines_[i][Library], PluginLibrary) << i;
}

// Fields left empty here are not fixed by the plugin's descriptor table.
struct Descriptor {
  std::string name, category, group, author, date, info, release, icon;
};

// Dates are compared as text, so the four-digit and the two-digit year are both part of what is
// expected.
const Descriptor PluginDescriptors[] = {
    {"Hierarchy explorer", "Panel", "View", "Morvane Team", "07/01/2011", "Hierarchical view for data", "0.1",
     ":/morvane/gui/icons/32/node_link_diagram_view.png"},
    {"HierarchicalNavInteractor", "Interactor", "", "", "", "Alpha", "0.1", ""},
    {"HierarchicalSplatting", "Interactor", "", "", "", "Alpha", "0.1", ""},
    {"HierarchicalZoomInteractor", "Interactor", "", "", "07/01/11", "Histogram rectangle zoom interactor",
     "1.0", ""},
};

// Entries are looked up by name, so their order does not matter here. Category, info and release
// are compared for each entry, and the program's release and the library are the same for all of
// them.
TEST_F(ListPluginsTest, DescriptorsAreTheOnesThePluginDeclares) {
  for (const Descriptor& d : PluginDescriptors) {
    SCOPED_TRACE(d.name);
    const Fields* f = line(d.name);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->size(), static_cast<size_t>(FieldCount));
    EXPECT_EQ((*f)[Category], d.category);
    if (!d.group.empty()) {
      EXPECT_EQ((*f)[Group], d.group);
    }
    if (!d.author.empty()) {
      EXPECT_EQ((*f)[Author], d.author);
    }
    if (!d.date.empty()) {
      EXPECT_EQ((*f)[Date], d.date);
    }
    EXPECT_EQ((*f)[Info], d.info);
    EXPECT_EQ((*f)[Release], d.release);
    EXPECT_EQ((*f)[MorvaneRelease], "5.3.0");
    if (!d.icon.empty()) {
      EXPECT_EQ((*f)[Icon], d.icon);
    }
    EXPECT_EQ((*f)[Library], PluginLibrary);
  }
}

// The plugin's navigation and splatting interactors wrap the host's and show
// in the host interactor's group of the toolbar.
TEST_F(ListPluginsTest, WrappingInteractorsTakeTheGroupOfTheHostInteractor) {
  const std::pair<const char*, const char*> wraps[] = {{"HierarchicalNavInteractor", "InteractorNavigation"},
                                                       {"HierarchicalSplatting", "GraphSplattingInteractor"}};
  for (const auto& [wrapper, host] : wraps) {
    SCOPED_TRACE(wrapper);
    const Fields* own = line(wrapper);
    const Fields* wrapped = line(host);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(wrapped, nullptr);
    ASSERT_EQ(wrapped->size(), static_cast<size_t>(FieldCount));
    // Two empty groups would compare equal and prove nothing.
    EXPECT_FALSE((*wrapped)[Group].empty());
    EXPECT_EQ((*own)[Group], (*wrapped)[Group]);
  }
}

// The listing comes from what was loaded: a plugin folder without the
// library lists none of its entries, and a view cannot be made from it.
TEST_F(ListPluginsTest, AnEmptyPluginFolderListsNoneOfThePluginsEntries) {
  QDir().mkpath(path("plugins"));
  // A folder without plugins is no error for a listing: the run still ends with 0.
  const AppRun listing = runMorvane({"--list-plugins", "--plugins", path("plugins")});
  ASSERT_TRUE(listing.finished && listing.exitCode == 0) << listing.describe();
  EXPECT_EQ(listing.out.find(PluginLibrary), std::string::npos) << listing.out;
  EXPECT_EQ(listing.out.find("Hierarchy explorer"), std::string::npos);

  // A picture needs the view, so the same folder now gives exit code 2, a message naming the
  // library and no output file.
  const AppRun snapshot = runMorvane({"--plugins", path("plugins"), "--snapshot", path("out.png")});
  EXPECT_EQ(snapshot.exitCode, 2) << snapshot.describe();
  EXPECT_NE(snapshot.err.find("libhierarchical-5.3.0"), std::string::npos) << snapshot.err;
  EXPECT_FALSE(QFileInfo::exists(path("out.png")));
}

}  // namespace
}  // namespace mrv::apptest
