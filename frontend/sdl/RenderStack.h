#pragma once
#include <string>

#include "frontend/sdl/DrawListRenderer.h"
#include "frontend/sdl/SvgRasterCache.h"
#include "frontend/sdl/TextCache.h"
#include "frontend/sdl/TextureStore.h"

namespace sv {

// Everything that turns draw lists into pixels on one SDL renderer: the raster cache, the
// textures, the text and the draw list renderer over them.
class RenderStack {
public:
    // `cacheDir`: where rasters are kept on disk ("" keeps them in memory only).
    RenderStack(SDL_Renderer* renderer, std::string cacheDir)
        : rasters_(renderer, std::move(cacheDir)),
          textures_(renderer, rasters_),
          text_(renderer),
          drawer_(renderer, rasters_, textures_, text_) {}

    // Draws `list` into `viewport` through the main camera.
    void Draw(const DrawList& list, PixelRect viewport);

    SvgRasterCache& rasters() { return rasters_; }
    TextCache& text() { return text_; }
    DrawListRenderer& drawer() { return drawer_; }

private:
    SvgRasterCache rasters_;
    TextureStore textures_;
    TextCache text_;
    DrawListRenderer drawer_;
};

}  // namespace sv
