// The calling thread's copies of the texts it was given.
#include "api/returned_text.h"

#include "core/registry.h"

#include <functional>
#include <unordered_map>

namespace vum::api {
namespace {

struct Key
{
    std::uintptr_t id;
    int slot;
    bool operator==(const Key& other) const { return id == other.id && slot == other.slot; }
};

struct KeyHash
{
    std::size_t operator()(const Key& key) const
    {
        return std::hash<std::uintptr_t>()(key.id) * 31 + std::hash<int>()(key.slot);
    }
};

// A map's nodes never move, so a text stays where it is while others are added.
struct ThreadTexts
{
    std::unordered_map<Key, std::string, KeyHash> texts;
    std::size_t pruneAt = 1024;

    // Forgets the texts of destroyed objects once the map has doubled since it last did, so a
    // thread that reads many short-lived objects keeps memory in proportion to the live ones.
    void PruneIfDue()
    {
        if (texts.size() < pruneAt)
            return;
        for (auto it = texts.begin(); it != texts.end();)
            it = registry::Find(it->first.id) ? std::next(it) : texts.erase(it);
        pruneAt = std::max<std::size_t>(1024, 2 * texts.size());
    }
};

thread_local ThreadTexts threadTexts;

} // namespace

const char* ReturnText(std::uintptr_t id, int slot, const std::string& text)
{
    threadTexts.PruneIfDue();
    std::string& kept = threadTexts.texts[Key{id, slot}];
    if (kept != text) // an unchanged text keeps its address for callers that held on to it
        kept = text;
    return kept.c_str();
}

} // namespace vum::api
