#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/data/asset.h"

namespace platform {

// A mixer group as designed: a name, the group it feeds (by name, declared earlier; none
// for a top group), its volume in decibels and, optionally, the parameter that exposes it.
struct AudioMixerGroupSettings {
    std::string name;
    std::string parent;
    float volume = 0;
    std::string exposedAs;

    template <class T>
    static void Describe(T& type);
};

// A group that sources play into; its loudness is its own volume and its parents'.
class AudioMixerGroup {
public:
    AudioMixerGroup(std::string name, AudioMixerGroup* parent, float volume)
        : name_(std::move(name)), parent_(parent), volume_(volume) {}

    const std::string& name() const { return name_; }
    AudioMixerGroup* parent() const { return parent_; }
    float volume() const { return volume_; }
    void SetVolume(float decibels);
    // As a factor on a source's volume, through every parent.
    float gain() const;

private:
    std::string name_;
    AudioMixerGroup* parent_;
    float volume_;
};

// Converts between decibels and a factor: 0 dB is 1, -80 dB and below are silence.
float DecibelsToGain(float decibels);

// {"type": "AudioMixer", "groups": [{"name": "Music", "parent": "Master", "volume": 0,
// "exposedAs": "BGM Volume"}, ...]}. Exposed parameters are group volumes in decibels,
// from -80 to 20, set and read by name.
class AudioMixer : public Asset {
public:
    std::vector<AudioMixerGroupSettings> groups;

    AudioMixerGroup* FindGroup(std::string_view name);
    // False when no group exposes that parameter.
    bool SetFloat(std::string_view parameter, float decibels);
    bool GetFloat(std::string_view parameter, float& decibels);

    template <class T>
    static void Describe(T& type);

private:
    struct Exposed {
        std::string parameter;
        AudioMixerGroup* group;
    };
    void Build();

    bool built_ = false;
    std::vector<std::unique_ptr<AudioMixerGroup>> live_;
    std::vector<Exposed> exposed_;
};

// A source's output: {"resource": "Audio/Mixer", "group": "SFX"} or null.
template <>
struct FieldCodec<AudioMixerGroup*> {
    static void Read(const Json& j, AudioMixerGroup*& v, FieldContext& c);
};

} // namespace platform
