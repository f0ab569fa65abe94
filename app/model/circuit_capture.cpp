// The drawn circuit as a circuit document and back, and the state of one block.
#include "model/circuit_capture.h"

#include "common/library_text.h"
#include "common/simulation_context.h"
#include "model/connection.h"
#include "model/graphic_element.h"
#include "platform/canvas_area.h"
#include "platform/message_box.h"

#include <algorithm>
#include <design/fingering_holes.h>
#include <formats/library_circuit.h>
#include <unordered_map>
#include <unordered_set>

// A block stands where its file puts it, and where it stands is written back: the canvas reaches
// as far as a file may place a block, and no farther.
static_assert(platform::MaxCanvasSide == format::MaxCircuitCoordinate);

namespace {

std::string Utf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

QString FromUtf8(const std::string& text)
{
    // The size is passed along, so a zero character inside the text does not cut it short.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// "Name.length = 10; Name.radius = Other.radius*2; "
std::string BlockAssignments(const format::CircuitBlock& block)
{
    std::string text;
    for (const format::CircuitParameter& parameter : block.Parameters)
        text += block.Name + "." + parameter.Name + " = " + parameter.Value + "; ";
    return text;
}

void ShowLibraryRefusal()
{
    platform::ShowMessage(platform::ActiveWindow(), LibraryText(VUMGetLastErrorMessage()),
                          QStringLiteral("Error when setting parameter"));
}

void DropLibraryElement(TgraphicElement& block)
{
    // The handle is fetched and destroyed while the block still refers to it. Clearing ModelName
    // as well lets ApplyBlockState see a difference when a later state brings the prototype back,
    // so that SetModel runs again.
    if (VUMHandle element = block.GetSimElement())
        VUMDestroyElement(Simulator, element);
    block.DetachSimElement();
    block.ModelName.clear();
}

} // namespace

QString SettingsAssignments()
{
    QString text;
    // Settings belong to the simulator and carry no block prefix, so the text can go to
    // ApplyAssignments as it is.
    for (const format::CircuitParameter& setting : format::ReadLibraryParameters(Simulator))
        text += FromUtf8(setting.Name + " = " + setting.Value + "; ");
    return text;
}

// A block without a library element gets an empty parameter list, and ApplyBlockState then sends
// nothing for it.
format::CircuitBlock CaptureBlock(const TgraphicElement& block)
{
    format::CircuitBlock state;
    state.Name = Utf8(block.GetName());
    state.Prototype = Utf8(block.GetModelName());
    state.Left = block.Left;
    state.Top = block.Top;
    if (VUMHandle element = block.GetSimElement())
        state.Parameters = format::ReadLibraryParameters(element);
    return state;
}

// Empty when the circuit has no fingering table. It may still name holes that are no longer drawn,
// since CaptureCircuit filters a copy and leaves this one alone.
std::optional<format::FingeringTable> Fingerings;

namespace {

format::FingeringTable WithTheHolesThereAre(format::FingeringTable table)
{
    std::unordered_set<std::string> holes;
    for (const TgraphicElement* block : Elements)
        if (block->ModelName == QString(format::ToneHolePrototype))
            holes.insert(block->Name.toUtf8().toStdString());
    // Only hole settings are removed. A fingering that loses all of its holes stays as a row, so
    // the number and order of rows do not change.
    for (format::Fingering& fingering : table.Rows)
        fingering.Holes.erase(std::remove_if(fingering.Holes.begin(), fingering.Holes.end(),
                                             [&](const format::HoleSetting& hole) {
                                                 return holes.count(hole.Block) == 0;
                                             }),
                              fingering.Holes.end());
    return table;
}

// Gives nullopt when the block or the parameter is missing. The value is the parameter's text as
// captured, so PlainNumber decides what becomes of an expression.
std::optional<double> NumberOf(const std::vector<format::CircuitBlock>& blocks,
                               const format::FreeParameter& free)
{
    for (const format::CircuitBlock& block : blocks)
        if (block.Name == free.Block)
            for (const format::CircuitParameter& parameter : block.Parameters)
                if (parameter.Name == free.Parameter)
                    return format::PlainNumber(parameter.Value);
    return std::nullopt;
}

format::OptimisationProblem WithTheParametersThereAre(format::OptimisationProblem problem,
                                                      const std::vector<format::CircuitBlock>& blocks)
{
    std::vector<format::FreeParameter> kept;
    for (format::FreeParameter free : problem.Free)
        if (const std::optional<double> value = NumberOf(blocks, free)) {
            // The bounds are widened to take in the present value: with bounds 5 to 10, a value of
            // 12 gives 5 to 12 and a value of 3 gives 3 to 10. A parameter without a number is
            // dropped from the problem.
            free.Min = std::min(free.Min, *value);
            free.Max = std::max(free.Max, *value);
            kept.push_back(free);
        }
    problem.Free = kept;
    return problem;
}

} // namespace

std::optional<format::OptimisationProblem> Optimisation;

format::CircuitDocument CaptureCircuit()
{
    format::CircuitDocument document;
    if (Fingerings)
        document.Fingerings = WithTheHolesThereAre(*Fingerings);
    document.Settings = format::ReadLibraryParameters(Simulator);
    document.SnapToGrid = SnapToGrid;
    document.Blocks.reserve(Elements.size());
    for (const TgraphicElement* block : Elements)
        document.Blocks.push_back(CaptureBlock(*block));
    // The blocks must be captured by now, because the free parameters are looked up in them.
    if (Optimisation)
        document.Optimise = WithTheParametersThereAre(*Optimisation, document.Blocks);
    // Worked out after the fingerings and the optimisation are in place, so that the version can
    // depend on them.
    document.Version = format::CircuitVersionOf(document);
    // Starting from the output ports alone records each wire once, although it also ends at an
    // input port.
    for (TgraphicElement* block : Elements)
        for (Tport* port : block->OutputPorts)
            for (const Tconnection* wire : port->ConnectionList)
                document.Wires.push_back({Utf8(block->GetName()), port->Index,
                                          Utf8(wire->InputElement()->GetName()),
                                          wire->GetInPort()->Index});
    return document;
}

// Gathers the settings and other blocks' parameters whose values refer to this block, in a form
// ApplyAssignments can send back. With a block "A", the line "B.radius = A.radius*2; " is
// collected. The block's own parameters are left out, as CaptureBlock already holds them.
std::string AssignmentsNaming(const TgraphicElement& block)
{
    // A plain search for "Name.": an expression it finds by mistake is given back as it is.
    const std::string reference = Utf8(block.GetName()) + ".";
    std::string text;
    const auto collect = [&](const std::string& prefix, VUMHandle simulatorOrElement) {
        for (const format::CircuitParameter& parameter :
             format::ReadLibraryParameters(simulatorOrElement))
            if (parameter.Value.find(reference) != std::string::npos)
                text += prefix + parameter.Name + " = " + parameter.Value + "; ";
    };
    collect("", Simulator);
    for (const TgraphicElement* other : Elements)
        if (other != &block && other->GetSimElement())
            collect(Utf8(other->GetName()) + ".", other->GetSimElement());
    return text;
}

void ApplyAssignments(const std::string& text)
{
    // The whole text goes to the library in one call, so a refusal shows one message, not one per
    // assignment.
    if (!text.empty() && !VUMSetParameter(Simulator, text.c_str()))
        ShowLibraryRefusal();
}

// The order matters: first the name, then the prototype, then the parameters. The assignments
// address the block by the name in the state and need the element that the prototype step
// provides.
void ApplyBlockState(TgraphicElement& block, const format::CircuitBlock& state)
{
    const QString name = FromUtf8(state.Name);
    if (name != block.GetName()) {
        if (VUMHandle element = block.GetSimElement();
            element && !VUMChangeName(element, state.Name.c_str()))
            ShowLibraryRefusal();
        // This has to come before Setup, while GetName still gives the old name under which the
        // table knows the hole.
        if (Fingerings)
            design::RenameHole(*Fingerings, Utf8(block.GetName()), state.Name);
        block.Setup(name, 1, 1, QString());
    }
    const QString prototype = FromUtf8(state.Prototype);
    // An empty prototype means a block without a library element. An unchanged prototype keeps its
    // element, and only the values are sent again.
    if (prototype.isEmpty())
        DropLibraryElement(block);
    else if (prototype != block.GetModelName())
        block.SetModel(prototype);
    if (block.GetSimElement() && !state.Parameters.empty() &&
        !VUMSetParameter(Simulator, BlockAssignments(state).c_str()))
        ShowLibraryRefusal();
}

// Works in two stages: first the library's elements and settings, which can fail with an
// exception, then the drawn blocks and wires. It appends to Elements and Connections without
// clearing them, so a caller replacing a circuit has to empty them beforehand.
void BuildCircuit(const format::CircuitDocument& document)
{
    // Read before anything changes, so that the handler below can put the settings back.
    const std::vector<format::CircuitParameter> settingsBefore =
        format::ReadLibraryParameters(Simulator);
    const format::CircuitElements elements = format::CreateCircuitElements(Simulator, document);
    try {
        format::ApplyCircuitSettings(Simulator, document.Settings);
    } catch (const format::CircuitFileError&) {
        // No block owns these elements yet, so they have to be destroyed here. The handle is null
        // for a block without a library element.
        for (const auto& [name, element] : elements)
            if (element)
                VUMDestroyElement(Simulator, element);
        format::ApplyCircuitSettings(Simulator, settingsBefore);
        throw;
    }
    // The program's own state changes only after the library has accepted the elements and
    // settings, so a refused document leaves it as it was.
    SnapToGrid = document.SnapToGrid;
    Fingerings = document.Fingerings;
    Optimisation = document.Optimise;

    std::unordered_map<std::string, TgraphicElement*> blocks;
    Elements.reserve(document.Blocks.size());
    for (const format::CircuitBlock& state : document.Blocks) {
        auto* block = new TgraphicElement(FromUtf8(state.Name), 1, 1, QString());
        // The block takes over the handle created above. at() throws on a missing name, so the map
        // needs an entry for each block, even one whose handle is null.
        block->SimElement = elements.at(state.Name);
        block->ModelName = block->SimElement ? FromUtf8(state.Prototype) : QString();
        block->MoveTo({state.Left, state.Top});
        Elements.push_back(block);
        blocks.emplace(state.Name, block);
    }
    for (const format::CircuitWire& ends : document.Wires) {
        auto* wire = new Tconnection;
        // Wires name their blocks, so all blocks must be in the map before the first wire is
        // connected. An unknown name makes at() throw.
        wire->Connect(blocks.at(ends.From)->OutputPort(ends.Output),
                      blocks.at(ends.To)->InputPort(ends.Input));
        Connections.push_back(wire);
    }
}
