/*
 * Turns SVG text into surfaces and textures, looking first in memory, then among the PNG files in
 * dir_, and rasterizing only when both miss. Get, GetSvg and Surface all go through Find, so they
 * share one entry per content hash and rounded size. Entries are not dropped before the
 * destructor, so the pointers handed out hold as long as the cache, and the renderer must still
 * exist when the cache is destroyed.
 */
#include "frontend/sdl/SvgRasterCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/assets/SpriteAsset.h"
#include "engine/core/Log.h"
#include "frontend/sdl/SoftTextures.h"

namespace sv {

namespace {
constexpr int kStep = 8;
constexpr int kMaxSide = 4096;
}  // namespace

SvgRasterCache::SvgRasterCache(SDL_Renderer* renderer, std::string cacheDir)
    : renderer_(renderer), dir_(std::move(cacheDir)) {
    // With an empty dir_ Find builds no file name and so neither reads nor writes the disk; a
    // folder that cannot be created ends in that same state.
    if (!dir_.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(dir_, ec);
        if (ec) {
            Log::Write("Raster cache: cannot create " + dir_ + " (" + ec.message() +
                       "); keeping rasters in memory only");
            dir_.clear();
        }
    }
}

SvgRasterCache::~SvgRasterCache() {
    for (auto& [key, r] : rasters_) {
        SoftTextures::Destroy(r.texture);
        if (r.surface) SDL_FreeSurface(r.surface);
    }
}

// A variable that is set but empty counts as unset. With neither set the result is empty, which
// the constructor takes as memory only.
std::string SvgRasterCache::DefaultDir() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return std::string(xdg) + "/sirenville";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.cache/sirenville";
    return {};
}

// Clamps first, so zero and negative sizes become 1 and then 8. 17 gives (17 + 7) / 8 * 8 = 24, 24
// stays 24, and 5000 gives 4096. Find rounds width and height separately, so 20 x 30 becomes 24 x
// 32.
int SvgRasterCache::RoundSize(int pixels) {
    pixels = std::clamp(pixels, 1, kMaxSide);
    return std::min(kMaxSide, (pixels + kStep - 1) / kStep * kStep);
}

// The stream reads svgText's own memory without copying it, so the text must stay unchanged until
// the stream is closed. Only successes are counted.
SDL_Surface* SvgRasterCache::Rasterize(const std::string& svgText, int width, int height) {
    SDL_RWops* rw = SDL_RWFromConstMem(svgText.data(), static_cast<int>(svgText.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    if (s) ++rasterized_;
    return s;
}

SDL_Texture* SvgRasterCache::Get(const SpriteAsset& sprite, int width, int height) {
    return Find(sprite.svgText(), sprite.svgHash(), width, height).texture;
}

SDL_Texture* SvgRasterCache::GetSvg(const std::string& svgText, uint64_t svgHash, int width, int height) {
    return Find(svgText, svgHash, width, height).texture;
}

SDL_Surface* SvgRasterCache::Surface(const SpriteAsset& sprite, int width, int height) {
    return Find(sprite.svgText(), sprite.svgHash(), width, height).surface;
}

const SvgRasterCache::Raster& SvgRasterCache::Find(const std::string& svgText, uint64_t svgHash, int width,
                                                   int height) {
    const int w = RoundSize(width), h = RoundSize(height);
    const Key key{svgHash, w, h};
    if (auto it = rasters_.find(key); it != rasters_.end()) return it->second;

    // The entry is made before the work, so a failure leaves null pointers behind that later calls
    // find, without another try or log line. The reference stays good as the map grows, since
    // unordered_map does not move its elements.
    Raster& raster = rasters_[key];
    SDL_Surface* surface = nullptr;
    char name[64];
    // Hash 0xab at 24 x 16 gives "00000000000000ab-24x16".
    std::snprintf(name, sizeof name, "%016llx-%dx%d", static_cast<unsigned long long>(svgHash), w, h);
    const std::string file = dir_.empty() ? std::string() : dir_ + "/" + name + ".png";
    if (!file.empty() && std::filesystem::exists(file)) {
        surface = IMG_Load(file.c_str());
        if (surface) ++diskHits_;
    }
    // Also reached when the PNG exists but does not load; the new raster then replaces that file.
    if (!surface) {
        surface = Rasterize(svgText, w, h);
        if (!surface) {
            Log::Write(std::string("Raster cache: cannot rasterize an SVG at ") + std::to_string(w) + "x" +
                       std::to_string(h) + ": " + IMG_GetError());
            return raster;
        }
        if (!file.empty()) {
            // Write to a temporary name and rename, so a second game process never reads a
            // half-written raster.
            const std::string tmp = file + ".tmp" + std::to_string(SDL_GetTicks64());
            if (IMG_SavePNG(surface, tmp.c_str()) == 0) {
                std::error_code ec;
                std::filesystem::rename(tmp, file, ec);
                if (ec) std::filesystem::remove(tmp, ec);
            }
        }
    }
    // In the window's own pixel order the software renderer blends with its fast blitter;
    // the rasterizer's byte order would go through the slow general one.
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888)
        if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0)) {
            SDL_FreeSurface(surface);
            surface = converted;
        }
    raster.surface = surface;
    raster.texture = SoftTextures::Create(renderer_, surface);
    return raster;
}

}  // namespace sv
