#pragma once

namespace sv {

class SceneObject;

// Copies a scene object tree: every object (name, tag, layer, active flag, local transform)
// and every registered component with its reflected fields. References that point inside
// the copied tree (to objects or components) are remapped to the copy; references outside
// it are kept. The copy keeps the original's names. Its components get their lifecycle
// hooks after every field is set.
class ObjectCopier {
public:
    // The copy, placed as the last child of `parent` (or as the last root) with the
    // original's local position, rotation and scale.
    static SceneObject& Copy(const SceneObject& original, SceneObject* parent = nullptr);
};

}  // namespace sv
