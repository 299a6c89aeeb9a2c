/*
 * Runs loadGraph on a worker thread while the calling thread pumps Qt events until an atomic flag
 * reports completion.
 */
#include "BackgroundLoad.h"

#include <QApplication>
#include <QFileInfo>
#include <QThread>

#include <atomic>
#include <thread>

#include "BusyIndicator.h"
#include "GraphLoading.h"

namespace mrv {

Graph* loadGraphInBackground(BusyIndicator* busy, const std::string& graphPath, const std::string& edgesPath,
                             std::string& error) {
  std::atomic<bool> done{false};
  Graph* graph = nullptr;
  std::string workerError;
  std::thread worker([&]() {
    graph = loadGraph(graphPath, edgesPath, workerError);
    done = true;
  });
  if (busy != nullptr) busy->begin(QString("Reading %1").arg(QFileInfo(QString::fromStdString(graphPath)).fileName()));
  while (!done) {
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50);
    // processEvents returns once nothing is pending, so this sleep keeps the wait from spinning.
    QThread::msleep(10);
  }
  // The worker writes this frame's locals by reference, so it must end before they are read or
  // destroyed.
  worker.join();
  if (busy != nullptr) busy->end();
  error = workerError;
  return graph;
}

}  // namespace mrv
