// The undo steps of the circuit: moves, wires, single blocks, the dialogs' changes, the
// fingering table's and whole circuit snapshots.
#include "editor/undo_steps.h"

#include "common/simulation_context.h"
#include "editor/block_removal.h"
#include "editor/circuit_replacement.h"
#include "editor/main_window.h"
#include "model/circuit_capture.h"
#include "model/connection.h"
#include "model/graphic_element.h"

#include <algorithm>

namespace {

// Every step is taken on the state its record was made in, so a missing block or port means
// that state was left by a way the stack does not know; such a step does nothing rather than
// act on the wrong block.
TgraphicElement* BlockAt(int index)
{
    // The lower bound also catches the -1 that IndexOfBlock gives for a block not in the list.
    return index >= 0 && index < static_cast<int>(Elements.size()) ? Elements[index] : nullptr;
}

Tport* OutputPortOf(int block, int port)
{
    TgraphicElement* element = BlockAt(block);
    return element && port >= 0 && port < static_cast<int>(element->OutputPorts.size())
               ? element->OutputPort(port)
               : nullptr;
}

Tport* InputPortOf(int block, int port)
{
    TgraphicElement* element = BlockAt(block);
    return element && port >= 0 && port < static_cast<int>(element->InputPorts.size())
               ? element->InputPort(port)
               : nullptr;
}

void InsertWire(const WireRecord& record)
{
    Tport* output = OutputPortOf(record.OutputBlock, record.Output);
    Tport* input = InputPortOf(record.InputBlock, record.Input);
    if (!Tconnection::CanConnect(output, input))
        return;
    auto* wire = new Tconnection;
    wire->Connect(output, input);
    Connections.push_back(wire);
    // Connect appended it; its place among the port's wires decides the side branches.
    std::vector<Tconnection*>& wires = output->ConnectionList;
    // Connect has already added the wire, so the list is not empty and the upper bound is at least
    // 0. A slot beyond the end leaves the wire last.
    const int slot = std::clamp(record.Slot, 0, static_cast<int>(wires.size()) - 1);
    // Moves the last wire to its slot and shifts the ones from there on back by one: with A, B, C,
    // D and slot 1 the order becomes A, D, B, C.
    std::rotate(wires.begin() + slot, wires.end() - 1, wires.end());
}

void EraseWire(const WireRecord& record)
{
    Tport* input = InputPortOf(record.InputBlock, record.Input);
    Tconnection* wire = input ? input->FirstConnection() : nullptr;
    // The input end alone finds the wire; its output end is compared as well, so that a different
    // wire now on this input is left alone.
    if (!wire || wire->GetOutPort() != OutputPortOf(record.OutputBlock, record.Output))
        return;
    TakeOutOfConnections(wire);
    delete wire;
}

} // namespace

// Searches by address and returns -1 for a block that is not in Elements.
int IndexOfBlock(const TgraphicElement* block)
{
    const auto found = std::find(Elements.begin(), Elements.end(), block);
    return found == Elements.end() ? -1 : static_cast<int>(found - Elements.begin());
}

bool WireRecord::operator==(const WireRecord& other) const
{
    return OutputBlock == other.OutputBlock && Output == other.Output &&
           InputBlock == other.InputBlock && Input == other.Input && Slot == other.Slot;
}

WireRecord RecordWire(const Tconnection& wire)
{
    // The wire must still be connected at both ends, so a record has to be taken before the wire
    // is deleted. The slot counts from 0: the third wire of its output port gets 2.
    const std::vector<Tconnection*>& siblings = wire.GetOutPort()->ConnectionList;
    const auto slot = std::find(siblings.begin(), siblings.end(), &wire) - siblings.begin();
    return {IndexOfBlock(wire.OutputElement()), wire.GetOutPort()->Index,
            IndexOfBlock(wire.InputElement()), wire.GetInPort()->Index, static_cast<int>(slot)};
}

void CircuitCommand::undo()
{
    Revert();
    Form1->FullRefresh();
}

void CircuitCommand::redo()
{
    // QUndoStack::push calls redo at once, although the change is already made. Made swallows that
    // one call; later redos reach Reapply.
    if (Made) {
        Made = false;
        return;
    }
    Reapply();
    Form1->FullRefresh();
}

MoveBlockCommand::MoveBlockCommand(int block, Point from, Point to)
    : CircuitCommand(QStringLiteral("Move Block")), Block(block), From(from), To(to)
{
}

void MoveBlockCommand::Revert()
{
    if (TgraphicElement* block = BlockAt(Block))
        block->MoveTo(From);
}

void MoveBlockCommand::Reapply()
{
    if (TgraphicElement* block = BlockAt(Block))
        block->MoveTo(To);
}

WireCommand::WireCommand(std::optional<WireRecord> removed, std::optional<WireRecord> added)
    : CircuitCommand(!removed ? QStringLiteral("Draw Wire")
                     : !added ? QStringLiteral("Remove Wire")
                              : QStringLiteral("Move Wire")),
      Removed(removed), Added(added)
{
}

void WireCommand::Revert()
{
    // The added wire goes first: when only the output end was moved, both records name the same
    // input port, which holds one wire. The slots need this order too, as each was recorded with
    // the other wire absent.
    if (Added)
        EraseWire(*Added);
    if (Removed)
        InsertWire(*Removed);
}

void WireCommand::Reapply()
{
    // The slots fit once the old wire is gone. If A of A, B, C is picked up and dropped on another
    // input, its new wire is appended as B, C, A and has slot 2; with A erased, slot 2 is again
    // the end.
    if (Removed)
        EraseWire(*Removed);
    if (Added)
        InsertWire(*Added);
}

BlockCommand::BlockCommand(const QString& text, int index, bool added)
    : CircuitCommand(text), Index(index), Added(added)
{
    // The index must name a block now in Elements, since the pointer is used without a check.
    TgraphicElement* block = BlockAt(index);
    State = CaptureBlock(*block);
    // For an added block Referrers stays empty, so putting it back on redo brings no expressions
    // of other blocks with it.
    if (!added)
        Referrers = AssignmentsNaming(*block);
    if (Fingerings)
        Holes = design::HoleColumnOf(*Fingerings, State.Name);
    for (const std::vector<Tport*>* ports : {&block->InputPorts, &block->OutputPorts})
        for (const Tport* port : *ports)
            for (const Tconnection* wire : port->ConnectionList)
                Wires.push_back(RecordWire(*wire));
    // Put back in the order of their slots, each wire finds its neighbours already in place.
    std::sort(Wires.begin(), Wires.end(),
              [](const WireRecord& a, const WireRecord& b) { return a.Slot < b.Slot; });
}

void BlockCommand::Revert()
{
    // One class serves both directions: undoing an addition removes the block, undoing a removal
    // inserts it.
    Added ? Remove() : Insert();
}

void BlockCommand::Reapply()
{
    Added ? Insert() : Remove();
}

void BlockCommand::Insert()
{
    // This is a new object, not the one destroyed earlier, so other steps can reach the block only
    // through its index.
    auto* block = new TgraphicElement(QString::fromStdString(State.Name), 1, 1, QString());
    ApplyBlockState(*block, State);
    block->MoveTo({State.Left, State.Top});
    // The block must be back at its index before the wires are, because InsertWire finds both ends
    // through BlockAt. An index past the end appends.
    Elements.insert(Elements.begin() + std::min<std::size_t>(Index, Elements.size()), block);
    // Ascending slots rebuild the old order: if A and B of A, B, C are missing, A at 0 gives A, C
    // and then B at 1 gives A, B, C. The other way round, B would end up behind C.
    for (const WireRecord& wire : Wires)
        InsertWire(wire);
    // Comes after the block is in place, since these expressions name its parameters.
    ApplyAssignments(Referrers);
    if (Fingerings)
        design::PutBackHole(*Fingerings, Holes);
}

void BlockCommand::Remove()
{
    if (TgraphicElement* block = BlockAt(Index))
        DestroyBlock(block);
}

// The text says Rename only if the name differs while prototype and parameters are equal. The base
// class is initialised first, so the comparison reads both blocks before they are moved into the
// members.
EditBlockCommand::EditBlockCommand(int block, format::CircuitBlock before,
                                   format::CircuitBlock after, std::string referrers)
    : CircuitCommand(before.Name != after.Name && before.Prototype == after.Prototype &&
                             before.Parameters == after.Parameters
                         ? QStringLiteral("Rename Block")
                         : QStringLiteral("Change Block")),
      Block(block), Before(std::move(before)), After(std::move(after)),
      Referrers(std::move(referrers))
{
}

void EditBlockCommand::Revert()
{
    if (TgraphicElement* block = BlockAt(Block)) {
        ApplyBlockState(*block, Before);
        // Follows the block's own state, because the expressions were written against its earlier
        // name and parameters.
        ApplyAssignments(Referrers);
    }
}

void EditBlockCommand::Reapply()
{
    if (TgraphicElement* block = BlockAt(Block))
        ApplyBlockState(*block, After);
}

SettingsCommand::SettingsCommand(QString before, QString after)
    : CircuitCommand(QStringLiteral("Simulator Properties")), Before(std::move(before)),
      After(std::move(after))
{
}

void SettingsCommand::Revert()
{
    // The temporary UTF-8 array lives until the end of this statement, so the pointer is valid
    // only during the call.
    VUMSetParameter(Simulator, Before.toUtf8().constData());
}

void SettingsCommand::Reapply()
{
    VUMSetParameter(Simulator, After.toUtf8().constData());
}

FingeringTableCommand::FingeringTableCommand(const QString& text,
                                             std::optional<format::FingeringTable> before,
                                             std::optional<format::FingeringTable> after)
    : CircuitCommand(text), Before(std::move(before)), After(std::move(after))
{
}

void FingeringTableCommand::Revert()
{
    // Copies the whole optional, so undoing the first table leaves none again, and the step keeps
    // its own copy for the next time.
    Fingerings = Before;
}

void FingeringTableCommand::Reapply()
{
    Fingerings = After;
}

SnapshotCommand::SnapshotCommand(const QString& text, format::CircuitDocument before,
                                 format::CircuitDocument after)
    : CircuitCommand(text), Before(std::move(before)), After(std::move(after))
{
}

void SnapshotCommand::Revert()
{
    // Neighbouring steps name blocks by index, so the restored circuit must list its blocks in the
    // same order as when it was captured.
    RestoreCircuit(Before);
}

void SnapshotCommand::Reapply()
{
    RestoreCircuit(After);
}

// Undo and redo are those of SnapshotCommand; the file name and saved flag play no part in them
// and are only kept here for others to read.
NewCircuitCommand::NewCircuitCommand(format::CircuitDocument before,
                                     format::CircuitDocument after, QString fileBefore,
                                     bool savedBefore)
    : SnapshotCommand(QStringLiteral("New"), std::move(before), std::move(after)),
      FileBefore(std::move(fileBefore)), SavedBefore(savedBefore)
{
}

SnapToGridCommand::SnapToGridCommand(bool snapped)
    : CircuitCommand(QStringLiteral("Snap to Grid")), Snapped(snapped)
{
}

void SnapToGridCommand::Revert()
{
    // The former mark is not stored but taken as the opposite, which holds only if the step was
    // made for a real change of the mark.
    Form1->SetSnapToGrid(!Snapped);
}

void SnapToGridCommand::Reapply()
{
    Form1->SetSnapToGrid(Snapped);
}
