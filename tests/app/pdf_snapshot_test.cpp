// `morvane --snapshot FILE.pdf`: a one-page vector PDF of the asked size that
// holds the same scene as the SVG snapshot, its labels as text.
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>

#include "AppTestSupport.h"

namespace mrv::apptest {
namespace {

// The streams of a PDF, inflated where they are Flate-compressed; images and
// embedded fonts left out.
std::vector<QByteArray> textStreams(const QByteArray& pdf) {
  std::vector<QByteArray> streams;
  // The search also hits the tail of each "endstream" keyword, so a match preceded by "end" is
  // skipped as no start of a stream.
  for (int at = pdf.indexOf("stream\n"); at >= 0; at = pdf.indexOf("stream\n", at + 1)) {
    if (at >= 3 && pdf.mid(at - 3, 3) == "end") continue;
    const int end = pdf.indexOf("endstream", at);
    const int dictionary = pdf.lastIndexOf("<<", at);
    if (end < 0 || dictionary < 0) break;
    const QByteArray header = pdf.mid(dictionary, at - dictionary);
    if (header.contains("/Image") || header.contains("/Length1")) continue;
    // The 7 is the length of "stream\n", so the data starts right after the keyword's line break.
    QByteArray data = pdf.mid(at + 7, end - at - 7);
    // The prefix's length is given as 4 because its first byte is zero, where a plain C string
    // would end. Read big-endian it is 65536, the first guess at the inflated size.
    if (header.contains("/FlateDecode")) {
      // qUncompress wants the size ahead of zlib's data; it grows a guess.
      data = qUncompress(QByteArray("\x00\x01\x00\x00", 4) + data);
    }
    streams.push_back(data);
  }
  return streams;
}

// Glyph code to character, from a ToUnicode map's bfrange and bfchar entries.
QHash<int, QChar> toUnicode(const QByteArray& cmap) {
  QHash<int, QChar> map;
  const QString text = QString::fromLatin1(cmap.constData(), cmap.size());
  QRegularExpression range("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*(\\[[^\\]]*\\]|<[0-9A-Fa-f]+>)");
  for (auto match = range.globalMatch(text); match.hasNext();) {
    const auto m = match.next();
    const int low = m.captured(1).toInt(nullptr, 16), high = m.captured(2).toInt(nullptr, 16);
    const QString target = m.captured(3);
    // In the bracketed form each code has its own target: <0003> <0005> [<0041> <0062> <0043>]
    // maps 3 to A, 4 to b and 5 to C.
    if (target.startsWith('[')) {
      QRegularExpression value("<([0-9A-Fa-f]+)>");
      int code = low;
      for (auto v = value.globalMatch(target); v.hasNext();)
        map[code++] = QChar(v.next().captured(1).toInt(nullptr, 16));
    } else {
      // With a single target the characters count up along with the codes: <0003> <0005> <0041>
      // maps 3, 4 and 5 to A, B and C.
      const int base = target.mid(1, target.size() - 2).toInt(nullptr, 16);
      for (int code = low; code <= high; ++code) map[code] = QChar(base + code - low);
    }
  }
  return map;
}

// The text of each BT ... ET block, glyphs shown with Tj decoded.
QStringList pdfTexts(const QByteArray& pdf) {
  QHash<int, QChar> map;
  // Page contents are kept until every stream has been seen, since a font's map may come after the
  // page that uses it.
  std::vector<QByteArray> contents;
  for (const QByteArray& stream : textStreams(pdf)) {
    if (stream.contains("begincmap"))
      map.insert(toUnicode(stream));
    else if (stream.contains("BT"))
      contents.push_back(stream);
  }
  QStringList texts;
  // A block spans several lines, so the dot has to match line breaks too; the lazy match ends at
  // the first ET, which keeps neighbouring labels apart.
  QRegularExpression block("BT(.*?)ET", QRegularExpression::DotMatchesEverythingOption);
  QRegularExpression glyph("<([0-9A-Fa-f]+)>\\s*Tj");
  for (const QByteArray& content : contents)
    for (auto b = block.globalMatch(QString::fromLatin1(content.constData(), content.size())); b.hasNext();) {
      QString text;
      // Each hex string before a Tj is looked up as one code. A code without a mapping becomes
      // "?", so it shows up as a difference from the SVG's text instead of vanishing.
      for (auto g = glyph.globalMatch(b.next().captured(1)); g.hasNext();)
        text += map.value(g.next().captured(1).toInt(nullptr, 16), QChar('?'));
      texts << text.simplified();
    }
  return texts;
}

// Collects the text elements in document order, with the text of nested elements joined in.
// Whitespace is simplified just as in pdfTexts, so that the two lists can be compared. A parse
// error also ends the loop, leaving the texts read so far.
QStringList svgTexts(const QByteArray& svg) {
  QStringList texts;
  QXmlStreamReader xml(svg);
  while (!xml.atEnd())
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text"))
      texts << xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
  return texts;
}

class PdfSnapshotTest : public AppTest {};

TEST_F(PdfSnapshotTest, IsAPageOfTheAskedSizeHoldingTheScenesText) {
  const QString graph = writeFixture("people.graphml", fixtureGraphML());
  // Both runs share these options and differ only in the output file, so the scenes should match.
  const QStringList options{graph, "--properties", "team,role", "--measure", "effort", "--size", "800x500"};
  const AppRun pdfRun = runMorvane(options + QStringList{"--snapshot", path("shot.pdf")});
  ASSERT_TRUE(pdfRun.finished && pdfRun.exitCode == 0) << pdfRun.describe();
  const AppRun svgRun = runMorvane(options + QStringList{"--snapshot", path("shot.svg")});
  ASSERT_TRUE(svgRun.finished && svgRun.exitCode == 0) << svgRun.describe();

  const QByteArray pdf = readBytes(path("shot.pdf"));
  EXPECT_TRUE(pdf.startsWith("%PDF-1.")) << pdf.left(16).toStdString();
  // Trimmed first, as a line break may follow the end marker.
  EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
  QRegularExpression mediaBox("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]");
  const auto box = mediaBox.match(QString::fromLatin1(pdf.constData(), pdf.size()));
  ASSERT_TRUE(box.hasMatch());
  EXPECT_DOUBLE_EQ(box.captured(1).toDouble(), 800);
  EXPECT_DOUBLE_EQ(box.captured(2).toDouble(), 500);
  // The [^s] keeps "/Type /Pages", the page tree's node, out of the count of pages.
  EXPECT_EQ(QString::fromLatin1(pdf.constData(), pdf.size()).count(QRegularExpression("/Type\\s*/Page[^s]")),
            1);

  QStringList inPdf = pdfTexts(pdf), inSvg = svgTexts(readBytes(path("shot.svg")));
  // These two labels show that the SVG list isn't empty, as two empty lists would compare equal
  // below.
  EXPECT_TRUE(inSvg.contains("Ann"));
  EXPECT_TRUE(inSvg.contains("team: red"));
  // Sorting drops the drawing order, which may differ between the formats, but keeps duplicates: a
  // label drawn twice has to appear twice in both.
  std::sort(inPdf.begin(), inPdf.end());
  std::sort(inSvg.begin(), inSvg.end());
  EXPECT_EQ(inPdf, inSvg);
}

TEST_F(PdfSnapshotTest, AFailedRunLeavesNoPdf) {
  const AppRun run = runMorvane({path("missing.graphml"), "--snapshot", path("shot.pdf")});
  EXPECT_EQ(run.exitCode, 2) << run.describe();
  EXPECT_TRUE(entries().isEmpty());
}

}  // namespace
}  // namespace mrv::apptest
