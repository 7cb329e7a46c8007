#include "engine/render/SoftFrame.h"

#include <algorithm>
#include <cassert>

#include "engine/render/RenderWorkers.h"

namespace sv {

namespace {
// How far ahead in the last frame a primitive is looked for when the two frames part ways.
constexpr size_t kLookAhead = 64;
// Pixels of region that make waking one more helper thread worth it.
constexpr long kPixelsPerHelper = 64 * 1024;
// Pieces of work for each thread, and the narrowest piece, in tiles.
constexpr size_t kPiecesPerThread = 4;
constexpr int kMinPieceTiles = 4;
}  // namespace

SoftFrame::SoftFrame(int threads) : workers_(std::make_unique<RenderWorkers>(threads)) {}

SoftFrame::~SoftFrame() = default;

int SoftFrame::threads() const {
    return workers_->threads();
}

void SoftFrame::Begin(int width, int height, uint32_t background) {
    assert(!recording_ && "Begin twice without End");
    recording_ = true;
    width = std::max(1, width), height = std::max(1, height);
    if (width != width_ || height != height_) {
        width_ = width, height_ = height;
        pixels_.assign(static_cast<size_t>(width_) * height_, background);
        tilesX_ = (width_ + kTile - 1) / kTile;
        tilesY_ = (height_ + kTile - 1) / kTile;
        dirty_.assign(static_cast<size_t>(tilesX_) * tilesY_, 0);
        invalid_ = true;
    }
    background_ = background;
    previous_.swap(current_);
    current_.clear();
}

void SoftFrame::AddQuad(const SoftImage* image, Vec2 p0, Vec2 p1, Vec2 p3, Vec2 t0, Vec2 t1, Vec2 t3,
                        uint32_t color, const PixelBox& clip) {
    assert(recording_);
    // Made in place: a primitive is large enough that a copy of each shows in a frame.
    const PixelBox c = clip.Intersect({0, 0, width_, height_});
    if (!SoftRaster::Quad(image, p0, p1, p3, t0, t1, t3, color, c, current_.emplace_back(), clipToContent_))
        current_.pop_back();
}

void SoftFrame::AddTriangle(const SoftImage* image, const SoftVertex& a, const SoftVertex& b,
                            const SoftVertex& c, const PixelBox& clip) {
    assert(recording_);
    const PixelBox cut = clip.Intersect({0, 0, width_, height_});
    if (!SoftRaster::Triangle(image, a, b, c, cut, current_.emplace_back(), clipToContent_)) current_.pop_back();
}

void SoftFrame::Mark(const PixelBox& b) {
    if (b.empty()) return;
    changed_.push_back(b);
    for (int ty = b.y0 / kTile; ty <= (b.y1 - 1) / kTile; ++ty)
        std::fill_n(dirty_.begin() + ty * tilesX_ + b.x0 / kTile, (b.x1 - 1) / kTile - b.x0 / kTile + 1, 1);
}

void SoftFrame::End() {
    assert(recording_);
    recording_ = false;
    changed_.clear();
    std::fill(dirty_.begin(), dirty_.end(), 0);
    const bool whole = invalid_ || fullRedraw_ || background_ != lastBackground_;
    invalid_ = false;
    lastBackground_ = background_;
    if (whole) {
        Mark({0, 0, width_, height_});
    } else {
        // The frames side by side, in order: what both have in the same order stays; the
        // rest dirties its bounds. Matching in order keeps a change of the drawing order
        // (one sprite moved in front of another) from passing as no change.
        size_t i = 0;
        for (const SoftPrimitive& p : current_) {
            size_t k = i;
            const size_t stop = std::min(previous_.size(), i + kLookAhead);
            while (k < stop && previous_[k].hash != p.hash) ++k;
            if (k == stop) {
                Mark(p.bounds);
                continue;
            }
            for (; i < k; ++i) Mark(previous_[i].bounds);
            ++i;
        }
        for (; i < previous_.size(); ++i) Mark(previous_[i].bounds);
    }

    // Runs of dirty tiles, row by row of tiles; a run just below one of the same columns joins it.
    items_.clear();
    region_.clear();
    for (int ty = 0; ty < tilesY_; ++ty) {
        const int y0 = ty * kTile, y1 = std::min(height_, y0 + kTile);
        for (int tx = 0; tx < tilesX_;) {
            if (!dirty_[static_cast<size_t>(ty) * tilesX_ + tx]) {
                ++tx;
                continue;
            }
            const int start = tx;
            while (tx < tilesX_ && dirty_[static_cast<size_t>(ty) * tilesX_ + tx]) ++tx;
            const PixelBox run{start * kTile, y0, std::min(width_, tx * kTile), y1};
            items_.push_back({run});
            auto above = std::find_if(region_.begin(), region_.end(), [&](const PixelBox& r) {
                return r.y1 == y0 && r.x0 == run.x0 && r.x1 == run.x1;
            });
            if (above != region_.end())
                above->y1 = y1;
            else
                region_.push_back(run);
        }
    }
    // The edges around their images' content only for the primitives drawn again: a frame
    // that changed in a corner does not pay for them on the others.
    if (!region_.empty())
        for (SoftPrimitive& p : current_) {
            if (!p.contentPending) continue;
            for (const PixelBox& r : region_)
                if (p.bounds.Overlaps(r)) {
                    SoftRaster::ClipToContent(p);
                    break;
                }
        }
    // A helper for every so many pixels to draw: a small region is drawn sooner by one thread
    // than by several woken for it.
    long area = 0;
    for (const Item& item : items_)
        area += static_cast<long>(item.box.x1 - item.box.x0) * (item.box.y1 - item.box.y0);
    const int threads = static_cast<int>(std::min<long>(workers_->threads(), 1 + area / kPixelsPerHelper));
    if (threads > 1) Balance(threads);
    workers_->Run(
        static_cast<int>(items_.size()),
        [](void* self, int i) { static_cast<SoftFrame*>(self)->DrawItem(i); }, this, threads);
}

void SoftFrame::Balance(int threads) {
    // Enough pieces that the last one to finish holds up the others only a little: long runs
    // are cut across, at whole tiles.
    const size_t want = static_cast<size_t>(threads) * kPiecesPerThread;
    if (items_.size() < want) {
        const int parts = static_cast<int>((want + items_.size() - 1) / items_.size());
        const size_t n = items_.size();
        for (size_t i = 0; i < n; ++i) {
            const PixelBox run = items_[i].box;
            const int tiles = (run.x1 - run.x0 + kTile - 1) / kTile;
            const int k = std::clamp(tiles / kMinPieceTiles, 1, parts);
            for (int j = 0; j < k; ++j) {
                PixelBox piece = run;
                piece.x0 = run.x0 + tiles * j / k * kTile;
                piece.x1 = j + 1 == k ? run.x1 : run.x0 + tiles * (j + 1) / k * kTile;
                if (j == 0)
                    items_[i].box = piece;
                else
                    items_.push_back({piece});
            }
        }
    }
    // The dearest first, so that the cheap ones fill the gaps at the end. What a piece costs:
    // the pixels of each primitive over it, a sampled image several times a copy or a fill.
    for (Item& item : items_) {
        item.cost = 0;
        for (const SoftPrimitive& p : current_) {
            const PixelBox o = p.bounds.Intersect(item.box);
            if (o.empty()) continue;
            const long px = static_cast<long>(o.x1 - o.x0) * (o.y1 - o.y0);
            item.cost += p.image && !p.aligned ? 4 * px : px;
        }
    }
    // Not a stable sort: its buffer would be an allocation every frame.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.cost != b.cost) return a.cost > b.cost;
        return a.box.y0 != b.box.y0 ? a.box.y0 < b.box.y0 : a.box.x0 < b.box.x0;
    });
}

void SoftFrame::DrawItem(int i) {
    const PixelBox& box = items_[static_cast<size_t>(i)].box;
    bool first = true;
    for (const SoftPrimitive& p : current_) {
        if (!p.bounds.Overlaps(box)) continue;
        // Under an opaque backdrop that covers it the background would never show.
        if (first && !(copyOpaque_ && SoftRaster::Covers(p, box)))
            SoftRaster::Clear(pixels_.data(), width_, box, background_);
        first = false;
        SoftRaster::Fill(p, pixels_.data(), width_, box, copyOpaque_, vectorized_);
    }
    if (first) SoftRaster::Clear(pixels_.data(), width_, box, background_);
}

}  // namespace sv
