#include "frontend/sdl/GlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/render/SoftImage.h"

namespace sv {

namespace {

// Target pixels (origin top-left) to clip space; the tint multiplies the premultiplied texel.
// Every corner has w = 1: interpolating without perspective gives the same values and spares
// a software OpenGL a division and six products a pixel.
constexpr const char* kVertexShader = R"(#version 330 core
uniform vec2 target;
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 tint;
noperspective out vec2 vUv;
noperspective out vec4 vTint;
void main() {
    vUv = uv;
    vTint = tint;
    gl_Position = vec4(position.x * 2.0 / target.x - 1.0, 1.0 - position.y * 2.0 / target.y, 0.0, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(#version 330 core
uniform sampler2D page;
noperspective in vec2 vUv;
noperspective in vec4 vTint;
out vec4 colour;
void main() {
    colour = texture(page, vUv) * vTint;
}
)";

}  // namespace

std::unique_ptr<GlBackend> GlBackend::Create(SDL_Window* window, bool offscreen, bool vsync,
                                             std::string& error) {
    std::unique_ptr<GlBackend> gl(new GlBackend());
    if (!gl->Init(window, offscreen, vsync, error)) return nullptr;
    return gl;
}

bool GlBackend::Init(SDL_Window* window, bool offscreen, bool vsync, std::string& error) {
    window_ = window;
    offscreen_ = offscreen;
    context_ = SDL_GL_CreateContext(window);
    if (!context_) {
        error = std::string("no OpenGL 3.3 context (") + SDL_GetError() + ")";
        return false;
    }
    if (!gl_.Load()) {
        error = "the OpenGL context lacks entry points of OpenGL 3.3";
        return false;
    }
    description_ = std::string(reinterpret_cast<const char*>(gl_.GetString(GL_RENDERER))) + ", " +
                   reinterpret_cast<const char*>(gl_.GetString(GL_VERSION));
    vsync_ = !offscreen && vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!vsync_) SDL_GL_SetSwapInterval(0);

    auto compile = [&](GLenum kind, const char* source) -> GLuint {
        const GLuint s = gl_.CreateShader(kind);
        gl_.ShaderSource(s, 1, &source, nullptr);
        gl_.CompileShader(s);
        GLint ok = 0;
        gl_.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char log[512] = {};
            gl_.GetShaderInfoLog(s, sizeof log, nullptr, log);
            error = std::string("a shader does not compile: ") + log;
            gl_.DeleteShader(s);
            return 0;
        }
        return s;
    };
    const GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, kFragmentShader) : 0;
    if (!fs) {
        if (vs) gl_.DeleteShader(vs);
        return false;
    }
    program_ = gl_.CreateProgram();
    gl_.AttachShader(program_, vs);
    gl_.AttachShader(program_, fs);
    gl_.LinkProgram(program_);
    gl_.DeleteShader(vs);
    gl_.DeleteShader(fs);
    GLint linked = 0;
    gl_.GetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (!linked) {
        char log[512] = {};
        gl_.GetProgramInfoLog(program_, sizeof log, nullptr, log);
        error = std::string("the shaders do not link: ") + log;
        return false;
    }
    gl_.UseProgram(program_);
    gl_.Uniform1i(gl_.GetUniformLocation(program_, "page"), 0);
    sizeUniform_ = gl_.GetUniformLocation(program_, "target");

    gl_.GenVertexArrays(kBufferSets, vao_);
    gl_.GenBuffers(kBufferSets, vbo_);
    gl_.GenBuffers(kBufferSets, ibo_);
    for (int i = 0; i < kBufferSets; ++i) {
        gl_.BindVertexArray(vao_[i]);
        gl_.BindBuffer(GL_ARRAY_BUFFER, vbo_[i]);
        gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_[i]);
        using V = GlSpriteBatch::Vertex;
        gl_.EnableVertexAttribArray(0);
        gl_.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, x)));
        gl_.EnableVertexAttribArray(1);
        gl_.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(V), reinterpret_cast<void*>(offsetof(V, u)));
        gl_.EnableVertexAttribArray(2);
        gl_.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(V),
                                reinterpret_cast<void*>(offsetof(V, rgba)));
    }

    // Premultiplied alpha: source over destination.
    gl_.Enable(GL_BLEND);
    gl_.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl_.Enable(GL_SCISSOR_TEST);
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 4);

    GLint maxSize = 2048;
    gl_.GetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    atlas_ = GlAtlas(2048, std::max<int>(64, maxSize));
    staging_.reserve(256 * 256);
    MakePages();
    if (gl_.GetError() != GL_NO_ERROR) {
        error = "the OpenGL context refused to set up";
        return false;
    }
    return true;
}

GlBackend::~GlBackend() {
    if (!context_) return;
    SDL_GL_MakeCurrent(window_, context_);
    if (gl_.DeleteTextures) {
        if (!pages_.empty()) gl_.DeleteTextures(static_cast<GLsizei>(pages_.size()), pages_.data());
        if (fboTexture_) gl_.DeleteTextures(1, &fboTexture_);
        if (fbo_) gl_.DeleteFramebuffers(1, &fbo_);
        if (inFlight_) gl_.DeleteSync(inFlight_);
        if (vbo_[0]) gl_.DeleteBuffers(kBufferSets, vbo_);
        if (ibo_[0]) gl_.DeleteBuffers(kBufferSets, ibo_);
        if (vao_[0]) gl_.DeleteVertexArrays(kBufferSets, vao_);
        if (program_) gl_.DeleteProgram(program_);
    }
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
}

void GlBackend::DropPages() {
    if (!pages_.empty()) gl_.DeleteTextures(static_cast<GLsizei>(pages_.size()), pages_.data());
    pages_.clear();
    hulls_.clear();
    atlas_.Reset();
    MakePages();
}

void GlBackend::MakePages() {
    static const uint32_t kWhite[GlAtlas::kWhite * GlAtlas::kWhite] = {
        0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu,
        0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu,
        0xffffffffu, 0xffffffffu, 0xffffffffu, 0xffffffffu};
    while (pages_.size() < atlas_.pages().size()) {
        const GlAtlas::Page& p = atlas_.pages()[pages_.size()];
        GLuint t = 0;
        gl_.GenTextures(1, &t);
        gl_.BindTexture(GL_TEXTURE_2D, t);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Texels are premultiplied 0xAARRGGBB words, as the software renderer keeps them.
        gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, p.width, p.height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                       nullptr);
        gl_.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        gl_.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, GlAtlas::kWhite, GlAtlas::kWhite, GL_BGRA,
                          GL_UNSIGNED_INT_8_8_8_8_REV, kWhite);
        pages_.push_back(t);
    }
}

void GlBackend::Upload(const GlAtlas::Slot& s, const SoftImage& image) {
    // The image with its edge texels repeated into the gutter: sampling up to the gutter's
    // width past the edge reads what the software renderer's clamp to the edge reads.
    constexpr int kPad = GlAtlas::kPad;
    const int w = s.width + 2 * kPad, h = s.height + 2 * kPad;
    staging_.resize(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const uint32_t* src = image.row(std::clamp(y - kPad, 0, s.height - 1));
        uint32_t* dst = staging_.data() + static_cast<size_t>(y) * w;
        for (int x = 0; x < kPad; ++x) dst[x] = src[0], dst[w - 1 - x] = src[s.width - 1];
        std::copy(src, src + s.width, dst + kPad);
    }
    gl_.BindTexture(GL_TEXTURE_2D, pages_[static_cast<size_t>(s.page)]);
    gl_.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    gl_.TexSubImage2D(GL_TEXTURE_2D, 0, s.x - kPad, s.y - kPad, w, h, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                      staging_.data());
    uploaded_ = true;
}

const GlAtlas::Slot& GlBackend::Resolve(const SoftImage& image) {
    if (const GlAtlas::Slot* s = atlas_.Find(image.serial())) return *s;
    const GlAtlas::Slot& s = atlas_.Place(image.serial(), image.width(), image.height());
    MakePages();
    Upload(s, image);
    hulls_[image.serial()] = Outline(image);
    return s;
}

void GlBackend::Begin(int width, int height, uint32_t background) {
    SDL_GL_MakeCurrent(window_, context_);
    // Images of scenes gone pile up in the pages; past a few pages the atlas starts over
    // between frames and takes in again what is still drawn.
    if (atlas_.pages().size() > kMaxPages) {
        DropPages();
        invalid_ = true;
    }
    batch_.Clear();
    width_ = std::max(1, width), height_ = std::max(1, height);
    background_ = background;
    recording_ = true;
}

void GlBackend::AddQuad(const SoftImage* image, Vec2 p0, Vec2 p1, Vec2 p3, Vec2 t0, Vec2 t1, Vec2 t3,
                        uint32_t color, const PixelBox& clip) {
    if (!recording_) return;
    if (image && (image->width() < 1 || image->height() < 1)) return;
    const GlAtlas::Slot* slot = image ? &Resolve(*image) : nullptr;
    const int page = slot ? slot->page : batch_.lastPage();
    const GlAtlas::Page& pg = atlas_.pages()[static_cast<size_t>(page)];
    const float iw = 1.f / static_cast<float>(pg.width), ih = 1.f / static_cast<float>(pg.height);
    Vec2 p[8] = {p0, p1, p1 + p3 - p0, p3};
    Vec2 t[8] = {t0, t1, t1 + t3 - t0, t3};
    int n = 4;
    // A quad showing a whole image upright or mirrored (most sprites) covers only the image's
    // outline: outside it every sample is clear, and the card would blend nothing there.
    const auto found = slot ? hulls_.find(image->serial()) : hulls_.end();
    const Hull* hull = found != hulls_.end() ? &found->second : nullptr;
    const Vec2 e1 = t1 - t0, e3 = t3 - t0;
    const float w = slot ? static_cast<float>(slot->width) : 0.f,
                h = slot ? static_cast<float>(slot->height) : 0.f;
    if (hull && hull->count > 0 && e1.y == 0.f && e3.x == 0.f && std::fabs(e1.x) == w &&
        std::fabs(e3.y) == h && std::min(t0.x, t1.x) == 0.f && std::min(t0.y, t3.y) == 0.f) {
        // Texel -> target: p0 + (t - t0).x / e1.x * (p1 - p0) + (t - t0).y / e3.y * (p3 - p0).
        const Vec2 ax = (p1 - p0) / e1.x, ay = (p3 - p0) / e3.y;
        n = hull->count;
        for (int i = 0; i < n; ++i) {
            t[i] = hull->points[i];
            p[i] = p0 + ax * (t[i].x - t0.x) + ay * (t[i].y - t0.y);
        }
    }
    GlSpriteBatch::Vertex v[8];
    for (int i = 0; i < n; ++i) {
        v[i].x = p[i].x, v[i].y = p[i].y;
        if (slot) {
            v[i].u = (static_cast<float>(slot->x) + t[i].x) * iw;
            v[i].v = (static_cast<float>(slot->y) + t[i].y) * ih;
        } else {
            v[i].u = GlAtlas::WhiteTexel() * iw, v[i].v = GlAtlas::WhiteTexel() * ih;
        }
        GlSpriteBatch::Premultiplied(color, v[i].rgba);
    }
    batch_.AddPolygon(page, v, n, clip);
}

GlBackend::Hull GlBackend::Outline(const SoftImage& image) {
    // The extent of the texels that are not clear along x, y, x + y and x - y (texel corners).
    const int w = image.width(), h = image.height();
    int x0 = w, x1 = 0, y0 = h, y1 = 0, s0 = w + h, s1 = 0, d0 = w, d1 = -h;
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = image.row(y);
        for (int x = 0; x < w; ++x) {
            if ((row[x] >> 24) == 0) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x + 1), y0 = std::min(y0, y), y1 = std::max(y1, y + 1);
            s0 = std::min(s0, x + y), s1 = std::max(s1, x + y + 2);
            d0 = std::min(d0, x - y - 1), d1 = std::max(d1, x + 1 - y);
        }
    }
    Hull hull;
    if (x0 >= x1) return hull;  // all clear: the quad as it is (it draws nothing either way)
    // A bilinear sample reads the texels within one texel of it: the outline grows by that.
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const float left = std::max(0.f, x0 - 1.f), right = std::min(fw, x1 + 1.f);
    const float top = std::max(0.f, y0 - 1.f), bottom = std::min(fh, y1 + 1.f);
    // The box, cut by the four diagonals: a ray of (k.x, k.y) . p >= c each.
    Vec2 poly[8] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    int n = 4;
    const struct {
        float kx, ky, c;
    } cuts[4] = {
        {1.f, 1.f, s0 - 2.f}, {-1.f, -1.f, -(s1 + 2.f)}, {1.f, -1.f, d0 - 2.f}, {-1.f, 1.f, -(d1 + 2.f)}};
    for (const auto& cut : cuts) {
        Vec2 out[8];
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const Vec2 a = poly[i], b = poly[(i + 1) % n];
            const float da = cut.kx * a.x + cut.ky * a.y - cut.c, db = cut.kx * b.x + cut.ky * b.y - cut.c;
            if (da >= 0.f && m < 8) out[m++] = a;
            if ((da >= 0.f) != (db >= 0.f) && m < 8) out[m++] = a + (b - a) * (da / (da - db));
        }
        std::copy(out, out + m, poly);
        n = m;
    }
    // Worth it only when it leaves out a good part of the box.
    float area = 0.f;
    for (int i = 0; i < n; ++i) area += poly[i].x * poly[(i + 1) % n].y - poly[(i + 1) % n].x * poly[i].y;
    if (n < 3 || std::fabs(area) * 0.5f > 0.9f * fw * fh) return hull;
    hull.count = n;
    std::copy(poly, poly + n, hull.points);
    return hull;
}

void GlBackend::AddTriangle(const SoftImage* image, const SoftVertex& a, const SoftVertex& b,
                            const SoftVertex& c, const PixelBox& clip) {
    if (!recording_) return;
    if (image && (image->width() < 1 || image->height() < 1)) return;
    const GlAtlas::Slot* slot = image ? &Resolve(*image) : nullptr;
    const int page = slot ? slot->page : batch_.lastPage();
    const GlAtlas::Page& pg = atlas_.pages()[static_cast<size_t>(page)];
    const float iw = 1.f / static_cast<float>(pg.width), ih = 1.f / static_cast<float>(pg.height);
    GlSpriteBatch::Vertex v[3];
    const SoftVertex* s[3] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i) {
        v[i].x = s[i]->position.x, v[i].y = s[i]->position.y;
        if (slot) {
            v[i].u = (static_cast<float>(slot->x) + s[i]->texel.x) * iw;
            v[i].v = (static_cast<float>(slot->y) + s[i]->texel.y) * ih;
        } else {
            v[i].u = GlAtlas::WhiteTexel() * iw, v[i].v = GlAtlas::WhiteTexel() * ih;
        }
        GlSpriteBatch::Premultiplied(s[i]->color, v[i].rgba);
    }
    batch_.AddPolygon(page, v, 3, clip);
}

bool GlBackend::SameAsLast() const {
    auto same = [](const auto& a, const auto& b) {
        return a.size() == b.size() &&
               (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0);
    };
    return !invalid_ && !uploaded_ && width_ == lastWidth_ && height_ == lastHeight_ &&
           background_ == lastBackground_ && same(batch_.vertices(), lastVertices_) &&
           same(batch_.indices(), lastIndices_) && same(batch_.runs(), lastRuns_);
}

void GlBackend::End() {
    if (!recording_) return;
    recording_ = false;
    skipped_ = drawn_ && SameAsLast();
    if (skipped_) return;
    Draw();
    // Kept in place: the copies allocate only while frames grow.
    lastVertices_.assign(batch_.vertices().begin(), batch_.vertices().end());
    lastIndices_.assign(batch_.indices().begin(), batch_.indices().end());
    lastRuns_.assign(batch_.runs().begin(), batch_.runs().end());
    lastWidth_ = width_, lastHeight_ = height_, lastBackground_ = background_;
    invalid_ = uploaded_ = false;
}

void GlBackend::Draw() {
    SDL_GL_MakeCurrent(window_, context_);
    if (offscreen_) {
        if (!fbo_ || fboW_ != width_ || fboH_ != height_) {
            if (!fbo_) gl_.GenFramebuffers(1, &fbo_);
            if (!fboTexture_) gl_.GenTextures(1, &fboTexture_);
            gl_.BindTexture(GL_TEXTURE_2D, fboTexture_);
            gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_BGRA,
                           GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
            gl_.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
            gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, fboTexture_, 0);
            fboW_ = width_, fboH_ = height_;
        }
        gl_.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    }
    gl_.Viewport(0, 0, width_, height_);
    gl_.Scissor(0, 0, width_, height_);
    auto channel = [&](int shift) { return static_cast<float>((background_ >> shift) & 255u) / 255.f; };
    gl_.ClearColor(channel(16), channel(8), channel(0), 1.f);
    gl_.Clear(GL_COLOR_BUFFER_BIT);
    drawCalls_ = 0;
    drawn_ = true;
    if (batch_.runs().empty()) return;

    gl_.UseProgram(program_);
    gl_.Uniform2f(sizeUniform_, static_cast<float>(width_), static_cast<float>(height_));
    // Refilling the buffers the frame shown last still draws from would wait for it; this
    // frame takes the other set. The buffers grow to the largest frame and are refilled in
    // place after that.
    set_ = (set_ + 1) % kBufferSets;
    gl_.BindVertexArray(vao_[set_]);
    const size_t vb = batch_.vertices().size() * sizeof(GlSpriteBatch::Vertex);
    const size_t ib = batch_.indices().size() * sizeof(uint32_t);
    gl_.BindBuffer(GL_ARRAY_BUFFER, vbo_[set_]);
    if (vb > vboBytes_[set_]) {
        vboBytes_[set_] = std::max(vb, vboBytes_[set_] * 2);
        gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboBytes_[set_]), nullptr, GL_STREAM_DRAW);
    }
    gl_.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vb), batch_.vertices().data());
    if (ib > iboBytes_[set_]) {
        iboBytes_[set_] = std::max(ib, iboBytes_[set_] * 2);
        gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(iboBytes_[set_]), nullptr,
                       GL_STREAM_DRAW);
    }
    gl_.BufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ib), batch_.indices().data());
    for (const GlSpriteBatch::Run& r : batch_.runs()) {
        const PixelBox c = r.clip.Intersect({0, 0, width_, height_});
        if (c.empty()) continue;
        // The scissor counts rows from the bottom.
        gl_.Scissor(c.x0, height_ - c.y1, c.x1 - c.x0, c.y1 - c.y0);
        gl_.BindTexture(GL_TEXTURE_2D, pages_[static_cast<size_t>(r.page)]);
        gl_.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(r.indexCount), GL_UNSIGNED_INT,
                         reinterpret_cast<void*>(static_cast<uintptr_t>(r.firstIndex) * sizeof(uint32_t)));
        ++drawCalls_;
    }
}

bool GlBackend::Present() {
    if (recording_) End();
    if (skipped_) return false;
    SDL_GL_MakeCurrent(window_, context_);
    if (!offscreen_) SDL_GL_SwapWindow(window_);
    // Showing a frame need not wait until it is drawn (a pbuffer shows nothing), and a
    // driver may queue frames without end or, a software one, drop those it was not made to
    // finish. This frame starts drawing now; the one before must be drawn before the game
    // goes on, so the next frame is built while this one is drawn, and no further ahead.
    const GLsync drawn = gl_.FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    gl_.Flush();
    if (inFlight_) {
        constexpr GLuint64 kSecond = 1000000000ull;  // a card that hangs must not hang the game
        gl_.ClientWaitSync(inFlight_, 0, kSecond);
        gl_.DeleteSync(inFlight_);
    }
    inFlight_ = drawn;
    return true;
}

void GlBackend::Finish() {
    SDL_GL_MakeCurrent(window_, context_);
    gl_.Finish();
}

bool GlBackend::ReadPixels(std::vector<uint32_t>& pixels) {
    if (recording_) End();
    if (!drawn_) return false;
    // A window's back buffer holds nothing defined after a frame was shown: an unchanged
    // frame that was not drawn is drawn now to be read.
    if (skipped_ && !offscreen_) Draw();
    SDL_GL_MakeCurrent(window_, context_);
    if (offscreen_) gl_.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    pixels.assign(static_cast<size_t>(width_) * height_, 0u);
    gl_.PixelStorei(GL_PACK_ROW_LENGTH, 0);
    gl_.ReadPixels(0, 0, width_, height_, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels.data());
    if (gl_.GetError() != GL_NO_ERROR) return false;
    // GL's rows run from the bottom; every pixel lies over the opaque background.
    for (int y = 0; y < height_ / 2; ++y)
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(y) * width_,
                         pixels.begin() + static_cast<std::ptrdiff_t>(y + 1) * width_,
                         pixels.begin() + static_cast<std::ptrdiff_t>(height_ - 1 - y) * width_);
    for (uint32_t& p : pixels) p |= 0xff000000u;
    return true;
}

}  // namespace sv
