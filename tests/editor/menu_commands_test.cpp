// The commands on the window: New on an empty canvas, Snap to grid, About, Exit.
#include "common/simulation_context.h"
#include "dialogs/about_box.h"
#include "editor/editor_fixture.h"
#include "editor/undo_history.h"
#include "model/circuit_capture.h"

#include <QLabel>
#include <QUndoStack>

namespace {

using CommandsTest = EditorTest;

} // namespace

TEST_F(CommandsTest, NewOnAnEmptyCanvasKeepsTheHint)
{
    // The copy is deep, so anything New draws into ScreenBitmap cannot alter the picture it is
    // compared with, pixel by pixel.
    const QImage before = ScreenBitmap->Image().copy();
    Form1->New1Click();
    EXPECT_EQ(ScreenBitmap->Image(), before);
    EXPECT_TRUE(Messages.empty());
}

TEST_F(CommandsTest, RemoveElementWithoutACurrentElementOnlyRefreshes)
{
    Block("A", {80, 60});
    // Cleared after Block has run, so the command finds no current element whatever making the
    // block left there. The count below then shows that the block on the canvas is not removed in
    // its place.
    CurrentElement = nullptr;
    Form1->RemoveElement1Click();
    EXPECT_EQ(Elements.size(), 1u);
}

TEST_F(CommandsTest, SnapToGridTogglesTheCheckMarkAndTheSetting)
{
    EXPECT_FALSE(Form1->SnaptoGrid1->isChecked());
    EXPECT_FALSE(SnapToGrid);
    // trigger() goes through the menu action as a user's click would. The check mark and the
    // global are read after each toggle, so one falling out of step with the other shows up.
    Form1->SnaptoGrid1->trigger();
    EXPECT_TRUE(Form1->SnaptoGrid1->isChecked());
    EXPECT_TRUE(SnapToGrid);
    Form1->SnaptoGrid1->trigger();
    EXPECT_FALSE(Form1->SnaptoGrid1->isChecked());
    EXPECT_FALSE(SnapToGrid);
}

TEST_F(CommandsTest, DraggingWithTheGridCentresBlocksOnCells)
{
    TgraphicElement* a = Block("A", {100, 100});
    Form1->SnaptoGrid1Click();
    // The drag takes hold of the block at its centre and lets go at (135, 147). With the grid on,
    // the centre ends at (130, 150): 5 back in x and 3 on in y.
    Drag(Body(a), {135, 147});
    EXPECT_EQ(a->Left + (a->Right - a->Left) / 2, 130);
    EXPECT_EQ(a->Top + (a->Bottom - a->Top) / 2, 150);
}

TEST_F(CommandsTest, AboutShowsTheOneAboutBox)
{
    EXPECT_FALSE(Form5->isVisible());
    Form1->About1->trigger();
    EXPECT_TRUE(Form5->isVisible());
    // The pointer is kept across the second About, which must show this same box again instead of
    // making another.
    TForm5* first = Form5;
    Form1->About1->trigger();
    EXPECT_EQ(Form5, first);
    EXPECT_EQ(Form5->windowTitle(), "About");
    EXPECT_EQ(Form5->size(), QSize(213, 222));
    const auto* title = Form5->findChild<QLabel*>("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Kalvori v 1.0");
    EXPECT_EQ(title->pos(), QPoint(56, 8));
    const auto* licence = Form5->findChild<QLabel*>("Licence");
    ASSERT_NE(licence, nullptr);
    EXPECT_TRUE(licence->text().contains("MIT"));
    // The count is exact, so a label added to the box has to be counted here too.
    EXPECT_EQ(Form5->findChildren<QLabel*>().size(), 5);
    // Every text fits in its place inside the box.
    for (const QLabel* label : Form5->findChildren<QLabel*>()) {
        const QRect place = label->geometry();
        // The height of a wrapped text depends on the width it is given, so it is asked for at the
        // label's real width; a single line has a fixed size hint.
        const int needed =
            label->wordWrap() ? label->heightForWidth(place.width()) : label->sizeHint().height();
        EXPECT_LE(needed, place.height()) << label->objectName().toStdString();
        EXPECT_LE(place.right(), 213) << label->objectName().toStdString();
        if (!label->wordWrap()) {
            EXPECT_LE(place.x() + label->sizeHint().width(), 213)
                << label->objectName().toStdString();
        }
    }
}

TEST_F(CommandsTest, ExitClosesTheMainWindow)
{
    Form1->Exit1->trigger();
    EXPECT_FALSE(Form1->isVisible());
}

// The File menu's New and Exit answer Ctrl+N and Ctrl+Q, though their items show no key.
TEST_F(CommandsTest, CtrlNStartsANewCircuitAndCtrlQEnds)
{
    // Qt matches shortcuts only in the active window, so the keys below would do nothing without
    // this wait.
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1, EventWaitLimit));
    TgraphicElement* a = Block("A", {100, 100});
    Drag(Body(a), {200, 120}); // a change, for Exit to ask about
    // The answer must be set before the key is sent, because keyClick returns only after the event
    // has been handled. Questions keeps counting through the test: Exit asks the first, New the
    // second.
    QuestionAnswer = QMessageBox::Cancel;
    QTest::keyClick(Form1, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(Questions.size(), 1u);
    EXPECT_TRUE(Form1->isVisible());
    QuestionAnswer = QMessageBox::Discard;
    QTest::keyClick(Form1, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(Questions.size(), 2u);
    EXPECT_TRUE(Elements.empty());
}

// Ctrl+D and Delete act on the block under the pointer, which the status bar names with its
// values; each is a step of its own.
TEST_F(CommandsTest, TheBlockUnderThePointerIsDescribedDuplicatedAndRemoved)
{
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1, EventWaitLimit));
    TgraphicElement* tube = Block("Tube1", {100, 60}, "Cylinder");
    // The radius is given as an expression on purpose: the status bar must show the text 0.75*2,
    // not the value 1.5.
    ASSERT_NE(VUMSetParameter(Simulator, "Tube1.length = 42; Tube1.radius = 0.75*2"), nullptr);
    // Over an empty place there is nothing to duplicate, so the action is disabled and its
    // shortcut leaves the single block alone.
    Move({400, 200});
    EXPECT_EQ(Form1->PointerBlockLabel->text(), "");
    EXPECT_FALSE(Form1->DuplicateBlock1->isEnabled());
    QTest::keyClick(Form1, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(Elements.size(), 1u);

    Move(Body(tube));
    EXPECT_EQ(Form1->PointerBlockLabel->text(), "Tube1 (Cylinder): length = 42, radius = 0.75*2");
    QTest::keyClick(Form1, Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(Elements.size(), 2u);
    TgraphicElement* copy = Elements[1];
    // Both blocks are captured so that their parameters can be compared as a whole; the names are
    // checked apart because they must differ.
    format::CircuitBlock copied = CaptureBlock(*copy);
    format::CircuitBlock original = CaptureBlock(*tube);
    EXPECT_EQ(copied.Name, "Tube2");
    EXPECT_EQ(copied.Prototype, "Cylinder");
    EXPECT_TRUE(copied.Parameters == original.Parameters);
    EXPECT_GT(copy->Top, tube->Bottom); // neither covers the other
    EXPECT_EQ(Form1->Undo1->text(), "&Undo Duplicate Block");
    Form1->Undo1->trigger();
    EXPECT_EQ(Elements.size(), 1u);
    Form1->Redo1->trigger();
    ASSERT_EQ(Elements.size(), 2u);

    // The block is fetched from Elements again, since undo took the duplicate out and `copy` need
    // not point at the one redo put back.
    Move(Body(Elements[1]));
    QTest::keyClick(Form1, Qt::Key_Delete);
    ASSERT_EQ(Elements.size(), 1u);
    EXPECT_EQ(Elements[0]->GetName(), "Tube1");
    EXPECT_EQ(Form1->Undo1->text(), "&Undo Remove Block");
    // The pointer has not moved since the removal, so the label has to be emptied by the command
    // itself.
    EXPECT_EQ(Form1->PointerBlockLabel->text(), "");
    Form1->Undo1->trigger();
    EXPECT_EQ(Elements.size(), 2u);
}
