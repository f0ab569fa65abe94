// The three menus of the main window, item by item.
#include "editor/editor_fixture.h"

#include <QMenuBar>

using MenusTest = WindowsTest;

namespace {

struct Item
{
    const char* name;
    const char* caption; // "-": a separator
};

void ExpectItems(QMenu* menu, std::vector<Item> expected)
{
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), qsizetype(expected.size())) << menu->objectName().toStdString();
    for (size_t i = 0; i < expected.size(); ++i) {
        QAction* action = actions[qsizetype(i)];
        EXPECT_EQ(action->objectName(), expected[i].name);
        if (QString(expected[i].caption) == "-")
            EXPECT_TRUE(action->isSeparator()) << expected[i].name;
        else
            EXPECT_EQ(action->text(), expected[i].caption) << expected[i].name;
        EXPECT_TRUE(action->isEnabled());
        EXPECT_FALSE(action->isChecked());
        EXPECT_TRUE(action->shortcut().isEmpty());
    }
}

} // namespace

TEST_F(MenusTest, MainMenuBar)
{
    const QList<QAction*> bar = Form1->menuBar()->actions();
    ASSERT_EQ(bar.size(), 3);
    EXPECT_EQ(bar[0]->text(), "&File");
    EXPECT_EQ(bar[1]->text(), "&Options");
    EXPECT_EQ(bar[2]->text(), "&Help");
    ExpectItems(Form1->File1, {{"New1", "&New"},
                               {"N5", "-"},
                               {"Open1", "Open &instrument file..."},
                               {"Openborelist1", "Open &bore list..."},
                               {"N7", "-"},
                               {"Exit1", "E&xit"}});
    ExpectItems(Form1->Options1, {{"SnaptoGrid1", "&Snap to grid"}});
    ExpectItems(Form1->Help1, {{"About1", "&About..."}});
    EXPECT_EQ(Form1->windowTitle(), "Circuit");
    EXPECT_EQ(Form1->PaintBox1->size(), QSize(697, 242));
}

TEST_F(MenusTest, PopupMenus)
{
    ExpectItems(Form1->paintboxPopup, {{"AddElement1", "Add Element"},
                                       {"N3", "-"},
                                       {"Simulator1", "Simulator properties"},
                                       {"N4", "-"},
                                       {"Simulatorproperties1", "Remove all"}});
    ExpectItems(Form1->elementPopup, {{"Properties1", "Properties"},
                                      {"N1", "-"},
                                      {"CalcImpedance", "Calculate Impedance"},
                                      {"Simulatorproperties3", "Simulator properties"},
                                      {"N2", "-"},
                                      {"RemoveElement1", "Remove Element"},
                                      {"Removeall1", "Remove all"}});
}
