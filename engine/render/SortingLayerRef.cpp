#include "engine/render/SortingLayerRef.h"

#include "engine/core/Log.h"
#include "engine/render/RenderModule.h"

namespace sv {

void SortingLayerRef::Set(std::string_view name) {
    if (SetKnown(name)) return;
    // A wrong name in code would otherwise flood the log every frame it is set.
    RenderModule* m = RenderModule::current();
    if (!m || m->FirstReportOfUnknownLayer(name))
        Log::Write("Unknown sorting layer \"" + std::string(name) + "\": using \"Default\"");
    SetKnown(SortingLayers::kDefault);
}

bool SortingLayerRef::SetKnown(std::string_view name) {
    const int i = SortingLayers::IndexOf(name);
    if (i < 0) return false;
    if (name_ != name) name_.assign(name);
    index_ = i;
    version_ = SortingLayers::version();
    return true;
}

void SortingLayerRef::Resolve() const {
    // The layer list changed: a layer that went away counts as "Default".
    const int i = SortingLayers::IndexOf(name_);
    index_ = i >= 0 ? i : SortingLayers::DefaultIndex();
    version_ = SortingLayers::version();
}

}  // namespace sv
