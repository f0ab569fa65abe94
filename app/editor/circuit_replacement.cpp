// Replacing the drawn circuit by a document, building the old one again when the library
// refuses the new one.
#include "editor/circuit_replacement.h"

#include "dialogs/element_dialog.h"
#include "dialogs/simulator_dialog.h"
#include "editor/block_removal.h"
#include "editor/main_window.h"
#include "model/circuit_capture.h"
#include "model/graphic_element.h"
#include "platform/message_box.h"

#include <QAction>

void CancelOpenDialogs()
{
    if (Form2 && Form2->isVisible())
        Form2->Button2Click();
    if (Form4 && Form4->isVisible())
        Form4->Button2Click();
}

void ReplaceCircuit(const format::CircuitDocument& document)
{
    CancelOpenDialogs();
    // The library checks the document while it builds it, in the one simulator: the circuit
    // kept here is built again when it refuses.
    const format::CircuitDocument kept = CaptureCircuit();
    RemoveAll();
    CurrentElement = nullptr;
    try {
        BuildCircuit(document);
    } catch (const format::CircuitFileError&) {
        BuildCircuit(kept); // the library held it a moment ago
        Form1->SnaptoGrid1->setChecked(SnapToGrid);
        Form1->FullRefresh();
        throw;
    }
    Form1->SnaptoGrid1->setChecked(SnapToGrid);
    Form1->FullRefresh();
}

bool RestoreCircuit(const format::CircuitDocument& document)
{
    try {
        ReplaceCircuit(document);
    } catch (const format::CircuitFileError& error) {
        platform::ShowMessage(Form1, QString::fromUtf8(error.what()),
                              QStringLiteral("Error when restoring the circuit"));
        return false;
    }
    return true;
}
