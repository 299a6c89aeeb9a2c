// Writes XML text into one buffer and hands it to a device in large blocks.
//
// The text is what QXmlStreamWriter writes with automatic formatting and an
// indent of two spaces, byte for byte, so that files keep their form: an
// element holding only elements has each on a line of its own, one holding
// text keeps it inline, an element with nothing in it closes as <name/>.
// Values are escaped as that writer escapes them: <, >, & and " always, tab,
// line feed and carriage return in attribute values; in text a carriage
// return is written as &#13; so that readers keep it. Characters XML cannot
// carry become U+FFFD (XmlCharacters.h) and are counted; bytes that are no
// UTF-8 become U+FFFD as Qt decodes them. Text that is plain ASCII needs
// none of that and is copied as it is.
//
// Writes that fail are the device's to report (OutputFile keeps them).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QIODevice;

namespace mrv {

class XmlTextWriter {
 public:
  // The size of the blocks handed to the device.
  static constexpr size_t BlockSize = 1 << 20;

  // With no device the text stays in text().
  explicit XmlTextWriter(QIODevice* device = nullptr);

  void startDocument();  // <?xml version="1.0" encoding="UTF-8"?>
  void endDocument();    // closes every open element, ends the last line
  void startElement(const char* name);
  void emptyElement(const char* name);
  void endElement();
  // Of the element just started; `value` is escaped.
  void attribute(const char* name, std::string_view value);
  void text(std::string_view value);

  // Elements written apart, by other threads, and put in order afterwards:
  // closes the open start tag; then each fragment writer writes whole
  // elements that go at this place, and appendFragment adds their text in
  // order, leaving the fragment writer empty for the next elements.
  void beginFragments();
  XmlTextWriter fragmentWriter() const;
  void appendFragment(XmlTextWriter& fragment);

  // Characters replaced by U+FFFD so far.
  size_t replacedCharacters() const { return replaced_; }
  // The text not yet handed to the device.
  const std::string& buffered() const { return text_; }
  // Hands the buffered text to the device.
  void flush();

 private:
  XmlTextWriter(QIODevice* device, size_t depth);
  bool finishStartElement(bool contents);
  void indent(size_t level);
  size_t depth() const { return base_ + open_.size(); }
  void flushWhenFull() {
    if (text_.size() >= BlockSize && device_ != nullptr) flush();
  }

  QIODevice* device_;
  std::string text_;
  size_t base_ = 0;  // open elements of the writer whose fragment this is
  std::vector<const char*> open_;
  bool inStartElement_ = false, inEmptyElement_ = false;
  bool lastWasStartElement_ = false, wroteSomething_ = false;
  size_t replaced_ = 0;
};

// Appends `value` escaped for an attribute value or for text, as described
// above; the count of characters replaced by U+FFFD.
size_t appendXmlEscaped(std::string& out, std::string_view value, bool inAttribute);

// Writes elements 0 to count - 1 at the writer's place, each by
// `writeElement`: in chunks spread over the threads, added in order.
void writeElementsInOrder(XmlTextWriter& xml, size_t count,
                          const std::function<void(XmlTextWriter&, size_t)>& writeElement);

}  // namespace mrv
