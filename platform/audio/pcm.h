#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Sound as numbers: interleaved frames of `channels` samples from -1 to 1.
struct Pcm {
    int sampleRate = 22050;
    int channels = 1;
    std::vector<float> samples;

    int frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
    double seconds() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0; }
};

// Reads a RIFF WAVE file held in memory: integer PCM of 8, 16, 24 or 32 bits or 32-bit
// float, plain or extensible. False, with the reason, for anything else or a damaged file.
bool ReadWav(const std::vector<std::uint8_t>& bytes, Pcm& out, std::string& error);

// Writes 16-bit PCM WAVE bytes, declaring `sampleRate` (which may differ from the sound's own
// rate: played at another rate, a sound changes pitch).
std::vector<std::uint8_t> WriteWav(const Pcm& pcm, int sampleRate);

} // namespace platform
