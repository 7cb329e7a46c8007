/*
 * Holds the registry of each class's reset and read functions, filled by static initialisers and
 * walked by ResetAll and All.
 */
#include "engine/core/ProgramState.h"

#include <algorithm>
#include <cassert>

namespace sv {

namespace {
// Function-local so that registrations from any translation unit's static initialisers
// find it constructed.
std::vector<ProgramState::Entry>& Entries() {
    static std::vector<ProgramState::Entry> entries;
    return entries;
}
}  // namespace

bool ProgramState::Register(const char* owner, ResetFn reset, ReadFn read) {
    assert(owner && reset && read);
    for ([[maybe_unused]] const Entry& e : Entries()) assert(e.owner != owner && "registered twice");
    Entries().push_back({owner, reset, read});
    return true;
}

void ProgramState::ResetAll() {
    // Runs in registration order, which is unspecified across translation units, so no reset may
    // rely on another having run.
    for (const Entry& e : Entries()) e.reset();
}

std::vector<ProgramState::Entry> ProgramState::All() {
    // Sorts a copy, giving readers a stable order while the registry keeps its own.
    std::vector<Entry> all = Entries();
    std::sort(all.begin(), all.end(), [](const Entry& a, const Entry& b) { return a.owner < b.owner; });
    return all;
}

}  // namespace sv
