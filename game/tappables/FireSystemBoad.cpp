#include "game/tappables/FireSystemBoad.h"

#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/SceneNames.h"
#include "game/tappables/TappableKit.h"

namespace sv {

SV_REGISTER_COMPONENT(FireSystemBoad);

namespace {

// The rooms of the nozzle and of the message button lie beside this one, so they are reached
// through reflection: the component by its registered name, a field by its name.
constexpr std::string_view kNozzleType = "AttacherObjects";
constexpr std::string_view kNozzleLineField = "thread";
constexpr std::string_view kMessageButtonType = "MyButton";

Component* ComponentNamed(const SceneObject& o, std::string_view type) {
    for (const auto& c : o.components())
        if (!c->destroyPending() && c->typeName() == type) return c.get();
    return nullptr;
}

// The hose line of the nozzle named "Nozal", or null when there is no such nozzle (the
// dispatch then goes on without the hose steps).
SceneObject* NozzleLine(const Engine& engine) {
    const SceneObject* nozzle = engine.FindObject(SceneNames::Object::kNozzle);
    const Component* attacher = nozzle ? ComponentNamed(*nozzle, kNozzleType) : nullptr;
    const FieldInfo* field = attacher ? attacher->type()->FindField(kNozzleLineField) : nullptr;
    if (!field) return nullptr;
    const Value line = field->get(*attacher);
    const auto* handle = line.tryAs<Handle<SceneObject>>();
    return handle ? handle->get() : nullptr;
}

}  // namespace

void FireSystemBoad::Reflect(TypeBuilder& t) {
    WaterTankSpray::Reflect(t);
    t.Field("Alarm", &FireSystemBoad::Alarm).Field("VanBtn", &FireSystemBoad::VanBtn);
    t.Method("VanButtonPressed", &FireSystemBoad::VanButtonPressed).Method("Delay", &FireSystemBoad::Delay);
}

void FireSystemBoad::VanButtonPressed() {
    if (TappableKit::GamePaused()) return;
    SceneObject* button = VanBtn.get();
    if (button) button->SetActive(false);
    Animator* lights = Alarm ? Alarm->GetComponent<Animator>() : nullptr;
    if (lights) lights->Play("VLights");
    if (button)
        if (Component* feedback = ComponentNamed(*button, kMessageButtonType)) feedback->SetEnabled(false);
    Engine& engine = object().engine();
    hiddenLines_.clear();
    for (SceneObject* line : {NozzleLine(engine), engine.FindObject(SceneNames::Object::kHoseLine)})
        if (line && line->activeSelf()) {
            line->SetActive(false);
            hiddenLines_.push_back(line->handle());
        }
    if (lights) lights->SetEnabled(true);
    if (Van)
        if (Animator* drive = Van->GetComponent<Animator>()) drive->SetEnabled(true);
    CallLater("Delay", kDispatchDelay);
}

void FireSystemBoad::Delay() {
    if (SceneObject* van = Van.get()) {
        const auto& parts = van->transform().children();
        if (parts.size() > 2) {
            if (AudioSource* engineSound = parts[2]->GetComponent<AudioSource>()) engineSound->volume = 0.f;
            if (AudioSource* own = object().GetComponent<AudioSource>()) own->volume = 0.f;
        }
    }
    // A hidden object is not found by name any more, so the lines come back by what the
    // dispatch hid (and the nozzle's own line, however it was hidden).
    if (SceneObject* line = NozzleLine(object().engine())) line->SetActive(true);
    for (const Handle<SceneObject>& h : hiddenLines_)
        if (SceneObject* line = h.get()) line->SetActive(true);
    hiddenLines_.clear();
}

}  // namespace sv
