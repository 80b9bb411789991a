/*
 * Gathers SDL events into held keys, typed text, mouse motion and pointer state, and hands one
 * frame's worth at a time to InputSystem. Handle changes only the mapper's own state or returns a
 * request for the main loop; Flush then writes that state out and clears the parts that last a
 * single frame, while held keys, fingers and the pointer position carry over. SetScreen has to be
 * given the current sizes before events are handled, since positions are turned into pixels as
 * they arrive.
 */
#include "platform/window/input_mapper.h"

#include <algorithm>
#include <map>

namespace platform {

namespace {

enum class KeyAction { Axis, Button, Loop };

// One row of the key table. The action decides which fields count: name and value for an axis,
// name alone for a button, request for a loop key.
struct KeyBinding {
    SDL_Scancode key;
    KeyAction action;
    const char* name;   // axis or button
    float value;        // axis direction
    LoopRequest request;
};

// Scancodes, so that the keys sit in the same place on every keyboard layout.
constexpr KeyBinding kKeyMap[] = {
    {SDL_SCANCODE_A, KeyAction::Axis, "Horizontal", -1, LoopRequest::None},
    {SDL_SCANCODE_D, KeyAction::Axis, "Horizontal", +1, LoopRequest::None},
    {SDL_SCANCODE_LEFT, KeyAction::Axis, "Horizontal", -1, LoopRequest::None},
    {SDL_SCANCODE_RIGHT, KeyAction::Axis, "Horizontal", +1, LoopRequest::None},
    {SDL_SCANCODE_W, KeyAction::Axis, "Vertical", +1, LoopRequest::None},
    {SDL_SCANCODE_S, KeyAction::Axis, "Vertical", -1, LoopRequest::None},
    {SDL_SCANCODE_UP, KeyAction::Axis, "Vertical", +1, LoopRequest::None},
    {SDL_SCANCODE_DOWN, KeyAction::Axis, "Vertical", -1, LoopRequest::None},
    {SDL_SCANCODE_E, KeyAction::Button, "Interact", 0, LoopRequest::None},
    {SDL_SCANCODE_F1, KeyAction::Button, "Debug Money", 0, LoopRequest::None},
    {SDL_SCANCODE_F2, KeyAction::Button, "Debug Experience", 0, LoopRequest::None},
    {SDL_SCANCODE_F3, KeyAction::Loop, "", 0, LoopRequest::ToggleDebugView},
    {SDL_SCANCODE_GRAVE, KeyAction::Loop, "", 0, LoopRequest::ToggleLogConsole},
    {SDL_SCANCODE_ESCAPE, KeyAction::Loop, "", 0, LoopRequest::Quit},
};

// Null for a key without a row. The result points into the constant table, so it stays valid.
const KeyBinding* Binding(SDL_Scancode key) {
    for (const auto& binding : kKeyMap) {
        if (binding.key == key) return &binding;
    }
    return nullptr;
}

} // namespace

void InputMapper::SetScreen(Vector2 windowSize, Vector2 pixelSize) {
    // Kept to at least 1 a side, so that FromWindow does not divide by zero.
    windowSize_ = glm::max(windowSize, Vector2(1, 1));
    pixelSize_ = glm::max(pixelSize, Vector2(1, 1));
}

// Scales to pixels and flips y, which SDL counts from the top. With a 640 x 360 window of 1280 x
// 720 pixels, (100, 90) becomes (200, 720 - 180) = (200, 540).
Vector2 InputMapper::FromWindow(float x, float y) const {
    const Vector2 scale = pixelSize_ / windowSize_;
    return {x * scale.x, pixelSize_.y - y * scale.y};
}

LoopRequest InputMapper::Handle(const SDL_Event& event, KeyTarget keys) {
    switch (event.type) {
    case SDL_QUIT:
        return LoopRequest::Quit;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
        return LoopRequest::None;
    case SDL_TEXTINPUT:
        if (keys != KeyTarget::Overlay) typed_ += event.text.text;
        return LoopRequest::None;
    case SDL_KEYDOWN: {
        const SDL_Scancode key = event.key.keysym.scancode;
        // Held down, they repeat as typing keys do.
        if (keys != KeyTarget::Overlay && key == SDL_SCANCODE_BACKSPACE) typed_ += '\b';
        if (keys != KeyTarget::Overlay && (key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER)) typed_ += '\n';
        const KeyBinding* binding = Binding(key);
        // This check comes after the typing above, so a repeated Backspace still types, while a
        // repeated bound key neither toggles a view again nor counts as a new tap.
        if (!binding || keys != KeyTarget::Game || event.key.repeat) return LoopRequest::None;
        if (binding->action == KeyAction::Loop) return binding->request;
        // Keys are stored rather than axis names, so that letting go of D leaves the axis to the
        // right arrow if that is still down.
        heldKeys_.insert(binding->key);
        // Remembered apart from the held keys, so that a press released before the next Flush is
        // not lost.
        if (binding->action == KeyAction::Button) tappedButtons_.insert(binding->name);
        return LoopRequest::None;
    }
    case SDL_KEYUP:
        // Erasing a key that is not in the set, such as one pressed while typing, does nothing.
        heldKeys_.erase(event.key.keysym.scancode);
        return LoopRequest::None;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) return LoopRequest::None;
        pointer_ = FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        // SDL's yrel grows downwards, hence the minus sign: a yrel of -4 adds 4.
        if (looking_) look_ += Vector2(static_cast<float>(event.motion.xrel), -static_cast<float>(event.motion.yrel));
        return LoopRequest::None;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which == SDL_TOUCH_MOUSEID) return LoopRequest::None;
        if (event.button.button == SDL_BUTTON_LEFT) {
            PressPointer(FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        } else if (event.button.button == SDL_BUTTON_RIGHT) {
            looking_ = true;
        }
        return LoopRequest::None;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID) return LoopRequest::None;
        if (event.button.button == SDL_BUTTON_LEFT) ReleasePointer();
        else if (event.button.button == SDL_BUTTON_RIGHT) looking_ = false;
        return LoopRequest::None;
    case SDL_FINGERDOWN:
        fingers_.insert(event.tfinger.fingerId);
        // Later fingers are only counted. When the driving finger lifts, those still down do not
        // take over; the next finger to come down does.
        if (!primaryFinger_) {
            primaryFinger_ = event.tfinger.fingerId;
            // Finger positions are fractions from the top left, so they scale by the pixel size
            // directly: y = 0.75 on 720 pixels gives 0.25 * 720 = 180.
            PressPointer({event.tfinger.x * pixelSize_.x, (1 - event.tfinger.y) * pixelSize_.y});
        }
        return LoopRequest::None;
    case SDL_FINGERMOTION:
        if (primaryFinger_ == event.tfinger.fingerId) {
            pointer_ = {event.tfinger.x * pixelSize_.x, (1 - event.tfinger.y) * pixelSize_.y};
        }
        return LoopRequest::None;
    case SDL_FINGERUP:
        fingers_.erase(event.tfinger.fingerId);
        if (primaryFinger_ == event.tfinger.fingerId) {
            primaryFinger_.reset();
            ReleasePointer();
        }
        return LoopRequest::None;
    default:
        return LoopRequest::None;
    }
}

void InputMapper::PressPointer(Vector2 position) {
    pointer_ = position;
    pointerHeld_ = true;
    pointerPressed_ = true;
}

void InputMapper::ReleasePointer() {
    // The pressed flag is cleared by Flush, so it is still set here only when press and release
    // fall between the same two flushes.
    if (pointerHeld_ && pointerPressed_) pointerTapped_ = true;
    pointerHeld_ = false;
}

// Without focus the matching key-up and button-up events may not arrive, so what is held ends
// here. Tapped buttons and typed text stay for the next Flush.
void InputMapper::ReleaseAll() {
    heldKeys_.clear();
    looking_ = false;
    ReleasePointer();
}

void InputMapper::Flush(InputSystem& input) {
    std::map<std::string, float> axes;
    std::map<std::string, bool> buttons;
    // Goes through the whole table, held or not, so that a released axis is written as 0 and a
    // released button as false.
    for (const auto& binding : kKeyMap) {
        const bool held = heldKeys_.count(binding.key) > 0;
        if (binding.action == KeyAction::Axis) axes[binding.name] += held ? binding.value : 0;
        if (binding.action == KeyAction::Button) buttons[binding.name] = buttons[binding.name] || held;
    }
    // D and the right arrow together add up to 2 and are cut to 1; A and D cancel to 0.
    for (const auto& [name, value] : axes) input.SetAxis(name, std::clamp(value, -1.0f, 1.0f));
    for (const auto& [name, held] : buttons) input.SetButton(name, held);
    for (const auto& name : tappedButtons_) input.TapButton(name);
    tappedButtons_.clear();
    input.TypeText(typed_);
    typed_.clear();

    // Passed on without a clamp, unlike the key axes, because these are distances.
    input.SetAxis("Look X", look_.x);
    input.SetAxis("Look Y", look_.y);
    look_ = {0, 0};

    input.SetPointer(pointer_, pointerHeld_);
    // By now the pointer is no longer held, so without this flag a quick click would leave no
    // trace.
    if (pointerTapped_) input.next().pointerTapped = true;
    pointerPressed_ = false;
    pointerTapped_ = false;
    input.next().touchCount = static_cast<int>(fingers_.size());
}

} // namespace platform
