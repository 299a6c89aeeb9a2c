#include "MessageBoxLogger.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>

namespace mrv {

void MessageBoxLogger::install() {
  static MessageBoxLogger logger;
  qApp->installEventFilter(&logger);
}

bool MessageBoxLogger::eventFilter(QObject* object, QEvent* event) {
  if (event->type() == QEvent::Show) {
    if (auto* box = qobject_cast<QMessageBox*>(object)) {
      std::fprintf(stderr, "morvane: message box \"%s\": %s\n", box->windowTitle().toUtf8().constData(),
                   box->text().toUtf8().constData());
      std::fflush(stderr);
      QTimer::singleShot(0, box, [box]() { box->done(QMessageBox::Ok); });
    }
  }
  return QObject::eventFilter(object, event);
}

}  // namespace mrv
