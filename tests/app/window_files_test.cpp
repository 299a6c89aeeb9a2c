// Files as a desktop user expects: a CSV node table opens with its edge
// table, settings that do not fit the new graph are mended and said so in
// the status bar (no error box), unsaved edits are asked about before they
// would be lost, Save Graph writes the edits, and the recent files and the
// window's layout come back at the next start.
#include <QCloseEvent>
#include <QDockWidget>
#include <QLabel>
#include <QUndoStack>
#include <QDropEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>

#include "GraphEdits.h"
#include "GraphOpener.h"
#include "GraphSaver.h"
#include "NodeTableDock.h"
#include "NodeTableModel.h"
#include "RecentFiles.h"
#include "ViewSettings.h"
#include "WindowTestSupport.h"

namespace mrv::windowtest {
namespace {

// Answers every message box that opens with `button`, and remembers them.
class BoxAnswerer {
 public:
  // A modal box runs its own event loop and would block the test for good. The timer keeps firing
  // inside that loop, so the box is answered while the call that opened it is still waiting.
  explicit BoxAnswerer(QMessageBox::StandardButton button) : button_(button) {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      // Null when nothing modal is open, and also when the modal widget is not a message box. Such
      // a widget is left alone.
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      // The text is taken before the click, since the click can close the box and let its owner
      // destroy it.
      texts_ << box->text();
      // A box that lacks the wanted button is rejected, so that the test goes on and can fail on
      // the recorded text instead of hanging.
      if (QAbstractButton* b = box->button(button_))
        b->click();
      else
        box->reject();
    });
    timer_.start();
  }
  const QStringList& texts() const { return texts_; }

 private:
  QMessageBox::StandardButton button_;
  QTimer timer_;
  QStringList texts_;
};

// The tests lean on these columns: "name" is the text property that grouping falls back to, and
// there is neither a "kind" nor a "size".
const char* const PeopleNodes = "id,name,team,effort\n1,Ann,red,5\n2,Bob,red,3\n3,Cid,blue,8\n4,Dee,blue,2\n";
// A tree: 1 leads to 2 and 3, and 3 leads to 4.
const char* const PeopleEdges = "source,target\n1,2\n1,3\n3,4\n";

class Files : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(folder_.isValid());
  }
  // Returns the full path. The file is closed when it goes out of scope, so its content is on disk
  // before the caller opens it.
  QString write(const QString& name, const std::string& text) {
    QFile file(folder_.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), qint64(text.size()));
    return file.fileName();
  }
  QString statusMessage() const { return window_->statusBar()->currentMessage(); }
  QString counts() const { return window_->findChild<QLabel*>("statusCounts")->text(); }
  ViewSettings viewSettings() const { return ViewSettings::of(window_->view()->state()); }
  // Edits through the table's model, as typing in a cell would. The assertion leaves only this
  // helper, and the calling test runs on with a failure recorded.
  void editAValue() {
    NodeTableModel* model = window_->nodeTable()->model();
    model->setData(model->index(0, model->columnOf("kind")), "edited");
    settle();
    ASSERT_TRUE(window_->edits()->unsaved());
  }

  QTemporaryDir folder_;
};

TEST_F(Files, ACsvNodeTableOpensWithTheEdgeTableBesideIt) {
  openFlare();
  const QString nodes = write("people-nodes.csv", PeopleNodes);
  // The path of this table is not passed on: it has to be found by its name, people-nodes.csv
  // leading to people-edges.csv.
  write("people-edges.csv", PeopleEdges);
  ASSERT_TRUE(window_->opener()->open(nodes));
  EXPECT_EQ(input()->numberOfNodes(), 4u);
  EXPECT_EQ(input()->numberOfEdges(), 3u);
  EXPECT_TRUE(counts().startsWith("4 nodes, 3 edges")) << counts().toStdString();
  EXPECT_EQ(window_->nodeTable()->model()->rowCount(), 4);
  EXPECT_TRUE(window_->windowTitle().startsWith("people-nodes.csv"));
}

TEST_F(Files, AnEdgeTableOfAnotherNameIsTakenWhenGiven) {
  openFlare();
  const QString nodes = write("people.csv", PeopleNodes);
  const QString links = write("links.csv", PeopleEdges);
  ASSERT_TRUE(window_->opener()->open(nodes, links));
  EXPECT_EQ(input()->numberOfEdges(), 3u);
  // The same node table without the second argument. links.csv still lies beside it, but its name
  // does not match, and the edges given before must not be remembered.
  ASSERT_TRUE(window_->opener()->open(nodes));
  EXPECT_EQ(input()->numberOfEdges(), 0u) << "no people-edges.csv beside it";
}

struct FallbackCase {
  const char* name;
  int hierarchyType;
  // The middle of the status message, between the file's name and ": grouped by".
  const char* why;
};

class Fallback : public Files, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(Fallback, AHierarchyTypeThatDoesNotFitGroupsByTheFirstTextPropertyAndSaysSo) {
  // Edges with a cycle: not a tree. No subgraphs either.
  const QString nodes = write("cyclic-nodes.csv", PeopleNodes);
  // 1, 2 and 3 form a ring and 4 stands alone, so no root reaches every node.
  write("cyclic-edges.csv", "source,target\n1,2\n2,3\n3,1\n");
  // A graph the hierarchy type fits, to begin with: flare is a tree, and
  // gets a subgraph for the graph hierarchy.
  Graph* first = readGraphML(flareGraphML());
  first->addSubGraph("packages")->addNode(first->nodes()[0]);
  // Only grouping by attributes needs a property. "kind" exists in flare and is missing from the
  // people table, which is what makes that case fall back.
  const std::vector<std::string> grouping =
      GetParam().hierarchyType == 0 ? std::vector<std::string>{"kind"} : std::vector<std::string>();
  open(first, {GetParam().hierarchyType, "Squarified Tree Map", grouping, false, "size"});
  // The type must be in force before the second graph opens, or the test could pass without any
  // fallback.
  ASSERT_EQ(viewSettings().hierarchyType, GetParam().hierarchyType);
  // If a box does appear it is answered and its text recorded, so the check below fails with that
  // text.
  BoxAnswerer boxes(QMessageBox::Ok);
  ASSERT_TRUE(window_->opener()->open(nodes));
  EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join("; ").toStdString();
  EXPECT_EQ(viewSettings().hierarchyType, int(ViewSettings::Attributes));
  EXPECT_EQ(viewSettings().groupedBy, std::vector<std::string>{"name"});
  // For GraphRelation this reads "cyclic-nodes.csv is not a tree: grouped by 'name' instead". Only
  // the start is compared, so more may follow it.
  EXPECT_TRUE(statusMessage().startsWith(QString("cyclic-nodes.csv %1: grouped by 'name' instead").arg(GetParam().why)))
      << statusMessage().toStdString();
  // Four people are read, so more than four drawn nodes means that group nodes were added.
  EXPECT_GT(drawn()->numberOfNodes(), input()->numberOfNodes()) << "the groups are drawn";
}

INSTANTIATE_TEST_SUITE_P(Types, Fallback,
                         ::testing::Values(FallbackCase{"GraphHierarchy", 1, "has no subgraphs"},
                                           FallbackCase{"GraphRelation", 2, "is not a tree"},
                                           FallbackCase{"AttributesItLacks", 0, "has no 'kind'"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Files, AFittingHierarchyTypeIsKeptAndAMissingMeasureDropped) {
  const QString nodes = write("tree-nodes.csv", PeopleNodes);
  // These edges form a tree, so the type can stay while the measure "size", which the people lack,
  // cannot.
  write("tree-edges.csv", PeopleEdges);
  openFlare();
  ASSERT_TRUE(window_->opener()->open(nodes));
  EXPECT_EQ(viewSettings().hierarchyType, int(ViewSettings::GraphRelation));
  EXPECT_EQ(viewSettings().measure, "none") << "people have no size";
  // Compared in full, unlike the fallback message: nothing about grouping may be added when the
  // type is kept.
  EXPECT_EQ(statusMessage(), "tree-nodes.csv has no number 'size' to measure by");
}

TEST_F(Files, UnsavedEditsAreAskedAboutBeforeOpening) {
  openFlare();
  editAValue();
  const QString nodes = write("people.csv", PeopleNodes);
  {
    // Each answerer lives in its own block. Two alive at once would both poll, and the first could
    // cancel the box meant for the second.
    BoxAnswerer cancel(QMessageBox::Cancel);
    EXPECT_FALSE(window_->opener()->open(nodes));
    ASSERT_EQ(cancel.texts().size(), 1);
    EXPECT_TRUE(cancel.texts()[0].contains("not saved"));
  }
  // 15 is the node count of flare, 4 that of the people table.
  EXPECT_EQ(input()->numberOfNodes(), 15u) << "cancelled: the graph stays";
  {
    BoxAnswerer discard(QMessageBox::Discard);
    EXPECT_TRUE(window_->opener()->open(nodes));
    EXPECT_EQ(discard.texts().size(), 1);
  }
  EXPECT_EQ(input()->numberOfNodes(), 4u);
  EXPECT_FALSE(window_->edits()->unsaved()) << "a new graph has no edits";
}

TEST_F(Files, UnsavedEditsAreAskedAboutBeforeQuitting) {
  openFlare();
  editAValue();
  BoxAnswerer cancel(QMessageBox::Cancel);
  // close() returns false when the window refuses the close event.
  EXPECT_FALSE(window_->close());
  EXPECT_EQ(cancel.texts().size(), 1);
  EXPECT_TRUE(window_->isVisible());
}

TEST_F(Files, SaveGraphWritesTheEditsAndLeavesNothingToAskAbout) {
  openFlare();
  editAValue();
  QString error;
  const QString path = folder_.filePath("saved.graphml");
  ASSERT_TRUE(window_->saver()->saveTo(path, error)) << error.toStdString();
  EXPECT_FALSE(window_->edits()->unsaved());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // Read back from the file with a fresh parse, so the edit is checked in what was written and not
  // in the graph still in memory.
  std::unique_ptr<Graph> saved(readGraphML(file.readAll().toStdString()));
  ASSERT_NE(saved, nullptr);
  // The edit went to row 0 of the table, which is expected to be the graph's first node.
  EXPECT_EQ(saved->getProperty<StringProperty>("kind")->getNodeValue(saved->nodes()[0]), "edited");
  // Cancel makes the check strict: had a box come up, the opening would be refused as well as the
  // text recorded.
  BoxAnswerer boxes(QMessageBox::Cancel);
  EXPECT_TRUE(window_->opener()->open(write("people.csv", PeopleNodes)));
  EXPECT_TRUE(boxes.texts().isEmpty());
}

// Being saved belongs to a place in the undo history and is not a flag that edits only set. With
// one edit saved, undoing it leaves that place and redoing it returns there.
TEST_F(Files, UndoingAnEditAfterSavingMakesTheGraphUnsavedAgain) {
  openFlare();
  editAValue();
  QString error;
  ASSERT_TRUE(window_->saver()->saveTo(folder_.filePath("saved.graphml"), error));
  window_->undoStack()->undo();
  settle();
  EXPECT_TRUE(window_->edits()->unsaved());
  window_->undoStack()->redo();
  settle();
  EXPECT_FALSE(window_->edits()->unsaved());
}

TEST_F(Files, ADroppedPairOfTablesOpensAsNodesAndEdges) {
  openFlare();
  // Opening a.csv alone would look for a-edges.csv, so this edge table can only come from the drop
  // itself.
  const QString nodes = write("a.csv", PeopleNodes), edges = write("a-links-edges.csv", PeopleEdges);
  QMimeData data;
  // The edge table comes first on purpose: which file holds the nodes must not depend on the order
  // of the drop.
  data.setUrls({QUrl::fromLocalFile(edges), QUrl::fromLocalFile(nodes)});
  // The events keep a pointer to the data without owning it, so the data has to outlive both. The
  // enter event goes first, as in a real drag, and must be accepted.
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window_.get(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window_.get(), &drop);
  settle();
  EXPECT_EQ(input()->numberOfNodes(), 4u);
  EXPECT_EQ(input()->numberOfEdges(), 3u);
}

TEST_F(Files, RecentFilesAndTheWindowsLayoutComeBackAtTheNextStart) {
  openFlare();
  const QString nodes = write("people-nodes.csv", PeopleNodes);
  const QString edges = write("people-edges.csv", PeopleEdges);
  ASSERT_TRUE(window_->opener()->open(nodes));
  window_->resize(910, 640);
  // Hidden so that the layout differs from one where the table shows. Otherwise the last check
  // could not tell a restored layout from a fresh one.
  auto* table = window_->findChild<QDockWidget*>("nodesDock");
  table->hide();
  settle();
  ASSERT_TRUE(window_->close());
  // The first window is gone before the second is made, so what comes back can only have been
  // stored outside it.
  window_.reset();

  // No size is asked for here, so that the 910 by 640 checked below comes from the stored layout.
  openFlare(QSize());
  RecentFiles* recent = window_->findChild<RecentFiles*>();
  ASSERT_NE(recent, nullptr);
  ASSERT_FALSE(recent->entries().isEmpty());
  // An entry is a pair of node table and edge table. The edge table was found by its name and not
  // given, yet it must be remembered too.
  EXPECT_EQ(recent->entries().front().first, QFileInfo(nodes).absoluteFilePath());
  EXPECT_EQ(recent->entries().front().second, QFileInfo(edges).absoluteFilePath());
  EXPECT_EQ(window_->size(), QSize(910, 640));
  EXPECT_FALSE(window_->findChild<QDockWidget*>("nodesDock")->isVisible());
}

}  // namespace
}  // namespace mrv::windowtest
