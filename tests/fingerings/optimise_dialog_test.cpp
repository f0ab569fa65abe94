// The Optimise dialog on a small woodwind (a tube, one tone hole and a foot; two fingerings a
// major third apart, both far from their notes): the list holds the circuit's numeric
// parameters and refuses expressions, a run brings the fingerings in tune, Apply is one undo
// step that Undo takes back completely, Cancel and Close leave the circuit as it was, the
// problem is saved, and what cannot run is refused.
#include "editor/document.h"
#include "editor/main_window.h"
#include "editor/undo_history.h"
#include "fingerings/fingerings_window.h"
#include "fingerings/free_parameter_model.h"
#include "fingerings/optimise_dialog.h"
#include "model/circuit_capture.h"
#include "support/event_wait.h"
#include "support/windows_fixture.h"

#include <QFile>
#include <QLabel>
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
#include <functional>

namespace {

using Column = FreeParameterModel::Column;

// As the Python module's example of Circuit.optimise, with the foot's radius following the
// tube's. Its fingerings play about a semitone flat.
format::CircuitDocument Woodwind()
{
    format::CircuitDocument document;
    document.Version = 2;
    document.Settings = {
        {"LowerFrequencyLimit", "20"}, {"HigherFrequencyLimit", "1000"}, {"FrequencyStep", "1"}};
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
    table.Rows = {{"low", {"C3", 0}, 1, {{"H1", "Closed"}}},
                  {"high", {"E3", 0}, 1, {{"H1", "Open"}}}};
    document.Fingerings = table;
    document.Optimise = format::OptimisationProblem{{{"Tube", "length", 30, 60}}};
    return document;
}

// What each fingering of the document plays, computed here as the tool computes it.
std::vector<design::TuningRow> TuningOf(const format::CircuitDocument& document)
{
    const design::DocumentCircuit circuit(document, "Tube");
    return design::TuningTable(circuit.Simulator(), circuit.Circuit(), document,
                               circuit.Elements());
}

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

FreeParameterModel& Model()
{
    return *OptimiseView->Model;
}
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
void Tick(const std::string& block, const std::string& parameter, bool free = true)
{
    ASSERT_TRUE(Model().setData(Cell(block, parameter, Column::Free),
                                free ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole));
}
void Type(const std::string& block, const std::string& parameter, Column column,
          const QString& text)
{
    Model().setData(Cell(block, parameter, column), text, Qt::EditRole);
}
// The foot free as well, between bounds of the Python example.
void FreeTheFoot()
{
    Tick("Foot", "length");
    Type("Foot", "length", Column::Min, QStringLiteral("5"));
}
void Click(QPushButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}
// Clicks Start and waits for the worker's end; the run is expected to start.
void StartAndWait(const std::function<void()>& meanwhile = [] {})
{
    QSignalSpy finished(OptimiseView->Run, &OptimisationRun::Finished);
    Click(OptimiseView->StartButton);
    ASSERT_TRUE(OptimiseView->Run->Busy());
    EXPECT_FALSE(OptimiseView->StartButton->isEnabled());
    EXPECT_TRUE(OptimiseView->CancelButton->isEnabled());
    meanwhile();
    ASSERT_TRUE(finished.wait(EventWaitLimit));
    EXPECT_FALSE(OptimiseView->Run->Busy());
}
double AfterCents(int row)
{
    return OptimiseView->Tuning->item(row, 3)->text().toDouble();
}
int Steps()
{
    return Form1->History->Steps()->count();
}

class OptimiseDialogTest : public WindowsTest
{
protected:
    void Open(const format::CircuitDocument& document)
    {
        const QString path = folder.filePath(QStringLiteral("woodwind.kalvori"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(format::WriteCircuitFile(document)));
        file.close();
        ASSERT_TRUE(Form1->Doc->OpenFile(path));
        FingeringsView->show();
        QTest::mouseClick(FingeringsView->OptimiseButton, Qt::LeftButton);
        ASSERT_TRUE(OptimiseView->isVisible());
    }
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
    EXPECT_FALSE(Model().setData(expression, Qt::Checked, Qt::CheckStateRole));
    EXPECT_FALSE(Model().Rows()[5].Free);
    const QString reason = expression.data(Qt::ToolTipRole).toString();
    EXPECT_TRUE(reason.contains(QStringLiteral("expression \"Tube.radius\"")))
        << reason.toStdString();
    EXPECT_TRUE(reason.contains(QStringLiteral("cannot be free")));

    Type("Tube", "length", Column::Max, QStringLiteral("sixty"));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].owner, OptimiseView);
    EXPECT_TRUE(Messages[0].text.contains(QStringLiteral("no number")))
        << Messages[0].text.toStdString();
    EXPECT_EQ(Model().Rows()[0].Max, 60) << "the bound stays";
    Type("Tube", "length", Column::Max, QStringLiteral(" 62.5 "));
    EXPECT_EQ(Model().Rows()[0].Max, 62.5);
    EXPECT_EQ(Messages.size(), 1u);
}

TEST_F(OptimiseDialogTest, ARunBringsTheFingeringsInTuneAndApplyIsOneStepThatUndoTakesBack)
{
    Open(Woodwind());
    FreeTheFoot();
    const format::CircuitDocument before = CaptureCircuit();
    const int steps = Steps();

    StartAndWait();
    ASSERT_TRUE(Messages.empty()) << Messages[0].text.toStdString();
    ASSERT_EQ(OptimiseView->Tuning->rowCount(), 2);
    for (int row = 0; row < 2; ++row) {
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
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(Form1->Undo1->text(), QStringLiteral("&Undo Optimise"));
    EXPECT_FALSE(OptimiseView->ApplyButton->isEnabled()) << "applied once";
    const format::CircuitDocument applied = CaptureCircuit();
    for (const design::TuningRow& row : TuningOf(applied))
        EXPECT_LT(std::abs(row.Cents), 0.01) << row.Fingering;
    EXPECT_NE(Value(applied, "Tube", "length"), "45");
    EXPECT_NE(Value(applied, "Foot", "length"), "15");
    EXPECT_EQ(Value(applied, "Foot", "radius"), "Tube.radius") << "expressions hold";
    const format::OptimisationProblem problem{
        {{"Tube", "length", 30, 60}, {"Foot", "length", 5, 30}}};
    EXPECT_TRUE(Optimisation == problem);

    Click(OptimiseView->CloseButton);
    Form1->Undo1->trigger();
    EXPECT_TRUE(CaptureCircuit() == before) << "the values and the problem as they were";
    Form1->Redo1->trigger();
    EXPECT_TRUE(CaptureCircuit() == applied);
}

TEST_F(OptimiseDialogTest, SaveWritesTheTickedParametersAndTheirBounds)
{
    Open(Woodwind());
    FreeTheFoot();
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
    EXPECT_TRUE(*saved.Optimise == problem);
    EXPECT_EQ(Value(saved, "Tube", "length"), "45") << "a parameter not ticked stays";
    EXPECT_EQ(Value(saved, "Foot", "length"), Value(CaptureCircuit(), "Foot", "length"));
}

// The ways of leaving a run without Apply.
struct LeavingCase
{
    const char* name;
    bool global;
    std::function<void()> leave; // called while it runs, or after it
    bool whileRunning;
    const char* progress;
};

class LeavingTest : public OptimiseDialogTest, public ::testing::WithParamInterface<LeavingCase>
{
};

TEST_P(LeavingTest, LeavesTheCircuitAsItWas)
{
    Open(Woodwind());
    FreeTheFoot();
    OptimiseView->Global->setChecked(GetParam().global);
    const format::CircuitDocument before = CaptureCircuit();
    const int steps = Steps();

    if (GetParam().whileRunning) {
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
        EXPECT_FALSE(OptimiseView->ApplyButton->isEnabled()) << "a cancelled run gives nothing";
    }
    EXPECT_TRUE(OptimiseView->StartButton->isEnabled());
}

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
    std::function<void(format::CircuitDocument&)> document;
    std::function<void()> dialog;
    const char* says;
};

class RefusalTest : public OptimiseDialogTest, public ::testing::WithParamInterface<RefusalCase>
{
};

TEST_P(RefusalTest, IsToldAndChangesNothing)
{
    format::CircuitDocument document = Woodwind();
    GetParam().document(document);
    Open(document);
    GetParam().dialog();
    const format::CircuitDocument before = CaptureCircuit();
    QSignalSpy finished(OptimiseView->Run, &OptimisationRun::Finished);
    Click(OptimiseView->StartButton);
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
                        Type("H1", "radius", Column::Min, QStringLiteral("0.4"));
                        Type("H1", "radius", Column::Max, QStringLiteral("0.4"));
                        Tick("H1", "radius");
                    },
                    "min must be below its max"},
        // A tone hole takes the bore from the duct before it; first in the circuit it has none.
        RefusalCase{"LibraryRefusingTheDesign",
                    [](format::CircuitDocument& d) {
                        d.Wires = {{"H1", 0, "Tube", 0}, {"Tube", 0, "Foot", 0}};
                    },
                    [] {}, "cannot be optimised"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

} // namespace
