/*
 * Numbers the sound effects and gives each number its text name, which the audio manager uses to
 * report a duplicate entry. The numbers run from 0 without gaps because a value doubles as the
 * index into the names.
 */
#pragma once

#include <array>
#include <string_view>

#include "platform/core/field_codec.h"

namespace Velmora::Brimstall {

// The game's sound effects; the numbers are what designer data may use besides the names.
enum class AudioID {
    Pick = 0,
    Throw = 1,
    Impact = 2,
    Draw = 3,
    Flip = 4,
    Scanner = 5,
    Beep = 6,
    Coin = 7,
    Kaching = 8,
    DoorOpen = 9,
    DoorClose = 10,
    SlidingDoor = 11,
    EntranceOpen = 12,
    EntranceClose = 13,
    Click = 14,
    TrashCan = 15,
    LevelUp = 16,
    Construction = 17,
    Bell = 18,
};

} // namespace Velmora::Brimstall

template <>
struct platform::EnumNames<Velmora::Brimstall::AudioID> {
    // Same order as the enum: index 18 is Bell. A new effect goes at the same position in both
    // lists, and the size of 19 grows with it.
    static constexpr std::array<std::string_view, 19> names{
        "Pick",  "Throw",    "Impact",   "Draw",         "Flip",        "Scanner",      "Beep",
        "Coin",  "Kaching",  "DoorOpen", "DoorClose",    "SlidingDoor", "EntranceOpen", "EntranceClose",
        "Click", "TrashCan", "LevelUp",  "Construction", "Bell"};
};
