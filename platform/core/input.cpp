/*
 * Builds one steady view of the input per frame. The setters write to next_ or to the on-screen
 * values; BeginFrame merges the held buttons, compares them with the last frame to find presses
 * and releases, and makes the result current_. The static Input functions read from whichever
 * world is current.
 */
#include "platform/core/input.h"

#include "platform/core/world.h"

namespace platform {

void InputSystem::SetButton(const std::string& name, bool held) {
    if (held) next_.heldButtons.insert(name);
    else next_.heldButtons.erase(name);
}

void InputSystem::SetPointer(Vector2 position, bool held) {
    next_.pointerPosition = position;
    next_.pointerHeld = held;
}

void InputSystem::SetScreenButton(const std::string& name, bool held) {
    if (held) screenButtons_.insert(name);
    else screenButtons_.erase(name);
}

void InputSystem::BeginFrame() {
    // A copy, because next_ keeps its held buttons, axes and pointer from frame to frame; only the
    // taps and the typed text are cleared below.
    InputState state = next_;
    // Merged into the copy only, so that a device letting go of a button does not release the same
    // one held on screen.
    state.heldButtons.insert(screenButtons_.begin(), screenButtons_.end());
    screenDeltas_.clear();
    // A tap is held for this frame and released in the next.
    for (const auto& name : state.tappedButtons) state.heldButtons.insert(name);
    const bool pointerTapped = state.pointerTapped;
    if (pointerTapped) state.pointerHeld = true;

    // Edges come from comparing two frames. A tap on an idle button is in state but not in
    // current_, so it is down now; next frame it is the other way round, so it is up. A tap on a
    // button already held gives no edge.
    down_.clear();
    up_.clear();
    for (const auto& name : state.heldButtons) {
        if (!current_.heldButtons.count(name)) down_.insert(name);
    }
    for (const auto& name : current_.heldButtons) {
        if (!state.heldButtons.count(name)) up_.insert(name);
    }
    pointerDown_ = state.pointerHeld && !current_.pointerHeld;
    pointerUp_ = !state.pointerHeld && current_.pointerHeld;

    // Replaced only now, as the comparisons above need last frame's state.
    current_ = std::move(state);
    next_.tappedButtons.clear();
    next_.pointerTapped = false;
    next_.typedText.clear();
}

float InputSystem::Axis(const std::string& name) const {
    const auto valueIn = [&name](const std::map<std::string, float>& values) {
        const auto it = values.find(name);
        return it == values.end() ? 0.0f : it->second;
    };
    // Summed without a clamp: 0.8 from a device and 0.5 from the screen read as 1.3. A name not
    // set in a source adds 0.
    return valueIn(current_.axes) + valueIn(screenAxes_) + valueIn(screenDeltas_);
}

float Input::GetAxis(const std::string& name) { return World::Current().input().Axis(name); }
bool Input::GetButton(const std::string& name) { return World::Current().input().Button(name); }
bool Input::GetButtonDown(const std::string& name) { return World::Current().input().ButtonDown(name); }
bool Input::GetButtonUp(const std::string& name) { return World::Current().input().ButtonUp(name); }
Vector2 Input::mousePosition() { return World::Current().input().pointerPosition(); }
// Only button 0 can be reported; other numbers read false.
bool Input::GetMouseButton(int button) {
    const InputSystem& input = World::Current().input();
    return button == 0 && input.pointerHeld() && !input.pointerTaken();
}
bool Input::GetMouseButtonDown(int button) {
    const InputSystem& input = World::Current().input();
    return button == 0 && input.pointerDown() && !input.pointerTaken();
}
bool Input::GetMouseButtonUp(int button) {
    const InputSystem& input = World::Current().input();
    return button == 0 && input.pointerUp() && !input.pointerTaken();
}
int Input::touchCount() { return World::Current().input().touchCount(); }
const std::string& Input::inputString() { return World::Current().input().typedText(); }
bool Input::textFocused() { return World::Current().input().textFocused(); }

} // namespace platform
