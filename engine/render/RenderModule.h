#pragma once
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/TextureAsset.h"
#include "engine/core/CurrentInstance.h"
#include "engine/core/EngineModule.h"
#include "engine/render/DrawList.h"
#include "engine/render/Presentation.h"

namespace sv {

class Drawable;
class GuiDrawer;
class SceneObject;

// The rendering room: keeps every drawable and GUI drawer, runs the GUI pass in the GUI
// stage and builds the draw list in the present stage of every frame.
class RenderModule : public EngineModule, public CurrentInstance<RenderModule> {
public:
    RenderModule();
    ~RenderModule() override;

    // The module of the running engine, or null.

    // The draw list of the last frame.
    const DrawList& drawList() const { return list_; }
    // The screen (window) size in pixels; 1920x1080 until the frontend says otherwise.
    Vec2 screenSize() const { return screenSize_; }
    void SetScreenSize(Vec2 pixels) { screenSize_ = pixels; }

    // Rebuilds the draw list from the scene as it is now (the present stage does this).
    void BuildDrawList(Engine& engine);

    void GuiStage(Engine& engine) override;
    void PresentStage(Engine& engine) override;

    // True the first time an unknown sorting layer `name` is reported to this engine, so
    // that it is logged once.
    bool FirstReportOfUnknownLayer(std::string_view name);

    // Bookkeeping of Drawable and GuiDrawer (they call these themselves).
    void AddDrawable(Drawable& d);
    void RemoveDrawable(Drawable& d);
    void AddGuiDrawer(GuiDrawer& g);
    void RemoveGuiDrawer(GuiDrawer& g);
    // The colour the frontend shows around the picture (black unless a Backdrop says).
    void SetBackdrop(Color c) { backdrop_ = c; }
    // The draw-time effects on objects' drawings (see Presentation).
    Presentation& presentation() { return presentation_; }
    const Presentation& presentation() const { return presentation_; }
    // Number of drawables that exist (active or not).
    size_t drawableCount() const { return drawables_.size(); }

private:
    friend class Gui;
    struct GuiItem {
        DrawEntry entry;
        uint32_t seq;
    };
    void NumberHierarchy(Engine& engine);
    uint64_t numberedStamp_ = 0;  // the engine's hierarchy stamp when last numbered
    void AddGuiTexture(const AxisBox& rect, std::shared_ptr<const TextureAsset> texture);

    // Adds the shadow of the entry `e`, sorted at hierarchy number `behind`.
    void AddShadow(const DrawEntry& e, const Presentation::Shadow& shadow, uint32_t behind);

    DrawList list_;
    Presentation presentation_;
    Color backdrop_ = Color::Black();
    Vec2 screenSize_{1920.f, 1080.f};
    std::vector<Drawable*> drawables_;  // last frame's draw order first
    uint32_t nextSerial_ = 0;
    std::vector<Drawable*> reorder_;
    std::vector<uint32_t> hierarchy_;  // depth-first position, by scene object slot
    std::vector<SceneObject*> walk_;
    std::vector<GuiDrawer*> guiDrawers_;  // creation order
    std::vector<GuiItem> gui_;
    std::vector<std::shared_ptr<const TextureAsset>> guiTextures_;  // kept alive until drawn
    Color guiColor_ = Color::White();
    int guiDepth_ = 0;
    bool inGuiPass_ = false;
    std::set<std::string, std::less<>> reportedLayers_;
};

}  // namespace sv
