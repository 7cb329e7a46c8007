#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/render/DrawEntry.h"

namespace sv {

class DrawList;
class RenderModule;

// A component that puts something in the draw list: sprites, lines, particles and UI
// graphics. It joins the running render module when it is made and leaves when it goes;
// the module asks every active and enabled one each frame.
class Drawable : public Component {
public:
    Drawable();
    ~Drawable() override;

    // Fills `out` (already cleared, its source set) with what this component draws this
    // frame, its sorting layer and order included, and adds any points, quads or text to
    // `list`. Returns false when it draws nothing.
    virtual bool FillDraw(DrawList& list, DrawEntry& out) = 0;

private:
    friend class RenderModule;
    RenderModule* module_ = nullptr;
    uint32_t slot_ = 0;    // position in the module's list
    uint32_t serial_ = 0;  // construction order: orders the drawables of one object
};

}  // namespace sv
