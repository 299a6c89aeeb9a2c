// What the XML readers (GEXF, GraphML) do around QXmlStreamReader: refuse
// bytes that are not UTF-8 where the file says it is, and turn the reader's
// places into the '<' of a tag (GraphML keeps its own, GraphMLBytes.h).
#pragma once

#include <string>

#include "io/ImportError.h"

namespace mrv {

// Deepest nesting of elements the XML readers accept.
constexpr int MaxXmlDepth = 1000;

// QXmlStreamReader replaces bytes that are not UTF-8 instead of refusing
// them: a file that declares UTF-8 (or no encoding) must be. False with the
// line, column and message set in `error` otherwise.
bool checkXmlUtf8(const std::string& bytes, ImportError& error);

// A place as the XML reader reports it: just past what it read last.
struct XmlPlace {
  int line = 0, column = 0;  // the reader's column counts UTF-16 units from 0
};

// Line and column (1-based, in characters) of the '<' that opens the tag
// ending at `end`. Linear in the offset: for errors only.
void xmlTagStart(const std::string& bytes, const XmlPlace& end, int& line, int& column);

}  // namespace mrv
