/*
 * Describes a booster token's fields, with limits on its numbers, and registers the type.
 */
#include "seasonpass/booster/xp_booster_token.h"

#include "platform/core/type_builder.h"
#include "platform/render/sprite.h"

namespace Orrindale {

namespace {
// Starting at 1 keeps out a multiplier of 0, which would turn all gained experience into nothing.
constexpr platform::FieldBounds kMultiplier{1, 1000};
// Up to 8760 hours, a year of 365 days.
constexpr platform::FieldBounds kHours{0, 24 * 365};
constexpr platform::FieldBounds kMinutes{0, 59};
} // namespace

template <class T>
void XPBoosterToken::Describe(T& type) {
    type.Field("tokenName", &XPBoosterToken::tokenName)
        .Field("xpMultiplier", &XPBoosterToken::xpMultiplier, kMultiplier)
        .Field("tokenCost", &XPBoosterToken::tokenCost)
        .Field("boostHours", &XPBoosterToken::boostHours, kHours)
        .Field("boostMinutes", &XPBoosterToken::boostMinutes, kMinutes)
        .Field("tokenIcon", &XPBoosterToken::tokenIcon);
}

BRIM_REGISTER_TYPE(XPBoosterToken);

} // namespace Orrindale
