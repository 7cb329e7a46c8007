/*
 * Converts between C++ field types and the reflected Value, in both directions. The field's type
 * picks a specialisation at compile time: Element describes the type to the reflection data, To
 * wraps a field's value, and From unwraps one into a field. From returns false and leaves the
 * field as it was when the value does not fit. Lists hand each element to the element type's own
 * traits, so the same rules hold inside them.
 */
#pragma once
#include <cmath>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/FieldInfo.h"

namespace sv {

class SceneObject;
class Component;

std::string ComponentTypeNameOf(const std::type_info& type);

// How a C++ field type maps to a reflected value. Specialised below for every supported type.
template <class M, class Enable = void>
struct FieldTraits;

template <>
struct FieldTraits<bool> {
    static FieldElement Element() { return {FieldKind::Bool}; }
    static Value To(bool v) { return v; }
    static bool From(const Value& v, bool& out) {
        // The comma operator assigns first and then yields true, so the field is written only on a
        // match.
        if (auto* b = v.tryAs<bool>()) return out = *b, true;
        return false;
    }
};

template <>
struct FieldTraits<int> {
    static FieldElement Element() { return {FieldKind::Int}; }
    static Value To(int v) { return v; }
    static bool From(const Value& v, int& out) {
        if (auto* i = v.tryAs<int>()) return out = *i, true;
        return false;
    }
};

template <>
struct FieldTraits<float> {
    static FieldElement Element() { return {FieldKind::Float}; }
    static Value To(float v) { return v; }
    static bool From(const Value& v, float& out) {
        if (auto* f = v.tryAs<float>()) return out = *f, true;
        // An int widens to a float field, so 2 is accepted for 2.0. The reverse does not hold: the
        // int traits refuse a float.
        if (auto* i = v.tryAs<int>()) return out = static_cast<float>(*i), true;
        return false;
    }
};

template <>
struct FieldTraits<std::string> {
    static FieldElement Element() { return {FieldKind::String}; }
    static Value To(const std::string& v) { return v; }
    static bool From(const Value& v, std::string& out) {
        if (auto* s = v.tryAs<std::string>()) return out = *s, true;
        return false;
    }
};

template <>
struct FieldTraits<Vec2> {
    static FieldElement Element() { return {FieldKind::Vec2}; }
    static Value To(Vec2 v) { return v; }
    static bool From(const Value& v, Vec2& out) {
        if (auto* p = v.tryAs<Vec2>()) return out = *p, true;
        // A Vec3 also fits, losing its z: (1, 2, 3) is stored as (1, 2).
        if (auto* p = v.tryAs<Vec3>()) return out = p->xy(), true;
        return false;
    }
};

template <>
struct FieldTraits<Vec3> {
    static FieldElement Element() { return {FieldKind::Vec3}; }
    static Value To(Vec3 v) { return v; }
    static bool From(const Value& v, Vec3& out) {
        if (auto* p = v.tryAs<Vec3>()) return out = *p, true;
        if (auto* p = v.tryAs<Vec2>()) return out = Vec3(*p), true;
        return false;
    }
};

template <>
struct FieldTraits<Color> {
    static FieldElement Element() { return {FieldKind::Color}; }
    static Value To(Color v) { return v; }
    static bool From(const Value& v, Color& out) {
        if (auto* c = v.tryAs<Color>()) return out = *c, true;
        return false;
    }
};

template <>
struct FieldTraits<Handle<SceneObject>> {
    static FieldElement Element() { return {FieldKind::Object}; }
    static Value To(const Handle<SceneObject>& v) { return v; }
    static bool From(const Value& v, Handle<SceneObject>& out) {
        if (auto* h = v.tryAs<Handle<SceneObject>>()) return out = *h, true;
        // None is a valid value here and empties the handle; only a value of another kind is
        // refused.
        if (v.isNone()) return out.reset(), true;
        return false;
    }
};

// Handles to components of a given type: scene data names the object and the type.
template <class T>
struct FieldTraits<Handle<T>, std::enable_if_t<std::conjunction_v<std::negation<std::is_same<T, SceneObject>>,
                                                                  std::is_base_of<Component, T>>>> {
    // Element stores this function's address, so the name is looked up only when somebody asks for
    // it.
    static std::string TypeName() { return ComponentTypeNameOf(typeid(T)); }
    // Null passes because an empty reference fits a field of any component type.
    static bool Accepts(const Component* c) { return c == nullptr || dynamic_cast<const T*>(c) != nullptr; }
    static FieldElement Element() {
        FieldElement e{FieldKind::Component};
        e.componentTypeName = &TypeName;
        e.acceptsComponent = &Accepts;
        return e;
    }
    // Every component handle travels as a Handle<Component>, whatever T is. The id is unchanged,
    // and From checks the type again on the way back.
    static Value To(const Handle<T>& v) { return Handle<Component>(v); }
    static bool From(const Value& v, Handle<T>& out) {
        if (v.isNone()) return out.reset(), true;
        auto* h = v.tryAs<Handle<Component>>();
        if (!h) return false;
        Component* c = h->get();
        // Only a live target can be checked for its type. A handle whose target is gone gives null
        // here and is let through.
        if (c && !dynamic_cast<T*>(c)) return false;
        // Built from the id rather than from `c`, so that a handle to a destroyed target keeps its
        // id and still compares equal to other handles with that id.
        out = Handle<T>::FromId(h->id());
        return true;
    }
};

// Shared assets: the field type names the asset class, which says its kind.
template <class T>
struct FieldTraits<std::shared_ptr<const T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static bool Accepts(const Asset* a) { return a == nullptr || dynamic_cast<const T*>(a) != nullptr; }
    static FieldElement Element() {
        FieldElement e{FieldKind::Asset};
        // Each asset class used as a field type must therefore provide a static kKind.
        e.assetKind = T::kKind;
        e.acceptsAsset = &Accepts;
        return e;
    }
    static Value To(const std::shared_ptr<const T>& v) { return Value::AssetPtr(v); }
    static bool From(const Value& v, std::shared_ptr<const T>& out) {
        if (v.isNone()) return out.reset(), true;
        auto* a = v.tryAs<Value::AssetPtr>();
        if (!a) return false;
        auto cast = std::dynamic_pointer_cast<const T>(*a);
        // The cast is null in two cases. A null source is accepted and clears the field; a
        // non-null source means an asset of another class, which is refused.
        if (*a && !cast) return false;
        out = std::move(cast);
        return true;
    }
};

// Lists of any supported element type.
template <class E>
struct FieldTraits<std::vector<E>> {
    // Describes one element, not the list. That the field is a list is recorded apart, in
    // FieldInfo::kind.
    static FieldElement Element() { return FieldTraits<E>::Element(); }
    static Value To(const std::vector<E>& v) {
        Value::List list;
        list.reserve(v.size());
        for (const E& e : v) list.push_back(FieldTraits<E>::To(e));
        return list;
    }
    static bool From(const Value& v, std::vector<E>& out) {
        auto* list = v.tryAs<Value::List>();
        if (!list) return false;
        // Elements are converted into a separate list, so that a failure halfway leaves the field
        // whole. For a vector<int> given {1, "a"}, the 1 converts, the "a" fails, and the old
        // contents stay.
        std::vector<E> result(list->size());
        for (size_t i = 0; i < list->size(); ++i)
            if (!FieldTraits<E>::From((*list)[i], result[i])) return false;
        out = std::move(result);
        return true;
    }
};

// Tells at compile time whether a field type is a std::vector; the specialisation below gives the
// true case.
template <class M>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {};

}  // namespace sv
