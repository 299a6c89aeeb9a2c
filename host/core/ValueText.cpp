/*
 * Turns property values into text and back, with one toString and fromString pair per type.
 * Numbers pass through shortestText and parseNumber; colours, vectors and lists are cut by
 * splitList into top-level items, and each item then goes to the parser of its element type, so a
 * list of coordinates nests with no extra code. A fromString that returns false leaves the
 * caller's value as it was, because results are built in locals and assigned last. Lists of texts
 * take their own route through quotedText and unquotedText, since a plain text carries no quotes.
 */
#include "ValueText.h"

#include <charconv>
#include <cstring>
#include <limits>
#include <system_error>

namespace mrv {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Strips both ends by moving two bounds inward; for text that is all spaces the bounds meet and
// the result is empty.
std::string trimmed(const std::string& text) {
  size_t begin = 0, end = text.size();
  while (begin < end && isSpace(text[begin])) ++begin;
  while (end > begin && isSpace(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// std::to_chars without a format gives the shortest text that reads back
// to the same value.
template <typename Number>
std::string shortestText(Number value) {
  // The shortest form of a double needs at most 24 characters, as in "-2.2250738585072014e-308",
  // so the conversion cannot run out of room and result.ec is not checked.
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// The whole text (spaces around allowed, a leading '+' allowed) must be one number.
template <typename Number>
bool parseNumber(const std::string& text, Number& value) {
  std::string t = trimmed(text);
  const char* begin = t.data();
  const char* end = begin + t.size();
  // std::from_chars reads a leading '-' but refuses '+', so the plus is skipped by hand. The sign
  // check after it keeps "+-5" from being read as -5.
  if (begin != end && *begin == '+') {
    ++begin;
    if (begin == end || *begin == '-' || *begin == '+' || isSpace(*begin)) return false;
  }
  Number parsed{};
  auto result = std::from_chars(begin, end, parsed);
  // Reading must succeed and also use up the text: "3.5" read as an int stops at the '.', and
  // "3000000000" is out of range for a 32-bit int, so both fail. Empty text fails here too.
  if (result.ec != std::errc() || result.ptr != end) return false;
  value = parsed;
  return true;
}

// Splits "(a,b,...)" at the commas outside nested parentheses and quotes.
// "()" gives no element.
bool splitList(const std::string& text, std::vector<std::string>& items) {
  std::string t = trimmed(text);
  if (t.size() < 2 || t.front() != '(' || t.back() != ')') return false;
  items.clear();
  std::string inner = t.substr(1, t.size() - 2);
  // Without this early return the push after the loop would turn "()" into one empty item. "( )"
  // counts as empty as well, while "(,)" gives two empty items.
  if (trimmed(inner).empty()) return true;
  // For "((1,2),(3,4))" the inner text is "(1,2),(3,4)"; only the middle comma is met at depth 0,
  // so the items are "(1,2)" and "(3,4)", parentheses included.
  int depth = 0;
  bool quoted = false;
  std::string current;
  for (size_t i = 0; i < inner.size(); ++i) {
    char c = inner[i];
    if (quoted) {
      current += c;
      // The character after a backslash is copied along with it, so an escaped quote does not end
      // the quoted run. The escapes stay in the item for unquotedText to remove.
      if (c == '\\' && i + 1 < inner.size()) {
        current += inner[++i];
      } else if (c == '"') {
        quoted = false;
      }
      continue;
    }
    if (c == '"') {
      quoted = true;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')') {
      // Catches text whose outer parentheses do not belong together: "(1),(2)" has the inner text
      // "1),(2", where the first ')' takes the depth to -1.
      if (--depth < 0) return false;
    } else if (c == ',' && depth == 0) {
      items.push_back(trimmed(current));
      current.clear();
      continue;
    }
    current += c;
  }
  if (quoted || depth != 0) return false;
  // The last item has no comma after it. "(1,)" therefore ends with an empty item, which the
  // number parsers reject.
  items.push_back(trimmed(current));
  return true;
}

// Each element is written by its own toString, so a vector holding the point 1, 2, 0 becomes
// "((1,2,0))". An empty vector gives "()".
template <typename T>
std::string listText(const std::vector<T>& values) {
  std::string text = "(";
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) text += ',';
    text += ValueText<T>::toString(values[i]);
  }
  return text + ")";
}

template <typename T>
bool parseList(const std::string& text, std::vector<T>& values) {
  std::vector<std::string> items;
  if (!splitList(text, items)) return false;
  // Elements are parsed into a separate vector, so a bad one halfway through does not leave the
  // caller with a partly replaced list.
  std::vector<T> parsed(items.size());
  for (size_t i = 0; i < items.size(); ++i)
    if (!ValueText<T>::fromString(items[i], parsed[i])) return false;
  values = std::move(parsed);
  return true;
}

// Backslashes are escaped as well as quotes; otherwise a text ending in a backslash would appear
// to escape its own closing quote.
std::string quotedText(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

// A quoted element loses its quotes and escapes; a bare one is taken as it is.
bool unquotedText(const std::string& item, std::string& text) {
  if (item.empty() || item.front() != '"') {
    text = item;
    return true;
  }
  if (item.size() < 2 || item.back() != '"') return false;
  std::string plain;
  // Both bounds leave out the enclosing quotes, so the loop sees only the content.
  for (size_t i = 1; i + 1 < item.size(); ++i) {
    char c = item[i];
    if (c == '\\') {
      // A backslash just before the last character would escape the closing quote, which leaves
      // the text unterminated.
      if (i + 2 >= item.size()) return false;
      c = item[++i];
    } else if (c == '"') {
      // A bare quote inside the content, as in "a""b", means the item is not one quoted text.
      return false;
    }
    plain += c;
  }
  text = std::move(plain);
  return true;
}

}  // namespace

std::string ValueText<double>::toString(const double& value) { return shortestText(value); }

bool ValueText<double>::fromString(const std::string& text, double& value) {
  return parseNumber(text, value);
}

std::string ValueText<int>::toString(const int& value) { return shortestText(value); }

bool ValueText<int>::fromString(const std::string& text, int& value) { return parseNumber(text, value); }

std::string ValueText<bool>::toString(const bool& value) { return value ? "true" : "false"; }

bool ValueText<bool>::fromString(const std::string& text, bool& value) {
  std::string t = trimmed(text);
  // Only A to Z are lowered, independent of the locale, so "TRUE" and "False" are accepted.
  for (char& c : t) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (t == "true" || t == "1") {
    value = true;
    return true;
  }
  if (t == "false" || t == "0") {
    value = false;
    return true;
  }
  return false;
}

std::string ValueText<Color>::toString(const Color& value) {
  return "(" + std::to_string(value.r) + "," + std::to_string(value.g) + "," + std::to_string(value.b) +
         "," + std::to_string(value.a) + ")";
}

// Three or four channels of 0..255; alpha defaults to opaque.
bool ValueText<Color>::fromString(const std::string& text, Color& value) {
  std::vector<std::string> items;
  if (!splitList(text, items) || items.size() < 3 || items.size() > 4) return false;
  // Channels are parsed as int rather than as bytes so that 300 or -1 reaches the range check
  // instead of wrapping. With "(10,20,30)" the fourth entry keeps its 255.
  int channels[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < items.size(); ++i)
    if (!parseNumber(items[i], channels[i]) || channels[i] < 0 || channels[i] > 255) return false;
  value = Color(static_cast<uint8_t>(channels[0]), static_cast<uint8_t>(channels[1]),
                static_cast<uint8_t>(channels[2]), static_cast<uint8_t>(channels[3]));
  return true;
}

std::string ValueText<Vec3f>::toString(const Vec3f& value) {
  // The coordinates stay floats here: 0.1f is written as "0.1", whereas widening it to double
  // first would give "0.10000000149011612".
  return "(" + shortestText(value.x) + "," + shortestText(value.y) + "," + shortestText(value.z) + ")";
}

// Two or three coordinates; z defaults to 0.
bool ValueText<Vec3f>::fromString(const std::string& text, Vec3f& value) {
  std::vector<std::string> items;
  if (!splitList(text, items) || items.size() < 2 || items.size() > 3) return false;
  float coords[3] = {0, 0, 0};
  for (size_t i = 0; i < items.size(); ++i)
    if (!parseNumber(items[i], coords[i])) return false;
  value = Vec3f(coords[0], coords[1], coords[2]);
  return true;
}

std::string ValueText<std::string>::toString(const std::string& value) { return value; }

// Accepts everything and does not trim, so surrounding spaces are part of the value.
bool ValueText<std::string>::fromString(const std::string& text, std::string& value) {
  value = text;
  return true;
}

std::string ValueText<std::vector<Vec3f>>::toString(const std::vector<Vec3f>& value) {
  return listText(value);
}

bool ValueText<std::vector<Vec3f>>::fromString(const std::string& text, std::vector<Vec3f>& value) {
  return parseList(text, value);
}

std::string ValueText<std::vector<double>>::toString(const std::vector<double>& value) {
  return listText(value);
}

bool ValueText<std::vector<double>>::fromString(const std::string& text, std::vector<double>& value) {
  return parseList(text, value);
}

std::string ValueText<std::vector<int>>::toString(const std::vector<int>& value) { return listText(value); }

bool ValueText<std::vector<int>>::fromString(const std::string& text, std::vector<int>& value) {
  return parseList(text, value);
}

// Quoting lets commas and parentheses inside an element survive splitList: the elements a,b and c
// become ("a,b","c"). listText would write them without quotes.
std::string ValueText<std::vector<std::string>>::toString(const std::vector<std::string>& value) {
  std::string text = "(";
  for (size_t i = 0; i < value.size(); ++i) {
    if (i > 0) text += ',';
    text += quotedText(value[i]);
  }
  return text + ")";
}

// Spaces around a bare item are lost in splitList; an element keeps its outer spaces only when
// quoted.
bool ValueText<std::vector<std::string>>::fromString(const std::string& text,
                                                     std::vector<std::string>& value) {
  std::vector<std::string> items;
  if (!splitList(text, items)) return false;
  std::vector<std::string> parsed(items.size());
  for (size_t i = 0; i < items.size(); ++i)
    if (!unquotedText(items[i], parsed[i])) return false;
  value = std::move(parsed);
  return true;
}

}  // namespace mrv
