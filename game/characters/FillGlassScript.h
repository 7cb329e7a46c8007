#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"

namespace sv {

class SpriteRenderer;
class TypeBuilder;

// A glass whose liquid (its first child, a sliced sprite whose height is the level) fills
// step by step while the scene's control asks for it, remembers the level in the settings
// store under the liquid object's name and whether it is full under the glass's name, and
// becomes draggable once full. Beside the glass's Interactable and its filling sound.
class FillGlassScript : public Component {
public:
    float maxHeightForLiquid = 1.f;  // level of a full glass (sprite size units)
    float liquidOffset = 0.25f;      // level added per step (one step every 0.1 s)
    bool isGlassFull = false;
    bool hasLiquid = false;
    Handle<SceneObject> liquid;
    float yFill = 0.f;  // level reached by the last step

    // Starts filling (ignored while filling or while the glass is carried).
    void FillGlassWithLiquid();
    // Stops filling and stores the level reached; a full glass becomes draggable.
    void DonotFillGlassWithLiquid();
    // Drunk: level 0, no longer full (the stored level is left as it is).
    void Emptied();
    // The liquid's level (sprite size units); 0 without a liquid sprite.
    float LiquidHeight() const;

    static void Reflect(TypeBuilder& t);

protected:
    void BeforeFirstFrame() override;

private:
    SpriteRenderer* LiquidSprite() const;
    void SetLiquidHeight(float h);
    Sequence Fill(bool delayed);
    void StopFilling();

    bool filling_ = false;
};

}  // namespace sv
