#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

struct SDL_Renderer;
struct SDL_Texture;

namespace sv {

class SvgRasterCache;
class TextureAsset;

// The textures of raw images, line textures and the GUI pass: PNG files are read once, SVG
// files go through the raster cache at the size they have on screen. Also holds the soft
// round dot that particles without a sprite draw.
class TextureStore {
public:
    TextureStore(SDL_Renderer* renderer, SvgRasterCache& rasters);
    ~TextureStore();
    TextureStore(const TextureStore&) = delete;
    TextureStore& operator=(const TextureStore&) = delete;

    // The texture of `asset` for about `width` x `height` pixels on screen, or null when its
    // file cannot be read (one log line per file).
    SDL_Texture* Get(const TextureAsset& asset, int width, int height);
    // A white dot, opaque in the middle and fading to clear at its edge.
    SDL_Texture* Dot();

private:
    SDL_Renderer* renderer_;
    SvgRasterCache& rasters_;
    std::unordered_map<std::string, SDL_Texture*> images_;  // PNG by file
    struct SvgDocument {
        std::string text;
        uint64_t hash;  // ContentHash of the text
    };
    std::unordered_map<std::string, SvgDocument> svgDocuments_;  // by file
    std::unordered_set<std::string> failed_;
    SDL_Texture* dot_ = nullptr;
};

}  // namespace sv
