#include "engine/render/RenderModule.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Drawable.h"
#include "engine/render/GuiDrawer.h"

namespace sv {

RenderModule::RenderModule() {
    drawables_.reserve(1024);
    reorder_.reserve(1024);
    walk_.reserve(256);
    gui_.reserve(16);
    guiTextures_.reserve(16);
}

RenderModule::~RenderModule() {
    // Anything still alive must not call back into a module that is gone.
    for (Drawable* d : drawables_) d->module_ = nullptr;
    for (GuiDrawer* g : guiDrawers_) g->module_ = nullptr;
}

void RenderModule::AddDrawable(Drawable& d) {
    d.module_ = this;
    d.serial_ = nextSerial_++;
    d.slot_ = static_cast<uint32_t>(drawables_.size());
    drawables_.push_back(&d);
}

void RenderModule::RemoveDrawable(Drawable& d) {
    assert(d.slot_ < drawables_.size() && drawables_[d.slot_] == &d);
    // Swap with the last: the order only seeds next frame's sort.
    Drawable* last = drawables_.back();
    drawables_[d.slot_] = last;
    last->slot_ = d.slot_;
    drawables_.pop_back();
    d.module_ = nullptr;
}

void RenderModule::AddGuiDrawer(GuiDrawer& g) {
    g.module_ = this;
    guiDrawers_.push_back(&g);
}

void RenderModule::RemoveGuiDrawer(GuiDrawer& g) {
    // Keeps creation order: GUI drawers are few and come and go with scenes.
    std::erase(guiDrawers_, &g);
    g.module_ = nullptr;
}

bool RenderModule::FirstReportOfUnknownLayer(std::string_view name) {
    return reportedLayers_.insert(std::string(name)).second;
}

void RenderModule::GuiStage(Engine&) {
    presentation_.StepPresenters();
    gui_.clear();
    guiTextures_.clear();
    guiColor_ = Color::White();
    guiDepth_ = 0;
    inGuiPass_ = true;
    // Index loop: a drawer may create another one while it draws.
    for (size_t i = 0; i < guiDrawers_.size(); ++i)
        if (guiDrawers_[i]->isActiveAndEnabled()) guiDrawers_[i]->DrawGui();
    inGuiPass_ = false;
}

void RenderModule::AddGuiTexture(const AxisBox& rect, std::shared_ptr<const TextureAsset> texture) {
    GuiItem item;
    item.entry.kind = DrawKind::GuiTexture;
    item.entry.space = DrawSpace::Screen;
    item.entry.rect = rect;
    item.entry.color = guiColor_;
    item.entry.texture = texture.get();
    item.entry.guiDepth = guiDepth_;
    item.seq = static_cast<uint32_t>(gui_.size());
    gui_.push_back(item);
    guiTextures_.push_back(std::move(texture));
}

void RenderModule::PresentStage(Engine& engine) {
    BuildDrawList(engine);
}

void RenderModule::NumberHierarchy(Engine& engine) {
    // Depth-first over the active objects: a parent draws before its children, and earlier
    // siblings before later ones, when their layers and orders are equal. The numbers only
    // change with the hierarchy.
    if (engine.hierarchyStamp() == numberedStamp_) return;
    numberedStamp_ = engine.hierarchyStamp();
    uint32_t next = 0;
    walk_.clear();
    const auto& roots = engine.roots();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) walk_.push_back(*it);
    while (!walk_.empty()) {
        SceneObject* o = walk_.back();
        walk_.pop_back();
        if (!o->activeInHierarchy()) continue;
        const uint32_t slot = o->handleId().index;
        if (slot >= hierarchy_.size()) hierarchy_.resize(std::max<size_t>(slot + 1, hierarchy_.size() * 2));
        hierarchy_[slot] = next++;
        const auto& children = o->transform().children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) walk_.push_back(*it);
    }
}

namespace {
// Asks for the cache lines of the first `bytes` of `p`.
inline void Prefetch(const void* p, int bytes) {
    for (int at = 0; at < bytes; at += 64) __builtin_prefetch(static_cast<const char*>(p) + at);
}
}  // namespace

void RenderModule::AddShadow(const DrawEntry& copy, const Presentation::Shadow& shadow, uint32_t behind) {
    // Two dark copies of the silhouette, the wider one fainter, read as a soft edge.
    for (int i = 0; i < 2; ++i) {
        DrawEntry& s = list_.Begin();
        s = copy;
        s.source = nullptr;
        s.color = Color{0.1f, 0.08f, 0.12f, copy.color.a * shadow.alpha * (i == 0 ? 0.6f : 0.4f)};
        const float grow = i == 0 ? 1.f : 1.05f;
        const Vec2 c = copy.transform.Apply((copy.rect.min + copy.rect.max) * 0.5f);
        const Affine2 around{grow,
                             0.f,
                             0.f,
                             grow * 0.9f,
                             c.x * (1.f - grow) + shadow.offset.x,
                             c.y * (1.f - grow * 0.9f) + shadow.offset.y};
        s.transform = around * copy.transform;
        list_.Commit(behind, static_cast<uint32_t>(i));
    }
}

void RenderModule::BuildDrawList(Engine& engine) {
    list_.Clear(screenSize_);
    list_.SetBackdrop(backdrop_);
    NumberHierarchy(engine);
    // (Every drawn object has a place in the hierarchy's numbering.)
    const bool present = presentation_.BeginFrame(engine.hierarchyStamp(), Time::time(), hierarchy_.size());
    const size_t n = drawables_.size();
    for (size_t i = 0; i < n; ++i) {
        // The drawables live all over the heap: ask for the next ones' memory early.
        if (i + 16 < n) Prefetch(drawables_[i + 16], 192);
        // (A drawable never attached, such as the content check's prototype of its type, has
        // no object.)
        if (i + 8 < n && drawables_[i + 8]->attached()) Prefetch(&drawables_[i + 8]->object(), 256);
        Drawable* d = drawables_[i];
        if (!d->isActiveAndEnabled()) continue;
        DrawEntry& e = list_.Begin();
        e.source = d;
        if (!d->FillDraw(list_, e)) {
            list_.Cancel();
            continue;
        }
        Presentation::Shadow shadow;
        if (present && e.space == DrawSpace::World && e.kind == DrawKind::Sprite)
            shadow = presentation_.Apply(d->object().handleId().index, e.transform);
        // Several drawables on one object keep the order of their creation, which is the
        // order of its components. Odd numbers: a shadow sorts just behind what casts it.
        const uint32_t h = hierarchy_[d->object().handleId().index] * 2;
        if (shadow.alpha > 0.f) {
            // The shadow goes in first, so that a still scene's list stays in sorted order.
            const DrawEntry drawn = e;
            list_.Cancel();
            AddShadow(drawn, shadow, h);
            list_.Add(drawn, h + 1, d->serial_);
            continue;
        }
        list_.Commit(h + 1, d->serial_);
    }
    list_.Sort();

    // Keep the drawables in this frame's draw order, so that a scene that did not change
    // comes out of the next frame's loop already sorted.
    reorder_.clear();
    for (size_t i = 0; i < list_.size(); ++i) {
        if (!list_[i].source) continue;  // a shadow
        auto* d = static_cast<Drawable*>(const_cast<Component*>(list_[i].source));
        d->slot_ = UINT32_MAX;  // taken
        reorder_.push_back(d);
    }
    for (Drawable* d : drawables_)
        if (d->slot_ != UINT32_MAX) reorder_.push_back(d);
    drawables_.swap(reorder_);
    for (size_t i = 0; i < drawables_.size(); ++i) drawables_[i]->slot_ = static_cast<uint32_t>(i);

    std::sort(gui_.begin(), gui_.end(), [](const GuiItem& a, const GuiItem& b) {
        return a.entry.guiDepth != b.entry.guiDepth ? a.entry.guiDepth > b.entry.guiDepth : a.seq < b.seq;
    });
    for (const GuiItem& g : gui_) list_.AddOnTop(g.entry);
}

}  // namespace sv
