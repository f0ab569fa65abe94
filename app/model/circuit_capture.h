// The drawn circuit as a circuit document and back: what Save writes, what Open and the
// undo steps of whole-circuit changes restore, and the state of one block for the finer steps.
#pragma once

#include <QString>
#include <formats/circuit_file.h>
#include <optional>

class TgraphicElement;

// The fingering table of the drawn circuit, edited in the Fingerings window; its holes follow
// their blocks when these are renamed or removed.
extern std::optional<format::FingeringTable> Fingerings;
// The optimisation problem of the drawn circuit, kept the same way.
extern std::optional<format::OptimisationProblem> Optimisation;

// The simulator's settings as one assignment text, "Name = value; ...".
QString SettingsAssignments();
// The block's name, prototype, top-left corner and parameters as written.
format::CircuitBlock CaptureBlock(const TgraphicElement& block);
// The simulator's settings, the grid option, Elements in order, port by port the wires, the
// fingering table without the holes that are no ToneHole block any more, and the optimisation
// problem without the parameters that are no number of a block any more (a file naming them
// could not be opened again), its bounds widened to a value moved beyond them.
format::CircuitDocument CaptureCircuit();

// The expressions, as written, of the other blocks' parameters and of the settings that may name
// the block's parameters, as one assignment text. Removing the block or changing its prototype
// turns those expressions into their values; applying the text gives them back.
std::string AssignmentsNaming(const TgraphicElement& block);
// Applies an assignment text such as AssignmentsNaming's; a refusal of the library is shown.
void ApplyAssignments(const std::string& text);

// Gives the block the state's name (renaming its library element, which renames the references
// to it, and its hole in Fingerings), prototype and parameters; the position stays. A refusal of
// the library is shown.
void ApplyBlockState(TgraphicElement& block, const format::CircuitBlock& state);

// Builds the document's blocks, their library elements and wires into the empty Elements and
// Connections, each block where the document places it, and applies its settings and grid
// option. Throws format::CircuitFileError, leaving Elements, Connections and the library as they
// were, when the library refuses the document.
void BuildCircuit(const format::CircuitDocument& document);
