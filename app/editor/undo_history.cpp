// Undo and redo on the main window: recording the editor's and the dialogs' changes as steps,
// and replacing the whole circuit for the steps that keep it as a document.
#include "dialogs/element_dialog.h"
#include "dialogs/simulator_dialog.h"
#include "editor/undo_steps.h"
#include "editor/main_window.h"
#include "editor/mouse_state.h"
#include "model/circuit_capture.h"
#include "model/graphic_element.h"
#include "platform/message_box.h"

#include <QUndoStack>

void TForm1::CancelOpenDialogs()
{
    if (Form2 && Form2->isVisible())
        Form2->Button2Click();
    if (Form4 && Form4->isVisible())
        Form4->Button2Click();
}

void TForm1::Undo1Click()
{
    if (DragMode != dmNone)
        return;
    CancelOpenDialogs();
    UndoStack->undo();
}

void TForm1::Redo1Click()
{
    if (DragMode != dmNone)
        return;
    CancelOpenDialogs();
    UndoStack->redo();
}

void TForm1::RecordWholeChange(const QString& text, const std::function<void()>& change)
{
    format::CircuitDocument before = CaptureCircuit();
    change();
    format::CircuitDocument after = CaptureCircuit();
    if (!(after == before))
        UndoStack->push(new SnapshotCommand(text, std::move(before), std::move(after)));
}

void TForm1::RecordElementDialog(TgraphicElement* element, bool created,
                                 const format::CircuitBlock& opening)
{
    const int index = IndexOfBlock(element);
    if (index < 0)
        return;
    if (created) {
        UndoStack->push(new BlockCommand("Add Block", index, true));
        return;
    }
    format::CircuitBlock now = CaptureBlock(*element);
    if (!(now == opening))
        UndoStack->push(
            new EditBlockCommand(index, opening, std::move(now), Form2->OpeningReferrers));
}

void TForm1::RecordSettingsDialog(const QString& opening)
{
    QString now = SettingsAssignments();
    if (now != opening)
        UndoStack->push(new SettingsCommand(opening, std::move(now)));
}

void TForm1::DestroyBlock(TgraphicElement* block)
{
    TakeOutOfElements(block);
    CancelDrag();
    if (Form2)
        Form2->ElementRemoved(block);
    if (CurrentElement == block)
        CurrentElement = nullptr;
    delete block;
}

bool TForm1::RestoreCircuit(const format::CircuitDocument& document)
{
    try {
        ReplaceCircuit(document);
    } catch (const format::CircuitFileError& error) {
        platform::ShowMessage(this, QString::fromUtf8(error.what()),
                              QStringLiteral("Error when restoring the circuit"));
        return false;
    }
    return true;
}

void TForm1::ReplaceCircuit(const format::CircuitDocument& document)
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
        SnaptoGrid1->setChecked(SnapToGrid);
        FullRefresh();
        throw;
    }
    SnaptoGrid1->setChecked(SnapToGrid);
    FullRefresh();
}
