// In runs without a window, message boxes must not wait for a person: each
// one is written to standard error as
//   morvane: message box "TITLE": TEXT
// and accepted as soon as it opens. A critical one (an error) is counted, so
// that the run can end with status 2 instead of writing what the failed
// reload left.
#pragma once

#include <QObject>

namespace mrv {

class MessageBoxLogger : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  // Installs the logger on the application.
  static void install();
  // How many critical message boxes opened since the logger was installed.
  static int criticalCount();

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;
};

}  // namespace mrv
