#pragma once
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"

namespace sv {

class Engine;
class SpriteAsset;
class SceneObject;
class UiButton;
class UiImage;
class UiText;

// Builds UI panels in code, in the game's look: rounded, outlined cards of the palette with
// the navy text of the art style (full-screen fills stay flat). Positions and sizes are canvas units of the
// 1920 x 1080 reference, relative to the parent's centre.
class UiPanelBuilder {
public:
    // The art style's colours.
    static constexpr Color kNavy{0.169f, 0.176f, 0.259f, 1.f};
    static constexpr Color kCream{1.f, 0.973f, 0.906f, 1.f};
    static constexpr Color kRed{0.902f, 0.224f, 0.275f, 1.f};
    static constexpr Color kYellow{1.f, 0.820f, 0.400f, 1.f};
    static constexpr Color kSky{0.557f, 0.792f, 0.902f, 1.f};
    static constexpr Color kGreen{0.325f, 0.694f, 0.459f, 1.f};
    static constexpr Color kShade{0.169f, 0.176f, 0.259f, 0.6f};

    explicit UiPanelBuilder(Engine& engine);

    // A root screen-space canvas on "UI_Layer" at `order`.
    SceneObject& Canvas(const std::string& name, int order);
    // A rectangle that fills its parent.
    SceneObject& Fill(const std::string& name, SceneObject& parent);
    // A rectangle of `size` whose centre sits at `position`.
    SceneObject& Rect(const std::string& name, SceneObject& parent, Vec2 position, Vec2 size);
    // A plain colour image, filling the parent (`Fill`) or at a place.
    UiImage& FillImage(const std::string& name, SceneObject& parent, Color color);
    UiImage& Image(const std::string& name, SceneObject& parent, Vec2 position, Vec2 size, Color color);
    // A text (navy unless said), centred in its rectangle.
    UiText& Text(const std::string& name, SceneObject& parent, Vec2 position, Vec2 size,
                 const std::string& text, float fontSize, Color color = kNavy);
    // A button: a coloured card with its label as a child text named "Label".
    UiButton& Button(const std::string& name, SceneObject& parent, Vec2 position, Vec2 size, Color color,
                     const std::string& label, float fontSize);

private:
    Engine& engine_;
    std::shared_ptr<const SpriteAsset> card_;  // the rounded card, or null
};

}  // namespace sv
