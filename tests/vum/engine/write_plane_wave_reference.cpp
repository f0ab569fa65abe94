// Writes the stored plane-wave outputs (stored_outputs/plane_wave_reference.txt) from the engine
// as it stands. It was run once, before the engine was made faster, and is kept to show
// how the file was made; running it again replaces those outputs with the current engine's
// (stored_outputs/README.md).
#include "plane_wave_reference_cases.h"
#include "stored_reference.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_plane_wave_reference FILE\n");
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out, "# Plane-wave input impedance: frequency (Hz), Re Z, Im Z (Pa*s/m^3)\n");
    for (const auto& c : vum::test::ReferenceCases())
        vum::test::WriteStoredCase(out, c.name, c.network(), vum::test::ReferenceFrequencies());
    return std::fclose(out) == 0 ? 0 : 1;
}
