#pragma once
#include <string>

#include "frontend/sdl/DrawListRenderer.h"
#include "frontend/sdl/SdlWindow.h"
#include "frontend/sdl/SvgRasterCache.h"
#include "frontend/sdl/TextCache.h"
#include "frontend/sdl/TextureStore.h"

namespace sv {

// Everything that turns draw lists into pixels in one window: the raster cache, the
// textures, the text and the draw list renderer over them, drawing with the window's
// software renderer or on its graphics card.
class RenderStack {
public:
    // `cacheDir`: where rasters are kept on disk ("" keeps them in memory only).
    RenderStack(SdlWindow& window, std::string cacheDir)
        : rasters_(window.renderer(), std::move(cacheDir)),
          textures_(window.renderer(), rasters_),
          text_(window.renderer()),
          drawer_(window.renderer(), rasters_, textures_, text_) {
        drawer_.SetTarget(window.primitives());
    }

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
