/*
 * Checks the WAVE reader and writer against each other and the synthesizer against worked values.
 * The damaged files are made by cutting or patching one good file from WriteWav, so they rely on
 * its 44-byte header layout. Each refused case must also name its reason.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/audio/pcm.h"
#include "platform/audio/synthesizer.h"

namespace platform {
namespace {

// Sine values within 0.9, so the writer never clamps them and neighbouring samples differ, which
// would show swapped channels or a wrong offset.
Pcm Ramp(int channels, int frames) {
    Pcm pcm;
    pcm.sampleRate = 8000;
    pcm.channels = channels;
    for (int i = 0; i < frames * channels; ++i) pcm.samples.push_back(std::sin(static_cast<float>(i)) * 0.9f);
    return pcm;
}

TEST(Wav, WrittenSoundReadsBackAtTheDeclaredRate) {
    const Pcm pcm = Ramp(2, 100);
    Pcm read;
    std::string error;
    ASSERT_TRUE(ReadWav(WriteWav(pcm, 16000), read, error)) << error;
    EXPECT_EQ(read.sampleRate, 16000);
    EXPECT_EQ(read.channels, 2);
    ASSERT_EQ(read.samples.size(), pcm.samples.size());
    for (std::size_t i = 0; i < pcm.samples.size(); ++i) EXPECT_NEAR(read.samples[i], pcm.samples[i], 1.0f / 32000);
}

TEST(Wav, DamagedFilesAreRefusedWithAReason) {
    const auto good = WriteWav(Ramp(1, 50), 8000);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    auto withFormat = [&](std::uint16_t format, std::uint16_t bits) {
        auto b = good;
        // In the header, bytes 20 and 21 hold the format tag and 34 the low byte of the bit depth,
        // whose high byte is already 0.
        b[20] = static_cast<std::uint8_t>(format);
        b[21] = static_cast<std::uint8_t>(format >> 8);
        b[34] = static_cast<std::uint8_t>(bits);
        return b;
    };
    auto withChannels = [&](std::uint16_t channels) {
        auto b = good;
        b[22] = static_cast<std::uint8_t>(channels);
        return b;
    };
    // 12 bytes end right after WAVE, and 36 right after the format chunk, 12 + 8 + 16. The reasons
    // are matched as a part of the message.
    const Case cases[] = {
        {"empty", {}, "not a RIFF WAVE"},
        {"header only", std::vector<std::uint8_t>(good.begin(), good.begin() + 12), "no format chunk"},
        {"format without data", std::vector<std::uint8_t>(good.begin(), good.begin() + 36), "no data chunk"},
        {"compressed", withFormat(2, 4), "unsupported sample format 2"},
        {"odd bits", withFormat(1, 12), "with 12 bits"},
        {"no channels", withChannels(0), "unsupported layout: 0 channels"},
    };
    for (const Case& c : cases) {
        Pcm pcm;
        std::string error;
        EXPECT_FALSE(ReadWav(c.bytes, pcm, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
    // A data chunk that claims more than the file holds keeps the whole frames that are there.
    auto cut = std::vector<std::uint8_t>(good.begin(), good.end() - 21);
    Pcm pcm;
    std::string error;
    ASSERT_TRUE(ReadWav(cut, pcm, error)) << error;
    // The good file has 144 bytes; 21 fewer leave 123, of which 79 are data, so 39 samples of 2
    // bytes fit and one byte is dropped.
    EXPECT_EQ(pcm.frames(), 39);
}

TEST(Synthesizer, NoteNamesEnvelopesAndLength) {
    struct Pitch {
        const char* name;
        float hertz;
    };
    for (const Pitch& p : {Pitch{"A4", 440}, Pitch{"C4", 261.6256f}, Pitch{"a#3", 233.0819f}, Pitch{"Bb3", 233.0819f},
                           Pitch{"C-1", 8.175799f}, Pitch{"G10", 25087.71f}}) {
        float hertz = 0;
        ASSERT_TRUE(PitchFrequency(p.name, hertz)) << p.name;
        EXPECT_NEAR(hertz, p.hertz, p.hertz * 1e-5f) << p.name;
    }
    // In turn: a letter past G, three names without an octave, a trailing letter, and an octave of
    // three digits.
    for (const char* bad : {"H2", "C", "", "C#", "A4x", "A100"}) {
        float hertz = 0;
        EXPECT_FALSE(PitchFrequency(bad, hertz)) << bad;
    }

    const Envelope env{0.1f, 0.1f, 0.5f, 0.2f};
    EXPECT_FLOAT_EQ(env.Level(0.05f, 1), 0.5f) << "rising";
    EXPECT_FLOAT_EQ(env.Level(0.15f, 1), 0.75f) << "decaying";
    EXPECT_FLOAT_EQ(env.Level(0.5f, 1), 0.5f) << "sustained";
    EXPECT_FLOAT_EQ(env.Level(1.1f, 1), 0.25f) << "released";
    EXPECT_FLOAT_EQ(env.Level(1.3f, 1), 0) << "gone";

    SynthNote note;
    note.wave = Waveform::Square;
    note.duration = 0.5f;
    note.volume = 2;
    note.envelope.release = 0.25f;
    std::vector<std::string> errors;
    // A duration of 0 asks for the length to be worked out: 0.5 s and a release of 0.25 s at 1000
    // Hz are 750 frames.
    const Pcm pcm = Synthesize({note}, {}, 1000, 0, errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(pcm.frames(), 750) << "until the release has died away";
    EXPECT_EQ(*std::max_element(pcm.samples.begin(), pcm.samples.end()), 1.0f) << "clipped, never past full scale";
    const Pcm again = Synthesize({note}, {}, 1000, 0, errors);
    EXPECT_EQ(pcm.samples, again.samples) << "the same data makes the same sound";
}

} // namespace
} // namespace platform
