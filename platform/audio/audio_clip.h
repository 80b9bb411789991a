#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/pcm.h"
#include "platform/audio/synthesizer.h"
#include "platform/data/asset.h"

namespace platform {

// A sound, from resources/.../NAME.json: {"type": "AudioClip", "file": "sounds/x.wav"}, a
// WAV file inside the data folder, or made by our synthesizer from "notes" and "tracks"
// at "sampleRate", "duration" seconds long (0: until the last note has died away).
// The sound is made or read on first use; a clip that cannot be read is silent and says why
// in the log.
class AudioClip : public Asset {
public:
    std::string file;
    int sampleRate = 22050;
    float duration = 0;
    std::vector<SynthNote> notes;
    std::vector<SynthTrack> tracks;

    // A clip made in code.
    static std::unique_ptr<AudioClip> FromPcm(std::string name, Pcm pcm);

    // Seconds.
    float length() const;
    int frequency() const { return pcm().sampleRate; }
    int channels() const { return pcm().channels; }
    int samples() const { return pcm().frames(); }
    const Pcm& pcm() const;

    template <class T>
    static void Describe(T& type);

private:
    void Make() const;

    mutable Pcm pcm_;
    mutable bool made_ = false;
};

} // namespace platform
