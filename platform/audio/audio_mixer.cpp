/*
 * Turns the group settings of a mixer asset into linked live groups and works out how loud each
 * one is. The live groups are built on the first lookup by group or parameter name, after which
 * volumes change only on them, not in the settings. Sources hold plain pointers to groups that the
 * mixer owns, so the mixer has to outlive their use.
 */
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/type_builder.h"

namespace platform {

namespace {
constexpr float kSilent = -80;
constexpr float kLoudest = 20;
} // namespace

// Every 20 dB is a factor of ten: 20 gives 10 and -20 gives 0.1. At -80 the result is exactly 0
// and not 0.0001.
float DecibelsToGain(float decibels) {
    if (decibels <= kSilent) return 0;
    return std::pow(10.0f, decibels / 20.0f);
}

void AudioMixerGroup::SetVolume(float decibels) { volume_ = std::clamp(decibels, kSilent, kLoudest); }

// Gains multiply up the chain: a group at -20 dB under a parent at -20 dB gives 0.1 x 0.1 = 0.01,
// and one silent parent silences all below it.
float AudioMixerGroup::gain() const {
    float g = 1;
    for (const AudioMixerGroup* group = this; group; group = group->parent_) g *= DecibelsToGain(group->volume_);
    return g;
}

template <class T>
void AudioMixerGroupSettings::Describe(T& type) {
    type.Field("name", &AudioMixerGroupSettings::name)
        .Field("parent", &AudioMixerGroupSettings::parent)
        .Field("volume", &AudioMixerGroupSettings::volume)
        .Field("exposedAs", &AudioMixerGroupSettings::exposedAs);
}

template <class T>
void AudioMixer::Describe(T& type) {
    type.Field("groups", &AudioMixer::groups);
}
BRIM_REGISTER_TYPE(AudioMixer);

void AudioMixer::Build() {
    // Has to be set before the loop, since FindGroup calls Build while this is false and would
    // recurse without end.
    built_ = true;
    const std::string where = "Audio mixer '" + (path().empty() ? name() : path()) + "': ";
    for (const AudioMixerGroupSettings& settings : groups) {
        // The first group of a name wins; a later one is reported and left out, together with its
        // exposed parameter.
        if (FindGroup(settings.name)) {
            Debug::LogError(where + "group '" + settings.name + "' is declared twice");
            continue;
        }
        // Only groups already built can be found, so parents come first in the list and a group
        // cannot be its own ancestor. With an unknown parent the group is still made, as a top
        // group.
        AudioMixerGroup* parent = settings.parent.empty() ? nullptr : FindGroup(settings.parent);
        if (!settings.parent.empty() && !parent)
            Debug::LogError(where + "the parent '" + settings.parent + "' of group '" + settings.name + "' is not declared before it");
        // Each group has its own allocation, so pointers to it in children and in exposed_ stay
        // valid while the list grows.
        live_.push_back(std::make_unique<AudioMixerGroup>(settings.name, parent, std::clamp(settings.volume, kSilent, kLoudest)));
        if (!settings.exposedAs.empty()) exposed_.push_back({settings.exposedAs, live_.back().get()});
    }
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) {
    if (!built_) Build();
    for (const auto& group : live_) {
        if (group->name() == name) return group.get();
    }
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    if (!built_) Build();
    for (const Exposed& e : exposed_) {
        if (e.parameter == parameter) {
            e.group->SetVolume(decibels);
            return true;
        }
    }
    return false;
}

// When the parameter is unknown, `decibels` is left as the caller set it.
bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) {
    if (!built_) Build();
    for (const Exposed& e : exposed_) {
        if (e.parameter == parameter) {
            decibels = e.group->volume();
            return true;
        }
    }
    return false;
}

void FieldCodec<AudioMixerGroup*>::Read(const Json& j, AudioMixerGroup*& v, FieldContext& c) {
    // Cleared first, so every early return below leaves the source without a group, which plays at
    // factor 1.
    v = nullptr;
    if (j.is_null()) return;
    if (!j.is_object() || !j.contains("resource") || !j["resource"].is_string() || !j.contains("group") || !j["group"].is_string())
        return c.Error("expected {\"resource\": mixer path, \"group\": name} or null");
    const std::string path = j["resource"].get<std::string>();
    const std::string group = j["group"].get<std::string>();
    Object* found = c.FindResource(path);
    if (!found) return;
    auto* mixer = dynamic_cast<AudioMixer*>(found);
    if (!mixer) return c.Error("resource '" + path + "' is not an audio mixer");
    v = mixer->FindGroup(group);
    if (!v) c.Error("audio mixer '" + path + "' has no group '" + group + "'");
}

} // namespace platform
