// DataSet: ordered typed entries, replacement in place, typed reads, copies.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/DataSet.h"
#include "core/Graph.h"
#include "core/Properties.h"

namespace mrv {
namespace {

// Checks DataSet from the outside: tests fill sets with set, then read them back with typed get
// calls, compare them, or copy and move them. The key list built here shows entry order, which the
// ordering, assignment and removal tests compare against literal lists. Typed reads and equality
// are table driven: each row carries lambdas that fill a set, and one test body runs for every
// row. A value type that counts its living instances shows whether replaced contents are
// destroyed.
std::vector<std::string> keys(const DataSet& data) {
  std::vector<std::string> k;
  for (const DataSet::Entry& entry : iterate(data.getValues())) k.push_back(entry.first);
  return k;
}

TEST(DataSetOrder, EntriesKeepTheOrderTheyWereFirstSetIn) {
  DataSet data;
  data.set("zeta", 1);
  data.set("alpha", 2.5);
  data.set("mid", std::string("text"));
  // The size of 3 below shows that this overwrites the first entry instead of adding a second
  // "zeta".
  data.set("zeta", 7);  // replaced where it stands
  EXPECT_EQ(keys(data), (std::vector<std::string>{"zeta", "alpha", "mid"}));
  int zeta = 0;
  EXPECT_TRUE(data.get("zeta", zeta));
  EXPECT_EQ(zeta, 7);
  EXPECT_EQ(data.size(), 3u);
}

TEST(DataSetOrder, ReplacingWithAnotherTypeChangesTheType) {
  DataSet data;
  data.set("value", 1);
  data.set("value", std::string("one"));
  EXPECT_EQ(data.getTypeName("value"), "string");
  // Starts at 5 so that the refused read can be seen to leave its output alone.
  int number = 5;
  EXPECT_FALSE(data.get("value", number));
  EXPECT_EQ(number, 5);
}

// One row of the typed-read table. The store function must write under the key "k", because both
// readers look there; readsAsOther tries a different type, which has to be refused.
struct TypedReadCase {
  const char* name;
  std::function<void(DataSet&)> store;
  std::string typeName;
  std::function<bool(const DataSet&)> readsAsStored;
  std::function<bool(const DataSet&)> readsAsOther;
};

// gtest prints a parameter into the test list CTest reads; by name, not as
// raw bytes, so the discovered test names are the same in every build.
void PrintTo(const TypedReadCase& c, std::ostream* os) { *os << c.name; }

class DataSetTypedRead : public ::testing::TestWithParam<TypedReadCase> {};

TEST_P(DataSetTypedRead, ReadsOnlyWithTheStoredType) {
  const TypedReadCase& c = GetParam();
  DataSet data;
  c.store(data);
  EXPECT_EQ(data.getTypeName("k"), c.typeName);
  EXPECT_TRUE(c.readsAsStored(data));
  EXPECT_FALSE(c.readsAsOther(data));
}

// Builds a reader that succeeds only if the typed get succeeds and the value matches. The value
// starts value-initialised, so a get that returned true without writing would fail for a row such
// as Int, where 0 is not 3. The expected value is captured by copy because the function outlives
// this call.
template <typename T>
std::function<bool(const DataSet&)> readsAs(T expected) {
  return [expected](const DataSet& d) {
    T value{};
    return d.get("k", value) && value == expected;
  };
}

// Reports only whether a read as T succeeds; the value does not matter, since the table uses this
// for types that must be refused.
template <typename T>
std::function<bool(const DataSet&)> readsAnyAs() {
  return [](const DataSet& d) {
    T value{};
    return d.get("k", value);
  };
}

// The refused types include ones C++ would convert to implicitly, such as bool to int or double to
// float, so a lenient get would fail here. The Literal row shows that a char literal is stored as
// a std::string and cannot be read back as a const char*.
INSTANTIATE_TEST_SUITE_P(
    Types, DataSetTypedRead,
    ::testing::Values(
        TypedReadCase{"Int", [](DataSet& d) { d.set("k", 3); }, "int", readsAs<int>(3), readsAnyAs<unsigned int>()},
        TypedReadCase{"Unsigned", [](DataSet& d) { d.set("k", 3u); }, "unsigned int", readsAs<unsigned int>(3u),
                      readsAnyAs<int>()},
        TypedReadCase{"Double", [](DataSet& d) { d.set("k", 0.5); }, "double", readsAs<double>(0.5),
                      readsAnyAs<float>()},
        TypedReadCase{"Bool", [](DataSet& d) { d.set("k", true); }, "bool", readsAs<bool>(true), readsAnyAs<int>()},
        TypedReadCase{"Literal", [](DataSet& d) { d.set("k", "text"); }, "string", readsAs<std::string>("text"),
                      readsAnyAs<const char*>()},
        TypedReadCase{"Color", [](DataSet& d) { d.set("k", Color(1, 2, 3, 4)); }, "color",
                      readsAs<Color>(Color(1, 2, 3, 4)), readsAnyAs<Vec3f>()},
        TypedReadCase{"Strings", [](DataSet& d) { d.set("k", std::vector<std::string>{"a", "b"}); },
                      "vector<string>", readsAs<std::vector<std::string>>({"a", "b"}),
                      readsAnyAs<std::vector<double>>()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataSetValues, PointersAreStoredAsTheyAre) {
  std::unique_ptr<Graph> g(newGraph());
  DoubleProperty* metric = g->getLocalProperty<DoubleProperty>("metric");
  DataSet params;
  params.set("metric", metric);
  DoubleProperty* read = nullptr;
  EXPECT_TRUE(params.get("metric", read));
  EXPECT_EQ(read, metric);
  // A DoubleProperty* converts to this base pointer in plain C++, but the lookup compares the
  // stored type and does no such conversion.
  PropertyInterface* asBase = nullptr;
  EXPECT_FALSE(params.get("metric", asBase)) << "the type is checked exactly";
  DataSet copy(params);
  // Cleared so that the pointer can only come from the copied set, which must hold the same
  // address and not a cloned property.
  read = nullptr;
  EXPECT_TRUE(copy.get("metric", read));
  EXPECT_EQ(read, metric);
}

TEST(DataSetValues, NestedDataSetsAreDeepCopies) {
  DataSet inner;
  inner.set("displayEdges", true);
  DataSet outer;
  outer.set("parameters", inner);
  DataSet copy = outer;
  DataSet changed;
  ASSERT_TRUE(copy.get("parameters", changed));
  // The nested set was read out by value, so this edit reaches the copy only through the set call
  // that follows; the outer set must still read true.
  changed.set("displayEdges", false);
  copy.set("parameters", changed);
  DataSet original;
  ASSERT_TRUE(outer.get("parameters", original));
  bool display = false;
  EXPECT_TRUE(original.get("displayEdges", display));
  EXPECT_TRUE(display);
  EXPECT_NE(outer, copy);
}

// A value that counts how many copies of it are alive.
struct Counted {
  // One counter shared by all instances. The test compares it with its value at the start, so it
  // need not begin at zero.
  static int& alive() {
    static int count = 0;
    return count;
  }
  Counted() { ++alive(); }
  // Declaring a copy constructor suppresses the implicit move constructor, so moving a Counted
  // also runs this and is counted.
  Counted(const Counted&) { ++alive(); }
  // Assignment neither creates nor destroys an instance, so the count stays as it is.
  Counted& operator=(const Counted&) = default;
  ~Counted() { --alive(); }
  bool operator==(const Counted&) const { return true; }
};

// The sets live in an inner scope, so all of them are destroyed before the final count; a value
// lost by any assignment or move would leave the count above its start.
TEST(DataSetValues, EveryWayOfReplacingASetFreesWhatItHeld) {
  const int before = Counted::alive();
  {
    DataSet target;
    target.set("old", Counted());
    DataSet source;
    source.set("new", Counted());
    target = std::move(source);  // the old value must not be lost
    EXPECT_EQ(keys(target), std::vector<std::string>{"new"});
    DataSet copy;
    copy.set("other", Counted());
    copy = target;
    DataSet moved(std::move(copy));
    EXPECT_EQ(keys(moved), std::vector<std::string>{"new"});
  }
  EXPECT_EQ(Counted::alive(), before);
}

TEST(DataSetValues, AssignmentReplacesEverything) {
  DataSet a, b;
  a.set("x", 1);
  b.set("y", 2);
  b.set("z", 3);
  a = b;
  EXPECT_EQ(keys(a), (std::vector<std::string>{"y", "z"}));
  // Self-assignment must not clear the set before reading from it.
  a = a;
  EXPECT_EQ(a.size(), 2u);
}

TEST(DataSetEdits, RemoveGetAndFreeAndNullData) {
  DataSet data;
  data.set("a", 1);
  data.set("b", 2);
  data.set("c", 3);
  int b = 0;
  // Reads the value and removes the entry in one call.
  EXPECT_TRUE(data.getAndFree("b", b));
  EXPECT_EQ(b, 2);
  EXPECT_FALSE(data.exists("b"));
  // Setting null data removes the entry, so with "b" already taken only "c" is left.
  data.setData("a", nullptr);
  EXPECT_EQ(keys(data), std::vector<std::string>{"c"});
  data.remove("missing");
  data.clear();
  EXPECT_TRUE(data.empty());
  EXPECT_EQ(data.getData("c"), nullptr);
  EXPECT_EQ(data.getTypeName("c"), "");
}

// One row of the equality table: two functions fill separate sets, and the flag says whether the
// results must compare equal.
struct EqualityCase {
  const char* name;
  std::function<void(DataSet&)> left, right;
  bool equal;
};

void PrintTo(const EqualityCase& c, std::ostream* os) { *os << c.name; }

class DataSetEquality : public ::testing::TestWithParam<EqualityCase> {};

TEST_P(DataSetEquality, ComparesKeysOrderTypesAndValues) {
  DataSet a, b;
  GetParam().left(a);
  GetParam().right(b);
  EXPECT_EQ(a == b, GetParam().equal);
  EXPECT_EQ(a != b, !GetParam().equal);
}

// Has no operator==, so sets holding it can be built but never compare equal, even with the same
// content.
struct NoEquality {
  int v = 0;
};

// The Order row holds the same keys and values on both sides and differs only in insertion order,
// which is enough to make the sets unequal.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataSetEquality,
    ::testing::Values(
        EqualityCase{"Same", [](DataSet& d) { d.set("a", 1); d.set("b", 2.0); },
                     [](DataSet& d) { d.set("a", 1); d.set("b", 2.0); }, true},
        EqualityCase{"Order", [](DataSet& d) { d.set("a", 1); d.set("b", 2.0); },
                     [](DataSet& d) { d.set("b", 2.0); d.set("a", 1); }, false},
        EqualityCase{"Type", [](DataSet& d) { d.set("a", 1); }, [](DataSet& d) { d.set("a", 1u); }, false},
        EqualityCase{"Value", [](DataSet& d) { d.set("a", 1); }, [](DataSet& d) { d.set("a", 2); }, false},
        EqualityCase{"Size", [](DataSet& d) { d.set("a", 1); }, [](DataSet& d) { d.set("a", 1); d.set("b", 1); },
                     false},
        EqualityCase{"Nested", [](DataSet& d) { DataSet in; in.set("x", 1); d.set("in", in); },
                     [](DataSet& d) { DataSet in; in.set("x", 1); d.set("in", in); }, true},
        EqualityCase{"WithoutEquality", [](DataSet& d) { d.set("a", NoEquality{}); },
                     [](DataSet& d) { d.set("a", NoEquality{}); }, false},
        EqualityCase{"Empty", [](DataSet&) {}, [](DataSet&) {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mrv
