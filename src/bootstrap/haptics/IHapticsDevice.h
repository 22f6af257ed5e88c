#pragma once
// The device's vibration facility: impact presets, a single emphasis of a
// given strength, a global on/off switch and whether the device supports
// haptics at all.
//
// Main thread only.

#include <cstdint>

namespace Brask::Tezra::Frameworks::Haptics {

enum class HapticsPreset : int32_t {
    LightImpact = 0,
    MediumImpact = 1,
    HeavyImpact = 2,
};

class IHapticsDevice {
public:
    virtual ~IHapticsDevice() = default;
    // Whether the device's system version supports haptics.
    virtual bool IsVersionSupported() = 0;
    virtual void SetHapticsActive(bool active) = 0;
    virtual void PlayPreset(HapticsPreset preset) = 0;
    // Amplitude and frequency each 0 to 1.
    virtual void PlayEmphasis(float amplitude, float frequency) = 0;
};

// The device of a desktop build: it has no vibration, so it reports no
// support and plays nothing.
class NoHapticsDevice final : public IHapticsDevice {
public:
    bool IsVersionSupported() override { return false; }
    void SetHapticsActive(bool) override {}
    void PlayPreset(HapticsPreset) override {}
    void PlayEmphasis(float, float) override {}
};

}  // namespace Brask::Tezra::Frameworks::Haptics
