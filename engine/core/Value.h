#pragma once
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec3.h"

namespace sv {

class SceneObject;
class Component;

// The kinds of value a reflected field or a call-by-name argument can hold.
enum class FieldKind {
    None,
    Bool,
    Int,
    Float,
    String,
    Vec2,
    Vec3,
    Color,
    Object,
    Component,
    Asset,
    Enum,
    List
};

// Name of a field kind for messages ("int", "list"...).
const char* FieldKindName(FieldKind kind);

// One reflected value: what scene data sets, copying copies and the state dump writes.
// Enums travel as Int.
struct Value {
    using List = std::vector<Value>;
    using AssetPtr = std::shared_ptr<const Asset>;
    std::variant<std::monostate, bool, int, float, std::string, Vec2, Vec3, Color, Handle<SceneObject>,
                 Handle<Component>, AssetPtr, List>
        data;

    Value() = default;
    template <class T>
    Value(T v) : data(std::move(v)) {}
    Value(const char* s) : data(std::string(s)) {}

    FieldKind kind() const;
    template <class T>
    bool is() const {
        return std::holds_alternative<T>(data);
    }
    template <class T>
    const T& as() const {
        return std::get<T>(data);
    }
    template <class T>
    const T* tryAs() const {
        return std::get_if<T>(&data);
    }
    bool isNone() const { return is<std::monostate>(); }
};

}  // namespace sv
