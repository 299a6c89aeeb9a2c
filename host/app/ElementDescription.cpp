/*
 * Builds the rich text shown for one drawn element. describeNode collects the node's label, path,
 * measure or share, leaf count and input values from the Picture and its tree, while describeEdge
 * needs just the labels of the two ends. Labels, property names and values pass through text()
 * before they enter the markup, so the helpers that assemble rows take strings that are already
 * HTML. An element that is not in the drawn graph gives an empty string.
 */
#include "ElementDescription.h"

#include <QStringList>

#include "Picture.h"
#include "ValueDisplay.h"
#include "core/Graph.h"
#include "core/Properties.h"

namespace mrv {

namespace {

QString text(const std::string& s) { return QString::fromStdString(s).toHtmlEscaped(); }

// Empty when there is no string property "viewLabel" or the node is not drawn; callers then fall
// back to "node <id>".
std::string labelOf(const Graph& drawn, node n) {
  auto* label = dynamic_cast<StringProperty*>(drawn.getProperty("viewLabel"));
  return label != nullptr && drawn.isElement(n) ? label->getNodeValue(n) : std::string();
}

// Both values go into one arg() call, which fills the places in a single pass: a "%1" or "%2"
// inside a property name stays as it is.
QString row(const QString& name, const QString& value) {
  return QString("<tr><td>%1</td><td>&nbsp;%2</td></tr>").arg(name, value);
}

// One decimal, and two significant digits below one percent: a leaf among
// thousands is a small share, not none.
QString percent(double part, double whole) {
  // Written as a negation so that NaN is refused along with zero and negative totals. The empty
  // result tells describeNode to leave the share out.
  if (!(whole > 0)) return QString();
  const double share = 100.0 * part / whole;
  // 1 of 3000 is 0.0333..., shown as "0.033%"; 1 of 4 gives "25.0", which loses its ".0" and
  // becomes "25%".
  QString shown = share > 0 && share < 1 ? QString::number(share, 'g', 2) : QString::number(share, 'f', 1);
  if (shown.endsWith(".0")) shown.chop(2);
  return shown + "%";
}

// The first values of the input node behind a drawn one; how it is drawn
// (its "view..." properties) is the picture's business, not the node's.
QString inputValues(const Graph& input, node n) {
  QString rows;
  int listed = 0;
  for (PropertyInterface* property : iterate(input.getObjectProperties())) {
    if (isVisualProperty(property->getName())) continue;
    // Visual properties are skipped before this count, so they use up no places. The test sees the
    // value before the increment: ten rows are added and the eleventh candidate ends the loop.
    if (listed++ == DescribedValues) break;
    rows += row(text(property->getName()), text(displayValue(*property, n)));
  }
  return rows.isEmpty() ? QString() : "<hr><table>" + rows + "</table>";
}

QString pathText(const Graph& drawn, const std::vector<node>& path) {
  QStringList parts;
  for (node n : path) {
    const std::string label = labelOf(drawn, n);
    parts << (label.empty() ? QString("node %1").arg(n.id) : text(label));
  }
  return parts.join(" &rsaquo; ");
}

}  // namespace

QString describeNode(Picture& picture, node n) {
  Graph* drawn = picture.drawnGraph();
  if (drawn == nullptr || !drawn->isElement(n)) return QString();
  const PictureTree& tree = picture.tree();
  const std::string label = labelOf(*drawn, n);
  QString html = QString("<b>%1</b>").arg(label.empty() ? QString("node %1").arg(n.id) : text(label));
  const std::vector<node> path = tree.pathTo(n);
  // A path of one node would only repeat the heading.
  if (path.size() > 1) html += "<br>" + pathText(*drawn, path);

  const ViewSettings settings = picture.settings();
  const node parent = tree.parent(n);
  const std::string parentLabel = parent.isValid() ? labelOf(*drawn, parent) : std::string();
  // The share's total is named after the parent's label; a node with no parent is measured against
  // the whole picture.
  const QString whole = parent.isValid() ? (parentLabel.empty() ? QString("its parent") : text(parentLabel))
                                         : QString("the whole picture");
  QString rows;
  const QString share = percent(tree.value(n), tree.parentValue(n));
  // With a measure, its value is shown and the share follows in brackets. Without one, the share
  // gets a row of its own, or no row when there is no total to divide by.
  if (settings.measures()) {
    QString value = QString::fromStdString(displayNumber(tree.value(n)));
    if (!share.isEmpty()) value += QString(" (%1 of %2)").arg(share, whole);
    rows += row(text(settings.measure), value);
  } else if (!share.isEmpty()) {
    rows += row("share", QString("%1 of %2").arg(share, whole));
  }
  rows += row("leaves", QString::number(tree.leaves(n)));
  html += "<table>" + rows + "</table>";

  // Not each drawn node stands for an input node; the others end with the table above.
  const node input = picture.inputNodeOf(n);
  if (input.isValid()) html += inputValues(*picture.inputGraph(), input);
  return html;
}

QString describeEdge(Picture& picture, edge e) {
  Graph* drawn = picture.drawnGraph();
  if (drawn == nullptr || !drawn->isElement(e)) return QString();
  auto end = [&](node n) {
    const std::string label = labelOf(*drawn, n);
    return label.empty() ? QString("node %1").arg(n.id) : text(label);
  };
  return QString("<b>%1</b> &rarr; <b>%2</b>").arg(end(drawn->source(e)), end(drawn->target(e)));
}

}  // namespace mrv
