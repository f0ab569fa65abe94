// The network: an immutable snapshot of a circuit with every parameter evaluated, taken under
// the library lock and computed on without it. Lengths are in metres here; the calculation
// converts from centimetres once, when it takes the snapshot.
#pragma once

#include <string>
#include <vector>

namespace vum::engine {

enum class ElementKind {
    Cylinder,
    Cone,
    Besselhorn,
    BentCylinder,
    BentCone,
    BoreJump,
    ToneHole,
    Termination
};

enum class TerminationKind { Reflecting, Zorumski, Unflanged, Closed };

// One element of a chain. Only the fields its kind uses are meaningful:
//   Cylinder: length, r1 (= radius, r2 equal)      Cone: length, r1, r2
//   Besselhorn: length, r1, r2, flare              BentCylinder: length, r1 (= r2), bendRadius
//   BentCone: length, r1, r2, bendRadius           BoreJump: r1, r2
//   ToneHole: holeRadius, chimney, holeOpen, flanged (the bore's radius is the duct's before it)
//   Termination: termination
struct Element
{
    ElementKind kind = ElementKind::Cylinder;
    std::string name; // the library element's name, for error messages
    double length = 0, r1 = 0, r2 = 0, flare = 0, bendRadius = 0;
    double holeRadius = 0, chimney = 0;
    bool holeOpen = true, flanged = false;
    TerminationKind termination = TerminationKind::Zorumski;
};

// One item of a chain, in circuit order from the input (mouthpiece) towards the output: an
// element, or a side branch joining in parallel at this place (index into Network::chains).
struct Item
{
    bool isBranch = false;
    Element element;
    int branch = -1;
};

struct Chain
{
    std::string name; // the library circuit's name, for error messages
    std::vector<Item> items;
};

struct Settings
{
    double temperature = 20.0; // degrees Celsius
    bool losses = true;        // visco-thermal boundary-layer losses
    int modes = 1;             // 1: plane waves; N > 1: multimodal method with N modes
};

struct Network
{
    std::vector<Chain> chains; // chains[0] is the circuit whose input impedance is wanted
    Settings settings;
};

} // namespace vum::engine
