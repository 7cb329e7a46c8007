#pragma once
#include <string>
#include <string_view>

#include "engine/core/FieldTraits.h"
#include "engine/render/SortingLayers.h"

namespace sv {

// A sorting layer chosen by name, with its back-to-front position cached. Renderers and
// canvases hold one. Scene data may only name known layers; code that names an unknown one
// at run time gets "Default" and one log line for that name.
class SortingLayerRef {
public:
    SortingLayerRef() : name_(SortingLayers::kDefault) {}

    const std::string& name() const { return name_; }
    // Position back to front (see SortingLayers).
    int index() const {
        if (version_ != SortingLayers::version()) Resolve();
        return index_;
    }
    // Chooses the layer; an unknown name chooses "Default" and logs once per name.
    void Set(std::string_view name);
    // Chooses a known layer; false (and unchanged) for an unknown name.
    bool SetKnown(std::string_view name);

private:
    void Resolve() const;
    std::string name_;
    mutable int index_ = 0;
    mutable unsigned version_ = 0;
};

// Scene data writes a sorting layer as its name; an unknown name does not fit the field.
template <>
struct FieldTraits<SortingLayerRef> {
    static std::string Check(const Value& v) {
        auto* s = v.tryAs<std::string>();
        if (!s || SortingLayers::IsKnown(*s)) return {};
        return "unknown sorting layer \"" + *s + "\"";
    }
    static FieldElement Element() {
        FieldElement e{FieldKind::String};
        e.check = &Check;
        return e;
    }
    static Value To(const SortingLayerRef& v) { return v.name(); }
    static bool From(const Value& v, SortingLayerRef& out) {
        auto* s = v.tryAs<std::string>();
        return s && out.SetKnown(*s);
    }
};

}  // namespace sv
