/*
 * Gives a clip its samples on first demand, either synthesized from notes or read from a WAV file
 * under the data folder. The accessors for length, rate, channels and frames go through pcm(),
 * which runs Make once and keeps the result. After that, changes to the clip's public fields no
 * longer alter the sound.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/data/data_library.h"

namespace platform {

namespace {
// Larger files are refused rather than read whole into memory.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

// Works on the text of the path alone: absolute paths, backslashes and every ".." part are
// refused, so "a/../b.wav" fails although it would end up inside.
bool InsideDataFolder(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    const std::filesystem::path p(path);
    return std::none_of(p.begin(), p.end(), [](const std::filesystem::path& part) { return part == ".."; });
}

bool ReadFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes, std::string& error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = "cannot read '" + path.string() + "'";
        return false;
    }
    // The size is checked before anything is read; a file of exactly 64 MB still passes.
    if (size > kMaxFileBytes) {
        error = "'" + path.string() + "' is larger than " + std::to_string(kMaxFileBytes >> 20) + " MB";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The iterators read from the buffer and leave the stream's state alone, so this catches a
    // file that could not be opened.
    if (!in.good() && !in.eof()) {
        error = "cannot read '" + path.string() + "'";
        return false;
    }
    return true;
}
} // namespace

template <class T>
void AudioClip::Describe(T& type) {
    type.Field("file", &AudioClip::file)
        .Field("sampleRate", &AudioClip::sampleRate)
        .Field("duration", &AudioClip::duration)
        .Field("notes", &AudioClip::notes)
        .Field("tracks", &AudioClip::tracks);
}
BRIM_REGISTER_TYPE(AudioClip);

std::unique_ptr<AudioClip> AudioClip::FromPcm(std::string name, Pcm pcm) {
    auto clip = std::make_unique<AudioClip>();
    clip->setName(std::move(name));
    clip->pcm_ = std::move(pcm);
    // Marks the samples as present, so pcm() does not run Make and overwrite them from the empty
    // fields.
    clip->made_ = true;
    return clip;
}

const Pcm& AudioClip::pcm() const {
    if (!made_) Make();
    return pcm_;
}

float AudioClip::length() const { return static_cast<float>(pcm().seconds()); }

void AudioClip::Make() const {
    // Set before the work, so a clip that fails is neither retried nor logged again on each use.
    made_ = true;
    const std::string what = "Audio clip '" + (path().empty() ? name() : path()) + "': ";
    if (file.empty()) {
        std::vector<std::string> errors;
        pcm_ = Synthesize(notes, tracks, sampleRate, duration, errors);
        for (const std::string& e : errors) Debug::LogError(what + e);
        return;
    }
    pcm_ = Pcm{};
    DataLibrary* library = World::CurrentOrNull() ? DataLibrary::Of(World::Current()) : nullptr;
    if (!library) return Debug::LogError(what + "no data folder to read '" + file + "' from");
    if (!InsideDataFolder(file)) return Debug::LogError(what + "'" + file + "' is not inside the data folder");
    std::vector<std::uint8_t> bytes;
    std::string error;
    // Decoded into a local first, so a failed read leaves the clip with empty samples and not with
    // half a sound.
    Pcm read;
    if (!ReadFile(library->root() / file, bytes, error) || !ReadWav(bytes, read, error)) {
        return Debug::LogError(what + file + ": " + error);
    }
    pcm_ = std::move(read);
}

} // namespace platform
