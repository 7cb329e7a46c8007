/*
 * Maps each asset kind to a fixed string literal, so the result needs no freeing.
 */
#include "engine/core/Asset.h"

namespace sv {

const char* AssetKindName(AssetKind kind) {
    switch (kind) {
        case AssetKind::Sprite:
            return "sprite";
        case AssetKind::AudioClip:
            return "audio clip";
        case AssetKind::AnimationClip:
            return "animation clip";
        case AssetKind::AnimatorController:
            return "animator controller";
        case AssetKind::Font:
            return "font";
        case AssetKind::Texture:
            return "texture";
    }
    // Reached only by a value outside the enumerators, so callers never get null.
    return "asset";
}

}  // namespace sv
