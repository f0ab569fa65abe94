// One fingering calculated and plotted through the editor's calculation.
#include "editor/fingering_calculation.h"

#include "common/library_text.h"
#include "common/simulation_context.h"
#include "editor/main_window.h"
#include "model/circuit_capture.h"
#include "model/graphic_element.h"
#include "platform/message_box.h"
#include "plot/plot_window.h"
#include "simulation/calculation.h"
#include "simulation/circuit_assembly.h"
#include "simulation/progress_dialog.h"

#include <design/fingering.h>
#include <formats/library_circuit.h>
#include <stdexcept>

namespace {

// Plots the input impedance of the circuit with one named fingering, changing the simulator's hole
// states while the calculation is being started. A single capture of the circuit supplies both the
// start block and the assignment text that puts the holes back. Errors in finding the start block
// or the fingering, or in setting its holes, are shown in a box and end the call before the
// circuit is assembled.
const QString Title = QStringLiteral("Error when calculating impedance");

// The states the ToneHole blocks hold, as an assignment text that gives them back.
std::string HeldHoleStates(const format::CircuitDocument& circuit)
{
    // Holes A and B with states 1 and 0 give "A.state = 1; B.state = 0; ". Without ToneHole blocks
    // the text stays empty, and the caller then restores nothing.
    std::string text;
    for (const format::CircuitBlock& block : circuit.Blocks)
        if (block.Prototype == format::ToneHolePrototype)
            for (const format::CircuitParameter& parameter : block.Parameters)
                if (parameter.Name == "state")
                    text += block.Name + ".state = " + parameter.Value + "; ";
    return text;
}

TgraphicElement* BlockNamed(const std::string& name)
{
    for (TgraphicElement* block : Elements)
        if (block->GetName() == QString::fromStdString(name))
            return block;
    return nullptr;
}

} // namespace

void CalculateWithFingering(const QString& fingering, QWidget* owner)
{
    if (Calculation || !Fingerings)
        return;
    const format::CircuitDocument circuit = CaptureCircuit();
    TgraphicElement* start = nullptr;
    std::string holes;
    try {
        // The capture yields only a name, while AssembleCircuit needs the live block, so the name
        // is looked up in Elements.
        start = BlockNamed(format::FindStartBlock(circuit));
        holes = design::FingeringAssignment(
            design::FindFingering(*Fingerings, fingering.toStdString()));
    } catch (const std::exception& error) {
        platform::ShowMessage(owner, QString::fromUtf8(error.what()), Title);
        return;
    }
    const std::string held = HeldHoleStates(circuit);
    if (!holes.empty() && !VUMSetParameter(Simulator, holes.c_str())) {
        platform::ShowMessage(owner, LibraryText(VUMGetLastErrorMessage()), Title);
        return;
    }
    AssembleCircuit(start);
    PlotTitle = "Input impedance with " + fingering;
    Form1->FullRefresh();
    ProgressDialog->Show();
    // It returns once the library has read the circuit: the holes go back to their states.
    StartCalculation(MainCircuit, owner, [](VUMHandle curve) { Form3->ShowImpedance(curve); });
    if (!held.empty())
        VUMSetParameter(Simulator, held.c_str());
}
