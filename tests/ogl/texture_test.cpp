#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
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

// A PNG of a signature, a header declaring `width` x `height` pixels, an
// empty compressed stream and an end: a few dozen bytes that say they hold a
// picture of any size.
QByteArray pngHeaderOnly(uint32_t width, uint32_t height) {
  auto crc32 = [](const QByteArray& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (char c : bytes) {
      crc ^= static_cast<uint8_t>(c);
      for (int k = 0; k < 8; ++k) crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
  };
  auto be32 = [](uint32_t v) {
    QByteArray b(4, 0);
    for (int i = 0; i < 4; ++i) b[i] = static_cast<char>(v >> (24 - 8 * i));
    return b;
  };
  auto chunk = [&](const char* type, const QByteArray& data) {
    const QByteArray typed = QByteArray(type) + data;
    return be32(static_cast<uint32_t>(data.size())) + typed + be32(crc32(typed));
  };
  QByteArray header = be32(width) + be32(height);
  header += QByteArray("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter, no interlace
  const QByteArray emptyDeflate("\x78\x9c\x03\x00\x00\x00\x00\x01", 8);
  return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", emptyDeflate) +
         chunk("IEND", QByteArray());
}

bool writeBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A frame of six nodes all textured with `path`, drawn in a thread, so that
// a texture that makes the renderer wait fails the test instead of hanging it.
QImage renderTexturedNodes(const std::string& path) {
  auto picture = std::async(std::launch::async, [path]() {
    SceneGraph s;
    auto* texture = s.graph->getProperty<StringProperty>("viewTexture");
    for (int i = 0; i < 6; ++i)
      texture->setNodeValue(s.addNode(Coord(-40.0f + 15 * i, 0, 0), Size(10, 10, 1), Color(0, 120, 0)), path);
    return Picture::render(s.graph.get());
  });
  if (picture.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
    ADD_FAILURE() << "the frame waits on " << path;
    std::_Exit(1);  // the renderer's thread cannot be stopped
  }
  return picture.get();
}

// Neither is opened for decoding: the FIFO is no regular file, the PNG's
// header asks for 400 million pixels. Each is reported once and the nodes
// are drawn in their fill colour.
TEST_F(Textures, APipeOrAHugeHeaderIsRefusedAndTheNodesAreDrawnWithout) {
  QTemporaryDir dir;
  const QString fifo = dir.filePath("pipe.png");
  ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  const QString huge = dir.filePath("huge.png");
  ASSERT_TRUE(writeBytes(huge, pngHeaderOnly(20000, 20000)));
  struct Case {
    QString path;
    const char* reason;
  };
  for (const Case& c : {Case{fifo, "not a regular file"}, Case{huge, "20000x20000 pixels, more than the 16777216"}}) {
    SCOPED_TRACE(c.path.toStdString());
    warnings_.str("");
    for (int frame = 0; frame < 2; ++frame) {
      const QImage image = renderTexturedNodes(c.path.toStdString());
      EXPECT_TRUE(near(pixel(image, Picture::pixelOf(-40, 0)), QColor(0, 120, 0)));
      EXPECT_TRUE(near(pixel(image, Picture::pixelOf(35, 0)), QColor(0, 120, 0)));
    }
    EXPECT_EQ(warningLines(), 1) << warnings_.str();
    EXPECT_NE(warnings_.str().find("'" + c.path.toStdString() + "'"), std::string::npos) << warnings_.str();
    EXPECT_NE(warnings_.str().find(c.reason), std::string::npos) << warnings_.str();
  }
}

// Four spellings of one file are one texture: read once, reported once.
TEST_F(Textures, EverySpellingOfAPathIsOneTexture) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
  const QString file = dir.filePath("huge.png");
  ASSERT_TRUE(writeBytes(file, pngHeaderOnly(20000, 20000)));
  ASSERT_TRUE(QFile::link(file, dir.filePath("link.png")));
  const std::string spellings[] = {file.toStdString(), dir.filePath("./huge.png").toStdString(),
                                   dir.filePath("sub/../huge.png").toStdString(),
                                   dir.filePath("link.png").toStdString()};
  SceneGraph s;
  auto* texture = s.graph->getProperty<StringProperty>("viewTexture");
  for (int i = 0; i < 4; ++i)
    texture->setNodeValue(s.addNode(Coord(-30.0f + 20 * i, 0, 0), Size(10, 10, 1), Color(0, 120, 0)), spellings[i]);
  Picture::render(s.graph.get());
  EXPECT_EQ(warningLines(), 1) << warnings_.str();
}

// Each texture within its own budget, together past the whole one: the
// texture that does not fit is refused, the others are drawn.
TEST_F(Textures, TexturesPastTheTotalBudgetAreRefused) {
  QTemporaryDir dir;
  TextureCache cache(100, 250, 1000);
  std::vector<std::string> paths;
  for (int i = 0; i < 3; ++i) {
    QImage square(10, 10, QImage::Format_RGB32);
    square.fill(qRgb(255, 255, 255));
    paths.push_back(dir.filePath(QString("t%1.png").arg(i)).toStdString());
    ASSERT_TRUE(square.save(QString::fromStdString(paths.back())));
  }
  QImage big(11, 10, QImage::Format_RGB32);
  big.fill(qRgb(255, 255, 255));
  const std::string bigPath = dir.filePath("big.png").toStdString();
  ASSERT_TRUE(big.save(QString::fromStdString(bigPath)));
  EXPECT_EQ(cache.tinted(bigPath, Color(10, 20, 30)), nullptr) << "110 pixels, over the 100 of one texture";
  EXPECT_NE(cache.tinted(paths[0], Color(10, 20, 30)), nullptr);
  EXPECT_NE(cache.tinted(paths[1], Color(10, 20, 30)), nullptr);
  EXPECT_EQ(cache.tinted(paths[2], Color(10, 20, 30)), nullptr) << "300 pixels in all, over the 250";
  Color average;
  EXPECT_TRUE(cache.averageTint(paths[1], Color(10, 20, 30), average));
  EXPECT_EQ(warningLines(), 2) << warnings_.str();
  EXPECT_NE(warnings_.str().find(paths[2]), std::string::npos) << warnings_.str();
}

}  // namespace
}  // namespace mrv
