/*
 * Takes the script events that have come due and hands each to the part of the engine it concerns:
 * touches and keys to the input system, clicks to the UI event system, calls to a named object,
 * dumps and screenshots to the callback that the script's runner set. A world point, click, call
 * or output that finds nothing to act on is logged with its script line and dropped, and the
 * events after it still run.
 */
#include "engine/runtime/ScriptedInput.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiEventSystem.h"

namespace sv {

void ScriptedInput::ApplyDue(double runSeconds, Engine& engine) {
    for (const InputScript::Event& e : script_.TakeDue(runSeconds)) Apply(e, engine);
}

void ScriptedInput::Apply(const InputScript::Event& e, Engine& engine) {
    const std::string where = "Input script line " + std::to_string(e.line) + ": ";
    InputSystem* input = engine.module<InputSystem>();
    switch (e.kind) {
        case InputScript::Kind::Down:
        case InputScript::Kind::Move:
        case InputScript::Kind::Up: {
            // Touches, cancels and keys are dropped without a log line when the engine has no
            // input system.
            if (!input) return;
            Vec2 p = e.point;
            if (!e.screen) {
                // World points go through the camera as it is now, as a finger on the glass would.
                const Camera* camera = Camera::main();
                if (!camera) {
                    Log::Write(where + "no main camera to place a world point on the screen");
                    return;
                }
                p = camera->WorldToScreen(e.point);
            }
            // Sources count down from the mouse's own: finger 0 gives -1, finger 2 gives -3.
            const int64_t source = FingerSource(e.finger);
            if (e.kind == InputScript::Kind::Down)
                input->InjectDown(source, p);
            else if (e.kind == InputScript::Kind::Move)
                input->InjectMove(source, p);
            else
                input->InjectUp(source, p);
            return;
        }
        case InputScript::Kind::Cancel:
            if (input) input->InjectCancel(FingerSource(e.finger));
            return;
        case InputScript::Kind::Dump:
        case InputScript::Kind::Screenshot:
            if (outputs_)
                outputs_(e);
            else
                Log::Write(where + "this run writes no " +
                           (e.kind == InputScript::Kind::Dump ? "dump" : "screenshot") + " (" + e.file + ")");
            return;
        case InputScript::Kind::Click: {
            UiEventSystem* ui = engine.module<UiEventSystem>();
            // One message covers both a missing UI system and a name that ClickByName turns down.
            if (!ui || !ui->ClickByName(e.object))
                Log::Write(where + "no interactable button \"" + e.object + "\" to click");
            return;
        }
        case InputScript::Kind::Call: {
            SceneObject* o = engine.FindObject(e.object);
            if (!o) {
                Log::Write(where + "no active object \"" + e.object + "\" to call " + e.name + " on");
                return;
            }
            // The argument is optional, so it is tested before it is dereferenced; a call without
            // one takes the overload that passes no value.
            if (e.argument)
                o->CallByName(e.name, *e.argument);
            else
                o->CallByName(e.name);
            return;
        }
        case InputScript::Kind::Key:
            if (input) input->InjectKey(e.name);
            return;
    }
}

}  // namespace sv
