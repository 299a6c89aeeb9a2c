#include "NameExtent.h"

#include <cstdint>

namespace mrv {

namespace {

// DejaVu Sans advance widths of the characters 32..126, in font units of
// 1/2048 em.
constexpr uint16_t AsciiAdvance[95] = {
    651,  821,  942,  1716, 1303, 1946, 1597, 563,  799,  799,  1024, 1716, 651,  739,  651,  690,
    1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 690,  690,  1716, 1716, 1716, 1087,
    2048, 1401, 1405, 1430, 1577, 1294, 1178, 1587, 1540, 604,  604,  1343, 1141, 1767, 1532, 1612,
    1235, 1612, 1423, 1300, 1251, 1499, 1401, 2025, 1403, 1251, 1403, 799,  690,  799,  1716, 1024,
    1024, 1255, 1300, 1126, 1300, 1260, 721,  1300, 1298, 569,  569,  1186, 569,  1995, 1298, 1253,
    1300, 1300, 842,  1067, 803,  1298, 1212, 1675, 1212, 1212, 1075, 1303, 690,  1303, 1716};
constexpr double UnitsPerEm = 2048;
constexpr uint16_t OtherAdvance = 1303;
// Ascent 1901 plus descent 483 font units.
constexpr double HeightPerEm = 2384 / UnitsPerEm;

}  // namespace

NameExtent estimateNameExtent(std::string_view utf8, double em) {
  uint64_t units = 0;
  for (const char ch : utf8) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte >= 32 && byte <= 126)
      units += AsciiAdvance[byte - 32];
    else if (byte >= 0xC0)
      units += OtherAdvance;  // the lead byte of a code point; continuation bytes add nothing
    // Control characters are not drawn.
  }
  NameExtent extent;
  if (units == 0) return extent;
  extent.width = em * double(units) / UnitsPerEm;
  extent.height = em * HeightPerEm;
  return extent;
}

}  // namespace mrv
