/*
 * Puts reaction components on the objects of a loaded scene, takes them off again, and strips
 * their traces from a JSON state dump. Adding chooses the kinds from the components and tags an
 * object already has, and skips a kind that is present, so a second call adds nothing. Stripping
 * never touches the engine: it matches type names and clip paths in the dump, so a new kind needs
 * an entry in the name list as well as a rule for adding it.
 */
#include "ReactionsWorld.h"

#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "game/core/Interactable.h"
#include "game/core/PlacingObjectData.h"
#include "game/core/SceneNames.h"
#include "game/core/Tappable.h"
#include "game/reactions/BobReaction.h"
#include "game/reactions/BreatheReaction.h"
#include "game/reactions/EdgeGlide.h"
#include "game/reactions/GulpReaction.h"
#include "game/reactions/LandReaction.h"
#include "game/reactions/LiftReaction.h"
#include "game/reactions/PopInReaction.h"
#include "game/reactions/SmileReaction.h"
#include "game/reactions/WiggleReaction.h"

namespace sv::reactions_test {

namespace {

template <class T>
void Ensure(SceneObject& o) {
    if (!o.GetComponent<T>()) o.AddComponent<T>();
}

const std::set<std::string>& ReactionTypes() {
    static const std::set<std::string> types = {"LiftReaction",  "LandReaction",    "WiggleReaction",
                                                "PopInReaction", "BobReaction",     "GulpReaction",
                                                "SmileReaction", "BreatheReaction", "EdgeGlide"};
    return types;
}

}  // namespace

void AddEveryReaction(Engine& engine) {
    for (SceneObject* o : engine.AllObjects()) {
        if (o->GetComponent<Interactable>()) {
            if (o->CompareTag(SceneNames::Tag::kCharacter)) {
                Ensure<BreatheReaction>(*o);
            } else {
                Ensure<LiftReaction>(*o);
                Ensure<LandReaction>(*o);
                Ensure<WiggleReaction>(*o);
            }
            Ensure<PopInReaction>(*o);
            if (o->CompareTag(SceneNames::Tag::kBalloon)) Ensure<BobReaction>(*o);
        }
        // A tappable that is also a draggable prop already got its wiggle above, and Ensure keeps
        // it at one. A tappable character gets its wiggle only here.
        if (o->GetComponent<Tappable>()) Ensure<WiggleReaction>(*o);
        if (const PlacingObjectData* area = o->GetComponent<PlacingObjectData>()) {
            if (area->isTouchedObjectReset)
                Ensure<GulpReaction>(*o);
            else
                Ensure<SmileReaction>(*o);
        }
    }
    if (Camera* camera = Camera::main()) Ensure<EdgeGlide>(camera->object());
}

void RemoveEveryReaction(Engine& engine) {
    for (SceneObject* o : engine.AllObjects()) {
        for (Reaction* r : o->GetComponents<Reaction>()) engine.Destroy(r);
        for (EdgeGlide* g : o->GetComponents<EdgeGlide>()) engine.Destroy(g);
    }
}

nlohmann::json WithoutReactions(nlohmann::json dump) {
    for (nlohmann::json& o : dump["objects"]) {
        nlohmann::json kept = nlohmann::json::array();
        for (nlohmann::json& c : o["components"])
            if (!ReactionTypes().contains(c["type"].get<std::string>())) kept.push_back(c);
        o["components"] = kept;
    }
    dump.erase("presentation");
    nlohmann::json voices = nlohmann::json::array();
    // Voices without a string clip are kept, and testing that first matters because
    // get<std::string>() throws on any other JSON type. rfind(prefix, 0) == 0 matches only at the
    // start of the path.
    for (nlohmann::json& v : dump["voices"])
        if (!v["clip"].is_string() || v["clip"].get<std::string>().rfind("audio/reaction_", 0) != 0)
            voices.push_back(v);
    dump["voices"] = voices;
    return dump;
}

}  // namespace sv::reactions_test
