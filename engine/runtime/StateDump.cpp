/*
 * Builds one JSON tree from the engine's live state and writes it to a file. Build fills the
 * sections in turn from the engine, the settings store, the audio system, the program state, the
 * log and the renderer, then passes the finished root to the registered extensions. ToJson turns
 * typed values into JSON for both component fields and program state, and writes references as
 * paths, so objects that point at each other cannot make it recurse.
 */
#include "engine/runtime/StateDump.h"

#include <cmath>
#include <fstream>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ProgramState.h"
#include "engine/core/Value.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderModule.h"
#include "engine/store/SettingsStore.h"

namespace sv {

namespace {

std::vector<StateDump::Extension>& Extensions() {
    // Built on first use, so another file may register an extension during static initialisation.
    // The list belongs to the process, not to one engine.
    static std::vector<StateDump::Extension> list;
    return list;
}

nlohmann::json Vec(Vec3 v) {
    return nlohmann::json::array({v.x, v.y, v.z});
}

// Degrees in (-180, 180]: a transform keeps whatever turns were added up.
float NormalisedDegrees(float degrees) {
    // fmod keeps the sign and leaves a value between -360 and 360, so one correction is enough:
    // 270 becomes -90, and -540 becomes -180 and then 180.
    float d = std::fmod(degrees, 360.f);
    if (d <= -180.f) d += 360.f;
    if (d > 180.f) d -= 360.f;
    return d;
}

nlohmann::json FieldsJson(const ProgramState::Fields& fields) {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [name, value] : fields) j[name] = StateDump::ToJson(value);
    return j;
}

nlohmann::json VoiceJson(const AudioVoice& v) {
    nlohmann::json j;
    j["clip"] = v.clip ? nlohmann::json(v.clip->path()) : nlohmann::json(nullptr);
    // A voice whose handle yields no source is still listed, with null for the source.
    const AudioSource* source = v.source.get();
    j["source"] = source ? nlohmann::json(source->object().path()) : nlohmann::json(nullptr);
    j["loop"] = v.loop;
    j["oneShot"] = v.oneShot;
    j["paused"] = v.paused;
    // Dividing by the clip's rate turns samples into seconds: 88200 at 44100 gives 2. Without a
    // clip or a positive rate the position is 0.0.
    j["position"] = v.clip && v.clip->sampleRate() > 0 ? v.position / v.clip->sampleRate() : 0.0;
    j["gain"] = v.gain;
    return j;
}

nlohmann::json ObjectJson(const SceneObject& o) {
    const Transform& t = o.transform();
    nlohmann::json j;
    j["path"] = o.path();
    j["name"] = o.name();
    j["tag"] = o.tag();
    j["layer"] = o.layer();
    j["activeSelf"] = o.activeSelf();
    j["activeInHierarchy"] = o.activeInHierarchy();
    j["position"] = Vec(t.position());
    j["localPosition"] = Vec(t.localPosition());
    j["localScale"] = Vec(t.localScale());
    j["rotationZ"] = NormalisedDegrees(t.rotation());
    j["parent"] = t.parent() ? nlohmann::json(t.parent()->path()) : nlohmann::json(nullptr);
    nlohmann::json comps = nlohmann::json::array();
    for (const auto& c : o.components()) {
        nlohmann::json cj;
        cj["type"] = std::string(c->typeName());
        cj["enabled"] = c->enabled();
        nlohmann::json fields = nlohmann::json::object();
        // A component without type information still gets an empty "fields" object.
        if (const ComponentType* type = c->type())
            for (const FieldInfo& f : type->fields()) {
                nlohmann::json v = StateDump::ToJson(f.get(*c));
                // An enum is written by name when its number indexes the name list, otherwise the
                // number stays: with two names, 1 becomes the second name and 5 remains 5.
                if (f.kind == FieldKind::Enum && v.is_number_integer() && f.element.enumNames) {
                    const int i = v.get<int>();
                    if (i >= 0 && i < static_cast<int>(f.element.enumNames->size()))
                        v = (*f.element.enumNames)[static_cast<size_t>(i)];
                }
                fields[f.name] = std::move(v);
            }
        cj["fields"] = std::move(fields);
        // What a particle system shows is not a field: whether it emits and how many live.
        if (const auto* particles = dynamic_cast<const ParticleSystem*>(c.get())) {
            cj["emitting"] = particles->isEmitting();
            cj["liveParticles"] = particles->particleCount();
        }
        comps.push_back(std::move(cj));
    }
    j["components"] = std::move(comps);
    return j;
}

}  // namespace

// A new alternative in Value needs an overload here. If its type converts implicitly to one
// already listed, the compiler may pick that one without complaint.
nlohmann::json StateDump::ToJson(const Value& value) {
    struct Visitor {
        nlohmann::json operator()(std::monostate) const { return nullptr; }
        nlohmann::json operator()(bool b) const { return b; }
        nlohmann::json operator()(int i) const { return i; }
        // JSON has no NaN or infinity; the library writes them out as null.
        nlohmann::json operator()(float f) const { return f; }
        nlohmann::json operator()(const std::string& s) const { return s; }
        nlohmann::json operator()(Vec2 v) const { return nlohmann::json::array({v.x, v.y}); }
        nlohmann::json operator()(Vec3 v) const { return Vec(v); }
        nlohmann::json operator()(Color c) const { return nlohmann::json::array({c.r, c.g, c.b, c.a}); }
        nlohmann::json operator()(const Handle<SceneObject>& h) const {
            SceneObject* o = h.get();
            return o ? nlohmann::json(o->path()) : nlohmann::json(nullptr);
        }
        nlohmann::json operator()(const Handle<Component>& h) const {
            Component* c = h.get();
            if (!c) return nullptr;
            // The object's path and the type name identify a component, so two of one type on the
            // same object look alike.
            return nlohmann::json{{"object", c->object().path()}, {"type", std::string(c->typeName())}};
        }
        nlohmann::json operator()(const Value::AssetPtr& a) const {
            return a ? nlohmann::json(a->path()) : nlohmann::json(nullptr);
        }
        nlohmann::json operator()(const Value::List& list) const {
            nlohmann::json arr = nlohmann::json::array();
            // Lists may nest, each level becoming an array; an empty list gives [] rather than
            // null.
            for (const Value& v : list) arr.push_back(StateDump::ToJson(v));
            return arr;
        }
    };
    return std::visit(Visitor{}, value.data);
}

nlohmann::json StateDump::Build(const Engine& engine) {
    nlohmann::json root;
    root["scene"] = engine.activeSceneName();
    root["frames"] = engine.time().frameCount;
    root["gameTime"] = engine.time().time;
    root["realTime"] = engine.time().unscaledTime;
    root["timeScale"] = engine.time().timeScale;
    nlohmann::json objects = nlohmann::json::array();
    for (const SceneObject* o : engine.AllObjects()) objects.push_back(ObjectJson(*o));
    root["objects"] = std::move(objects);
    nlohmann::json store = nlohmann::json::object();
    // current() falls back to a detached store that has no entries, so this needs no null check
    // and "store" is then an empty object.
    for (const SettingsEntry& e : SettingsStore::current()->Entries()) {
        switch (e.kind) {
            case SettingsKind::Int:
                store[e.key] = e.intValue;
                break;
            case SettingsKind::Float:
                store[e.key] = e.floatValue;
                break;
            case SettingsKind::String:
                store[e.key] = e.stringValue;
                break;
        }
    }
    root["store"] = std::move(store);
    nlohmann::json voices = nlohmann::json::array();
    if (const AudioSystem* audio = AudioSystem::current())
        for (const AudioVoice& v : audio->voices()) voices.push_back(VoiceJson(v));
    root["voices"] = std::move(voices);
    nlohmann::json program = nlohmann::json::object();
    // Sections are keyed by owner, so if two entries shared one, the later would replace the
    // earlier.
    for (const ProgramState::Entry& e : ProgramState::All()) program[e.owner] = FieldsJson(e.read());
    root["programState"] = std::move(program);
    root["log"] = Log::Lines();
    nlohmann::json presented = nlohmann::json::array();
    // Without a renderer the list stays empty, and an entry whose target is gone is skipped,
    // having no path to name it by.
    if (const RenderModule* render = RenderModule::current())
        for (const Presentation::Entry& e : render->presentation().entries())
            if (const SceneObject* o = e.target.get())
                presented.push_back(
                    {{"object", o->path()},
                     {"kind", e.kind},
                     {"offset", nlohmann::json::array({e.effect.offset.x, e.effect.offset.y})},
                     {"scale", nlohmann::json::array({e.effect.scale.x, e.effect.scale.y})},
                     {"rotation", e.effect.rotation},
                     {"shadow", e.effect.shadow}});
    root["presentation"] = std::move(presented);
    // Extensions run last and in order of registration, so each can read or replace the sections
    // above and whatever earlier extensions added.
    for (const Extension& e : Extensions()) e(root);
    return root;
}

bool StateDump::WriteFile(const Engine& engine, const std::string& path, std::string& error) {
    // Opening truncates, so a previous dump at this path is lost even if the write then fails.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    // Names and log lines come from content and scripts and need not be valid UTF-8; a
    // byte that is not is written as U+FFFD rather than failing the whole dump.
    out << Build(engine).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    // Buffered bytes may reach the disk only on close, so the stream is checked afterwards to
    // catch a late failure such as a full disk.
    out.close();
    if (!out) error = "cannot write " + path;
    return static_cast<bool>(out);
}

// Nothing removes an extension, so whatever it captures by reference must outlive the last Build.
void StateDump::AddExtension(Extension extension) {
    Extensions().push_back(std::move(extension));
}

}  // namespace sv
