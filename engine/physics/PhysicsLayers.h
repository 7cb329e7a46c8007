#pragma once
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace sv {

// The project's 32 physics layers: a name per index (a scene object's layer is an index),
// masks of layers for queries, and which layers make contacts with which. One table for the
// whole program, filled from the project settings. Layer 0 is named "Default" until set.
//
// The runtime's default query layers are every layer except the one named "Ignore Queries"
// (if some layer has that name): objects put there are skipped by queries and the pointer
// unless a query names their layer in its mask.
class PhysicsLayers {
public:
    static constexpr int kCount = 32;
    static constexpr const char* kIgnoreQueriesName = "Ignore Queries";
    static constexpr uint32_t kAll = 0xFFFFFFFFu;

    // Names layer `layer` (0..31); an empty name leaves it unnamed.
    static void SetName(int layer, std::string_view name);
    // Names layers 0, 1, ... in order; later layers become unnamed.
    static void SetNames(std::span<const std::string> names);
    // The name of a layer ("" when unnamed or out of range).
    static const std::string& Name(int layer);
    // The index of the layer with this name, or -1.
    static int IndexOf(std::string_view name);
    // The bit of one layer (0 for an index out of range).
    static uint32_t Bit(int layer);
    // The mask of the named layers; a name that no layer has writes a log line and adds nothing.
    static uint32_t MaskOf(std::initializer_list<std::string_view> names);
    // Every layer except "Ignore Queries".
    static uint32_t DefaultQueryMask();

    // Whether colliders on layers a and b make contacts (all pairs do until changed).
    static void SetLayersCollide(int a, int b, bool collide);
    static bool LayersCollide(int a, int b);
    // Grows whenever the contact table changes.
    static uint64_t revision();

    // Back to the defaults: only "Default" named, every pair making contacts.
    static void Reset();
};

}  // namespace sv
