// The ToneHole blocks of a circuit as the fingering table's columns: in the order the chain
// from the block no wire feeds reaches them, then those it does not reach in the order of the
// blocks (all of them so when there is no one start).
#pragma once

#include "fingerings/fingering_table_model.h"

#include <formats/circuit_file.h>
#include <vector>

std::vector<HoleColumnHead> ToneHoleColumns(const format::CircuitDocument& document);
