/*
 * Looks textures up by sprite address, width and height. On a miss it borrows the raster cache's
 * texture if the raster already has that size, else stretches the raster into a texture it owns.
 * Lookups stamp entries with the frame count that EndFrame advances and evicts by.
 */
#include "frontend/sdl/ExactSizeTextures.h"

#include <SDL.h>

#include "engine/assets/SpriteAsset.h"
#include "frontend/sdl/SoftTextures.h"
#include "frontend/sdl/SvgRasterCache.h"

namespace sv {

namespace {
// Sizes unused for this many frames are dropped.
constexpr uint64_t kKeepFrames = 180;
}  // namespace

ExactSizeTextures::ExactSizeTextures(SDL_Renderer* renderer, SvgRasterCache& rasters)
    : renderer_(renderer), rasters_(rasters) {
    entries_.reserve(512);
}

ExactSizeTextures::~ExactSizeTextures() {
    for (auto& [key, e] : entries_)
        if (e.owned) SoftTextures::Destroy(e.texture);
}

SDL_Texture* ExactSizeTextures::Get(const SpriteAsset& sprite, int width, int height) {
    const Key key{&sprite, width, height};
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        Entry& e = it->second;
        if (e.svgHash == sprite.svgHash()) {
            e.lastFrame = frame_;
            return e.texture;
        }
        // The entry must go first: the emplace below would keep an existing key's old value.
        if (e.owned) SoftTextures::Destroy(e.texture);
        entries_.erase(it);
    }
    Entry e;
    e.svgHash = sprite.svgHash();
    e.lastFrame = frame_;
    SDL_Surface* raster = rasters_.Surface(sprite, width, height);
    if (raster && raster->w == width && raster->h == height) {
        e.texture = rasters_.Get(sprite, width, height);
    } else if (raster) {
        // SDL's stretch needs both surfaces in the same pixel format.
        SDL_Surface* exact = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, raster->format->format);
        if (exact && SDL_SoftStretchLinear(raster, nullptr, exact, nullptr) == 0) {
            e.texture = SoftTextures::Create(renderer_, exact);
            e.owned = e.texture != nullptr;
        }
        if (exact) SDL_FreeSurface(exact);
    }
    // Failures are stored too, as null, so they are not retried while the entry lasts.
    entries_.emplace(key, e);
    return e.texture;
}

void ExactSizeTextures::EndFrame() {
    ++frame_;
    // Sweeps run every 60th frame: an entry last drawn at frame 10 survives 180 (170 unused) and
    // goes at 240.
    if (frame_ % 60 != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastFrame > kKeepFrames) {
            if (it->second.owned) SoftTextures::Destroy(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace sv
