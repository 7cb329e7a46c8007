#pragma once
#include <string_view>

#include "engine/core/Component.h"

namespace sv {

// The tap contract of the scene objects that react to a tap (lights, doors, clocks,
// lockers...). The drag controller calls StartActivity when a touch begins on the object and
// StopActivity when it ends; it finds the kind by its registered type name in its dispatch
// table, so a new kind derives from Tappable, registers under its own name and needs no
// change here. StartActivity is called whether or not the component is enabled: each kind
// checks that itself.
class Tappable : public Component {
public:
    // A touch began on this object.
    virtual void StartActivity() {}
    // The touch that began on this object ended.
    virtual void StopActivity() {}
    // The kind this component answers to in the dispatch tables: its registered name.
    virtual std::string_view TapKindName() const { return typeName(); }
};

}  // namespace sv
