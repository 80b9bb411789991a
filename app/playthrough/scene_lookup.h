#pragma once

#include <string>

#include "platform/core/world.h"

namespace brimstall::playthrough {

// What a script's quoted reference names: a path of names from a root object ("HUD/Stats/Money"),
// or the name of one object that is shown now ("Shop Button"). For a plain name, a control
// (a button, a toggle, a slider) wins over other objects of that name; two that still tie make
// the reference ambiguous. Null, with why, when nothing fits.
platform::GameObject* FindObject(platform::World& world, const std::string& reference, std::string& error);

// The object's names from its root down: "HUD/Stats/Money".
std::string PathOf(const platform::GameObject& object);

// Active, and not faded out to nothing by a canvas group above it.
bool IsShown(const platform::GameObject& object);

// Where to aim at an object: the centre of its collider, else its position.
platform::Vector3 AimPoint(const platform::GameObject& object);

} // namespace brimstall::playthrough
