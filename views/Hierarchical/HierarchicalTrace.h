// Progress lines of the reload on standard output. Each line is flushed at
// once, so that a reload that stops half-way still shows how far it got.
#pragma once

#include <iostream>
#include <string>

namespace mrv {

inline void traceLine(const std::string& text) { std::cout << text << std::endl; }

inline void traceEnd(const std::string& signature) { std::cout << signature << "[END]" << std::endl; }

}  // namespace mrv
