#include "SettingsHistory.h"

#include <QUndoCommand>
#include <QUndoStack>

#include "Picture.h"
#include "ViewReloader.h"
#include "gui/GlMainView.h"

namespace mrv {

namespace {

class SettingsCommand : public QUndoCommand {
 public:
  SettingsCommand(SettingsHistory* history, DataSet before, DataSet after, const QString& text)
      : QUndoCommand(text), history_(history), before_(std::move(before)), after_(std::move(after)) {}
  void undo() override { history_->show(before_); }
  void redo() override {
    // Pushed once the settings are applied: the first redo has nothing to do.
    if (done_) history_->show(after_);
    done_ = true;
  }

 private:
  SettingsHistory* history_;
  DataSet before_, after_;
  bool done_ = false;
};

}  // namespace

SettingsHistory::SettingsHistory(GlMainView* view, Picture* picture, ViewReloader* reloader, QUndoStack* undo,
                                 QObject* parent)
    : QObject(parent), view_(view), picture_(picture), reloader_(reloader), undo_(undo) {
  connect(picture, &Picture::inputGraphReplaced, this, &SettingsHistory::remember);
}

void SettingsHistory::remember() {
  // Copied, not moved in: moving a DataSet into one that holds values
  // leaks them (its move assignment is the default one).
  const DataSet state = view_->state();
  applied_ = state;
}

void SettingsHistory::apply() {
  const DataSet before = applied_;
  reloader_->applySettings();
  pushIfChanged(before, "Apply settings");
}

void SettingsHistory::restore(const DataSet& state) {
  const DataSet before = applied_;
  reloader_->setState(state);
  pushIfChanged(before, "Open view state");
}

void SettingsHistory::show(const DataSet& state) {
  reloader_->setState(state);
  remember();
}

void SettingsHistory::pushIfChanged(const DataSet& before, const QString& text) {
  remember();
  if (applied_ != before) undo_->push(new SettingsCommand(this, before, applied_, text));
}

}  // namespace mrv
