// The Optimise dialog: its controls, the run and Apply.
#include "fingerings/optimise_dialog.h"

#include "common/file_text.h"
#include "common/simulation_context.h"
#include "fingerings/fingering_table_model.h"
#include "fingerings/free_parameter_model.h"
#include "model/circuit_capture.h"
#include "platform/bring_to_front.h"
#include "platform/file_chooser.h"
#include "platform/message_box.h"

#include <QButtonGroup>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <design/measured_targets.h>
#include <formats/impedance_csv.h>
#include <formats/library_circuit.h>
#include <formats/library_error.h>
#include <formats/measured_impedance.h>

// Lets the user choose free parameters, a target and a kind of search, runs the optimisation and
// writes the values found into the blocks on request. StartClick keeps the captured circuit in
// Started and gives a copy to Run, RunFinished stores what comes back in Result, and ApplyClick
// sets those values only if the circuit still equals Started. Result is empty from Start until a
// run succeeds, and again after Apply. The buttons follow from Result and from whether a run is
// busy, so UpdateControls has to be called after either changes.
OptimiseDialog* OptimiseView = nullptr;

namespace {

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

QPushButton* Button(const QString& caption, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

QTableWidgetItem* CentsItem(double cents)
{
    auto* item = new QTableWidgetItem(std::isfinite(cents) ? SignedCents(cents, 2)
                                                           : QStringLiteral("no resonance"));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // An invalid colour means the cell keeps its normal background.
    if (const QColor colour = CentsColour(cents); colour.isValid())
        item->setBackground(colour);
    return item;
}

// The largest and the mean deviation of the fingerings, in cents; infinite when one plays no
// resonance.
std::pair<double, double> WorstAndMean(const std::vector<design::TuningRow>& rows)
{
    double worst = 0, sum = 0;
    for (const design::TuningRow& row : rows) {
        // The sign is dropped before summing, so -4 and 4 average 4 and do not cancel out to 0.
        // One infinite deviation makes both the worst and the mean infinite.
        const double off = std::isfinite(row.Cents) ? std::abs(row.Cents) : INFINITY;
        worst = std::max(worst, off);
        sum += off;
    }
    // Without rows the mean is 0, which avoids dividing by zero.
    return {worst, rows.empty() ? 0 : sum / static_cast<double>(rows.size())};
}

} // namespace

OptimiseDialog::OptimiseDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("OptimiseView");
    setWindowTitle(QStringLiteral("Optimise"));
    // The design optimised is the circuit as it stands at Start: it is not edited meanwhile.
    setModal(true);
    // Model and Run must exist before CreateControls, which hands Model to the table view, and
    // before the connections below.
    Model = new FreeParameterModel(this);
    Run = new OptimisationRun(this);
    CreateControls();
    connect(Model, &FreeParameterModel::Refused, this, &OptimiseDialog::Refuse);
    connect(Run, &OptimisationRun::Progressed, this, &OptimiseDialog::ShowProgress);
    connect(Run, &OptimisationRun::Finished, this, &OptimiseDialog::RunFinished);
    resize(760, 680);
}

void OptimiseDialog::CreateControls()
{
    auto* intro = new QLabel(
        QStringLiteral("Tick the parameters the optimisation may change and give their bounds. "
                       "It changes them until every fingering of the table plays its note, "
                       "or until the design resonates where a measured curve does."),
        this);
    intro->setWordWrap(true);

    Parameters = new QTableView(this);
    Parameters->setObjectName("Parameters");
    Parameters->setModel(Model);
    Parameters->verticalHeader()->hide();
    Parameters->horizontalHeader()->setStretchLastSection(true);

    auto* target = new QHBoxLayout;
    target->addWidget(new QLabel(QStringLiteral("Target:"), this));
    Notes = new QRadioButton(QStringLiteral("The &fingerings' notes"), this);
    Notes->setObjectName("Notes");
    Measured = new QRadioButton(QStringLiteral("A &measured curve's peaks:"), this);
    Measured->setObjectName("Measured");
    Notes->setChecked(true);
    // Radio buttons of one parent exclude each other, so without a group for each question the
    // target and the search would share a single choice.
    auto* targets = new QButtonGroup(this);
    targets->addButton(Notes);
    targets->addButton(Measured);
    MeasuredFile = new QLineEdit(this);
    MeasuredFile->setObjectName("MeasuredFile");
    MeasuredFile->setPlaceholderText(
        QStringLiteral("a CSV or text file of the measured impedance"));
    BrowseButton = Button(QStringLiteral("&Browse..."), "BrowseButton", this);
    target->addWidget(Notes);
    target->addWidget(Measured);
    target->addWidget(MeasuredFile, 1);
    target->addWidget(BrowseButton);
    // Connected before the buttons further down exist, and UpdateControls uses them, so nothing in
    // the rest of this method may toggle Measured.
    connect(Measured, &QRadioButton::toggled, this, &OptimiseDialog::UpdateControls);
    connect(BrowseButton, &QPushButton::clicked, this, &OptimiseDialog::BrowseClick);

    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Search:"), this));
    Local = new QRadioButton(QStringLiteral("&Local, from the design as it is"), this);
    Local->setObjectName("Local");
    Global = new QRadioButton(QStringLiteral("&Global, from many starts, then local"), this);
    Global->setObjectName("Global");
    Local->setChecked(true);
    auto* searches = new QButtonGroup(this);
    searches->addButton(Local);
    searches->addButton(Global);
    search->addWidget(Local);
    search->addWidget(Global);
    search->addStretch();

    auto* running = new QHBoxLayout;
    StartButton = Button(QStringLiteral("&Start"), "StartButton", this);
    CancelButton = Button(QStringLiteral("&Cancel"), "CancelButton", this);
    Progress = new QLabel(this);
    Progress->setObjectName("Progress");
    Progress->setWordWrap(true);
    running->addWidget(StartButton);
    running->addWidget(CancelButton);
    running->addWidget(Progress, 1);
    connect(StartButton, &QPushButton::clicked, this, &OptimiseDialog::StartClick);
    connect(CancelButton, &QPushButton::clicked, this, &OptimiseDialog::CancelClick);

    Tuning = new QTableWidget(0, 4, this);
    Tuning->setObjectName("Tuning");
    Tuning->verticalHeader()->hide();
    Tuning->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tuning->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

    auto* closing = new QHBoxLayout;
    ApplyButton = Button(QStringLiteral("&Apply"), "ApplyButton", this);
    CloseButton = Button(QStringLiteral("Cl&ose"), "CloseButton", this);
    closing->addStretch();
    closing->addWidget(ApplyButton);
    closing->addWidget(CloseButton);
    connect(ApplyButton, &QPushButton::clicked, this, &OptimiseDialog::ApplyClick);
    // Closes through reject, as Escape does, so that either way a running optimisation is told to
    // stop.
    connect(CloseButton, &QPushButton::clicked, this, &OptimiseDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(Parameters, 3);
    layout->addLayout(target);
    layout->addLayout(search);
    layout->addLayout(running);
    layout->addWidget(Tuning, 2);
    layout->addLayout(closing);
}

void OptimiseDialog::Open()
{
    // A dialog that was closed during a run can be opened again before the worker has stopped. Its
    // rows and texts are then left alone, since that run's outcome is still to come.
    if (!Run->Busy()) {
        ShowParameters();
        Result.reset();
        // Set before ShowTuning, which takes its headings from it.
        StartedMeasured = Measured->isChecked();
        ShowTuning({}, {});
        Progress->setText(QStringLiteral("Start runs the optimisation; the circuit changes only "
                                         "with Apply."));
    }
    UpdateControls();
    platform::BringToFront(this);
}

void OptimiseDialog::ShowParameters()
{
    // The rows are built anew from the blocks and from Optimisation, so ticks and bounds that have
    // not reached Optimisation are lost here.
    Model->Show(ReadNumericParameters(), Optimisation);
    Parameters->resizeColumnsToContents();
    Parameters->resizeRowsToContents();
}

void OptimiseDialog::UpdateControls()
{
    // Every control is set from the present state and not switched step by step, so this can be
    // called at any time and in any order.
    const bool busy = Run->Busy();
    Parameters->setEnabled(!busy);
    Notes->setEnabled(!busy);
    Measured->setEnabled(!busy);
    MeasuredFile->setEnabled(!busy && Measured->isChecked());
    BrowseButton->setEnabled(!busy && Measured->isChecked());
    Local->setEnabled(!busy);
    Global->setEnabled(!busy);
    StartButton->setEnabled(!busy);
    CancelButton->setEnabled(busy);
    // There is something to apply only while a completed run's result is held.
    ApplyButton->setEnabled(!busy && Result.has_value());
}

void OptimiseDialog::Refuse(const QString& text)
{
    platform::ShowMessage(this, text, QStringLiteral("Optimise"));
}

void OptimiseDialog::BrowseClick()
{
    // When no file is chosen the field keeps its path.
    if (const std::optional<QString> path = platform::ChooseFileToOpen(
            this, "Measured impedance (*.csv *.txt)|*.csv;*.txt|All files (*)|*"))
        MeasuredFile->setText(*path);
}

// Returns the curve's peaks or minima as the rows of a fingering table, so that the optimiser can
// take them in place of the circuit's own table. Where it returns nothing it has already told the
// user why, so the caller just stops.
std::optional<format::FingeringTable>
OptimiseDialog::MeasuredTargetsOfFile(format::SoundingExtremum extremum)
{
    const QString path = MeasuredFile->text().trimmed();
    if (path.isEmpty()) {
        Refuse(QStringLiteral("Choose the file of the measured curve to fit, or the fingerings' "
                              "notes as the target."));
        return std::nullopt;
    }
    const std::string fileName = QFile::encodeName(path).toStdString();
    format::ImportWarnings warnings;
    format::MeasuredCurve curve;
    try {
        curve = format::ReadMeasuredCurveFile(fileName, warnings);
    } catch (const format::MeasuredCurveError& error) {
        Refuse(FromFileText(error.what()));
        return std::nullopt;
    }
    const std::string text =
        format::CurveWarningsText(fileName, curve.Frequencies.size(), warnings);
    // Warnings are shown but do not stop the import; the curve read is still used.
    if (!text.empty())
        platform::ShowMessage(this, FromFileText(text), QStringLiteral("Import warnings"));
    format::FingeringTable targets = design::MeasuredTargets(curve, extremum);
    // A file can be read without error and yet hold no extremum of the kind wanted, which would
    // leave nothing to fit.
    if (targets.Rows.empty()) {
        Refuse(QStringLiteral("The measured curve \"%1\" holds no %2 to fit.")
                   .arg(path, extremum == format::SoundingExtremum::Minimum
                                  ? QStringLiteral("minimum")
                                  : QStringLiteral("peak")));
        return std::nullopt;
    }
    return targets;
}

void OptimiseDialog::StartClick()
{
    if (Run->Busy())
        return;
    format::CircuitDocument document = CaptureCircuit();
    const bool measured = Measured->isChecked();
    // Only the notes target needs the circuit's own fingerings; a measured curve brings its own
    // targets.
    if (!measured && (!document.Fingerings || document.Fingerings->Rows.empty()))
        return Refuse(QStringLiteral("The circuit has no fingerings to bring in tune: give it a "
                                     "fingering table in the Fingerings window first."));
    format::OptimisationProblem problem = Model->Problem();
    if (problem.Free.empty())
        return Refuse(QStringLiteral("No parameter is free: tick those the optimisation may "
                                     "change."));
    // Runs after the test for free parameters, as it looks at ticked rows only and has nothing to
    // refuse when there are none.
    if (const QString refusal = Model->BoundsRefusal(); !refusal.isEmpty())
        return Refuse(refusal);
    std::string start;
    try {
        start = format::FindStartBlock(document);
    } catch (const format::CircuitFileError& error) {
        return Refuse(QStringLiteral("The circuit cannot be optimised: %1")
                          .arg(QString::fromUtf8(error.what())));
    }
    // Stored before the copy is made, so that both Started and the document to optimise hold the
    // problem.
    document.Optimise = std::move(problem);
    // Only this copy may get the measured targets as its Fingerings. Started has to keep the
    // circuit's own table, or ApplyClick would take the circuit for changed.
    format::CircuitDocument optimised = document;
    if (measured) {
        // Peaks, unless the fingering table says the instrument sounds at minima.
        std::optional<format::FingeringTable> targets = MeasuredTargetsOfFile(
            document.Fingerings ? document.Fingerings->Resonance : format::SoundingExtremum::Peak);
        if (!targets)
            return;
        optimised.Fingerings = std::move(targets);
    }
    // From here on nothing can refuse the start. Until this point the previous result is
    // untouched, so after a refusal it can still be applied.
    Started = std::move(document);
    StartedMeasured = measured;
    // Taken now, while the blocks hold their old values; ApplyClick passes this text on beside the
    // new values, for Undo.
    StartedAssignments = Model->WrittenAssignments();
    Result.reset();
    Model->ShowOptimised({});
    // Empties the table and sets its headings for the new target, so it must follow the change of
    // StartedMeasured.
    ShowTuning({}, {});
    design::OptimisationSettings settings;
    settings.Global = Global->isChecked();
    Run->Start(std::move(optimised), std::move(start), settings);
    Progress->setText(measured ? QStringLiteral("Calculating where the design resonates now...")
                               : QStringLiteral("Calculating what the fingerings play now..."));
    // Called after Start, when Run is busy, so that it locks the inputs and enables Cancel.
    UpdateControls();
}

void OptimiseDialog::CancelClick()
{
    // This only asks the worker to stop. The controls stay locked until RunFinished reports the
    // end.
    Run->Cancel();
    Progress->setText(QStringLiteral("Cancelling..."));
}

void OptimiseDialog::reject()
{
    // Does not wait for the worker: the dialog hides at once, and RunFinished still updates it
    // when the run ends. Without a run Cancel does nothing.
    Run->Cancel();
    QDialog::reject();
}

void OptimiseDialog::ShowProgress(const design::OptimisationProgress& progress)
{
    Progress->setText(QStringLiteral("Evaluation %1: worst %2 cents, mean %3 cents off")
                          .arg(progress.Evaluations)
                          .arg(progress.WorstCents, 0, 'f', 2)
                          .arg(progress.MeanCents, 0, 'f', 2));
}

void OptimiseDialog::RunFinished(const OptimisationOutcome& outcome)
{
    // The run is over but Result is still empty, so this unlocks the inputs and leaves Apply off,
    // which is what the cancelled and failed cases below need.
    UpdateControls();
    if (outcome.Cancelled) {
        Progress->setText(QStringLiteral("Cancelled after %1 evaluations: nothing changed.")
                              .arg(outcome.Evaluations));
        return;
    }
    if (!outcome.Failure.isEmpty()) {
        Progress->setText(QStringLiteral("The optimisation failed: nothing changed."));
        return Refuse(QStringLiteral("The design cannot be optimised: %1").arg(outcome.Failure));
    }
    // A run neither cancelled nor failed has a result, which the lines below dereference.
    Result = outcome.Result;
    Model->ShowOptimised(Result->Values);
    ShowTuning(Result->Before, Result->After);
    const auto [worst, mean] = WorstAndMean(Result->After);
    Progress->setText(QStringLiteral("Done after %1 evaluations: worst %2 cents, mean %3 cents "
                                     "off. Apply writes the values into the blocks.")
                          .arg(Result->Evaluations)
                          .arg(worst, 0, 'f', 2)
                          .arg(mean, 0, 'f', 2));
    // Needed a second time, because Result is now filled and Apply can be enabled.
    UpdateControls();
}

void OptimiseDialog::ShowTuning(const std::vector<design::TuningRow>& before,
                                const std::vector<design::TuningRow>& after)
{
    if (StartedMeasured)
        Tuning->setHorizontalHeaderLabels({QStringLiteral("Peak"), QStringLiteral("Measured"),
                                           QStringLiteral("Before (cents)"),
                                           QStringLiteral("After (cents)")});
    else
        Tuning->setHorizontalHeaderLabels({QStringLiteral("Fingering"), QStringLiteral("Target"),
                                           QStringLiteral("Before (cents)"),
                                           QStringLiteral("After (cents)")});
    // Takes the shorter of the two lists, so that each row has an entry in both; empty lists leave
    // only the headings.
    Tuning->setRowCount(static_cast<int>(std::min(before.size(), after.size())));
    for (int row = 0; row < Tuning->rowCount(); ++row) {
        const design::TuningRow& was = before[row];
        // The measured targets' rows are the curve's peaks in order of rank.
        Tuning->setItem(
            row, 0,
            new QTableWidgetItem(StartedMeasured ? QString::number(row + 1) : Text(was.Fingering)));
        Tuning->setItem(
            row, 1,
            new QTableWidgetItem(StartedMeasured
                                     ? QStringLiteral("%1 Hz").arg(was.TargetFrequency, 0, 'f', 2)
                                     : QStringLiteral("%1 (%2 Hz)")
                                           .arg(Text(was.Note))
                                           .arg(was.TargetFrequency, 0, 'f', 2)));
        // The table takes ownership of each item and deletes the one it replaces.
        Tuning->setItem(row, 2, CentsItem(was.Cents));
        Tuning->setItem(row, 3, CentsItem(after[row].Cents));
    }
    Tuning->resizeRowsToContents();
}

void OptimiseDialog::ApplyClick()
{
    if (!Result || Run->Busy())
        return;
    format::CircuitDocument now = CaptureCircuit();
    // Started carries the problem ticked in the dialog, which the circuit receives only below.
    // Taking it over keeps that difference out of the comparison, so only other changes of the
    // circuit count.
    now.Optimise = Started.Optimise;
    if (!(now == Started))
        return Refuse(QStringLiteral("The circuit has changed since the optimisation started: "
                                     "Start it again."));
    std::string after;
    // All values go into one text of the form "S1.length = 23.5; " and are set by a single call.
    for (const design::OptimisedValue& value : Result->Values)
        after +=
            value.Block + "." + value.Parameter + " = " + format::CsvNumber(value.After) + "; ";
    // On a refusal Result and Optimisation stay as they are, so Apply can be tried again.
    if (!VUMSetParameter(Simulator, after.c_str()))
        return Refuse(QStringLiteral("The library refuses the optimised values: %1")
                          .arg(QString::fromStdString(format::LibraryError())));
    // Copied before it is overwritten, so that the receiver of Applied gets the earlier problem
    // too.
    const std::optional<format::OptimisationProblem> problemBefore = Optimisation;
    Optimisation = Started.Optimise;
    // The result is used up: Apply goes off until another run succeeds.
    Result.reset();
    emit Applied(QStringLiteral("Optimise"), StartedAssignments, after, problemBefore);
    // Comes after Optimisation is set, so that the rows read from the blocks keep their ticks and
    // bounds. It also empties the Optimised column.
    ShowParameters();
    Progress->setText(QStringLiteral("Applied: Edit > Undo Optimise takes the values back."));
    UpdateControls();
}
