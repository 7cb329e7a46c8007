#include "game/flow/ScreenFader.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Gui.h"

namespace sv {

SV_REGISTER_COMPONENT(ScreenFader);
SV_REGISTER_PROGRAM_STATE(ScreenFader);

void ScreenFader::Reflect(TypeBuilder& t) {
    t.Field("FadingTexture", &ScreenFader::FadingTexture)
        .Field("FadingSpeed", &ScreenFader::FadingSpeed)
        .Field("a", &ScreenFader::a)
        .Field("Depth", &ScreenFader::Depth)
        .Field("FadingDirection", &ScreenFader::FadingDirection);
}

void ScreenFader::ResetStatics() {
    instance.reset();
}

ProgramState::Fields ScreenFader::ReadStatics() {
    ProgramState::Fields f{{"instance", Value(Handle<Component>(instance))}};
    if (const ScreenFader* fader = instance.get()) {
        f.emplace_back("a", fader->a);
        f.emplace_back("FadingDirection", fader->FadingDirection);
    }
    return f;
}

void ScreenFader::AtCreation() {
    instance = this;
}

void ScreenFader::DrawGui() {
    // The fade is stepped once per frame and in real time: extra GUI passes must not speed
    // it up, and a prompt that stops time soon after a scene starts must not leave the cover
    // frozen half-way over it. Callers wait FadingSpeed real seconds, so real time it is.
    if (steppedFrame_ != Time::frameCount()) {
        steppedFrame_ = Time::frameCount();
        a = std::clamp(a + static_cast<float>(FadingDirection) * FadingSpeed * Time::unscaledDeltaTime(), 0.f,
                       1.f);
    }
    Color c = Gui::color();
    c.a = a;
    Gui::SetColor(c);
    Gui::SetDepth(Depth);
    const Vec2 screen = Gui::screenSize();
    Gui::DrawTexture(AxisBox{{0.f, 0.f}, {screen.x, screen.y}}, FadingTexture);
}

}  // namespace sv
