// The bore as the Bore window draws it: the main line of a chain laid out along the axis, each
// piece at its place with its radii, in centimetres from the input. Knows nothing of Qt or of
// the library, so that the geometry is tested apart from painting.
#pragma once

#include <formats/circuit_file.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

// One item of the main line: a block with its prototype and its parameters' evaluated values,
// or the place where a side branch leaves the line.
struct BorePart
{
    std::string Name;      // the block's; of a side branch, its first block's
    std::string Prototype; // empty for a block without a model and for a side branch
    bool SideBranch = false;
    std::map<std::string, double> Numbers;    // the number parameters' values
    std::map<std::string, std::string> Texts; // the list parameters' texts ("state": "Open")
};

struct BoreSection
{
    enum class Kind {
        Duct, // a length of bore: cylinder, cone, horn, bent or straight
        Step, // an abrupt change of radius
        Hole, // a tone hole in the wall
        Mark, // a place without geometry: a termination, a block without a model, a side branch
    };
    Kind Shape = Kind::Mark;
    std::string Name;
    std::string Label;     // of a mark: its prototype, "side branch" or "no model"
    double Start = 0;      // cm from the input
    double Length = 0;     // of a duct
    double R1 = 0, R2 = 0; // a duct's radii at its ends, a step's before and after, a hole's bore
    double Flare = 0;      // of a Bessel horn; 0 for a straight-walled duct
    double HoleRadius = 0, Height = 0; // of a hole: its radius and its chimney's height
    bool Open = false;                 // of a hole, in the fingering drawn

    // A duct's radius at x cm from its start.
    double RadiusAt(double x) const;
};

struct BoreProfile
{
    std::vector<BoreSection> Sections; // in the order of the line
    double Length = 0;                 // of the whole line, cm
    double Reach = 0; // the largest distance from the axis of the wall or a chimney's top, cm

    // The bore's radius at x cm from the input, the later piece's at a joint; nothing outside
    // the ducts.
    std::optional<double> RadiusAt(double x) const;
    // The hole whose width covers x, or that lies within tolerance cm of x; nil for none.
    const BoreSection* HoleAt(double x, double tolerance) const;
};

// Lays the parts out one after the other. Ducts are the parts with a length (their radius is
// "radius", or goes from "r1" to "r2", along a Bessel horn's law when they have a "flare"); a
// part with r1 and r2 but no length is a step; a ToneHole sits in the bore of the duct before
// it, open or closed as fingering sets it (nil: as its block has it); anything else is a mark.
BoreProfile LayOutBore(const std::vector<BorePart>& parts, const format::Fingering* fingering);
