// A small woodwind for the design tests: a tube with two tone holes and a fingering table.
#pragma once

#include <formats/circuit_file.h>

namespace design {

// A 60 cm tube of 0.75 cm with two tone holes, 20–1500 Hz.
inline format::CircuitDocument Woodwind(format::SoundingExtremum resonance)
{
    format::CircuitDocument document;
    document.Settings = {{"LowerFrequencyLimit", "20"}, {"HigherFrequencyLimit", "1500"},
                         {"FrequencyStep", "1"}};
    document.Blocks = {
        {"Tube", "Cylinder", 0, 0, {{"length", "30"}, {"radius", "0.75"}}},
        {"H1", "ToneHole", 0, 0, {{"radius", "0.4"}, {"height", "0.5"}, {"state", "Closed"}}},
        {"Mid", "Cylinder", 0, 0, {{"length", "15"}, {"radius", "0.75"}}},
        {"H2", "ToneHole", 0, 0, {{"radius", "0.35"}, {"height", "0.4"}}},
        {"Foot", "Cylinder", 0, 0, {{"length", "15"}, {"radius", "0.75"}}},
        {"End", "TerminationModel", 0, 0, {{"termination", "Unflanged"}}}};
    document.Wires = {{"Tube", 0, "H1", 0}, {"H1", 0, "Mid", 0}, {"Mid", 0, "H2", 0},
                      {"H2", 0, "Foot", 0}, {"Foot", 0, "End", 0}};
    format::FingeringTable table;
    table.Resonance = resonance;
    table.Rows = {{"all closed", {"C#3", 0}, 1, {{"H2", "Closed"}}},
                  {"one open", {"", 170}, 1, {{"H1", "Closed"}, {"H2", "Open"}}},
                  {"both open", {"G#3", 0}, 1, {{"H1", "Open"}}},
                  {"second register", {"G#4", 0}, 2, {{"H2", "Closed"}}},
                  {"beyond the range", {"A4", 0}, 40, {}}};
    document.Fingerings = table;
    return document;
}

} // namespace design
