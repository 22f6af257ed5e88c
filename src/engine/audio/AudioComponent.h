#pragma once
// The audio content's components, as the audio layer keeps them:
// - AudioComponent: a named middleware component (found by its object's name); its linear volume,
//   and whether a sound is playing on its object.
// - AudioLowPassFilter and AudioHighPassFilter: filters whose named parameters ("CutoffFrequency")
//   ramp to a new value over a transition time on the audio clock.
// - AudioSampleFilter: a per-source filter callback over interleaved samples (see AudioSource).
//
// Threads: main thread, but for OnAudioFilterRead, which the audio thread calls.

#include <atomic>
#include <cstdint>
#include <map>
#include <span>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace Engine {

class AudioComponent : public Behaviour {
public:
    AudioComponent();
    ~AudioComponent() override;

    float Volume() const noexcept { return m_volume; }
    void SetVolume(float linear) noexcept { m_volume = linear; }
    bool IsPlaying() const;

    // Conversions between linear amplitude and decibels, clamped to -80..+24 dB.
    static float LinearToDecibels(float linear);
    static float DecibelsToLinear(float decibels);

private:
    float m_volume = 1.0f;
};

// A group of the mix (a bus the presets act on).
class AudioGroup final : public Behaviour {};

// A mixer preset on a group: its volume and pitch offsets and the group it acts on (none when it
// was authored without one).
class AudioGroupPreset final : public Behaviour {
public:
    AudioGroup* Group() const { return m_group.Get(); }
    void SetGroup(AudioGroup* group) { m_group = Ref<AudioGroup>(group); }
    // The preset's own calculation of what it does to its group.
    float CalculateVolume() const noexcept { return m_volume; }
    float CalculatePitch() const noexcept { return m_pitch; }
    void SetVolumeAndPitch(float volume, float pitch) noexcept {
        m_volume = volume;
        m_pitch = pitch;
    }

private:
    Ref<AudioGroup> m_group;
    float m_volume = 0.0f;
    float m_pitch = 1.0f;
};

class AudioFilterComponent : public Behaviour {
public:
    // Moves the parameter from its current value to `value` over `transitionTime` seconds, along a
    // curve (fraction done raised to `curve`; 1 is linear). A time of 0 or below sets it at once.
    void SetParameter(const std::string& name, float value, float transitionTime, float curve);
    // The parameter's value now on the audio clock; 0 when never set.
    float Parameter(const std::string& name) const;
    // The value it is moving to.
    float Target(const std::string& name) const;

private:
    struct Ramp {
        float from = 0.0f, to = 0.0f, duration = 0.0f, curve = 1.0f;
        double start = 0.0;
    };
    std::map<std::string, Ramp> m_parameters;
};

class AudioLowPassFilter final : public AudioFilterComponent {};
class AudioHighPassFilter final : public AudioFilterComponent {};

// Whether it runs is read on the audio thread from an atomic copy of "enabled and on an active
// object", kept by OnEnable and OnDisable (a subclass overriding them calls these first).
class AudioSampleFilter : public Behaviour {
public:
    // Works in place on `data`: `channels` interleaved channels. No allocation, lock or logging.
    virtual void OnAudioFilterRead(std::span<float> data, int32_t channels) = 0;
    bool IsProcessing() const noexcept { return m_processing.load(std::memory_order_relaxed); }

protected:
    void OnEnable() override { m_processing.store(true, std::memory_order_relaxed); }
    void OnDisable() override { m_processing.store(false, std::memory_order_relaxed); }

private:
    std::atomic<bool> m_processing = false;
};

}  // namespace Engine
