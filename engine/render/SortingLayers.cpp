/*
 * Keeps one shared, back-to-front list of layer names and finds positions by linear search.
 * Replacing the list also refreshes the stored position of "Default" and raises the version, which
 * SortingLayerRef compares with its own to know when to search again.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

namespace sv {

namespace {
struct LayerState {
    std::vector<std::string> names;
    int defaultIndex = 0;
    // Starts at 1 because a default SortingLayerRef holds 0, so its first index() call looks the
    // name up.
    unsigned version = 1;
};
std::vector<std::string> BuiltIn() {
    return {"Default_Layer", "Default", "Character_Layer", "Drag_Layer", "UI_Layer"};
}
LayerState& State() {
    static LayerState s = [] {
        LayerState st;
        st.names = BuiltIn();
        st.defaultIndex = 1;
        return st;
    }();
    return s;
}
}  // namespace

const std::vector<std::string>& SortingLayers::Names() {
    return State().names;
}

void SortingLayers::SetNames(std::vector<std::string> names) {
    LayerState& s = State();
    // Every renderer falls back to "Default", so it must exist.
    if (std::find(names.begin(), names.end(), kDefault) == names.end())
        names.insert(names.begin(), std::string(kDefault));
    s.names = std::move(names);
    // Must follow the move, as IndexOf searches s.names: {"A", "B"} has become {"Default", "A",
    // "B"}, giving 0.
    s.defaultIndex = IndexOf(kDefault);
    ++s.version;
}

void SortingLayers::Reset() {
    SetNames(BuiltIn());
}

bool SortingLayers::IsKnown(std::string_view name) {
    return IndexOf(name) >= 0;
}

int SortingLayers::IndexOf(std::string_view name) {
    const auto& n = State().names;
    for (size_t i = 0; i < n.size(); ++i)
        if (n[i] == name) return static_cast<int>(i);
    return -1;
}

int SortingLayers::DefaultIndex() {
    return State().defaultIndex;
}

unsigned SortingLayers::version() {
    return State().version;
}

}  // namespace sv
