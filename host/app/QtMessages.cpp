#include "QtMessages.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <unistd.h>
#include <cstdio>

namespace mrv {

namespace {

QtMessageHandler qtDefaultHandler = nullptr;
bool holdingStartupLines = false;
QStringList heldStartupLines;

// Notes about Qt's own affairs that say nothing about the run: Qt's runtime
// folder when XDG_RUNTIME_DIR is unset (containers, CI jobs; the application
// never uses it), and the offscreen platform, which has no window manager,
// declining size hints whenever a dialog such as a logged message box opens.
bool onlyAboutQtItself(const QString& message) {
  return message.startsWith("QStandardPaths: XDG_RUNTIME_DIR not set") ||
         message.startsWith("QStandardPaths: runtime directory") ||
         message == "This plugin does not support propagateSizeHints()";
}

// The most telling line Qt gave before giving up, e.g. "could not connect to
// display :99".
QString platformFailureReason() {
  for (const QString& line : heldStartupLines)
    if (line.contains("could not connect to display", Qt::CaseInsensitive)) return line.trimmed();
  return QString("no Qt platform plugin could be started");
}

[[noreturn]] void exitWithoutPlatform() {
  std::fprintf(stderr,
               "morvane: cannot open a window (%s); use --snapshot FILE.png to render the view without a "
               "display\n",
               platformFailureReason().toLocal8Bit().constData());
  std::fflush(stderr);
  _exit(2);
}

void filterMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (onlyAboutQtItself(message)) return;
  if (holdingStartupLines) {
    if (type == QtFatalMsg) exitWithoutPlatform();
    heldStartupLines.append(message);
    return;
  }
  if (qtDefaultHandler != nullptr)
    qtDefaultHandler(type, context, message);
  else
    std::fprintf(stderr, "%s\n", qFormatLogMessage(type, context, message).toLocal8Bit().constData());
}

}  // namespace

void installQtMessageFilter() {
  QtMessageHandler previous = qInstallMessageHandler(filterMessage);
  if (previous != filterMessage) qtDefaultHandler = previous;
}

PlatformStartGuard::PlatformStartGuard() {
  installQtMessageFilter();
  holdingStartupLines = true;
}

PlatformStartGuard::~PlatformStartGuard() {
  holdingStartupLines = false;
  for (const QString& line : heldStartupLines) std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
  heldStartupLines.clear();
}

}  // namespace mrv
