// Case-insensitive search over what a person reads in the window: the input
// graph's values as the node table shows them, and the labels of the drawn
// picture. The indexes are built at the first search after the graph or the
// picture changed, and a table edit updates its one entry.
#pragma once

#include <QObject>

#include <memory>
#include <string>
#include <vector>

#include "TextIndex.h"
#include "core/Node.h"

namespace mrv {

class Picture;

class GraphSearch : public QObject {
  Q_OBJECT
 public:
  GraphSearch(Picture* picture, QObject* parent);
  ~GraphSearch() override;

  // For each input node (by position in the graph's node list), whether
  // one of its values holds `needle`.
  std::vector<char> inputRowsMatching(const std::string& needle);
  // The drawn nodes whose label or input values (leaving out how they are
  // drawn: "viewColor", ...) hold `needle`, in the tree's depth-first order.
  std::vector<node> drawnNodesMatching(const std::string& needle);
  // Builds what the first search of the picture reads, before it is typed.
  void prepare();

 public slots:
  void valueEdited(node input, const std::string& property);

 private:
  void ensureInputIndex();
  void ensureLabelIndex();
  std::vector<std::string> inputPropertyNames() const;

  Picture* picture_;
  std::unique_ptr<TextIndex> input_;
  std::vector<std::string> inputNames_;
  std::vector<size_t> dataColumns_;
  std::unique_ptr<TextIndex> labels_;
};

}  // namespace mrv
