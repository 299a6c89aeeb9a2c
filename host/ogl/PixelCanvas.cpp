#include "PixelCanvas.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>

namespace mrv {

bool PixelCanvas::ofPainter(QPainter& painter, PixelCanvas& canvas) {
  QPaintDevice* device = painter.device();
  if (device == nullptr || device->devType() != QInternal::Image) return false;
  auto* image = static_cast<QImage*>(device);
  if (image->format() != QImage::Format_ARGB32_Premultiplied || image->isNull()) return false;
  if (!painter.transform().isIdentity() || painter.hasClipping()) return false;
  if (image->devicePixelRatio() != 1.0) return false;
  // The raster engine writes straight into the image's buffer, so direct
  // writes and QPainter calls interleave in the order they are made.
  canvas = PixelCanvas(reinterpret_cast<uint32_t*>(image->bits()), image->width(), image->height(),
                       image->bytesPerLine() / 4);
  return true;
}

}  // namespace mrv
