/*
 * Runs window actions named in two environment variables on the application's event loop, then
 * ends the application. startTestHooks builds the step list and a TestScript owned by the window,
 * which polls until the window is exposed and then runs one step per timer turn. A step returns
 * true to go on; otherwise it reports through fail, which asks for exit status 2, and no further
 * step is queued. Nothing happens until the event loop runs.
 */
#include "TestHooks.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDockWidget>
#include <QMainWindow>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

#include "io/OutputFile.h"
#include "ogl/GlMainWidget.h"

namespace mrv {

namespace {

QString environmentText(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? QString::fromLocal8Bit(value) : QString();
}

// The widget's rectangle in the window's pixels; empty when there is none.
QRect rectangleInWindow(const QWidget* widget, const QMainWindow* window) {
  // isVisible is also false when a parent is hidden, so a closed panel is reported as "panel 0 0 0
  // 0".
  if (widget == nullptr || !widget->isVisible()) return QRect();
  return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

QString regionLine(const char* name, const QRect& r) {
  return QString("%1 %2 %3 %4 %5\n").arg(name).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

bool writeAll(const QString& path, const QByteArray& bytes) {
  std::string error;
  return writeOutputFile(path.toStdString(), bytes.toStdString(), error);
}

class TestScript : public QObject {
 public:
  TestScript(QMainWindow* window, QStringList steps)
      : QObject(window), window_(window), steps_(std::move(steps)) {}

  void start() {
    QTimer::singleShot(0, this, [this]() { waitUntilShown(); });
  }

 private:
  // A window that the display has not exposed yet has not been laid out
  // for its final size; give up waiting after a few seconds rather than hang.
  void waitUntilShown() {
    QWindow* handle = window_->windowHandle();
    // With 25 ms a poll, the limit of 200 ends the wait after about 5 seconds; the steps then run
    // even if the window is still not exposed.
    if ((handle == nullptr || !handle->isExposed()) && ++polls_ < 200) {
      QTimer::singleShot(25, this, [this]() { waitUntilShown(); });
      return;
    }
    QTimer::singleShot(0, this, [this]() { runNextStep(); });
  }

  void runNextStep() {
    settle();
    // Tested after settle, so what the last step set off is handled before the application ends.
    if (next_ == steps_.size()) {
      QApplication::exit(0);
      return;
    }
    const QString step = steps_[next_++].trimmed();
    if (!step.isEmpty() && !run(step)) return;
    // Queued instead of called directly, so the stack does not grow with the number of steps.
    QTimer::singleShot(0, this, [this]() { runNextStep(); });
  }

  static void settle() {
    // Handling events can post new ones, as when a layout change asks for a repaint, so one round
    // may not be enough.
    for (int i = 0; i < 3; ++i) {
      QApplication::sendPostedEvents();
      QApplication::processEvents();
    }
  }

  bool run(const QString& step) {
    // Only the first '=' splits the step: "screenshot=a=b.png" gives the path "a=b.png".
    const int equals = step.indexOf('=');
    const QString verb = equals < 0 ? step : step.left(equals);
    const QString argument = equals < 0 ? QString() : step.mid(equals + 1);
    if (verb == "screenshot" && !argument.isEmpty()) return screenshot(argument);
    if (verb == "layout" && !argument.isEmpty()) return chooseLayout(argument);
    if (verb == "apply" && equals < 0) return clickApply();
    if (verb == "quit" && equals < 0) {
      // Skips the remaining steps; the next runNextStep finds the end of the list and exits with
      // status 0.
      next_ = steps_.size();
      return true;
    }
    return fail("unknown step '" + step + "'");
  }

  bool screenshot(const QString& path) {
    const QPixmap picture = window_->grab();
    const QRect scene = rectangleInWindow(window_->findChild<GlMainWidget*>(), window_);
    const QRect panel = rectangleInWindow(window_->findChild<QDockWidget*>("configurationDock"), window_);
    const QString regions = QString("window %1 %2\n").arg(picture.width()).arg(picture.height()) +
                            regionLine("scene", scene) + regionLine("panel", panel);
    QByteArray png;
    {
      QBuffer buffer(&png);
      buffer.open(QIODevice::WriteOnly);
      picture.save(&buffer, "PNG");
    }
    // The conditions are tested in order, so the regions are written only once the picture has
    // been.
    if (png.isEmpty() || !writeAll(path, png) || !writeAll(path + ".regions", regions.toUtf8()))
      return fail("cannot write the screenshot " + path);
    return true;
  }

  bool chooseLayout(const QString& name) {
    auto* combo = window_->findChild<QComboBox*>("layoutComboBox");
    // -1 stands both for a missing combo box and for a name that findText does not find, so the
    // two share one message.
    const int index = combo != nullptr ? combo->findText(name) : -1;
    if (index < 0) return fail("no layout '" + name + "' in the panel");
    combo->setCurrentIndex(index);
    return true;
  }

  bool clickApply() {
    auto* button = window_->findChild<QPushButton*>("applyButton");
    if (button == nullptr) return fail("no Apply button in the window");
    button->click();
    return true;
  }

  bool fail(const QString& message) {
    std::fprintf(stderr, "morvane: MORVANE_TEST_ACTIONS: %s\n", message.toLocal8Bit().constData());
    std::fflush(stderr);
    QApplication::exit(2);
    return false;
  }

  QMainWindow* window_;
  QStringList steps_;
  int next_ = 0;
  int polls_ = 0;
};

}  // namespace

bool startTestHooks(QMainWindow* window) {
  const QString firstScreenshot = environmentText("MORVANE_TEST_SCREENSHOT");
  const QString actions = environmentText("MORVANE_TEST_ACTIONS");
  if (firstScreenshot.isEmpty() && actions.isEmpty()) return false;
  QStringList steps;
  // Goes in whole as the first step, so its path may hold a ';', which would split a step in the
  // actions.
  if (!firstScreenshot.isEmpty()) steps.append("screenshot=" + firstScreenshot);
  steps.append(actions.split(';', Qt::SkipEmptyParts));
  (new TestScript(window, steps))->start();
  return true;
}

}  // namespace mrv
