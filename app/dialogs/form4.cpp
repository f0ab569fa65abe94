// TForm4, the simulator properties dialog: one row per parameter of the library's simulator.
#include "dialogs/form4.h"

#include "dialogs/parameter_rows.h"
#include "dialogs/window_height.h"
#include "simulation/simulation_context.h"

#include <QPushButton>

// Edits the simulator's parameters through a ParameterRows object. Each StartDialog builds the
// rows from the Simulator handle, so the simulation context must be open by then, and places the
// buttons below them. Ok applies the rows from first to last; Cancel sends the rows' undo text
// back to the simulator. Both only hide the dialog, which can be opened again.
TForm4* Form4 = nullptr;

namespace {
const RowPlaces SimulatorRowPlaces{QRect(2, 5, 150, 20), QRect(160, 2, 65, 20)};
constexpr int ButtonsTop = 12; // with no rows; every row moves them 20 pixels down
constexpr int HeightBelowButtons = 30;
} // namespace

TForm4::TForm4(QWidget* parent) : QDialog(parent)
{
    MakeFixedDialog(this);
    setWindowTitle(QStringLiteral("Simulator Properties"));
    Button2 = new QPushButton(QStringLiteral("Cancel"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(1, 0, 65, 25);
    Button1 = new QPushButton(QStringLiteral("Ok"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(160, 0, 65, 25);
    // Enter belongs to the row editors; no button is pressed by it.
    Button1->setAutoDefault(false);
    Button2->setAutoDefault(false);
    setTabOrder(Button1, Button2);
    setFixedSize(226, 32);
    move(244, 139);

    SimParams = new ParameterRows(this, false);
    connect(Button1, &QPushButton::clicked, this, &TForm4::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm4::Button2Click);
}

void TForm4::StartDialog(int, int)
{
    const int rows = SimParams->Build(Simulator, SimulatorRowPlaces, Button2);
    // With 3 rows the buttons go to 12 + 60 = 72, and the outer height asked for below is 72 + 25
    // + 30 = 127.
    const int top = ButtonsTop + 20 * rows;
    Button1->move(Button1->x(), top);
    Button2->move(Button2->x(), top);
    show();
    raise();
    activateWindow();
    // Comes after show(), because the frame's height is subtracted and is known only for a shown
    // window.
    SetWindowHeight(this, top + Button1->height() + HeightBelowButtons);
}

void TForm4::ApplySimulatorParameter(int row)
{
    SimParams->Apply(row);
}

void TForm4::Button1Click()
{
    for (int row = 0; row < SimParams->Editors.size(); ++row)
        ApplySimulatorParameter(row);
    hide();
}

void TForm4::Button2Click()
{
    // The temporary UTF-8 text lives until the call returns.
    VUMSetParameter(Simulator, SimParams->UndoDefinitions.toUtf8().constData());
    hide();
}
