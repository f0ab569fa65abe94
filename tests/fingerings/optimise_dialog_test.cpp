// The Optimise dialog on a small woodwind (a tube, one tone hole and a foot; two fingerings a
// major third apart, both far from their notes): the list holds the circuit's numeric
// parameters and refuses expressions, a run brings the fingerings in tune, Apply is one undo
// step that Undo takes back completely, Cancel and Close leave the circuit as it was, the
// problem is saved, and what cannot run is refused. A measured curve as the target instead: a
// known bore's dimensions found again from its own noisy curve, on a circuit without a
// fingering table, and a file that cannot serve refused.
#include "editor/document.h"
#include "editor/main_window.h"
#include "editor/undo_history.h"
#include "fingerings/fingerings_window.h"
#include "fingerings/free_parameter_model.h"
#include "fingerings/optimise_dialog.h"
#include "model/circuit_capture.h"
#include "platform/file_chooser.h"
#include "support/event_wait.h"
#include "support/windows_fixture.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <cmath>
#include <design/document_circuit.h>
#include <design/tuning_table.h>
#include <formats/circuit_file.h>
#include <formats/impedance_csv.h>
#include <functional>
#include <random>

namespace {

using Column = FreeParameterModel::Column;

// As the Python module's example of Circuit.optimise, with the foot's radius following the
// tube's. Its fingerings play about a semitone flat.
format::CircuitDocument Woodwind()
{
    format::CircuitDocument document;
    document.Version = 2;
    // The limits and the step are text here, as the block parameters are. Every value in a
    // CircuitDocument's settings and parameters below is a string, so a comparison by Value() is a
    // comparison of spelling too.
    document.Settings = {
        {"LowerFrequencyLimit", "20"}, {"HigherFrequencyLimit", "1000"}, {"FrequencyStep", "1"}};
    // Four blocks' worth of tests lean on this order and on these values: the rows of the
    // parameter list follow it, and Blocks[0].Parameters[0] is taken to be the tube's length.
    // Foot.radius is the one expression among the parameters.
    document.Blocks = {
        {"Tube", "Cylinder", 40, 60, {{"length", "45"}, {"radius", "0.75"}}},
        {"H1",
         "ToneHole",
         130,
         60,
         {{"radius", "0.4"}, {"height", "0.5"}, {"state", "Closed"}, {"radiation", "Unflanged"}}},
        {"Foot", "Cylinder", 220, 60, {{"length", "15"}, {"radius", "Tube.radius"}}},
    };
    document.Wires = {{"Tube", 0, "H1", 0}, {"H1", 0, "Foot", 0}};
    format::FingeringTable table;
    // The two rows differ in the state of H1 alone. Row 0 must stay "low" and row 1 the E3, since
    // the tests look at the result table by row number.
    table.Rows = {{"low", {"C3", 0}, 1, {{"H1", "Closed"}}},
                  {"high", {"E3", 0}, 1, {{"H1", "Open"}}}};
    document.Fingerings = table;
    // One free length cannot in general satisfy two notes, so the tests that demand both in tune
    // call FreeTheFoot first. The value 45 lies between 30 and 60, as a run requires.
    document.Optimise = format::OptimisationProblem{{{"Tube", "length", 30, 60}}};
    return document;
}

// A flared bore without a fingering table: a lead pipe and a conical bell, open at its end.
format::CircuitDocument FlaredBore(double pipe, double bell, double mouth)
{
    const auto number = [](double value) { return format::CsvNumber(value); };
    format::CircuitDocument document;
    document.Version = 2;
    document.Settings = {
        {"LowerFrequencyLimit", "20"}, {"HigherFrequencyLimit", "1500"}, {"FrequencyStep", "1"}};
    // The cone's r1 follows the pipe's radius, so the bore has no step at the joint whatever the
    // arguments. With the pipe's radius fixed at 0.6, two flared bores differ in three dimensions:
    // pipe, bell and mouth.
    document.Blocks = {{"Lead", "Cylinder", 40, 60, {{"length", number(pipe)}, {"radius", "0.6"}}},
                       {"Flare",
                        "Cone",
                        130,
                        60,
                        {{"length", number(bell)}, {"r1", "Lead.radius"}, {"r2", number(mouth)}}},
                       {"Open", "TerminationModel", 220, 60, {{"termination", "Unflanged"}}}};
    document.Wires = {{"Lead", 0, "Flare", 0}, {"Flare", 0, "Open", 0}};
    return document;
}

// Writes the document's input impedance as a measurement would give it: Re and Im with 1 % of
// seeded noise on them, a header line, and one line that is no numbers (a warning).
void WriteMeasured(const QString& path, const format::CircuitDocument& document,
                   const std::string& start)
{
    const design::DocumentCircuit circuit(document, start);
    const VUMHandle value = VUMGetValue(VUMInputImpedance(circuit.Circuit()));
    // The first call, with no buffer, gives the number of points and so the size of the vector;
    // the second call fills it.
    std::vector<VUMTriple> points(VUMGetTriples(value, nullptr, 0));
    VUMGetTriples(value, points.data(), static_cast<int>(points.size()));
    // The fixed seed gives the same engine output on each run. The standard leaves the algorithm
    // of normal_distribution open, so another standard library may draw other noise, and the
    // tolerances of the tests must have room for that.
    std::mt19937 random(11);
    std::normal_distribution<double> noise(0, 0.01);
    std::string text = "frequency,re,im\n";
    for (std::size_t i = 0; i < points.size(); ++i) {
        // One factor serves both parts of a point, so the noise changes the magnitude and leaves
        // the phase alone. A draw of 0.01 turns re 200, im -100 into 202 and -101.
        const double scale = 1 + noise(random);
        text += format::CsvNumber(points[i].frequency) + "," +
                format::CsvNumber(points[i].re * scale) + "," +
                format::CsvNumber(points[i].im * scale) + "\n";
        // The bad line comes after the first point, among the numbers, so that it cannot pass for
        // a part of the header. A test that reads this file must expect one warning from it.
        if (i == 0)
            text += "overload,,\n";
    }
    QFile file(path);
    // ASSERT leaves this function only, not the test that called it; it also needs a function
    // returning void, which is why the helpers that assert return nothing. The file is closed when
    // it goes out of scope, so the caller can read it at once.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(text));
}

// What each fingering of the document plays, computed here as the tool computes it.
std::vector<design::TuningRow> TuningOf(const format::CircuitDocument& document)
{
    // The circuit is built anew from the document, starting at the block "Tube", so the result
    // owes nothing to the dialog's own table. It suits documents made by Woodwind, not the flared
    // bore.
    const design::DocumentCircuit circuit(document, "Tube");
    return design::TuningTable(circuit.Simulator(), circuit.Circuit(), document,
                               circuit.Elements());
}

// Gives the parameter's text as the document holds it, a number or an expression, from the first
// block and parameter that match. A missing one gives "(none)", which makes a comparison fail with
// a readable message instead of ending the test.
std::string Value(const format::CircuitDocument& document, const std::string& block,
                  const std::string& parameter)
{
    for (const format::CircuitBlock& written : document.Blocks)
        if (written.Name == block)
            for (const format::CircuitParameter& value : written.Parameters)
                if (value.Name == parameter)
                    return value.Value;
    return "(none)";
}

// For parameters that hold a plain number. On an expression such as "Lead.radius", or on the
// "(none)" of a missing parameter, std::stod throws std::invalid_argument.
double Number(const format::CircuitDocument& document, const std::string& block,
              const std::string& parameter)
{
    return std::stod(Value(document, block, parameter));
}

// Reached through the global OptimiseView at each call, so it may be used only while the dialog
// exists; the tests call Open first.
FreeParameterModel& Model()
{
    return *OptimiseView->Model;
}
// Matches block and parameter together, since "length" and "radius" occur in more than one block.
// Gives -1 when the list has no such row, and Cell passes that on to index() unchecked.
int RowOf(const std::string& block, const std::string& parameter)
{
    for (std::size_t row = 0; row < Model().Rows().size(); ++row)
        if (Model().Rows()[row].Number.Block == block &&
            Model().Rows()[row].Number.Parameter == parameter)
            return static_cast<int>(row);
    return -1;
}
QModelIndex Cell(const std::string& block, const std::string& parameter, Column column)
{
    return Model().index(RowOf(block, parameter), column);
}
// Sets the check state as the view would, through CheckStateRole, and insists that the model
// accepts it. It therefore suits numeric rows; the refusal of an expression is tested by calling
// setData directly.
void Tick(const std::string& block, const std::string& parameter, bool free = true)
{
    ASSERT_TRUE(Model().setData(Cell(block, parameter, Column::Free),
                                free ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole));
}
// The result of setData is left aside on purpose of the callers: some type text that the model
// must refuse, and then look at the messages and at the bound.
void Type(const std::string& block, const std::string& parameter, Column column,
          const QString& text)
{
    Model().setData(Cell(block, parameter, column), text, Qt::EditRole);
}
// The foot free as well, between bounds of the Python example.
void FreeTheFoot()
{
    Tick("Foot", "length");
    // Only the minimum is typed. The maximum stays at the default of twice the value, 2 * 15 = 30,
    // so the foot runs from 5 to 30, the bounds that the test of Apply expects in the problem.
    Type("Foot", "length", Column::Min, QStringLiteral("5"));
}
// The event is delivered before mouseClick returns, so the button's directly connected slots have
// run by then and the callers can check the outcome on the next line.
void Click(QPushButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}
// Clicks Start and waits for the worker's end; the run is expected to start.
void StartAndWait(const std::function<void()>& meanwhile = [] {})
{
    // The spy must exist before the click, or a signal sent early would go unrecorded.
    QSignalSpy finished(OptimiseView->Run, &OptimisationRun::Finished);
    Click(OptimiseView->StartButton);
    // Fails here when the dialog refused to start, for instance over bad bounds. The caller still
    // goes on after that, as the assertion ends this helper alone.
    ASSERT_TRUE(OptimiseView->Run->Busy());
    EXPECT_FALSE(OptimiseView->StartButton->isEnabled());
    EXPECT_TRUE(OptimiseView->CancelButton->isEnabled());
    // Called between the start and the wait, with the run still busy. It must not process events
    // until the run ends, because the wait below would then miss the signal.
    meanwhile();
    // wait() runs the event loop and counts only signals that arrive during the call. A cancelled
    // run has to send Finished as well, or the tests that cancel would stop here at the time
    // limit.
    ASSERT_TRUE(finished.wait(EventWaitLimit));
    EXPECT_FALSE(OptimiseView->Run->Busy());
}
// Column 3 of the result table holds the deviation after the run and column 2 the one before it.
// The cell exists only once a run has filled the table.
double AfterCents(int row)
{
    return OptimiseView->Tuning->item(row, 3)->text().toDouble();
}
// Counts the commands on the stack, undone ones included, so an undo does not lower it. A command
// that bundles several changes counts as one, which is what the tests of Apply rely on.
int Steps()
{
    return Form1->History->Steps()->count();
}

// Brings a document to the dialog the way a user would: written to a file, opened in the main
// window, then the button in the fingerings window. The problem and its bounds thus pass through
// the file format before the dialog shows them. Each test has its own fixture object and so its
// own folder. Open must come before any helper that touches OptimiseView.
class OptimiseDialogTest : public WindowsTest
{
protected:
    void Open(const format::CircuitDocument& document)
    {
        const QString path = folder.filePath(QStringLiteral("woodwind.kalvori"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(format::WriteCircuitFile(document)));
        // Closing flushes the text to the disk; OpenFile reads the same path next.
        file.close();
        ASSERT_TRUE(Form1->Doc->OpenFile(path));
        FingeringsView->show();
        QTest::mouseClick(FingeringsView->OptimiseButton, Qt::LeftButton);
        // Visible as soon as the click returns, so the dialog opens without blocking and the test
        // can go on to work with it.
        ASSERT_TRUE(OptimiseView->isVisible());
    }
    // Deleted with its contents when the fixture is destroyed, together with the circuits and
    // curves the tests write there.
    QTemporaryDir folder;
};

TEST_F(OptimiseDialogTest, ListsEveryNumericParameterWithItsBoundsAndRefusesExpressions)
{
    Open(Woodwind());
    struct Expected
    {
        std::string block, parameter, value;
        bool free;
        QString min, max;
    };
    // The tube's length as the file's problem gives it, the others half and twice their value;
    // the hole's state and radiation are no numbers.
    const Expected expected[] = {
        {"Tube", "length", "45", true, "30", "60"},
        {"Tube", "radius", "0.75", false, "0.375", "1.5"},
        {"H1", "radius", "0.4", false, "0.2", "0.8"},
        {"H1", "height", "0.5", false, "0.25", "1"},
        {"Foot", "length", "15", false, "7.5", "30"},
    };
    // Five numbers and the expression Foot.radius, which has a row of its own although it cannot
    // be ticked. The loop below covers the five, the part after it the sixth.
    ASSERT_EQ(Model().rowCount(), 6);
    for (int row = 0; row < 5; ++row) {
        const Expected& e = expected[row];
        const FreeParameterRow& shown = Model().Rows()[row];
        EXPECT_EQ(shown.Number.Block, e.block);
        EXPECT_EQ(shown.Number.Parameter, e.parameter);
        EXPECT_EQ(Model().index(row, Column::Value).data().toString().toStdString(), e.value);
        EXPECT_EQ(shown.Free, e.free) << e.block << "." << e.parameter;
        EXPECT_EQ(Model().index(row, Column::Min).data().toString(), e.min);
        EXPECT_EQ(Model().index(row, Column::Max).data().toString(), e.max);
        EXPECT_TRUE(Model().flags(Model().index(row, Column::Free)) & Qt::ItemIsUserCheckable);
        EXPECT_TRUE(Model()
                        .index(row, Column::Free)
                        .data(Qt::ToolTipRole)
                        .toString()
                        .contains(QStringLiteral("in cm")))
            << "the tool tip names the unit";
    }

    const QModelIndex expression = Cell("Foot", "radius", Column::Free);
    ASSERT_EQ(expression.row(), 5);
    EXPECT_EQ(Model().index(5, Column::Value).data().toString(),
              QStringLiteral("Tube.radius = 0.75"));
    EXPECT_FALSE(Model().flags(expression) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(Model().flags(Cell("Foot", "radius", Column::Min)) & Qt::ItemIsEditable);
    // The flags keep a view from offering the box; setData has to refuse as well, since code can
    // call it whatever the flags say.
    EXPECT_FALSE(Model().setData(expression, Qt::Checked, Qt::CheckStateRole));
    EXPECT_FALSE(Model().Rows()[5].Free);
    const QString reason = expression.data(Qt::ToolTipRole).toString();
    EXPECT_TRUE(reason.contains(QStringLiteral("expression \"Tube.radius\"")))
        << reason.toStdString();
    EXPECT_TRUE(reason.contains(QStringLiteral("cannot be free")));

    // Text that is no number is answered with one message and leaves the old bound, 60, in place.
    Type("Tube", "length", Column::Max, QStringLiteral("sixty"));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].owner, OptimiseView);
    EXPECT_TRUE(Messages[0].text.contains(QStringLiteral("no number")))
        << Messages[0].text.toStdString();
    EXPECT_EQ(Model().Rows()[0].Max, 60) << "the bound stays";
    // Blanks around a number are accepted. Messages keeps the earlier entry, so a size still at 1
    // means that this entry raised none.
    Type("Tube", "length", Column::Max, QStringLiteral(" 62.5 "));
    EXPECT_EQ(Model().Rows()[0].Max, 62.5);
    EXPECT_EQ(Messages.size(), 1u);
}

TEST_F(OptimiseDialogTest, ARunBringsTheFingeringsInTuneAndApplyIsOneStepThatUndoTakesBack)
{
    Open(Woodwind());
    FreeTheFoot();
    // Taken after the foot is ticked, so the comparisons further down show what the run, Apply and
    // Undo do, not what the ticks do.
    const format::CircuitDocument before = CaptureCircuit();
    const int steps = Steps();

    StartAndWait();
    // Messages[0] is evaluated only when the assertion fails, that is when there is a message, so
    // an empty list is never indexed.
    ASSERT_TRUE(Messages.empty()) << Messages[0].text.toStdString();
    ASSERT_EQ(OptimiseView->Tuning->rowCount(), 2);
    for (int row = 0; row < 2; ++row) {
        // Fifty cents are half a semitone. With two free lengths for two notes both deviations can
        // be brought to nearly nothing, hence the narrow limit of 0.01 cents after the run.
        EXPECT_GT(std::abs(OptimiseView->Tuning->item(row, 2)->text().toDouble()), 50)
            << "far out of tune before";
        EXPECT_LT(std::abs(AfterCents(row)), 0.01) << "in tune after";
    }
    EXPECT_EQ(OptimiseView->Tuning->item(0, 0)->text(), QStringLiteral("low"));
    EXPECT_TRUE(OptimiseView->Tuning->item(1, 1)->text().startsWith(QStringLiteral("E3")));
    EXPECT_FALSE(
        Model().index(RowOf("Foot", "length"), Column::Optimised).data().toString().isEmpty());
    EXPECT_TRUE(CaptureCircuit() == before) << "nothing changes before Apply";
    EXPECT_EQ(Steps(), steps);

    ASSERT_TRUE(OptimiseView->ApplyButton->isEnabled());
    Click(OptimiseView->ApplyButton);
    // Two lengths and the stored problem change together, yet the stack grows by a single command.
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(Form1->Undo1->text(), QStringLiteral("&Undo Optimise"));
    EXPECT_FALSE(OptimiseView->ApplyButton->isEnabled()) << "applied once";
    const format::CircuitDocument applied = CaptureCircuit();
    // Computed again from the captured circuit. This also shows that the lengths were written with
    // enough digits: rounding them coarsely would push the notes past 0.01 cents.
    for (const design::TuningRow& row : TuningOf(applied))
        EXPECT_LT(std::abs(row.Cents), 0.01) << row.Fingering;
    EXPECT_NE(Value(applied, "Tube", "length"), "45");
    EXPECT_NE(Value(applied, "Foot", "length"), "15");
    EXPECT_EQ(Value(applied, "Foot", "radius"), "Tube.radius") << "expressions hold";
    // Apply stores the ticked rows with their bounds, in the order of the list: the tube as the
    // file gave it, and the foot with the typed 5 and the default 30.
    const format::OptimisationProblem problem{
        {{"Tube", "length", 30, 60}, {"Foot", "length", 5, 30}}};
    EXPECT_TRUE(Optimisation == problem);

    Click(OptimiseView->CloseButton);
    Form1->Undo1->trigger();
    EXPECT_TRUE(CaptureCircuit() == before) << "the values and the problem as they were";
    // Redo must bring back the same text for every value and the same problem, as the whole
    // documents are compared.
    Form1->Redo1->trigger();
    EXPECT_TRUE(CaptureCircuit() == applied);
}

TEST_F(OptimiseDialogTest, SaveWritesTheTickedParametersAndTheirBounds)
{
    Open(Woodwind());
    FreeTheFoot();
    // The file's own problem ticks the tube on opening, so it has to be unticked for the foot to
    // be the only free parameter. Two notes and one length left: this test makes no claim about
    // the tuning.
    Tick("Tube", "length", false);
    Type("Foot", "length", Column::Max, QStringLiteral("25"));
    StartAndWait();
    Click(OptimiseView->ApplyButton);
    Click(OptimiseView->CloseButton);
    const QString path = folder.filePath(QStringLiteral("tuned.kalvori"));
    ASSERT_TRUE(Form1->Doc->SaveFile(path));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const format::CircuitDocument saved = format::ReadCircuitFile(file.readAll().toStdString());
    ASSERT_TRUE(saved.Optimise.has_value());
    const format::OptimisationProblem problem{{{"Foot", "length", 5, 25}}};
    // The tube has gone from the problem although the opened file named it, so saving replaces the
    // old list instead of adding to it.
    EXPECT_TRUE(*saved.Optimise == problem);
    EXPECT_EQ(Value(saved, "Tube", "length"), "45") << "a parameter not ticked stays";
    // The optimised length is not known beforehand, so the file is compared with the circuit, text
    // against text.
    EXPECT_EQ(Value(saved, "Foot", "length"), Value(CaptureCircuit(), "Foot", "length"));
}

// The ways of leaving a run without Apply.
struct LeavingCase
{
    // Becomes part of the test's name, so it must be unique in the suite and made of letters and
    // digits.
    const char* name;
    bool global;
    std::function<void()> leave; // called while it runs, or after it
    // Decides whether leave is handed to StartAndWait, to be called during the run, or called once
    // the run has ended.
    bool whileRunning;
    // A piece of the text that the progress label must show at the end.
    const char* progress;
};

class LeavingTest : public OptimiseDialogTest, public ::testing::WithParamInterface<LeavingCase>
{
};

TEST_P(LeavingTest, LeavesTheCircuitAsItWas)
{
    Open(Woodwind());
    FreeTheFoot();
    // Set before Start, so that the run begins with the chosen method.
    OptimiseView->Global->setChecked(GetParam().global);
    const format::CircuitDocument before = CaptureCircuit();
    const int steps = Steps();

    if (GetParam().whileRunning) {
        // Even when leave closes the dialog, StartAndWait goes on to wait for Finished, so the
        // worker has ended before the circuit is compared.
        StartAndWait(GetParam().leave);
    } else {
        StartAndWait();
        GetParam().leave();
    }
    EXPECT_TRUE(OptimiseView->Progress->text().contains(QString::fromLatin1(GetParam().progress)))
        << OptimiseView->Progress->text().toStdString();
    EXPECT_TRUE(CaptureCircuit() == before);
    EXPECT_EQ(Steps(), steps);
    EXPECT_TRUE(Messages.empty());
    if (GetParam().whileRunning) {
        // Checked for the cancelled runs alone; a run that came to its end does have a result.
        EXPECT_FALSE(OptimiseView->ApplyButton->isEnabled()) << "a cancelled run gives nothing";
    }
    EXPECT_TRUE(OptimiseView->StartButton->isEnabled());
}

// The lambdas read OptimiseView when they are called, not when the suite is registered. That
// matters because registration happens before main, when no window exists yet.
INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingTest,
    ::testing::Values(LeavingCase{"CancelLocal", false, [] { Click(OptimiseView->CancelButton); },
                                  true, "Cancelled"},
                      LeavingCase{"CancelGlobal", true, [] { Click(OptimiseView->CancelButton); },
                                  true, "Cancelled"},
                      LeavingCase{"CloseWhileRunning", true,
                                  [] { Click(OptimiseView->CloseButton); }, true, "Cancelled"},
                      LeavingCase{"CloseAfterTheRun", false,
                                  [] { Click(OptimiseView->CloseButton); }, false, "Done"}),
    [](const ::testing::TestParamInfo<LeavingCase>& info) { return info.param.name; });

// What cannot be optimised: the document opened, the change made in the dialog, and what the
// message says.
struct RefusalCase
{
    const char* name;
    // Changes the document before it is written and opened, so the result must still be a file
    // that the main window can open.
    std::function<void(format::CircuitDocument&)> document;
    // Called with the dialog open, before Start is clicked.
    std::function<void()> dialog;
    const char* says;
};

class RefusalTest : public OptimiseDialogTest, public ::testing::WithParamInterface<RefusalCase>
{
};

// The document's change, the opening, the dialog's change and then Start, in that order. Whatever
// the reason for the refusal, there must be exactly one message, owned by the dialog, and no
// result to apply.
TEST_P(RefusalTest, IsToldAndChangesNothing)
{
    format::CircuitDocument document = Woodwind();
    GetParam().document(document);
    Open(document);
    GetParam().dialog();
    const format::CircuitDocument before = CaptureCircuit();
    QSignalSpy finished(OptimiseView->Run, &OptimisationRun::Finished);
    Click(OptimiseView->StartButton);
    // A refusal may come at the click or from a run that has begun, and both are accepted here.
    // Waiting without a busy run would last until the time limit, since no signal would come.
    if (OptimiseView->Run->Busy()) {
        ASSERT_TRUE(finished.wait(EventWaitLimit));
    }
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].owner, OptimiseView);
    EXPECT_EQ(Messages[0].title, QStringLiteral("Optimise"));
    EXPECT_TRUE(Messages[0].text.contains(QString::fromLatin1(GetParam().says)))
        << Messages[0].text.toStdString();
    EXPECT_FALSE(OptimiseView->ApplyButton->isEnabled());
    EXPECT_TRUE(CaptureCircuit() == before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusalTest,
    ::testing::Values(
        RefusalCase{"NoFingeringTable", [](format::CircuitDocument& d) { d.Fingerings.reset(); },
                    [] {}, "no fingerings"},
        RefusalCase{"NothingTicked", [](format::CircuitDocument&) {},
                    [] { Tick("Tube", "length", false); }, "No parameter is free"},
        RefusalCase{"BoundsNotHoldingTheValue", [](format::CircuitDocument&) {},
                    [] { Type("Tube", "length", Column::Max, QStringLiteral("40")); },
                    "do not hold its value 45"},
        RefusalCase{"MinNotBelowMax", [](format::CircuitDocument&) {},
                    [] {
                        // Both bounds equal the hole's radius, 0.4. The value is thus within them,
                        // and what fails is the rule that min lies below max, not the one that the
                        // bounds hold the value.
                        Type("H1", "radius", Column::Min, QStringLiteral("0.4"));
                        Type("H1", "radius", Column::Max, QStringLiteral("0.4"));
                        Tick("H1", "radius");
                    },
                    "min must be below its max"},
        // A tone hole takes the bore from the duct before it; first in the circuit it has none.
        RefusalCase{"LibraryRefusingTheDesign",
                    [](format::CircuitDocument& d) {
                        // The blocks stay as they are and only the order of the wires changes, to
                        // H1, Tube, Foot.
                        d.Wires = {{"H1", 0, "Tube", 0}, {"Tube", 0, "Foot", 0}};
                    },
                    [] {}, "cannot be optimised"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// The file chooser answers with path, and tells the filter it was given.
class ChooserAnswer
{
public:
    // Installs the answer for as long as the object lives. The installed function keeps a pointer
    // to this object, to store the filter in it, so the object must stay where it was made.
    explicit ChooserAnswer(const QString& path)
    {
        previous = platform::SetFileChooser([this, path](QWidget*, const QString& filter) {
            Filter = filter;
            return std::optional<QString>(path);
        });
    }
    // Puts back the chooser found at construction. Nested objects therefore work, provided they
    // are destroyed in the reverse order, as local variables are.
    ~ChooserAnswer() { platform::SetFileChooser(previous); }
    // Empty until the chooser has been asked, so a test can also tell from it that the button did
    // ask.
    QString Filter;

private:
    platform::FileChooser previous;
};

TEST_F(OptimiseDialogTest, AKnownBoreIsFoundAgainFromItsMeasuredCurveAndApplyIsOneStep)
{
    const QString curve = folder.filePath(QStringLiteral("known.csv"));
    WriteMeasured(curve, FlaredBore(40, 20, 2), "Lead");
    format::CircuitDocument guess = FlaredBore(36, 24, 1.5);
    // The bounds hold both the guess, which a run requires, and the known bore, without which it
    // could not be found: 36 and 40 in 20 to 60, 24 and 20 in 5 to 40, 1.5 and 2 in 1 to 4.
    guess.Optimise = format::OptimisationProblem{
        {{"Lead", "length", 20, 60}, {"Flare", "length", 5, 40}, {"Flare", "r2", 1, 4}}};
    Open(guess);
    const format::CircuitDocument before = CaptureCircuit();
    const int steps = Steps();
    EXPECT_TRUE(OptimiseView->Notes->isChecked()) << "the notes are the target at first";
    EXPECT_FALSE(OptimiseView->BrowseButton->isEnabled());
    OptimiseView->Measured->setChecked(true);
    ASSERT_TRUE(OptimiseView->BrowseButton->isEnabled());
    {
        // The braces limit the replaced chooser to this one click; the former one is back before
        // the run starts.
        const ChooserAnswer chooser(curve);
        Click(OptimiseView->BrowseButton);
        EXPECT_TRUE(chooser.Filter.startsWith(QStringLiteral("Measured impedance (*.csv *.txt)")));
    }
    EXPECT_EQ(OptimiseView->MeasuredFile->text(), curve);

    StartAndWait();
    // The warning comes from the "overload" line that WriteMeasured puts in.
    ASSERT_EQ(Messages.size(), 1u) << "the reading's warning, and nothing else";
    EXPECT_EQ(Messages[0].title, QStringLiteral("Import warnings"));
    EXPECT_TRUE(Messages[0].text.contains(QStringLiteral("known.csv")))
        << Messages[0].text.toStdString();
    QTableWidget* tuning = OptimiseView->Tuning;
    EXPECT_EQ(tuning->horizontalHeaderItem(0)->text(), QStringLiteral("Peak"));
    EXPECT_EQ(tuning->horizontalHeaderItem(1)->text(), QStringLiteral("Measured"));
    ASSERT_GE(tuning->rowCount(), 3) << "a brass bore resonates several times below 1500 Hz";
    double previous = 0, worstBefore = 0;
    for (int row = 0; row < tuning->rowCount(); ++row) {
        EXPECT_EQ(tuning->item(row, 0)->text(), QString::number(row + 1));
        const QString measured = tuning->item(row, 1)->text();
        ASSERT_TRUE(measured.endsWith(QStringLiteral(" Hz"))) << measured.toStdString();
        // Cuts off the three characters of " Hz", checked just above, so that "123.4 Hz" is read
        // as 123.4.
        const double frequency = measured.chopped(3).toDouble();
        EXPECT_GT(frequency, previous) << "the peaks in order of rank";
        previous = frequency;
        worstBefore = std::max(worstBefore, std::abs(tuning->item(row, 2)->text().toDouble()));
        EXPECT_LT(std::abs(AfterCents(row)), 2) << "the noise moves the peaks a little";
    }
    // The largest deviation is tested, not each one, because a wrong bore may still have some peak
    // close to its place.
    EXPECT_GT(worstBefore, 20) << "the guess is off";
    EXPECT_TRUE(CaptureCircuit() == before) << "nothing changes before Apply";

    Click(OptimiseView->ApplyButton);
    EXPECT_EQ(Steps(), steps + 1);
    const format::CircuitDocument applied = CaptureCircuit();
    // Within half a per cent of the known bore's, as 1 % of noise allows.
    EXPECT_NEAR(Number(applied, "Lead", "length"), 40, 0.2);
    EXPECT_NEAR(Number(applied, "Flare", "length"), 20, 0.1);
    EXPECT_NEAR(Number(applied, "Flare", "r2"), 2, 0.01);
    EXPECT_EQ(Value(applied, "Flare", "r1"), "Lead.radius") << "expressions hold";
    // Open was given no fingerings here, and Apply must not make any from the table of peaks.
    EXPECT_FALSE(applied.Fingerings.has_value()) << "the peaks are no fingering table";
    Click(OptimiseView->CloseButton);
    Form1->Undo1->trigger();
    EXPECT_TRUE(CaptureCircuit() == before);
}

// A measured curve that cannot serve as the target: whether the field names the file, the
// file's text (none: no file) and what the message says.
struct MeasuredRefusalCase
{
    const char* name;
    bool named;
    // A null pointer means that no file is made, which differs from a file without usable lines.
    const char* contents;
    const char* says;
};

class MeasuredRefusalTest : public OptimiseDialogTest,
                            public ::testing::WithParamInterface<MeasuredRefusalCase>
{
};

// These refusals come at the click, unlike some that RefusalTest allows for: the run must not be
// busy right after Start, so there is nothing to wait for. The result table stays without rows.
TEST_P(MeasuredRefusalTest, IsToldAndNothingRuns)
{
    Open(Woodwind());
    const QString path = folder.filePath(QStringLiteral("measured.csv"));
    if (GetParam().contents) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Writes up to the terminating zero. The file closes at the end of this block, before
        // Start makes the dialog read it.
        file.write(GetParam().contents);
    }
    OptimiseView->Measured->setChecked(true);
    OptimiseView->MeasuredFile->setText(GetParam().named ? path : QString());
    const format::CircuitDocument before = CaptureCircuit();
    const int steps = Steps();
    Click(OptimiseView->StartButton);
    EXPECT_FALSE(OptimiseView->Run->Busy()) << "nothing runs";
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].owner, OptimiseView);
    EXPECT_TRUE(Messages[0].text.contains(QString::fromLatin1(GetParam().says)))
        << Messages[0].text.toStdString();
    EXPECT_EQ(OptimiseView->Tuning->rowCount(), 0);
    EXPECT_FALSE(OptimiseView->ApplyButton->isEnabled());
    EXPECT_TRUE(CaptureCircuit() == before);
    EXPECT_EQ(Steps(), steps);
}

// In the last case the point at 200 is higher than both its neighbours, but by only one to two per
// cent. A plain local maximum is therefore not enough to count as a peak.
INSTANTIATE_TEST_SUITE_P(
    Cases, MeasuredRefusalTest,
    ::testing::Values(MeasuredRefusalCase{"EmptyField", false, nullptr, "Choose the file"},
                      MeasuredRefusalCase{"NoSuchFile", true, nullptr, "measured.csv"},
                      MeasuredRefusalCase{"NoNumbers", true, "frequency,re,im\nnone,at,all\n",
                                          "holds no line of at least three numbers"},
                      // Flat: noise, no resonance that stands out.
                      MeasuredRefusalCase{"NoPeak", true,
                                          "f,re,im\n100,1e6,0\n200,1.01e6,0\n300,0.99e6,0\n"
                                          "400,1e6,0\n",
                                          "holds no peak"}),
    [](const ::testing::TestParamInfo<MeasuredRefusalCase>& info) { return info.param.name; });

TEST_F(OptimiseDialogTest, SwitchingTheTargetBackToTheNotesTunesTheFingeringsAsBefore)
{
    const QString curve = folder.filePath(QStringLiteral("woodwind.csv"));
    format::CircuitDocument longer = Woodwind();
    // The tube's length, 45 in Woodwind. It is the one parameter ticked on opening, and 50 lies
    // within its bounds of 30 to 60, so the first run can find it from the curve.
    longer.Blocks[0].Parameters[0].Value = "50";
    WriteMeasured(curve, longer, "Tube");
    Open(Woodwind());
    OptimiseView->Measured->setChecked(true);
    OptimiseView->MeasuredFile->setText(curve);
    StartAndWait();
    EXPECT_EQ(OptimiseView->Tuning->horizontalHeaderItem(0)->text(), QStringLiteral("Peak"));
    EXPECT_NEAR(Model().index(RowOf("Tube", "length"), Column::Optimised).data().toDouble(), 50,
                0.5)
        << "the measured curve's tube";

    // The first run is not applied, so the circuit still has its lengths of 45 and 15 when the
    // second one starts.
    OptimiseView->Notes->setChecked(true);
    EXPECT_FALSE(OptimiseView->MeasuredFile->isEnabled());
    FreeTheFoot();
    // Drops the first run's warning about the "overload" line, so that the check after the second
    // run sees only what that run reports.
    Messages.clear();
    StartAndWait();
    ASSERT_TRUE(Messages.empty()) << Messages[0].text.toStdString();
    EXPECT_EQ(OptimiseView->Tuning->horizontalHeaderItem(0)->text(), QStringLiteral("Fingering"));
    ASSERT_EQ(OptimiseView->Tuning->rowCount(), 2);
    EXPECT_EQ(OptimiseView->Tuning->item(0, 0)->text(), QStringLiteral("low"));
    EXPECT_TRUE(OptimiseView->Tuning->item(1, 1)->text().startsWith(QStringLiteral("E3")));
    Click(OptimiseView->ApplyButton);
    // Computed from the circuit rather than read from the table. A tube of 50 fitted to the curve
    // would not pass here, since that curve was made without regard to the two notes.
    for (const design::TuningRow& row : TuningOf(CaptureCircuit()))
        EXPECT_LT(std::abs(row.Cents), 0.01) << row.Fingering << ": the notes were the target";
}

} // namespace
