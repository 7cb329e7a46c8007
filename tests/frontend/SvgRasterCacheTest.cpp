#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>

#include <cstdio>
#include <filesystem>

#include "engine/assets/SpriteAsset.h"
#include "engine/core/ContentHash.h"
#include "frontend/sdl/SvgRasterCache.h"

namespace sv {
namespace {

// An offscreen software renderer, as headless runs use. SDL stays initialised for the rest of
// the test process: quitting would unload the video driver's libraries, and the leak checker
// could then no longer tell their memory from ours.
struct Offscreen {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    Offscreen() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
        window = SDL_CreateWindow("t", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
        if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
};

SDL_Renderer* OffscreenRenderer() {
    static Offscreen sdl;
    return sdl.renderer;
}

// An empty folder of this test process's own for a cache.
std::string EmptyDir(const std::string& name) {
    const std::string dir = testing::TempDir() + "/" + name + "-" + std::to_string(getpid());
    std::filesystem::remove_all(dir);
    return dir;
}

TEST(SvgRasterCache, SecondLoadHitsTheDiskCache) {
    SDL_Renderer* renderer = OffscreenRenderer();
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    const std::string dir = EmptyDir("sv-raster-cache");
    const std::string svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20' viewBox='0 0 40 20'>"
        "<rect x='2' y='2' width='36' height='16' rx='6' fill='#ff5533' stroke='#222' "
        "stroke-width='2'/></svg>";
    SpriteAsset sprite("sprites/test.svg", "sprites/test.svg", {40, 20}, 100, {0.5f, 0.5f}, {}, svg);
    {
        SvgRasterCache cache(renderer, dir);
        EXPECT_NE(cache.Get(sprite, 80, 40), nullptr);
        EXPECT_NE(cache.Get(sprite, 79, 37), nullptr);  // same rounded size: memory hit
        EXPECT_EQ(cache.rasterizedCount(), 1);
        EXPECT_NE(cache.Get(sprite, 160, 80), nullptr);  // a much larger size rasterizes anew
        EXPECT_EQ(cache.rasterizedCount(), 2);
    }
    SvgRasterCache second(renderer, dir);
    EXPECT_NE(second.Get(sprite, 80, 40), nullptr);
    EXPECT_EQ(second.rasterizedCount(), 0);
    EXPECT_EQ(second.diskHitCount(), 1);

    const std::string broken = "<svg this is not";
    EXPECT_EQ(second.GetSvg(broken, ContentHash(broken), 10, 10), nullptr);
}

TEST(SvgRasterCache, KeepsRastersOnDiskUnderTheDocumentsStableHash) {
    // The names of earlier versions' rasters: the document's hash, then the rounded size.
    EXPECT_EQ(ContentHash("a"), 0x44bd8ad473cd9906ull);
    SDL_Renderer* renderer = OffscreenRenderer();
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    const std::string dir = EmptyDir("sv-raster-names");
    const std::string red =
        "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='20'><rect width='20' height='20' "
        "fill='#ff0000'/></svg>";
    std::string blue = red;
    blue.replace(blue.find("ff0000"), 6, "0000ff");
    SpriteAsset a("sprites/a.svg", "sprites/a.svg", {20, 20}, 100, {0.5f, 0.5f}, {}, red);
    SpriteAsset b("sprites/b.svg", "sprites/b.svg", {20, 20}, 100, {0.5f, 0.5f}, {}, blue);
    ASSERT_NE(a.svgHash(), b.svgHash());
    SvgRasterCache cache(renderer, dir);
    SDL_Texture* ta = cache.Get(a, 24, 24);
    SDL_Texture* tb = cache.Get(b, 24, 24);
    ASSERT_NE(ta, nullptr);
    ASSERT_NE(tb, nullptr);
    EXPECT_NE(ta, tb);  // two documents at one size are two rasters
    EXPECT_EQ(cache.Get(a, 24, 24), ta);
    EXPECT_EQ(cache.rasterizedCount(), 2);
    char name[64];
    std::snprintf(name, sizeof name, "/%016llx-24x24.png", static_cast<unsigned long long>(ContentHash(red)));
    EXPECT_TRUE(std::filesystem::exists(dir + name)) << name;
}

}  // namespace
}  // namespace sv
