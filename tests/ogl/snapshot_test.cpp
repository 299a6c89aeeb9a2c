/*
 * Saves pictures of a small two-node scene through GlMainWidget and examines what lands on disk:
 * size, colours, well-formed SVG, error texts and leftover files. The fixture builds the scene and
 * an empty temporary folder anew for each test, so a folder listing shows exactly what one test
 * wrote. Saving reports failure through its return value and an error string, and the tests check
 * both. The last test skips the disk and compares pictures made with and without fitting.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <iostream>
#include <sstream>

#include "core/Morvane.h"
#include "core/Properties.h"

#include "OglTestSupport.h"

namespace mrv {
namespace {

using namespace mrv::testing;

// The widget is given a raw pointer to the graph owned by `s_`. Members are destroyed in reverse
// order, so `widget_` must stay declared after `s_` to go first, while the graph still exists.
class Snapshots : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // At 8 units wide and centred on x = -10 and 10, the nodes span -14 to -6 and 6 to 14. They
    // never overlap, and their red and blue can be counted separately.
    s_.addNode(Coord(-10, 0, 0), Size(8, 8, 1), Color(220, 0, 0), NodeShape::Circle);
    s_.addNode(Coord(10, 0, 0), Size(8, 8, 1), Color(0, 0, 220), NodeShape::Window);
    s_.graph->addEdge(s_.graph->nodes()[0], s_.graph->nodes()[1]);
    widget_.resize(300, 200);
    widget_.setGraph(s_.graph.get());
    widget_.getScene()->getCamera().setViewport(300, 200);
    widget_.getScene()->centerScene();
  }
  // Hidden files are listed so that a temporary whose name starts with a dot is noticed;
  // subfolders are not listed.
  QStringList entries() const { return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden); }
  std::string path(const char* name) const { return dir_.filePath(name).toStdString(); }

  QTemporaryDir dir_;
  SceneGraph s_;
  GlMainWidget widget_;
};

// The size asked for is twice the widget's 300 by 200, so a picture taken at the widget's own size
// would fail.
TEST_F(Snapshots, PngIsWrittenAtTheAskedSizeWithThePicture) {
  std::string error;
  ASSERT_TRUE(widget_.saveSnapshot(path("shot.png"), 600, 400, error)) << error;
  const QImage image(QString::fromStdString(path("shot.png")));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(600, 400));
  EXPECT_GT(countNear(image, QColor(220, 0, 0), 30), 100);
  EXPECT_GT(countNear(image, QColor(0, 0, 220), 30), 100);
  EXPECT_EQ(entries(), QStringList{"shot.png"});  // no temporary left
}

TEST_F(Snapshots, SvgIsWrittenAndIsWellFormedXml) {
  std::string error;
  ASSERT_TRUE(widget_.saveSnapshot(path("shot.svg"), 300, 200, error)) << error;
  QFile file(QString::fromStdString(path("shot.svg")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&file);
  int elements = 0;
  bool svgRoot = false;
  while (!xml.atEnd()) {
    if (xml.readNext() == QXmlStreamReader::StartElement) {
      // The counter is zero just for the first start element, which is the root.
      if (elements++ == 0) svgRoot = xml.name() == QLatin1String("svg");
    }
  }
  // The reader also reaches its end on a parse error, so the loop stops on malformed XML and the
  // error has to be asked for afterwards.
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_TRUE(svgRoot);
  EXPECT_GT(elements, 3);
  EXPECT_EQ(entries(), QStringList{"shot.svg"});
}

// A label may hold what XML cannot: control characters, U+FFFE. The SVG
// still reads as XML, and the replacement is said once with the count.
TEST_F(Snapshots, SvgOfLabelsWithCharactersXmlForbidsIsWellFormed) {
  auto* label = s_.graph->getProperty<StringProperty>("viewLabel");
  label->setNodeValue(s_.graph->nodes()[0], "bell\x07 and \x1b[1m escape");
  // The three escaped bytes are U+FFFE in UTF-8. The tab is a control character that XML allows.
  label->setNodeValue(s_.graph->nodes()[1], "not a character: \xEF\xBF\xBE, tab\tkept");
  std::ostringstream warnings;
  setWarningOutput(warnings);
  std::string error;
  const bool written = widget_.saveSnapshot(path("labels.svg"), 300, 200, error);
  // Restored before the first assertion, because a failing ASSERT returns from the test at once
  // and would leave the warning output pointing at a destroyed local stream.
  setWarningOutput(std::cerr);
  ASSERT_TRUE(written) << error;
  QFile file(QString::fromStdString(path("labels.svg")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray svg = file.readAll();
  QXmlStreamReader xml(svg);
  while (!xml.atEnd()) xml.readNext();
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString() << " at line " << xml.lineNumber();
  EXPECT_TRUE(svg.contains("\xEF\xBF\xBD")) << "the labels are drawn as text, with U+FFFD in place";
  EXPECT_NE(warnings.str().find(path("labels.svg") + ": "), std::string::npos) << warnings.str();
  EXPECT_NE(warnings.str().find("characters that XML cannot hold were written as U+FFFD"), std::string::npos)
      << warnings.str();
}

TEST_F(Snapshots, UpperCaseExtensionsAreKnownToo) {
  std::string error;
  EXPECT_TRUE(widget_.saveSnapshot(path("SHOT.PNG"), 50, 50, error)) << error;
  EXPECT_TRUE(widget_.saveSnapshot(path("shot.Svg"), 50, 50, error)) << error;
}

TEST_F(Snapshots, FailuresSayWhyAndLeaveNoFile) {
  struct Case {
    std::string target;
    const char* mentions;
  };
  // The first two targets fail on their extension; the others have a known one but lie in a folder
  // that does not exist, tried for both the PNG and the SVG format.
  const Case cases[] = {
      {path("shot.jpgx"), "unknown picture format"},
      {path("noextension"), "unknown picture format"},
      {path("missing-folder/shot.png"), "missing-folder"},
      {path("missing-folder/shot.svg"), "missing-folder"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(widget_.saveSnapshot(c.target, 100, 100, error)) << c.target;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    EXPECT_NE(error.find(c.target), std::string::npos) << error;
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(c.target)));
  }
  // Finds leftovers under any other name, which the check on the target itself would miss.
  EXPECT_TRUE(entries().isEmpty()) << entries().join(",").toStdString();
}

TEST_F(Snapshots, ATargetThatIsAFolderIsRefusedAndLeftAlone) {
  ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.png"));
  std::string error;
  EXPECT_FALSE(widget_.saveSnapshot(path("folder.png"), 40, 40, error));
  EXPECT_NE(error.find("folder.png"), std::string::npos) << error;
  EXPECT_TRUE(QFileInfo(QString::fromStdString(path("folder.png"))).isDir());
  // The folder is not counted among the entries, so an empty list means that no temporary file was
  // left beside it.
  EXPECT_TRUE(entries().isEmpty()) << entries().join(",").toStdString();
}

TEST_F(Snapshots, CreatePictureFitsTheSceneWhenAsked) {
  widget_.getScene()->getCamera().setZoom(0.001);  // everything in one pixel
  // The picture without fitting is taken first, so it sees the tiny zoom even if fitting moves the
  // camera.
  const QImage lost = widget_.createPicture(200, 200, false);
  const QImage fitted = widget_.createPicture(200, 200, true);
  EXPECT_LT(countNear(lost, QColor(220, 0, 0), 30), 5);
  EXPECT_GT(countNear(fitted, QColor(220, 0, 0), 30), 200);
}

}  // namespace
}  // namespace mrv
