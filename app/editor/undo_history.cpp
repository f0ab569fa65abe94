// Undo and redo, and recording the editor's and the dialogs' changes as undo steps.
#include "editor/undo_history.h"

#include "dialogs/element_dialog.h"
#include "editor/circuit_replacement.h"
#include "editor/mouse_state.h"
#include "editor/undo_steps.h"
#include "model/circuit_capture.h"

#include <QUndoStack>
#include <design/fingering_holes.h>

// Turns changes of the circuit into commands on one QUndoStack and passes the stack's index
// changes on as CircuitChanged. The recording methods need the state from before the change: some
// receive it from the caller, while RecordWhole captures it around the change it runs. They
// compare it with the present state and push a command only on a difference, except that a newly
// created block is recorded without comparison.
UndoHistory::UndoHistory(QObject* parent) : QObject(parent), Stack(new QUndoStack(this))
{
    connect(Stack, &QUndoStack::indexChanged, this, &UndoHistory::CircuitChanged);
}

void UndoHistory::Undo()
{
    // A drag holds a block pointer or a pending wire and pushes its own step on release, so the
    // circuit must not change beneath it.
    if (DragMode != dmNone)
        return;
    CancelOpenDialogs();
    Stack->undo();
}

void UndoHistory::Redo()
{
    if (DragMode != dmNone)
        return;
    CancelOpenDialogs();
    Stack->redo();
}

void UndoHistory::RecordWhole(
    const std::function<void()>& change,
    const std::function<QUndoCommand*(format::CircuitDocument, format::CircuitDocument)>& step)
{
    format::CircuitDocument before = CaptureCircuit();
    change();
    format::CircuitDocument after = CaptureCircuit();
    if (!(after == before))
        Stack->push(step(std::move(before), std::move(after)));
}

void UndoHistory::RecordWholeChange(const QString& text, const std::function<void()>& change)
{
    RecordWhole(change, [&](format::CircuitDocument before, format::CircuitDocument after) {
        return new SnapshotCommand(text, std::move(before), std::move(after));
    });
}

void UndoHistory::RecordNew(const std::function<void()>& change, const QString& fileBefore)
{
    // Taken before the New step is pushed, because that push makes the stack no longer clean.
    const bool saved = Stack->isClean();
    RecordWhole(change, [&](format::CircuitDocument before, format::CircuitDocument after) {
        return new NewCircuitCommand(std::move(before), std::move(after), fileBefore, saved);
    });
}

void UndoHistory::RecordElementDialog(TgraphicElement* element, bool created,
                                      const format::CircuitBlock& opening)
{
    const int index = IndexOfBlock(element);
    // The element is not in Elements, so no index could name it in a step.
    if (index < 0)
        return;
    if (created) {
        // The command captures the block as it stands now, so the dialog's values must already be
        // applied.
        Stack->push(new BlockCommand("Add Block", index, true));
        return;
    }
    format::CircuitBlock now = CaptureBlock(*element);
    if (Fingerings)
        design::RenameHole(*Fingerings, opening.Name, now.Name);
    if (!(now == opening))
        Stack->push(new EditBlockCommand(index, opening, std::move(now), Form2->OpeningReferrers));
}

void UndoHistory::RecordSettingsDialog(const QString& opening)
{
    QString now = SettingsAssignments();
    if (now != opening)
        Stack->push(new SettingsCommand(opening, std::move(now)));
}

void UndoHistory::RecordFingeringTableEdit(const QString& text,
                                           const std::optional<format::FingeringTable>& before)
{
    if (!(Fingerings == before))
        Stack->push(new FingeringTableCommand(text, before, Fingerings));
}

void UndoHistory::Restart()
{
    Stack->clear();
    // An empty stack clears without a signal, yet the circuit it held was replaced.
    emit CircuitChanged();
}
