// svg_preview: draws SVG sprites with the same rasterizer the game uses (SDL2_image) and writes
// the result as one PNG, so that art can be looked at exactly as it will appear on screen.
//
// Contact sheet (each sprite in its own cell, labelled with its file name):
//   svg_preview -o sheet.png assets/sprites/lobby/*.svg
// Composition (sprites placed on a canvas in SVG pixels, y up from the bottom edge, each at its
// pivot from the "<name>.svg.json" beside it, drawn in argument order):
//   svg_preview -o mock.png --canvas 1780,1000 background.svg@0,0 table.svg@600,180
//
// Options:
//   -o FILE          output PNG (required)
//   --scale S        raster scale, 1 = one SVG pixel per image pixel (default 1)
//   --width W        widest row of a contact sheet, in image pixels (default 2400)
//   --bg RRGGBB      background colour (default a light grey checkerboard)
//   --canvas W,H     compose instead of a contact sheet; W,H in SVG pixels
//   --no-labels      no file names under the cells

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#ifndef SV_SOURCE_DIR
#define SV_SOURCE_DIR "."
#endif

namespace sv {
namespace {

struct Options {
    std::string out;
    float scale = 1.f;
    int sheetWidth = 2400;
    std::optional<SDL_Color> background;
    std::optional<SDL_Point> canvas;
    bool labels = true;
};

struct Item {
    std::string path;
    std::optional<SDL_FPoint> at;  // canvas position in SVG pixels, y up
};

struct Sprite {
    Item item;
    float width = 0, height = 0;  // SVG pixels
    float pivotX = 0.5f, pivotY = 0.5f;
    SDL_Surface* surface = nullptr;
};

bool ReadFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

// The size of the root <svg> element: width/height when given in plain pixels, else the viewBox.
bool SvgSize(const std::string& text, float& w, float& h) {
    std::smatch root;
    if (!std::regex_search(text, root, std::regex("<svg\\b[^>]*>"))) return false;
    const std::string tag = root.str();
    auto attr = [&](const char* name) -> std::optional<float> {
        std::smatch m;
        const std::regex re(std::string("\\b") + name + "\\s*=\\s*\"\\s*([0-9.]+)(px)?\\s*\"");
        if (std::regex_search(tag, m, re)) return std::stof(m[1].str());
        return std::nullopt;
    };
    auto width = attr("width"), height = attr("height");
    if (width && height) {
        w = *width;
        h = *height;
        return true;
    }
    std::smatch m;
    const std::regex vb("viewBox\\s*=\\s*\"\\s*[-0-9.]+[ ,]+[-0-9.]+[ ,]+([0-9.]+)[ ,]+([0-9.]+)\\s*\"");
    if (!std::regex_search(tag, m, vb)) return false;
    w = std::stof(m[1].str());
    h = std::stof(m[2].str());
    return true;
}

// Pivot from the metadata file beside the sprite; the centre when there is none.
void ReadPivot(Sprite& s) {
    std::string text;
    if (!ReadFile(s.item.path + ".json", text)) return;
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        std::fprintf(stderr, "%s.json: not valid JSON\n", s.item.path.c_str());
        return;
    }
    if (j.contains("pivot") && j["pivot"].is_array() && j["pivot"].size() == 2) {
        s.pivotX = j["pivot"][0].get<float>();
        s.pivotY = j["pivot"][1].get<float>();
    }
}

bool Load(Sprite& s, float scale) {
    std::string text;
    if (!ReadFile(s.item.path, text)) {
        std::fprintf(stderr, "%s: cannot read\n", s.item.path.c_str());
        return false;
    }
    if (!SvgSize(text, s.width, s.height)) {
        std::fprintf(stderr, "%s: no width/height or viewBox on <svg>\n", s.item.path.c_str());
        return false;
    }
    ReadPivot(s);
    const int w = std::max(1, static_cast<int>(std::lround(s.width * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(s.height * scale)));
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    SDL_Surface* raw = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!raw) {
        std::fprintf(stderr, "%s: cannot rasterize: %s\n", s.item.path.c_str(), IMG_GetError());
        return false;
    }
    s.surface = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s.surface) return false;
    SDL_SetSurfaceBlendMode(s.surface, SDL_BLENDMODE_BLEND);
    return true;
}

void FillBackground(SDL_Surface* canvas, const Options& o) {
    if (o.background) {
        const SDL_Color c = *o.background;
        SDL_FillRect(canvas, nullptr, SDL_MapRGB(canvas->format, c.r, c.g, c.b));
        return;
    }
    const int tile = 16;
    const Uint32 a = SDL_MapRGB(canvas->format, 0xe6, 0xe6, 0xe6);
    const Uint32 b = SDL_MapRGB(canvas->format, 0xfa, 0xfa, 0xfa);
    for (int y = 0; y < canvas->h; y += tile)
        for (int x = 0; x < canvas->w; x += tile) {
            SDL_Rect r{x, y, tile, tile};
            SDL_FillRect(canvas, &r, ((x / tile + y / tile) % 2) ? a : b);
        }
}

TTF_Font* OpenLabelFont() {
    const char* candidates[] = {
        SV_SOURCE_DIR "/assets/fonts/Comfortaa-Bold.ttf",
        "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };
    for (const char* path : candidates)
        if (std::filesystem::exists(path))
            if (TTF_Font* f = TTF_OpenFont(path, 16)) return f;
    return nullptr;
}

void DrawLabel(SDL_Surface* canvas, TTF_Font* font, const std::string& text, int x, int y) {
    if (!font) return;
    SDL_Surface* label = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{0x2b, 0x2d, 0x42, 0xff});
    if (!label) return;
    SDL_Rect dst{x, y, label->w, label->h};
    SDL_BlitSurface(label, nullptr, canvas, &dst);
    SDL_FreeSurface(label);
}

SDL_Surface* ContactSheet(std::vector<Sprite>& sprites, const Options& o, TTF_Font* font) {
    const int pad = 16, labelH = (o.labels && font) ? 22 : 0;
    // Flow layout: fill a row up to the sheet width, then start the next one.
    struct Cell {
        int x, y, w, h;
    };
    std::vector<Cell> cells;
    int x = pad, y = pad, rowH = 0, sheetW = 0;
    for (auto& s : sprites) {
        int w = s.surface->w, h = s.surface->h;
        if (font && o.labels) {
            int tw = 0, th = 0;
            TTF_SizeUTF8(font, std::filesystem::path(s.item.path).filename().c_str(), &tw, &th);
            w = std::max(w, tw);
        }
        if (x > pad && x + w + pad > o.sheetWidth) {
            x = pad;
            y += rowH + labelH + pad;
            rowH = 0;
        }
        cells.push_back({x, y, w, s.surface->h});
        x += w + pad;
        rowH = std::max(rowH, h);
        sheetW = std::max(sheetW, x);
    }
    const int sheetH = y + rowH + labelH + pad;
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, sheetW, sheetH, 32, SDL_PIXELFORMAT_RGBA32);
    if (!canvas) return nullptr;
    FillBackground(canvas, o);
    for (size_t i = 0; i < sprites.size(); ++i) {
        SDL_Rect dst{cells[i].x, cells[i].y, sprites[i].surface->w, sprites[i].surface->h};
        SDL_BlitSurface(sprites[i].surface, nullptr, canvas, &dst);
        if (o.labels)
            DrawLabel(canvas, font, std::filesystem::path(sprites[i].item.path).filename().string(),
                      cells[i].x, cells[i].y + cells[i].h + 2);
    }
    return canvas;
}

SDL_Surface* Compose(std::vector<Sprite>& sprites, const Options& o) {
    const int w = static_cast<int>(std::lround(o.canvas->x * o.scale));
    const int h = static_cast<int>(std::lround(o.canvas->y * o.scale));
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!canvas) return nullptr;
    FillBackground(canvas, o);
    for (auto& s : sprites) {
        const SDL_FPoint at = s.item.at.value_or(SDL_FPoint{0, 0});
        // The pivot sits at the given point; SDL's y runs down, the canvas's y runs up.
        const float left = at.x * o.scale - s.pivotX * s.surface->w;
        const float bottom = at.y * o.scale - s.pivotY * s.surface->h;
        SDL_Rect dst{static_cast<int>(std::lround(left)),
                     static_cast<int>(std::lround(h - bottom - s.surface->h)), s.surface->w, s.surface->h};
        SDL_BlitSurface(s.surface, nullptr, canvas, &dst);
    }
    return canvas;
}

bool ParseColour(const std::string& s, SDL_Color& c) {
    std::string hex = s[0] == '#' ? s.substr(1) : s;
    if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
    const unsigned long v = std::stoul(hex, nullptr, 16);
    c = SDL_Color{static_cast<Uint8>(v >> 16), static_cast<Uint8>(v >> 8), static_cast<Uint8>(v), 0xff};
    return true;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: svg_preview -o OUT.png [--scale S] [--width W] [--bg RRGGBB] [--canvas W,H]\n"
                 "                   [--no-labels] FILE.svg[@X,Y] ...\n");
    return 2;
}

int Run(int argc, char** argv) {
    Options o;
    std::vector<Item> items;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "-o") {
            const char* v = next();
            if (!v) return Usage();
            o.out = v;
        } else if (a == "--scale") {
            const char* v = next();
            if (!v || (o.scale = std::strtof(v, nullptr)) <= 0.f) return Usage();
        } else if (a == "--width") {
            const char* v = next();
            if (!v || (o.sheetWidth = std::atoi(v)) <= 0) return Usage();
        } else if (a == "--bg") {
            const char* v = next();
            SDL_Color c;
            if (!v || !ParseColour(v, c)) return Usage();
            o.background = c;
        } else if (a == "--canvas") {
            const char* v = next();
            int w = 0, h = 0;
            if (!v || std::sscanf(v, "%d,%d", &w, &h) != 2 || w <= 0 || h <= 0) return Usage();
            o.canvas = SDL_Point{w, h};
        } else if (a == "--no-labels") {
            o.labels = false;
        } else if (!a.empty() && a[0] == '-') {
            return Usage();
        } else {
            Item item;
            const size_t at = a.rfind('@');
            float x = 0, y = 0;
            if (at != std::string::npos && std::sscanf(a.c_str() + at + 1, "%f,%f", &x, &y) == 2) {
                item.path = a.substr(0, at);
                item.at = SDL_FPoint{x, y};
            } else {
                item.path = a;
            }
            items.push_back(item);
        }
    }
    if (o.out.empty() || items.empty()) return Usage();

    std::vector<Sprite> sprites;
    bool ok = true;
    for (auto& item : items) {
        Sprite s;
        s.item = item;
        if (Load(s, o.scale))
            sprites.push_back(s);
        else
            ok = false;
    }
    if (sprites.empty()) return 1;

    TTF_Font* font = (o.labels && !o.canvas) ? OpenLabelFont() : nullptr;
    SDL_Surface* out = o.canvas ? Compose(sprites, o) : ContactSheet(sprites, o, font);
    if (font) TTF_CloseFont(font);
    for (auto& s : sprites) SDL_FreeSurface(s.surface);
    if (!out) {
        std::fprintf(stderr, "cannot make the output image: %s\n", SDL_GetError());
        return 1;
    }
    const bool saved = IMG_SavePNG(out, o.out.c_str()) == 0;
    if (!saved)
        std::fprintf(stderr, "%s: cannot write: %s\n", o.out.c_str(), IMG_GetError());
    else
        std::printf("%s: %dx%d, %zu sprite(s)\n", o.out.c_str(), out->w, out->h, sprites.size());
    SDL_FreeSurface(out);
    return saved && ok ? 0 : 1;
}

}  // namespace
}  // namespace sv

int main(int argc, char** argv) {
    // No window and no audio: only the surface and image functions are used.
    if (TTF_Init() != 0) std::fprintf(stderr, "labels off: %s\n", TTF_GetError());
    const int rc = sv::Run(argc, argv);
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    return rc;
}
