/*
 * Cross-checks ItemMover's kTapOrder and kStopOrder against the kinds that tappable types report.
 * RegisteredKinds collects those kinds from the type registry; Problems compares whatever list it
 * is given and does not read the registry itself.
 */
#include "game/core/TapKindCheck.h"

#include <algorithm>
#include <memory>
#include <set>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/ItemMover.h"
#include "game/core/Tappable.h"

namespace sv {

std::vector<TapKindCheck::TypeKind> TapKindCheck::RegisteredKinds() {
    std::vector<TypeKind> kinds;
    for (const ComponentType* type : TypeRegistry::All()) {
        // An unattached instance only answers what its class says; nothing of a scene runs.
        const std::unique_ptr<Component> instance = type->Create();
        // The cast drops types that are not tappable. The kind is copied into a string, so the
        // entry does not depend on the instance, which is destroyed at the end of each pass.
        if (const auto* tappable = dynamic_cast<const Tappable*>(instance.get()))
            kinds.push_back({type->name(), std::string(tappable->TapKindName())});
    }
    return kinds;  // TypeRegistry::All is sorted by name
}

std::vector<std::string> TapKindCheck::Problems(std::span<const TypeKind> types,
                                                std::span<const std::string_view> expectedLater) {
    std::vector<std::string> problems;
    // Both sets hold views into the arguments and the ItemMover tables, not copies. Kinds expected
    // later count as answered from the start.
    std::set<std::string_view> tapKinds, answered(expectedLater.begin(), expectedLater.end());
    for (const TypeKind& t : types) answered.insert(t.kind);

    for (const ItemMover::TapKind& row : ItemMover::kTapOrder) {
        // This loop also fills tapKinds, which the two loops below test against, so it has to run
        // first.
        if (!tapKinds.insert(row.name).second)
            problems.push_back("tap table: \"" + std::string(row.name) + "\" is listed twice");
        if (!answered.count(row.name))
            problems.push_back("tap table: no tappable type answers to \"" + std::string(row.name) + "\"");
    }
    std::set<std::string_view> stopKinds;
    for (std::string_view kind : ItemMover::kStopOrder) {
        if (!stopKinds.insert(kind).second)
            problems.push_back("stop order: \"" + std::string(kind) + "\" is listed twice");
        // Whether a type answers needs no test here: a kind in the tap table was already checked
        // above, and one outside it is reported by this line.
        if (!tapKinds.count(kind))
            problems.push_back("stop order: \"" + std::string(kind) + "\" is not in the tap table");
    }
    for (const TypeKind& t : types)
        if (!tapKinds.count(t.kind))
            problems.push_back("tappable type " + t.type + " answers to \"" + t.kind +
                               "\", which the tap table does not name: its object would be dragged");
    return problems;
}

}  // namespace sv
