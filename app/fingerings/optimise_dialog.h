// The Optimise dialog: the circuit's numeric parameters to tick as free with their bounds, a
// target (the fingerings' notes, or the peaks of a measured curve read from a file), a local or
// global search run on a worker thread with its progress and Cancel, the tuning of each
// fingering or measured peak before and after, and Apply, which writes the optimised values into
// the blocks and keeps the ticked parameters as the circuit's optimisation problem.
#pragma once

#include "fingerings/optimisation_run.h"

#include <QDialog>
#include <QString>
#include <design/optimiser.h>
#include <formats/circuit_file.h>
#include <optional>
#include <string>
#include <vector>

class FreeParameterModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QTableWidget;

class OptimiseDialog : public QDialog
{
    Q_OBJECT
public:
    explicit OptimiseDialog(QWidget* parent);

    // Lists the parameters of the circuit as it is now, prefilled from Optimisation, and shows
    // the dialog; while it is open the circuit cannot be edited.
    void Open();

    void StartClick();
    void CancelClick();
    void ApplyClick();
    void BrowseClick();
    // Close: a running optimisation is cancelled; nothing of it is kept.
    void reject() override;

    FreeParameterModel* Model = nullptr;
    QTableView* Parameters = nullptr;
    QRadioButton *Notes = nullptr, *Measured = nullptr;
    QLineEdit* MeasuredFile = nullptr;
    QPushButton* BrowseButton = nullptr;
    QRadioButton *Local = nullptr, *Global = nullptr;
    QPushButton *StartButton = nullptr, *CancelButton = nullptr, *ApplyButton = nullptr,
                *CloseButton = nullptr;
    QLabel* Progress = nullptr;
    // A row per fingering (its name and target note) or per measured peak (its rank and
    // frequency), with the cents off before and after.
    QTableWidget* Tuning = nullptr;
    OptimisationRun* Run = nullptr;

signals:
    // The optimised values are in the blocks and Optimisation holds the problem run: before and
    // after are the free parameters' assignments (as written before, as optimised), and
    // problemBefore the problem it replaced. Text names the change for Undo.
    void Applied(const QString& text, const std::string& before, const std::string& after,
                 const std::optional<format::OptimisationProblem>& problemBefore);

private:
    void CreateControls();
    // The circuit's numeric parameters as they are now, those of Optimisation ticked.
    void ShowParameters();
    void UpdateControls();
    void ShowProgress(const design::OptimisationProgress& progress);
    void RunFinished(const OptimisationOutcome& outcome);
    void ShowTuning(const std::vector<design::TuningRow>& before,
                    const std::vector<design::TuningRow>& after);
    void Refuse(const QString& text);
    // The peaks of the measured curve file as the targets, its reading warnings shown; nothing
    // when it cannot be read or holds no peak, which is refused.
    std::optional<format::FingeringTable> MeasuredTargetsOfFile(format::SoundingExtremum extremum);

    // The circuit optimised, as it was when Start was clicked, with the problem run (its own
    // fingerings, whatever the targets).
    format::CircuitDocument Started;
    bool StartedMeasured = false;   // the targets of the run shown are a measured curve's
    std::string StartedAssignments; // its free parameters as written
    std::optional<design::OptimisationResult> Result; // of the last run, until applied
};

extern OptimiseDialog* OptimiseView;
