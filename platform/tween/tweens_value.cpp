/*
 * Builds tweens over values reached through a getter and a setter, makes sequences, and finds or
 * kills tweens by their target. The To overloads and ToAlpha go through ValueTween, which captures
 * the start from the getter and feeds mixed values to the setter. New tweens and sequences join
 * the service of the current world, while lookups use the world of the object asked about.
 */
#include <cmath>
#include <memory>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/tween/sequence_core.h"
#include "platform/tween/tween_service.h"
#include "platform/tween/tweens.h"

namespace platform {

namespace {
// Exact at both ends: 0 gives `a`, 1 gives `b`.
template <class V>
V Mix(const V& a, const V& b, float e) {
    return a * (1 - e) + b * e;
}
// Mixes the four channels one by one, alpha included, through the template above.
Color Mix(const Color& a, const Color& b, float e) {
    return {Mix(a.r, b.r, e), Mix(a.g, b.g, e), Mix(a.b, b.b, e), Mix(a.a, b.a, e)};
}

float Span(float a, float b) { return std::abs(b - a); }
template <int N>
float Span(const glm::vec<N, float>& a, const glm::vec<N, float>& b) {
    return glm::length(b - a);
}
// Alpha weighs as much as a colour channel: fading from opaque to clear with no other change is a
// distance of 1.
float Span(const Color& a, const Color& b) { return glm::length(Vector4(b.r - a.r, b.g - a.g, b.b - a.b, b.a - a.a)); }

// Sets no target, since a getter and a setter do not tell which object they belong to; the caller
// adds one.
template <class V>
Tween ValueTween(std::function<V()> get, std::function<void(V)> set, V end, float duration) {
    auto start = std::make_shared<V>();
    auto core = std::make_shared<detail::Tweener>(detail::Tweener::Track{
        [=] { *start = get(); }, [=] { return Span(*start, end); }, [=](float e) { set(Mix(*start, end, e)); }});
    core->duration = duration;
    return TweenService::Of(World::Current()).Add(std::move(core));
}

// Components and game objects know their world; for other kinds of object the current world is
// used.
World& WorldOf(const Object& target) {
    if (const auto* component = dynamic_cast<const Component*>(&target)) return component->world();
    if (const auto* go = dynamic_cast<const GameObject*>(&target)) return go->world();
    return World::Current();
}
} // namespace

Tween Tweens::To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    return ValueTween(std::move(get), std::move(set), end, duration);
}
Tween Tweens::To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration) {
    return ValueTween(std::move(get), std::move(set), end, duration);
}
Tween Tweens::To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration) {
    return ValueTween(std::move(get), std::move(set), end, duration);
}
Tween Tweens::To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
    return ValueTween(std::move(get), std::move(set), end, duration);
}

Tween Tweens::ToAlpha(std::function<Color()> get, std::function<void(Color)> set, float alpha, float duration) {
    return ValueTween<float>([get] { return get().a; },
                             [get, set](float a) {
                                 // Fetches the colour anew at each step, so changes made to the
                                 // other channels meanwhile are kept.
                                 Color c = get();
                                 c.a = a;
                                 set(c);
                             },
                             alpha, duration);
}

Sequence Tweens::NewSequence() {
    auto core = std::make_shared<detail::SequenceCore>();
    // Passes a copy of the pointer, so the service and the returned handle share one core; the
    // move has to come after this.
    TweenService::Of(World::Current()).Add(core);
    return Sequence(std::move(core));
}

int Tweens::KillTweensOf(const Object& target, bool complete) { return TweenService::Of(WorldOf(target)).KillTweensOf(target, complete); }
bool Tweens::IsTweening(const Object& target) { return TweenService::Of(WorldOf(target)).IsTweening(target); }

} // namespace platform
