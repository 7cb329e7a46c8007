#pragma once
#include <cstdint>
#include <memory>

#include "engine/assets/TextureAsset.h"
#include "engine/core/Handle.h"
#include "engine/core/ProgramState.h"
#include "engine/render/GuiDrawer.h"

namespace sv {

class TypeBuilder;

// A full-screen cover drawn in the GUI pass over everything. A scene starts covered and
// clears; code that leaves a scene sets the direction to cover, waits FadingSpeed real
// seconds and loads the next scene. The newest fader is `instance`.
class ScreenFader : public GuiDrawer {
public:
    static inline Handle<ScreenFader> instance;
    static constexpr float kDefaultFadingSpeed = 0.8f;  // opacity per real second

    std::shared_ptr<const TextureAsset> FadingTexture;  // the cover, stretched over the screen
    float FadingSpeed = kDefaultFadingSpeed;            // opacity per real second
    float a = 1.f;                                      // opacity now, 0 clear to 1 covered
    int Depth = -1000;                                  // GUI depth (lower draws in front)
    int FadingDirection = -1;                           // -1 towards clear, 1 towards covered

    // Steps the opacity (once per frame) and draws the cover.
    void DrawGui() override;

    // Forgets `instance` (each new world does).
    static void ResetStatics();
    // The statics by name, for the state dump.
    static ProgramState::Fields ReadStatics();
    static void Reflect(TypeBuilder& t);

protected:
    void AtCreation() override;

private:
    uint64_t steppedFrame_ = UINT64_MAX;  // the frame whose fade step has been taken
};

}  // namespace sv
