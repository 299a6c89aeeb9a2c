#include "BackgroundLoad.h"

#include <QApplication>
#include <QFileInfo>
#include <QProgressDialog>
#include <QThread>

#include <atomic>
#include <thread>

#include "GraphLoading.h"

namespace mrv {

Graph* loadGraphWithProgress(QWidget* parent, const std::string& graphPath, const std::string& edgesPath,
                             std::string& error) {
  std::atomic<bool> done{false};
  Graph* graph = nullptr;
  std::string workerError;
  std::thread worker([&]() {
    graph = loadGraph(graphPath, edgesPath, workerError);
    done = true;
  });
  QProgressDialog progress(
      QString("Reading %1...").arg(QFileInfo(QString::fromStdString(graphPath)).fileName()), QString(), 0, 0,
      parent);
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(300);
  while (!done) {
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50);
    QThread::msleep(10);
  }
  worker.join();
  progress.reset();
  error = workerError;
  return graph;
}

}  // namespace mrv
