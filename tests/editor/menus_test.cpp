// The menus of the main window as the user sees them: the captions in their order, and what
// choosing each item does.
#include "dialogs/about_box.h"
#include "dialogs/element_dialog.h"
#include "dialogs/simulator_dialog.h"
#include "editor/editor_fixture.h"
#include "fingerings/fingerings_window.h"
#include "platform/file_chooser.h"
#include "simulation/calculation.h"

#include <QMenuBar>
#include <QTest>
#include <functional>
#include <ostream>

namespace {

// Both file choosers are swapped for functions that note the filter they were given and return an
// empty optional, so an item that asks for a file ends as if the user had cancelled. The tests
// build a circuit or a window list through the editor fixture, trigger a menu action and then look
// at the global windows, the element and wire lists, and Filters.
class MenusTest : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // Setting a chooser returns the one it replaces, which is kept here so that TearDown can
        // put it back.
        previousChooser = platform::SetFileChooser([this](QWidget*, const QString& filter) {
            Filters.push_back(filter);
            return std::optional<QString>();
        });
        previousSaveChooser =
            platform::SetSaveFileChooser([this](QWidget*, const QString& filter, const QString&) {
                // Both choosers write to the one list, so comparing the whole list with a single
                // filter also proves that the item asked just once.
                Filters.push_back(filter);
                return std::optional<QString>();
            });
    }
    void TearDown() override
    {
        // The installed functions capture this fixture, so they have to be gone before it is
        // destroyed; a later call would write to a dead Filters.
        platform::SetSaveFileChooser(previousSaveChooser);
        platform::SetFileChooser(previousChooser);
        EditorTest::TearDown();
    }

    // The captions of a menu in order, "-" for a separator.
    static QStringList Captions(const QMenu* menu)
    {
        QStringList captions;
        for (const QAction* action : menu->actions())
            captions << (action->isSeparator() ? QString("-") : action->text());
        return captions;
    }
    // Compares the whole text, access-key ampersand included, and returns the first match or null
    // when no action has that caption.
    static QAction* Item(const QMenu* menu, const QString& caption)
    {
        for (QAction* action : menu->actions())
            if (action->text() == caption)
                return action;
        return nullptr;
    }

public:
    // The filters the file chooser was opened with.
    QStringList Filters;

private:
    platform::FileChooser previousChooser;
    platform::SaveFileChooser previousSaveChooser;
};

TEST_F(MenusTest, CaptionsInTheirOrder)
{
    EXPECT_EQ(Form1->windowTitle(), "Circuit");
    EXPECT_EQ(Form1->PaintBox1->size(), QSize(697, 242));
    QStringList bar;
    // The ampersands are part of the expected text, so a changed access key fails here just as a
    // changed word or order does.
    for (const QAction* action : Form1->menuBar()->actions())
        bar << action->text();
    EXPECT_EQ(bar, QStringList({"&File", "&Edit", "&Instrument", "&Options", "&Window", "&Help"}));
    // The circuit-file items come in after New; the import items and Exit keep their order.
    EXPECT_EQ(Captions(Form1->File1),
              QStringList({"&New", "&Open...", "&Recent files", "&Save", "Save &As...", "-",
                           "Open &instrument file...", "Open &bore list...", "-", "E&xit"}));
    EXPECT_EQ(Captions(Form1->Edit1),
              QStringList({"&Undo", "&Redo", "-", "&Duplicate Block", "Re&move Block"}));
    // QKeySequence parses the text, so these lines compare keys and not spellings.
    EXPECT_EQ(Form1->DuplicateBlock1->shortcut(), QKeySequence("Ctrl+D"));
    EXPECT_EQ(Form1->RemoveBlock1->shortcut(), QKeySequence("Del"));
    EXPECT_EQ(Form1->OpenCircuit1->shortcut(), QKeySequence("Ctrl+O"));
    EXPECT_EQ(Form1->Save1->shortcut(), QKeySequence("Ctrl+S"));
    EXPECT_EQ(Form1->SaveAs1->shortcut(), QKeySequence("Ctrl+Shift+S"));
    EXPECT_EQ(Form1->Undo1->shortcut(), QKeySequence("Ctrl+Z"));
    EXPECT_EQ(Form1->Redo1->shortcut(), QKeySequence("Ctrl+Shift+Z"));
    EXPECT_EQ(Captions(Form1->Instrument1), QStringList({"&Bore...", "&Fingerings..."}));
    EXPECT_EQ(Captions(Form1->Options1), QStringList({"&Snap to grid"}));
    EXPECT_EQ(Captions(Form1->Help1), QStringList({"&About..."}));
    EXPECT_EQ(Captions(Form1->paintboxPopup),
              QStringList({"Add Element", "-", "Simulator properties", "-", "Remove all"}));
    EXPECT_EQ(Captions(Form1->elementPopup),
              QStringList({"Properties", "-", "Calculate Impedance", "Simulator properties", "-",
                           "Remove Element", "Remove all"}));
}

// An item of a menu, and what choosing it must have done on a canvas with two wired blocks, the
// first of them the current element.
struct ItemCase
{
    // The object name of the menu, by which findChild looks it up; it is not the caption seen in
    // the menu bar.
    const char* menu;
    const char* caption;
    // Called after the action has been triggered. The block is the current element "A"; an item
    // that removes blocks may have destroyed it, so the checks for those items leave the pointer
    // alone.
    std::function<void(const MenusTest& test, TgraphicElement* block)> expect;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing case as, for example,
// "File1: &New". It has to stay in the namespace of ItemCase to be found.
void PrintTo(const ItemCase& item, std::ostream* out)
{
    *out << item.menu << ": " << item.caption;
}

// Adds just the parameter interface, because MenusTest already brings the GoogleTest base class
// and TestWithParam would bring a second one.
class MenuItemTest : public MenusTest, public ::testing::WithParamInterface<ItemCase>
{
};

// Shared by New and the "Remove all" item of both popup menus. The circuit starts with two blocks
// and a wire, so a wire left behind without its blocks fails too.
void RemovesAll(const MenusTest&, TgraphicElement*)
{
    EXPECT_TRUE(Elements.empty());
    EXPECT_TRUE(Connections.empty());
}

void OpensTheSimulatorDialog(const MenusTest&, TgraphicElement*)
{
    EXPECT_TRUE(Form4->isVisible());
}

const ItemCase ItemCases[] = {
    {"File1", "&New", RemovesAll},
    {"File1", "&Open...",
     [](const MenusTest& test, TgraphicElement*) {
         // Filters is public in the fixture because these functions stand outside the class and
         // reach it through a plain reference.
         EXPECT_EQ(test.Filters, QStringList({"Kalvori circuit (*.kalvori)|*.kalvori"}));
         // The chooser gave no file, so the circuit on the canvas must be left as it was.
         EXPECT_EQ(Elements.size(), 2u);
     }},
    {"File1", "&Save",
     [](const MenusTest& test, TgraphicElement*) {
         // No file yet: Save asks where, as Save As does.
         EXPECT_EQ(test.Filters, QStringList({"Kalvori circuit (*.kalvori)|*.kalvori"}));
     }},
    {"File1", "Save &As...",
     [](const MenusTest& test, TgraphicElement*) {
         EXPECT_EQ(test.Filters, QStringList({"Kalvori circuit (*.kalvori)|*.kalvori"}));
     }},
    {"File1", "Open &instrument file...",
     [](const MenusTest& test, TgraphicElement*) {
         // The filter alternates a description and its pattern, separated by bars: two pairs here,
         // the second matching files of any extension.
         EXPECT_EQ(test.Filters,
                   QStringList({"Instrument files (*.ins)|*.ins|Instrument files (*.*)|*.*"}));
     }},
    {"File1", "Open &bore list...",
     [](const MenusTest& test, TgraphicElement*) {
         EXPECT_EQ(test.Filters,
                   QStringList({"Bore list files (*.txt)|*.txt|Bore list files (*.*)|*.*"}));
     }},
    {"File1", "E&xit",
     [](const MenusTest&, TgraphicElement*) { EXPECT_FALSE(Form1->isVisible()); }},
    {"Instrument1", "&Fingerings...",
     [](const MenusTest&, TgraphicElement*) { EXPECT_TRUE(FingeringsView->isVisible()); }},
    {"Options1", "&Snap to grid",
     [](const MenusTest&, TgraphicElement*) { EXPECT_TRUE(SnapToGrid); }},
    {"Help1", "&About...",
     [](const MenusTest&, TgraphicElement*) { EXPECT_TRUE(Form5->isVisible()); }},
    {"paintboxPopup", "Add Element",
     [](const MenusTest&, TgraphicElement*) {
         EXPECT_TRUE(Form2->isVisible());
         EXPECT_EQ(Form2->windowTitle(), "Create new element");
         // The new block is on the canvas while its dialog is still open: two from the set-up plus
         // one.
         EXPECT_EQ(Elements.size(), 3u);
     }},
    {"paintboxPopup", "Simulator properties", OpensTheSimulatorDialog},
    {"paintboxPopup", "Remove all", RemovesAll},
    {"elementPopup", "Properties",
     [](const MenusTest&, TgraphicElement* block) {
         EXPECT_TRUE(Form2->isVisible());
         EXPECT_EQ(Form2->windowTitle(), "Element properties");
         EXPECT_EQ(Form2->EditedElement, block);
     }},
    {"elementPopup", "Calculate Impedance",
     [](const MenusTest&, TgraphicElement*) {
         // The calculation outlives the call to trigger, so it must exist here. The wait then runs
         // the event loop until it is gone, for two minutes at the longest, and the fixture is not
         // torn down under a running calculation.
         EXPECT_NE(Calculation, nullptr);
         EXPECT_TRUE(QTest::qWaitFor([] { return !Calculation; }, 120000));
     }},
    {"elementPopup", "Simulator properties", OpensTheSimulatorDialog},
    {"elementPopup", "Remove Element",
     [](const MenusTest&, TgraphicElement*) {
         // An ASSERT because the next line indexes the list. "A" was the current element, so "B"
         // stays and the wire between them goes.
         ASSERT_EQ(Elements.size(), 1u);
         EXPECT_EQ(Elements[0]->GetName(), "B");
         EXPECT_TRUE(Connections.empty());
     }},
    {"elementPopup", "Remove all", RemovesAll},
};

TEST_P(MenuItemTest, RunsItsCommand)
{
    const ItemCase& item = GetParam();
    TgraphicElement* block = Block("A", {100, 100}, "Cylinder");
    Wire(block, Block("B", {300, 100}, "Cylinder"));
    // No popup is opened by a mouse press here, so the block that the element items act on is set
    // by hand.
    CurrentElement = block;
    // findChild gives null for an unknown name and Item reads the menu at once, so the first field
    // of a row must name an existing menu.
    QAction* action = Item(Form1->findChild<QMenu*>(item.menu), item.caption);
    ASSERT_NE(action, nullptr) << item.menu << " " << item.caption;
    // A disabled action ignores trigger, so an item that is wrongly greyed out shows up as a
    // failed expectation.
    action->trigger();
    item.expect(*this, block);
}

// The cases are numbered by their place in the table, so a row put in the middle shifts the test
// names after it.
INSTANTIATE_TEST_SUITE_P(EveryItem, MenuItemTest, ::testing::ValuesIn(ItemCases));

// The Window menu lists what is open, minimised or not, and nothing hidden; choosing a window
// brings it back.
TEST_F(MenusTest, TheWindowMenuListsTheOpenWindowsAndBringsOneBack)
{
    Form5->show();
    auto* other = new QWidget(nullptr, Qt::Window); // any window of the program
    // The bare ampersand is on purpose: in a menu it would mark an access key, so the list has to
    // double it.
    other->setWindowTitle("Tuning & more");
    other->showMinimized();
    ASSERT_TRUE(other->isMinimized());
    // The list is rebuilt when the menu is about to open; the signal is emitted by hand because
    // the menu is never popped up.
    emit Form1->Window1->aboutToShow();
    EXPECT_EQ(Captions(Form1->Window1), QStringList({"Circuit", "About", "Tuning && more"}));

    Item(Form1->Window1, "Tuning && more")->trigger();
    EXPECT_FALSE(other->isMinimized());
    EXPECT_TRUE(other->isVisible());
    // The widget has no parent, so the test deletes it, which also takes it off the next list.
    delete other;
    Form5->hide();
    emit Form1->Window1->aboutToShow();
    EXPECT_EQ(Captions(Form1->Window1), QStringList({"Circuit"}));
}

} // namespace
