/*
 * Connects a component to the engine that runs it: memory comes from the slabs, while enabling,
 * sequences and delayed calls go through the owning object to its engine. Without an object there
 * is no engine to ask, so those requests do nothing or return 0 or false.
 */
#include "engine/core/Component.h"

#include "engine/core/ComponentSlabs.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace sv {

Component::~Component() = default;

void* Component::operator new(size_t size) {
    return ComponentSlabs::Allocate(size);
}

// `size` must equal the allocated size, since it alone selects the free list that takes the block.
void Component::operator delete(void* p, size_t size) {
    ComponentSlabs::Free(p, size);
}

// The component must be attached: `object_` is dereferenced unchecked.
Transform& Component::transform() const {
    return object_->transform();
}

std::string_view Component::typeName() const {
    return type_ ? std::string_view(type_->name()) : "Component";
}

bool Component::isActiveAndEnabled() const {
    return object_ && enabled_ && !destroyPending_ && object_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // For an unattached, uncreated or inactive component only the flag changes; the engine is not
    // told.
    if (!object_ || !created_ || !object_->activeInHierarchy()) return;
    if (enabled)
        object_->engine().Enable(*this);
    else
        object_->engine().Disable(*this);
}

SequenceId Component::StartSequence(Sequence sequence) {
    // `enabled_` is not tested here, unlike in isActiveAndEnabled; refusal is logged and returns
    // 0.
    if (!object_ || !object_->activeInHierarchy() || destroyPending_) {
        Log::Write("Timed sequence not started: object \"" + (object_ ? object_->name() : std::string("?")) +
                   "\" is inactive");
        return 0;
    }
    Engine& e = object_->engine();
    return e.sequences().Start(*this, std::move(sequence), e.time());
}

void Component::StopSequence(SequenceId id) {
    if (object_) object_->engine().sequences().Stop(id);
}

void Component::StopAllSequences() {
    if (object_) object_->engine().sequences().StopAll(*this);
}

int Component::RunningSequenceCount() const {
    return object_ ? object_->engine().sequences().CountFor(*this) : 0;
}

void Component::CallLater(std::string_view method, float seconds) {
    // Only attachment is tested here; StartSequence also turns away inactive objects.
    if (!object_) return;
    Engine& e = object_->engine();
    e.delayedCalls().Schedule(*this, method, seconds, e.time());
}

void Component::CancelCallsLater() {
    if (object_) object_->engine().delayedCalls().CancelAll(*this);
}

bool Component::IsCallLaterPending(std::string_view method) const {
    return object_ && object_->engine().delayedCalls().IsPending(*this, method);
}

}  // namespace sv
