/*
 * Turns DOT label source into plain display text in two separate ways: one strips HTML-like
 * markup, the other expands backslash escapes. Both pass once from left to right and append to a
 * string. The HTML pass looks at the last character already written to decide whether a blank or
 * line break is still wanted.
 */
#include "io/DotText.h"

#include <cctype>

#include "io/CharacterEntities.h"

namespace mrv {

namespace {

// Skips a leading slash and stops at the first byte that is no letter or digit, so "/TD" gives
// "td" and "BR/" gives "br".
std::string lowerTagName(const std::string& tag) {
  size_t i = tag[0] == '/' ? 1 : 0;
  std::string name;
  for (; i < tag.size() && std::isalnum(static_cast<unsigned char>(tag[i])); ++i)
    name += static_cast<char>(std::tolower(static_cast<unsigned char>(tag[i])));
  return name;
}

// Repeated breaks collapse into one, and none is written at the very start.
void breakLine(std::string& out) {
  while (!out.empty() && out.back() == ' ') out.pop_back();
  if (!out.empty() && out.back() != '\n') out += '\n';
}

}  // namespace

std::string dotHtmlText(const std::string& html) {
  std::string out;
  for (size_t i = 0; i < html.size();) {
    const char c = html[i];
    if (c == '<') {
      const size_t close = html.find('>', i);
      // A '<' that no '>' follows ends the text; the rest is dropped.
      if (close == std::string::npos) break;
      const std::string tag = html.substr(i + 1, close - i - 1);
      const std::string name = tag.empty() ? "" : lowerTagName(tag);
      if (name == "br" || (name == "tr" && tag[0] == '/'))
        breakLine(out);
      else if (name == "td" && tag[0] == '/' && !out.empty() && out.back() != '\n')
        out += ' ';
      i = close + 1;
    } else if (c == '&') {
      // The decoder appends to `out` itself and returns the index to go on from.
      i = decodeEntityAt(html, i, out);
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      if (!out.empty() && out.back() != ' ' && out.back() != '\n') out += ' ';
      ++i;
    } else {
      out += c;
      ++i;
    }
  }
  while (!out.empty() && (out.back() == ' ' || out.back() == '\n')) out.pop_back();
  return out;
}

std::string expandDotLabel(const std::string& label, const DotLabelNames& names) {
  std::string out;
  for (size_t i = 0; i < label.size(); ++i) {
    // A backslash at the very end has nothing to escape and is kept.
    if (label[i] != '\\' || i + 1 == label.size()) {
      out += label[i];
      continue;
    }
    // The escaped character is consumed too, so two backslashes and an n give a backslash and an
    // n, not a line break.
    const char escaped = label[++i];
    switch (escaped) {
      case 'N':
      case 'E':
        out += names.object;
        break;
      case 'G':
        out += names.graph;
        break;
      case 'T':
        out += names.tail;
        break;
      case 'H':
        out += names.head;
        break;
      case 'L':
        break;
      case 'n':
      case 'l':
      case 'r':
        out += '\n';
        break;
      default:
        out += escaped;
        break;
    }
  }
  if (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

}  // namespace mrv
