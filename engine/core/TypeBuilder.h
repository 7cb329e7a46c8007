#pragma once
#include <cassert>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/FieldTraits.h"

namespace sv {

// Fills a ComponentType from a component's static Reflect(TypeBuilder&). A derived type's
// Reflect calls its base's Reflect first, so the base's fields and methods come first:
//   static void Reflect(TypeBuilder& t) {
//       Interactable::Reflect(t);
//       t.Field("isAllowToDrag", &CharacterManager::isAllowToDrag);
//       t.Method("InteractedWith", &CharacterManager::InteractedWith);
//   }
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : type_(type) {}

    // A field of type bool, int, float, std::string, Vec2, Vec3, Color, Handle<SceneObject>,
    // Handle<SomeComponent>, std::shared_ptr<const SomeAsset>, or a std::vector of these.
    template <class C, class M>
    TypeBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<Component, C>);
        using Traits = FieldTraits<M>;
        FieldInfo f;
        f.name = std::move(name);
        f.element = Traits::Element();
        f.kind = IsVector<M>::value ? FieldKind::List : f.element.kind;
        f.get = [member](const Component& c) { return Traits::To(static_cast<const C&>(c).*member); };
        f.set = [member](Component& c, const Value& v) {
            return Traits::From(v, static_cast<C&>(c).*member);
        };
        Add(std::move(f));
        return *this;
    }

    // An enum field written by name in scene data; `names` lists the names by value 0, 1, ...
    template <class C, class E>
    TypeBuilder& EnumField(std::string name, E C::*member, const std::vector<std::string>& names) {
        static_assert(std::is_enum_v<E>);
        FieldInfo f;
        f.name = std::move(name);
        f.kind = FieldKind::Enum;
        f.element.kind = FieldKind::Enum;
        f.element.enumNames = StoreNames(names);
        const int count = static_cast<int>(names.size());
        f.get = [member](const Component& c) {
            return Value(static_cast<int>(static_cast<const C&>(c).*member));
        };
        f.set = [member, count](Component& c, const Value& v) {
            auto* i = v.tryAs<int>();
            if (!i || *i < 0 || *i >= count) return false;
            static_cast<C&>(c).*member = static_cast<E>(*i);
            return true;
        };
        Add(std::move(f));
        return *this;
    }

    // A method callable by name, with no argument or one int, float, bool or string. A call
    // by name converts the argument where it can (int <-> float, number -> bool) and passes
    // the type's zero value when none is given; an argument to a method without one is
    // ignored. The return value, if any, is dropped.
    template <class C, class R, class... A>
    TypeBuilder& Method(std::string name, R (C::*fn)(A...)) {
        static_assert(sizeof...(A) <= 1, "methods callable by name take at most one argument");
        MethodInfo m;
        m.name = std::move(name);
        if constexpr (sizeof...(A) == 0) {
            m.argument = FieldKind::None;
            m.invoke = [fn](Component& c, const Value*) { (static_cast<C&>(c).*fn)(); };
        } else {
            using Arg = std::remove_cvref_t<std::tuple_element_t<0, std::tuple<A...>>>;
            m.argument = FieldTraits<Arg>::Element().kind;
            m.invoke = [fn](Component& c, const Value* v) { (static_cast<C&>(c).*fn)(Convert<Arg>(v)); };
        }
        AddMethod(std::move(m));
        return *this;
    }

private:
    template <class Arg>
    static Arg Convert(const Value* v) {
        if (!v) return Arg{};
        if constexpr (std::is_same_v<Arg, std::string>) {
            if (auto* s = v->tryAs<std::string>()) return *s;
            return {};
        } else {
            static_assert(std::is_arithmetic_v<Arg>, "argument must be int, float, bool or string");
            if (auto* i = v->tryAs<int>()) return static_cast<Arg>(*i);
            if (auto* f = v->tryAs<float>()) return static_cast<Arg>(*f);
            if (auto* b = v->tryAs<bool>()) return static_cast<Arg>(*b);
            return Arg{};
        }
    }
    void Add(FieldInfo f);
    void AddMethod(MethodInfo m);
    static const std::vector<std::string>* StoreNames(const std::vector<std::string>& names);
    ComponentType& type_;
};

}  // namespace sv
