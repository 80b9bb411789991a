#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animator_controller.h"
#include "platform/core/component.h"

namespace platform {

// Where one layer's state machine stands.
struct AnimatorStateInfo {
    std::string name;
    std::string layerName;
    // Passes played: 0.5 is half way through the first, 2.25 a quarter into the third.
    float normalizedTime = 0;
    float length = 0;
    bool loop = false;

    // The state's own name, or "Layer.State".
    bool IsName(std::string_view state) const;
};

// Runs an AnimatorController: parameters, layers with weights, states with lengths, the
// transitions between them and the events inside them. Advanced once a frame in the tween
// phase, after Update and the step sequences, so that parameters set this frame count.
class Animator : public Component {
public:
    AnimatorController* controller = nullptr;
    float speed = 1;

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    // Stays set until a transition that tests it is taken.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    int layerCount() const;
    int GetLayerIndex(std::string_view layerName) const;
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // Jumps to a state at a fraction of its length; events before that point do not fire.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0);

    void Awake() override;
    // One frame of the state machines: time passes, events fire, at most one transition
    // per layer is taken.
    void Advance(float deltaTime);

    template <class T>
    static void Describe(T& type);

private:
    struct Parameter {
        const AnimatorParameter* info;
        float number = 0;
        int whole = 0;
        bool flag = false;
    };
    struct Layer {
        const AnimatorLayer* info;
        float weight = 1;
        int state = -1;
        // Seconds since the state was entered, scaled by the speeds.
        double time = 0;
        // Events at or before this time have fired; below 0 before the first frame.
        double fired = -1;
    };

    // (Re)builds the runtime from the controller when it has changed.
    bool Ready() const;
    Parameter* Find(std::string_view name, AnimatorParameterType type, const char* setter);
    const Parameter* Find(std::string_view name, AnimatorParameterType type, const char* getter) const;
    int StateIndex(const Layer& layer, std::string_view name) const;
    void Enter(Layer& layer, int state, double time);
    // False when an event changed the animator (left the state, destroyed it, ...).
    bool FireEvents(Layer& layer, double to);
    bool Unchanged(unsigned build) const;
    void CallEvent(const AnimationEvent& event, const AnimatorState& state);
    bool ConditionsHold(const AnimatorTransition& transition) const;
    bool ExitReached(const AnimatorTransition& transition, const AnimatorState& state, double before, double now,
                     double& exitAt) const;
    void TakeTransitions(Layer& layer, double before);

    mutable const AnimatorController* built_ = nullptr;
    // Counts rebuilds, so that a frame notices one made by an event.
    mutable unsigned builds_ = 0;
    mutable std::vector<Parameter> parameters_;
    mutable std::vector<Layer> layers_;
    std::set<std::string> unreceived_;
};

} // namespace platform
