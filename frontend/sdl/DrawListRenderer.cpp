/*
 * Turns a draw list into quads and triangles for the sink in target_. Draw sets up the screen and
 * world mappings, then sends the entries in list order to a method for their kind, which picks a
 * texture and builds the geometry. Plain images and text go straight through SoftQuad. Slices,
 * radial fills, lines and particles gather in the shared vertices_ and indices_, which Flush emits
 * with one texture and empties, so each shape must flush before the next begins. Geometry is moved
 * to the viewport's corner and clipped only as it is handed over.
 */
#include "frontend/sdl/DrawListRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/FontAsset.h"
#include "engine/assets/SpriteAsset.h"
#include "engine/assets/TextureAsset.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/PrimitiveSink.h"
#include "engine/render/SoftImage.h"
#include "frontend/sdl/SoftTextures.h"
#include "frontend/sdl/SvgRasterCache.h"
#include "frontend/sdl/TextCache.h"
#include "frontend/sdl/TextureStore.h"

namespace sv {

namespace {

constexpr float kPi = 3.14159265358979323846f;

SDL_Color ToSdl(Color c) {
    // Without the clamp a bright channel would wrap in eight bits: 1.2 * 255 = 306 would become
    // 50.
    auto ch = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

uint32_t Packed(SDL_Color c) {
    // Alpha takes the top byte, then red, green and blue, so opaque red is 0xFFFF0000.
    return (uint32_t{c.a} << 24) | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
}

float Length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// The point where a ray from the box's centre at `degrees` leaves the box.
Vec2 RayToEdge(const AxisBox& box, float degrees) {
    // The ray meets the side walls at half.x / |dx| and the top or bottom at half.y / |dy|, and
    // the nearer one wins. In a 200 by 100 box at 45 degrees these are about 141 and 71, so it
    // leaves at (50, 50) from the centre. A component near zero is skipped, as its wall is never
    // reached.
    const Vec2 c = box.center();
    const Vec2 half = box.extents();
    const float r = degrees * kPi / 180.f;
    const float dx = std::cos(r), dy = std::sin(r);
    float t = 1e30f;
    if (std::fabs(dx) > 1e-6f) t = std::min(t, half.x / std::fabs(dx));
    if (std::fabs(dy) > 1e-6f) t = std::min(t, half.y / std::fabs(dy));
    return {c.x + dx * t, c.y + dy * t};
}

}  // namespace

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, SvgRasterCache& rasters, TextureStore& textures,
                                   TextCache& text)
    : renderer_(renderer), rasters_(rasters), textures_(textures), text_(text), exact_(renderer, rasters) {
    // Room for 1024 quads, at four vertices and six indices each, before the arrays have to grow.
    vertices_.reserve(4096);
    indices_.reserve(6144);
}

void DrawListRenderer::Draw(const DrawList& list, const Camera* camera, PixelRect viewport) {
    drawn_ = 0;
    const float vw = static_cast<float>(viewport.w), vh = static_cast<float>(viewport.h);
    const Vec2 screen = list.screenSize();
    // A list without a screen size is drawn unscaled instead of dividing by zero. With a screen
    // 1200 high in a viewport 600 high, sy is 0.5 and a point at height 1200 lands on row 600 -
    // 600 = 0.
    const float sx = screen.x > 0.f ? vw / screen.x : 1.f;
    const float sy = screen.y > 0.f ? vh / screen.y : 1.f;
    // Screen pixels have their origin at the bottom-left; the target counts from the top.
    screen_ = {sx, 0.f, 0.f, -sy, 0.f, vh};
    hasCamera_ = camera != nullptr;
    if (camera) {
        // The camera's own conversion, read off at three points, so that the picture always
        // agrees with what touches and tests convert.
        const Vec2 o = camera->WorldToScreen(Vec2{0.f, 0.f});
        // The steps from the origin to the two unit points are the matrix's axes, and the origin's
        // own position is its offset.
        const Vec2 ex = camera->WorldToScreen(Vec2{1.f, 0.f}) - o;
        const Vec2 ey = camera->WorldToScreen(Vec2{0.f, 1.f}) - o;
        world_ = screen_ * Affine2{ex.x, ex.y, ey.x, ey.y, o.x, o.y};
    }
    viewport_ = viewport;

    for (const DrawEntry& e : list) {
        // Without a camera, world_ has not been set for this frame and could still hold an earlier
        // camera's mapping.
        if (e.space == DrawSpace::World && !hasCamera_) continue;
        const Affine2 m = ToTarget(e);
        switch (e.kind) {
            case DrawKind::Sprite:
                // The last argument is the size of one sprite pixel in the entry's units. At 100
                // pixels per unit it is 0.01 for a world sprite and, with the factor of 100 below,
                // 1 for a UI image.
                if (e.sprite) DrawSprite(e, m, 1.f / std::max(1e-6f, e.sprite->pixelsPerUnit()));
                break;
            case DrawKind::UiImage:
                if (e.sprite)
                    DrawSprite(e, m, 100.f / std::max(1e-6f, e.sprite->pixelsPerUnit()));
                else
                    DrawTexture(e, m);
                break;
            case DrawKind::UiRawImage:
            case DrawKind::GuiTexture:
                DrawTexture(e, m);
                break;
            case DrawKind::Line:
                DrawLine(list, e);
                break;
            case DrawKind::Particles:
                DrawParticles(list, e);
                break;
            case DrawKind::UiText:
                DrawText(list, e, m);
                break;
        }
        // Counts the entries that were dispatched, even if they drew nothing, such as a sprite
        // entry without a sprite.
        ++drawn_;
    }
    text_.EndFrame();
    exact_.EndFrame();
}

Affine2 DrawListRenderer::ToTarget(const DrawEntry& e) const {
    // The entry's own transform is left out for this kind: its rectangle is taken as screen pixels
    // directly.
    if (e.kind == DrawKind::GuiTexture) return screen_;
    return (e.space == DrawSpace::World ? world_ : screen_) * e.transform;
}

void DrawListRenderer::Vertex(Vec2 p, Vec2 uv, SDL_Color c) {
    SDL_Vertex v;
    v.position = {p.x, p.y};
    v.color = c;
    // Images count from their top row.
    v.tex_coord = {uv.x, 1.f - uv.y};
    vertices_.push_back(v);
}

void DrawListRenderer::Quad(const Affine2& m, const AxisBox& box, const AxisBox& uv, SDL_Color c) {
    // Corners go bottom-left, bottom-right, top-right, top-left, split along the diagonal from the
    // first to the third. The indices are offset by what is already gathered, so several quads can
    // share one flush.
    const int base = static_cast<int>(vertices_.size());
    Vertex(m.Apply(box.min), uv.min, c);
    Vertex(m.Apply({box.max.x, box.min.y}), {uv.max.x, uv.min.y}, c);
    Vertex(m.Apply(box.max), uv.max, c);
    Vertex(m.Apply({box.min.x, box.max.y}), {uv.min.x, uv.max.y}, c);
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void DrawListRenderer::SoftQuad(SDL_Texture* tex, const Affine2& m, const AxisBox& box, const AxisBox& uv,
                                SDL_Color c) {
    const SoftImage* img = SoftTextures::Of(tex);
    // No texture at all means a plain coloured quad, but a texture without a software image is not
    // drawn.
    if (tex && !img) return;
    const float tw = img ? static_cast<float>(img->width()) : 1.f,
                th = img ? static_cast<float>(img->height()) : 1.f;
    // Texel coordinates count rows from the top.
    const Vec2 t0{uv.min.x * tw, (1.f - uv.min.y) * th}, t1{uv.max.x * tw, (1.f - uv.min.y) * th},
        t3{uv.min.x * tw, (1.f - uv.max.y) * th};
    const Vec2 at{static_cast<float>(viewport_.x), static_cast<float>(viewport_.y)};
    const PixelBox clip{viewport_.x, viewport_.y, viewport_.x + viewport_.w, viewport_.y + viewport_.h};
    // Three corners are enough, since an affine map turns the box into a parallelogram.
    Vec2 p0 = m.Apply(box.min), p1 = m.Apply({box.max.x, box.min.y}), p3 = m.Apply({box.min.x, box.max.y});
    // An upright image within a pixel of its drawn size goes on whole pixels, texel for pixel:
    // crisp, and a plain copy.
    const float len0 = Length({m.a, m.b}), len1 = Length({m.c, m.d});
    // m.d is negative for an upright image because target rows count downwards. Rotated, sheared
    // or mirrored images fail this test and keep their exact corners.
    const bool upright = img && m.a > 0.f && m.d < 0.f && std::fabs(m.b) <= 1e-4f * len0 &&
                         std::fabs(m.c) <= 1e-4f * len1 && t1.x > t0.x && t0.y > t3.y;
    const float sw = t1.x - t0.x, sh = t0.y - t3.y;
    // The image part must also start and end on whole texels. A 64 texel image drawn 64.6 pixels
    // wide around x = 100.2 then goes from round(68.2) = 68 to 132, one texel per pixel.
    if (upright && std::floor(t0.x) == t0.x && std::floor(t3.y) == t3.y && std::floor(sw) == sw &&
        std::floor(sh) == sh && std::fabs(len0 * box.size().x - sw) <= 1.f &&
        std::fabs(len1 * box.size().y - sh) <= 1.f) {
        const Vec2 centre = m.Apply(box.center());
        const float x0 = std::round(centre.x - sw * 0.5f), y0 = std::round(centre.y - sh * 0.5f);
        // Rows grow downwards, so the bottom corners p0 and p1 get the larger y.
        p0 = {x0, y0 + sh}, p1 = {x0 + sw, y0 + sh}, p3 = {x0, y0};
    }
    if (target_) target_->AddQuad(img, p0 + at, p1 + at, p3 + at, t0, t1, t3, Packed(c), clip);
}

void DrawListRenderer::Textured(SDL_Texture* tex, const Affine2& m, const AxisBox& box, const AxisBox& uv,
                                SDL_Color c) {
    SoftQuad(tex, m, box, uv, c);
}

void DrawListRenderer::Flush(SDL_Texture* texture) {
    const SoftImage* img = SoftTextures::Of(texture);
    // Plain colour passes here with a null texture. Whatever the outcome, the arrays are cleared
    // below, so a skipped shape does not leak into the next one.
    if (!texture || img) {
        const Vec2 at{static_cast<float>(viewport_.x), static_cast<float>(viewport_.y)};
        const PixelBox clip{viewport_.x, viewport_.y, viewport_.x + viewport_.w, viewport_.y + viewport_.h};
        const float tw = img ? static_cast<float>(img->width()) : 1.f;
        const float th = img ? static_cast<float>(img->height()) : 1.f;
        auto corner = [&](int i) {
            const SDL_Vertex& v = vertices_[static_cast<size_t>(i)];
            // Vertex has already flipped the texture coordinates to count from the top, so scaling
            // to texels is all that is left.
            return SoftVertex{Vec2{v.position.x, v.position.y} + at,
                              {v.tex_coord.x * tw, v.tex_coord.y * th},
                              Packed(v.color)};
        };
        for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
            const SoftVertex a = corner(indices_[i]), b = corner(indices_[i + 1]),
                             c = corner(indices_[i + 2]);
            if (target_) target_->AddTriangle(img, a, b, c, clip);
        }
    }
    vertices_.clear();
    indices_.clear();
}

SDL_Texture* DrawListRenderer::SpriteTexture(const SpriteAsset& sprite, float screenW, float screenH) {
    // Rounding up asks for a raster no smaller than the place it has to fill.
    return rasters_.Get(sprite, static_cast<int>(std::ceil(screenW)), static_cast<int>(std::ceil(screenH)));
}

// Draws a sprite as a single quad, a radial fan or nine slices. localPerSvgPixel turns border
// widths from sprite pixels into the units of the entry's rectangle, and only the sliced path uses
// it.
void DrawListRenderer::DrawSprite(const DrawEntry& e, const Affine2& m, float localPerSvgPixel) {
    const SpriteAsset& sprite = *e.sprite;
    const Vec2 svg = sprite.pixelSize();
    const SDL_Color c = ToSdl(e.color);
    // The image part of the entry, mirrored by the flips.
    AxisBox uv = e.uv;
    // Swapped ends make uvAt run backwards, which mirrors the image while the geometry stays as it
    // is.
    if (e.flipX) std::swap(uv.min.x, uv.max.x);
    if (e.flipY) std::swap(uv.min.y, uv.max.y);
    auto uvAt = [&](float fx, float fy) {
        return Vec2{uv.min.x + (uv.max.x - uv.min.x) * fx, uv.min.y + (uv.max.y - uv.min.y) * fy};
    };

    const SpriteBorders& b = sprite.borders();
    if (!e.sliced || !b.any()) {
        // Measuring the transformed sides gives the size on the target even when the sprite is
        // rotated.
        const float w = Length(m.ApplyVector({e.rect.size().x, 0.f}));
        const float h = Length(m.ApplyVector({0.f, e.rect.size().y}));
        // A filled image shows a part of the raster: ask for the whole image's size.
        const float fw = std::max(1e-3f, std::fabs(e.uv.max.x - e.uv.min.x));
        // The lower limit keeps the divisions below finite. An image filled to a quarter and 50
        // pixels wide on the target asks for a raster 50 / 0.25 = 200 wide.
        const float fh = std::max(1e-3f, std::fabs(e.uv.max.y - e.uv.min.y));
        // A whole image without shear is drawn from a texture of exactly its size on screen.
        const bool whole = fw == 1.f && fh == 1.f && !e.radialFill;
        // The axes are at right angles when their dot product is about zero next to their lengths,
        // so rotation passes and shear does not.
        const bool rectangular =
            std::fabs(m.a * m.c + m.b * m.d) <= 1e-4f * Length({m.a, m.b}) * Length({m.c, m.d});
        const int iw = static_cast<int>(std::lround(w)), ih = static_cast<int>(std::lround(h));
        // Partly shown, sheared, vanishing or very large images take the general raster, which
        // need not match the drawn size.
        SDL_Texture* tex = whole && rectangular && iw >= 1 && ih >= 1 && iw <= 2048 && ih <= 2048
                               ? exact_.Get(sprite, iw, ih)
                               : SpriteTexture(sprite, w / fw, h / fh);
        if (!tex) return;
        if (e.radialFill) return DrawRadial(e, m, tex);
        Textured(tex, m, e.rect, {uvAt(0, 0), uvAt(1, 1)}, c);
        return;
    }

    // Nine slices: the borders keep their size (in local units) and the middle stretches. The
    // raster has the sprite's own proportions at the scale the borders are shown at.
    const float kx = Length(m.ApplyVector({localPerSvgPixel, 0.f}));
    const float ky = Length(m.ApplyVector({0.f, localPerSvgPixel}));
    // The raster's size follows the border scale and not the quad's size: a sprite 64 pixels wide
    // shown at 2 target pixels each asks for 128, however far the middle stretches.
    SDL_Texture* tex = SpriteTexture(sprite, svg.x * kx, svg.y * ky);
    if (!tex) return;
    const AxisBox& r = e.rect;
    float left = b.left * localPerSvgPixel, right = b.right * localPerSvgPixel;
    float bottom = b.bottom * localPerSvgPixel, top = b.top * localPerSvgPixel;
    // Mirrored images show their right border on the left.
    if (e.flipX) std::swap(left, right);
    if (e.flipY) std::swap(bottom, top);
    // A quad smaller than its borders shrinks them in proportion.
    const float w = r.size().x, h = r.size().y;
    // Borders of 30 and 50 on a quad 40 wide are halved to 15 and 25. The middle column is then
    // empty and the loop below skips it.
    if (left + right > w && left + right > 0.f) {
        const float s = w / (left + right);
        left *= s, right *= s;
    }
    if (bottom + top > h && bottom + top > 0.f) {
        const float s = h / (bottom + top);
        bottom *= s, top *= s;
    }
    const float xs[4] = {r.min.x, r.min.x + left, r.max.x - right, r.max.x};
    const float ys[4] = {r.min.y, r.min.y + bottom, r.max.y - top, r.max.y};
    float us[4] = {0.f, b.left / svg.x, 1.f - b.right / svg.x, 1.f};
    float vs[4] = {0.f, b.bottom / svg.y, 1.f - b.top / svg.y, 1.f};
    // The cuts follow the drawn order, so a mirrored image has its right border first. With a
    // right border of 20 in a sprite 100 wide, us[1] is 0.2, which uvAt turns into 0.8 through the
    // swapped ends.
    if (e.flipX) us[1] = b.right / svg.x, us[2] = 1.f - b.left / svg.x;
    if (e.flipY) vs[1] = b.top / svg.y, vs[2] = 1.f - b.bottom / svg.y;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Skips slices without area, such as the column of a border that is zero.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            Quad(m, {{xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}},
                 {uvAt(us[i], vs[j]), uvAt(us[i + 1], vs[j + 1])}, c);
        }
    Flush(tex);
}

void DrawListRenderer::DrawRadial(const DrawEntry& e, const Affine2& m, SDL_Texture* tex) {
    // A fan from the centre: the part of the box swept from the origin side by the fill.
    static constexpr float kOriginDegrees[4] = {-90.f, 0.f, 90.f, 180.f};
    // Angles count counter-clockwise from the right, so origins 0 to 3 are bottom, right, top and
    // left. Values outside that range take the nearest one.
    const float start = kOriginDegrees[std::clamp(e.fillOrigin, 0, 3)];
    // Clockwise is negative because y points up in the entry's rectangle. A quarter clockwise from
    // the top runs from 90 to 0 degrees and covers the upper right.
    const float sweep = std::clamp(e.fillAmount, 0.f, 1.f) * 360.f * (e.fillClockwise ? -1.f : 1.f);
    const AxisBox& r = e.rect;
    const SDL_Color c = ToSdl(e.color);
    auto uvOf = [&](Vec2 p) {
        // The position within the box as a fraction, with a lower limit on the divisor for a box
        // without width or height.
        const Vec2 f{(p.x - r.min.x) / std::max(1e-6f, r.size().x),
                     (p.y - r.min.y) / std::max(1e-6f, r.size().y)};
        Vec2 uv{e.uv.min.x + (e.uv.max.x - e.uv.min.x) * f.x, e.uv.min.y + (e.uv.max.y - e.uv.min.y) * f.y};
        if (e.flipX) uv.x = 1.f - uv.x;
        if (e.flipY) uv.y = 1.f - uv.y;
        return uv;
    };
    // Steps of at most 5 degrees, plus the corners the sweep passes so the edge stays straight.
    std::vector<float> angles;
    // A sweep of 90 degrees takes 18 steps and so 19 angles, and the smallest sweep still gets one
    // step.
    const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / 5.f)));
    for (int i = 0; i <= steps; ++i) angles.push_back(start + sweep * static_cast<float>(i) / steps);
    const Vec2 half = r.extents();
    // The other three corners follow by symmetry: a 200 by 100 box has them at about 26.6, 153.4,
    // 206.6 and 333.4 degrees.
    const float cornerDeg = std::atan2(half.y, half.x) * 180.f / kPi;
    for (float corner : {cornerDeg, 180.f - cornerDeg, 180.f + cornerDeg, 360.f - cornerDeg})
        for (float k = -720.f; k <= 720.f; k += 360.f) {
            // Whole turns are added because a sweep can leave the range of 0 to 360, for example
            // from -90 to -450. The strict comparisons leave out corners at either end, where a
            // step already stands.
            const float a = corner + k;
            if ((sweep < 0.f && a < start && a > start + sweep) ||
                (sweep > 0.f && a > start && a < start + sweep))
                angles.push_back(a);
        }
    // The corners were appended after the steps, so sorting in the sweep's direction puts
    // neighbours side by side for the fan.
    if (sweep < 0.f)
        std::sort(angles.begin(), angles.end(), std::greater<float>());
    else
        std::sort(angles.begin(), angles.end());
    const int centre = static_cast<int>(vertices_.size());
    Vertex(m.Apply(r.center()), uvOf(r.center()), c);
    for (float a : angles) {
        const Vec2 p = RayToEdge(r, a);
        Vertex(m.Apply(p), uvOf(p), c);
    }
    // Vertex centre + i belongs to angle i - 1, so n angles give n - 1 triangles. The fan is not
    // closed: at a full turn the first and last edge points coincide anyway.
    for (size_t i = 1; i + 1 < angles.size() + 1; ++i) {
        indices_.push_back(centre);
        indices_.push_back(centre + static_cast<int>(i));
        indices_.push_back(centre + static_cast<int>(i) + 1);
    }
    Flush(tex);
}

void DrawListRenderer::DrawTexture(const DrawEntry& e, const Affine2& m) {
    SDL_Texture* tex = nullptr;
    if (e.texture) {
        const float w = Length(m.ApplyVector({e.rect.size().x, 0.f}));
        const float h = Length(m.ApplyVector({0.f, e.rect.size().y}));
        tex = textures_.Get(*e.texture, static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(h)));
        // A texture that cannot be read draws nothing rather than a coloured box.
        if (!tex) return;
    }
    // An entry without a texture reaches this point with a null one and is drawn in its plain
    // colour.
    if (e.radialFill) return DrawRadial(e, m, tex);
    Textured(tex, m, e.rect, e.uv, ToSdl(e.color));
}

// Builds one quad per segment, with width, colour and texture running along the line's whole
// length. Points go through world_ alone, without the entry's own transform.
void DrawListRenderer::DrawLine(const DrawList& list, const DrawEntry& e) {
    const auto pts = list.points(e);
    if (pts.size() < 2) return;
    // A loop visits its first point again at the end: four points give n = 5 and four segments,
    // with at(4) wrapping to the first.
    const size_t n = pts.size() + (e.loop ? 1 : 0);
    auto at = [&](size_t i) { return pts[i % pts.size()]; };
    float total = 0.f;
    for (size_t i = 1; i < n; ++i) total += Length(at(i) - at(i - 1));
    // Points that all coincide have no length to divide by.
    if (total <= 0.f) return;
    SDL_Texture* tex = nullptr;
    if (e.texture) tex = textures_.Get(*e.texture, 256, 32);
    float run = 0.f;
    for (size_t i = 1; i < n; ++i) {
        const Vec2 a = at(i - 1), b = at(i);
        const float len = Length(b - a);
        // A repeated point has no direction, so its segment is left out.
        if (len <= 0.f) continue;
        // Fractions go by length, not by point count: for segments of 30 and 10, the first covers
        // 0 to 0.75 and the second 0.75 to 1.
        const float t0 = run / total, t1 = (run + len) / total;
        run += len;
        const Vec2 dir = (b - a) / len;
        const Vec2 normal{-dir.y, dir.x};
        const float w0 = (e.startWidth + (e.endWidth - e.startWidth) * t0) * 0.5f;
        const float w1 = (e.startWidth + (e.endWidth - e.startWidth) * t1) * 0.5f;
        const SDL_Color c0 = ToSdl(Color::Lerp(e.color, e.endColor, t0));
        const SDL_Color c1 = ToSdl(Color::Lerp(e.color, e.endColor, t1));
        // Half a width of overlap past each end hides the notch where segments turn.
        const Vec2 a2 = i > 1 ? a - dir * w0 : a;
        const Vec2 b2 = i + 1 < n ? b + dir * w1 : b;
        const int base = static_cast<int>(vertices_.size());
        Vertex(world_.Apply(a2 + normal * w0), {t0, 1.f}, c0);
        Vertex(world_.Apply(b2 + normal * w1), {t1, 1.f}, c1);
        Vertex(world_.Apply(b2 - normal * w1), {t1, 0.f}, c1);
        Vertex(world_.Apply(a2 - normal * w0), {t0, 0.f}, c0);
        for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
    }
    Flush(tex);
}

void DrawListRenderer::DrawParticles(const DrawList& list, const DrawEntry& e) {
    const auto quads = list.particles(e);
    if (quads.empty()) return;
    SDL_Texture* tex = nullptr;
    if (e.sprite) {
        // One raster serves the whole batch, sized for the first particle, and the others scale
        // it.
        const float px = Length(world_.ApplyVector({quads[0].size, 0.f}));
        tex = SpriteTexture(*e.sprite, px, px);
    }
    if (!tex) tex = textures_.Dot();
    for (const ParticleQuad& q : quads) {
        const float h = q.size * 0.5f;
        // The quad is centred on the particle, so it turns around its own middle.
        const Affine2 m = world_ * Affine2::FromTRS(q.position, q.rotation, {1.f, 1.f});
        Quad(m, {{-h, -h}, {h, h}}, {{0.f, 0.f}, {1.f, 1.f}}, ToSdl(q.color));
    }
    Flush(tex);
}

void DrawListRenderer::DrawText(const DrawList& list, const DrawEntry& e, const Affine2& m) {
    // Pixels per local unit of the text's rectangle, as it lands on the target.
    const float scale = std::sqrt(std::fabs(m.Determinant()));
    if (scale <= 0.f) return;
    // The alignments are numbered row by row in threes, so 5 is column 2 and row 1. Reordering
    // them would break this split.
    const int column = static_cast<int>(e.align) % 3;
    const int row = static_cast<int>(e.align) / 3;  // 0 upper, 1 middle, 2 lower
    const TextCache::Align align = column == 0   ? TextCache::Align::Left
                                   : column == 1 ? TextCache::Align::Center
                                                 : TextCache::Align::Right;
    const AxisBox& r = e.rect;
    const int wrapWidth = e.wrap ? static_cast<int>(std::floor(r.size().x * scale)) : 0;
    const std::string fontFile = e.font ? e.font->filePath() : std::string();
    const int pixels = static_cast<int>(std::lround(e.fontSize * scale));
    // A width of zero is passed for unwrapped text, so a wrapped text in a rectangle narrower than
    // a pixel asks for 1 instead.
    const TextCache::Block block =
        text_.Get(fontFile, pixels, list.text(e), e.wrap ? std::max(1, wrapWidth) : 0, align);
    // Going on with a null texture would draw a coloured box in place of the text.
    if (!block.texture) return;
    // The block is measured in target pixels. Dividing by the scale cancels what m applies later,
    // so a block 120 pixels wide at scale 2 takes 60 units and lands at its own size.
    const float tw = static_cast<float>(block.width) / scale, th = static_cast<float>(block.height) / scale;
    float x = column == 0 ? r.min.x : column == 1 ? r.center().x - tw * 0.5f : r.max.x - tw;
    // y points up here, so upper text hangs from r.max.y and lower text stands on r.min.y.
    float y = row == 0 ? r.max.y - th : row == 1 ? r.center().y - th * 0.5f : r.min.y;
    Textured(block.texture, m, {{x, y}, {x + tw, y + th}}, {{0.f, 0.f}, {1.f, 1.f}}, ToSdl(e.color));
}

}  // namespace sv
