// The node shapes the view asks for, by the name of their glyph plugin.
#pragma once

#include <string>

namespace mrv {

// The id of the glyph plugin registered under `glyphName`; `fallback` (the
// host's own code for that glyph) when no such plugin is registered, so that
// a registry without the glyph plugins neither warns at every reload nor
// stores an id of 0.
int glyphId(const std::string& glyphName, int fallback);

}  // namespace mrv
