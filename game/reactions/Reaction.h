#pragma once
#include <cassert>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/AxisBox.h"
#include "engine/render/Presentation.h"
#include "engine/render/RenderModule.h"

namespace sv {

class SpriteRenderer;
class TypeBuilder;

// What every reaction shares: it shows itself as a draw-time effect on its object's drawing
// (never on the transform or the renderers' fields), may play one of its sounds when it
// starts, and keeps its own clock of game time, so that starting again restarts it rather
// than adding a second one on top. A reaction is stepped (Present, once a frame after the
// late step) only while it is awake: it wakes when something starts it and sleeps once it
// is at rest, so that the many at rest cost nothing. A short one that is a function of its
// own progress alone plays a curve instead, which the presentation works out by itself.
class Reaction : public Component {
public:
    // Played in turn, one each time the reaction starts; none plays when empty.
    std::vector<std::shared_ptr<const AudioClip>> sounds;
    float volume = 1.f;  // 0..1, of the sound service's effect channel

    static void Reflect(TypeBuilder& t);

protected:
    void WhenDisabled() override;

    // Steps the reaction once a frame from now on (nothing when it is awake already).
    void Wake();
    // Stops stepping it; its effects stay as they are (Hide them first).
    void Sleep();
    // Once a frame while awake, after every component's late step. A reaction that only
    // plays curves is never woken, and needs none.
    virtual void Present() {}

    // How many effects one reaction can keep at once (a body and a face, say).
    static constexpr int kSlots = 2;
    // Shows `effect` on the object `on` (this component's own object when null) as `kind`
    // (a literal); `slot` (below kSlots) tells apart two effects one reaction keeps.
    void Show(const char* kind, const DrawEffect& effect, SceneObject* on = nullptr, int slot = 0) {
        assert(slot >= 0 && slot < kSlots);
        // Every frame of a running reaction: the same kind (the same literal) on the same
        // target only needs the new effect written.
        if ((slotsShown_ & (1 << slot)) && kinds_[slot] == kind)
            if (RenderModule* render = RenderModule::current())
                if (render->presentation().Update(hints_[slot], Owner(slot), (on ? *on : object()).handleId(),
                                                  effect))
                    return;
        ShowAnew(kind, effect, on, slot);
    }
    // Plays `curve` from now on the object `on` (this component's own object when null) as
    // `kind`, in `slot` as for Show: the presentation works out its effect every frame and
    // ends it, so that the reaction needs no waking (playing it again restarts it).
    void Play(const char* kind, const EffectCurve& curve, SceneObject* on = nullptr, int slot = 0);
    // Ends the effect in `slot`.
    void Hide(int slot = 0);
    // Plays the next of `sounds` on the effect channel.
    void PlayNextSound();
    // Plays `clip` (nothing when null) on the effect channel at `gain` (0..1).
    static void PlayClip(const std::shared_ptr<const AudioClip>& clip, float gain);
    // The world box around what `of` (this object when null) and its active children draw
    // with sprites; the transform's position when nothing is drawn.
    AxisBox DrawnBounds(const SceneObject* of = nullptr) const;
    // Where `of` (this object when null) stands: its world position, the foot of its drawing
    // in this game's content, and so the point a squash or a turn keeps in place.
    Vec2 Anchor(const SceneObject* of = nullptr) const {
        return (of ? *of : object()).transform().position().xy();
    }
    // True while the player carries this object.
    bool Carried() const;
    // 0..1 from the object's name (as it was when first asked): a fixed phase, so that two
    // of a kind do not move in step.
    float NamePhase() const;
    // For motion a reaction keeps up by itself at rest (a breath, a bob): true when it is to
    // be shown anew this frame, kAmbientRate times a second of game time. A drift of a few
    // pixels a second moves less than a pixel a step and looks as smooth (drawn films show
    // 12 to 24 pictures a second); on the other frames it changes no pixel, so a window left
    // alone redraws nothing then. What answers a touch is shown every frame.
    bool AmbientFrame() {
        const auto tick = static_cast<long long>(Time::time() * kAmbientRate);
        if (tick == ambientTick_) return false;
        ambientTick_ = tick;
        return true;
    }
    static constexpr double kAmbientRate = 20.0;

private:
    // The sprites of one object's tree, found again only when the hierarchy changes.
    struct Sprites {
        const SceneObject* of = nullptr;
        uint64_t stamp = 0;
        std::vector<Handle<SpriteRenderer>> list;
    };
    // Steps the reaction for the presentation. A member rather than a second base: components
    // are told apart by casts every frame, and a single chain of bases keeps those quick.
    struct Stepper : Presenter {
        explicit Stepper(Reaction& r) : reaction(r) {}
        void Present() override { reaction.Present(); }
        Reaction& reaction;
    };
    const void* Owner(int slot) const { return reinterpret_cast<const char*>(this) + slot; }
    // Show's first frame of an effect, or after the presentation moved it.
    void ShowAnew(const char* kind, const DrawEffect& effect, SceneObject* on, int slot);
    // Notes that `slot` shows `kind`, so that Show's next frame only updates it and Hide ends it.
    void Shown(const char* kind, int slot) {
        kinds_[slot] = kind;
        slotsShown_ |= 1 << slot;
    }
    // What a running reaction reads every frame first, side by side; what it reads now and
    // then after.
    Stepper stepper_{*this};
    int slotsShown_ = 0;              // bit per slot shown
    size_t hints_[kSlots] = {};       // where each slot's effect is in the presentation
    const char* kinds_[kSlots] = {};  // each slot's kind as last set
    long long ambientTick_ = -1;      // AmbientFrame's last tick
    mutable Sprites sprites_[2];      // this object's, another's
    size_t nextSound_ = 0;
    mutable float phase_ = -1.f;  // NamePhase, once known
};

// One run of a short reaction: started, restarted, or idle; its progress goes 0 to 1 over
// `seconds` of game time.
class ReactionClock {
public:
    // (Re)starts now.
    void Start() { start_ = Time::time(); }
    void Stop() { start_ = -1.0; }
    bool running() const { return start_ >= 0.0; }
    // 0..1 of `seconds` since the start; stops itself and returns -1 once past the end.
    float Progress(float seconds) {
        if (!running()) return -1.f;
        const float t = seconds > 0.f ? Elapsed() / seconds : 1.f;
        if (t >= 1.f) {
            Stop();
            return -1.f;
        }
        return t;
    }
    // Seconds since the start (0 when idle).
    float Elapsed() const { return running() ? static_cast<float>(Time::time() - start_) : 0.f; }

private:
    double start_ = -1.0;
};

}  // namespace sv
