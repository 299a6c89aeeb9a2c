/*
 * Keeps two vectors of names, offered and selected, and shows them as one check list or as two
 * lists side by side. Data flows in two directions. The setters change a vector and call show(),
 * which rebuilds the items and emits no selectionChanged(). A user's action changes the items
 * first; changedByUser() then reads them back into both vectors and emits selectionChanged(). Code
 * that alters items must therefore either block the list's signals or mean the change as the
 * user's.
 */
#include "StringsListSelectionWidget.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <unordered_set>

namespace mrv {

namespace {

QString toQString(const std::string& s) { return QString::fromStdString(s); }

// insert().second is true only for the first occurrence, so b, a, b gives b, a with the order
// kept.
std::vector<std::string> withoutRepeats(const std::vector<std::string>& names) {
  std::vector<std::string> kept;
  std::unordered_set<std::string> seen;
  for (const std::string& n : names)
    if (seen.insert(n).second) kept.push_back(n);
  return kept;
}

QToolButton* makeButton(QWidget* parent, const char* objectName, Qt::ArrowType arrow,
                        const QString& tip) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(objectName));
  button->setArrowType(arrow);
  button->setToolTip(tip);
  return button;
}

// Items of DOUBLE_LIST never get a check state and count as unticked, so `tickedOnly` makes sense
// for SIMPLE_LIST alone.
std::vector<std::string> namesIn(const QListWidget* list, bool tickedOnly) {
  std::vector<std::string> names;
  for (int i = 0; i < list->count(); ++i) {
    const QListWidgetItem* item = list->item(i);
    if (!tickedOnly || item->checkState() == Qt::Checked) names.push_back(item->text().toStdString());
  }
  return names;
}

void moveCurrentRow(QListWidget* list, int step) {
  const int row = list->currentRow();
  const int target = row + step;
  // Does nothing without a current row (-1) or when the step would leave the list, as with -1 on
  // row 0.
  if (row < 0 || target < 0 || target >= list->count()) return;
  const QSignalBlocker blocker(list);
  QListWidgetItem* item = list->takeItem(row);
  // The target counts rows after the removal: moving b down in a, b, c leaves a, c, then inserts
  // at 2 for a, c, b. takeItem() gives up ownership and insertItem() takes it back; the tick
  // travels with the item.
  list->insertItem(target, item);
  list->setCurrentRow(target);
}

}  // namespace

class StringsListSelectionWidget::Impl {
 public:
  Impl(StringsListSelectionWidget* owner, ListType type, unsigned int max)
      : owner_(owner), type_(type), max_(max) {}

  void build();
  // Rebuilds what is shown from the two lists.
  void show();
  // The two lists from what is shown, after the user changed it.
  void readBack();
  void itemTicked(QListWidgetItem* item);
  void move(int step);
  void transfer(bool toSelected);
  std::vector<std::string> shownSelection() const {
    return type_ == SIMPLE_LIST ? namesIn(list_, true) : namesIn(list_, false);
  }
  void keepFirstAllowed() {
    if (max_ != 0 && selected_.size() > max_) selected_.resize(max_);
  }

  StringsListSelectionWidget* owner_;
  ListType type_;
  unsigned int max_;
  // selected_ holds no repeats, while offered_ is stored as given and loses its repeats only when
  // shown.
  std::vector<std::string> offered_, selected_;
  // SIMPLE_LIST: the one list; DOUBLE_LIST: the selected (right) list.
  QListWidget* list_ = nullptr;
  QListWidget* unselectedList_ = nullptr;

 private:
  void changedByUser() {
    // Must come before the signal, so that a listener calling the getters sees the new lists.
    readBack();
    emit owner_->selectionChanged();
  }
  QWidget* upDownButtons();
};

QWidget* StringsListSelectionWidget::Impl::upDownButtons() {
  auto* column = new QWidget(owner_);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  QToolButton* up = makeButton(column, "upButton", Qt::UpArrow, tr("Move up"));
  QToolButton* down = makeButton(column, "downButton", Qt::DownArrow, tr("Move down"));
  layout->addWidget(up);
  layout->addWidget(down);
  layout->addStretch(1);
  QObject::connect(up, &QToolButton::clicked, owner_, [this] { move(-1); });
  QObject::connect(down, &QToolButton::clicked, owner_, [this] { move(1); });
  return column;
}

void StringsListSelectionWidget::Impl::build() {
  auto* layout = new QHBoxLayout(owner_);
  layout->setContentsMargins(0, 0, 0, 0);
  list_ = new QListWidget(owner_);
  if (type_ == SIMPLE_LIST) {
    list_->setObjectName(QStringLiteral("stringsList"));
    layout->addWidget(list_, 1);
    // itemChanged() also fires for changes made by code, which is why show(), itemTicked() and
    // moveCurrentRow() block the list's signals.
    QObject::connect(list_, &QListWidget::itemChanged, owner_,
                     [this](QListWidgetItem* item) { itemTicked(item); });
  } else {
    list_->setObjectName(QStringLiteral("selectedList"));
    unselectedList_ = new QListWidget(owner_);
    unselectedList_->setObjectName(QStringLiteral("unselectedList"));
    auto* arrows = new QWidget(owner_);
    auto* arrowsLayout = new QVBoxLayout(arrows);
    arrowsLayout->setContentsMargins(0, 0, 0, 0);
    QToolButton* select = makeButton(arrows, "selectButton", Qt::RightArrow, tr("Select"));
    QToolButton* unselect = makeButton(arrows, "unselectButton", Qt::LeftArrow, tr("Unselect"));
    arrowsLayout->addStretch(1);
    arrowsLayout->addWidget(select);
    arrowsLayout->addWidget(unselect);
    arrowsLayout->addStretch(1);
    QObject::connect(select, &QToolButton::clicked, owner_, [this] { transfer(true); });
    QObject::connect(unselect, &QToolButton::clicked, owner_, [this] { transfer(false); });
    layout->addWidget(unselectedList_, 1);
    layout->addWidget(arrows);
    layout->addWidget(list_, 1);
  }
  layout->addWidget(upDownButtons());
}

// With a, b offered and c, a selected, SIMPLE_LIST shows a ticked, b unticked, c ticked;
// DOUBLE_LIST shows b on the left and c, a on the right.
void StringsListSelectionWidget::Impl::show() {
  const QSignalBlocker blocker(list_);
  list_->clear();
  const std::unordered_set<std::string> selected(selected_.begin(), selected_.end());
  if (type_ == SIMPLE_LIST) {
    std::unordered_set<std::string> shown;
    auto add = [&](const std::string& name) {
      // Skips repeats, and selected names already added from the offered ones.
      if (!shown.insert(name).second) return;
      // This constructor adds the item to the list at once, so the two calls below would emit
      // itemChanged() if the list were not blocked.
      auto* item = new QListWidgetItem(toQString(name), list_);
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
      item->setCheckState(selected.count(name) != 0 ? Qt::Checked : Qt::Unchecked);
    };
    for (const std::string& name : offered_) add(name);
    for (const std::string& name : selected_) add(name);
    return;
  }
  const QSignalBlocker leftBlocker(unselectedList_);
  unselectedList_->clear();
  for (const std::string& name : withoutRepeats(offered_))
    if (selected.count(name) == 0) unselectedList_->addItem(toQString(name));
  for (const std::string& name : selected_) list_->addItem(toQString(name));
}

// In DOUBLE_LIST a name moved to the right leaves offered_: from a, b offered, selecting a leaves
// only b there, and clearing the selection later does not bring a back.
void StringsListSelectionWidget::Impl::readBack() {
  if (type_ == SIMPLE_LIST) {
    offered_ = namesIn(list_, false);
    selected_ = namesIn(list_, true);
  } else {
    offered_ = namesIn(unselectedList_, false);
    selected_ = namesIn(list_, false);
  }
}

void StringsListSelectionWidget::Impl::itemTicked(QListWidgetItem* item) {
  // The tick is already set when this runs, so the count includes it: with a maximum of 2, a third
  // tick gives 3 > 2 and is undone. The blocker keeps the undo from coming back here as a user's
  // change and emitting selectionChanged().
  if (item->checkState() == Qt::Checked && max_ != 0 && namesIn(list_, true).size() > max_) {
    const QSignalBlocker blocker(list_);
    item->setCheckState(Qt::Unchecked);
    return;
  }
  changedByUser();
}

void StringsListSelectionWidget::Impl::move(int step) {
  const int before = list_->currentRow();
  moveCurrentRow(list_, step);
  // An unchanged row means that nothing moved, so no signal is sent.
  if (list_->currentRow() != before) changedByUser();
}

void StringsListSelectionWidget::Impl::transfer(bool toSelected) {
  QListWidget* from = toSelected ? unselectedList_ : list_;
  QListWidget* to = toSelected ? list_ : unselectedList_;
  const int row = from->currentRow();
  if (row < 0) return;
  // Tested before the move, hence >= here where itemTicked() uses >.
  if (toSelected && max_ != 0 && static_cast<unsigned int>(list_->count()) >= max_) return;
  to->addItem(from->takeItem(row));
  // The moved name becomes current in its new list, so the opposite arrow can take it straight
  // back.
  to->setCurrentRow(to->count() - 1);
  changedByUser();
}

StringsListSelectionWidget::StringsListSelectionWidget(QWidget* parent, ListType listType,
                                                       unsigned int maxSelectedStringsListSize)
    : QWidget(parent), impl_(new Impl(this, listType, maxSelectedStringsListSize)), listType_(listType) {
  // build() uses owner_ as a parent widget, which works here because the QWidget base is already
  // constructed.
  impl_->build();
}

StringsListSelectionWidget::~StringsListSelectionWidget() { delete impl_; }

void StringsListSelectionWidget::setUnselectedStringsList(const std::vector<std::string>& names) {
  impl_->offered_ = names;
  impl_->show();
}

void StringsListSelectionWidget::setSelectedStringsList(const std::vector<std::string>& names) {
  // Repeats go before the limit is applied: with a maximum of 2, a, a, b keeps a, b; the other
  // order would keep only a.
  impl_->selected_ = withoutRepeats(names);
  impl_->keepFirstAllowed();
  impl_->show();
}

void StringsListSelectionWidget::clearUnselectedStringsList() { setUnselectedStringsList({}); }

void StringsListSelectionWidget::clearSelectedStringsList() { setSelectedStringsList({}); }

std::vector<std::string> StringsListSelectionWidget::getSelectedStringsList() const {
  return impl_->shownSelection();
}

std::vector<std::string> StringsListSelectionWidget::getUnselectedStringsList() const {
  return impl_->offered_;
}

std::vector<std::string> StringsListSelectionWidget::getSelectedStringsListAsStored() const {
  return impl_->selected_;
}

void StringsListSelectionWidget::setMaxSelectedStringsListSize(unsigned int max) {
  impl_->max_ = max;
  if (max == 0 || impl_->selected_.size() <= max) return;
  // Keep the first names in the order shown, which is what the user sees.
  std::vector<std::string> shown = impl_->shownSelection();
  // As many names are shown selected as selected_ holds, so this only cuts and never pads with
  // empty names. With a, b, c offered and c, a, b stored, SIMPLE_LIST keeps a, b for a maximum of
  // 2.
  shown.resize(max);
  impl_->selected_ = shown;
  impl_->show();
}

unsigned int StringsListSelectionWidget::maxSelectedStringsListSize() const { return impl_->max_; }

}  // namespace mrv
