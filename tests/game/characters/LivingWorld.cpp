/*
 * Supplies the steps the living-scene tests share: loading, finding a position, dragging, and
 * counting effect sounds. Effects keeps its counts from one During call to the next, so a test
 * that wants a fresh count needs a new object.
 */
#include "LivingWorld.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"

namespace sv::characters_test {

void Effects::During(CharactersWorld& cw, double seconds) {
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) {
        cw.w.Step();
        const AudioSystem* audio = AudioSystem::current();
        if (!audio) continue;
        for (const AudioVoice& v : audio->voices()) {
            const AudioSource* s = v.source.get();
            if (!v.oneShot || !s || s->object().name() != "Effects" || !v.clip) continue;
            // A voice can be listed for many frames, so its id counts only once; the same clip
            // started twice has two ids and counts 2.
            if (seen_.insert(v.id).second) ++heard_[v.clip->path()];
        }
    }
}

int Effects::Count(const std::string& path) const {
    const auto it = heard_.find(path);
    return it == heard_.end() ? 0 : it->second;
}

Vec2 At(CharactersWorld& cw, const std::string& name) {
    return cw.Obj(name).transform().position().xy();
}

void DragTo(CharactersWorld& cw, const std::string& name, Vec2 to, double settle) {
    cw.w.DragFinger(0, At(cw, name), to, 6);
    cw.w.Advance(settle);
}

void LoadLiving(CharactersWorld& cw) {
    cw.Load("living");
    cw.w.Step();
}

}  // namespace sv::characters_test
