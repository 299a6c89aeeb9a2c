// Reading JSON documents safely: UTF-8 checked, nesting depth capped before
// the parser sees the text, syntax errors reported with line and column, and
// an optional observer told where each value starts.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "io/ImportError.h"

namespace mrv {

// Deepest nesting of arrays and objects the JSON readers accept.
constexpr size_t MaxJsonDepth = 512;

// Offset of the first '[' or '{' (outside strings) that opens a level deeper
// than `maxDepth`, or std::string::npos. Iterative, linear.
size_t findJsonTooDeep(const std::string& text, size_t maxDepth = MaxJsonDepth);

// Told of every parse event with the byte offset just past what the parser
// has read; for object_start and array_start that is just past the bracket.
using JsonParseObserver =
    std::function<void(int depth, nlohmann::ordered_json::parse_event_t event,
                       const nlohmann::ordered_json& parsed, size_t offset)>;

// Parses `text` into `document`. False with `error` (line, column, message;
// `error.file` left as it was) on invalid UTF-8, too deep nesting or a
// syntax error.
bool parseJsonDocument(const std::string& text, nlohmann::ordered_json& document, ImportError& error,
                       const JsonParseObserver& observer = nullptr);

}  // namespace mrv
