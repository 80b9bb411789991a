/*
 * Renders notes and step patterns into one mono buffer. Synthesize turns the track steps into
 * notes, sizes the buffer and has Render add each note on top of the others, with Wave giving the
 * shape and Envelope::Level the loudness at each moment; the mix is clamped once at the end. The
 * same input gives the same samples, since noise is seeded from a note's position in the list.
 * PitchFrequency turns note names into hertz.
 */
#include "platform/audio/synthesizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/core/type_builder.h"

namespace platform {

namespace {
// Longer clips are cut: a typing slip in data must not eat the memory.
constexpr float kMaxSeconds = 600;

// `phase` counts cycles, and only its fraction matters. `noise` is the caller's generator state
// and moves on only for the noise wave, once per sample, so the frequency does not affect it.
float Wave(Waveform wave, double phase, std::uint32_t& noise) {
    const double f = phase - std::floor(phase);
    switch (wave) {
    case Waveform::Sine: return static_cast<float>(std::sin(2 * std::numbers::pi * f));
    case Waveform::Square: return f < 0.5 ? 1.0f : -1.0f;
    case Waveform::Triangle: return static_cast<float>(4 * std::abs(f - 0.5) - 1);
    case Waveform::Saw: return static_cast<float>(2 * f - 1);
    case Waveform::Noise:
        // A fixed generator, so that a clip sounds the same every time it is made.
        noise = noise * 1664525u + 1013904223u;
        return static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }
    return 0;
}

void Render(const SynthNote& note, float hertz, std::uint32_t seed, int rate, std::vector<float>& out) {
    const float duration = std::max(0.0f, note.duration);
    const float release = std::max(0.0f, note.envelope.release);
    const auto first = static_cast<std::size_t>(std::max(0.0, std::round(note.start * static_cast<double>(rate))));
    const auto length = static_cast<std::size_t>(std::ceil((duration + release) * static_cast<double>(rate)));
    const float sweepTo = note.endFrequency > 0 ? note.endFrequency : hertz;
    double phase = 0;
    std::uint32_t noise = seed;
    for (std::size_t k = 0; k < length && first + k < out.size(); ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(rate);
        const float along = duration > 0 ? std::min(t / duration, 1.0f) : 1.0f;
        // The sweep runs in a straight line over the duration and holds its end during the
        // release: from 440 to 880, halfway is 660.
        const float f = hertz + (sweepTo - hertz) * along;
        out[first + k] += Wave(note.wave, phase, noise) * note.envelope.Level(t, duration) * note.volume;
        // Adding up the phase instead of computing it from `t` keeps the wave unbroken while the
        // frequency changes.
        phase += static_cast<double>(f) / rate;
    }
}
} // namespace

float Envelope::Level(float t, float duration) const {
    const auto held = [this](float u) {
        if (attack > 0 && u < attack) return u / attack;
        if (decay > 0 && u < attack + decay) return 1 - (1 - sustain) * (u - attack) / decay;
        return sustain;
    };
    if (t < duration) return held(t);
    if (release <= 0) return 0;
    // The release fades from the level reached, not from `sustain`: with an attack of 0.1 s, a
    // note of 0.05 s starts its fade at 0.5.
    return std::max(0.0f, held(duration) * (1 - (t - duration) / release));
}

template <class T>
void Envelope::Describe(T& type) {
    type.Field("attack", &Envelope::attack)
        .Field("decay", &Envelope::decay)
        .Field("sustain", &Envelope::sustain)
        .Field("release", &Envelope::release);
}

template <class T>
void SynthNote::Describe(T& type) {
    type.Field("wave", &SynthNote::wave)
        .Field("pitch", &SynthNote::pitch)
        .Field("frequency", &SynthNote::frequency)
        .Field("endFrequency", &SynthNote::endFrequency)
        .Field("start", &SynthNote::start)
        .Field("duration", &SynthNote::duration)
        .Field("volume", &SynthNote::volume)
        .Field("envelope", &SynthNote::envelope);
}

template <class T>
void SynthTrack::Describe(T& type) {
    type.Field("wave", &SynthTrack::wave)
        .Field("volume", &SynthTrack::volume)
        .Field("start", &SynthTrack::start)
        .Field("step", &SynthTrack::step)
        .Field("gate", &SynthTrack::gate)
        .Field("envelope", &SynthTrack::envelope)
        .Field("steps", &SynthTrack::steps);
}

// Accepts a letter in either case, an optional # or b, an optional minus and one or two digits.
// `hertz` is written only on success.
bool PitchFrequency(std::string_view pitch, float& hertz) {
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (pitch.size() < 2) return false;
    const char letter = static_cast<char>(pitch[0] & ~0x20);
    if (letter < 'A' || letter > 'G') return false;
    int semitone = kSemitones[letter - 'A'];
    std::size_t at = 1;
    if (pitch[at] == '#') ++semitone, ++at;
    else if (pitch[at] == 'b') --semitone, ++at;
    const bool negative = at < pitch.size() && pitch[at] == '-';
    if (negative) ++at;
    if (at >= pitch.size() || at + 2 < pitch.size()) return false;
    int octave = 0;
    for (; at < pitch.size(); ++at) {
        if (pitch[at] < '0' || pitch[at] > '9') return false;
        octave = octave * 10 + (pitch[at] - '0');
    }
    if (negative) octave = -octave;
    // Octaves start at C, and A4 is 69: 12 * 5 + 9. A flat may cross the octave: Cb4 is 59, the
    // same as B3.
    const int midi = 12 * (octave + 1) + semitone;
    hertz = static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0));
    return true;
}

Pcm Synthesize(const std::vector<SynthNote>& notes, const std::vector<SynthTrack>& tracks, int sampleRate,
               float duration, std::vector<std::string>& errors) {
    std::vector<SynthNote> all = notes;
    for (const SynthTrack& track : tracks) {
        for (std::size_t i = 0; i < track.steps.size(); ++i) {
            const std::string& step = track.steps[i];
            // A rest adds no note but still takes its time, as the start comes from the index `i`.
            if (step.empty() || step == "-") continue;
            SynthNote note;
            note.wave = track.wave;
            note.pitch = step;
            note.start = track.start + static_cast<float>(i) * track.step;
            note.duration = track.step * std::clamp(track.gate, 0.0f, 1.0f);
            note.volume = track.volume;
            note.envelope = track.envelope;
            all.push_back(note);
        }
    }
    Pcm pcm;
    pcm.sampleRate = std::clamp(sampleRate, 1000, 192000);
    pcm.channels = 1;
    float seconds = duration;
    if (seconds <= 0) {
        for (const SynthNote& n : all) seconds = std::max(seconds, n.start + n.duration + std::max(0.0f, n.envelope.release));
    }
    seconds = std::min(seconds, kMaxSeconds);
    pcm.samples.assign(static_cast<std::size_t>(std::ceil(seconds * static_cast<double>(pcm.sampleRate))), 0.0f);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const SynthNote& note = all[i];
        float hertz = note.frequency;
        // A name wins over `frequency`. A bad one drops only its own note, whose time may already
        // have been counted in the length.
        if (!note.pitch.empty() && !PitchFrequency(note.pitch, hertz)) {
            errors.push_back("'" + note.pitch + "' is not a note name");
            continue;
        }
        // Each position gives its own seed, so two noise notes start from different values;
        // changing the order of the notes changes their noise.
        Render(note, hertz, static_cast<std::uint32_t>(i + 1) * 2654435761u, pcm.sampleRate, pcm.samples);
    }
    // Clamped only after all notes are in: clamping while adding would make the result depend on
    // their order.
    for (float& s : pcm.samples) s = std::clamp(s, -1.0f, 1.0f);
    return pcm;
}

} // namespace platform

namespace platform {
// Audio clips read these records from their own file.
template void SynthNote::Describe(TypeBuilder<SynthNote>&);
// The bodies of Describe are defined in this source file, so without these lines another one using
// them with a TypeBuilder would not link.
template void SynthTrack::Describe(TypeBuilder<SynthTrack>&);
} // namespace platform
