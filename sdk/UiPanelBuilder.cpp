/*
 * Creates scene objects under a parent and puts UI components on them, returning references so the
 * caller can go on adjusting. The calls build on one another: Fill and Rect make the bare
 * rectangles, the image and text calls add a component to one of these, and Button joins a card
 * image with a text. A panel starts from Canvas, whose object serves as the parent of the rest.
 * The card sprite is loaded once, at construction, and shared by the images that Image makes.
 */
#include "sdk/UiPanelBuilder.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SpriteAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace sv {

namespace {
// The house's card: a white rounded rectangle with the navy outline, nine-sliced and tinted
// by each card's colour (the outline stays dark). Without it (an assets root of its own, as
// some tests have) cards are plain colour.
std::shared_ptr<const SpriteAsset> Card() {
    AssetDatabase* assets = AssetDatabase::current();
    if (!assets) return nullptr;
    // Load problems are collected here and dropped: a card that cannot be loaded changes the look
    // but is not an error.
    std::vector<std::string> problems;
    return assets->Load<SpriteAsset>("sprites/ui/card.svg", problems);
}
}  // namespace

UiPanelBuilder::UiPanelBuilder(Engine& engine) : engine_(engine), card_(Card()) {}

SceneObject& UiPanelBuilder::Canvas(const std::string& name, int order) {
    SceneObject& o = engine_.CreateObject(name);
    UiCanvas& canvas = o.AddComponent<UiCanvas>();
    canvas.SetSortingLayerName("UI_Layer");
    canvas.sortingOrder = order;
    return o;
}

SceneObject& UiPanelBuilder::Fill(const std::string& name, SceneObject& parent) {
    SceneObject& o = engine_.CreateObject(name, &parent);
    UiRect& r = o.AddComponent<UiRect>();
    // The anchors span the parent from corner to corner and sizeDelta adds nothing, so the
    // rectangle keeps the parent's size: 1920 x 1080 inside a 1920 x 1080 parent.
    r.anchorMin = {0.f, 0.f};
    r.anchorMax = {1.f, 1.f};
    r.sizeDelta = {0.f, 0.f};
    return o;
}

SceneObject& UiPanelBuilder::Rect(const std::string& name, SceneObject& parent, Vec2 position, Vec2 size) {
    SceneObject& o = engine_.CreateObject(name, &parent);
    UiRect& r = o.AddComponent<UiRect>();
    r.sizeDelta = size;
    o.transform().SetLocalPosition({position.x, position.y, 0.f});
    return o;
}

UiImage& UiPanelBuilder::FillImage(const std::string& name, SceneObject& parent, Color color) {
    UiImage& image = Fill(name, parent).AddComponent<UiImage>();
    image.color = color;
    return image;
}

UiImage& UiPanelBuilder::Image(const std::string& name, SceneObject& parent, Vec2 position, Vec2 size,
                               Color color) {
    UiImage& image = Rect(name, parent, position, size).AddComponent<UiImage>();
    image.color = color;
    if (card_) {
        image.sprite = card_;
        // Slicing keeps the corners and the outline undistorted at different sizes, such as a wide
        // button and a tall panel. Without the card, both sprite and type keep their defaults.
        image.type = ImageType::Sliced;
    }
    return image;
}

UiText& UiPanelBuilder::Text(const std::string& name, SceneObject& parent, Vec2 position, Vec2 size,
                             const std::string& text, float fontSize, Color color) {
    UiText& t = Rect(name, parent, position, size).AddComponent<UiText>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    t.alignment = TextAlign::MiddleCenter;
    // A label never stops a tap meant for the button under it.
    t.blocksPointer = false;
    return t;
}

UiButton& UiPanelBuilder::Button(const std::string& name, SceneObject& parent, Vec2 position, Vec2 size,
                                 Color color, const std::string& label, float fontSize) {
    UiImage& card = Image(name, parent, position, size, color);
    // The button sits on the card's own object, so the card is its tap area. The label is a child
    // of the same size, centred on it, and lets taps through.
    UiButton& button = card.object().AddComponent<UiButton>();
    Text("Label", card.object(), {0.f, 0.f}, size, label, fontSize);
    return button;
}

}  // namespace sv
