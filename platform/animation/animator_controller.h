#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/operation_binding.h"
#include "platform/data/asset.h"

namespace platform {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

template <class E>
struct EnumNames;
template <>
struct EnumNames<AnimatorParameterType> {
    static constexpr std::array<std::string_view, 4> names{"Float", "Int", "Bool", "Trigger"};
};
template <>
struct EnumNames<AnimatorConditionMode> {
    static constexpr std::array<std::string_view, 6> names{"If", "IfNot", "Greater", "Less", "Equals", "NotEqual"};
};

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;

    template <class T>
    static void Describe(T& type);
};

// If / IfNot test a bool or trigger; the others compare a number with the threshold.
struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;

    template <class T>
    static void Describe(T& type);
};

// From a state (or, with no "from", from any state) to another once every condition holds
// and, with an exit time, once the state has played that fraction of its length.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;

    template <class T>
    static void Describe(T& type);
};

// At `time` seconds into its state, calls the operation on every component of the
// animator's object that has it.
struct AnimationEvent {
    float time = 0;
    std::string operation;
    BoundArgument argument;

    template <class T>
    static void Describe(T& type);
};

struct AnimatorState {
    std::string name;
    // Seconds of one pass.
    float length = 1;
    bool loop = false;
    float speed = 1;
    std::vector<AnimationEvent> events;

    template <class T>
    static void Describe(T& type);
};

struct AnimatorLayer {
    std::string name;
    float weight = 1;
    // The first state when empty.
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;

    template <class T>
    static void Describe(T& type);
};

// The state machines an Animator runs: its parameters and layers, from
// resources/.../NAME.json: {"type": "AnimatorController", "parameters": [...], "layers": [...]}.
class AnimatorController : public Asset {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    template <class T>
    static void Describe(T& type);
};

} // namespace platform
