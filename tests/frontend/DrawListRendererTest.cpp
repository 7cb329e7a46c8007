#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>

#include <sys/resource.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <SDL_image.h>

#include "engine/render/Camera.h"
#include "engine/render/Gui.h"
#include "engine/render/GuiDrawer.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRawImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "frontend/sdl/RenderStack.h"
#include "frontend/sdl/SdlWindow.h"

namespace sv {
namespace {

constexpr int kW = 640, kH = 360;  // 36 pixels per world unit through an orthographic size of 5

struct Rgb {
    int r, g, b;
};

std::string SolidSvg(int w, int h, const char* fill) {
    return "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(w) + "' height='" +
           std::to_string(h) + "'><rect width='" + std::to_string(w) + "' height='" + std::to_string(h) +
           "' fill='" + fill + "'/></svg>";
}

std::shared_ptr<const SpriteAsset> Sprite(const std::string& name, int w, int h, const std::string& svg,
                                          SpriteBorders borders = {}) {
    return std::make_shared<SpriteAsset>("sprites/" + name + ".svg", name + ".svg", Vec2{float(w), float(h)},
                                         100.f, Vec2{0.5f, 0.5f}, borders, svg);
}

// The fixture scene drawn offscreen by the software renderer and read back by pixels.
class RenderedScene : public ::testing::Test {
protected:
    void SetUp() override {
        WindowOptions o;
        o.width = kW;
        o.height = kH;
        o.offscreen = true;
        std::string error;
        ASSERT_TRUE(window.Open(o, error)) << error;
        stack = std::make_unique<RenderStack>(window, "");
        w.SetScreenSize(kW, kH);
        SceneObject& cam = w.Create("Main Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetLocalPosition({0, 0, -10});
        cam.AddComponent<Camera>();
    }
    SpriteRenderer& AddSprite(const char* name, Vec2 at, std::shared_ptr<const SpriteAsset> sprite,
                              const char* layer, int order, SceneObject* parent = nullptr) {
        SpriteRenderer& r = w.Create(name, parent).AddComponent<SpriteRenderer>();
        r.object().transform().SetLocalPosition({at.x, at.y, 0});
        r.sprite = std::move(sprite);
        r.SetSortingLayerName(layer);
        r.sortingOrder = order;
        return r;
    }
    void Render() {
        w.Step();
        window.Clear();
        stack->Draw(w.engine().module<RenderModule>()->drawList(), window.contentRect());
        ASSERT_TRUE(window.ReadPixels(pixels));
        ASSERT_EQ(pixels.size(), static_cast<size_t>(kW * kH));
    }
    Rgb At(int x, int y) const {
        const uint32_t p = pixels[static_cast<size_t>(y * kW + x)];
        return {int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
    }
    // The pixel under a world point.
    Rgb AtWorld(float x, float y) const {
        const Vec2 s = Camera::main()->WorldToScreen(Vec2{x, y});
        return At(static_cast<int>(s.x), kH - 1 - static_cast<int>(s.y));
    }

    HeadlessWorld w;
    SdlWindow window;
    std::unique_ptr<RenderStack> stack;
    std::vector<uint32_t> pixels;
};

void ExpectNear(Rgb got, Rgb want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 8) << what;
    EXPECT_NEAR(got.g, want.g, 8) << what;
    EXPECT_NEAR(got.b, want.b, 8) << what;
}

TEST_F(RenderedScene, DrawsTheWholeListWithLayersTintsTransformsSlicesLinesAndText) {
    // Drag_Layer beats Default even though it comes first in the hierarchy and has the lower order.
    AddSprite("front", {-5.5f, 2.f}, Sprite("green", 100, 100, SolidSvg(100, 100, "#00ff00")), "Drag_Layer",
              -5);
    AddSprite("back", {-6.f, 2.f}, Sprite("red", 100, 100, SolidSvg(100, 100, "#ff0000")), "Default", 10);
    // Half-transparent blue tint over a white sprite on black.
    AddSprite("ghost", {-3.f, 2.f}, Sprite("white", 100, 100, SolidSvg(100, 100, "#ffffff")), "Default", 0)
        .color = {0.f, 0.f, 1.f, 0.5f};
    // A bar 1 x 0.2 turned upright under a parent stretched twice in x: 0.4 wide, 1 tall.
    SceneObject& parent = w.Create("parent");
    parent.transform().SetLocalPosition({0, 2, 0});
    parent.transform().SetLocalScale({2, 1, 1});
    AddSprite("bar", {0, 0}, Sprite("bar", 100, 20, SolidSvg(100, 20, "#ffff00")), "Default", 0, &parent)
        .object()
        .transform()
        .SetLocalRotation(90);
    // Turned 45 degrees under the same stretch the bar is sheared: it leans at 26.6 degrees.
    SceneObject& stretched = w.Create("stretched");
    stretched.transform().SetLocalPosition({0, -2, 0});
    stretched.transform().SetLocalScale({2, 1, 1});
    AddSprite("leaning", {0, 0}, Sprite("bar", 100, 20, SolidSvg(100, 20, "#ffff00")), "Default", 0,
              &stretched)
        .object()
        .transform()
        .SetLocalRotation(45);
    // A 40 px frame with 10 px blue borders around yellow, sliced to 4 x 2 units: the borders
    // stay 0.1 units thick.
    const std::string frame =
        "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='40'><rect width='40' height='40' "
        "fill='#0000ff'/><rect x='10' y='10' width='20' height='20' fill='#ffff00'/></svg>";
    SpriteRenderer& sliced =
        AddSprite("panel", {4.f, 2.f}, Sprite("frame", 40, 40, frame, {10, 10, 10, 10}), "Default_Layer", 0);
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

    Render();

    ExpectNear(AtWorld(-5.75f, 2.f), {0, 255, 0}, "overlap shows Drag_Layer");
    ExpectNear(AtWorld(-6.25f, 2.f), {255, 0, 0}, "Default sprite beside it");
    ExpectNear(AtWorld(-3.f, 2.f), {0, 0, 128}, "alpha tint");
    ExpectNear(AtWorld(0.15f, 2.4f), {255, 255, 0}, "rotated child, widened by the parent");
    ExpectNear(AtWorld(0.3f, 2.f), {0, 0, 0}, "beside the child");
    ExpectNear(AtWorld(0.f, 2.6f), {0, 0, 0}, "past the child's length");
    ExpectNear(AtWorld(0.6f, -1.7f), {255, 255, 0}, "sheared bar");
    ExpectNear(AtWorld(0.5f, -1.5f), {0, 0, 0}, "where an unsheared bar would lie");
    ExpectNear(AtWorld(2.05f, 2.f), {0, 0, 255}, "sliced border keeps its width");
    // Sampled between texels, the stretched middle blends into the border over its first texel.
    ExpectNear(AtWorld(3.f, 2.f), {255, 255, 0}, "sliced middle stretches");
    ExpectNear(AtWorld(4.f, 2.95f), {0, 0, 255}, "top border");
    ExpectNear(AtWorld(-4.f, -2.f), {255, 0, 255}, "line");
    ExpectNear(AtWorld(-4.f, -2.4f), {0, 0, 0}, "beside the line");

    // The label's rectangle on screen: centre (320 + 200, 180 - 116.7), 167 x 67 pixels.
    int lit = 0;
    for (int y = 264; y < 330; ++y)
        for (int x = 437; x < 603; ++x)
            if (At(x, y).r > 128 && At(x, y).g > 128 && At(x, y).b > 128) ++lit;
    EXPECT_GT(lit, 150) << "text drawn";
    EXPECT_LT(lit, 167 * 66 / 2) << "text is glyphs, not a box";
}

// Draws a red square in the bottom-right corner of the screen in the GUI pass.
class CornerMark : public GuiDrawer {
public:
    void DrawGui() override {
        Gui::SetColor({1, 0, 0, 1});
        Gui::DrawTexture({{600, 0}, {640, 40}}, nullptr);
    }
};

TEST_F(RenderedScene, DrawsFillsRawImagesParticlesAndTheGuiPassOnTop) {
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
    const std::string png = ::testing::TempDir() + "/sv-two-pixels-" + std::to_string(getpid()) + ".png";
    SDL_Surface* two = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    static_cast<uint32_t*>(two->pixels)[0] = 0xff00ff00;
    static_cast<uint32_t*>(two->pixels)[1] = 0xff0000ff;
    ASSERT_EQ(IMG_SavePNG(two, png.c_str()), 0);
    SDL_FreeSurface(two);
    ui("photo", {200, -300}, {150, 60}).AddComponent<UiRawImage>().texture =
        std::make_shared<TextureAsset>("textures/two.png", png, Vec2{2, 1});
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

    Render();
    ASSERT_GT(ps.particleCount(), 0);

    ExpectNear(At(80, 280), {255, 255, 255}, "filled half");
    ExpectNear(At(160, 280), {0, 0, 0}, "unfilled half");
    ExpectNear(At(265, 268), {255, 255, 255}, "radial quarter, upper right");
    ExpectNear(At(241, 268), {0, 0, 0}, "upper left not filled");
    ExpectNear(At(265, 292), {0, 0, 0}, "lower right not filled");
    // At the two texels' centres (stretched, the picture blends from one to the other between).
    ExpectNear(At(374, 280), {0, 255, 0}, "raw image left pixel");
    ExpectNear(At(399, 280), {0, 0, 255}, "raw image right pixel");
    const Rgb between = At(387, 280);
    EXPECT_TRUE(between.g > 60 && between.b > 60) << "raw image blends between its texels";
    ExpectNear(At(620, 345), {255, 0, 0}, "GUI pass over the UI");
    ExpectNear(At(597, 330), {255, 255, 255}, "UI beside the GUI mark");
    ExpectNear(AtWorld(0, -3.5f), {255, 255, 255}, "particle dot");
    ExpectNear(AtWorld(0.4f, -3.5f), {0, 0, 0}, "past the dot");
}

TEST_F(RenderedScene, FlipsMirrorTheImage) {
    // Left half red, right half blue; flipped in x the red half is on the right.
    const std::string halves =
        "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100'><rect width='100' height='100' "
        "fill='#ff0000'/><rect x='100' width='100' height='100' fill='#0000ff'/></svg>";
    AddSprite("plain", {-3.f, 0.f}, Sprite("halves", 200, 100, halves), "Default", 0);
    AddSprite("flipped", {3.f, 0.f}, Sprite("halves", 200, 100, halves), "Default", 0).flipX = true;
    Render();
    ExpectNear(AtWorld(-3.5f, 0.f), {255, 0, 0}, "plain left");
    ExpectNear(AtWorld(-2.5f, 0.f), {0, 0, 255}, "plain right");
    ExpectNear(AtWorld(2.5f, 0.f), {0, 0, 255}, "flipped left");
    ExpectNear(AtWorld(3.5f, 0.f), {255, 0, 0}, "flipped right");
}

// A sprite scaled far beyond the screen is drawn by what the screen shows of it: the
// software renderer must not be asked for a turned or mirrored copy of the whole thing
// (21,600 pixels square here, 1.8 GB), which it would allocate before clipping.
TEST_F(RenderedScene, ASpriteFarLargerThanTheScreenCostsNoMoreThanTheScreen) {
    const auto big = Sprite("big", 100, 100, SolidSvg(100, 100, "#ffffff"));
    SpriteRenderer& turned = AddSprite("turned", {0.f, 0.f}, big, "Default", 0);
    turned.object().transform().SetLocalScale({600.f, 600.f, 1.f});
    turned.object().transform().SetLocalRotation(30.f);
    SpriteRenderer& mirrored = AddSprite("mirrored", {0.f, 0.f}, big, "Default", 1);
    mirrored.object().transform().SetLocalScale({-600.f, 600.f, 1.f});
    mirrored.color = Color{0.f, 0.f, 1.f, 1.f};
    const auto peakKb = [] {
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        return u.ru_maxrss;
    };
    const long before = peakKb();
    Render();
    const long grewMb = (peakKb() - before) / 1024;
    // The raster itself is capped at 4096 pixels a side (64 MB, more under the sanitizers);
    // a whole-size copy would be gigabytes.
    EXPECT_LT(grewMb, 1000) << "drawing two sprites the size of a town";
    ExpectNear(AtWorld(0.f, 0.f), {0, 0, 255}, "the mirrored sprite covers the screen");
    ExpectNear(AtWorld(-8.f, 4.f), {0, 0, 255}, "to its corners");
}

// A sprite whose transform is nonsense (scaled to nothing, turned by NaN, thrown to 1e30) is
// not drawn and leaves every other pixel as it was; one blown up 10,000 times covers the screen
// and, made sane again, leaves no trace. Between the sprites: behind it an opaque one, in front
// a turned soft one.
TEST_F(RenderedScene, ASpriteWithBadGeometryDrawsNothingAndTheRestStaysAsItWas) {
    const auto solid = Sprite("solid", 60, 60, SolidSvg(60, 60, "#20c040"));
    const auto soft = Sprite("soft", 64, 64,
                             "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'><circle cx='32' "
                             "cy='32' r='30' fill='#d03060' fill-opacity='0.6'/></svg>");
    AddSprite("behind", {-1.f, 0.f}, solid, "Default", 0);
    AddSprite("front", {1.f, 0.5f}, soft, "Default", 2).object().transform().SetLocalRotation(25.f);
    SpriteRenderer& bad = AddSprite("bad", {0.f, 0.f}, soft, "Default", 1);
    bad.SetEnabled(false);
    Render();
    const std::vector<uint32_t> without = pixels;
    const float nan = std::nanf("");
    const struct {
        const char* what;
        Vec3 position, scale;
        float degrees;
    } cases[] = {
        {"scaled to zero", {0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, 0.f},
        {"scaled to zero, turned", {0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, 30.f},
        {"flat along one axis", {0.f, 0.f, 0.f}, {1.f, 0.f, 1.f}, 10.f},
        {"turned by NaN", {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, nan},
        {"scaled by NaN", {0.f, 0.f, 0.f}, {nan, 1.f, 1.f}, 0.f},
        {"at 1e30", {1e30f, 1e30f, 0.f}, {1.f, 1.f, 1.f}, 0.f},
        {"at -1e30, turned", {-1e30f, 0.f, 0.f}, {1.f, 1.f, 1.f}, 45.f},
        {"at NaN", {nan, 0.f, 0.f}, {1.f, 1.f, 1.f}, 0.f},
    };
    bad.SetEnabled(true);
    Render();
    ASSERT_FALSE(pixels == without) << "drawn where it is sane";
    for (const auto& c : cases) {
        bad.object().transform().SetLocalPosition(c.position);
        bad.object().transform().SetLocalScale(c.scale);
        bad.object().transform().SetLocalRotation(c.degrees);
        Render();
        EXPECT_TRUE(pixels == without) << c.what;
    }
    bad.object().transform().SetLocalPosition({0.f, 0.f, 0.f});
    bad.object().transform().SetLocalScale({10000.f, 10000.f, 1.f});
    bad.object().transform().SetLocalRotation(15.f);
    Render();
    // To the corners of the screen.
    ExpectNear(At(5, 5), {0x7d, 0x1d, 0x3a}, "10,000 times, top left");
    ExpectNear(At(kW - 5, kH - 5), {0x7d, 0x1d, 0x3a}, "10,000 times, bottom right");
    EXPECT_FALSE(pixels == without) << "10,000 times";
    bad.object().transform().SetLocalScale({1.f, 1.f, 1.f});
    bad.SetEnabled(false);
    Render();
    EXPECT_TRUE(pixels == without) << "after 10,000 times";
}

}  // namespace
}  // namespace sv
