// Replacing the whole drawn circuit by a circuit document: for Open, a restored copy and the
// undo steps that keep the circuit as a document.
#pragma once

#include <formats/circuit_file.h>

// Cancels the element and simulator dialogs when open, so that an undo step or a replaced
// circuit meets the circuit as the undo history knows it.
void CancelOpenDialogs();
// Replaces the circuit by document. Throws format::CircuitFileError with the library's reason,
// the circuit as it was, when the library refuses the document.
void ReplaceCircuit(const format::CircuitDocument& document);
// The same, but a refusal is shown to the user instead; answers whether the circuit was replaced.
bool RestoreCircuit(const format::CircuitDocument& document);
