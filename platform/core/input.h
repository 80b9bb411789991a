#pragma once

#include <map>
#include <set>
#include <string>

#include "platform/core/object.h"
#include "platform/math/math.h"

namespace platform {

// What the backend (or a test) says the devices are doing; read once per frame.
struct InputState {
    std::map<std::string, float> axes;
    std::set<std::string> heldButtons;
    // Buttons pressed and released again between two frames still count as one press.
    std::set<std::string> tappedButtons;
    Vector2 pointerPosition{0, 0};
    bool pointerHeld = false;
    bool pointerTapped = false;
    int touchCount = 0;
    // What was typed, as UTF-8 in the order typed; Backspace is '\b' and Enter '\n'.
    std::string typedText;
};

// The per-frame view the game reads: axes, buttons with their edges, the primary pointer.
class InputSystem {
public:
    InputState& next() { return next_; }

    void SetAxis(const std::string& name, float value) { next_.axes[name] = value; }
    void SetButton(const std::string& name, bool held);
    void TapButton(const std::string& name) { next_.tappedButtons.insert(name); }
    void SetPointer(Vector2 position, bool held);
    void TypeText(const std::string& text) { next_.typedText += text; }

    // A text field that has the keys: while it does, key presses type into it and are not the
    // game's. It lets go when its owner does or when its owner is destroyed.
    void FocusText(Object& owner) { textFocus_ = &owner; }
    void ReleaseText(const Object& owner) {
        if (textFocus_.get() == &owner) textFocus_.reset();
    }
    bool textFocused() const { return static_cast<bool>(textFocus_); }

    // On-screen controls add to what the devices say. Their values live apart, so that the
    // devices' own writes each frame do not undo them: a stick's axes hold until it changes
    // them, a look pad's movement counts for the current frame only, a button is held from the
    // next frame on until it lets go.
    void SetScreenAxis(const std::string& name, float value) { screenAxes_[name] = value; }
    void AddScreenAxisDelta(const std::string& name, float delta) { screenDeltas_[name] += delta; }
    void SetScreenButton(const std::string& name, bool held);

    // Called at the start of a frame: the next state becomes the current one.
    void BeginFrame();

    float Axis(const std::string& name) const;
    bool Button(const std::string& name) const { return current_.heldButtons.count(name) > 0; }
    bool ButtonDown(const std::string& name) const { return down_.count(name) > 0; }
    bool ButtonUp(const std::string& name) const { return up_.count(name) > 0; }
    Vector2 pointerPosition() const { return current_.pointerPosition; }
    bool pointerHeld() const { return current_.pointerHeld; }
    bool pointerDown() const { return pointerDown_; }
    bool pointerUp() const { return pointerUp_; }
    int touchCount() const { return current_.touchCount; }
    const std::string& typedText() const { return current_.typedText; }

    // Set by the UI at each press: the press landed on UI that catches the pointer, so it and
    // its release belong to the UI and not to the world behind it.
    void SetPointerTaken(bool taken) { pointerTaken_ = taken; }
    bool pointerTaken() const { return pointerTaken_; }

private:
    InputState next_;
    InputState current_;
    std::map<std::string, float> screenAxes_;
    std::map<std::string, float> screenDeltas_;
    std::set<std::string> screenButtons_;
    std::set<std::string> down_;
    std::set<std::string> up_;
    bool pointerDown_ = false;
    bool pointerUp_ = false;
    bool pointerTaken_ = false;
    Handle<Object> textFocus_;
};

// Static view of the current world's input. The mouse button is the world's: a press that the
// UI takes (a panel, a button; not a look pad) is not reported here.
class Input {
public:
    static float GetAxis(const std::string& name);
    static float GetAxisRaw(const std::string& name) { return GetAxis(name); }
    static bool GetButton(const std::string& name);
    static bool GetButtonDown(const std::string& name);
    static bool GetButtonUp(const std::string& name);
    static Vector2 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static int touchCount();
    // Typed this frame: UTF-8, with '\b' for Backspace and '\n' for Enter.
    static const std::string& inputString();
    static bool textFocused();
};

} // namespace platform
