// The values a visual property starts with when the graph creates it by name,
// so that a graph whose colours, borders and fonts nobody set is still drawn
// legibly (grey nodes with a thin black border and black labels) and matches
// what the renderer shows when the property is absent.
#pragma once

namespace mrv {

class PropertyInterface;

// Sets the node and edge defaults of a property just created under one of
// the visual names ("viewColor", "viewBorderColor", "viewLabelColor",
// "viewBorderWidth", "viewFontSize"); any other property is left alone.
void applyVisualDefaults(PropertyInterface* property);

}  // namespace mrv
