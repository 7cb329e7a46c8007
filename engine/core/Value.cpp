/*
 * Names field kinds for messages and tells which kind a Value holds. The lookup is by position:
 * the variant's index selects an entry in a table that must follow the order of the alternatives
 * in Value::data.
 */
#include "engine/core/Value.h"

namespace sv {

const char* FieldKindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::None:
            return "nothing";
        case FieldKind::Bool:
            return "bool";
        case FieldKind::Int:
            return "int";
        case FieldKind::Float:
            return "float";
        case FieldKind::String:
            return "string";
        case FieldKind::Vec2:
            return "vector2";
        case FieldKind::Vec3:
            return "vector3";
        case FieldKind::Color:
            return "colour";
        case FieldKind::Object:
            return "object reference";
        case FieldKind::Component:
            return "component reference";
        case FieldKind::Asset:
            return "asset reference";
        case FieldKind::Enum:
            return "enum";
        case FieldKind::List:
            return "list";
    }
    // Reached only by a value outside the enumerators; without a default label, compilers can warn
    // when a new kind has no case.
    return "value";
}

FieldKind Value::kind() const {
    // Value(3) holds an int, alternative 2, so it reports Int. Enum has no entry because enums are
    // stored as int.
    static constexpr FieldKind kinds[] = {FieldKind::None,      FieldKind::Bool,   FieldKind::Int,
                                          FieldKind::Float,     FieldKind::String, FieldKind::Vec2,
                                          FieldKind::Vec3,      FieldKind::Color,  FieldKind::Object,
                                          FieldKind::Component, FieldKind::Asset,  FieldKind::List};
    return kinds[data.index()];
}

}  // namespace sv
