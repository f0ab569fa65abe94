// Laying the main line out along the axis, and reading radii and holes off it.
#include "bore/bore_profile.h"

#include <algorithm>
#include <cmath>

namespace {

// r(x) = r1·(1 − x/x0)^(−ε), x0 = L / (1 − (r1/r2)^(1/ε)); the same law holds for a horn that
// narrows, whose singular point then lies before its input.
double HornRadius(double r1, double r2, double length, double flare, double x)
{
    // x0 is chosen so that the law gives r1 at x = 0 and r2 at x = length. With r1 = 1, r2 = 2,
    // length = 10 and flare = 1, x0 = 10 / (1 - 0.5) = 20, and halfway the radius is 1 / 0.75 =
    // 1.33, where a cone would have 1.5. Equal radii or a zero flare would divide by zero, so the
    // caller rules both out.
    const double x0 = length / (1 - std::pow(r1 / r2, 1 / flare));
    return r1 * std::pow(1 - x / x0, -flare);
}

std::optional<double> Number(const BorePart& part, const char* name)
{
    const auto found = part.Numbers.find(name);
    if (found == part.Numbers.end())
        return std::nullopt;
    return found->second;
}

// The fingering's first entry for this block decides. A hole it does not list falls back to the
// block's own state, and any text other than "Open", or none, means closed.
bool HoleIsOpen(const BorePart& part, const format::Fingering* fingering)
{
    if (fingering)
        for (const format::HoleSetting& hole : fingering->Holes)
            if (hole.Block == part.Name)
                return hole.State == "Open";
    const auto state = part.Texts.find("state");
    return state != part.Texts.end() && state->second == "Open";
}

BoreSection Mark(const BorePart& part, double at)
{
    BoreSection mark;
    mark.Name = part.Name;
    // The side branch is tested first because its Prototype is empty as well.
    mark.Label = part.SideBranch          ? "side branch"
                 : part.Prototype.empty() ? "no model"
                                          : part.Prototype;
    mark.Start = at;
    return mark;
}

} // namespace

double BoreSection::RadiusAt(double x) const
{
    // Returning here keeps equal radii out of the horn law and a zero length out of both
    // divisions.
    if (R1 == R2 || Length <= 0)
        return R1;
    if (Flare != 0 && R1 > 0 && R2 > 0)
        return HornRadius(R1, R2, Length, Flare, x);
    return R1 + (R2 - R1) * x / Length;
}

std::optional<double> BoreProfile::RadiusAt(double x) const
{
    std::optional<double> radius;
    // The loop runs on after a match, so where one duct ends at 10 cm and the next begins there,
    // the later one gives the radius.
    for (const BoreSection& section : Sections)
        if (section.Shape == BoreSection::Kind::Duct && x >= section.Start &&
            x <= section.Start + section.Length)
            radius = section.RadiusAt(x - section.Start);
    return radius;
}

const BoreSection* BoreProfile::HoleAt(double x, double tolerance) const
{
    const BoreSection* nearest = nullptr;
    for (const BoreSection& section : Sections) {
        if (section.Shape != BoreSection::Kind::Hole)
            continue;
        const double distance = std::abs(x - section.Start);
        // A hole of radius 0.4 at 10 cm answers from 9.6 to 10.4 with a tolerance of 0.1. Of two
        // equally near holes the earlier is kept. The pointer leads into Sections and lasts only
        // as long as they stay unchanged.
        if (distance <= std::max(section.HoleRadius, tolerance) &&
            (!nearest || distance < std::abs(x - nearest->Start)))
            nearest = &section;
    }
    return nearest;
}

BoreProfile LayOutBore(const std::vector<BorePart>& parts, const format::Fingering* fingering)
{
    BoreProfile profile;
    double bore = 0; // the radius at the end of the line so far
    for (const BorePart& part : parts) {
        // Each part starts out as a mark at the length reached so far, and only ducts add to that
        // length. A 10 cm duct, a hole and a 5 cm duct start at 0, 10 and 10, with 15 in all.
        BoreSection section = Mark(part, profile.Length);
        const std::optional<double> length = Number(part, "length");
        const std::optional<double> radius = Number(part, "radius");
        const std::optional<double> r1 = radius ? radius : Number(part, "r1");
        const std::optional<double> r2 = radius ? radius : Number(part, "r2");
        // This test comes first: a hole's "radius" fills both r1 and r2, so it would otherwise
        // pass for a step.
        if (part.Prototype == format::ToneHolePrototype) {
            section.Shape = BoreSection::Kind::Hole;
            section.R1 = section.R2 = bore;
            section.HoleRadius = radius.value_or(0);
            section.Height = Number(part, "height").value_or(0);
            section.Open = HoleIsOpen(part, fingering);
            profile.Reach = std::max(profile.Reach, bore + section.Height);
        } else if (length && r1 && r2) {
            section.Shape = BoreSection::Kind::Duct;
            section.Length = *length;
            section.R1 = *r1;
            section.R2 = *r2;
            section.Flare = Number(part, "flare").value_or(0);
            profile.Length += *length;
            bore = *r2;
        } else if (r1 && r2) {
            section.Shape = BoreSection::Kind::Step;
            section.R1 = *r1;
            section.R2 = *r2;
            bore = *r2;
        }
        // Both wall laws run steadily from one end radius to the other, so the ends alone bound a
        // duct's reach.
        if (section.Shape == BoreSection::Kind::Duct || section.Shape == BoreSection::Kind::Step)
            profile.Reach = std::max({profile.Reach, section.R1, section.R2});
        if (section.Shape != BoreSection::Kind::Mark)
            section.Label.clear();
        profile.Sections.push_back(std::move(section));
    }
    return profile;
}
