#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sstream>

#include "OglTestSupport.h"
#include "core/Morvane.h"
#include "ogl/TextureCache.h"

namespace mrv {
namespace {

using namespace mrv::testing;

class Textures : public ::testing::Test {
 protected:
  void SetUp() override {
    TextureCache::instance().clear();
    setWarningOutput(warnings_);
  }
  void TearDown() override {
    setWarningOutput(std::cerr);
    TextureCache::instance().clear();
  }
  int warningLines() const {
    const std::string text = warnings_.str();
    return int(std::count(text.begin(), text.end(), '\n'));
  }
  std::ostringstream warnings_;
};

TEST_F(Textures, AnUnreadableTextureWarnsOncePerPathAndTheNodeIsStillDrawn) {
  QTemporaryDir dir;
  QFile garbage(dir.filePath("garbage.png"));
  ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
  garbage.write("not a picture at all");
  garbage.close();
  const std::string missing = dir.filePath("missing.png").toStdString();
  const std::string broken = garbage.fileName().toStdString();

  SceneGraph s;
  auto* texture = s.graph->getProperty<StringProperty>("viewTexture");
  for (int i = 0; i < 6; ++i) {
    const node n = s.addNode(Coord(-40.0f + 15 * i, 0, 0), Size(10, 10, 1), Color(0, 120, 0));
    texture->setNodeValue(n, i % 2 ? missing : broken);
  }
  for (int frame = 0; frame < 3; ++frame) {
    const QImage image = Picture::render(s.graph.get());
    EXPECT_TRUE(near(pixel(image, Picture::pixelOf(-40, 0)), QColor(0, 120, 0)));
    EXPECT_TRUE(near(pixel(image, Picture::pixelOf(-25, 0)), QColor(0, 120, 0)));
  }
  EXPECT_EQ(warningLines(), 2) << warnings_.str();
  EXPECT_NE(warnings_.str().find(missing), std::string::npos);
  EXPECT_NE(warnings_.str().find(broken), std::string::npos);
}

TEST_F(Textures, TinyTexturedNodesShowTheTextureAverageTimesTheFill) {
  QTemporaryDir dir;
  QImage half(8, 8, QImage::Format_RGB32);
  half.fill(qRgb(128, 128, 128));
  const QString path = dir.filePath("grey.png");
  ASSERT_TRUE(half.save(path));
  SceneGraph s;
  const node n = s.addNode(Coord(0, 0, 0), Size(1.2f, 1.2f, 1), Color(200, 0, 250));  // 2.4 pixels
  s.graph->getProperty<StringProperty>("viewTexture")->setNodeValue(n, path.toStdString());
  const QImage image = Picture::render(s.graph.get());
  EXPECT_TRUE(near(pixel(image, QPoint(100, 100)), QColor(100, 0, 125), 12));
  EXPECT_EQ(warningLines(), 0);
}

TEST_F(Textures, TheShippedCylinderTextureIsReadable) {
  const std::string path = MorvaneBitmapDir + "cylinderTexture.png";
  QImage image(QString::fromStdString(path));
  ASSERT_FALSE(image.isNull()) << path;
  EXPECT_EQ(image.size(), QSize(256, 256));
  // Shaded across, lit in the middle, darker at the top and bottom edges,
  // the same along a row.
  const int middle = qGray(image.pixel(128, 128));
  EXPECT_GT(middle, qGray(image.pixel(128, 2)) + 40);
  EXPECT_GT(middle, qGray(image.pixel(128, 253)) + 40);
  EXPECT_EQ(image.pixel(3, 77), image.pixel(250, 77));
  EXPECT_TRUE(image.isGrayscale());
}

}  // namespace
}  // namespace mrv
