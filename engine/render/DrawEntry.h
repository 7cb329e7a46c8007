#pragma once
#include <cstdint>

#include "engine/core/Affine2.h"
#include "engine/core/Color.h"
#include "engine/render/AxisBox.h"

namespace sv {

class Component;
class SpriteAsset;
class TextureAsset;
class FontAsset;

// What one draw list entry draws.
enum class DrawKind : uint8_t {
    Sprite,      // a sprite asset over `rect`, simple or nine-sliced
    Line,        // a polyline through `points` of the list, widths and colours from start to end
    Particles,   // quads from `particles` of the list
    UiImage,     // a sprite (or a plain colour when it has none) over `rect`, maybe filled
    UiRawImage,  // a texture (or a plain colour) over `rect`
    UiText,      // text laid out inside `rect`
    GuiTexture,  // a texture over a screen rectangle, from the GUI pass
};

// Where an entry's transform leads: world units (seen through the camera) or screen pixels
// (origin bottom-left, y up).
enum class DrawSpace : uint8_t { World, Screen };

// How a UI image is cut by its fill amount.
enum class FillMethod : uint8_t { Horizontal, Vertical, Radial360 };

// Horizontal alignment, vertical alignment and wrapping of text inside its rectangle.
enum class TextAlign : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// One quad of a particle system, in world units.
struct ParticleQuad {
    Vec2 position{};
    float size = 1.f;      // edge length
    float rotation = 0.f;  // degrees, counter-clockwise
    Color color{};
};

// One thing to draw. The frontend draws the entries of a list in order, back to front:
// the corners of `rect` go through `transform` into `space`, `color` tints the image and
// multiplies its alpha. Pointers stay valid until the next frame step.
struct DrawEntry {
    DrawKind kind = DrawKind::Sprite;
    DrawSpace space = DrawSpace::World;
    int sortingLayer = 0;  // position back to front (see SortingLayers)
    int sortingOrder = 0;
    const Component* source = nullptr;  // the component that drew it (null for the GUI pass)

    Affine2 transform{};  // local -> world units, or local -> screen pixels
    AxisBox rect{};       // the quad in local units (world units for sprites, canvas units for UI)
    Color color{};

    // Sprite and UI image.
    const SpriteAsset* sprite = nullptr;
    bool sliced = false;  // nine-slice with the sprite's borders, stretched to `rect`
    bool flipX = false;   // mirror the image across the quad
    bool flipY = false;
    int maskInteraction = 0;  // see SpriteMaskInteraction
    // Part of the image shown, as fractions of its width and height from the bottom-left;
    // horizontal and vertical fills arrive here already cut.
    AxisBox uv{{0.f, 0.f}, {1.f, 1.f}};
    // Radial fill (UI images only): the frontend draws a fan of `fillAmount` of a turn
    // from `fillOrigin` (0 bottom, 1 right, 2 top, 3 left), clockwise when asked.
    bool radialFill = false;
    float fillAmount = 1.f;
    int fillOrigin = 0;
    bool fillClockwise = true;

    // Raw image, line texture and GUI texture.
    const TextureAsset* texture = nullptr;

    // Line: `count` points from `first` in the list's points; widths in world units.
    // Particles: `count` quads from `first` in the list's particles.
    uint32_t first = 0;
    uint32_t count = 0;
    float startWidth = 0.f;
    float endWidth = 0.f;
    Color endColor{};   // the line's colour at its last point (`color` at its first)
    bool loop = false;  // the line closes back to its first point

    // Text: `count` bytes from `first` in the list's text; size in canvas units.
    const FontAsset* font = nullptr;
    float fontSize = 0.f;
    TextAlign align = TextAlign::UpperLeft;
    bool wrap = true;

    // GUI pass: lower depth draws in front.
    int guiDepth = 0;
};

}  // namespace sv
