/*
 * Turns WAVE bytes into float samples and back. ReadWav walks the chunks once, noting the format
 * and where the data lies, and converts through Sample only after its checks have passed, so a
 * refused file leaves `out` as it was. WriteWav lays down a fixed 44-byte header and then 16-bit
 * samples. Both handle numbers byte by byte in little-endian order, so the byte order of the
 * machine does not matter.
 */
#include "platform/audio/pcm.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {
constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 | static_cast<std::uint32_t>(p[2]) << 16 |
           static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

// Gives a value from -1 to 1 for the sample at `p`. The caller must have checked `bits`: a float
// reads 4 bytes whatever `bits` says, and a width other than 8, 16 or 24 is read as 32.
float Sample(const std::uint8_t* p, int bits, bool isFloat) {
    if (isFloat) {
        float f;
        std::uint32_t raw = U32(p);
        std::memcpy(&f, &raw, sizeof f);
        return std::isfinite(f) ? std::clamp(f, -1.0f, 1.0f) : 0.0f;
    }
    switch (bits) {
    // 8-bit WAVE samples are unsigned with silence at 128; the wider ones are signed.
    case 8: return (static_cast<int>(p[0]) - 128) / 128.0f;
    case 16: return static_cast<std::int16_t>(U16(p)) / 32768.0f;
    case 24: {
        std::int32_t v = static_cast<std::int32_t>(p[0] | p[1] << 8 | p[2] << 16);
        // Carries the sign of the 24-bit number into 32 bits: FF FF FF is 16777215, less 16777216
        // gives -1.
        if (v & 0x800000) v -= 0x1000000;
        return static_cast<float>(v) / 8388608.0f;
    }
    default: return static_cast<float>(static_cast<std::int32_t>(U32(p)) / 2147483648.0);
    }
}

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}
} // namespace

bool ReadWav(const std::vector<std::uint8_t>& bytes, Pcm& out, std::string& error) {
    const std::size_t size = bytes.size();
    const std::uint8_t* data = bytes.data();
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return false;
    }
    bool haveFormat = false;
    std::uint16_t format = 0;
    int channels = 0, rate = 0, bits = 0;
    const std::uint8_t* samples = nullptr;
    std::size_t sampleBytes = 0;
    // The condition leaves room for a chunk header, so `body` never passes `size` and `size -
    // body` cannot wrap around.
    for (std::size_t at = 12; at + 8 <= size;) {
        const std::uint8_t* chunk = data + at;
        const std::size_t length = U32(chunk + 4);
        const std::size_t body = at + 8;
        // A last chunk may claim more than the file holds: take what is there.
        const std::size_t available = std::min(length, size - body);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (available < 16) {
                error = "the format chunk is too short";
                return false;
            }
            format = U16(data + body);
            channels = U16(data + body + 2);
            rate = static_cast<int>(U32(data + body + 4));
            bits = U16(data + body + 14);
            // An extensible header keeps the real format in the first two bytes of its sub-format,
            // at offset 24; when the chunk is too short for that, the tag stays and is refused
            // below.
            if (format == kFormatExtensible && available >= 26) format = U16(data + body + 24);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            samples = data + body;
            sampleBytes = available;
        }
        if (length > size - body) break;
        // Chunks start at even offsets: a body of 5 bytes is followed by one padding byte.
        at = body + length + (length & 1);
    }
    if (!haveFormat || !samples) {
        error = haveFormat ? "no data chunk" : "no format chunk";
        return false;
    }
    const bool isFloat = format == kFormatFloat;
    const bool bitsFit = isFloat ? bits == 32 : (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    if ((format != kFormatPcm && !isFloat) || !bitsFit) {
        error = "unsupported sample format " + std::to_string(format) + " with " + std::to_string(bits) + " bits";
        return false;
    }
    if (channels < 1 || channels > 8 || rate < 1000 || rate > 384000) {
        error = "unsupported layout: " + std::to_string(channels) + " channels at " + std::to_string(rate) + " Hz";
        return false;
    }
    const std::size_t width = static_cast<std::size_t>(bits / 8);
    // Whole frames only: 10 bytes of 16-bit stereo, at 4 bytes a frame, give 2 frames and the last
    // 2 bytes are dropped.
    const std::size_t frames = sampleBytes / (width * static_cast<std::size_t>(channels));
    out.sampleRate = rate;
    out.channels = channels;
    out.samples.resize(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < out.samples.size(); ++i) out.samples[i] = Sample(samples + i * width, bits, isFloat);
    return true;
}

std::vector<std::uint8_t> WriteWav(const Pcm& pcm, int sampleRate) {
    const auto channels = static_cast<std::uint32_t>(std::max(pcm.channels, 1));
    const auto dataBytes = static_cast<std::uint32_t>(pcm.samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out the first 8 bytes: 50 mono samples are 100 data bytes, a size of
    // 136 and a file of 144.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, kFormatPcm);
    Put16(out, channels);
    Put32(out, static_cast<std::uint32_t>(sampleRate));
    Put32(out, static_cast<std::uint32_t>(sampleRate) * channels * 2);
    Put16(out, channels * 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float s : pcm.samples) {
        // The reader divides by 32768: scale the same way, so that a sound reads back as written.
        const auto v = static_cast<std::int16_t>(std::clamp(std::lround(s * 32768.0f), -32768L, 32767L));
        Put16(out, static_cast<std::uint16_t>(v));
    }
    return out;
}

} // namespace platform
