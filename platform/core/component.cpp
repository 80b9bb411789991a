/*
 * Implements what a component does through its game object and world: lookups go to the object,
 * while coroutines, timers and the queue for Start belong to the world. SetEnabled keeps the
 * enable hooks paired, and the Invoke family turns a registered operation's name into a callable
 * that the world runs later.
 */
#include "platform/core/component.h"

#include "platform/core/type_registry.h"
#include "platform/core/world.h"

namespace platform {

Component::~Component() = default;

// These forward without a null check, so they may be used only once the component is attached, not
// in its constructor.
Transform& Component::transform() const { return gameObject_->transform(); }
World& Component::world() const { return gameObject_->world(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && gameObject_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_ || destroyed_) return;
    enabled_ = enabled;
    // Before Awake, or on an inactive object, only the flag changes and no hook runs.
    if (!awoken_ || !gameObject_->activeInHierarchy()) return;
    if (enabled_ && !enabledCalled_) {
        // Set before the hook, so that an OnEnable that disables the component again still gets
        // its OnDisable.
        enabledCalled_ = true;
        world().ComponentEntered(*this);
        OnEnable();
        if (!started_) world().QueueStart(*this);
    } else if (!enabled_ && enabledCalled_) {
        enabledCalled_ = false;
        world().ComponentLeft(*this);
        OnDisable();
    }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (destroyed_ || !gameObject_->activeInHierarchy()) {
        Debug::LogWarning("Coroutine couldn't be started because the game object '" + gameObject_->name() +
                          "' is inactive");
        return {};
    }
    return world().StartRoutine(*this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& routine) { world().StopRoutine(routine); }
void Component::StopAllCoroutines() { world().StopRoutines(*this); }

namespace {
// Resolves the name at once, so an unknown operation is logged at the Invoke call and not after
// the delay; the null result then schedules nothing.
std::function<void()> Operation(Component& c, const std::string& name) {
    const TypeInfo* type = TypeRegistry::Get().TypeOf(c);
    const OperationInfo* op = type ? type->FindOperation(name) : nullptr;
    if (!op) {
        Debug::LogError("Trying to Invoke method: " + (type ? type->name : std::string("?")) + "." + name +
                        " couldn't be called.");
        return nullptr;
    }
    // A handle rather than a pointer: the component may be destroyed before the timer fires, and
    // the call is then skipped.
    Handle<Component> self(&c);
    return [self, op] {
        if (Component* target = self.get()) op->call(op->owner->self(*target), OperationArg{});
    };
}
} // namespace

void Component::Invoke(const std::string& operation, float delay) {
    if (auto action = Operation(*this, operation)) world().Schedule(*this, operation, delay, -1, std::move(action));
}

void Component::InvokeRepeating(const std::string& operation, float delay, float rate) {
    if (auto action = Operation(*this, operation)) world().Schedule(*this, operation, delay, rate, std::move(action));
}

void Component::CancelInvoke() { world().CancelScheduled(*this, {}); }
void Component::CancelInvoke(const std::string& operation) { world().CancelScheduled(*this, operation); }
bool Component::IsInvoking(const std::string& operation) const { return world().IsScheduled(*this, operation); }
bool Component::IsInvoking() const { return world().IsScheduled(*this, {}); }

} // namespace platform
