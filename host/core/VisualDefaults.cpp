/*
 * Looks a property up in a small table and passes the matching row's texts to the property's own
 * string setters, which parse them.
 */
#include "VisualDefaults.h"

#include "PropertyInterface.h"

namespace mrv {

namespace {

struct VisualDefault {
  const char* name;
  const char* type;
  const char* nodeValue;
  const char* edgeValue;
};

const VisualDefault Defaults[] = {
    {"viewColor", "color", "(190,190,190,255)", "(150,150,150,255)"},
    {"viewBorderColor", "color", "(0,0,0,255)", "(0,0,0,255)"},
    {"viewLabelColor", "color", "(0,0,0,255)", "(0,0,0,255)"},
    {"viewBorderWidth", "double", "1", "1"},
    {"viewFontSize", "int", "12", "12"},
};

}  // namespace

void applyVisualDefaults(PropertyInterface* property) {
  for (const VisualDefault& d : Defaults) {
    // Name and type must both match, so a "viewColor" of another type keeps its defaults.
    if (property->getName() != d.name || property->getTypename() != d.type) continue;
    property->setAllNodeStringValue(d.nodeValue);
    property->setAllEdgeStringValue(d.edgeValue);
    return;
  }
}

}  // namespace mrv
