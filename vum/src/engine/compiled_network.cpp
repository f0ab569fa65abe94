// Validation of a network: geometry, terminations, branch references and cycles.
#include "engine/compiled_network.h"

#include "base/error.h"

#include <algorithm>
#include <cmath>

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

void RequireLength(const Element& e)
{
    if (!std::isfinite(e.length) || e.length < 0)
        Refuse(e.name, "the length must not be negative");
}

void RequireGradableLength(const Element& e)
{
    if (e.length > LongestGradedLength)
        Refuse(e.name, "the length must not exceed 100000 cm");
}

void RequireBend(const Element& e, double largestRadius)
{
    if (!std::isfinite(e.bendRadius) || e.bendRadius <= largestRadius)
        Refuse(e.name, "the bend radius must be larger than the tube radius");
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

Part CompileElement(const Element& e)
{
    Part p;
    p.name = &e.name;
    p.length = e.length;
    p.r1 = e.r1;
    p.r2 = e.r2;
    switch (e.kind) {
    case ElementKind::Cylinder:
    case ElementKind::BentCylinder:
        RequireRadius(e, e.r1, "the radius");
        RequireLength(e);
        p.r2 = e.r1;
        if (e.kind == ElementKind::BentCylinder) {
            RequireBend(e, e.r1);
            p.bendRadius = e.bendRadius;
        }
        break;
    case ElementKind::Cone:
    case ElementKind::BentCone:
        RequireRadius(e, e.r1, "r1");
        RequireRadius(e, e.r2, "r2");
        RequireLength(e);
        if (e.kind == ElementKind::BentCone) {
            RequireBend(e, std::max(e.r1, e.r2));
            p.bendRadius = e.bendRadius;
        }
        if (e.length == 0 && e.r1 != e.r2)
            p.kind = Part::Kind::Jump;
        break;
    case ElementKind::Besselhorn:
        RequireRadius(e, e.r1, "r1");
        RequireRadius(e, e.r2, "r2");
        RequireLength(e);
        RequireGradableLength(e);
        if (!std::isfinite(e.flare) || e.flare <= 0)
            Refuse(e.name, "the flare must be positive");
        // Beyond these the grading of the horn is unbounded or its singular point unreachable.
        if (e.flare < 0.01 || e.flare > 100)
            Refuse(e.name, "the flare must lie between 0.01 and 100");
        p.flare = e.flare;
        if (e.length == 0)
            p.kind = e.r1 == e.r2 ? Part::Kind::Tube : Part::Kind::Jump;
        else if (SingularAtTheWideEnd(e))
            Refuse(e.name, "the flare is too small for the ratio of its radii: the horn would "
                           "widen all at once at its wide end");
        else if (!NearlyConical(e))
            p.kind = Part::Kind::Horn;
        break;
    case ElementKind::BoreJump:
        RequireRadius(e, e.r1, "r1");
        RequireRadius(e, e.r2, "r2");
        p.kind = Part::Kind::Jump;
        p.length = 0;
        break;
    case ElementKind::Termination:
        break;
    }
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
        out.parts.push_back(CompileElement(e));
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
