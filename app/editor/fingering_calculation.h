// Calculating and plotting the circuit with one fingering of its table: the fingering's holes
// set for that calculation only, the blocks keeping their own states afterwards.
#pragma once

#include <QString>

class QWidget;

// Calculates from the block no wire feeds, as the tuning table does; what cannot be calculated
// is shown in a box owned by owner. Nothing while a calculation runs.
void CalculateWithFingering(const QString& fingering, QWidget* owner);
