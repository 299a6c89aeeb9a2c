// Colours: red, green, blue, alpha bytes.
#pragma once

#include <cstdint>

namespace mrv {

// Opaque black unless told otherwise, since alpha starts at 255 while the other bytes start at 0.
// Equality compares alpha too, so the same red, green and blue at alpha 255 and 254 are different
// colours.
struct Color {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  Color() = default;
  constexpr Color(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255)
      : r(red), g(green), b(blue), a(alpha) {}
  uint8_t getR() const { return r; }
  uint8_t getG() const { return g; }
  uint8_t getB() const { return b; }
  uint8_t getA() const { return a; }
  void setR(uint8_t v) { r = v; }
  void setG(uint8_t v) { g = v; }
  void setB(uint8_t v) { b = v; }
  void setA(uint8_t v) { a = v; }
  bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  bool operator!=(const Color& o) const { return !(*this == o); }
};

}  // namespace mrv
