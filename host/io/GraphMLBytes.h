// The bytes of a GraphML file as the importer holds them: the checks made
// before the XML reader sees them (a file read as UTF-8 must be valid UTF-8,
// XmlInput.h; entity references must resolve within bounds,
// XmlEntityCheck.h), and the failures of every later step, reported at their
// line and column in the file.
#pragma once

#include <string>

#include "io/GraphMLKey.h"
#include "io/ImportError.h"

namespace mrv {

class GraphMLBytes {
 public:
  GraphMLBytes(const std::string& bytes, ImportError& error) : bytes_(bytes), error_(error) {}

  const std::string& bytes() const { return bytes_; }
  const std::string& fileName() const { return error_.file; }

  // False, with the error set, when the XML reader must not read the bytes.
  bool check();
  // Sets the error at `place`, moved back to the '<' of its tag when the
  // place marks a tag's end. Always false.
  bool fail(const GraphMLPlace& place, const std::string& message);

 private:
  bool checkEntities();
  GraphMLPlace tagStart(const GraphMLPlace& end) const;

  const std::string& bytes_;
  ImportError& error_;
};

}  // namespace mrv
