#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace sv {

class SpriteAsset;
class SvgRasterCache;

// Sprite rasters at exactly the pixel size they are drawn at. The raster cache keeps sizes
// in steps (so that zooming does not rasterize every frame); a sprite drawn at a size in
// between is stretched here once from its raster, so that the software renderer blits it
// unscaled, which is several times faster than a scaled blit. Sizes not drawn for a while
// are dropped.
class ExactSizeTextures {
public:
    ExactSizeTextures(SDL_Renderer* renderer, SvgRasterCache& rasters);
    ~ExactSizeTextures();
    ExactSizeTextures(const ExactSizeTextures&) = delete;
    ExactSizeTextures& operator=(const ExactSizeTextures&) = delete;

    // The texture of `sprite` at exactly `width` x `height` pixels, or null when its raster
    // cannot be made.
    SDL_Texture* Get(const SpriteAsset& sprite, int width, int height);
    // Ends a frame: drops the sizes not drawn in the last few seconds.
    void EndFrame();
    size_t size() const { return entries_.size(); }

private:
    struct Key {
        const SpriteAsset* sprite;
        int width, height;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.sprite) ^ (static_cast<size_t>(k.width) * 73856093u) ^
                   (static_cast<size_t>(k.height) * 19349663u);
        }
    };
    struct Entry {
        SDL_Texture* texture = nullptr;
        bool owned = false;  // made here (else the raster cache's own)
        uint64_t svgHash = 0;  // the document it was made from, to tell a new sprite at a reused address
        uint64_t lastFrame = 0;
    };
    SDL_Renderer* renderer_;
    SvgRasterCache& rasters_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    uint64_t frame_ = 0;
};

}  // namespace sv
