/*
 * Keeps, for each object, its UI components sorted by role, so that the casts run again only when
 * the component list changes. Of compares the stored signature with the object's present
 * components and sorts anew on a difference. It also stamps the node with the current pass, which
 * BeginPass uses to drop nodes long unreached.
 */
#include "platform/ui/ui_node.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas_element.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace platform {

namespace {
// Compares ids as well as addresses, because a new component may be placed where a destroyed one
// was. A changed order counts as a difference too.
bool Matches(const UiNode& node, const GameObject& object) {
    const auto& components = object.components();
    if (components.size() != node.signature.size()) return false;
    for (std::size_t i = 0; i < components.size(); ++i) {
        const Component* c = components[i].get();
        if (node.signature[i].first != c || node.signature[i].second != c->instanceId()) return false;
    }
    return true;
}

template <class T>
void Keep(T*& slot, Component* c) {
    // The first component of a type wins; later ones are ignored.
    if (!slot) slot = dynamic_cast<T*>(c);
}

UiNode Sort(const GameObject& object) {
    UiNode node;
    for (const auto& owned : object.components()) {
        Component* c = owned.get();
        // Dead components are recorded too: the signature must be as long as the object's list, or
        // Matches would fail on every call.
        node.signature.emplace_back(c, c->instanceId());
        if (!c->alive()) continue;
        Keep(node.rect, c);
        Keep(node.mask, c);
        Keep(node.layoutGroup, c);
        Keep(node.layoutElement, c);
        Keep(node.fitter, c);
        Keep(node.text, c);
        // Separate tests, as one component can have several roles.
        if (auto* group = dynamic_cast<CanvasGroup*>(c)) node.groups.push_back(group);
        if (auto* graphic = dynamic_cast<Graphic*>(c)) node.graphics.push_back(graphic);
        if (auto* element = dynamic_cast<CanvasElement*>(c)) node.elements.emplace_back(c, element);
    }
    return node;
}
} // namespace

const UiNode& UiNodes::Of(const GameObject& object) {
    auto [it, added] = nodes_.try_emplace(&object);
    UiNode& node = it->second;
    if (added || !Matches(node, object)) node = Sort(object);
    node.lastPass = pass_;
    return node;
}

void UiNodes::BeginPass() {
    ++pass_;
    // Looking over every node each pass costs more than keeping the unreached ones a little
    // longer; a node left over for an object since gone is sorted anew if its address comes back.
    if (pass_ % kPassesBetweenSweeps != 0) return;
    // At pass 128 a node last reached in pass 63 goes (63 + 64 < 128), and one from pass 64 stays.
    std::erase_if(nodes_, [this](const auto& entry) { return entry.second.lastPass + kPassesBetweenSweeps < pass_; });
}

} // namespace platform
