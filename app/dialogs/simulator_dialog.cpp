// TForm4, the simulator properties dialog: one row per parameter of the library's simulator.
#include "dialogs/simulator_dialog.h"

#include "common/simulation_context.h"
#include "dialogs/dialog_frame.h"
#include "dialogs/parameter_rows.h"
#include "model/circuit_capture.h"

#include <QPushButton>

// Edits the simulator's parameters in rows that StartDialog builds anew for each opening. A row
// can reach the library while the dialog is still open, so Ok applies every row once more and
// emits the settings kept at the opening, while Cancel sends back the definitions collected during
// Build.
TForm4* Form4 = nullptr;

namespace {
const RowPlaces SimulatorRowPlaces{QRect(2, 5, 150, 20), QRect(160, 2, 65, 20)};
constexpr int ButtonsTop = 12; // with no rows
} // namespace

TForm4::TForm4(QWidget* parent) : QDialog(parent)
{
    MakeFixedDialog(this);
    setWindowTitle(QStringLiteral("Simulator Properties"));
    Button2 = AddDialogButton(this, "Button2", QStringLiteral("Cancel"), {1, 0});
    Button1 = AddDialogButton(this, "Button1", QStringLiteral("Ok"), {160, 0});
    // Build puts the editors after Button2, so Tab runs from Ok to Cancel to row 0.
    setTabOrder(Button1, Button2);
    setFixedSize(226, 32);
    move(244, 139);

    SimParams = new ParameterRows(this, false);
    connect(Button1, &QPushButton::clicked, this, &TForm4::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm4::Button2Click);
}

void TForm4::StartDialog(int, int)
{
    OpeningSettings = SettingsAssignments();
    const int rows = SimParams->Build(Simulator, SimulatorRowPlaces, Button2);
    ShowWithButtonsBelowRows(this, Button1, Button2, ButtonsTop, rows);
}

void TForm4::ApplySimulatorParameter(int row)
{
    SimParams->Apply(row);
}

void TForm4::Button1Click()
{
    // Counts Editors, not Labels, because Labels may hold a placeholder that has no editor.
    for (int row = 0; row < SimParams->Editors.size(); ++row)
        ApplySimulatorParameter(row);
    hide();
    emit SettingsAccepted(OpeningSettings);
}

void TForm4::Button2Click()
{
    VUMSetParameter(Simulator, SimParams->UndoDefinitions.toUtf8().constData());
    hide();
}
