/*
 * Swaps the mouth's sprite at random intervals through a chain of delayed calls: BeforeFirstFrame
 * asks for the first ChangeExpression, and each run asks for the next.
 */
#include "game/characters/MouthExpressionScript.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"

namespace sv {

SV_REGISTER_COMPONENT(MouthExpressionScript).NeedsOnObject<SpriteRenderer>("a SpriteRenderer (the mouth)");

void MouthExpressionScript::Reflect(TypeBuilder& t) {
    t.Field("mouthExpression", &MouthExpressionScript::mouthExpression)
        .Field("minDelay", &MouthExpressionScript::minDelay)
        .Field("maxDelay", &MouthExpressionScript::maxDelay);
    t.Method("ChangeExpression", &MouthExpressionScript::ChangeExpression);
}

void MouthExpressionScript::BeforeFirstFrame() {
    // The first change waits too, so the mouth starts with the sprite it already has.
    CallLater("ChangeExpression", Random::Range(minDelay, maxDelay));
}

void MouthExpressionScript::ChangeExpression() {
    // A mouth without expressions keeps its sprite; the rhythm goes on all the same.
    if (!mouthExpression.empty()) {
        // With 4 expressions the index runs from 0 to 3; the check above keeps an empty list from
        // asking for an index below 0.
        const int index = Random::Below(static_cast<int>(mouthExpression.size()));
        if (auto* sprite = object().GetComponent<SpriteRenderer>())
            sprite->sprite = mouthExpression[static_cast<size_t>(index)];
    }
    CallLater("ChangeExpression", Random::Range(minDelay, maxDelay));
}

}  // namespace sv
