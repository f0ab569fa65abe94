// Fuzzes the assignment language on a simulator holding one element of every model in one
// circuit. Each line of an input is one VUMSetParameter call; a line starting with "@" renames
// an element instead ("@" then the element's index digit then the new name), since expressions
// follow renamed elements. A refused assignment must change nothing at all.
#include "fuzz_check.h"
#include "small_calculation.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include <vum/vum.h>

namespace {

struct Populated
{
    VUMHandle Simulator = nullptr;
    VUMHandle Circuit = nullptr;
    std::vector<VUMHandle> Elements;
};

Populated Populate()
{
    static const char* const models[][2] = {
        {"Cyl", "Cylinder"},   {"Con", "Cone"},      {"Horn", "Besselhorn"},
        {"Bend", "BentCylinder"}, {"BCone", "BentCone"}, {"Jump", "BoreJump"},
        {"End", "TerminationModel"}};
    Populated populated;
    VUMRootObject();
    populated.Simulator = VUMCreateSimulator("MySimulator", "FrequencyDomain", "MultiModal");
    populated.Circuit = VUMCreateCircuit(populated.Simulator, "MainCircuit");
    FUZZ_CHECK(populated.Circuit != nullptr, "no circuit");
    for (const auto& [name, model] : models) {
        const VUMHandle element = VUMCreateElement(populated.Simulator, name, model);
        FUZZ_CHECK(element != nullptr, "an element of a known model was refused");
        FUZZ_CHECK(VUMAppendReference(populated.Circuit, element), "a reference was refused");
        populated.Elements.push_back(element);
    }
    return populated;
}

// Names and definition strings of everything the assignments can touch, with their values.
std::string State(const Populated& populated)
{
    std::vector<VUMHandle> objects = populated.Elements;
    objects.push_back(populated.Simulator);
    std::string state;
    for (const VUMHandle object : objects) {
        state += std::string(VUMGetName(object)) + ":";
        for (VUMHandle p = VUMGetDataProperties(object, nullptr); p != nullptr;
             p = VUMGetDataProperties(object, p)) {
            const double value = VUMGetDouble(VUMGetValue(p));
            FUZZ_CHECK(std::isfinite(value), "a parameter holds a value that is not finite");
            state += std::string(VUMGetDefinitionString(p)) + "=" + std::to_string(value) + ";";
        }
    }
    return state;
}

void Apply(const Populated& populated, const std::string& line)
{
    const std::string before = State(populated);
    bool accepted;
    if (line.size() >= 2 && line[0] == '@') {
        const std::size_t index = static_cast<unsigned char>(line[1]) % populated.Elements.size();
        accepted = VUMChangeName(populated.Elements[index], line.c_str() + 2);
    } else {
        accepted = VUMSetParameter(populated.Simulator, line.c_str()) != nullptr;
    }
    const std::string after = State(populated);
    if (!accepted) {
        FUZZ_CHECK(*VUMGetLastErrorMessage() != '\0', "a refusal without a reason");
        FUZZ_CHECK(before == after, "a refused change changed something");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const Populated populated = Populate();
    std::size_t start = 0;
    while (start <= input.size()) {
        std::size_t end = input.find('\n', start);
        if (end == std::string_view::npos)
            end = input.size();
        // A zero byte would end the C text early: what follows it is not sent.
        const std::string_view line = input.substr(start, end - start);
        Apply(populated, std::string(line.substr(0, line.find('\0'))));
        start = end + 1;
    }
    CheckSmallCalculation(populated.Simulator, populated.Circuit, 1);
    VUMRootDestroy();
    return 0;
}
