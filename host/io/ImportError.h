// What an importer tells its caller when a file cannot be read: the file,
// the place in it when known, and what is wrong.
#pragma once

#include <string>

namespace mrv {

struct ImportError {
  std::string file;
  int line = 0;    // 1-based; 0 when unknown
  int column = 0;  // 1-based, in characters; 0 when unknown
  std::string message;

  // "FILE:LINE:COLUMN: MESSAGE", leaving out the parts that are unknown
  // ("line L, column C: MESSAGE" without a file name).
  std::string toString() const;
  void set(int atLine, int atColumn, const std::string& text) {
    line = atLine;
    column = atColumn;
    message = text;
  }
};

}  // namespace mrv
