// The snapshot as a user asks for it: the view's size by default or a
// multiple of it, PNG or SVG, what is on screen with its camera or the
// whole picture.
#include <QDoubleSpinBox>
#include <QImageReader>

#include "DrillDown.h"
#include "SnapshotDialog.h"
#include "WindowTestSupport.h"

namespace mrv::windowtest {
namespace {

class Export : public WindowTest {
 protected:
  // The base sets up first. A failed assertion here keeps the test body from running without a
  // folder to write to.
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(folder_.isValid());
  }
  QString path(const QString& name) const { return folder_.filePath(name); }
  // Reads the file back, so the tests compare what was really written. A failed write is reported
  // but does not stop the test, and the image returned is then null.
  QImage written(const SnapshotChoice& choice, const QString& name) {
    QString error;
    EXPECT_TRUE(writeSnapshot(*scene(), choice, path(name), error)) << error.toStdString();
    return QImage(path(name));
  }
  QTemporaryDir folder_;
};

TEST_F(Export, TheDialogProposesTheViewsSizeOrAMultipleOfIt) {
  openFlare();
  SnapshotDialog dialog(scene()->size());
  EXPECT_EQ(dialog.choice().size, scene()->size());
  EXPECT_EQ(dialog.choice().format, "png");
  EXPECT_FALSE(dialog.choice().wholePicture);
  dialog.setScale(2);
  EXPECT_EQ(dialog.choice().size, scene()->size() * 2);
  // A scale below one shrinks the picture: 0.5 halves both sides.
  dialog.setScale(0.5);
  EXPECT_EQ(dialog.choice().size, scene()->size() / 2);
}

TEST_F(Export, OnScreenKeepsTheCameraAndTheWholePictureDoesNot) {
  openFlare();
  // The camera has to leave the whole picture first, or the two snapshots would be alike and the
  // last check would fail.
  window_->drillDown()->lookInto(drawnNode("DataList"));
  waitForLanding();
  const QSize size = scene()->size();
  const QImage onScreen = written({size, "png", false}, "screen.png");
  const QImage whole = written({size, "png", true}, "whole.png");
  ASSERT_EQ(onScreen.size(), size);
  // QImage counts images of different formats as unequal even when they look the same, so every
  // side is brought to RGB32 before comparing.
  EXPECT_EQ(onScreen.convertToFormat(QImage::Format_RGB32), picture().convertToFormat(QImage::Format_RGB32));
  EXPECT_EQ(whole.convertToFormat(QImage::Format_RGB32),
            scene()->createPicture(size.width(), size.height(), true).convertToFormat(QImage::Format_RGB32));
  EXPECT_NE(onScreen.convertToFormat(QImage::Format_RGB32), whole.convertToFormat(QImage::Format_RGB32));
}

TEST_F(Export, AScaledSnapshotShowsTheSameAtMorePixels) {
  openFlare();
  const QSize size = scene()->size() * 2;
  const QImage large = written({size, "png", false}, "large.png");
  // Stops here on a wrong size: halving would hide it from the comparison below.
  ASSERT_EQ(large.size(), size);
  // The same picture: halved, it is close to the one on screen.
  const QImage halved = large.scaled(scene()->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_RGB32);
  const QImage shown = picture().convertToFormat(QImage::Format_RGB32);
  // Counts the samples whose grey value differs by more than 60 of 255. Smaller differences are
  // expected, since scaling down smooths edges and text differently from drawing at the view's
  // size.
  long far = 0;
  for (int y = 0; y < shown.height(); y += 4)
    for (int x = 0; x < shown.width(); x += 4)
      far += std::abs(qGray(halved.pixel(x, y)) - qGray(shown.pixel(x, y))) > 60;
  // Every fourth pixel both ways is one in 16, and a twentieth of those is 5%. A view of 800 by
  // 600 gives 30000 samples, of which fewer than 1500 may differ.
  EXPECT_LT(far, shown.width() * shown.height() / 16 / 20) << "under 5% of the samples differ much";
}

TEST_F(Export, SvgIsWrittenAsADrawing) {
  openFlare();
  QString error;
  // The format in the choice is what asks for SVG here. The text is then searched directly, as the
  // drawing is not rendered again.
  ASSERT_TRUE(writeSnapshot(*scene(), {scene()->size(), "svg", true}, path("picture.svg"), error))
      << error.toStdString();
  QFile file(path("picture.svg"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray text = file.readAll();
  EXPECT_TRUE(text.contains("<svg"));
  EXPECT_TRUE(text.contains("DataList")) << "labels are text in the drawing";
}

}  // namespace
}  // namespace mrv::windowtest
