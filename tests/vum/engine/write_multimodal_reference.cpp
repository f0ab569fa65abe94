// Writes the stored multimodal outputs (stored_outputs/multimodal_reference.txt) from the engine
// as it stands. It was run once, before the multimodal engine was made faster, and is kept to show
// how the file was made; running it again replaces those outputs with the current engine's
// (stored_outputs/README.md).
#include "multimodal_reference_cases.h"
#include "stored_reference.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_multimodal_reference FILE\n");
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out, "# Multimodal input impedance Z_00: frequency (Hz), Re Z, Im Z (Pa*s/m^3)\n");
    for (const auto& c : vum::test::MultimodalReferenceCases())
        vum::test::WriteStoredCase(out, c.name, c.network, c.frequencies);
    return std::fclose(out) == 0 ? 0 : 1;
}
