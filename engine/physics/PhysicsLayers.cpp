/*
 * Holds one program-wide table of layer names and contact pairs, created on first use. Each change
 * of names recomputes the cached default query mask, so queries can read it without comparing
 * strings. Changes to the contact pairs raise a revision number instead, which lets others notice
 * them by comparing numbers.
 */
#include "engine/physics/PhysicsLayers.h"

#include <array>

#include "engine/core/Log.h"

namespace sv {

namespace {

struct Table {
    std::array<std::string, PhysicsLayers::kCount> names;
    std::array<uint32_t, PhysicsLayers::kCount> collides{};
    uint32_t defaultQueryMask = PhysicsLayers::kAll;
    uint64_t revision = 1;

    Table() { Reset(); }
    void Reset() {
        for (auto& n : names) n.clear();
        names[0] = "Default";
        collides.fill(PhysicsLayers::kAll);
        UpdateDefaultMask();
        // Counts on instead of restarting, so a revision remembered from before a reset cannot
        // match the one after it.
        ++revision;
    }
    // Starts from all layers and clears the bit of a layer with the special name: at index 2 the
    // mask becomes 0xFFFFFFFB.
    void UpdateDefaultMask() {
        defaultQueryMask = PhysicsLayers::kAll;
        for (int i = 0; i < PhysicsLayers::kCount; ++i)
            if (names[static_cast<size_t>(i)] == PhysicsLayers::kIgnoreQueriesName)
                defaultQueryMask &= ~(1u << i);
    }
};

Table& Get() {
    static Table t;
    return t;
}

bool InRange(int layer) {
    return layer >= 0 && layer < PhysicsLayers::kCount;
}

}  // namespace

void PhysicsLayers::SetName(int layer, std::string_view name) {
    if (!InRange(layer)) {
        Log::Write("Physics layer " + std::to_string(layer) + " does not exist (layers are 0 to 31)");
        return;
    }
    Get().names[static_cast<size_t>(layer)] = std::string(name);
    Get().UpdateDefaultMask();
}

void PhysicsLayers::SetNames(std::span<const std::string> names) {
    Table& t = Get();
    for (size_t i = 0; i < t.names.size(); ++i) t.names[i] = i < names.size() ? names[i] : std::string();
    if (names.size() > t.names.size())
        Log::Write("Physics layers: " + std::to_string(names.size()) + " names given, only 32 layers exist");
    t.UpdateDefaultMask();
}

const std::string& PhysicsLayers::Name(int layer) {
    static const std::string kNone;
    return InRange(layer) ? Get().names[static_cast<size_t>(layer)] : kNone;
}

int PhysicsLayers::IndexOf(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty search would otherwise find the first of
    // them.
    if (name.empty()) return -1;
    const Table& t = Get();
    for (int i = 0; i < kCount; ++i)
        if (t.names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

uint32_t PhysicsLayers::Bit(int layer) {
    return InRange(layer) ? 1u << layer : 0u;
}

uint32_t PhysicsLayers::MaskOf(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view n : names) {
        const int i = IndexOf(n);
        if (i < 0)
            Log::Write("Physics layer \"" + std::string(n) + "\" does not exist");
        else
            mask |= 1u << i;
    }
    return mask;
}

uint32_t PhysicsLayers::DefaultQueryMask() {
    return Get().defaultQueryMask;
}

void PhysicsLayers::SetLayersCollide(int a, int b, bool collide) {
    if (!InRange(a) || !InRange(b)) return;
    Table& t = Get();
    // Writes both rows to keep the table symmetric: for layers 3 and 5, bit 5 of row 3 and bit 3
    // of row 5.
    auto set = [&](int x, int y) {
        uint32_t& row = t.collides[static_cast<size_t>(x)];
        row = collide ? row | (1u << y) : row & ~(1u << y);
    };
    set(a, b);
    set(b, a);
    ++t.revision;
}

bool PhysicsLayers::LayersCollide(int a, int b) {
    // The range check also keeps the shift below 32, where it is defined.
    if (!InRange(a) || !InRange(b)) return false;
    return (Get().collides[static_cast<size_t>(a)] >> b) & 1u;
}

uint64_t PhysicsLayers::revision() {
    return Get().revision;
}

void PhysicsLayers::Reset() {
    Get().Reset();
}

}  // namespace sv
