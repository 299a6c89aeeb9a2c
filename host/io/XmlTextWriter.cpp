#include "io/XmlTextWriter.h"

#include <omp.h>
#include <QIODevice>
#include <QString>

#include <algorithm>
#include <cstdint>

#include "core/ParallelErrors.h"
#include "io/XmlCharacters.h"

namespace mrv {

namespace {

// How a byte is written: as it is, as a character reference, or through the
// full path (a byte outside ASCII, or a control character).
enum ByteClass : unsigned char { Plain, Referenced, Decoded };

struct ByteClasses {
  ByteClass attribute[256], text[256];

  ByteClasses() {
    for (int c = 0; c < 256; ++c) attribute[c] = text[c] = c < 0x20 || c >= 0x80 ? Decoded : Plain;
    for (unsigned char c : {'<', '>', '&', '"', '\t', '\n', '\r'}) attribute[c] = Referenced;
    for (unsigned char c : {'<', '>', '&', '"', '\r'}) text[c] = Referenced;
    text[static_cast<unsigned char>('\t')] = text[static_cast<unsigned char>('\n')] = Plain;
  }
};

const ByteClasses& byteClasses() {
  static const ByteClasses classes;
  return classes;
}

const char* referenceOf(char16_t c) {
  switch (c) {
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '&':
      return "&amp;";
    case '"':
      return "&quot;";
    case '\t':
      return "&#9;";
    case '\n':
      return "&#10;";
    case '\r':
      return "&#13;";
    default:
      return nullptr;
  }
}

// One text without carriage return in text, or a whole attribute value:
// decoded as Qt decodes UTF-8 and escaped character by character, leaving
// out what the XML writer of Qt leaves out.
size_t appendDecoded(std::string& out, std::string piece, bool inAttribute) {
  const size_t replaced = replaceCharactersXmlForbids(piece);
  const QString decoded = QString::fromStdString(piece);
  QString escaped;
  escaped.reserve(decoded.size());
  for (const QChar c : decoded) {
    const char16_t u = c.unicode();
    const bool whitespace = u == '\t' || u == '\n' || u == '\r';
    if (whitespace && !inAttribute)
      escaped += c;
    else if (const char* reference = referenceOf(u))
      escaped += QLatin1String(reference);
    else if (u > 0x1f && u < 0xFFFE)
      escaped += c;
  }
  out += escaped.toStdString();
  return replaced;
}

size_t appendEscapedThroughDecoding(std::string& out, std::string_view value, bool inAttribute) {
  if (inAttribute) return appendDecoded(out, std::string(value), true);
  size_t replaced = 0, start = 0;
  while (true) {
    const size_t cr = value.find('\r', start);
    const size_t end = cr == std::string_view::npos ? value.size() : cr;
    replaced += appendDecoded(out, std::string(value.substr(start, end - start)), false);
    if (cr == std::string_view::npos) return replaced;
    out += "&#13;";
    start = cr + 1;
  }
}

}  // namespace

size_t appendXmlEscaped(std::string& out, std::string_view value, bool inAttribute) {
  const ByteClass* classes = inAttribute ? byteClasses().attribute : byteClasses().text;
  const size_t start = out.size();
  size_t copied = 0;
  for (size_t i = 0; i < value.size(); ++i) {
    const ByteClass c = classes[static_cast<unsigned char>(value[i])];
    if (c == Plain) continue;
    if (c == Decoded) {
      out.resize(start);
      return appendEscapedThroughDecoding(out, value, inAttribute);
    }
    out.append(value.data() + copied, i - copied).append(referenceOf(static_cast<unsigned char>(value[i])));
    copied = i + 1;
  }
  out.append(value.data() + copied, value.size() - copied);
  return 0;
}

XmlTextWriter::XmlTextWriter(QIODevice* device) : device_(device) {}

XmlTextWriter::XmlTextWriter(QIODevice* device, size_t depth) : device_(device), base_(depth) {}

// The states and steps below follow those of QXmlStreamWriter, so that the
// line breaks fall where its automatic formatting puts them.
bool XmlTextWriter::finishStartElement(bool contents) {
  const bool hadSomethingWritten = wroteSomething_;
  wroteSomething_ = contents;
  if (!inStartElement_) return hadSomethingWritten;
  if (inEmptyElement_) {
    text_ += "/>";
    open_.pop_back();
    lastWasStartElement_ = false;
  } else {
    text_ += '>';
  }
  inStartElement_ = inEmptyElement_ = false;
  return hadSomethingWritten;
}

void XmlTextWriter::indent(size_t level) {
  text_ += '\n';
  text_.append(2 * level, ' ');
}

void XmlTextWriter::startDocument() {
  finishStartElement(false);
  text_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
}

void XmlTextWriter::endDocument() {
  while (!open_.empty()) endElement();
  text_ += '\n';
  flushWhenFull();
}

void XmlTextWriter::startElement(const char* name) {
  if (!finishStartElement(false)) indent(depth());
  text_ += '<';
  text_ += name;
  open_.push_back(name);
  inStartElement_ = lastWasStartElement_ = true;
}

void XmlTextWriter::emptyElement(const char* name) {
  startElement(name);
  inEmptyElement_ = true;
}

void XmlTextWriter::endElement() {
  if (open_.empty()) return;
  if (inStartElement_ && !inEmptyElement_) {  // nothing inside: <name/>
    text_ += "/>";
    lastWasStartElement_ = inStartElement_ = false;
    open_.pop_back();
    return;
  }
  if (!finishStartElement(false) && !lastWasStartElement_) indent(depth() - 1);
  if (open_.empty()) return;
  lastWasStartElement_ = false;
  text_ += "</";
  text_ += open_.back();
  text_ += '>';
  open_.pop_back();
  flushWhenFull();
}

void XmlTextWriter::attribute(const char* name, std::string_view value) {
  text_ += ' ';
  text_ += name;
  text_ += "=\"";
  replaced_ += appendXmlEscaped(text_, value, true);
  text_ += '"';
}

void XmlTextWriter::text(std::string_view value) {
  finishStartElement(true);
  replaced_ += appendXmlEscaped(text_, value, false);
}

void XmlTextWriter::beginFragments() { finishStartElement(false); }

XmlTextWriter XmlTextWriter::fragmentWriter() const { return XmlTextWriter(nullptr, depth()); }

void XmlTextWriter::appendFragment(XmlTextWriter& fragment) {
  replaced_ += fragment.replaced_;
  fragment.replaced_ = 0;
  if (fragment.text_.empty()) return;
  if (device_ != nullptr && text_.size() + fragment.text_.size() >= BlockSize) {
    flush();
    device_->write(fragment.text_.data(), static_cast<qint64>(fragment.text_.size()));
  } else {
    text_ += fragment.text_;
  }
  fragment.text_.clear();
  lastWasStartElement_ = wroteSomething_ = false;
}

void XmlTextWriter::flush() {
  if (device_ == nullptr || text_.empty()) return;
  device_->write(text_.data(), static_cast<qint64>(text_.size()));
  text_.clear();
}

void writeElementsInOrder(XmlTextWriter& xml, size_t count,
                          const std::function<void(XmlTextWriter&, size_t)>& writeElement) {
  if (count == 0) return;
  xml.beginFragments();
  // A chunk's text is about a block; a thread holds one chunk at a time, in
  // a writer of its own that keeps its buffer from chunk to chunk.
  constexpr size_t ChunkSize = 4096;
  const int64_t chunks = static_cast<int64_t>((count + ChunkSize - 1) / ChunkSize);
  const XmlTextWriter empty = xml.fragmentWriter();
  ParallelErrors errors;
#pragma omp parallel if (chunks > 1)
  {
    XmlTextWriter fragment = empty;
#pragma omp for ordered schedule(dynamic, 1)
    for (int64_t c = 0; c < chunks; ++c) {
      errors.guard([&] {
        const size_t end = std::min(count, static_cast<size_t>(c + 1) * ChunkSize);
        for (size_t i = static_cast<size_t>(c) * ChunkSize; i < end && !errors.failed(); ++i)
          writeElement(fragment, i);
      });
#pragma omp ordered
      errors.guard([&] { xml.appendFragment(fragment); });
    }
  }
  errors.rethrow();
}

}  // namespace mrv
