// The undo steps of the circuit. Each records a change the editor has already made (so the
// stack's first redo does nothing) and can take it back and make it again.
//
// Moves, wires, single blocks and the dialogs' changes are small steps that touch only what
// changed, so they stay instant on a circuit of thousands of blocks. Imports, New and "Remove
// all" change everything at once; they keep the whole circuit before and after as documents,
// restored the way Open restores a file.
#pragma once

#include "platform/point.h"

#include <QString>
#include <QUndoCommand>
#include <design/fingering_holes.h>
#include <formats/circuit_file.h>
#include <optional>
#include <vector>

class TgraphicElement;
class Tconnection;

// A block is named by its place in Elements: undo and redo put blocks back in their places,
// while pointers die with every removal and every restored document.
int IndexOfBlock(const TgraphicElement* block);

// A wire by its ends; an input port holds at most one wire, so its input end names it. Slot is
// its place among the wires of its output port, which decides the side branches.
struct WireRecord
{
    int OutputBlock = 0;
    int Output = 0;
    int InputBlock = 0;
    int Input = 0;
    int Slot = 0;

    bool operator==(const WireRecord& other) const;
    bool operator!=(const WireRecord& other) const { return !(*this == other); }
};

WireRecord RecordWire(const Tconnection& wire);

class CircuitCommand : public QUndoCommand
{
public:
    explicit CircuitCommand(const QString& text) : QUndoCommand(text) {}
    void undo() override;
    void redo() override;

protected:
    virtual void Revert() = 0;
    virtual void Reapply() = 0;

private:
    bool Made = true;
};

class MoveBlockCommand : public CircuitCommand
{
public:
    MoveBlockCommand(int block, Point from, Point to);

protected:
    void Revert() override;
    void Reapply() override;

private:
    int Block;
    Point From, To; // top-left corners
};

// Drawing a wire (only Added), removing one (only Removed), or moving an end (both).
class WireCommand : public CircuitCommand
{
public:
    WireCommand(std::optional<WireRecord> removed, std::optional<WireRecord> added);

protected:
    void Revert() override;
    void Reapply() override;

private:
    std::optional<WireRecord> Removed, Added;
};

// Adding a block through the element dialog, or removing one with its wires and the expressions
// that named its parameters.
class BlockCommand : public CircuitCommand
{
public:
    // Records the block at index as it is, with its wires: before its removal, after its adding.
    BlockCommand(const QString& text, int index, bool added);

protected:
    void Revert() override;
    void Reapply() override;

private:
    void Insert();
    void Remove();

    int Index;
    bool Added;
    format::CircuitBlock State;
    std::vector<WireRecord> Wires;
    // Of a removed block: the expressions of other parameters that named it, as written.
    std::string Referrers;
    // What the fingering table said of the block's hole.
    design::HoleColumn Holes;
};

// Name, prototype and parameters changed through the element dialog (one Ok).
class EditBlockCommand : public CircuitCommand
{
public:
    // referrers: the expressions that named the block's parameters before, as written (a new
    // prototype turns them into numbers).
    EditBlockCommand(int block, format::CircuitBlock before, format::CircuitBlock after,
                     std::string referrers);

protected:
    void Revert() override;
    void Reapply() override;

private:
    int Block;
    format::CircuitBlock Before, After;
    std::string Referrers;
};

// The simulator's settings changed through its dialog (one Ok): assignment texts of all of them.
class SettingsCommand : public CircuitCommand
{
public:
    SettingsCommand(QString before, QString after);

protected:
    void Revert() override;
    void Reapply() override;

private:
    QString Before, After;
};

// A change of the fingering table made in its window: the whole table before and after, which is
// small beside the circuit. Before is nothing when the circuit had no table.
class FingeringTableCommand : public CircuitCommand
{
public:
    FingeringTableCommand(const QString& text, std::optional<format::FingeringTable> before,
                          std::optional<format::FingeringTable> after);

protected:
    void Revert() override;
    void Reapply() override;

private:
    std::optional<format::FingeringTable> Before, After;
};

// A change of the whole circuit: an import, New, "Remove all".
class SnapshotCommand : public CircuitCommand
{
public:
    SnapshotCommand(const QString& text, format::CircuitDocument before,
                    format::CircuitDocument after);

protected:
    void Revert() override;
    void Reapply() override;

private:
    format::CircuitDocument Before, After;
};

// New, which also leaves the circuit's file: the document gives the circuit back its file, and
// the file its unsaved mark, when this step is undone.
class NewCircuitCommand : public SnapshotCommand
{
public:
    NewCircuitCommand(format::CircuitDocument before, format::CircuitDocument after,
                      QString fileBefore, bool savedBefore);

    const QString FileBefore; // "" for none
    const bool SavedBefore;   // whether the circuit was as in that file
};

// The Snap to grid mark, which the circuit file keeps.
class SnapToGridCommand : public CircuitCommand
{
public:
    explicit SnapToGridCommand(bool snapped);

protected:
    void Revert() override;
    void Reapply() override;

private:
    bool Snapped;
};
