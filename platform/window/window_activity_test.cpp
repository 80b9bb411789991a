/*
 * Feeds sequences of SDL window events to WindowActivity and checks which pause and resume reports
 * come out, and in what order. Events that leave the pause state as it was must add nothing to the
 * list.
 */
#include "platform/window/window_activity.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

struct Turn {
    const char* name;
    std::vector<SDL_WindowEventID> events;
    // The pause (true) and resume (false) reports, in order.
    std::vector<bool> reported;
};

TEST(WindowActivity, ThePlayerTurningAwayIsOnePauseAndComingBackOneResume) {
    // When minimising also takes the focus, the lost focus reports true, the minimise adds
    // nothing, the restore still lacks the focus, and the regained focus reports false: four
    // events, two reports.
    const Turn turns[] = {
        {"focus lost and regained", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}, {true, false}},
        {"minimised and restored", {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}, {true, false}},
        {"hidden and shown", {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}, {true, false}},
        {"minimising also takes the focus",
         {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED},
         {true, false}},
        {"restored but not yet focused", {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_RESTORED},
         {true}},
        {"the same event twice", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_LOST}, {true}},
        {"already with the player", {SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_RESTORED}, {}},
        {"other window events", {SDL_WINDOWEVENT_MOVED, SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_ENTER}, {}},
    };
    for (const Turn& turn : turns) {
        // A fresh one for each turn, so that each starts focused, shown and not paused.
        WindowActivity activity;
        std::vector<bool> reported;
        for (const SDL_WindowEventID id : turn.events) {
            SDL_WindowEvent event{};
            event.type = SDL_WINDOWEVENT;
            event.event = static_cast<Uint8>(id);
            // An empty result means nothing to report; a held false is a resume and is recorded.
            if (const auto paused = activity.Handle(event)) reported.push_back(*paused);
        }
        EXPECT_EQ(reported, turn.reported) << turn.name;
    }
}

} // namespace
} // namespace platform
