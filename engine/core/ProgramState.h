#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Value.h"

namespace sv {

// The program-wide state of the component classes: the statics (`instance` fields, shared
// flags, the carried item...) that outlive a scene. Each owning class registers itself once
// with SV_REGISTER_PROGRAM_STATE, naming a reset to its start values and a read-out of its
// fields, so that every world starts from the same state and the state dump shows it all,
// without a hand-kept list of classes.
class ProgramState {
public:
    using Fields = std::vector<std::pair<std::string, Value>>;
    using ResetFn = void (*)();
    using ReadFn = Fields (*)();
    struct Entry {
        std::string owner;  // the class, by its name in code ("ItemMover")
        ResetFn reset;
        ReadFn read;
    };

    // Registers `owner`'s statics; returns true (for static initialisers).
    static bool Register(const char* owner, ResetFn reset, ReadFn read);
    // Puts every registered class's statics back to their start values.
    static void ResetAll();
    // Every registered class, sorted by owner name.
    static std::vector<Entry> All();
};

}  // namespace sv

// Registers Type's program-wide state: Type must have `static void ResetStatics()` and
// `static ProgramState::Fields ReadStatics()`.
#define SV_REGISTER_PROGRAM_STATE(Type)                          \
    static const bool sv_program_state_##Type [[maybe_unused]] = \
        ::sv::ProgramState::Register(#Type, &Type::ResetStatics, &Type::ReadStatics)
