/*
 * Keeps an on-screen marker over the place the player is to reach. LateUpdate takes the place from
 * the shared DestinationChecker, hides the marker when there is none, and otherwise lets Place
 * project it to screen pixels, hold it inside the screen and convert it to canvas units; the
 * distance text is written afterwards. Distance and facing are measured from this component's own
 * transform, not from the checker's Player.
 */
#include "tutorial/reach/destination_indicator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/type_builder.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/placement.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tutorial/reach/destination_checker.h"

namespace {

// Cuts the fraction off before formatting, since %.0f alone would round: 3.9 gives "3m", not "4m".
std::string WholeUnits(float distance) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0fm", std::trunc(static_cast<double>(distance)));
    return text;
}

// A clamp that keeps the low bound when the range is empty (a marker wider than the screen).
float Between(float v, float lo, float hi) { return lo > hi ? lo : std::clamp(v, lo, hi); }

} // namespace

void DestinationIndicator::LateUpdate() {
    if (!img) return;
    DestinationChecker* checker = DestinationChecker::Instance.get();
    if (!checker || !checker->TargetPosition) {
        img->gameObject().SetActive(false);
        return;
    }
    if (!img->gameObject().activeSelf()) img->gameObject().SetActive(true);
    target = checker->TargetPosition;
    Place(target->transform().position());
    if (meter) meter->text = WholeUnits(platform::Distance(transform().position(), target->transform().position()));
}

void DestinationIndicator::Place(const platform::Vector3& targetPosition) {
    platform::Camera* camera = platform::Camera::main();
    auto* rect = img->gameObject().GetComponent<platform::RectTransform>();
    if (!camera || !rect) return;
    const platform::Vector2 half = platform::Locate(img->gameObject()).screenRect().size() * 0.5f;
    const platform::Vector2 screen = platform::Camera::screenSize();
    platform::Vector3 p = camera->WorldToScreenPoint(targetPosition + offset);
    // Behind the viewer the projection is mirrored: send the marker to the side the place is on.
    if (glm::dot(targetPosition - transform().position(), transform().forward()) < 0)
        p.x = p.x < static_cast<float>(static_cast<int>(screen.x) / 2) ? screen.x - half.x : half.x;
    // On a screen 1280 wide with a marker 100 wide, x stays within 50 and 1230. A place behind
    // whose mirrored x is 400, left of 640, has already been sent to 1230.
    p.x = Between(p.x, half.x, screen.x - half.x);
    p.y = Between(p.y, half.y, screen.y - half.y);
    const platform::Canvas* canvas = img->gameObject().GetComponentInParent<platform::Canvas>();
    const float scale = canvas && canvas->scale() > 0 ? canvas->scale() : 1;
    // With both anchors in the lower left corner and the pivot in the middle, the position is the
    // marker's centre counted from that corner.
    rect->anchorMin = rect->anchorMax = platform::Vector2(0, 0);
    rect->pivot = platform::Vector2(0.5f, 0.5f);
    // Pixels become canvas units: at a scale of 2, (1230, 360) turns into (615, 180).
    rect->anchoredPosition = platform::Vector2(p.x, p.y) / scale;
}

template <class T>
void DestinationIndicator::Describe(T& type) {
    type.Field("img", &DestinationIndicator::img);
    type.Field("meter", &DestinationIndicator::meter);
    type.Field("offset", &DestinationIndicator::offset);
}

BRIM_REGISTER_TYPE(DestinationIndicator);
