/*
 * Keeps a most-recent-first list of graph and edge-table paths in QSettings and shows it as a
 * menu. Nothing is cached here: add and clear change only the stored list, and fillMenu rereads it
 * through entries whenever the menu is about to show. Picking an item emits chosen with the stored
 * pair.
 */
#include "RecentFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace mrv {

namespace {

const char* const Key = "recentFiles";
// A graph and its edge table in one settings entry.
const QChar Separator('\t');

}  // namespace

RecentFiles::RecentFiles(QMenu* menu, QObject* parent) : QObject(parent), menu_(menu) {
  connect(menu, &QMenu::aboutToShow, this, &RecentFiles::fillMenu);
  fillMenu();
}

QList<QPair<QString, QString>> RecentFiles::entries() const {
  QList<QPair<QString, QString>> list;
  for (const QString& entry : QSettings().value(Key).toStringList()) {
    const QStringList parts = entry.split(Separator);
    // value(1) gives an empty string for an entry without a tab, where indexing would run past the
    // end.
    list.append({parts.value(0), parts.value(1)});
  }
  return list;
}

void RecentFiles::add(const QString& graph, const QString& edges) {
  const QString entry = QFileInfo(graph).absoluteFilePath() + Separator +
                        (edges.isEmpty() ? QString() : QFileInfo(edges).absoluteFilePath());
  QStringList list = QSettings().value(Key).toStringList();
  // Removing before prepending moves a reopened pair to the front instead of listing it twice.
  list.removeAll(entry);
  list.prepend(entry);
  while (list.size() > Kept) list.removeLast();
  QSettings().setValue(Key, list);
}

void RecentFiles::clear() { QSettings().remove(Key); }

void RecentFiles::fillMenu() {
  menu_->clear();
  const auto list = entries();
  for (int i = 0; i < list.size(); ++i) {
    const auto entry = list[i];
    QString text = QString("&%1 %2").arg(i + 1).arg(QFileInfo(entry.first).fileName());
    if (!entry.second.isEmpty()) text += QString(" + %1").arg(QFileInfo(entry.second).fileName());
    // The lambda holds its own copy of entry, since the list is gone by the time an item is
    // picked.
    QAction* action = menu_->addAction(text, this, [this, entry] { emit chosen(entry.first, entry.second); });
    action->setToolTip(QDir::toNativeSeparators(entry.first));
    action->setEnabled(QFileInfo(entry.first).isFile());
  }
  if (list.isEmpty()) menu_->addAction("No graph opened yet")->setEnabled(false);
  menu_->addSeparator();
  menu_->addAction("Clear the list", this, &RecentFiles::clear)->setEnabled(!list.isEmpty());
}

}  // namespace mrv
