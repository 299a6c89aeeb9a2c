// Running the built `morvane` as a process, small fixture files, and what a
// test needs to look at the pictures it writes.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace mrv::apptest {

// The runs are short; this only stops a run that hangs from stalling the
// suite, and the test then fails on `finished`.
constexpr int RunTimeoutMs = 120000;

// QProcess wants an application object for its bookkeeping.
inline void ensureCoreApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "app_test";
  static char* argv[] = {name, nullptr};
  static QCoreApplication application(argc, argv);
}

struct AppRun {
  bool started = false;
  bool finished = false;
  bool crashed = false;
  int exitCode = -1;
  std::string out;
  std::string err;

  std::vector<std::string> errLines() const {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < err.size()) {
      size_t end = err.find('\n', start);
      if (end == std::string::npos) end = err.size();
      lines.push_back(err.substr(start, end - start));
      start = end + 1;
    }
    return lines;
  }
  std::string describe() const {
    return "exit " + std::to_string(exitCode) + (crashed ? " (crashed)" : "") +
           (finished ? "" : " (did not finish)") + "\nstderr:\n" + err;
  }
};

// Variables to set (a value) or to remove (no value) in the child's
// environment, on top of the test's own.
using EnvironmentChanges = std::vector<std::pair<QString, std::optional<QString>>>;

inline AppRun runProgram(const QString& program, const QStringList& arguments,
                         const EnvironmentChanges& changes = {}, const QString& workingDir = QString()) {
  ensureCoreApplication();
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const auto& change : changes) {
    if (change.second)
      environment.insert(change.first, *change.second);
    else
      environment.remove(change.first);
  }
  QProcess process;
  process.setProcessEnvironment(environment);
  if (!workingDir.isEmpty()) process.setWorkingDirectory(workingDir);
  process.start(program, arguments);
  AppRun run;
  run.started = process.waitForStarted(RunTimeoutMs);
  if (!run.started) return run;
  run.finished = process.waitForFinished(RunTimeoutMs);
  if (!run.finished) {
    process.kill();
    process.waitForFinished(5000);
  }
  run.crashed = process.exitStatus() == QProcess::CrashExit;
  run.exitCode = process.exitCode();
  run.out = process.readAllStandardOutput().toStdString();
  run.err = process.readAllStandardError().toStdString();
  return run;
}

// The application on Qt's offscreen platform, as every headless run is.
inline AppRun runMorvane(const QStringList& arguments, EnvironmentChanges changes = {},
                         const QString& workingDir = QString()) {
  changes.insert(changes.begin(), {"QT_QPA_PLATFORM", QString("offscreen")});
  return runProgram(QString(MORVANE_BINARY), arguments, changes, workingDir);
}

inline QString sampleGraph() { return QString(MORVANE_SAMPLE_GRAPH); }

inline bool writeText(const QString& path, const std::string& text) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
}

inline QByteArray readBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A small graph with two string properties to group on, a double to
// measure, labels and edges that do not form a tree (0 -> 1 -> 2 -> 0).
inline std::string fixtureGraphML() {
  return R"(<?xml version="1.0" encoding="UTF-8"?>
<graphml xmlns="http://graphml.graphdrawing.org/xmlns">
  <key id="team" for="node" attr.name="team" attr.type="string"/>
  <key id="role" for="node" attr.name="role" attr.type="string"/>
  <key id="effort" for="node" attr.name="effort" attr.type="double"/>
  <key id="viewLabel" for="node" attr.name="viewLabel" attr.type="string"/>
  <graph id="people" edgedefault="directed">
    <node id="n0"><data key="team">red</data><data key="role">lead</data><data key="effort">5</data><data key="viewLabel">Ann</data></node>
    <node id="n1"><data key="team">red</data><data key="role">dev</data><data key="effort">3</data><data key="viewLabel">Bob</data></node>
    <node id="n2"><data key="team">blue</data><data key="role">dev</data><data key="effort">8</data><data key="viewLabel">Cid</data></node>
    <node id="n3"><data key="team">blue</data><data key="role">ops</data><data key="effort">2</data><data key="viewLabel">Dee</data></node>
    <node id="n4"><data key="team">green</data><data key="role">dev</data><data key="effort">4</data><data key="viewLabel">Eve</data></node>
    <edge source="n0" target="n1"/>
    <edge source="n1" target="n2"/>
    <edge source="n2" target="n0"/>
    <edge source="n3" target="n4"/>
  </graph>
</graphml>
)";
}

// Everything the runs of one test write goes into a folder of its own.
class AppTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder_.isValid()); }
  QString folder() const { return folder_.path(); }
  QString path(const QString& name) const { return folder_.filePath(name); }
  QString writeFixture(const QString& name, const std::string& text) {
    const QString file = path(name);
    EXPECT_TRUE(writeText(file, text)) << file.toStdString();
    return file;
  }
  // The folder's entries, to see that a failed run left nothing behind.
  QStringList entries() const {
    return QDir(folder_.path()).entryList(QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
  }

 private:
  QTemporaryDir folder_;
};

// How much of a picture is drawn: the share of pixels that differ from its
// most common colour (the background, for any picture that is not painted
// all over), how many colours it holds, and the box around the pixels that
// differ (in the region's coordinates).
struct Coverage {
  double drawnFraction = 0;
  int colours = 0;
  QRect drawnBox;
};

inline Coverage coverageOf(const QImage& image, const QRect& region = QRect()) {
  const QRect area = region.isNull() ? image.rect() : region.intersected(image.rect());
  QHash<QRgb, int> counts;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) ++counts[image.pixel(x, y) | 0xff000000u];
  int most = 0;
  QRgb background = 0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    if (it.value() > most) most = it.value(), background = it.key();
  int left = area.right() + 1, right = area.left() - 1, top = area.bottom() + 1, bottom = area.top() - 1;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if ((image.pixel(x, y) | 0xff000000u) != background) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  const double total = static_cast<double>(area.width()) * area.height();
  Coverage coverage;
  coverage.colours = counts.size();
  coverage.drawnFraction = total > 0 ? (total - most) / total : 0;
  if (right >= left)
    coverage.drawnBox = QRect(QPoint(left, top), QPoint(right, bottom)).translated(-area.topLeft());
  return coverage;
}

// The share of pixels of `region` that differ between two pictures of the
// same size.
inline double differenceFraction(const QImage& a, const QImage& b, const QRect& region) {
  const QRect area = region.intersected(a.rect()).intersected(b.rect());
  if (area.isEmpty()) return 0;
  long differing = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if ((a.pixel(x, y) | 0xff000000u) != (b.pixel(x, y) | 0xff000000u)) ++differing;
  return static_cast<double>(differing) / (static_cast<double>(area.width()) * area.height());
}

}  // namespace mrv::apptest
