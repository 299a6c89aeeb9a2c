/*
 * Splits the two release texts a plugin reports at their first dot, and gives an empty icon by
 * default.
 */
#include "Plugin.h"

namespace mrv {

namespace {

// Without a dot substr gets npos and keeps everything: "2.1.3" gives "2" and "1.3", "2" gives "2"
// and "".
std::string beforeFirstDot(const std::string& text) { return text.substr(0, text.find('.')); }

std::string afterFirstDot(const std::string& text) {
  size_t dot = text.find('.');
  return dot == std::string::npos ? std::string() : text.substr(dot + 1);
}

}  // namespace

std::string Plugin::icon() const { return std::string(); }

std::string Plugin::major() const { return beforeFirstDot(release()); }

std::string Plugin::minor() const { return afterFirstDot(release()); }

std::string Plugin::morvaneMajor() const { return beforeFirstDot(morvaneRelease()); }

std::string Plugin::morvaneMinor() const { return afterFirstDot(morvaneRelease()); }

}  // namespace mrv
