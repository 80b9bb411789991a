/*
 * Drives InputMapper with hand-built SDL events and checks what InputSystem reports after each
 * frame. The helpers fill in the few event fields a test needs and leave the others zero, and the
 * fixture's Frame handles the events, flushes the mapper and begins the frame, in that order.
 * Where a test calls Handle directly it looks at the returned request, and whatever that event
 * left in the mapper waits for the next Frame. Each test starts with a fresh mapper and input, but
 * state carries over between the frames within one test.
 */
#include "platform/window/input_mapper.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

// Zero-filling leaves the repeat field at 0, so the event counts as a fresh press unless a test
// sets it.
SDL_Event Key(Uint32 type, SDL_Scancode key) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = key;
    return event;
}
SDL_Event Down(SDL_Scancode key) { return Key(SDL_KEYDOWN, key); }
SDL_Event Up(SDL_Scancode key) { return Key(SDL_KEYUP, key); }

// The device id stays 0, which is not SDL_TOUCH_MOUSEID, so the mapper takes the event as a real
// mouse.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// The position moves the pointer and the relative motion feeds the look axes; the mapper does not
// derive one from the other.
SDL_Event MouseMotion(int x, int y, int dx, int dy) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.xrel = dx;
    event.motion.yrel = dy;
    return event;
}

// Here x and y are fractions of the window from its top left, not pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// A 640 x 360 window drawn at twice the pixels, as on a high-density screen.
class InputMapperTest : public ::testing::Test {
protected:
    // The factor of 2 makes a position left in window units fail the checks.
    InputMapperTest() { mapper.SetScreen({640, 360}, {1280, 720}); }

    // Feeds the events as one frame's worth and starts that frame.
    void Frame(const std::vector<SDL_Event>& events, KeyTarget keys = KeyTarget::Game) {
        // The returned requests are dropped here, so tests of them call Handle themselves.
        for (const auto& event : events) mapper.Handle(event, keys);
        // Flush fills the next frame and BeginFrame makes it the current one, so swapping them
        // would show each event a frame late.
        mapper.Flush(input);
        input.BeginFrame();
    }

    InputMapper mapper;
    InputSystem input;
};

TEST_F(InputMapperTest, MovementKeysDriveTheAxes) {
    struct Case {
        std::vector<SDL_Scancode> held;
        float horizontal, vertical;
    };
    // The last three rows hold two keys: opposite ones cancel, two for the same direction stay at
    // 1, and keys of different axes do not disturb each other.
    const Case cases[] = {
        {{SDL_SCANCODE_A}, -1, 0},
        {{SDL_SCANCODE_D}, 1, 0},
        {{SDL_SCANCODE_LEFT}, -1, 0},
        {{SDL_SCANCODE_RIGHT}, 1, 0},
        {{SDL_SCANCODE_W}, 0, 1},
        {{SDL_SCANCODE_S}, 0, -1},
        {{SDL_SCANCODE_UP}, 0, 1},
        {{SDL_SCANCODE_DOWN}, 0, -1},
        {{SDL_SCANCODE_A, SDL_SCANCODE_D}, 0, 0},
        {{SDL_SCANCODE_D, SDL_SCANCODE_RIGHT}, 1, 0},
        {{SDL_SCANCODE_W, SDL_SCANCODE_A}, -1, 1},
    };
    for (const Case& c : cases) {
        std::vector<SDL_Event> press, release;
        for (SDL_Scancode key : c.held) {
            press.push_back(Down(key));
            release.push_back(Up(key));
        }
        Frame(press);
        EXPECT_EQ(input.Axis("Horizontal"), c.horizontal) << c.held.size() << " keys, first " << c.held[0];
        EXPECT_EQ(input.Axis("Vertical"), c.vertical) << c.held.size() << " keys, first " << c.held[0];
        // Brings the mapper back to rest for the next case, and shows that a released axis is
        // written as 0.
        Frame(release);
        EXPECT_EQ(input.Axis("Horizontal"), 0);
        EXPECT_EQ(input.Axis("Vertical"), 0);
    }
}

TEST_F(InputMapperTest, ButtonKeysHaveEdgesAndAQuickTapStillCounts) {
    const std::pair<SDL_Scancode, const char*> buttons[] = {
        {SDL_SCANCODE_E, "Interact"}, {SDL_SCANCODE_F1, "Debug Money"}, {SDL_SCANCODE_F2, "Debug Experience"}};
    for (const auto& [key, name] : buttons) {
        Frame({Down(key)});
        EXPECT_TRUE(input.ButtonDown(name)) << name;
        // No event arrives, yet the key is still held: the button stays down while its press edge
        // is over.
        Frame({});
        EXPECT_TRUE(input.Button(name));
        EXPECT_FALSE(input.ButtonDown(name));
        Frame({Up(key)});
        EXPECT_TRUE(input.ButtonUp(name));

        // Pressed and released between two frames.
        Frame({Down(key), Up(key)});
        // The key-up has already emptied the held keys, so this press comes only from the
        // remembered tap; its release shows one frame later.
        EXPECT_TRUE(input.ButtonDown(name)) << name;
        Frame({});
        EXPECT_TRUE(input.ButtonUp(name));
    }
}

TEST_F(InputMapperTest, EscapeCloseF3AndBackquoteAreRequestsToTheLoop) {
    EXPECT_EQ(mapper.Handle(Down(SDL_SCANCODE_ESCAPE), KeyTarget::Game), LoopRequest::Quit);
    EXPECT_EQ(mapper.Handle(Down(SDL_SCANCODE_F3), KeyTarget::Game), LoopRequest::ToggleDebugView);
    EXPECT_EQ(mapper.Handle(Down(SDL_SCANCODE_GRAVE), KeyTarget::Game), LoopRequest::ToggleLogConsole);
    // Typed into the console's filter, the backquote is only a character.
    EXPECT_EQ(mapper.Handle(Down(SDL_SCANCODE_GRAVE), KeyTarget::Overlay), LoopRequest::None);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(mapper.Handle(quit, KeyTarget::Game), LoopRequest::Quit);
    // A key held down must not flip the view back and forth.
    SDL_Event repeat = Down(SDL_SCANCODE_F3);
    repeat.key.repeat = 1;
    EXPECT_EQ(mapper.Handle(repeat, KeyTarget::Game), LoopRequest::None);
}

TEST_F(InputMapperTest, TypingKeepsKeyPressesButNotReleasesFromTheGame) {
    for (KeyTarget keys : {KeyTarget::GameText, KeyTarget::Overlay}) {
        // W goes down while the keys are still the game's, so that its release under the other
        // target has something to undo.
        Frame({Down(SDL_SCANCODE_W)});
        Frame({Down(SDL_SCANCODE_D), Down(SDL_SCANCODE_E)}, keys);
        EXPECT_EQ(input.Axis("Horizontal"), 0);
        EXPECT_FALSE(input.Button("Interact"));
        // Escape makes no request either while a field has the keys.
        EXPECT_EQ(mapper.Handle(Down(SDL_SCANCODE_ESCAPE), keys), LoopRequest::None);
        Frame({Up(SDL_SCANCODE_W)}, keys);
        EXPECT_EQ(input.Axis("Vertical"), 0);
    }
}

SDL_Event Text(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // Copies no more than the event's fixed array holds, and ends it with a null.
    SDL_strlcpy(event.text.text, text, sizeof(event.text.text));
    return event;
}

TEST_F(InputMapperTest, TypedTextBackspaceAndEnterReachTheGameInTheOrderTyped) {
    // Unlike bound keys, Backspace also counts when repeated, so one press and one repeat give the
    // two \b expected below.
    SDL_Event held = Down(SDL_SCANCODE_BACKSPACE);
    held.key.repeat = 1;
    Frame({Text("M"), Text("\xC3\xA4"), Down(SDL_SCANCODE_BACKSPACE), held, Text("x"), Down(SDL_SCANCODE_RETURN),
           Down(SDL_SCANCODE_KP_ENTER)},
          KeyTarget::GameText);
    // The text bytes pass through unchanged, and both Enter keys give the same \n.
    EXPECT_EQ(input.typedText(), "M\xC3\xA4\b\bx\n\n");
    Frame({});
    EXPECT_EQ(input.typedText(), "") << "one frame's worth";
    // The overlay's field keeps its typing to itself.
    Frame({Text("q"), Down(SDL_SCANCODE_BACKSPACE)}, KeyTarget::Overlay);
    EXPECT_EQ(input.typedText(), "");
}

TEST_F(InputMapperTest, LosingFocusReleasesEverything) {
    SDL_Event focusLost{};
    focusLost.type = SDL_WINDOWEVENT;
    focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Frame({Down(SDL_SCANCODE_W), Down(SDL_SCANCODE_E), MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5)});
    // No key-up or button-up is sent, so the focus event alone has to release all three.
    Frame({focusLost});
    EXPECT_EQ(input.Axis("Vertical"), 0);
    EXPECT_FALSE(input.Button("Interact"));
    EXPECT_FALSE(input.pointerHeld());
}

TEST_F(InputMapperTest, LookFollowsTheMouseOnlyWhileTheRightButtonIsHeld) {
    // Motion without the right button moves the pointer but adds nothing to the look axes.
    Frame({MouseMotion(100, 100, 7, 3)});
    EXPECT_EQ(input.Axis("Look X"), 0);
    EXPECT_EQ(input.Axis("Look Y"), 0);

    Frame({MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 100), MouseMotion(110, 96, 10, -4),
           MouseMotion(112, 95, 2, -1)});
    // Both motions add up: 10 + 2 across, and 4 + 1 upwards after the change of sign. Neither sum
    // is doubled, as look stays in window units.
    EXPECT_EQ(input.Axis("Look X"), 12);
    EXPECT_EQ(input.Axis("Look Y"), 5);  // the mouse went up
    EXPECT_FALSE(input.pointerHeld());

    // The button is still held, but the sum starts from zero after each Flush.
    Frame({});
    EXPECT_EQ(input.Axis("Look X"), 0);
    EXPECT_EQ(input.Axis("Look Y"), 0);

    // The button-up comes first in the list, so the 8 units after it are not counted.
    Frame({MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 112, 95), MouseMotion(120, 95, 8, 0)});
    EXPECT_EQ(input.Axis("Look X"), 0);
}

TEST_F(InputMapperTest, PointerIsInPixelsFromTheBottomLeft) {
    Frame({MouseMotion(10, 20, 0, 0)});
    // Doubled to pixels and flipped: x is 10 * 2 = 20 and y is 720 - 20 * 2 = 680.
    EXPECT_EQ(input.pointerPosition(), Vector2(20, 680));
    EXPECT_FALSE(input.pointerHeld());

    Frame({MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 320, 0)});
    // The window's top edge, y = 0, lands on the full height of 720.
    EXPECT_EQ(input.pointerPosition(), Vector2(640, 720));
    EXPECT_TRUE(input.pointerDown());
    Frame({MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 320, 0)});
    EXPECT_TRUE(input.pointerUp());

    // A click within one frame still shows as a press, then a release.
    Frame({MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1), MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 1)});
    // The button is already up at the flush, so the press shows only through the tapped flag.
    EXPECT_TRUE(input.pointerDown());
    Frame({});
    EXPECT_TRUE(input.pointerUp());
}

TEST_F(InputMapperTest, FirstFingerDrivesThePointerAndFingersAreCounted) {
    Frame({Finger(SDL_FINGERDOWN, 1, 0.25f, 0.75f)});
    EXPECT_EQ(input.touchCount(), 1);
    EXPECT_TRUE(input.pointerDown());
    // x is 0.25 * 1280 = 320 and y is (1 - 0.75) * 720 = 180. These fractions are exact in binary,
    // so comparing for equality works.
    EXPECT_EQ(input.pointerPosition(), Vector2(320, 180));

    // Finger 2 raises the count but leaves the pointer alone; finger 1's move to the middle gives
    // 0.5 * 1280 = 640 and 0.5 * 720 = 360.
    Frame({Finger(SDL_FINGERDOWN, 2, 0.9f, 0.1f), Finger(SDL_FINGERMOTION, 2, 0.8f, 0.1f),
           Finger(SDL_FINGERMOTION, 1, 0.5f, 0.5f)});
    EXPECT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.pointerPosition(), Vector2(640, 360));

    // Lifting the driving finger releases the pointer even though finger 2 is still down.
    Frame({Finger(SDL_FINGERUP, 1, 0.5f, 0.5f)});
    EXPECT_EQ(input.touchCount(), 1);
    EXPECT_TRUE(input.pointerUp());
    Frame({Finger(SDL_FINGERUP, 2, 0.8f, 0.1f)});
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputMapperTest, MouseEventsMadeUpFromTouchesAreIgnored) {
    SDL_Event press = MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5);
    press.button.which = SDL_TOUCH_MOUSEID;
    SDL_Event move = MouseMotion(50, 50, 40, 40);
    move.motion.which = SDL_TOUCH_MOUSEID;
    Frame({press, move});
    EXPECT_FALSE(input.pointerHeld());
    // Still the starting value: had they been taken, the press would have put the pointer at (10,
    // 710) and the move at (100, 620).
    EXPECT_EQ(input.pointerPosition(), Vector2(0, 0));
}

} // namespace
} // namespace platform
