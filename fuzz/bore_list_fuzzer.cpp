// Fuzzes the bore-list reader and the library that receives the cones it makes.
#include "fuzz_check.h"
#include "small_calculation.h"

#include <cmath>
#include <cstdint>
#include <formats/bore_list.h>
#include <formats/library_instrument.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vum/vum.h>

// Feeds the same bytes to the bore-list reader twice. The first pass calls the reader directly and
// checks each cone and warning it hands out. The second goes through LibraryInstrument into a
// fresh simulator, where a refusal with a message is acceptable. The calculation then runs on
// whatever the main circuit holds.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);

    format::ImportWarnings warnings;
    format::ReadBoreList(
        text,
        [](const format::ConeSegment& cone) {
            FUZZ_CHECK(std::isfinite(cone.Length) && cone.Length > 0, "a cone without length");
            FUZZ_CHECK(std::isfinite(cone.R2) && cone.R2 > 0, "a cone ends without a radius");
            // Unlike R2, the starting radius is not required to be above zero, so a cone starting
            // at 0 passes.
            FUZZ_CHECK(std::isfinite(cone.R1), "a cone starts at a radius that is not finite");
        },
        "bore.txt", &warnings);
    for (const format::ImportWarning& warning : warnings)
        FUZZ_CHECK(warning.LineNumber >= 1 && !warning.Reason.empty(),
                   "a warning without its line or reason");

    VUMRootObject();
    const VUMHandle simulator = VUMCreateSimulator("MySimulator", "FrequencyDomain", "MultiModal");
    FUZZ_CHECK(simulator != nullptr, "no simulator");
    LibraryInstrument instrument(simulator);
    // Any name gets the fuzzed text, so the opener never reports a missing file.
    const format::FileOpener open = [&](const std::string& name) {
        return std::optional<format::OpenedFile>(format::OpenedFile{name, text});
    };
    try {
        instrument.AddBoreList("bore.txt", open);
    } catch (const std::runtime_error& error) {
        FUZZ_CHECK(*error.what() != '\0', "a refusal without a message");
    }
    // Reached after a refusal too, so a partly built instrument must still calculate or be refused
    // with a reason.
    CheckSmallCalculation(simulator, instrument.MainCircuit(), 1);
    VUMRootDestroy();
    return 0;
}
