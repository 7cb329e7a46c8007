#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sv {

// Checks the drag controller's tap table and stop order against the tappable component
// types: a kind the tables name that no type answers to would never be tapped, and a type
// whose kind the tables do not name is dragged instead of tapped. Either is a misspelling
// (or a kind still to be built, which the caller names as expected later).
class TapKindCheck {
public:
    // One tappable type and the kind it answers to.
    struct TypeKind {
        std::string type;
        std::string kind;
    };

    // Every registered component type that is a tappable, with the kind a new instance
    // answers to, sorted by type name.
    static std::vector<TypeKind> RegisteredKinds();
    // The problems, one line each: a kind of the tap table or the stop order that no type of
    // `types` answers to and that is not in `expectedLater`; a type of `types` whose kind is
    // in neither table; a stop-order kind missing from the tap table; a kind listed twice.
    static std::vector<std::string> Problems(std::span<const TypeKind> types,
                                             std::span<const std::string_view> expectedLater);
};

}  // namespace sv
