#include "tests/frontend/ReadBackScene.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/render/Camera.h"
#include "engine/render/Gui.h"
#include "engine/render/GuiDrawer.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRawImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace sv {

bool ReadBackScene::Open(BackEnd backEnd, std::string& why) {
    WindowOptions o;
    o.width = kW;
    o.height = kH;
    o.offscreen = true;
    o.gpu = backEnd == BackEnd::Gpu;
    if (!window.Open(o, why)) return false;
    if (o.gpu && !window.gpu()) {
        why = "no OpenGL 3.3 context can be made here (SDL's offscreen video driver through EGL)";
        return false;
    }
    stack = std::make_unique<RenderStack>(window, "");
    w.SetScreenSize(kW, kH);
    SceneObject& cam = w.Create("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetLocalPosition({0, 0, -10});
    cam.AddComponent<Camera>();
    return true;
}

SpriteRenderer& ReadBackScene::AddSprite(const char* name, Vec2 at, std::shared_ptr<const SpriteAsset> sprite,
                                         const char* layer, int order, SceneObject* parent) {
    SpriteRenderer& r = w.Create(name, parent).AddComponent<SpriteRenderer>();
    r.object().transform().SetLocalPosition({at.x, at.y, 0});
    r.sprite = std::move(sprite);
    r.SetSortingLayerName(layer);
    r.sortingOrder = order;
    return r;
}

bool ReadBackScene::Render() {
    w.Step();
    window.Clear();
    stack->Draw(w.engine().module<RenderModule>()->drawList(), window.contentRect());
    return window.ReadPixels(pixels) && pixels.size() == static_cast<size_t>(kW * kH);
}

ReadBackScene::Rgb ReadBackScene::At(int x, int y) const {
    const uint32_t p = pixels[static_cast<size_t>(y * kW + x)];
    return {int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
}

ReadBackScene::Rgb ReadBackScene::AtWorld(float x, float y) const {
    const Vec2 s = Camera::main()->WorldToScreen(Vec2{x, y});
    return At(static_cast<int>(s.x), kH - 1 - static_cast<int>(s.y));
}

std::string ReadBackScene::SolidSvg(int w, int h, const char* fill) {
    return "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(w) + "' height='" +
           std::to_string(h) + "'><rect width='" + std::to_string(w) + "' height='" + std::to_string(h) +
           "' fill='" + fill + "'/></svg>";
}

std::shared_ptr<const SpriteAsset> ReadBackScene::Sprite(const std::string& name, int w, int h,
                                                         const std::string& svg, SpriteBorders borders) {
    return std::make_shared<SpriteAsset>("sprites/" + name + ".svg", name + ".svg", Vec2{float(w), float(h)},
                                         100.f, Vec2{0.5f, 0.5f}, borders, svg);
}

void BuildLayersTintsSlicesLinesAndText(ReadBackScene& s) {
    using S = ReadBackScene;
    HeadlessWorld& w = s.w;
    // Drag_Layer beats Default even though it comes first in the hierarchy and has the lower order.
    s.AddSprite("front", {-5.5f, 2.f}, S::Sprite("green", 100, 100, S::SolidSvg(100, 100, "#00ff00")),
                "Drag_Layer", -5);
    s.AddSprite("back", {-6.f, 2.f}, S::Sprite("red", 100, 100, S::SolidSvg(100, 100, "#ff0000")), "Default",
                10);
    // Half-transparent blue tint over a white sprite on black.
    s.AddSprite("ghost", {-3.f, 2.f}, S::Sprite("white", 100, 100, S::SolidSvg(100, 100, "#ffffff")),
                "Default", 0)
        .color = {0.f, 0.f, 1.f, 0.5f};
    // A bar 1 x 0.2 turned upright under a parent stretched twice in x: 0.4 wide, 1 tall.
    SceneObject& parent = w.Create("parent");
    parent.transform().SetLocalPosition({0, 2, 0});
    parent.transform().SetLocalScale({2, 1, 1});
    s.AddSprite("bar", {0, 0}, S::Sprite("bar", 100, 20, S::SolidSvg(100, 20, "#ffff00")), "Default", 0,
                &parent)
        .object()
        .transform()
        .SetLocalRotation(90);
    // Turned 45 degrees under the same stretch the bar is sheared: it leans at 26.6 degrees.
    SceneObject& stretched = w.Create("stretched");
    stretched.transform().SetLocalPosition({0, -2, 0});
    stretched.transform().SetLocalScale({2, 1, 1});
    s.AddSprite("leaning", {0, 0}, S::Sprite("bar", 100, 20, S::SolidSvg(100, 20, "#ffff00")), "Default", 0,
                &stretched)
        .object()
        .transform()
        .SetLocalRotation(45);
    // A 40 px frame with 10 px blue borders around yellow, sliced to 4 x 2 units: the borders
    // stay 0.1 units thick.
    const std::string frame =
        "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='40'><rect width='40' height='40' "
        "fill='#0000ff'/><rect x='10' y='10' width='20' height='20' fill='#ffff00'/></svg>";
    SpriteRenderer& sliced = s.AddSprite(
        "panel", {4.f, 2.f}, S::Sprite("frame", 40, 40, frame, {10, 10, 10, 10}), "Default_Layer", 0);
    sliced.drawMode = SpriteDrawMode::Sliced;
    sliced.size = {4.f, 2.f};
    // A magenta line 0.3 units wide.
    LineRenderer& line = w.Create("line").AddComponent<LineRenderer>();
    line.positions = {{-6, -2, 0}, {-2, -2, 0}};
    line.SetWidth(0.3f);
    line.startColor = line.endColor = {1, 0, 1, 1};
    // White text on a screen canvas, in the lower right.
    SceneObject& canvas = w.Create("Canvas");
    canvas.AddComponent<UiCanvas>().SetSortingLayerName("UI_Layer");
    SceneObject& label = w.Create("label", &canvas);
    label.AddComponent<UiRect>().sizeDelta = {500, 200};
    label.transform().SetLocalPosition({600, -350, 0});
    UiText& text = label.AddComponent<UiText>();
    text.text = "Hello";
    text.fontSize = 90;
}

namespace {

// Draws a red square in the bottom-right corner of the screen in the GUI pass.
class CornerMark : public GuiDrawer {
public:
    void DrawGui() override {
        Gui::SetColor({1, 0, 0, 1});
        Gui::DrawTexture({{600, 0}, {640, 40}}, nullptr);
    }
};

}  // namespace

ParticleSystem& BuildFillsRawImagesParticlesAndGui(ReadBackScene& s, const std::string& pngPath) {
    HeadlessWorld& w = s.w;
    SceneObject& canvas = w.Create("Canvas");
    canvas.AddComponent<UiCanvas>().SetSortingLayerName("UI_Layer");
    auto ui = [&](const char* name, Vec2 at, Vec2 size) -> SceneObject& {
        SceneObject& o = w.Create(name, &canvas);
        o.AddComponent<UiRect>().sizeDelta = size;
        o.transform().SetLocalPosition({at.x, at.y, 0});
        return o;
    };
    // Canvas units are a third of a pixel here; (0, 0) is the screen centre (320, 180).
    UiImage& bar = ui("bar", {-600, -300}, {300, 60}).AddComponent<UiImage>();  // 70..170 px
    bar.type = ImageType::Filled;
    bar.SetFillAmount(0.5f);
    UiImage& dial = ui("dial", {-200, -300}, {150, 150}).AddComponent<UiImage>();  // centre (253, 280)
    dial.type = ImageType::Filled;
    dial.fillMethod = FillMethod::Radial360;
    dial.fillOrigin = 2;  // from the top, clockwise: a quarter is the upper right
    dial.SetFillAmount(0.25f);
    // A PNG of two pixels, green then blue, stretched over 50 x 20 px around (387, 280).
    SDL_Surface* two = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    static_cast<uint32_t*>(two->pixels)[0] = 0xff00ff00;
    static_cast<uint32_t*>(two->pixels)[1] = 0xff0000ff;
    IMG_SavePNG(two, pngPath.c_str());
    SDL_FreeSurface(two);
    ui("photo", {200, -300}, {150, 60}).AddComponent<UiRawImage>().texture =
        std::make_shared<TextureAsset>("textures/two.png", pngPath, Vec2{2, 1});
    // A white UI square under the GUI pass's red corner.
    ui("under", {900, -500}, {150, 150}).AddComponent<UiImage>();
    w.Create("fader").AddComponent<CornerMark>();
    // A burst of still particles: soft dots at (0, -3.5).
    SceneObject& sparks = w.Create("sparks");
    sparks.transform().SetLocalPosition({0, -3.5f, 0});
    ParticleSystem& ps = sparks.AddComponent<ParticleSystem>();
    ps.rateOverTime = 0;
    ps.startSpeed = 0;
    ps.startSize = 0.5f;
    ps.Emit(5);
    return ps;
}

void BuildFlips(ReadBackScene& s) {
    // Left half red, right half blue; flipped in x the red half is on the right.
    const std::string halves =
        "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100'><rect width='100' height='100' "
        "fill='#ff0000'/><rect x='100' width='100' height='100' fill='#0000ff'/></svg>";
    s.AddSprite("plain", {-3.f, 0.f}, ReadBackScene::Sprite("halves", 200, 100, halves), "Default", 0);
    s.AddSprite("flipped", {3.f, 0.f}, ReadBackScene::Sprite("halves", 200, 100, halves), "Default", 0)
        .flipX = true;
}

void BuildFarLargerThanTheScreen(ReadBackScene& s) {
    const auto big = ReadBackScene::Sprite("big", 100, 100, ReadBackScene::SolidSvg(100, 100, "#ffffff"));
    SpriteRenderer& turned = s.AddSprite("turned", {0.f, 0.f}, big, "Default", 0);
    turned.object().transform().SetLocalScale({600.f, 600.f, 1.f});
    turned.object().transform().SetLocalRotation(30.f);
    SpriteRenderer& mirrored = s.AddSprite("mirrored", {0.f, 0.f}, big, "Default", 1);
    mirrored.object().transform().SetLocalScale({-600.f, 600.f, 1.f});
    mirrored.color = Color{0.f, 0.f, 1.f, 1.f};
}

void BuildRoundSprites(ReadBackScene& s) {
    const std::string round =
        "<svg xmlns='http://www.w3.org/2000/svg' width='128' height='128'><circle cx='64' cy='64' r='58' "
        "fill='#e63946' fill-opacity='0.8' stroke='#2b2d42' stroke-width='6'/><rect x='34' y='40' width='60' "
        "height='40' rx='12' fill='#ffd166' fill-opacity='0.6'/></svg>";
    const std::string corner =
        "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='60'><path d='M0 60 L100 60 L100 0 Z' "
        "fill='#38b000'/></svg>";
    for (int i = 0; i < 12; ++i) {
        const std::string name = "round" + std::to_string(i);
        SpriteRenderer& r = s.AddSprite(name.c_str(), {-7.f + 1.2f * static_cast<float>(i), (i % 3) - 1.f},
                                        ReadBackScene::Sprite(i % 2 ? "round" : "corner", i % 2 ? 128 : 100,
                                                              i % 2 ? 128 : 60, i % 2 ? round : corner),
                                        "Default", i);
        r.object().transform().SetLocalRotation(23.f * static_cast<float>(i));
        const float k = 0.6f + 0.25f * static_cast<float>(i % 4);
        r.object().transform().SetLocalScale({k, k, 1.f});
        r.flipX = i % 4 == 1;
        r.flipY = i % 5 == 2;
        if (i % 3 == 0) r.color = {0.5f, 1.f, 1.f, 0.7f};
    }
    // Under them one 10,000 times its size (100 units a texel): its outline cut to the picture,
    // which shows a part of its middle.
    SpriteRenderer& huge =
        s.AddSprite("huge", {0.f, 0.f}, ReadBackScene::Sprite("round", 128, 128, round), "Default", -1);
    huge.object().transform().SetLocalScale({10000.f, 10000.f, 1.f});
}

}  // namespace sv
