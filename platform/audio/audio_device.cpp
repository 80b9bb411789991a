/*
 * Plays clips on SDL_mixer channels, with one device state for the whole process. Start converts a
 * clip to a chunk, plays it on a free channel and returns the channel with its current ticket. The
 * later calls compare that ticket first, so a voice whose sound has ended cannot touch the next
 * sound on the same channel. Open must succeed before Start gives a usable voice, and Close drops
 * the chunks and makes old voices stale.
 */
#include "platform/audio/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <map>
#include <utility>

#include "platform/audio/audio_clip.h"

namespace platform {

namespace {
constexpr int kChannels = 32;

struct Device {
    bool open = false;
    // Clips converted for the device, by clip and the rate that gives their pitch; kept until
    // the device closes (clip ids are never reused).
    std::map<std::pair<std::uint64_t, int>, Mix_Chunk*> chunks;
};

Device& TheDevice() {
    static Device device;
    return device;
}

// Rises each time a channel finishes, from the mixing thread; a voice holds the value it
// started with, so a channel that has moved on is left alone.
std::array<std::atomic<unsigned>, kChannels> tickets{};

// SDL_mixer must not be called from inside this callback, so it does no more than an atomic add.
void OnChannelFinished(int channel) {
    if (channel >= 0 && channel < kChannels) tickets[static_cast<std::size_t>(channel)].fetch_add(1);
}

bool Ours(const DeviceVoice& voice) {
    return TheDevice().open && voice.channel >= 0 && voice.channel < kChannels &&
           tickets[static_cast<std::size_t>(voice.channel)].load() == voice.ticket;
}

// The volume is clamped to 0 to 1 and scaled to the mixer's whole steps: 0.5 of 128 becomes 64.
int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

Mix_Chunk* ChunkFor(const AudioClip& clip, float pitch) {
    const Pcm& pcm = clip.pcm();
    // A clip without samples, such as one that could not be read, gets no chunk and so no channel.
    if (pcm.frames() == 0) return nullptr;
    // Declared at another rate, the samples play faster or slower: that is the pitch.
    const int rate = std::clamp(static_cast<int>(std::lround(pcm.sampleRate * pitch)), 1000, 384000);
    auto& chunks = TheDevice().chunks;
    const auto key = std::make_pair(clip.instanceId(), rate);
    // Pitches that round to the same rate share one chunk: 22050 Hz at pitch 1.5 is stored under
    // 33075.
    if (const auto it = chunks.find(key); it != chunks.end()) return it->second;
    const auto wav = WriteWav(pcm, rate);
    // The final 1 lets the loader close the memory stream; the chunk has its own samples, so the
    // local WAV bytes may go afterwards.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (chunk) chunks[key] = chunk;
    return chunk;
}
} // namespace

bool AudioDevice::Open(std::string& error) {
    Device& device = TheDevice();
    if (device.open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // The message is taken before the audio subsystem, started just above, is shut down again.
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    Mix_ChannelFinished(&OnChannelFinished);
    device.open = true;
    return true;
}

void AudioDevice::Close() {
    Device& device = TheDevice();
    if (!device.open) return;
    // Channels are halted before their chunks are freed, and while the callback is still set, so
    // the tickets of playing channels rise.
    Mix_HaltChannel(-1);
    Mix_ChannelFinished(nullptr);
    for (auto& [key, chunk] : device.chunks) Mix_FreeChunk(chunk);
    device.chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device.open = false;
}

bool AudioDevice::IsOpen() { return TheDevice().open; }

DeviceVoice AudioDevice::Start(const AudioClip& clip, float pitch, bool loop, float volume) {
    if (!TheDevice().open) return {};
    Mix_Chunk* chunk = ChunkFor(clip, pitch);
    if (!chunk) return {};
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return {};
    // A channel keeps the volume of its previous sound, so each start has to set it.
    Mix_Volume(channel, MixerVolume(volume));
    return {channel, tickets[static_cast<std::size_t>(channel)].load()};
}

void AudioDevice::SetVolume(const DeviceVoice& voice, float volume) {
    if (Ours(voice)) Mix_Volume(voice.channel, MixerVolume(volume));
}

void AudioDevice::SetPaused(const DeviceVoice& voice, bool paused) {
    if (!Ours(voice)) return;
    if (paused) Mix_Pause(voice.channel);
    else Mix_Resume(voice.channel);
}

void AudioDevice::Halt(const DeviceVoice& voice) {
    if (Ours(voice)) Mix_HaltChannel(voice.channel);
}

// A paused channel still counts as sounding, because Mix_Playing does not look at pauses.
bool AudioDevice::IsSounding(const DeviceVoice& voice) { return Ours(voice) && Mix_Playing(voice.channel) != 0; }

} // namespace platform
