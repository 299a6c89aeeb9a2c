// The graphs opened lately, kept in the user's settings, as the File menu's
// "Open Recent" list. A CSV node table is remembered with its edge table.
#pragma once

#include <QMenu>
#include <QString>
#include <QStringList>

namespace mrv {

class RecentFiles : public QObject {
  Q_OBJECT
 public:
  static constexpr int Kept = 8;

  // Fills `menu` each time it opens.
  RecentFiles(QMenu* menu, QObject* parent);

  void add(const QString& graph, const QString& edges);
  // Most recent first: the graph, and its edge table or "".
  QList<QPair<QString, QString>> entries() const;
  void clear();

 signals:
  void chosen(const QString& graph, const QString& edges);

 private:
  void fillMenu();

  QMenu* menu_;
};

}  // namespace mrv
