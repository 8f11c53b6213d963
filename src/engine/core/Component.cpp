/*
 * Keeps a component's enabled flag in step with its OnEnable and OnDisable calls, and passes its
 * named sequences to the scheduler with the component as their owner.
 */
#include "engine/core/Component.h"

#include "engine/core/Debug.h"
#include "engine/sequence/SequenceScheduler.h"

namespace tg {

Transform* Component::transform() const {
    return _gameObject->transform();
}

bool Component::isActiveAndEnabled() const {
    return _enabled && _gameObject->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // On an inactive object only the flag changes and no callback runs.
    if (!_gameObject->activeInHierarchy() || IsDestroyPending()) return;
    if (enabled && !_live) {
        // Set before the callback, so an OnEnable() that disables its own component still gets the
        // matching OnDisable().
        _live = true;
        OnEnable();
    } else if (!enabled && _live) {
        _live = false;
        OnDisable();
    }
}

void Component::StartSequence(const std::string& name, Sequence sequence) {
    if (!_gameObject->activeInHierarchy() || IsDestroyPending()) {
        Debug::LogError("Sequence '" + name + "' couldn't be started because the object '" +
                        _gameObject->name() + "' is inactive");
        return;
    }
    SequenceScheduler::Start(this, name, std::move(sequence));
}

void Component::StopSequence(const std::string& name) {
    // An empty name is ignored here; stopping everything has to go through StopAllSequences().
    if (!name.empty()) SequenceScheduler::Stop(this, name);
}

void Component::StopAllSequences() {
    SequenceScheduler::Stop(this, "");
}

bool Component::IsSequenceRunning(const std::string& name) const {
    return SequenceScheduler::IsRunning(this, name);
}

}  // namespace tg
