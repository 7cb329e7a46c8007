/*
 * Lays out text with SDL2_ttf and keeps each result as a texture, keyed by font file, pixel size,
 * text, wrap width and alignment. Get stamps an entry with the current frame number on each use,
 * and EndFrame advances that number and destroys entries left unstamped too long. EndFrame
 * therefore has to run once per frame, and a Block should be asked for again each frame rather
 * than kept.
 */
#include "frontend/sdl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"
#include "frontend/sdl/SoftTextures.h"

namespace sv {

namespace {
// Texts unused for this many frames are dropped.
constexpr uint64_t kKeepFrames = 30;
// Fonts are opened at whole pixel sizes in this range.
constexpr int kMinPixels = 4;
constexpr int kMaxPixels = 512;
}  // namespace

// When the library does not start, ready_ stays false and Get returns empty blocks without
// touching a font.
TextCache::TextCache(SDL_Renderer* renderer, std::string defaultFont)
    : renderer_(renderer), defaultFont_(std::move(defaultFont)) {
    ready_ = TTF_Init() == 0;
    if (!ready_) Log::Write(std::string("Text: cannot start the font library: ") + TTF_GetError());
}

// Fonts must be closed before TTF_Quit, which is called only if TTF_Init succeeded. Fonts that
// failed to open are stored as null and skipped.
TextCache::~TextCache() {
    for (auto& [key, e] : blocks_) SoftTextures::Destroy(e.block.texture);
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (ready_) TTF_Quit();
}

std::string TextCache::DefaultFontPath() {
    const char* candidates[] = {"/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
                                "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf"};
    for (const char* c : candidates)
        if (std::filesystem::exists(c)) return c;
    // With neither file present the first path is returned anyway, so that opening it fails and
    // the log names it.
    return candidates[0];
}

// A failed open is stored as null for this file and size, so it is not tried again; badFonts_
// holds the log to one line per file across sizes.
TTF_Font* TextCache::Font(const std::string& file, int pixelSize) {
    const auto key = std::make_pair(file, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font && !badFonts_[file]) {
        badFonts_[file] = true;
        Log::Write("Text: cannot open the font " + file + ": " + TTF_GetError());
    }
    fonts_[key] = font;
    return font;
}

TextCache::Block TextCache::Get(const std::string& fontFile, int pixelSize, std::string_view text,
                                int wrapWidth, Align align) {
    if (!ready_ || text.empty()) return {};
    // Clamping before the key is built lets equal results share an entry: sizes 600 and 512 both
    // become 512.
    pixelSize = std::clamp(pixelSize, kMinPixels, kMaxPixels);
    wrapWidth = std::max(0, wrapWidth);
    const std::string& file = fontFile.empty() ? defaultFont_ : fontFile;
    Key key{file, pixelSize, std::string(text), wrapWidth, static_cast<int>(align)};
    if (auto it = blocks_.find(key); it != blocks_.end()) {
        it->second.lastFrame = frame_;
        return it->second.block;
    }
    Entry entry;
    entry.lastFrame = frame_;
    if (TTF_Font* font = Font(file, pixelSize)) {
        // The alignment is a setting of the font, which texts of other alignments share, so it is
        // set before each rendering.
        TTF_SetFontWrappedAlign(font, align == Align::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                      : align == Align::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                               : TTF_WRAPPED_ALIGN_RIGHT);
        // The key's copy is used because a string_view need not end in a null character, which the
        // C call needs.
        const std::string& s = std::get<2>(key);
        SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, s.c_str(), SDL_Color{255, 255, 255, 255},
                                                              static_cast<Uint32>(wrapWidth));
        if (surface) {
            entry.block.texture = SoftTextures::Create(renderer_, surface);
            entry.block.width = surface->w;
            entry.block.height = surface->h;
            SDL_FreeSurface(surface);
        }
    }
    // Failed texts are stored too, as empty blocks, so they are not laid out again on each call.
    return blocks_.emplace(std::move(key), entry).first->second.block;
}

void TextCache::EndFrame() {
    ++frame_;
    for (auto it = blocks_.begin(); it != blocks_.end();) {
        // A text last used in frame 0 survives while frame_ is at most 30 and is dropped by the
        // EndFrame that makes it 31.
        if (frame_ - it->second.lastFrame > kKeepFrames) {
            SoftTextures::Destroy(it->second.block.texture);
            it = blocks_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace sv
