#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace sv {

class SpriteAsset;

// Rasterized SVG sprites, at the pixel size they have on screen. Rasters are kept in memory
// and on disk (keyed by the SVG's content and the pixel size), so that a second start does not
// rasterize again. Sizes are rounded up to steps of 8 px so that small zoom changes reuse one
// raster; a change of more than that step rasterizes anew.
class SvgRasterCache {
public:
    // `cacheDir` empty: memory only.
    SvgRasterCache(SDL_Renderer* renderer, std::string cacheDir);
    ~SvgRasterCache();
    SvgRasterCache(const SvgRasterCache&) = delete;
    SvgRasterCache& operator=(const SvgRasterCache&) = delete;

    // A texture of `sprite` at about `width` x `height` pixels, or null when it cannot be made
    // (a log line says why, once per sprite and size).
    SDL_Texture* Get(const SpriteAsset& sprite, int width, int height);
    // Same for an SVG document whose ContentHash is `svgHash` (textures of raw images and the
    // GUI pass).
    SDL_Texture* GetSvg(const std::string& svgText, uint64_t svgHash, int width, int height);
    // The pixels of the raster Get gives (ARGB8888, owned by the cache), or null.
    SDL_Surface* Surface(const SpriteAsset& sprite, int width, int height);

    // The default cache folder: $XDG_CACHE_HOME/sirenville or ~/.cache/sirenville.
    static std::string DefaultDir();
    // The step that requested sizes are rounded up to.
    static int RoundSize(int pixels);

    int rasterizedCount() const { return rasterized_; }
    int diskHitCount() const { return diskHits_; }

private:
    struct Raster {
        SDL_Surface* surface = nullptr;
        SDL_Texture* texture = nullptr;
    };
    // A raster is the document's (by its hash) at a rounded size.
    struct Key {
        uint64_t svgHash;
        int width, height;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return static_cast<size_t>(k.svgHash ^ (static_cast<uint64_t>(k.width) << 40) ^
                                       (static_cast<uint64_t>(k.height) << 20));
        }
    };
    // Looked up for most sprites drawn, every frame: no text is read or made on a hit.
    const Raster& Find(const std::string& svgText, uint64_t svgHash, int width, int height);
    SDL_Surface* Rasterize(const std::string& svgText, int width, int height);
    SDL_Renderer* renderer_;
    std::string dir_;
    std::unordered_map<Key, Raster, KeyHash> rasters_;
    int rasterized_ = 0;
    int diskHits_ = 0;
};

}  // namespace sv
