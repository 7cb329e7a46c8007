#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace sv {

// Text drawn with SDL2_ttf: fonts opened once per file and pixel size, and each laid-out
// text kept as a white texture (the draw colour tints it) while it is drawn. Texts not drawn
// for a few frames are dropped, so counters and changing labels do not pile up.
class TextCache {
public:
    // Line alignment of wrapped text.
    enum class Align { Left, Center, Right };
    struct Block {
        SDL_Texture* texture = nullptr;
        int width = 0;  // pixels
        int height = 0;
    };

    // `defaultFont`: the file used for texts without a font of their own.
    TextCache(SDL_Renderer* renderer, std::string defaultFont = DefaultFontPath());
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // `text` (UTF-8) in the font `fontFile` ("" for the default) at `pixelSize`, broken into
    // lines at `wrapWidth` pixels (0: only at newlines); an empty block when it cannot be drawn
    // (one log line per font file).
    Block Get(const std::string& fontFile, int pixelSize, std::string_view text, int wrapWidth, Align align);
    // Ends a frame: drops the texts that were not asked for in the last few frames.
    void EndFrame();
    // The game's rounded font from the system's font folder.
    static std::string DefaultFontPath();
    size_t cachedCount() const { return blocks_.size(); }

private:
    TTF_Font* Font(const std::string& file, int pixelSize);
    using Key = std::tuple<std::string, int, std::string, int, int>;
    struct Entry {
        Block block;
        uint64_t lastFrame = 0;
    };
    SDL_Renderer* renderer_;
    std::string defaultFont_;
    bool ready_ = false;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::map<std::string, bool> badFonts_;
    std::map<Key, Entry, std::less<>> blocks_;
    uint64_t frame_ = 0;
};

}  // namespace sv
