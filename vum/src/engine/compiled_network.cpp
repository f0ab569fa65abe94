// Validation of a network: geometry, terminations, branch references and cycles.
#include "engine/compiled_network.h"

#include "base/error.h"
#include "base/text.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace vum::engine {
namespace {

[[noreturn]] void Refuse(const std::string& element, const std::string& reason)
{
    throw Error("element \"" + element + "\": " + reason);
}

// Far beyond any instrument the models lose their accuracy, and the subdivision of cones by
// radius ratio and of horns along their length would run out of time and memory (metres).
constexpr double SmallestRadius = 1e-6, LargestRadius = 100;

void RequireRadius(const Element& e, double radius, const char* what)
{
    if (!std::isfinite(radius) || radius <= 0)
        Refuse(e.name, std::string(what) + " must be positive");
    if (radius < SmallestRadius || radius > LargestRadius)
        Refuse(e.name, std::string(what) + " must lie between 0.0001 cm and 10000 cm");
}

// Whether the horn's singular point lies so far beyond it that it is a cone to within 1e-6;
// there the horn's Bessel functions would be evaluated at arguments too large to keep a phase.
bool NearlyConical(const Element& e)
{
    const double narrow = std::min(e.r1, e.r2), wide = std::max(e.r1, e.r2);
    return -std::expm1(std::log(narrow / wide) / e.flare) < 1e-6;
}

// Whether the horn's singular point lies less than 1e-12 of its length beyond its wide end
// ((narrow/wide)^(1/flare) = (x0 − L)/x0): there x0 − L keeps too few digits, down to none, and the
// grading towards the singular point would not end.
bool SingularAtTheWideEnd(const Element& e)
{
    const double narrow = std::min(e.r1, e.r2), wide = std::max(e.r1, e.r2);
    return std::log(narrow / wide) / e.flare < std::log(1e-12);
}

void RequireFlare(const Element& e)
{
    if (!std::isfinite(e.flare) || e.flare <= 0)
        Refuse(e.name, "the flare must be positive");
    // Beyond these the grading of the horn is unbounded or its singular point unreachable.
    if (e.flare < 0.01 || e.flare > 100)
        Refuse(e.name, "the flare must lie between 0.01 and 100");
    if (e.length != 0 && SingularAtTheWideEnd(e))
        Refuse(e.name, "the flare is too small for the ratio of its radii: the horn would "
                       "widen all at once at its wide end");
}

// What an element kind requires of its fields, checked in this order (so a message names the
// first fault), and what its part takes from them.
enum Requirement : unsigned {
    Radius = 1 << 0,   // r1, named "the radius"; the part's r2 is r1 too
    Radii = 1 << 1,    // r1 and r2
    Length = 1 << 2,   // not negative; without it the part has no length
    Gradable = 1 << 3, // a length the grading along it can follow
    Bend = 1 << 4,     // a bend radius larger than the tube's radii
    Flare = 1 << 5,    // a flare in range, and a singular point the grading can reach
};

struct KindRule
{
    ElementKind kind;
    unsigned requirements;
    Part::Kind part; // before a cone or horn of no length becomes a jump or a tube
};

constexpr KindRule Rules[] = {
    {ElementKind::Cylinder, Radius | Length, Part::Kind::Tube},
    {ElementKind::BentCylinder, Radius | Length | Bend, Part::Kind::Tube},
    {ElementKind::Cone, Radii | Length, Part::Kind::Tube},
    {ElementKind::BentCone, Radii | Length | Bend, Part::Kind::Tube},
    {ElementKind::Besselhorn, Radii | Length | Gradable | Flare, Part::Kind::Horn},
    {ElementKind::BoreJump, Radii, Part::Kind::Jump},
    {ElementKind::ToneHole, 0, Part::Kind::Hole}, // checked against its bore by CompileHole
    {ElementKind::Termination, 0, Part::Kind::Tube}, // taken by CompileChain, never a part
};

void Check(const Element& e, unsigned requirements)
{
    if (requirements & Radius)
        RequireRadius(e, e.r1, "the radius");
    if (requirements & Radii) {
        RequireRadius(e, e.r1, "r1");
        RequireRadius(e, e.r2, "r2");
    }
    if ((requirements & Length) && (!std::isfinite(e.length) || e.length < 0))
        Refuse(e.name, "the length must not be negative");
    if ((requirements & Gradable) && e.length > LongestGradedLength)
        Refuse(e.name, "the length must not exceed 100000 cm");
    if (requirements & Bend) {
        const double largest = requirements & Radius ? e.r1 : std::max(e.r1, e.r2);
        if (!std::isfinite(e.bendRadius) || e.bendRadius <= largest)
            Refuse(e.name, "the bend radius must be larger than the tube radius");
    }
    if (requirements & Flare)
        RequireFlare(e);
}

Part CompileElement(const Element& e)
{
    const KindRule& rule = *std::find_if(std::begin(Rules), std::end(Rules),
                                         [&](const KindRule& r) { return r.kind == e.kind; });
    Check(e, rule.requirements);
    Part p;
    p.kind = rule.part;
    p.name = &e.name;
    p.r1 = e.r1;
    p.r2 = rule.requirements & Radius ? e.r1 : e.r2;
    p.length = rule.requirements & Length ? e.length : 0;
    p.bendRadius = rule.requirements & Bend ? e.bendRadius : 0;
    p.flare = rule.requirements & Flare ? e.flare : 0;
    if (p.length == 0 && p.r1 != p.r2)
        p.kind = Part::Kind::Jump;
    else if (p.kind == Part::Kind::Horn && (p.length == 0 || NearlyConical(e)))
        p.kind = Part::Kind::Tube;
    return p;
}

// A tone hole sits in the bore of the duct before it, which gives its radius there.
Part CompileHole(const Element& e, const CompiledChain& chain)
{
    const auto duct = std::find_if(chain.parts.rbegin(), chain.parts.rend(),
                                   [](const Part& p) { return p.kind != Part::Kind::Branch; });
    if (duct == chain.parts.rend())
        Refuse(e.name, "a tone hole sits in the bore of the duct before it, and circuit \"" +
                           *chain.name + "\" has none before it");
    RequireRadius(e, e.holeRadius, "the hole's radius");
    if (e.holeRadius > duct->r2)
        Refuse(e.name, "the hole's radius exceeds the bore's radius at its place (" +
                           text::FormatNumber(duct->r2 * 100) + " cm)");
    if (!std::isfinite(e.chimney) || e.chimney < 0 || e.chimney > LargestRadius)
        Refuse(e.name, "the height must lie between 0 cm and 10000 cm");
    Part p;
    p.kind = Part::Kind::Hole;
    p.name = &e.name;
    p.r1 = p.r2 = duct->r2;
    p.holeRadius = e.holeRadius;
    p.chimney = e.chimney;
    p.holeOpen = e.holeOpen;
    p.flanged = e.flanged;
    return p;
}

CompiledChain CompileChain(const Network& network, int index)
{
    const Chain& chain = network.chains[index];
    CompiledChain out;
    out.name = &chain.name;
    bool hasElement = false;
    for (size_t i = 0; i < chain.items.size(); ++i) {
        const Item& item = chain.items[i];
        if (out.terminationName) {
            throw Error("termination \"" + *out.terminationName + "\" in circuit \"" + chain.name +
                        "\" is followed by further elements");
        }
        if (item.isBranch) {
            if (item.branch < 0 || item.branch >= int(network.chains.size()))
                throw Error("circuit \"" + chain.name + "\" refers to a missing branch circuit");
            Part p;
            p.kind = Part::Kind::Branch;
            p.branch = item.branch;
            p.name = &network.chains[item.branch].name;
            out.parts.push_back(p);
            continue;
        }
        const Element& e = item.element;
        if (e.kind == ElementKind::Termination) {
            if (!hasElement) {
                throw Error("termination \"" + e.name + "\" in circuit \"" + chain.name +
                            "\" has no element before it");
            }
            out.termination = e.termination;
            out.terminationName = &e.name;
            continue;
        }
        out.parts.push_back(e.kind == ElementKind::ToneHole ? CompileHole(e, out)
                                                            : CompileElement(e));
        out.endRadius = out.parts.back().r2;
        hasElement = true;
    }
    if (!hasElement) {
        const std::string circuit = (index == 0 ? "circuit \"" : "branch circuit \"") + chain.name;
        if (chain.items.empty())
            throw Error(circuit + "\" has no elements: \"" + chain.name + "\" is empty");
        throw Error(circuit + "\" has no elements: it holds only side branches");
    }
    return out;
}

enum class Visit { New, Open, Done };

// Compiles a chain after the branches it holds, so that the innermost fault is the one named,
// and refuses a branch back to a chain still open: a circuit that contains itself.
void CompileDepthFirst(const Network& network, int index, std::vector<Visit>& visits,
                       std::vector<CompiledChain>& chains)
{
    visits[index] = Visit::Open;
    for (const Item& item : network.chains[index].items) {
        if (!item.isBranch || item.branch < 0 || item.branch >= int(network.chains.size()))
            continue; // a missing branch is refused with its chain
        if (visits[item.branch] == Visit::Open)
            throw Error("circuit \"" + network.chains[item.branch].name +
                        "\" contains itself (through \"" + network.chains[index].name +
                        "\"): circuits may not refer to each other in a cycle");
        if (visits[item.branch] == Visit::New)
            CompileDepthFirst(network, item.branch, visits, chains);
    }
    chains[index] = CompileChain(network, index);
    visits[index] = Visit::Done;
}

} // namespace

std::vector<CompiledChain> CompileNetwork(const Network& network)
{
    if (network.chains.empty())
        throw Error("the network has no circuit");
    std::vector<Visit> visits(network.chains.size(), Visit::New);
    std::vector<CompiledChain> chains(network.chains.size());
    CompileDepthFirst(network, 0, visits, chains);
    // Chains no circuit refers to are compiled as well, though never computed.
    for (int i = 0; i < int(network.chains.size()); ++i)
        if (visits[i] == Visit::New)
            chains[i] = CompileChain(network, i);
    return chains;
}

} // namespace vum::engine
