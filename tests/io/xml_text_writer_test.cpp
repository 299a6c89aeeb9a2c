// XmlTextWriter writes what Qt's XML writer wrote for the GraphML export,
// byte for byte: the same line breaks and indents, the same escaping and the
// same replacement of characters XML cannot carry, for every kind of value
// text; and elements written in chunks on several threads come out in order.
#include "io/XmlTextWriter.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <QXmlStreamWriter>

#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ValueText.h"
#include "io/XmlCharacters.h"

namespace mrv {
namespace {

// The reference: Qt's writer, each value made well-formed and decoded as the
// export did before it had a writer of its own.
class QtWriter {
 public:
  QtWriter() : xml_(&buffer_) {
    buffer_.open(QIODevice::WriteOnly);
    xml_.setAutoFormatting(true);
    xml_.setAutoFormattingIndent(2);
  }
  void startDocument() { xml_.writeStartDocument(); }
  void endDocument() { xml_.writeEndDocument(); }
  void startElement(const char* name) { xml_.writeStartElement(name); }
  void emptyElement(const char* name) { xml_.writeEmptyElement(name); }
  void endElement() { xml_.writeEndElement(); }
  void attribute(const char* name, const std::string& value) { xml_.writeAttribute(name, decoded(value)); }
  void text(const std::string& value) {
    size_t start = 0;
    while (true) {
      const size_t cr = value.find('\r', start);
      xml_.writeCharacters(
          decoded(value.substr(start, cr == std::string::npos ? std::string::npos : cr - start)));
      if (cr == std::string::npos) return;
      xml_.writeEntityReference("#13");
      start = cr + 1;
    }
  }
  std::string written() const { return buffer_.data().toStdString(); }
  size_t replacedCharacters() const { return replaced_; }

 private:
  QString decoded(std::string text) {
    replaced_ += replaceCharactersXmlForbids(text);
    return QString::fromStdString(text);
  }
  QBuffer buffer_;
  QXmlStreamWriter xml_;
  size_t replaced_ = 0;
};

// The value in every place a value can take: attributes, text, text next
// to elements; around it empty, nested and childless elements.
template <typename Writer>
void writeDocument(Writer& w, const std::string& value) {
  w.startDocument();
  w.startElement("root");
  w.attribute("xmlns", "urn:test");
  w.attribute("value", value);
  w.emptyElement("empty");
  w.attribute("a", value);
  w.startElement("text");
  w.text(value);
  w.endElement();
  w.startElement("nothing");
  w.endElement();
  w.startElement("outer");
  w.startElement("inner");
  w.attribute("v", value);
  w.text(value);
  w.text(value);
  w.endElement();
  w.emptyElement("last");
  w.endElement();
  w.startElement("mixed");
  w.text(value);
  w.startElement("child");
  w.endElement();
  w.endElement();
  w.endDocument();
}

struct ValueCase {
  std::string name, text;
};

void PrintTo(const ValueCase& c, std::ostream* out) { *out << c.name; }

template <typename T>
ValueCase valueTextOf(const std::string& name, const T& value) {
  return {name, ValueText<T>::toString(value)};
}

std::vector<ValueCase> valueCases() {
  using D = std::numeric_limits<double>;
  using I = std::numeric_limits<int>;
  return {
      {"Empty", ""},
      {"Plain", "plain text 123"},
      {"MarkupCharacters", "a<b>&c\"d'e ]]> &amp;"},
      {"Whitespace", "tab\there\nline\rreturn\r\n"},
      {"OnlyCarriageReturns", "\r\r"},
      {"ControlCharacters", std::string("nul\0bell\x07vt\x0b"
                                        "ff\x0c"
                                        "esc\x1b"
                                        "del\x7f",
                                        23)},
      {"ManyScripts", "\xC3\xA9t\xC3\xA9 \xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80 \xEF\xBF\xBD <&>"},
      {"NonCharacters", "\xEF\xBF\xBE and \xEF\xBF\xBF and \xEF\xB7\x90 and \xF4\x8F\xBF\xBF"},
      {"SurrogateWrittenAsUtf8",
       "a\xED\xA0\x80"
       "b\xED\xBF\xBF"},
      {"BytesThatAreNoUtf8", "\xFF\xFE x \xC0\xAF y \xE0\x80 z \x80 \xED\xA0"},
      {"CutSequences", "cut\xE4\xB8\r\xE4\r\xF0\x9F\x98"},
      {"NonAsciiWithCarriageReturn", "\xC3\xA9\r\xC3\xA9\r"},
      valueTextOf("Double", 0.1),
      valueTextOf("NegativeZero", -0.0),
      valueTextOf("LargestDouble", D::max()),
      valueTextOf("SmallestDouble", D::denorm_min()),
      valueTextOf("Infinity", -D::infinity()),
      valueTextOf("NotANumber", D::quiet_NaN()),
      valueTextOf("SmallestInt", I::min()),
      valueTextOf("Boolean", true),
      valueTextOf("Color", Color(255, 0, 128, 7)),
      valueTextOf("Coordinate", Vec3f(-1.5f, 1e-7f, 3e38f)),
      valueTextOf("Coordinates", std::vector<Vec3f>{{1, 2, 3}, {0.25f, -0.0f, 1e10f}}),
      valueTextOf("Doubles", std::vector<double>{1e-300, 1.0 / 3, -2}),
      valueTextOf("Ints", std::vector<int>{I::max(), 0, -7}),
      valueTextOf("Texts", std::vector<std::string>{"a\"b", "<\r>", ""}),
  };
}

class XmlTextWriterValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(XmlTextWriterValues, WritesWhatQtsWriterWrites) {
  QtWriter reference;
  writeDocument(reference, GetParam().text);
  XmlTextWriter fast;
  writeDocument(fast, GetParam().text);
  EXPECT_EQ(fast.buffered(), reference.written());
  EXPECT_EQ(fast.replacedCharacters(), reference.replacedCharacters());
}

INSTANTIATE_TEST_SUITE_P(Texts, XmlTextWriterValues, ::testing::ValuesIn(valueCases()),
                         [](const ::testing::TestParamInfo<ValueCase>& info) { return info.param.name; });

// Elements of a list, some holding text, some children, some nothing.
void writeItem(XmlTextWriter& xml, size_t i) {
  xml.startElement("item");
  xml.attribute("id", std::to_string(i));
  if (i % 3 == 0) xml.text("v<" + std::to_string(i) + ">\x01");
  if (i % 3 == 1) xml.emptyElement("child");
  xml.endElement();
}

std::string listWrittenInOrder(size_t count, bool inChunks, QIODevice* device = nullptr) {
  XmlTextWriter xml(device);
  xml.startDocument();
  xml.startElement("list");
  xml.attribute("n", std::to_string(count));
  if (inChunks)
    writeElementsInOrder(xml, count, writeItem);
  else
    for (size_t i = 0; i < count; ++i) writeItem(xml, i);
  xml.endElement();
  xml.endDocument();
  xml.flush();
  EXPECT_EQ(xml.replacedCharacters(), (count + 2) / 3);
  return xml.buffered();
}

// Where two long texts part, with what follows there in each; "" when they
// are the same (a diff of texts this long would take too long).
std::string firstDifference(const std::string& a, const std::string& b) {
  if (a == b) return "";
  size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  return "at byte " + std::to_string(at) + ": \"" + a.substr(at, 40) + "\" against \"" + b.substr(at, 40) +
         "\"";
}

// None, one, and enough elements for many chunks and many blocks.
TEST(XmlTextWriter, ElementsWrittenInChunksComeOutAsWrittenOneByOne) {
  for (size_t count : {0, 1, 100000}) {
    SCOPED_TRACE(count);
    const std::string oneByOne = listWrittenInOrder(count, false);
    EXPECT_EQ(firstDifference(listWrittenInOrder(count, true), oneByOne), "");

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_EQ(listWrittenInOrder(count, true, &buffer), "");
    EXPECT_EQ(firstDifference(bytes.toStdString(), oneByOne), "");
  }
}

}  // namespace
}  // namespace mrv
