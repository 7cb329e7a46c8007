/*
 * Gives out textures for image files, choosing the path by extension. SVG files are read once and
 * their text and hash kept, while the rasters at each size belong to the SvgRasterCache; other
 * images are loaded once at their own size and owned here. A file that cannot be read goes into
 * failed_ and is not tried again. The store holds only a reference to the raster cache, which must
 * outlive its use.
 */
#include "frontend/sdl/TextureStore.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/FileReader.h"
#include "engine/assets/TextureAsset.h"
#include "engine/core/ContentHash.h"
#include "engine/core/Log.h"
#include "frontend/sdl/SoftTextures.h"
#include "frontend/sdl/SvgRasterCache.h"

namespace sv {

namespace {
// Only `s` is lowered, so `suffix` must be given in lower case: "A.SVG" matches ".svg".
bool EndsWith(const std::string& s, const char* suffix) {
    const size_t n = std::char_traits<char>::length(suffix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
    return true;
}
}  // namespace

TextureStore::TextureStore(SDL_Renderer* renderer, SvgRasterCache& rasters)
    : renderer_(renderer), rasters_(rasters) {}

// Textures of SVG files are left out, as the raster cache destroys them itself.
TextureStore::~TextureStore() {
    for (auto& [file, tex] : images_) SoftTextures::Destroy(tex);
    SoftTextures::Destroy(dot_);
}

SDL_Texture* TextureStore::Get(const TextureAsset& asset, int width, int height) {
    const std::string& file = asset.filePath();
    if (failed_.count(file)) return nullptr;
    if (EndsWith(file, ".svg")) {
        auto it = svgDocuments_.find(file);
        if (it == svgDocuments_.end()) {
            std::string text;
            if (!FileReader::ReadAll(file, text)) {
                Log::Write("Textures: cannot read " + file);
                failed_.insert(file);
                return nullptr;
            }
            // Hashed once on reading, so later calls look up the raster without going through the
            // text again.
            const uint64_t hash = ContentHash(text);
            it = svgDocuments_.emplace(file, SvgDocument{std::move(text), hash}).first;
        }
        return rasters_.GetSvg(it->second.text, it->second.hash, width, height);
    }
    // Here the requested width and height play no part; the caller gets the image at its file's
    // size.
    if (auto it = images_.find(file); it != images_.end()) return it->second;
    SDL_Surface* image = IMG_Load(file.c_str());
    // Create returns null for a null surface, so a failed load and a failed texture meet in the
    // one check below.
    SDL_Texture* tex = SoftTextures::Create(renderer_, image);
    if (image) SDL_FreeSurface(image);
    if (!tex) {
        Log::Write("Textures: cannot read " + file + ": " + IMG_GetError());
        failed_.insert(file);
        return nullptr;
    }
    images_[file] = tex;
    return tex;
}

// Made on first use and then kept: a white disc whose alpha fades towards the rim.
SDL_Texture* TextureStore::Dot() {
    if (dot_) return dot_;
    constexpr int kSide = 64;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    auto* px = static_cast<uint8_t*>(s->pixels);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // Pixel centres are mapped to -1..1, so column 0 gives -0.984 and column 63 gives
            // 0.984, which keeps the disc symmetric.
            const float dx = (static_cast<float>(x) + 0.5f) / kSide * 2.f - 1.f;
            const float dy = (static_cast<float>(y) + 0.5f) / kSide * 2.f - 1.f;
            const float r = std::sqrt(dx * dx + dy * dy);
            // Solid to half the radius, then a smooth fall to the edge.
            const float t = std::clamp((1.f - r) / 0.5f, 0.f, 1.f);
            // Smoothstep: at r = 0.75, t is 0.5 and a is 0.5, stored as 128; from r = 1 outwards,
            // corners included, alpha is 0.
            const float a = t * t * (3.f - 2.f * t);
            // Rows are stepped by pitch, which may exceed 4 * kSide. RGBA32 means bytes in the
            // order R, G, B, A on any machine, so p[3] is alpha.
            uint8_t* p = px + y * s->pitch + x * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::lround(a * 255.f));
        }
    dot_ = SoftTextures::Create(renderer_, s);
    SDL_FreeSurface(s);
    return dot_;
}

}  // namespace sv
