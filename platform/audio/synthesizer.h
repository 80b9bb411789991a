#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/pcm.h"

namespace platform {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

template <class E>
struct EnumNames;
template <>
struct EnumNames<Waveform> {
    static constexpr std::array<std::string_view, 5> names{"Sine", "Square", "Triangle", "Saw", "Noise"};
};

// How loud a note is over its life: it rises over `attack`, falls to `sustain` over `decay`,
// holds until the note's duration is over, then dies away over `release`.
struct Envelope {
    float attack = 0.005f;
    float decay = 0;
    float sustain = 1;
    float release = 0.05f;

    float Level(float t, float duration) const;

    template <class T>
    static void Describe(T& type);
};

// One tone or noise burst: at `start` seconds, sounding for `duration` (plus its release).
// `pitch` ("A4", "C#5", "Eb3") wins over `frequency`; `endFrequency` sweeps to it.
struct SynthNote {
    Waveform wave = Waveform::Sine;
    std::string pitch;
    float frequency = 440;
    float endFrequency = 0;
    float start = 0;
    float duration = 0.1f;
    float volume = 0.5f;
    Envelope envelope;

    template <class T>
    static void Describe(T& type);
};

// A line of notes on a fixed grid, for music: step i starts at start + i x step and sounds
// for gate x step; a step of "" or "-" is a rest.
struct SynthTrack {
    Waveform wave = Waveform::Square;
    float volume = 0.25f;
    float start = 0;
    float step = 0.25f;
    float gate = 0.9f;
    Envelope envelope;
    std::vector<std::string> steps;

    template <class T>
    static void Describe(T& type);
};

// The frequency of a note name, A4 = 440 Hz; false when it is not one.
bool PitchFrequency(std::string_view pitch, float& hertz);

// Mixes the notes and tracks into one channel at `sampleRate`, `duration` seconds long (when
// 0: until the last note has died away). Problems (a bad pitch) are added to `errors`.
Pcm Synthesize(const std::vector<SynthNote>& notes, const std::vector<SynthTrack>& tracks, int sampleRate,
               float duration, std::vector<std::string>& errors);

} // namespace platform
