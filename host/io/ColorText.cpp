/*
 * Recognizes how a colour is written from its first characters and converts it. parseColorText
 * trims the text, cuts a list down to its first entry, then passes '#' to hexColor, a digit or
 * point to hsvColor and the rest to x11Color. The hex and HSV readers assign the colour only after
 * accepting the whole text, so a refusal by them leaves the caller's value unchanged.
 */
#include "io/ColorText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "io/X11ColorNames.h"

namespace mrv {

namespace {

std::string trimmed(const std::string& text) {
  const char* space = " \t\r\n";
  const size_t first = text.find_first_not_of(space);
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(space) - first + 1);
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Expects text[0] to be the '#'. Checking all digits first means hexDigit cannot return -1 in the
// arithmetic below.
bool hexColor(const std::string& text, Color& color) {
  const std::string digits = text.substr(1);
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return hexDigit(c) >= 0; })) return false;
  auto pair = [&](size_t i) {
    return static_cast<uint8_t>(hexDigit(digits[i]) * 16 + hexDigit(digits[i + 1]));
  };
  if (digits.size() == 3) {
    // Multiplying by 17 doubles the digit: 'a' is 10, and 10 * 17 = 170 = 0xAA.
    auto single = [&](size_t i) { return static_cast<uint8_t>(hexDigit(digits[i]) * 17); };
    color = Color(single(0), single(1), single(2));
    return true;
  }
  if (digits.size() != 6 && digits.size() != 8) return false;
  color = Color(pair(0), pair(2), pair(4), digits.size() == 8 ? pair(6) : 255);
  return true;
}

// Numbers in 0..1 separated by commas and/or blanks.
bool unitNumbers(const std::string& text, std::vector<double>& numbers) {
  const char* at = text.c_str();
  while (*at != '\0') {
    while (*at == ' ' || *at == '\t' || *at == ',') ++at;
    if (*at == '\0') break;
    char* end = nullptr;
    const double value = std::strtod(at, &end);
    // strtod also reads "nan" and "inf", and NaN would pass both range comparisons, so finiteness
    // is tested separately.
    if (end == at || !std::isfinite(value) || value < 0 || value > 1) return false;
    numbers.push_back(value);
    at = end;
  }
  return true;
}

uint8_t unitByte(double v) { return static_cast<uint8_t>(std::lround(v * 255)); }

bool hsvColor(const std::string& text, Color& color) {
  std::vector<double> n;
  if (!unitNumbers(text, n) || (n.size() != 3 && n.size() != 4)) return false;
  // Hue 1 is the same angle as hue 0; mapping it there keeps the sector within 0 to 5.
  const double h = (n[0] >= 1 ? 0 : n[0]) * 6, s = n[1], v = n[2];
  const int sector = static_cast<int>(h);
  // For "0.5 1 1", h is 3, so sector is 3 and f is 0; p = 0 and q = 1 give the colour (0, 255,
  // 255).
  const double f = h - sector, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  double r, g, b;
  switch (sector) {
    case 0:
      r = v, g = t, b = p;
      break;
    case 1:
      r = q, g = v, b = p;
      break;
    case 2:
      r = p, g = v, b = t;
      break;
    case 3:
      r = p, g = q, b = v;
      break;
    case 4:
      r = t, g = p, b = v;
      break;
    default:
      r = v, g = p, b = q;
      break;
  }
  color = Color(unitByte(r), unitByte(g), unitByte(b), n.size() == 4 ? unitByte(n[3]) : 255);
  return true;
}

}  // namespace

bool parseColorText(const std::string& written, Color& color) {
  std::string text = trimmed(written);
  // A colour list ("red:blue", "red;0.3:blue") gives its first colour.
  const size_t separator = text.find_first_of(":;");
  if (separator != std::string::npos) text = trimmed(text.substr(0, separator));
  if (text.empty()) return false;
  if (text[0] == '#') return hexColor(text, color);
  if (text.compare(0, 5, "/x11/") == 0) text = text.substr(5);
  // The cast matters because isdigit is undefined for negative char values, which bytes of
  // non-ASCII text can be.
  const unsigned char first = static_cast<unsigned char>(text[0]);
  if (std::isdigit(first) || first == '.') return hsvColor(text, color);
  return x11Color(text, color);
}

}  // namespace mrv
