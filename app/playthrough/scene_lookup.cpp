/*
 * Resolves the quoted names in a script to objects of the running world and answers simple
 * questions about them. FindObject takes a path as it stands but filters plain names through
 * IsShown, and uses PathOf to list the rivals when a name is ambiguous, so that a script can name
 * one by its path instead. The pointers it returns still belong to the world.
 */
#include "app/playthrough/scene_lookup.h"

#include <vector>

#include "platform/physics/collider.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_testing.h"

namespace brimstall::playthrough {

std::string PathOf(const platform::GameObject& object) {
    std::string path = object.name();
    for (const platform::Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

bool IsShown(const platform::GameObject& object) {
    if (!object.activeInHierarchy()) return false;
    for (const platform::Transform* t = &object.transform(); t; t = t->parent()) {
        // The walk starts at the object itself, so its own group counts too; a disabled group
        // hides nothing.
        const auto* group = t->gameObject().GetComponent<platform::CanvasGroup>();
        if (group && group->enabled() && group->alpha <= 0) return false;
    }
    return true;
}

platform::GameObject* FindObject(platform::World& world, const std::string& reference, std::string& error) {
    // A slash marks a path, and its result is returned without asking whether it is shown.
    if (reference.find('/') != std::string::npos) {
        platform::GameObject* found = platform::testing::FindPath(world, reference);
        if (!found) error = "there is no object at \"" + reference + "\"";
        return found;
    }
    std::vector<platform::GameObject*> shown;
    for (platform::GameObject* go : world.allObjects()) {
        if (go->alive() && !go->isTemplate() && go->name() == reference && IsShown(*go)) shown.push_back(go);
    }
    std::vector<platform::GameObject*> controls;
    for (platform::GameObject* go : shown) {
        if (go->GetComponent<platform::Selectable>()) controls.push_back(go);
    }
    // With a label and one button both named "Buy", only the button remains and is returned; two
    // such buttons are an error.
    const std::vector<platform::GameObject*>& candidates = controls.empty() ? shown : controls;
    if (candidates.size() == 1) return candidates.front();
    if (candidates.empty()) {
        error = "nothing named \"" + reference + "\" is shown";
    } else {
        error = "\"" + reference + "\" could be any of";
        for (const platform::GameObject* go : candidates) error += " \"" + PathOf(*go) + "\"";
    }
    return nullptr;
}

platform::Vector3 AimPoint(const platform::GameObject& object) {
    const auto* collider = object.GetComponent<platform::Collider>();
    // The collider's centre is in the object's own space: for an unrotated, unscaled object at (2,
    // 0, 0), a centre of (0, 1, 0) gives (2, 1, 0).
    return collider ? object.transform().TransformPoint(collider->shape().center) : object.transform().position();
}

} // namespace brimstall::playthrough
