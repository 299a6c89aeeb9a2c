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

  // Each setter replaces its own list only.
  void setUnselectedStringsList(const std::vector<std::string>& names);
  void setSelectedStringsList(const std::vector<std::string>& names);
  void clearUnselectedStringsList();
  void clearSelectedStringsList();
  std::vector<std::string> getSelectedStringsList() const;
  std::vector<std::string> getUnselectedStringsList() const;
  ListType listType() const { return listType_; }
  // 0 means no limit.
  void setMaxSelectedStringsListSize(unsigned int max);

 signals:
  void selectionChanged();

 private:
  class Impl;
  Impl* impl_;
  ListType listType_;
};

}  // namespace mrv
