#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/Value.h"
#include "engine/core/Vec3.h"

namespace sv {

struct PreparedRef;

// A checked field value. References point at objects (and their components) of the same
// prepared scene by index; they become handles when the scene is built.
struct PreparedValue {
    enum class Ref : unsigned char { None, Object, Component };
    Value value;  // plain values, enums (as int) and assets; none for a null reference
    Ref ref = Ref::None;
    bool isList = false;
    int object = -1;     // referenced object (index into PreparedScene::objects)
    int component = -1;  // referenced component (index into that object's components)
    std::vector<PreparedValue> list;
    std::shared_ptr<PreparedRef> unresolved;  // only while preparing
};

struct PreparedField {
    const FieldInfo* field = nullptr;
    PreparedValue value;
};

struct PreparedComponent {
    const ComponentType* type = nullptr;
    bool enabled = true;
    std::vector<PreparedField> fields;  // only the fields the file sets
};

struct PreparedObject {
    std::string file;   // the file the object is written in (a prefab's for its objects)
    std::string where;  // its path in that file, e.g. "objects[2].children[0]"
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vec3 position{};
    float rotation = 0.f;  // degrees about z
    Vec3 scale{1.f, 1.f, 1.f};
    std::vector<PreparedComponent> components;
    std::vector<int> children;  // in order
    int parent = -1;
};

// A scene or prefab file read and checked, ready to build any number of times (or the
// problems that keep it from being built). It holds no engine objects.
struct PreparedScene {
    std::string label;                  // the file as messages name it
    std::vector<std::string> problems;  // "file: path.to.field: problem", every one found
    std::vector<PreparedObject> objects;
    std::vector<int> roots;  // top-level objects in order
    bool prefab = false;     // a prefab file (one root object) rather than a scene

    bool ok() const { return problems.empty(); }
};

}  // namespace sv
