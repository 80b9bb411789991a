/*
 * Plays the states of an animator controller: each layer keeps a current state and a clock, calls
 * the state's timed events on the components of its object, and moves on when a transition allows
 * it. Per-animator values are built from the controller on first use and rebuilt when another
 * controller is assigned. Each frame a layer advances its clock, fires the events it passed, then
 * looks for a transition. Event handlers may change or destroy the animator, so the code checks
 * after them that it may still go on.
 */
#include "platform/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/animation_service.h"
#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"

namespace platform {

namespace {
// Half a microsecond of slack, as the step sequences have.
constexpr double kSlack = 5e-7;
// A frame crosses at most this many passes of a looping state; a shorter state is not
// played pass by pass.
constexpr double kMaxPassesPerFrame = 1000;
} // namespace

// Accepts the bare name or "layer.state": for layer "Base" and state "Run", both "Run" and
// "Base.Run" match. The length test (4 + 1 + 3 = 8) comes first and keeps the index and the cuts
// after it within range.
bool AnimatorStateInfo::IsName(std::string_view state) const {
    if (state == name) return true;
    return state.size() == layerName.size() + 1 + name.size() && state.substr(0, layerName.size()) == layerName &&
           state[layerName.size()] == '.' && state.substr(layerName.size() + 1) == name;
}

template <class T>
void Animator::Describe(T& type) {
    type.Single().Field("controller", &Animator::controller).Field("speed", &Animator::speed);
}
BRIM_REGISTER_TYPE(Animator);

void Animator::Awake() { AnimationService::Of(world()).Register(*this); }

// Builds parameters and layers lazily, so a setter called before the first frame finds its
// parameter. It runs again only when the controller pointer changes, which resets all parameter
// values and states. The built entries point into the controller's own lists, so those lists must
// not be resized while in use.
bool Animator::Ready() const {
    if (built_ == controller) return controller != nullptr;
    built_ = controller;
    // Lets code that is still looping over the layers notice that they were replaced under it.
    ++builds_;
    parameters_.clear();
    layers_.clear();
    if (!controller) return false;
    const std::string where = "Animator controller '" + controller->path() + "': ";
    for (const AnimatorParameter& p : controller->parameters) {
        parameters_.push_back({&p, p.defaultFloat, p.defaultInt, p.defaultBool});
    }
    for (const AnimatorLayer& l : controller->layers) {
        Layer layer{&l, l.weight};
        // An unknown or empty default gives -1, which is raised to 0, the first state. Only a
        // layer without states keeps -1, and Advance skips it.
        layer.state = l.states.empty() ? -1 : std::max(0, StateIndex(layer, l.defaultState));
        if (!l.defaultState.empty() && StateIndex(layer, l.defaultState) < 0)
            Debug::LogError(where + "layer '" + l.name + "' has no default state '" + l.defaultState + "'");
        for (const AnimatorTransition& t : l.transitions) {
            // Bad transitions are reported but kept; they do no harm later because TakeTransitions
            // passes over a target it can't find and a source that never matches.
            if ((!t.from.empty() && StateIndex(layer, t.from) < 0) || StateIndex(layer, t.to) < 0)
                Debug::LogError(where + "a transition of layer '" + l.name + "' names a state it lacks (" + t.from + " -> " + t.to + ")");
            for (const AnimatorCondition& c : t.conditions) {
                const bool known = std::any_of(controller->parameters.begin(), controller->parameters.end(),
                                               [&](const AnimatorParameter& p) { return p.name == c.parameter; });
                // A condition on an unknown parameter never holds, so its transition is never
                // taken.
                if (!known) Debug::LogError(where + "a transition tests the unknown parameter '" + c.parameter + "'");
            }
        }
        layers_.push_back(layer);
    }
    return true;
}

// With duplicate names the first state wins.
int Animator::StateIndex(const Layer& layer, std::string_view name) const {
    const auto& states = layer.info->states;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

Animator::Parameter* Animator::Find(std::string_view name, AnimatorParameterType type, const char* setter) {
    // Casting const away is valid here because this overload is only called on a non-const
    // animator.
    return const_cast<Parameter*>(static_cast<const Animator*>(this)->Find(name, type, setter));
}

// The first parameter with this name decides: if its type is different, the result is null with a
// warning and no later one is tried. Without a controller the list is empty and the name is
// reported as missing.
const Animator::Parameter* Animator::Find(std::string_view name, AnimatorParameterType type, const char* use) const {
    Ready();
    for (const Parameter& p : parameters_) {
        if (p.info->name != name) continue;
        if (p.info->type == type) return &p;
        Debug::LogWarning(std::string(use) + ": parameter '" + std::string(name) + "' of '" + gameObject().name() +
                          "' is a " + std::string(EnumNames<AnimatorParameterType>::names[static_cast<int>(p.info->type)]));
        return nullptr;
    }
    Debug::LogWarning(std::string(use) + ": parameter '" + std::string(name) + "' does not exist on '" + gameObject().name() + "'");
    return nullptr;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Parameter* p = Find(name, AnimatorParameterType::Bool, "SetBool")) p->flag = value;
}
bool Animator::GetBool(std::string_view name) const {
    const Parameter* p = Find(name, AnimatorParameterType::Bool, "GetBool");
    return p && p->flag;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (Parameter* p = Find(name, AnimatorParameterType::Float, "SetFloat")) p->number = value;
}
float Animator::GetFloat(std::string_view name) const {
    const Parameter* p = Find(name, AnimatorParameterType::Float, "GetFloat");
    return p ? p->number : 0;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (Parameter* p = Find(name, AnimatorParameterType::Int, "SetInteger")) p->whole = value;
}
int Animator::GetInteger(std::string_view name) const {
    const Parameter* p = Find(name, AnimatorParameterType::Int, "GetInteger");
    return p ? p->whole : 0;
}
// The flag stays up until a transition that tests it is taken or it is reset, so setting it twice
// before that counts once.
void Animator::SetTrigger(std::string_view name) {
    if (Parameter* p = Find(name, AnimatorParameterType::Trigger, "SetTrigger")) p->flag = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Parameter* p = Find(name, AnimatorParameterType::Trigger, "ResetTrigger")) p->flag = false;
}

int Animator::layerCount() const { return Ready() ? static_cast<int>(layers_.size()) : 0; }

int Animator::GetLayerIndex(std::string_view layerName) const {
    Ready();
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        if (layers_[i].info->name == layerName) return static_cast<int>(i);
    }
    return -1;
}

// Weight only decides whether events are called. A layer at 0 still advances its time and takes
// transitions.
void Animator::SetLayerWeight(int layer, float weight) {
    if (layer >= 0 && layer < layerCount()) layers_[static_cast<std::size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < layerCount() ? layers_[static_cast<std::size_t>(layer)].weight : 0.0f;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (layer < 0 || layer >= layerCount()) return info;
    const Layer& l = layers_[static_cast<std::size_t>(layer)];
    info.layerName = l.info->name;
    if (l.state < 0) return info;
    const AnimatorState& s = l.info->states[static_cast<std::size_t>(l.state)];
    info.name = s.name;
    info.length = s.length;
    info.loop = s.loop;
    // Not wrapped or capped: a state of length 2 at time 5 reads 2.5, half way through its third
    // pass. A state without length reads as finished.
    info.normalizedTime = s.length > 0 ? static_cast<float>(l.time / s.length) : 1.0f;
    return info;
}

// Restarts the state even when it is already the current one. A negative start counts as 0.
void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (layer < 0 || layer >= layerCount()) return;
    Layer& l = layers_[static_cast<std::size_t>(layer)];
    const int index = StateIndex(l, state);
    if (index < 0) {
        Debug::LogWarning("Animator.Play: state '" + std::string(state) + "' could not be found");
        return;
    }
    const double time = std::max(0.0f, normalizedTime) * l.info->states[static_cast<std::size_t>(index)].length;
    Enter(l, index, time);
    // Starting part way skips the events up to that point: at 0.5 of a state of length 2, an event
    // at 1 is skipped and one at 1.2 still comes. A start at 0 keeps the -1 from Enter, so an
    // event at time 0 is played.
    if (time > 0) l.fired = time;
}

void Animator::Enter(Layer& layer, int state, double time) {
    layer.state = state;
    layer.time = time;
    // Below zero, so that an event at time 0 still counts as not yet played.
    layer.fired = -1;
}

void Animator::Advance(float deltaTime) {
    if (!Ready()) return;
    // Events may destroy the animator or give it another controller: stop at once then.
    const unsigned build = builds_;
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        Layer& layer = layers_[i];
        if (layer.state < 0) continue;
        const AnimatorState& state = layer.info->states[static_cast<std::size_t>(layer.state)];
        const double before = layer.time;
        // The animator's and the state's speeds multiply: a 0.1 s frame at speeds 2 and 0.5
        // advances the state by 0.1.
        layer.time += static_cast<double>(deltaTime) * speed * state.speed;
        if (!FireEvents(layer, layer.time) || !Unchanged(build)) return;
        TakeTransitions(layer, before);
        if (!Unchanged(build)) return;
    }
}

// The build count catches a controller that was swapped and already rebuilt, for instance by a
// setter in the same handler; comparing the pointers catches one that was swapped but not rebuilt
// yet.
bool Animator::Unchanged(unsigned build) const { return alive() && builds_ == build && controller == built_; }

bool Animator::FireEvents(Layer& layer, double to) {
    const AnimatorState& state = layer.info->states[static_cast<std::size_t>(layer.state)];
    const double from = layer.fired;
    // Moved before any handler runs, and also when the layer's weight is 0, so that raising the
    // weight later doesn't replay the events missed meanwhile.
    layer.fired = std::max(from, to);
    if (layer.weight <= 0 || state.events.empty() || to <= from) return true;
    const unsigned build = builds_;
    const int entered = layer.state;
    // Events in time order, ties in data order; a looping state plays them once a pass.
    std::vector<const AnimationEvent*> ordered;
    for (const AnimationEvent& e : state.events) ordered.push_back(&e);
    // Stable, because events with equal times must keep their data order.
    std::stable_sort(ordered.begin(), ordered.end(), [](auto* a, auto* b) { return a->time < b->time; });
    const double length = state.length;
    const bool passes = state.loop && length > 0;
    double firstPass = passes ? std::floor(std::max(from, 0.0) / length) : 0;
    // For a loop of length 1 going from 0.9 to 2.1, the passes are 0 to 2. An event at 0.5 would
    // fall at 0.5, 1.5 and 2.5, and only 1.5 lies in the range, so it fires once.
    const double lastPass = passes ? std::floor((to + kSlack) / length) : 0;
    // After a huge step only the latest passes are played: with a last pass of 5000, play starts
    // at 4000.
    firstPass = std::max(firstPass, lastPass - kMaxPassesPerFrame);
    for (double pass = firstPass; pass <= lastPass; ++pass) {
        for (const AnimationEvent* e : ordered) {
            // In a loop such an event would land inside the next pass. A state that doesn't loop
            // still plays it, as its clock runs on past its length.
            if (passes && e->time >= length) continue;
            const double at = pass * length + e->time;
            // (from, to], both shifted by the slack: consecutive frames cross each time once.
            if (at <= from + kSlack || at > to + kSlack) continue;
            CallEvent(*e, state);
            // An event that left the state (Play) ends this state's events.
            if (!Unchanged(build) || layer.state != entered || layer.fired != std::max(from, to)) return false;
        }
    }
    return true;
}

// Every live component that has the operation receives the event, not just the first.
void Animator::CallEvent(const AnimationEvent& event, const AnimatorState& state) {
    bool received = false;
    const auto& components = gameObject().components();
    // By index, with the size read again each time, since a handler may add components.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!c->alive()) continue;
        const TypeInfo* type = TypeRegistry::Get().TypeOf(*c);
        const OperationInfo* op = type ? type->FindOperation(event.operation) : nullptr;
        if (!op) continue;
        received = true;
        if (!CallOperation(*c, *op, event.argument.Value()))
            Debug::LogError("Animation event '" + event.operation + "' of state '" + state.name + "': the argument does not fit");
        // A handler destroyed this animator, so its own members must not be touched any more.
        if (!alive()) return;
    }
    // Inserting into the set makes the warning appear once per operation name instead of on every
    // pass of a loop.
    if (!received && unreceived_.insert(event.operation).second) {
        Debug::LogWarning("Animation event '" + event.operation + "' of state '" + state.name + "' on '" +
                          gameObject().name() + "' has no receiver");
    }
}

// All conditions must hold; a transition without conditions passes.
bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
    for (const AnimatorCondition& c : transition.conditions) {
        const auto it = std::find_if(parameters_.begin(), parameters_.end(),
                                     [&](const Parameter& p) { return p.info->name == c.parameter; });
        if (it == parameters_.end()) return false;
        const bool isNumber = it->info->type == AnimatorParameterType::Float || it->info->type == AnimatorParameterType::Int;
        // Bools and triggers read as 1 or 0, so the numeric modes work on them too.
        const double value = it->info->type == AnimatorParameterType::Float ? it->number
                             : it->info->type == AnimatorParameterType::Int ? it->whole
                                                                             : (it->flag ? 1 : 0);
        bool holds = false;
        switch (c.mode) {
        case AnimatorConditionMode::If: holds = isNumber ? value != 0 : it->flag; break;
        case AnimatorConditionMode::IfNot: holds = isNumber ? value == 0 : !it->flag; break;
        case AnimatorConditionMode::Greater: holds = value > c.threshold; break;
        case AnimatorConditionMode::Less: holds = value < c.threshold; break;
        // Exact comparison, with no tolerance for floats.
        case AnimatorConditionMode::Equals: holds = value == c.threshold; break;
        case AnimatorConditionMode::NotEqual: holds = value != c.threshold; break;
        }
        if (!holds) return false;
    }
    return true;
}

// Tells whether the exit point was reached, and through exitAt at what time, so the caller can
// work out how much of the frame lies beyond it.
bool Animator::ExitReached(const AnimatorTransition& transition, const AnimatorState& state, double before, double now,
                           double& exitAt) const {
    exitAt = before;
    if (!transition.hasExitTime) return true;
    const double length = state.length;
    if (length <= 0) return true;
    // Finds the last exit point up to now. With length 2, exit time 0.75 and now 3.6: 1.8 - 0.75 =
    // 1.05, floored to 1, plus 0.75 is 1.75, times 2 is 3.5.
    if (state.loop && transition.exitTime < 1) {
        // Once a pass, at that fraction of it.
        const double crossing = (std::floor((now + kSlack) / length - transition.exitTime) + transition.exitTime) * length;
        exitAt = crossing;
        // Only a crossing within this frame counts. If the conditions fail at that moment, the
        // transition waits for the next pass.
        return crossing > before + kSlack && crossing <= now + kSlack;
    }
    // Here the exit stays open once reached. If the conditions come true only later, exitAt is the
    // start of the frame: with the exit at 2 and a frame from 3.0 to 3.1, only 0.1 is carried
    // over, not 1.1.
    exitAt = std::max(before, transition.exitTime * length);
    return now + kSlack >= transition.exitTime * length;
}

// Takes at most one transition per layer and frame.
void Animator::TakeTransitions(Layer& layer, double before) {
    const int current = layer.state;
    const AnimatorState& state = layer.info->states[static_cast<std::size_t>(current)];
    // Transitions from any state are tried first, then the current state's, in data order.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& t : layer.info->transitions) {
            const bool fromAny = t.from.empty();
            if (fromAny != (pass == 0)) continue;
            if (!fromAny && t.from != state.name) continue;
            const int target = StateIndex(layer, t.to);
            // A transition from any state doesn't re-enter the state that is already current;
            // otherwise it would restart it each frame while its conditions hold.
            if (target < 0 || (fromAny && target == current)) continue;
            double exitAt = before;
            if (!ExitReached(t, state, before, layer.time, exitAt) || !ConditionsHold(t)) continue;
            // Only the triggers this transition tests are used up, and only once it is taken.
            // Layers share the parameters, so a later layer testing the same trigger no longer
            // sees it. Clearing comes before the new state's events, so a trigger set by one of
            // their handlers survives.
            for (const AnimatorCondition& c : t.conditions) {
                for (Parameter& p : parameters_) {
                    if (p.info->name == c.parameter && p.info->type == AnimatorParameterType::Trigger) p.flag = false;
                }
            }
            // An exit-time transition carries the time played past the exit into the next state.
            const double carried = t.hasExitTime ? std::max(0.0, layer.time - exitAt) : 0.0;
            Enter(layer, target, carried);
            // Plays the new state's events from its start up to the carried time in this same
            // frame; even with nothing carried, those at time 0 fire. The result isn't needed, as
            // Advance checks the animator again right after.
            FireEvents(layer, carried);
            return;
        }
    }
}

} // namespace platform
