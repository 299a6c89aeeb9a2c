/*
 * Watches the application's events for message boxes being shown, prints their title and text, and
 * closes them. One static filter serves the whole process.
 */
#include "MessageBoxLogger.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>

namespace mrv {

namespace {

int criticalBoxes = 0;

}  // namespace

int MessageBoxLogger::criticalCount() { return criticalBoxes; }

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
      if (box->icon() == QMessageBox::Critical) ++criticalBoxes;
      // Closing waits for the event loop because the box is still being shown here; with box as
      // context, the call is dropped if the box is deleted first.
      QTimer::singleShot(0, box, [box]() { box->done(QMessageBox::Ok); });
    }
  }
  return QObject::eventFilter(object, event);
}

}  // namespace mrv
