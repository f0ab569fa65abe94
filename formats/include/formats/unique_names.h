// Names made unique by a counter, as imports name the elements they create.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace format {

// Names are only ever added, so each base can resume from the last counter it reached: an
// import of a hundred thousand elements does not try every counter again for every name.
class UniqueNames
{
public:
    void Take(const std::string& name);
    std::size_t Size() const { return Taken.size(); }
    // The first of base, base1, base2, ... that is not taken; it is not taken by this.
    std::string Free(const std::string& base);

private:
    std::unordered_set<std::string> Taken;
    std::unordered_map<std::string, int> Counters; // per base, the last counter reached
};

} // namespace format
