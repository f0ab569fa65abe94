// The history of the circuit's changes: the undo stack, the editor's and the dialogs' changes
// recorded as its steps, and undo and redo.
#pragma once

#include <QObject>
#include <QString>
#include <formats/circuit_file.h>
#include <functional>
#include <optional>

class QUndoCommand;
class QUndoStack;
class TgraphicElement;

class UndoHistory : public QObject
{
    Q_OBJECT
public:
    explicit UndoHistory(QObject* parent);

    // Every change of the circuit; clean while the circuit is as last saved or opened.
    QUndoStack* Steps() const { return Stack; }

    // An open element or simulator dialog is cancelled first, and nothing is done while the
    // mouse drags.
    void Undo();
    void Redo();
    // Runs change, a change of the whole circuit, and records it as one step named text; a
    // change that leaves the circuit as it was records nothing.
    void RecordWholeChange(const QString& text, const std::function<void()>& change);
    // The same for New, which takes the circuit off fileBefore ("" for none).
    void RecordNew(const std::function<void()>& change, const QString& fileBefore);
    // Records what Ok of the element dialog or the simulator dialog changed.
    void RecordElementDialog(TgraphicElement* element, bool created,
                             const format::CircuitBlock& opening);
    void RecordSettingsDialog(const QString& opening);
    // Records a change the Fingerings window made to the table, named text; before is the table
    // it replaced.
    void RecordFingeringTableEdit(const QString& text,
                                  const std::optional<format::FingeringTable>& before);
    // Forgets every step, for another circuit replacing this one, and tells of the change.
    void Restart();

signals:
    // After every change of the circuit: a step recorded, undone or redone, and a restart.
    void CircuitChanged();

private:
    // Runs change and pushes the step made of the circuit before and after, if they differ.
    void RecordWhole(
        const std::function<void()>& change,
        const std::function<QUndoCommand*(format::CircuitDocument, format::CircuitDocument)>& step);

    QUndoStack* Stack;
};
