// Names made unique by a counter.
#include <formats/unique_names.h>

namespace format {

// Finds free names with one counter per base: C, then C1, C2. Free reserves nothing, so a caller
// must Take the name before asking again.
void UniqueNames::Take(const std::string& name)
{
    Taken.insert(name);
}

std::string UniqueNames::Free(const std::string& base)
{
    int& counter = Counters[base];
    std::string name = counter == 0 ? base : base + std::to_string(counter);
    while (Taken.count(name) != 0)
        name = base + std::to_string(++counter);
    return name;
}

} // namespace format
