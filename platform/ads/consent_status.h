#pragma once

namespace platform::ads {

// What the consent module knows of the player's consent; only Required changes what the
// game does.
enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };

} // namespace platform::ads
