// The legend of a colouring by a property, drawn in the lower right corner
// of every picture of the scene widget (on screen and in PNG and SVG
// snapshots alike): a swatch per frequent value, or a colour bar from the
// minimum to the maximum, under the property's name.
#pragma once

#include <QPointer>

#include "ColourKey.h"

class QPainter;

namespace mrv {

class GlMainWidget;

class Legend {
 public:
  Legend() = default;
  ~Legend();
  Legend(const Legend&) = delete;
  Legend& operator=(const Legend&) = delete;
  // The widget draws this legend over its pictures while both live.
  void attachTo(GlMainWidget* widget);
  void setKey(const ColourKey& key);
  void paint(QPainter& painter, int width, int height) const;

 private:
  ColourKey key_;
  QPointer<GlMainWidget> widget_;
};

}  // namespace mrv
