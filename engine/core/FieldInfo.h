#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Value.h"

namespace sv {

class Component;

// Describes the element type of a reference field (or of a list's elements).
struct FieldElement {
    FieldKind kind = FieldKind::None;
    AssetKind assetKind = AssetKind::Sprite;               // for Asset
    std::string (*componentTypeName)() = nullptr;          // for Component: the wanted type's name
    bool (*acceptsComponent)(const Component*) = nullptr;  // for Component: is it that type?
    bool (*acceptsAsset)(const Asset*) = nullptr;          // for Asset: is it that class?
    const std::vector<std::string>* enumNames = nullptr;   // for Enum: names by value
    // For plain values that must also be valid (a sorting layer that exists...): the problem
    // with `value`, or "" when it is fine. Scene checking reports it with file and field.
    std::string (*check)(const Value& value) = nullptr;
};

// One reflected field of a component type: what scene data may set, what copying copies
// and what the state dump writes.
struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::None;  // List for std::vector fields
    FieldElement element;              // the value (or each list element)
    std::function<Value(const Component&)> get;
    // Sets the field; returns false (and leaves the field) when the value does not fit.
    std::function<bool(Component&, const Value&)> set;
};

}  // namespace sv
