// How a graph is drawn: what is shown and how labels are placed.
#pragma once

#include "../core/DataSet.h"
#include "../core/Color.h"

namespace mrv {

class GlGraphRenderingParameters {
 public:
  GlGraphRenderingParameters();

  // The parameters under stable keys ("antialiased", "displayNodes",
  // "displayEdges", "viewNodeLabel", "labelScaled", "labelsDensity",
  // "edgeColorInterpolate", "backgroundColor", ...).
  DataSet getParameters() const;
  // Sets the parameters whose keys are present with the right type; leaves
  // the others.
  void setParameters(const DataSet& parameters);

  void setAntialiasing(bool on) { antialiased_ = on; }
  bool isAntialiased() const { return antialiased_; }
  void setDisplayNodes(bool on) { displayNodes_ = on; }
  bool isDisplayNodes() const { return displayNodes_; }
  void setDisplayEdges(bool on) { displayEdges_ = on; }
  bool isDisplayEdges() const { return displayEdges_; }
  void setViewNodeLabel(bool on) { viewNodeLabel_ = on; }
  bool isViewNodeLabel() const { return viewNodeLabel_; }
  // Labels follow the zoom (true) or keep their font size on screen.
  void setLabelScaled(bool on) { labelScaled_ = on; }
  bool isLabelScaled() const { return labelScaled_; }
  // 100 = every label; 0 = no two labels overlap; negative = sparser still.
  void setLabelsDensity(int density);
  int getLabelsDensity() const { return labelsDensity_; }
  void setEdgeColorInterpolate(bool on) { edgeColorInterpolate_ = on; }
  bool isEdgeColorInterpolate() const { return edgeColorInterpolate_; }
  void setBackgroundColor(const Color& c) { backgroundColor_ = c; }
  const Color& getBackgroundColor() const { return backgroundColor_; }

 private:
  bool antialiased_ = true;
  bool displayNodes_ = true;
  bool displayEdges_ = true;
  bool viewNodeLabel_ = true;
  bool labelScaled_ = false;
  int labelsDensity_ = 0;
  bool edgeColorInterpolate_ = false;
  Color backgroundColor_{255, 255, 255, 255};
};

}  // namespace mrv
