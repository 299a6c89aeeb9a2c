// Picking an ordered subset of names.
#pragma once

#include <QWidget>

#include <string>
#include <vector>

namespace mrv {

class StringsListSelectionWidget : public QWidget {
  Q_OBJECT
 public:
  // SIMPLE_LIST: one list of names with check boxes, movable up and down.
  // DOUBLE_LIST: an offered list and a selected list side by side.
  enum ListType { SIMPLE_LIST = 0, DOUBLE_LIST };

  explicit StringsListSelectionWidget(QWidget* parent = nullptr, ListType listType = SIMPLE_LIST,
                                      unsigned int maxSelectedStringsListSize = 0);
  ~StringsListSelectionWidget() override;

  // The widget holds two lists: the offered names ("unselected") and the
  // selected names. Each setter replaces its own list only.
  //
  // SIMPLE_LIST shows one list with check boxes: the offered names in their
  // order, then the selected names that are not offered, in their order; a
  // name is ticked when it is selected. After the user ticks, unticks or
  // moves a name, the offered list is every name shown and the selected list
  // the ticked ones, both in the order shown.
  //
  // DOUBLE_LIST shows the offered names that are not selected on the left and
  // the selected names on the right; after the user moves names, the offered
  // list is the left one and the selected list the right one.
  void setUnselectedStringsList(const std::vector<std::string>& names);
  // Keeps the first maximum names (see setMaxSelectedStringsListSize).
  void setSelectedStringsList(const std::vector<std::string>& names);
  void clearUnselectedStringsList();
  void clearSelectedStringsList();
  // The selected names in the order shown.
  std::vector<std::string> getSelectedStringsList() const;
  // The offered list as it stands.
  std::vector<std::string> getUnselectedStringsList() const;
  // The selected list as it stands (its own order, which the order shown
  // follows only in DOUBLE_LIST).
  std::vector<std::string> getSelectedStringsListAsStored() const;
  ListType listType() const { return listType_; }
  // 0 means no limit; the user cannot select more than `max` names, and a
  // selection already longer keeps its first `max` names in the order shown.
  void setMaxSelectedStringsListSize(unsigned int max);
  unsigned int maxSelectedStringsListSize() const;

 signals:
  void selectionChanged();

 private:
  class Impl;
  Impl* impl_;
  ListType listType_;
};

}  // namespace mrv
