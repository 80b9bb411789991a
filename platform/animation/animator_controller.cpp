/*
 * Maps an animator controller and the structs nested in it to named fields, with one Describe
 * template for each type. The nesting follows the containers: a controller holds parameters and
 * layers, a layer holds states and transitions, a state its events and a transition its
 * conditions. The templates keep no state; they only pass names and member pointers to the
 * describer they are given.
 */
#include "platform/animation/animator_controller.h"

#include "platform/core/type_builder.h"

namespace platform {

template <class T>
void AnimatorParameter::Describe(T& type) {
    type.Field("name", &AnimatorParameter::name)
        .Field("type", &AnimatorParameter::type)
        .Field("defaultFloat", &AnimatorParameter::defaultFloat)
        .Field("defaultInt", &AnimatorParameter::defaultInt)
        .Field("defaultBool", &AnimatorParameter::defaultBool);
}

template <class T>
void AnimatorCondition::Describe(T& type) {
    type.Field("parameter", &AnimatorCondition::parameter)
        .Field("mode", &AnimatorCondition::mode)
        .Field("threshold", &AnimatorCondition::threshold);
}

template <class T>
void AnimatorTransition::Describe(T& type) {
    type.Field("from", &AnimatorTransition::from)
        .Field("to", &AnimatorTransition::to)
        .Field("conditions", &AnimatorTransition::conditions)
        .Field("hasExitTime", &AnimatorTransition::hasExitTime)
        .Field("exitTime", &AnimatorTransition::exitTime);
}

template <class T>
void AnimationEvent::Describe(T& type) {
    type.Field("time", &AnimationEvent::time)
        .Field("operation", &AnimationEvent::operation)
        .Field("argument", &AnimationEvent::argument);
}

template <class T>
void AnimatorState::Describe(T& type) {
    type.Field("name", &AnimatorState::name)
        .Field("length", &AnimatorState::length)
        .Field("loop", &AnimatorState::loop)
        .Field("speed", &AnimatorState::speed)
        .Field("events", &AnimatorState::events);
}

template <class T>
void AnimatorLayer::Describe(T& type) {
    type.Field("name", &AnimatorLayer::name)
        .Field("weight", &AnimatorLayer::weight)
        .Field("defaultState", &AnimatorLayer::defaultState)
        .Field("states", &AnimatorLayer::states)
        .Field("transitions", &AnimatorLayer::transitions);
}

template <class T>
void AnimatorController::Describe(T& type) {
    type.Field("parameters", &AnimatorController::parameters).Field("layers", &AnimatorController::layers);
}

// Only the controller is registered here, as the other structs are plain values inside it. The
// Describe templates are defined in this source file rather than in the header, so whatever
// instantiates them must be in this file too.
BRIM_REGISTER_TYPE(AnimatorController);

} // namespace platform
