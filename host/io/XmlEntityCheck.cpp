#include "io/XmlEntityCheck.h"

#include <QByteArray>
#include <QString>
#include <QTextCodec>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace mrv {

namespace {

struct Entity {
  bool external = false;
  std::string value;  // of an internal entity
};

using Entities = std::unordered_map<std::string, Entity>;

bool predefined(const std::string& name) {
  return name == "lt" || name == "gt" || name == "amp" || name == "apos" || name == "quot";
}

constexpr int Utf8Mib = 106;

// The codec the reader decodes the document with: by its byte order mark,
// else by its declaration; null for UTF-8.
QTextCodec* codecOf(const std::string& bytes) {
  const QByteArray raw = QByteArray::fromRawData(bytes.data(), static_cast<int>(bytes.size()));
  QTextCodec* codec = QTextCodec::codecForUtfText(raw, nullptr);
  if (codec == nullptr && bytes.compare(0, 5, "<?xml") == 0) {
    QXmlStreamReader prolog(raw);
    while (!prolog.atEnd() && prolog.readNext() != QXmlStreamReader::StartDocument) {
    }
    const QString declared = prolog.documentEncoding().toString();
    if (!declared.isEmpty()) codec = QTextCodec::codecForName(declared.toLatin1());
  }
  return codec != nullptr && codec->mibEnum() == Utf8Mib ? nullptr : codec;
}

bool isUtf8(const std::string& bytes) { return codecOf(bytes) == nullptr; }

// The document as UTF-8, which the scan reads: a document in UTF-16 or in
// an encoding its declaration names is decoded as the reader decodes it.
std::string utf8Text(const std::string& bytes) {
  QTextCodec* codec = codecOf(bytes);
  if (codec == nullptr) return bytes;
  return codec->toUnicode(QByteArray::fromRawData(bytes.data(), static_cast<int>(bytes.size()))).toUtf8().toStdString();
}

// The DOCTYPE as the reader sees it in the document `bytes`: its entities,
// and the offset in `text` (the document as UTF-8) just past it. False when
// the document has none (`end` stays 0).
bool readDoctype(const std::string& bytes, const std::string& text, Entities& entities, size_t& end) {
  QXmlStreamReader xml(QByteArray::fromRawData(bytes.data(), static_cast<int>(bytes.size())));
  while (!xml.atEnd()) {
    const QXmlStreamReader::TokenType token = xml.readNext();
    if (token == QXmlStreamReader::StartElement || token == QXmlStreamReader::Invalid) return false;
    if (token != QXmlStreamReader::DTD) continue;
    for (const QXmlStreamEntityDeclaration& d : xml.entityDeclarations()) {
      Entity& e = entities[d.name().toString().toStdString()];
      e.external = !d.systemId().isEmpty() || !d.publicId().isEmpty() || !d.notationName().isEmpty();
      e.value = d.value().toString().toStdString();
    }
    // The reader counts UTF-16 units; the scan goes over UTF-8 bytes.
    const qint64 units = xml.characterOffset();
    end = 0;
    for (qint64 counted = 0; counted < units && end < text.size(); ++end) {
      const unsigned char c = static_cast<unsigned char>(text[end]);
      if ((c & 0xC0) != 0x80) counted += c >= 0xF0 ? 2 : 1;
    }
    return true;
  }
  return false;
}

// The name of the reference starting with '&' at `at`, "" for a character
// reference or a lone '&'; `next` is past it.
std::string referenceAt(const std::string& text, size_t at, size_t& next) {
  next = at + 1;
  const size_t semicolon = text.find(';', at);
  if (semicolon == std::string::npos || text[at + 1] == '#') return "";
  const std::string name = text.substr(at + 1, semicolon - at - 1);
  if (name.empty() || name.find_first_of(" \t\r\n<>&\"'") != std::string::npos) return "";
  next = semicolon + 1;
  return name;
}

enum class Kind { Resolves, Undeclared, External };

// What a reference to an entity comes to: the entity it ends at that does
// not resolve ("culprit"), if any.
struct Outcome {
  Kind kind = Kind::Resolves;
  std::string culprit;
  uint64_t length = 0;  // of the text it resolves to, at most Unbounded
};

constexpr uint64_t Unbounded = uint64_t(1) << 50;

std::vector<std::string> referencesIn(const std::string& value) {
  std::vector<std::string> names;
  for (size_t at = value.find('&'), next = 0; at != std::string::npos; at = value.find('&', next)) {
    std::string name = referenceAt(value, at, next);
    if (!name.empty() && !predefined(name)) names.push_back(std::move(name));
  }
  return names;
}

// Internal entities are followed through their texts depth first with an
// explicit stack, each once; a loop is the reader's to refuse.
Outcome outcomeOf(const std::string& name, const Entities& entities, std::unordered_map<std::string, Outcome>& known) {
  std::vector<std::pair<std::string, bool>> stack{{name, false}};  // an entity, whether its references were pushed
  std::unordered_map<std::string, bool> open;
  while (!stack.empty()) {
    const std::string current = stack.back().first;
    const bool expanded = stack.back().second;
    auto found = entities.find(current);
    if (known.count(current)) {
      stack.pop_back();
    } else if (found == entities.end()) {
      known[current] = {Kind::Undeclared, current};
      stack.pop_back();
    } else if (found->second.external) {
      known[current] = {Kind::External, current};
      stack.pop_back();
    } else if (!expanded) {
      stack.back().second = true;
      open[current] = true;
      for (const std::string& ref : referencesIn(found->second.value))
        if (!known.count(ref) && !open.count(ref)) stack.emplace_back(ref, false);
    } else {
      Outcome outcome;
      outcome.length = found->second.value.size();
      for (const std::string& ref : referencesIn(found->second.value)) {
        auto answer = known.find(ref);
        if (answer == known.end()) continue;  // a loop, which the reader refuses
        if (answer->second.kind != Kind::Resolves) {
          outcome = answer->second;
          break;
        }
        outcome.length = std::min(Unbounded, outcome.length + answer->second.length);
      }
      known[current] = outcome;
      open.erase(current);
      stack.pop_back();
    }
  }
  return known[name];
}

std::string describe(const std::string& name, const Outcome& outcome) {
  const std::string what = outcome.kind == Kind::Undeclared
                               ? "undeclared entity '" + outcome.culprit + "'"
                               : "external entity '" + outcome.culprit + "', which is not read";
  if (outcome.culprit == name)
    return outcome.kind == Kind::Undeclared ? what : "reference to the " + what;
  return "entity '" + name + "' refers to the " + what;
}

// Past the end of the construct starting at `at` that holds no references:
// a comment, a CDATA section or a processing instruction; `at` otherwise.
size_t skipUnparsed(const std::string& text, size_t at) {
  static const std::pair<const char*, const char*> kinds[] = {{"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}};
  for (const auto& [open, close] : kinds)
    if (text.compare(at, std::char_traits<char>::length(open), open) == 0) {
      const size_t end = text.find(close, at);
      return end == std::string::npos ? text.size() : end + std::char_traits<char>::length(close);
    }
  return at;
}

}  // namespace

bool checkEntityReferences(const std::string& bytes, TextPosition& at, std::string& message) {
  std::string decoded;
  const bool utf8 = isUtf8(bytes);
  if (!utf8) decoded = utf8Text(bytes);
  const std::string& text = utf8 ? bytes : decoded;
  Entities entities;
  size_t start = 0;
  readDoctype(bytes, text, entities, start);
  std::unordered_map<std::string, Outcome> known;
  uint64_t expanded = 0;
  for (size_t i = start; i < text.size();) {
    if (text[i] == '<') {
      const size_t skipped = skipUnparsed(text, i);
      i = skipped > i ? skipped : i + 1;
      continue;
    }
    if (text[i] != '&') {
      ++i;
      continue;
    }
    size_t next;
    const std::string name = referenceAt(text, i, next);
    if (!name.empty() && !predefined(name)) {
      const Outcome outcome = outcomeOf(name, entities, known);
      expanded = std::min(Unbounded, expanded + outcome.length);
      if (outcome.kind != Kind::Resolves || expanded > MaxEntityText) {
        at = positionOfOffset(text, i);
        message = outcome.kind != Kind::Resolves
                      ? describe(name, outcome)
                      : "the entity references up to here expand to more than " + std::to_string(MaxEntityText >> 20) +
                            " MB of text";
        return false;
      }
    }
    i = next;
  }
  return true;
}

}  // namespace mrv
