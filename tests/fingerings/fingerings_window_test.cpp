// The Fingerings window on the example instruments: what it computes is the tuning table of the
// circuit, every edit of the table is one undo step, the holes follow their blocks, the table is
// saved with the circuit, and a double click plots the fingering.
#include "bore/bore_window.h"
#include "dialogs/element_dialog.h"
#include "editor/document.h"
#include "editor/main_window.h"
#include "editor/undo_history.h"
#include "fingerings/fingerings_window.h"
#include "model/circuit_capture.h"
#include "model/graphic_element.h"
#include "platform/file_chooser.h"
#include "plot/plot_window.h"
#include "simulation/calculation.h"
#include "support/event_wait.h"
#include "support/windows_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <design/fingering_holes.h>
#include <design/playing.h>
#include <design/tuning_table.h>
#include <formats/library_circuit.h>
#include <formats/resonances.h>
#include <sstream>

namespace {

using Column = FingeringTableModel::Column;

// KALVORI_EXAMPLES must be a string literal supplied by the build, since the compiler joins it
// with the file name that follows.
const QString Clarinet = QStringLiteral(KALVORI_EXAMPLES "/clarinet-fingerings.kalvori");
const QString Flute = QStringLiteral(KALVORI_EXAMPLES "/flute-fingerings.kalvori");

// The file's tuning table, computed here from the file as the tool computes it; played, as
// vum-impedance --tuning --played plays it.
std::vector<design::TuningRow> TuningOfFile(const QString& path, bool played = false)
{
    // The reference uses a simulator of its own, so nothing the window has computed or cached can
    // leak into the expected values.
    const VUMHandle simulator = VUMCreateSimulator("Reference", "FrequencyDomain", "MultiModal");
    const format::BuiltCircuitFile built = format::BuildCircuitFile(
        simulator, path.toStdString(), std::nullopt, "", [] {}, [](const std::string&) {});
    // Stays empty unless playing is asked for; the default column is worked out from the document
    // and the input radius of the bore just built.
    std::optional<design::PlayedColumn> column;
    if (played)
        column = design::DefaultPlayedColumn(
            built.Document, design::InputRadius(built.Circuit.Main, built.Circuit.References));
    std::vector<design::TuningRow> rows = design::TuningTable(
        simulator, built.Circuit.Main, built.Document, built.Elements, 0, column);
    // The handle is released only after the table has been computed with it; the rows go back to
    // the caller by value.
    VUMDestroySimulator(simulator);
    return rows;
}

// The tests drive the program's global windows and read the results back from the model, the
// circuit's own table and the menus. The helpers look rows, holes and columns up by name or kind
// at each call, because edits move them. An edit leaves the tuning stale until a calculation
// finishes, so a test calls WaitForTuning before it compares frequencies.
class FingeringsWindowTest : public WindowsTest
{
protected:
    // A failed ASSERT in this helper ends the helper and marks the test as failed, but does not
    // return from the test that called it.
    void Open(const QString& path)
    {
        ASSERT_TRUE(Form1->Doc->OpenFile(path));
        FingeringsView->show();
        WaitForTuning();
    }
    // Runs the event loop until the model calls its tuning fresh, and returns at once if it
    // already does. On a timeout the window's status text is printed as the reason.
    static void WaitForTuning()
    {
        ASSERT_TRUE(
            QTest::qWaitFor([] { return FingeringsView->Model->TuningIsFresh(); }, EventWaitLimit))
            << FingeringsView->Status->text().toStdString();
    }
    static FingeringTableModel& Model() { return *FingeringsView->Model; }
    static QTableView* Table() { return FingeringsView->Table; }
    // Gives the first column of the kind, or -1 when the table has none, which is how the tests
    // see that the played columns are hidden.
    static int ColumnOf(Column kind)
    {
        for (int column = 0; column < Model().columnCount(); ++column)
            if (Model().KindOf(column) == kind)
                return column;
        return -1;
    }
    // An index into Holes and not a table column: the name takes column 0, so hole "H8" at index 7
    // is shown in column 8. Gives -1 for a block that has no column.
    static int HoleIndex(const QString& block)
    {
        for (std::size_t hole = 0; hole < Model().Holes().size(); ++hole)
            if (Model().Holes()[hole].Block == block)
                return static_cast<int>(hole);
        return -1;
    }
    // The result is also used to index Fingerings->Rows, which relies on the model keeping the
    // rows in the order of the circuit's table.
    static int RowNamed(const std::string& name)
    {
        for (int row = 0; row < Model().rowCount(); ++row)
            if (Model().Table().Rows[row].Name == name)
                return row;
        return -1;
    }
    // Reads the circuit's table and not the model's, so the undo checks see what is stored and not
    // merely what is shown.
    static std::vector<std::string> RowNames()
    {
        std::vector<std::string> names;
        for (const format::Fingering& fingering : Fingerings->Rows)
            names.push_back(fingering.Name);
        return names;
    }
    // Gives -1 for a row without a tuning, so it is meant to be called once WaitForTuning has
    // returned.
    static double FrequencyOf(const std::string& name)
    {
        const design::TuningRow* row = Model().TuningOf(RowNamed(name));
        return row ? row->Frequency : -1;
    }
    // visualRect answers in viewport coordinates, which is why the mouse events are sent to the
    // viewport and not to the table.
    static QPoint CellCentre(int row, int column)
    {
        return Table()->visualRect(Model().index(row, column)).center();
    }
    // Clicks with the mouse instead of calling the model, so the view's own handling of clicks is
    // tested as well. Both the row and the hole must exist, since a lookup of -1 would aim at
    // another cell or at none.
    static void ClickHole(const std::string& row, const QString& block)
    {
        QTest::mouseClick(Table()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          CellCentre(RowNamed(row), 1 + HoleIndex(block)));
    }
    static TgraphicElement* Block(const QString& name)
    {
        for (TgraphicElement* block : Elements)
            if (block->GetName() == name)
                return block;
        return nullptr;
    }
    static QString UndoText() { return Form1->Undo1->text(); }
    // Goes through the menu action as the user does; a disabled action would do nothing, so a
    // missing undo step shows in the checks that follow.
    static void Undo() { Form1->Undo1->trigger(); }
    static void Redo() { Form1->Redo1->trigger(); }
};

struct ExampleCase
{
    QString path;
    format::SoundingExtremum resonance;
    // The number of hole columns expected; the blocks must be named H1, H2 and so on along the
    // bore.
    int holes;
};

class ExampleTuningTest : public FingeringsWindowTest,
                          public ::testing::WithParamInterface<ExampleCase>
{
};

TEST_P(ExampleTuningTest, ShowsTheTuningTableOfTheCircuitWhateverTheProgressDialogSays)
{
    const std::vector<design::TuningRow> expected = TuningOfFile(GetParam().path);
    // A calculation cancelled in the progress dialog leaves the flag set: the window's own
    // calculation does not stop on it.
    CancelRequested = true;
    Open(GetParam().path);
    // The flag is global, so it is lowered again before the checks, where a failing ASSERT could
    // leave the test early.
    CancelRequested = false;
    // The rows are compared pairwise by index below, so a different count has to stop the test
    // here.
    ASSERT_EQ(Model().rowCount(), static_cast<int>(expected.size()));
    ASSERT_FALSE(expected.empty());
    // The first entry of the box stands for the peak, the second for the minimum.
    EXPECT_EQ(FingeringsView->Resonance->currentIndex(),
              GetParam().resonance == format::SoundingExtremum::Peak ? 0 : 1);
    ASSERT_EQ(static_cast<int>(Model().Holes().size()), GetParam().holes);
    for (int hole = 0; hole < GetParam().holes; ++hole)
        EXPECT_EQ(Model().Holes()[hole].Block, QStringLiteral("H%1").arg(hole + 1))
            << "the holes in the order of the bore";
    for (int row = 0; row < Model().rowCount(); ++row) {
        const design::TuningRow* shown = Model().TuningOf(row);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->Fingering, expected[row].Fingering);
        // EXPECT_DOUBLE_EQ allows a few units in the last place, so the window has to do the same
        // calculation as the reference and not just come close.
        EXPECT_DOUBLE_EQ(shown->Frequency, expected[row].Frequency) << shown->Fingering;
        EXPECT_DOUBLE_EQ(shown->Cents, expected[row].Cents) << shown->Fingering;
        EXPECT_EQ(Model().index(row, ColumnOf(Column::Frequency)).data().toString(),
                  QString::number(expected[row].Frequency, 'f', 2));
        EXPECT_EQ(Model().index(row, ColumnOf(Column::Cents)).data(Qt::BackgroundRole),
                  QVariant(CentsColour(expected[row].Cents)));
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleTuningTest,
                         ::testing::Values(ExampleCase{Clarinet, format::SoundingExtremum::Peak, 8},
                                           ExampleCase{Flute, format::SoundingExtremum::Minimum,
                                                       6}));

TEST(CentsColourTest, GreenWithinFiveAmberWithinTwentyRedBeyond)
{
    // Each value is paired with the colour of another value in the same band, so the test fixes
    // the bands and their symmetry about zero without naming a shade. For example -5 must look
    // like 4.9, and 20.1 like -300.
    const std::pair<double, QColor> cases[] = {{0, CentsColour(5)},
                                               {-5, CentsColour(4.9)},
                                               {5.1, CentsColour(20)},
                                               {-20, CentsColour(6)},
                                               {20.1, CentsColour(-300)}};
    for (const auto& [cents, colour] : cases)
        EXPECT_EQ(CentsColour(cents), colour) << cents;
    // The limits belong to the inner band: 5 and 20 differ in colour from 5.1 and 20.1.
    EXPECT_NE(CentsColour(5), CentsColour(5.1));
    EXPECT_NE(CentsColour(20), CentsColour(20.1));
    EXPECT_NE(CentsColour(0), CentsColour(30));
    // NaN belongs to no band and gives an invalid colour.
    EXPECT_FALSE(CentsColour(std::numeric_limits<double>::quiet_NaN()).isValid());
}

TEST(SignedCentsTest, OneDecimalWithItsSignAndNoNegativeZero)
{
    // -0.04 rounds to zero and must then lose its minus sign, while -0.05 rounds away from zero to
    // -0.1. The double nearest to 6.55 lies slightly below it, so printing its exact value to one
    // decimal would give 6.5; the expected +6.6 asks for rounding of the decimal value.
    const std::pair<double, const char*> cases[] = {{0, "+0.0"},    {-0.04, "+0.0"},
                                                    {0.04, "+0.0"}, {-0.05, "-0.1"},
                                                    {6.55, "+6.6"}, {-200, "-200.0"}};
    for (const auto& [cents, text] : cases)
        EXPECT_EQ(SignedCents(cents), text) << cents;
    // The second argument is the number of decimals, and the sign is decided after rounding to it:
    // -0.004 becomes +0.00 but -0.006 becomes -0.01.
    EXPECT_EQ(SignedCents(-0.004, 2), "+0.00");
    EXPECT_EQ(SignedCents(-0.006, 2), "-0.01");
}

TEST_F(FingeringsWindowTest, ClickingAHoleTogglesItInTheRowAndUndoTakesItBack)
{
    Open(Clarinet);
    const double closed = FrequencyOf("D3");
    // A copy of the whole table, so that the comparison after the undo covers each row and setting
    // and not just the hole clicked.
    const format::FingeringTable opened = *Fingerings;

    // D3 with its lowest hole open is E3's fingering.
    ClickHole("D3", "H8");
    // The model and the stored table are checked apart, since one could change without the other.
    EXPECT_FALSE(Model().Closes(RowNamed("D3"), HoleIndex("H8")));
    EXPECT_EQ(design::HoleState(Fingerings->Rows[RowNamed("D3")], "H8"), "Open");
    EXPECT_EQ(UndoText(), "&Undo Toggle Hole H8 in D3");
    EXPECT_TRUE(Form1->windowTitle().contains('*')) << "the circuit has changed";
    // The edit must make the tuning stale at once; otherwise the wait below would return
    // immediately with the old frequencies.
    EXPECT_FALSE(Model().TuningIsFresh());
    WaitForTuning();
    EXPECT_DOUBLE_EQ(FrequencyOf("D3"), FrequencyOf("E3"));

    Undo();
    EXPECT_TRUE(*Fingerings == opened);
    EXPECT_TRUE(Model().Closes(RowNamed("D3"), HoleIndex("H8")));
    WaitForTuning();
    EXPECT_DOUBLE_EQ(FrequencyOf("D3"), closed);
    // Undoing back to the state that was opened also takes the mark of unsaved changes off the
    // title.
    EXPECT_FALSE(Form1->windowTitle().contains('*'));
}

TEST_F(FingeringsWindowTest, EditsInQuickSuccessionShowWhatTheLastOnePlays)
{
    Open(Clarinet);
    const double closed = FrequencyOf("D3");
    // However the calculations of the earlier edits interleave with the edits, only the last
    // circuit's table is shown as computed.
    for (int click = 0; click < 5; ++click) {
        // Five is odd on purpose: H8 starts closed and goes open, closed, open, closed, open, so
        // D3 ends with the fingering of E3.
        ClickHole("D3", "H8");
        // Lets pending events of the calculations run between the edits, so a result of an earlier
        // circuit has the chance to arrive late.
        QCoreApplication::processEvents();
    }
    WaitForTuning();
    EXPECT_DOUBLE_EQ(FrequencyOf("D3"), FrequencyOf("E3"));
    // One undo for each click, so the clicks must not have been merged into fewer steps.
    for (int step = 0; step < 5; ++step)
        Undo();
    WaitForTuning();
    EXPECT_DOUBLE_EQ(FrequencyOf("D3"), closed);
}

TEST_F(FingeringsWindowTest, RowsAreAddedRenamedMovedAndRemovedOneUndoStepEach)
{
    Open(Clarinet);
    const std::vector<std::string> opened = RowNames();
    Table()->selectRow(RowNamed("E3"));
    // states[0] is the table as opened and each step appends the names after it, so states[n] is
    // what n steps give. The undo and redo loops below walk this list.
    std::vector<std::vector<std::string>> states{opened};
    const auto step = [&](const std::function<void()>& command, const QString& text) {
        command();
        EXPECT_EQ(UndoText(), "&Undo " + text);
        states.push_back(RowNames());
    };
    step([] { FingeringsView->AddClick(); }, "Add Fingering New");
    EXPECT_EQ(RowNamed("New"), RowNamed("E3") + 1) << "after the selected row";
    EXPECT_TRUE(Fingerings->Rows[RowNamed("New")].Holes == Fingerings->Rows[RowNamed("E3")].Holes)
        << "a copy of the selected row";
    step(
        [] {
            // Rename opens the name's cell for typing.
            FingeringsView->RenameClick();
            // The view creates the cell's editor as a child when editing begins; findChild
            // searches the whole subtree below the table for it.
            auto* editor = Table()->findChild<QLineEdit*>();
            ASSERT_NE(editor, nullptr);
            editor->selectAll();
            QTest::keyClicks(editor, "Eb3");
            QTest::keyClick(editor, Qt::Key_Return);
            // The view commits what was typed once the editor has seen the key.
            QCoreApplication::processEvents();
        },
        "Rename Fingering New to Eb3");
    // The command acts on the selected row, so this also needs the new row to have stayed selected
    // through its renaming.
    step([] { FingeringsView->MoveUpClick(); }, "Move Fingering Eb3 Up");
    EXPECT_EQ(RowNamed("Eb3"), RowNamed("E3") - 1);
    step([] { FingeringsView->MoveDownClick(); }, "Move Fingering Eb3 Down");
    step([] { FingeringsView->RemoveClick(); }, "Remove Fingering Eb3");
    EXPECT_EQ(states.back(), opened);

    // The index is unsigned, so it is lowered within the condition: with six states the body runs
    // for 4, 3, 2, 1 and 0, which makes five undos.
    for (std::size_t back = states.size() - 1; back-- > 0;) {
        Undo();
        EXPECT_EQ(RowNames(), states[back]) << "undo to state " << back;
        EXPECT_EQ(Model().rowCount(), static_cast<int>(states[back].size()));
    }
    // Starts at 1 because state 0 is where the undos ended; each redo leads to the next state.
    for (std::size_t forward = 1; forward < states.size(); ++forward) {
        Redo();
        EXPECT_EQ(RowNames(), states[forward]) << "redo to state " << forward;
    }
}

// An edit of a cell as typed: the undo step it makes, or none with a message.
struct CellCase
{
    Column column;
    QString typed;
    QString step; // "" when refused
    // Left empty for refused edits and not called for them; calling an empty std::function throws.
    std::function<void(const format::Fingering& row)> expect;
};

TEST_F(FingeringsWindowTest, TypedNotesAndRegistersAreStepsAndBadOnesAreRefused)
{
    Open(Clarinet);
    const CellCase cases[] = {
        {Column::Note, "Eb3", "Set Note of E3 to Eb3",
         [](const format::Fingering& row) {
             // A target holds either a note name with frequency 0 or an empty name with a
             // frequency in hertz, as the next case shows.
             EXPECT_EQ(row.Note, (format::TargetNote{"Eb3", 0}));
         }},
        {Column::Note, "166.5 Hz", "Set Note of E3 to 166.5 Hz",
         [](const format::Fingering& row) {
             EXPECT_EQ(row.Note, (format::TargetNote{"", 166.5}));
         }},
        {Column::Note, "170", "Set Note of E3 to 170 Hz",
         [](const format::Fingering& row) { EXPECT_EQ(row.Note.Frequency, 170); }},
        {Column::Note, "H3", "", {}},
        {Column::Note, "-3 Hz", "", {}},
        {Column::Register, "2", "Set Register of E3 to 2",
         [](const format::Fingering& row) { EXPECT_EQ(row.Register, 2); }},
        {Column::Register, "0", "", {}},
        {Column::Register, "1.5", "", {}},
        {Column::Name, "D3", "", {}},
        {Column::Name, "", "", {}},
    };
    // The accepted edits pile up without an undo between them, so the table and the step count are
    // taken afresh for each case. The row can be looked up as E3 throughout because both name
    // edits are refused: one name is already in use, the other is empty.
    for (const CellCase& edit : cases) {
        SCOPED_TRACE(edit.typed.toStdString());
        Messages.clear();
        const int steps = Form1->History->Steps()->count();
        const format::FingeringTable before = *Fingerings;
        // Calls the model directly as a cell editor would on committing, so text that an editor
        // might not let through can be tried too.
        Model().setData(Model().index(RowNamed("E3"), ColumnOf(edit.column)), edit.typed,
                        Qt::EditRole);
        if (edit.step.isEmpty()) {
            // A refusal gives exactly one message and leaves both the table and the undo history
            // as they were.
            EXPECT_EQ(Messages.size(), 1u);
            EXPECT_TRUE(*Fingerings == before);
            EXPECT_EQ(Form1->History->Steps()->count(), steps);
        } else {
            EXPECT_TRUE(Messages.empty());
            EXPECT_EQ(UndoText(), "&Undo " + edit.step);
            edit.expect(Fingerings->Rows[RowNamed("E3")]);
        }
    }
}

TEST_F(FingeringsWindowTest, ConcertPitchAndResonanceAreStepsOfTheirOwn)
{
    Open(Clarinet);
    const double e3 = FrequencyOf("E3");
    FingeringsView->A4->setValue(415);
    EXPECT_EQ(Fingerings->A4, 415);
    EXPECT_EQ(UndoText(), "&Undo Set A4 to 415 Hz");
    WaitForTuning();
    EXPECT_DOUBLE_EQ(FrequencyOf("E3"), e3) << "the circuit plays what it played";
    // 1200 * log2(440 / 415) is about 101.3 cents: the frequency stays while the target drops. The
    // tolerance of 0.5 also needs E3 to lie that close to its note at 440 Hz.
    EXPECT_NEAR(Model().TuningOf(RowNamed("E3"))->Cents, 1200 * std::log2(440.0 / 415), 0.5)
        << "a semitone sharp of the lower pitch";

    FingeringsView->Resonance->setCurrentIndex(1);
    EXPECT_EQ(Fingerings->Resonance, format::SoundingExtremum::Minimum);
    EXPECT_EQ(UndoText(), "&Undo Set Resonance to minimum");
    // The steps come back in reverse order, first the resonance and then the pitch, and the
    // controls have to follow the table each time.
    Undo();
    EXPECT_EQ(FingeringsView->Resonance->currentIndex(), 0);
    Undo();
    EXPECT_EQ(FingeringsView->A4->value(), 440);
    EXPECT_EQ(Fingerings->A4, 440);
}

TEST_F(FingeringsWindowTest, RenamingAToneHoleBlockRenamesItsColumn)
{
    Open(Clarinet);
    const format::FingeringTable opened = *Fingerings;
    Form2->StartDialog(0, 0, Block("H3"));
    Form2->Edit1->setText("Thumb");
    Form2->Button1Click();
    EXPECT_EQ(UndoText(), "&Undo Rename Block");
    EXPECT_EQ(HoleIndex("H3"), -1);
    // Holes count from 0, so the third hole keeps index 2 under its new name: the column is
    // renamed in place, not dropped and added again.
    EXPECT_EQ(HoleIndex("Thumb"), 2);
    // The states under the new name are compared with those under the old name in the copy, so no
    // row may lose or change its fingering.
    for (std::size_t row = 0; row < opened.Rows.size(); ++row)
        EXPECT_EQ(design::HoleState(Fingerings->Rows[row], "Thumb"),
                  design::HoleState(opened.Rows[row], "H3"))
            << opened.Rows[row].Name;
    EXPECT_TRUE(CaptureCircuit().Fingerings == Fingerings) << "nothing is dropped at saving";

    Undo();
    EXPECT_TRUE(*Fingerings == opened);
    EXPECT_EQ(HoleIndex("H3"), 2);
    Redo();
    EXPECT_EQ(HoleIndex("Thumb"), 2);
}

TEST_F(FingeringsWindowTest, AToneHoleBlockRemovedTakesItsColumnAndUndoBringsItBack)
{
    Open(Clarinet);
    const format::FingeringTable opened = *Fingerings;
    // RemoveElement1Click is called without a popup, so the block to remove is made the current
    // element by hand.
    CurrentElement = Block("H8");
    Form1->RemoveElement1Click();
    EXPECT_EQ(HoleIndex("H8"), -1);
    EXPECT_EQ(Model().Holes().size(), 7u);
    // HoleState gives an empty optional when the row says nothing of the hole, so this proves the
    // entries are gone from the table and not just hidden.
    for (const format::Fingering& row : Fingerings->Rows)
        EXPECT_FALSE(design::HoleState(row, "H8")) << row.Name;

    Undo();
    // The removal took a column's states out of the rows; one undo has to bring back the block and
    // those states together.
    EXPECT_TRUE(*Fingerings == opened);
    EXPECT_EQ(HoleIndex("H8"), 7);
    WaitForTuning();
}

TEST_F(FingeringsWindowTest, AToneHoleBlockAddedIsAColumnLeftAsItsBlockHoldsIt)
{
    Open(Clarinet);
    // With no block given the dialog creates a new one at this position.
    Form2->StartDialog(200, 200, nullptr);
    Form2->Edit1->setText("Extra");
    const int item = Form2->ComboBox1->findText("ToneHole");
    ASSERT_GE(item, 0);
    Form2->ComboBox1->setCurrentIndex(item);
    // Setting the index from code does not emit activated, which Qt keeps for a choice made by the
    // user, so it is emitted here.
    emit Form2->ComboBox1->activated(item);
    Form2->Button1Click();
    ASSERT_EQ(Model().Holes().size(), 9u);
    EXPECT_EQ(Model().Holes().back().Block, "Extra") << "beyond the chain, after its holes";
    // Column 9 is the new hole: the name in column 0, then the nine holes in columns 1 to 9.
    for (int row = 0; row < Model().rowCount(); ++row)
        EXPECT_TRUE(Model().index(row, 9).data(FingeringTableModel::AsDrawnRole).toBool());
    Undo();
    EXPECT_EQ(Model().Holes().size(), 8u);
}

TEST_F(FingeringsWindowTest, TheEditedTableIsSavedAndOpensAgain)
{
    Open(Clarinet);
    // Three kinds of edit go into the file: a hole's state, a name and a target given as a
    // frequency.
    ClickHole("G3", "H5");
    Model().setData(Model().index(RowNamed("A3"), 0), "A3 long", Qt::EditRole);
    Model().setData(Model().index(RowNamed("B3"), ColumnOf(Column::Note)), "250 Hz", Qt::EditRole);
    const format::FingeringTable edited = *Fingerings;
    QTemporaryDir folder;
    const QString path = folder.filePath("edited.kalvori");
    ASSERT_TRUE(Form1->Doc->SaveFile(path));
    QuestionAnswer = QMessageBox::Discard;
    Form1->New1Click();
    // The table has to be empty before the file is opened again, so that what is compared below
    // can have come from nowhere but the file.
    EXPECT_EQ(Model().rowCount(), 0);
    ASSERT_TRUE(Form1->Doc->OpenFile(path));
    ASSERT_TRUE(Fingerings);
    EXPECT_TRUE(*Fingerings == edited);
    EXPECT_EQ(Model().Table().Rows[RowNamed("A3 long")].Name, "A3 long");
    WaitForTuning();
}

TEST_F(FingeringsWindowTest, TheBoreWindowDrawsTheFingeringSelected)
{
    Open(Clarinet);
    // Two rows are selected in turn, so a name that the bore window happened to show already
    // cannot satisfy both.
    for (const char* name : {"G3", "C#4"}) {
        Table()->selectRow(RowNamed(name));
        EXPECT_EQ(BoreForm->Fingering->currentText(), name);
    }
}

TEST_F(FingeringsWindowTest, ADoubleClickPlotsTheFingeringWithTheBlocksKeepingTheirStates)
{
    Open(Clarinet);
    const format::CircuitDocument before = CaptureCircuit();
    const int row = RowNamed("G3");
    const QPoint name = CellCentre(row, 0);
    // As a mouse gives it: a click, then the second press as a double click.
    QTest::mouseClick(Table()->viewport(), Qt::LeftButton, Qt::NoModifier, name);
    QTest::mouseDClick(Table()->viewport(), Qt::LeftButton, Qt::NoModifier, name);
    QTest::mouseRelease(Table()->viewport(), Qt::LeftButton, Qt::NoModifier, name);
    // The plot is ready once the calculation object is gone; until then the event loop has to run.
    ASSERT_TRUE(QTest::qWaitFor([] { return !Calculation; }, EventWaitLimit));
    EXPECT_TRUE(Messages.empty());
    EXPECT_TRUE(PlotTitle.contains("G3")) << PlotTitle.toStdString();
    EXPECT_TRUE(CaptureCircuit() == before) << "the holes as drawn afterwards";
    // Plotting sets the holes for the calculation, and that must not enter the undo history.
    EXPECT_EQ(Form1->History->Steps()->count(), 0);

    format::ResonanceOptions options;
    options.A4 = Fingerings->A4;
    const std::vector<format::Resonance> found =
        format::FindResonances(Form3->Model.Frequencies, Form3->Model.Impedances, options);
    // Takes the first peak in the list found on the plotted curve. The ASSERT below guards the
    // dereference in case there is none.
    const auto peak = std::find_if(found.begin(), found.end(), [](const format::Resonance& r) {
        return r.Kind == format::ResonanceKind::Peak;
    });
    ASSERT_NE(peak, found.end());
    // The tolerance is relative: at 200 Hz it is 2e-7 Hz, room for rounding but not for a
    // different curve.
    EXPECT_NEAR(peak->Frequency, FrequencyOf("G3"), 1e-9 * peak->Frequency)
        << "the plotted curve is the fingering's";
}

TEST_F(FingeringsWindowTest, ExportsTheChartAndTheTuningTable)
{
    Open(Clarinet);
    QTemporaryDir folder;
    // The chooser captures this by reference, so assigning a new path before each export decides
    // where that export goes.
    QString answer;
    const platform::SaveFileChooser previous = platform::SetSaveFileChooser(
        [&](QWidget*, const QString&, const QString&) { return std::optional<QString>(answer); });
    answer = folder.filePath("chart.png");
    FingeringsView->ExportPngClick();
    const QImage chart(answer);
    EXPECT_FALSE(chart.isNull());
    // Loose lower bounds, more than 20 pixels a column and 10 a row with the header counted, which
    // catch a chart cut to a part of the table without fixing its layout.
    EXPECT_GT(chart.width(), Model().columnCount() * 20);
    EXPECT_GT(chart.height(), (Model().rowCount() + 1) * 10);
    answer = folder.filePath("chart.svg");
    FingeringsView->ExportSvgClick();
    QFile svg(answer);
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QByteArray figures = svg.readAll();
    EXPECT_TRUE(figures.contains("<svg"));
    // A name can be found in the file only if the labels are written as characters and not drawn
    // as outlines.
    EXPECT_TRUE(figures.contains("C#4")) << "the texts are texts";
    answer = folder.filePath("tuning.csv");
    FingeringsView->ExportCsvClick();
    QFile csv(answer);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    std::ostringstream expected;
    design::WriteTuningCsv(expected, TuningOfFile(Clarinet));
    // The file must match the reference byte for byte, line ends included, as it is read without
    // text translation.
    EXPECT_EQ(csv.readAll().toStdString(), expected.str());
    EXPECT_TRUE(Messages.empty());
    // The chooser refers to local variables of this test, so it has to be replaced before they go
    // out of scope.
    platform::SetSaveFileChooser(previous);
}

TEST_F(FingeringsWindowTest, ThePlayedColumnsShowWhatEachFingeringPlaysWhileTheBoxIsTicked)
{
    Open(Clarinet);
    EXPECT_FALSE(FingeringsView->Played->isChecked()) << "nothing is played unless asked";
    EXPECT_EQ(ColumnOf(Column::Played), -1);
    for (const design::TuningRow& row : Model().Tuning())
        EXPECT_TRUE(std::isnan(row.Played)) << row.Fingering << " was played unasked";
    const int columns = Model().columnCount();

    // Created before the click, because a spy counts just the signals emitted after it was
    // connected.
    QSignalSpy shown(FingeringsView, &FingeringsWindow::TuningShown);
    FingeringsView->Played->click();
    WaitForTuning();
    EXPECT_GE(shown.count(), 1);
    // The box adds two columns, the played frequency and its cents, placed directly after the
    // Cents column.
    EXPECT_EQ(Model().columnCount(), columns + 2);
    const int played = ColumnOf(Column::Played), playedCents = ColumnOf(Column::PlayedCents);
    EXPECT_EQ(played, ColumnOf(Column::Cents) + 1);
    EXPECT_EQ(playedCents, played + 1);
    EXPECT_EQ(Model().headerData(played, Qt::Horizontal, Qt::DisplayRole).toString(),
              "Played (Hz)");
    EXPECT_EQ(Model().headerData(playedCents, Qt::Horizontal, Qt::DisplayRole).toString(),
              "Played cents");
    const std::vector<design::TuningRow> expected = TuningOfFile(Clarinet, true);
    ASSERT_EQ(static_cast<int>(expected.size()), Model().rowCount());
    int sounding = 0;
    for (const design::TuningRow& want : expected) {
        const int row = RowNamed(want.Fingering);
        ASSERT_GE(row, 0) << want.Fingering;
        const design::TuningRow* got = Model().TuningOf(row);
        ASSERT_NE(got, nullptr) << want.Fingering;
        // NaN stands for a fingering without a played note. It is unequal even to itself, so it is
        // tested with isnan and the comparisons of values and texts are skipped.
        if (std::isnan(want.Played)) {
            EXPECT_TRUE(std::isnan(got->Played)) << want.Fingering;
            continue;
        }
        ++sounding;
        EXPECT_DOUBLE_EQ(got->Played, want.Played) << want.Fingering;
        EXPECT_DOUBLE_EQ(got->PlayedCents, want.PlayedCents) << want.Fingering;
        EXPECT_EQ(Model().index(row, played).data().toString(),
                  QString::number(want.Played, 'f', 2));
        EXPECT_EQ(Model().index(row, playedCents).data().toString(), SignedCents(want.PlayedCents));
        EXPECT_EQ(Model().index(row, playedCents).data(Qt::BackgroundRole).value<QColor>(),
                  CentsColour(want.PlayedCents));
    }
    // Without this count the loop would also pass if each row were NaN on both sides.
    EXPECT_GT(sounding, 0) << "the clarinet's fingerings sound";

    FingeringsView->Played->click();
    WaitForTuning();
    EXPECT_EQ(Model().columnCount(), columns);
    EXPECT_EQ(ColumnOf(Column::Played), -1);
    EXPECT_EQ(ColumnOf(Column::PlayedCents), -1);
    EXPECT_FALSE(Form1->Doc->HasUnsavedChanges())
        << "the box is a view option, not part of the file";
}

TEST_F(FingeringsWindowTest, EditsWhilePlayingShowWhatTheLastCircuitPlays)
{
    Open(Clarinet);
    // There is no wait after ticking the box, so the edits below can arrive while the first
    // playing is still under way.
    FingeringsView->Played->click();
    // Each click stops the playing of the one before; only the last circuit's table shows.
    for (int click = 0; click < 3; ++click) {
        ClickHole("D3", "H8");
        QCoreApplication::processEvents();
    }
    WaitForTuning();
    // Three undos take back the three clicks, so the circuit is again that of the file and can be
    // held against the file's reference.
    for (int step = 0; step < 3; ++step)
        Undo();
    WaitForTuning();
    const std::vector<design::TuningRow> expected = TuningOfFile(Clarinet, true);
    for (const design::TuningRow& want : expected) {
        const design::TuningRow* got = Model().TuningOf(RowNamed(want.Fingering));
        ASSERT_NE(got, nullptr) << want.Fingering;
        if (std::isnan(want.Played))
            EXPECT_TRUE(std::isnan(got->Played)) << want.Fingering;
        else
            EXPECT_DOUBLE_EQ(got->Played, want.Played) << want.Fingering;
    }
}

TEST_F(FingeringsWindowTest, TheExportedTuningTableHasThePlayedColumnsWhenShown)
{
    Open(Clarinet);
    FingeringsView->Played->click();
    WaitForTuning();
    QTemporaryDir folder;
    const QString path = folder.filePath("tuning.csv");
    const platform::SaveFileChooser previous = platform::SetSaveFileChooser(
        [&](QWidget*, const QString&, const QString&) { return std::optional<QString>(path); });
    // The export follows what the table shows: with the box ticked the file gets the two played
    // columns at the end.
    FingeringsView->ExportCsvClick();
    platform::SetSaveFileChooser(previous);
    QFile csv(path);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const std::string written = csv.readAll().toStdString();
    // Compares the first line up to the newline, so a carriage return before it would fail as
    // well.
    EXPECT_EQ(written.substr(0, written.find('\n')),
              "fingering,note,target_hz,frequency,cents,q,magnitude,played_hz,played_cents");
    std::ostringstream expected;
    // The last argument asks the writer for the played columns, which the export test without the
    // box leaves out.
    design::WriteTuningCsv(expected, TuningOfFile(Clarinet, true), true);
    EXPECT_EQ(written, expected.str());
    EXPECT_TRUE(Messages.empty());
}

} // namespace
