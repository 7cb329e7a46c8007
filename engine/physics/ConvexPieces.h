#pragma once
#include <span>
#include <vector>

#include "engine/core/Vec2.h"

namespace sv {

// Splits a polygon outline into convex pieces that the simulation can use (at most 8
// corners each). Pieces are lists of indices into the outline.
class ConvexPieces {
public:
    // Fills `indices` with the pieces one after another and `starts` with where each begins
    // (plus one final entry: the total). A convex outline of up to 8 corners stays one piece;
    // others are cut into triangles. Returns false when the outline is not a simple polygon
    // (it crosses itself or has no area); the pieces are then a fan from corner 0.
    static bool Split(std::span<const Vec2> outline, std::vector<int>& indices, std::vector<int>& starts);

private:
    static bool IsConvex(std::span<const Vec2> outline);
    static bool EarClip(std::span<const Vec2> outline, std::vector<int>& indices, std::vector<int>& starts);
    static void Fan(size_t count, std::vector<int>& indices, std::vector<int>& starts);
};

}  // namespace sv
