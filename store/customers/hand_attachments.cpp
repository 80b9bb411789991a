/*
 * Shows the cash or the card in a customer's hand while it pays, and offers the grip that a picked
 * product is attached to. Each prop may be unset, so it is tested before use.
 */
#include "store/customers/hand_attachments.h"

#include "platform/core/game_object.h"
#include "platform/core/type_builder.h"
#include "store/state/game_config.h"
#include "store/state/layer_mask_extensions.h"

namespace Velmora::Brimstall {

platform::Transform* HandAttachments::Grip() const { return grip ? &grip->transform() : nullptr; }

void HandAttachments::Awake() {
    // The player pays attention to the props by tapping them: they sit on the payment layer.
    if (const GameConfig* config = GameConfig::Instance()) {
        const int layer = LayerMaskExtensions::ToSingleLayer(config->PaymentLayer());
        if (cash) cash->setLayer(layer);
        if (card) card->setLayer(layer);
    }
    // Both props start hidden, whatever state they were saved in.
    DeactivatePaymentObjects();
}

void HandAttachments::ActivatePaymentObject(bool isUsingCash) {
    platform::GameObject* shown = isUsingCash ? cash.get() : card.get();
    // Shows one prop without hiding the other, so DeactivatePaymentObjects has to run between
    // payments.
    if (shown) shown->SetActive(true);
}

void HandAttachments::DeactivatePaymentObjects() {
    if (cash) cash->SetActive(false);
    if (card) card->SetActive(false);
}

template <class T>
void HandAttachments::Describe(T& type) {
    type.Field("grip", &HandAttachments::grip).Field("cash", &HandAttachments::cash).Field("card", &HandAttachments::card);
}

BRIM_REGISTER_TYPE(HandAttachments);

} // namespace Velmora::Brimstall
