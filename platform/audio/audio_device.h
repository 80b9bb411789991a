#pragma once

#include <string>

namespace platform {

class AudioClip;

// A sound playing on the device; stale once its channel has moved on to another sound.
struct DeviceVoice {
    int channel = -1;
    unsigned ticket = 0;
};

// The sound card, through SDL_mixer, shared by every world of the process. Only the window
// backend opens it; headless runs never do, and every call is then a no-op.
class AudioDevice {
public:
    // False, with the reason, when no device can be opened.
    static bool Open(std::string& error);
    static void Close();
    static bool IsOpen();

    // A voice with no channel when the device is closed or every channel is busy.
    static DeviceVoice Start(const AudioClip& clip, float pitch, bool loop, float volume);
    static void SetVolume(const DeviceVoice& voice, float volume);
    static void SetPaused(const DeviceVoice& voice, bool paused);
    static void Halt(const DeviceVoice& voice);
    static bool IsSounding(const DeviceVoice& voice);
};

} // namespace platform
