// The two panels' forms: widgets, layouts, texts, sizes and size policies,
// and the translation context of every text.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QRadioButton>
#include <QSet>
#include <QSpacerItem>
#include <QTranslator>

#include <string>
#include <vector>

#include "HierarchicalConfigWidget.h"
#include "ViewGraphPropertiesSelectionWidget.h"
#include "gui/GraphPropertiesSelectionWidget.h"
#include "support/ViewFixture.h"

using namespace mrv;

namespace {

// AddGlobalTestEnvironment has to run before the tests start, which initialising a namespace-scope
// constant ensures. googletest takes ownership of the environment and deletes it, so nothing here
// may free it.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new test::ApplicationEnvironment);

// What a layout holds, in order: the object name of each widget or layout,
// "spacer" for a spacer.
QStringList itemsOf(const QLayout* layout) {
  // The accessors of a layout item return null for the kinds it is not, so the first non-null one
  // tells the kind. An unnamed widget or layout still adds an empty entry, so it shows up as a
  // mismatch instead of vanishing from the list.
  QStringList items;
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (item->widget() != nullptr)
      items << item->widget()->objectName();
    else if (item->layout() != nullptr)
      items << item->layout()->objectName();
    else if (item->spacerItem() != nullptr)
      items << "spacer";
  }
  return items;
}

// Names the direct children only. A widget's layout is its QObject child too, so isWidgetType()
// keeps layouts out of the list. The order is that of children(), so the expected lists also pin
// the order in which the form parents its widgets.
QStringList widgetChildrenOf(const QObject* parent) {
  QStringList names;
  for (const QObject* child : parent->children())
    if (child->isWidgetType()) names << child->objectName();
  return names;
}

template <typename T>
T* child(const QObject* root, const char* name) {
  // findChild searches the whole tree below root, so callers can pass the top widget for a deeply
  // nested name. The check is an EXPECT because ASSERT cannot be used in a function that returns a
  // value; a failed lookup therefore returns null, and the caller must test for it.
  T* found = root->findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(found, nullptr) << name;
  return found;
}

struct PolicyCase {
  const char* name;
  QSizePolicy::Policy horizontal;
  QSizePolicy::Policy vertical;
};

// Looks each widget up as a plain QWidget, so labels, combo boxes, buttons and group boxes can
// share one table.
void expectPolicies(const QObject* root, const std::vector<PolicyCase>& cases) {
  for (const PolicyCase& c : cases) {
    const QWidget* w = child<QWidget>(root, c.name);
    // child() has already recorded the failure; going on lets the remaining rows be checked in the
    // same run.
    if (w == nullptr) continue;
    EXPECT_EQ(w->sizePolicy().horizontalPolicy(), c.horizontal) << c.name;
    EXPECT_EQ(w->sizePolicy().verticalPolicy(), c.vertical) << c.name;
    // Both stretches are expected to be 0 for every row, so a widget with a stretch cannot be
    // listed here without adding fields to PolicyCase.
    EXPECT_EQ(w->sizePolicy().horizontalStretch(), 0) << c.name;
    EXPECT_EQ(w->sizePolicy().verticalStretch(), 0) << c.name;
  }
}

struct LayoutCase {
  const char* name;
  QStringList items;
};

void expectLayouts(const QObject* root, const std::vector<LayoutCase>& cases) {
  for (const LayoutCase& c : cases) {
    const QLayout* layout = child<QLayout>(root, c.name);
    if (layout == nullptr) continue;
    // The whole list is compared, so a missing, extra or reordered item fails. Nested layouts
    // appear by name only and need a row of their own.
    EXPECT_EQ(itemsOf(layout), c.items) << c.name;
  }
}

// --- the option panel --------------------------------------------------------------

TEST(ConfigPanelForm, TopWidget) {
  HierarchicalConfigWidget panel(nullptr);
  EXPECT_EQ(panel.objectName(), "HierarchicalConfigWidget");
  // The panel is never shown, so this is the size that construction gave it.
  EXPECT_EQ(panel.size(), QSize(456, 688));
  EXPECT_EQ(panel.windowTitle(), "Options");
  EXPECT_EQ(widgetChildrenOf(&panel), (QStringList{"label_2", "layoutComboBox", "line", "frame"}));
  // Nesting layouts does not change a widget's parent. label and measure sit in horizontalLayout
  // inside horizontalLayout_2, yet they are direct children of the frame, because the widget that
  // carries the outermost layout is the parent of all of them.
  EXPECT_EQ(widgetChildrenOf(panel.frame), (QStringList{"label", "measure", "hierarchyType", "bundling", "widget"}));
}

TEST(ConfigPanelForm, Layouts) {
  HierarchicalConfigWidget panel(nullptr);
  auto* grid = qobject_cast<QGridLayout*>(panel.layout());
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->objectName(), "gridLayout");
  // An ASSERT, because the lines below use item 0 without testing that it exists.
  ASSERT_EQ(grid->count(), 1);
  // Starting at -1 keeps an output that was not written from passing for row 0, column 0 or a span
  // of 1.
  int row = -1, column = -1, rowSpan = -1, columnSpan = -1;
  grid->getItemPosition(0, &row, &column, &rowSpan, &columnSpan);
  EXPECT_EQ(QList<int>({row, column, rowSpan, columnSpan}), QList<int>({0, 0, 1, 1}));
  ASSERT_NE(grid->itemAt(0)->layout(), nullptr);
  EXPECT_EQ(grid->itemAt(0)->layout()->objectName(), "verticalLayout");

  // The embedded property panel has a verticalLayout and a verticalLayout_2 as well. These lookups
  // rely on findChild preferring the match nearest the root: this panel's verticalLayout is two
  // levels down and the embedded one three. Renaming or moving a layout can make a row check the
  // other form's layout.
  expectLayouts(&panel, {
                            {"verticalLayout", {"horizontalLayout_3", "line", "frame"}},
                            {"horizontalLayout_3", {"spacer", "label_2", "layoutComboBox", "spacer"}},
                            {"verticalLayout_2", {"horizontalLayout_2", "widget"}},
                            {"horizontalLayout_2", {"horizontalLayout", "hierarchyType", "bundling"}},
                            {"horizontalLayout", {"label", "measure"}},
                        });
  // verticalLayout ends at the frame as a widget; what is inside the frame belongs to the frame's
  // own layout, so this link is not covered by the table above.
  EXPECT_EQ(panel.frame->layout(), panel.verticalLayout_2);
  EXPECT_EQ(panel.verticalLayout_2->contentsMargins(), QMargins(0, 0, 0, 0));
  // Indexes 0 and 3 are the two "spacer" entries of horizontalLayout_3. With the same hint and
  // both Expanding, they share the spare width and keep the label and the combo box in the middle.
  for (int i : {0, 3}) {
    QSpacerItem* spacer = panel.horizontalLayout_3->itemAt(i)->spacerItem();
    ASSERT_NE(spacer, nullptr);
    EXPECT_EQ(spacer->sizeHint(), QSize(40, 20));
    EXPECT_EQ(spacer->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(spacer->sizePolicy().verticalPolicy(), QSizePolicy::Minimum);
  }
}

TEST(ConfigPanelForm, WidgetsAndTexts) {
  HierarchicalConfigWidget panel(nullptr);
  EXPECT_EQ(panel.label_2->text(), "Layout algorithm : ");
  EXPECT_EQ(panel.label->text(), "Measure");
  EXPECT_EQ(panel.bundling->text(), "Bundle edges");
  EXPECT_FALSE(panel.bundling->isChecked());
  EXPECT_EQ(panel.line->frameShape(), QFrame::HLine);
  EXPECT_EQ(panel.line->frameShadow(), QFrame::Sunken);
  EXPECT_EQ(panel.frame->frameShape(), QFrame::StyledPanel);
  EXPECT_EQ(panel.frame->frameShadow(), QFrame::Raised);
  QStringList types;
  for (int i = 0; i < panel.hierarchyType->count(); ++i) types << panel.hierarchyType->itemText(i);
  // The order counts as much as the texts: the connection test below selects entries by index, 0
  // for "use attributes" and 1 for "use graph hierarchy".
  EXPECT_EQ(types, (QStringList{"use attributes", "use graph hierarchy", "use graph relation"}));
  EXPECT_EQ(panel.measure->count(), 0);
  // metaObject() is virtual, so this names the class of the object really created, with its
  // namespace. A class without the Q_OBJECT macro would report its base class here.
  EXPECT_STREQ(panel.widget->metaObject()->className(), "mrv::ViewGraphPropertiesSelectionWidget");
  EXPECT_EQ(panel.widget->parentWidget(), panel.frame);
  // Of these three, only "widget" expands vertically, so it can take the height that the row above
  // it does not need.
  expectPolicies(&panel, {{"label", QSizePolicy::Minimum, QSizePolicy::Preferred},
                          {"hierarchyType", QSizePolicy::Maximum, QSizePolicy::Fixed},
                          {"widget", QSizePolicy::Preferred, QSizePolicy::Expanding}});
}

TEST(ConfigPanelForm, HierarchyTypeIsConnectedToItsSlot) {
  HierarchicalConfigWidget panel(nullptr);
  // A combo box signals its index only when it changes, and index 0 is current once the first item
  // has been added. Moving to 1 and then back to 0 makes both calls real changes; starting with 0
  // would send nothing. The effect is read from the embedded panel's group box.
  panel.hierarchyType->setCurrentIndex(1);
  EXPECT_FALSE(panel.widget->groupBox->isEnabled());
  panel.hierarchyType->setCurrentIndex(0);
  EXPECT_TRUE(panel.widget->groupBox->isEnabled());
}

// --- the property panel ---------------------------------------------------------------

TEST(PropertyPanelForm, TopWidget) {
  ViewGraphPropertiesSelectionWidget panel;
  EXPECT_EQ(panel.objectName(), "ViewGraphPropertiesSelectionWidgetData");
  EXPECT_EQ(panel.size(), QSize(344, 693));
  EXPECT_EQ(panel.windowTitle(), "Properties");
  EXPECT_EQ(widgetChildrenOf(&panel), (QStringList{"groupBox2", "groupBox"}));
  EXPECT_EQ(widgetChildrenOf(panel.groupBox2), (QStringList{"nodesButton", "edgesButton"}));
  EXPECT_EQ(widgetChildrenOf(panel.groupBox), (QStringList{"graphPropertiesSelectionWidget"}));

  // The parent is declared first so that it is destroyed last. The child then removes itself from
  // the parent before the parent goes; in the other order the parent would delete an object that
  // lives on the stack.
  QWidget parent;
  ViewGraphPropertiesSelectionWidget inside(&parent);
  EXPECT_EQ(inside.parentWidget(), &parent);
}

TEST(PropertyPanelForm, Layouts) {
  ViewGraphPropertiesSelectionWidget panel;
  ASSERT_NE(panel.layout(), nullptr);
  EXPECT_EQ(panel.layout()->objectName(), "verticalLayout");
  EXPECT_EQ(panel.groupBox2->layout(), panel.horizontalLayout_4);
  EXPECT_EQ(panel.groupBox->layout(), panel.verticalLayout_2);
  expectLayouts(&panel, {
                            {"verticalLayout", {"groupBox2", "groupBox"}},
                            {"horizontalLayout_4", {"horizontalLayout_5"}},
                            {"horizontalLayout_5", {"nodesButton", "edgesButton"}},
                            {"verticalLayout_2", {"graphPropertiesSelectionWidget"}},
                        });
  // horizontalLayout_4 holds a single item, so its spacing separates nothing yet. The visible gap
  // between the two buttons is the 120 of horizontalLayout_5.
  EXPECT_EQ(panel.horizontalLayout_4->spacing(), 9);
  EXPECT_EQ(panel.horizontalLayout_5->spacing(), 120);
}

TEST(PropertyPanelForm, WidgetsAndTexts) {
  ViewGraphPropertiesSelectionWidget panel;
  EXPECT_EQ(panel.groupBox2->title(), "Pick data location from graph : ");
  EXPECT_EQ(panel.groupBox->title(), "Select graph properties : ");
  EXPECT_EQ(panel.groupBox2->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
  EXPECT_EQ(panel.groupBox->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
  EXPECT_EQ(panel.groupBox2->minimumSize(), QSize(24, 55));
  EXPECT_EQ(panel.nodesButton->text(), "nodes");
  EXPECT_EQ(panel.edgesButton->text(), "edges");
  EXPECT_TRUE(panel.nodesButton->isChecked());
  EXPECT_FALSE(panel.edgesButton->isChecked());
  EXPECT_EQ(panel.graphPropertiesSelectionWidget->listType(), StringsListSelectionWidget::SIMPLE_LIST);
  EXPECT_STREQ(panel.graphPropertiesSelectionWidget->metaObject()->className(),
               "mrv::GraphPropertiesSelectionWidget");
  expectPolicies(&panel, {{"groupBox2", QSizePolicy::Preferred, QSizePolicy::Fixed},
                          {"nodesButton", QSizePolicy::Expanding, QSizePolicy::Fixed},
                          {"edgesButton", QSizePolicy::Expanding, QSizePolicy::Fixed},
                          {"groupBox", QSizePolicy::Expanding, QSizePolicy::Expanding}});
  // click() toggles the button as a user's press would. The nodes button was checked above and is
  // not touched here, so it can only be unchecked through the exclusion.
  panel.edgesButton->click();
  EXPECT_FALSE(panel.nodesButton->isChecked()) << "the two buttons exclude each other";
}

TEST(PropertyPanelForm, EmbeddedInTheOptionPanelItIsNamedWidget) {
  HierarchicalConfigWidget panel(nullptr);
  // The embedding form replaces the name the panel gives itself,
  // "ViewGraphPropertiesSelectionWidgetData" when it stands alone. The policy and layout tables
  // above find the panel under the new name.
  EXPECT_EQ(panel.widget->objectName(), "widget");
}

// --- translation ---------------------------------------------------------------------

// Answers every text with a marked copy and notes the context it was asked in.
class RecordingTranslator : public QTranslator {
 public:
  QString translate(const char* context, const char* sourceText, const char* disambiguation,
                    int) const override {
    // A null string tells Qt that this translator has no answer, so it falls back to the source
    // text. Empty texts are thus neither marked nor recorded.
    if (sourceText == nullptr || *sourceText == '\0') return QString();
    // The key is context, text and disambiguation joined by bars. A text without disambiguation
    // ends in a bar, as in "HierarchicalConfigWidget|Options|".
    requests.insert(QString::fromUtf8(context) + "|" + QString::fromUtf8(sourceText) + "|" +
                    QString::fromUtf8(disambiguation == nullptr ? "" : disambiguation));
    return "~" + QString::fromUtf8(sourceText);
  }
  // A QTranslator with no file loaded reports itself empty, and installTranslator refuses an empty
  // one; without this override translate() would never be asked.
  bool isEmpty() const override { return false; }
  // Mutable because translate() is const in QTranslator and still has to record.
  mutable QSet<QString> requests;
};

TEST(PanelTranslation, EveryTextIsTranslatedInItsFormsContext) {
  RecordingTranslator translator;
  // Installed before the panel is built, because the texts are requested during construction, and
  // removed right after it. The checks on the widgets below therefore also need the marked texts
  // to stay once the translator is gone.
  QCoreApplication::installTranslator(&translator);
  HierarchicalConfigWidget panel(nullptr);
  QCoreApplication::removeTranslator(&translator);

  const QSet<QString> expected = {
      "HierarchicalConfigWidget|Options|",
      "HierarchicalConfigWidget|Layout algorithm : |",
      "HierarchicalConfigWidget|Squarified Tree Map|",
      "HierarchicalConfigWidget|Geo Treemap|",
      "HierarchicalConfigWidget|SunBurst|",
      "HierarchicalConfigWidget|Bubble Tree|",
      "HierarchicalConfigWidget|Improved Walker|",
      "HierarchicalConfigWidget|Tree Radial|",
      "HierarchicalConfigWidget|Measure|",
      "HierarchicalConfigWidget|use attributes|",
      "HierarchicalConfigWidget|use graph hierarchy|",
      "HierarchicalConfigWidget|use graph relation|",
      "HierarchicalConfigWidget|Bundle edges|",
      "ViewGraphPropertiesSelectionWidgetData|Properties|",
      "ViewGraphPropertiesSelectionWidgetData|Pick data location from graph : |",
      "ViewGraphPropertiesSelectionWidgetData|nodes|",
      "ViewGraphPropertiesSelectionWidgetData|edges|",
      "ViewGraphPropertiesSelectionWidgetData|Select graph properties : |",
  };
  // Only looks for the expected requests, so further ones, such as Qt's own, do not fail the test.
  // A new text in either form has to be added to the set by hand.
  for (const QString& request : expected) EXPECT_TRUE(translator.requests.contains(request)) << request.toStdString();
  // A recorded request shows only that a text was asked for; the "~" shows that the answer reached
  // the widget.
  EXPECT_EQ(panel.windowTitle(), "~Options");
  EXPECT_EQ(panel.widget->groupBox->title(), "~Select graph properties : ");
  // The top item is the translated first layout, like the list below it.
  EXPECT_EQ(panel.layoutComboBox->itemText(0), "~Squarified Tree Map");
}

}  // namespace
