// Entity references that XML readers resolve to nothing without a word.
//
// A document with a DOCTYPE that names an external DTD, or declares external
// entities, may hold references the reader does not resolve: Qt's reader
// then drops "x&foo;y" to "xy" (an undeclared entity), replaces a reference
// to an external entity by nothing (it is rightly never read), and keeps
// "&foo;" as it stands in an attribute. Each is a change of the text the
// file holds, so each is refused here, before the document is read, with
// the place of the reference:
//   - a reference to an entity declared nowhere in the document;
//   - a reference to an external entity (SYSTEM or PUBLIC), never read;
//   - a reference to an internal entity whose text leads to either;
//   - references that together expand to more than MaxEntityText bytes of
//     text: a file of a few hundred kilobytes whose entities grow a million
//     times would otherwise take gigabytes (the reader only bounds each
//     entity on its own).
// The five predefined entities, character references and the internal
// entities that resolve are fine. A document without a DOCTYPE is checked
// too, so that an undeclared entity is named at its place in every file.
#pragma once

#include <string>

#include "io/TextPosition.h"

namespace mrv {

constexpr unsigned long long MaxEntityText = 16ULL << 20;

// False with `at` and `message` set for the first such reference.
bool checkEntityReferences(const std::string& bytes, TextPosition& at, std::string& message);

}  // namespace mrv
