#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class GameObject;
class Transform;
} // namespace platform

namespace Velmora::Brimstall {

// The customer's hand: where a taken product is held, and the cash and card it pays with.
class HandAttachments : public platform::Component {
public:
    platform::Transform* Grip() const;
    platform::GameObject* Cash() const { return cash.get(); }
    platform::GameObject* Card() const { return card.get(); }

    void ActivatePaymentObject(bool isUsingCash);
    void DeactivatePaymentObjects();

    void Awake() override;

    template <class T>
    static void Describe(T& type);

    platform::Handle<platform::GameObject> grip;
    platform::Handle<platform::GameObject> cash;
    platform::Handle<platform::GameObject> card;
};

} // namespace Velmora::Brimstall
