// Parameter rows on the simulator dialog's edit boxes: applying with read-back, the reset to the
// default after a refusal, the keys and the focus handling.
#include "common/simulation_context.h"
#include "dialogs/dialog_fixture.h"
#include "dialogs/parameter_rows.h"
#include "dialogs/simulator_dialog.h"
#include "support/event_wait.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {
// Drives the open simulator dialog through its edit boxes and compares the box text, the value the
// library holds and the collected messages. SetUp opens the dialog, waits until its window is
// active and keeps its rows in Rows. The tests then find a row by its caption, put text into its
// box and send a key or focus event. It is that event which applies the row, since setting the
// text alone leaves the library's value as it was.
class ParameterRowsTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        Form4->StartDialog(0, 0);
        // Focus moves only in the active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form4, EventWaitLimit));
        Rows = Form4->SimParams;
        // The wrap-around test uses rows 0 to 2. A failed assertion in SetUp keeps the test body
        // from running, so no test indexes a missing row.
        ASSERT_GE(Rows->Editors.size(), 3);
    }

    // The result indexes Labels, Editors and Defaults alike. It is -1 when no caption matches, so
    // callers assert it is at least 0 before using it.
    int RowNamed(const QString& name) const
    {
        for (int row = 0; row < Rows->Labels.size(); ++row)
            if (Rows->Labels[row]->text() == name)
                return row;
        return -1;
    }
    // The cast gives null for an editor that is not a QLineEdit, and callers use the result
    // unchecked, so pass only edit-box rows.
    QLineEdit* Edit(int row) const { return qobject_cast<QLineEdit*>(Rows->Editors[row]); }
    void Type(int row, const QString& text) const { Edit(row)->setText(text); }

    ParameterRows* Rows = nullptr;
};

TEST_F(ParameterRowsTest, EnterSendsTypedTextAndShowsLibrarysOwnText)
{
    const int row = RowNamed("LowerFrequencyLimit");
    ASSERT_GE(row, 0);
    Type(row, " 20 ");
    QTest::keyClick(Edit(row), Qt::Key_Return);
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(LibraryValue(Simulator, "LowerFrequencyLimit"), "20");
    EXPECT_EQ(Edit(row)->text(), "20"); // the library's text, blanks gone
    // Looks the property up again and reads it as a number, so the stored value is checked as well
    // as its text.
    EXPECT_EQ(
        VUMGetDouble(VUMGetValue(VUMFindDataProperty(Simulator, "LowerFrequencyLimit", nullptr))),
        20.0);
}

TEST_F(ParameterRowsTest, AValueTooLongForItsBoxIsShownWholeUnderItsHint)
{
    const int row = RowNamed("LowerFrequencyLimit");
    ASSERT_GE(row, 0);
    const QString description =
        VUMGetShortDescription(VUMFindDataProperty(Simulator, "LowerFrequencyLimit", nullptr));
    EXPECT_EQ(Edit(row)->toolTip(), description); // a short value fits its box
    // A value longer than its box, as a bore list's cones are written.
    const QString written = " 8.00000000000000E-0001";
    // No key follows, so the hint has to change with the text itself. It grows by a second line
    // here and shrinks back to the description once "20" fits again.
    Type(row, written);
    EXPECT_EQ(Edit(row)->toolTip(), description + "\n" + written);
    Type(row, "20");
    EXPECT_EQ(Edit(row)->toolTip(), description);
}

TEST_F(ParameterRowsTest, RefusedValueShowsOneBoxAndBuildTimeDefault)
{
    const int row = RowNamed("FrequencyStep");
    ASSERT_GE(row, 0);
    const QString buildTime = Edit(row)->text();
    // An accepted 3 comes first so that the last accepted value and the build-time text can
    // differ. Without this step the final check could not tell which of them a refusal restores.
    Type(row, "3");
    QTest::keyClick(Edit(row), Qt::Key_Return);
    ASSERT_EQ(Edit(row)->text(), "3");
    ASSERT_TRUE(Messages.empty());

    Type(row, "no number");
    QTest::keyClick(Edit(row), Qt::Key_Return);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].title, "Error when setting parameter");
    EXPECT_EQ(Messages[0].owner, Form4);
    EXPECT_FALSE(Messages[0].text.isEmpty());
    EXPECT_EQ(Edit(row)->text(), buildTime); // not the 3 accepted in between
    // The refusal resets only the box. The library keeps the 3, so box and library may now show
    // different values.
    EXPECT_EQ(LibraryValue(Simulator, "FrequencyStep"), "3");
}

TEST_F(ParameterRowsTest, OverlongAssignmentIsRefusedWithoutReachingTheLibrary)
{
    const int row = RowNamed("HigherFrequencyLimit");
    ASSERT_GE(row, 0);
    const QString before = LibraryValue(Simulator, "HigherFrequencyLimit");
    // The value alone has 1 + 100 = 101 characters, so it is over the limit even before the
    // parameter's name is added.
    Type(row, "1" + QString(100, '0')); // a valid number, but the assignment exceeds 100
    QTest::keyClick(Edit(row), Qt::Key_Return);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].title, "Error when setting parameter");
    EXPECT_TRUE(Messages[0].text.contains("100 characters"));
    EXPECT_EQ(Edit(row)->text(), Rows->Defaults[row]);
    EXPECT_EQ(LibraryValue(Simulator, "HigherFrequencyLimit"), before);
}

TEST_F(ParameterRowsTest, UpAndDownMoveWithWrapAroundWhateverTheModifiers)
{
    const int last = static_cast<int>(Rows->Editors.size()) - 1;
    struct Move
    {
        int from;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int to;
    };
    // Up from row 0 goes to the last row and Down from the last row to row 0. Return and Enter
    // apply the row but stay on it, hence 1 to 1.
    const Move moves[] = {
        {0, Qt::Key_Up, Qt::NoModifier, last},     {last, Qt::Key_Down, Qt::NoModifier, 0},
        {1, Qt::Key_Down, Qt::NoModifier, 2},      {2, Qt::Key_Up, Qt::NoModifier, 1},
        {0, Qt::Key_Up, Qt::ShiftModifier, last},  {last, Qt::Key_Down, Qt::ControlModifier, 0},
        {1, Qt::Key_Return, Qt::ShiftModifier, 1}, {1, Qt::Key_Enter, Qt::KeypadModifier, 1}};
    for (const Move& move : moves) {
        // Setting the focus anew makes each move independent of where the previous one ended.
        Rows->Editors[move.from]->setFocus();
        QTest::keyClick(Rows->Editors[move.from], move.key, move.modifiers);
        EXPECT_EQ(Form4->focusWidget(), Rows->Editors[move.to])
            << "from row " << move.from << " key " << move.key;
    }
    // The boxes still hold their opening values, so applying them along the way must not be
    // refused.
    EXPECT_TRUE(Messages.empty());
}

TEST_F(ParameterRowsTest, UpAppliesTheRowItLeaves)
{
    const int row = RowNamed("LowerFrequencyLimit");
    ASSERT_GE(row, 0);
    Edit(row)->setFocus();
    Type(row, "33");
    // No Return is sent, so the value can reach the library only through leaving the row.
    QTest::keyClick(Edit(row), Qt::Key_Up);
    EXPECT_EQ(LibraryValue(Simulator, "LowerFrequencyLimit"), "33");
}

TEST_F(ParameterRowsTest, OtherKeysReachTheEditor)
{
    Edit(0)->setFocus();
    Edit(0)->setText("1");
    // Puts the cursor behind the 1 with nothing selected, so the typed 5 is appended and gives
    // "15".
    Edit(0)->end(false);
    QTest::keyClick(Edit(0), Qt::Key_5);
    EXPECT_EQ(Edit(0)->text(), "15");
}

TEST_F(ParameterRowsTest, TabAppliesTheRowAndDoesNotSelectTheNextOne)
{
    const int row = RowNamed("LowerFrequencyLimit");
    ASSERT_GE(row, 0);
    const int next = (row + 1) % static_cast<int>(Rows->Editors.size());
    Edit(row)->setFocus();
    Type(row, "44");
    QTest::keyClick(Edit(row), Qt::Key_Tab);
    ASSERT_EQ(Form4->focusWidget(), Rows->Editors[next]);
    EXPECT_EQ(LibraryValue(Simulator, "LowerFrequencyLimit"), "44");
    // A QLineEdit normally selects its whole text when Tab brings the focus, and the next typed
    // key would then replace the value. The rows must suppress that.
    EXPECT_FALSE(Edit(next)->hasSelectedText());
}

TEST_F(ParameterRowsTest, LeavingForAnotherWindowAppliesNothing)
{
    const int row = RowNamed("LowerFrequencyLimit");
    ASSERT_GE(row, 0);
    const QString before = LibraryValue(Simulator, "LowerFrequencyLimit");
    Type(row, "55");
    // The event is sent straight to the box, so no real window switch is needed. The two events
    // differ only in their reason: with 55 typed, the window change leaves the old value and the
    // mouse reason applies 55.
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(Edit(row), &away);
    EXPECT_EQ(LibraryValue(Simulator, "LowerFrequencyLimit"), before);
    QFocusEvent within(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(Edit(row), &within);
    EXPECT_EQ(LibraryValue(Simulator, "LowerFrequencyLimit"), "55");
}
} // namespace
