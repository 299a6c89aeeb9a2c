// Gzip-compressed input: inflated whole, every format read the same as
// uncompressed, damaged data refused with a reason.
#include "io/GzipInput.h"

#include <zlib.h>

#include <memory>

#include <gtest/gtest.h>

#include "FormatTestSupport.h"
#include "IoTestSupport.h"
#include "io/GraphFileImport.h"
#include "io/ImportFile.h"

namespace mrv {
namespace {

// One gzip member holding `text`.
std::string gzipped(const std::string& text) {
  // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own
  // wrapper.
  z_stream stream{};
  EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
  // The whole text is compressed by a single deflate call with Z_FINISH, which returns
  // Z_STREAM_END only if all the output fits. The buffer is therefore sized by zlib's upper bound
  // plus a little room, and cut to the real length afterwards.
  std::string out(deflateBound(&stream, text.size()) + 32, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(&out[0]);
  stream.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

// Gzip allows members to follow one another, and the result is their joined text. The same output
// string is used for both calls, so the last check also shows that earlier content is replaced
// rather than added to.
TEST(Gunzip, InflatesOneMemberAndConcatenatedMembers) {
  std::string text;
  ASSERT_TRUE(isGzip(gzipped("abc")));
  std::string reason;
  ASSERT_TRUE(gunzip(gzipped("hello, ") + gzipped("world"), text, reason)) << reason;
  EXPECT_EQ(text, "hello, world");
  const std::string big(3 << 20, 'x');  // many output chunks
  ASSERT_TRUE(gunzip(gzipped(big), text, reason)) << reason;
  EXPECT_EQ(text, big);
}

// The damage function gets a sound gzip member and returns the bytes to test. It is a plain
// function pointer, so the lambdas in the table cannot capture anything.
struct DamageCase {
  const char* name;
  std::string (*damage)(std::string);
  const char* reason;
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class GunzipDamage : public ::testing::TestWithParam<DamageCase> {};

// The sound text is 5003 bytes, well below the limit of 65536 passed as the last argument, so only
// the case meant to pass the limit reaches it. The output string starts with content to show that
// a refusal empties it.
TEST_P(GunzipDamage, IsRefusedWithAReason) {
  std::string text = "kept?", reason;
  EXPECT_FALSE(gunzip(GetParam().damage(gzipped(std::string(5000, 'q') + "end")), text, reason, 1 << 16));
  EXPECT_NE(reason.find(GetParam().reason), std::string::npos) << reason;
  EXPECT_TRUE(text.empty());
}

// The last case ignores its input and packs 131072 bytes, twice the limit, so the data is sound
// and only its size is refused.
INSTANTIATE_TEST_SUITE_P(
    Damages, GunzipDamage,
    ::testing::Values(
        DamageCase{"Truncated", [](std::string g) { return g.substr(0, g.size() / 2); }, "ends before"},
        DamageCase{"CorruptBlock",
                   [](std::string g) {
                     // The header written by gzipped takes 10 bytes, so the compressed data starts
                     // at index 10. The low bits of 0xff there announce block type 3, which
                     // deflate reserves as invalid.
                     g[10] = '\xff';
                     g[11] = '\xff';
                     return g;
                   },
                   "corrupt"},
        DamageCase{"BadChecksum",
                   [](std::string g) {
                     // The trailer is 8 bytes, four of checksum and then four of length, so the
                     // sixth byte from the end belongs to the checksum. The XOR with a nonzero
                     // value is certain to change it.
                     g[g.size() - 6] ^= 0x55;
                     return g;
                   },
                   "corrupt"},
        DamageCase{"TrailingGarbage", [](std::string g) { return g + "garbage"; }, "after the compressed"},
        DamageCase{"PastTheLimit", [](std::string) { return gzipped(std::string(1 << 17, 'z')); },
                   "expands past"}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

// Each fixture, compressed, reads as the same graph as uncompressed, by
// content whatever its name.
class CompressedFixture : public ::testing::TestWithParam<const char*> {};

TEST_P(CompressedFixture, ReadsLikeThePlainFile) {
  test::ScratchDir dir;
  const std::string plainPath = test::ioDataPath(std::string("formats/") + GetParam());
  const std::string packedPath = dir.file(std::string(GetParam()) + ".gz");
  test::writeText(packedPath, gzipped(test::readText(plainPath)));
  ImportError error;
  std::unique_ptr<Graph> plain(importGraphFile(plainPath, error));
  ASSERT_TRUE(plain) << error.toString();
  std::unique_ptr<Graph> packed(importGraphFile(packedPath, error));
  ASSERT_TRUE(packed) << error.toString();
  EXPECT_EQ(packed->numberOfNodes(), plain->numberOfNodes());
  EXPECT_EQ(packed->numberOfEdges(), plain->numberOfEdges());
  EXPECT_EQ(packed->numberOfDescendantGraphs(), plain->numberOfDescendantGraphs());
  EXPECT_EQ(test::labelsOf(*packed), test::labelsOf(*plain));
  // The nodes of the plain graph are used to look up values in the packed one, so this also relies
  // on both imports numbering their nodes alike.
  for (const char* property : {"viewColor", "viewSize", "viewLayout"})
    for (node n : plain->nodes())
      EXPECT_EQ(test::valueText(*packed, property, n), test::valueText(*plain, property, n)) << property;
}

INSTANTIATE_TEST_SUITE_P(Formats, CompressedFixture,
                         ::testing::Values("gephi.gexf", "clusters.dot", "graphics.gml", "yed.graphml",
                                           "gephi.graphml", "d3.json"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           // Gtest accepts only letters, digits and underscores in case names, so
                           // "gephi.gexf" becomes "gephi_gexf".
                           std::string name = info.param;
                           for (char& c : name)
                             if (c == '.') c = '_';
                           return name;
                         });

TEST(ReadInputFile, NamesTheFileWhenItsCompressedDataIsDamaged) {
  test::ScratchDir dir;
  const std::string path = dir.file("broken.graphml.gz");
  // Twelve bytes keep the full 10-byte header and only two bytes of data, so the file is still
  // recognised as gzip but ends too early.
  test::writeText(path, gzipped("<graphml/>").substr(0, 12));
  std::string bytes;
  ImportError error;
  EXPECT_FALSE(readInputFile(path, bytes, error));
  EXPECT_EQ(error.file, path);
  EXPECT_NE(error.message.find("gzip"), std::string::npos) << error.message;
}

}  // namespace
}  // namespace mrv
