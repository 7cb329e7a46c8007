#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace sv {

// The project's sorting layers, back to front. A renderer on a later layer draws in front of
// every renderer on an earlier one, whatever their orders. Until the project settings set
// them, the layers are "Default_Layer", "Default", "Character_Layer", "Drag_Layer", "UI_Layer".
class SortingLayers {
public:
    static constexpr std::string_view kDefault = "Default";

    // The layer names, back to front.
    static const std::vector<std::string>& Names();
    // Replaces the layers (from project settings). "Default" is added at the back when missing.
    static void SetNames(std::vector<std::string> names);
    // Restores the built-in layers.
    static void Reset();
    // True when `name` is a sorting layer (scene data loaders check with this).
    static bool IsKnown(std::string_view name);
    // Position of the layer back to front, or -1 when it is unknown.
    static int IndexOf(std::string_view name);
    // Position of "Default".
    static int DefaultIndex();
    // Grows whenever the layer list changes, so cached positions know to look again.
    static unsigned version();
};

}  // namespace sv
