// The simulator properties dialog: its rows, layout, "Ok" and "Cancel".
#include "common/simulation_context.h"
#include "dialogs/dialog_fixture.h"
#include "dialogs/parameter_rows.h"
#include "dialogs/simulator_dialog.h"
#include "support/event_wait.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {
using SimulatorDialogTest = DialogTest;

// The captions the dialog must show. The layout test compares them as a set, so their order here
// is free, but the count of six is repeated in that test's pattern and button position.
const QStringList SimulatorParameters{"LowerFrequencyLimit", "HigherFrequencyLimit",
                                      "FrequencyStep",       "NumberOfModes",
                                      "Temperature",         "Losses"};

int RowNamed(const QString& name)
{
    const ParameterRows* rows = Form4->SimParams;
    for (int row = 0; row < rows->Labels.size(); ++row)
        if (rows->Labels[row]->text() == name)
            return row;
    return -1;
}

// Applies the row by a direct call, without key or focus events. A failed assertion returns only
// from this function, so the calling test carries on with the failure recorded.
void SetRow(const QString& name, const QString& value)
{
    const int row = RowNamed(name);
    ASSERT_GE(row, 0) << name.toStdString();
    auto* edit = qobject_cast<QLineEdit*>(Form4->SimParams->Editors[row]);
    edit->setText(value);
    Form4->ApplySimulatorParameter(row);
}

TEST_F(SimulatorDialogTest, OneEditBoxRowPerSimulatorParameterLaidOutTwentyPixelsApart)
{
    Form4->StartDialog(-500, 9000);
    const ParameterRows* rows = Form4->SimParams;
    ASSERT_EQ(rows->Editors.size(), SimulatorParameters.size());
    ASSERT_EQ(rows->Labels.size(), rows->Editors.size());
    QSet<QString> captions;
    for (int row = 0; row < rows->Editors.size(); ++row) {
        const QString caption = rows->Labels[row]->text();
        // A set drops duplicates, so with six rows asserted a repeated caption would leave fewer
        // than six entries and fail the comparison below.
        captions.insert(caption);
        auto* edit = qobject_cast<QLineEdit*>(rows->Editors[row]);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), LibraryValue(Simulator, caption));
        EXPECT_EQ(rows->Defaults[row], edit->text());
        // The boxes are as high as the row step, so they touch: row 2 has its box at 2 + 40 = 42
        // and its label at 45.
        EXPECT_EQ(edit->geometry(), QRect(160, 2 + 20 * row, 65, 20));
        EXPECT_EQ(rows->Labels[row]->pos(), QPoint(2, 5 + 20 * row));
        EXPECT_FALSE(edit->toolTip().isEmpty());
        EXPECT_EQ(rows->Labels[row]->toolTip(), edit->toolTip());
    }
    EXPECT_EQ(captions, QSet<QString>(SimulatorParameters.begin(), SimulatorParameters.end()));
    // The undo text is a single string with one "name = value; " per parameter, including the
    // blank after the last semicolon.
    EXPECT_TRUE(
        QRegularExpression("^([A-Za-z]+ = [^;]+; ){6}$").match(rows->UndoDefinitions).hasMatch())
        << rows->UndoDefinitions.toStdString();

    // Six rows give 12 + 120 = 132. The last box ends at 2 + 100 + 20 = 122, which leaves 10
    // pixels above the buttons.
    const int top = 12 + 20 * 6;
    EXPECT_EQ(Form4->Button1->geometry(), QRect(160, top, 65, 25));
    EXPECT_EQ(Form4->Button2->geometry(), QRect(1, top, 65, 25));
    // The frame height counts the window's own border and title: 132 + 25 + 30 = 187.
    EXPECT_EQ(Form4->frameGeometry().height(), top + 25 + 30);
    EXPECT_EQ(Form4->windowTitle(), "Simulator Properties");
    EXPECT_TRUE(Form4->isVisible());
}

TEST_F(SimulatorDialogTest, TabRunsFromOkThroughCancelToTheRowsAndBack)
{
    Form4->StartDialog(0, 0);
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form4, EventWaitLimit));
    QList<QWidget*> order{Form4->Button1, Form4->Button2};
    order += Form4->SimParams->Editors;
    // The first button is listed again at the end so that the step from the last row back to it is
    // checked too.
    order += Form4->Button1;
    Form4->Button1->setFocus(Qt::TabFocusReason);
    for (int step = 1; step < order.size(); ++step) {
        // The key goes to whatever has the focus now, so one wrong step also shifts the steps
        // after it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), order[step]) << "step " << step;
    }
    EXPECT_TRUE(Messages.empty());
}

TEST_F(SimulatorDialogTest, OpensWhereItWasLastShownWhateverThePoint)
{
    Form4->StartDialog(10, 10);
    const QPoint first = Form4->pos();
    Form4->hide();
    // The second point differs from the first, so an unchanged position shows that the point was
    // ignored.
    Form4->StartDialog(700, 400);
    EXPECT_EQ(Form4->pos(), first);
}

TEST_F(SimulatorDialogTest, CancelRestoresTheValuesOfTheLastOpening)
{
    Form4->StartDialog(0, 0);
    const QString temperature = LibraryValue(Simulator, "Temperature");
    SetRow("LowerFrequencyLimit", "30");
    // The dialog is still open here, so opening again must renew the undo text even without a
    // close in between. Cancel then goes back to 30, not to the value before the first opening.
    Form4->StartDialog(0, 0); // a second opening takes a new undo text
    EXPECT_EQ(Form4->SimParams->UndoDefinitions.count("LowerFrequencyLimit = 30;"), 1);
    SetRow("LowerFrequencyLimit", "40");
    SetRow("Temperature", "25");
    Form4->Button2Click();
    EXPECT_EQ(LibraryValue(Simulator, "LowerFrequencyLimit"), "30");
    EXPECT_EQ(LibraryValue(Simulator, "Temperature"), temperature);
    EXPECT_FALSE(Form4->isVisible());
    EXPECT_TRUE(Messages.empty());
}

TEST_F(SimulatorDialogTest, OkSendsEveryRowAndReportsEachRefusal)
{
    Form4->StartDialog(0, 0);
    const ParameterRows* rows = Form4->SimParams;
    // The texts are only set, not applied, so any change in the library must come from the "Ok"
    // handler.
    qobject_cast<QLineEdit*>(rows->Editors[RowNamed("LowerFrequencyLimit")])->setText("12");
    qobject_cast<QLineEdit*>(rows->Editors[RowNamed("FrequencyStep")])->setText("x");
    qobject_cast<QLineEdit*>(rows->Editors[RowNamed("Temperature")])->setText("y");
    Form4->Button1Click();
    // Two bad rows give two messages. A refusal neither stops the other rows, as the 12 is stored,
    // nor keeps the dialog open.
    EXPECT_EQ(Messages.size(), 2u);
    EXPECT_EQ(LibraryValue(Simulator, "LowerFrequencyLimit"), "12");
    EXPECT_FALSE(Form4->isVisible());
}
} // namespace
