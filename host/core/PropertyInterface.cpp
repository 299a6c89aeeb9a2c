#include "PropertyInterface.h"

namespace mrv {

// Onlookers are told here, while the property is still a PropertyInterface;
// the graph tells them earlier, while the property is whole.
PropertyInterface::~PropertyInterface() { observableDeleted(); }

bool PropertyInterface::isNumeric() const {
  const std::string type = getTypename();
  return type == "double" || type == "int";
}

}  // namespace mrv
