// Building a play request in its own simulator.
#include "playing/played_instrument.h"

#include <design/fingering.h>
#include <formats/note_names.h>

// Builds the circuit, then adds what the fingering table and the chosen fingering say, and throws
// if a step fails. Without a fingering the target stays empty and the register 0. The input radius
// is read last, from the circuit with its holes assigned, and CharacteristicImpedance relies on it
// later.
PlayedInstrument::PlayedInstrument(const PlayRequest& request)
    : circuit(request.Document, request.Start)
{
    const std::optional<format::FingeringTable>& table = request.Document.Fingerings;
    defaultPlayer = design::DefaultPlayer(table);
    if (table)
        a4 = table->A4;
    if (request.Fingering) {
        if (!table)
            throw std::invalid_argument("the circuit has no fingering table");
        const format::Fingering& fingering = design::FindFingering(*table, *request.Fingering);
        circuit.Assign(design::FingeringAssignment(fingering));
        // A note without a name keeps its own frequency, say 442 Hz, and borrows the nearest
        // note's name; a named one gets its frequency from a4, which must be set by now.
        target = fingering.Note.Name.empty() ? fingering.Note.Frequency
                                             : *format::NoteFrequency(fingering.Note.Name, a4);
        targetName = QString::fromStdString(fingering.Note.Name.empty()
                                                ? format::NearestNote(*target, a4).Name
                                                : fingering.Note.Name);
        reg = fingering.Register;
    }
    inputRadius = design::InputRadius(circuit.Circuit(), circuit.References());
}

double PlayedInstrument::CharacteristicImpedance() const
{
    return design::CharacteristicImpedance(circuit.Number("", "Temperature"), inputRadius);
}
