#pragma once
// Plays short vibration patterns when three switches all allow it: the
// player's setting (kept in the device's preferences), the device's support,
// and the master configuration's general haptics flag.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <tuple>
#include <unordered_map>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/haptics/HapticsConfiguration.h"
#include "bootstrap/haptics/IHapticsDevice.h"
#include "runtime/Enum.h"

namespace Brask::Tezra::Frameworks::Haptics {

enum class HapticsPattern : int32_t {
    None = 0,
    Light = 1,
    Medium = 2,
    Heavy = 3,
};
TEZRA_ENUM(HapticsPattern, None, Light, Medium, Heavy)

// The player's haptics setting, in the device's preferences under
// HAPTICS_STATE_KEY as 1 (on) or 0 (off); on while nothing is stored.
class HapticsStatePrefs {
public:
    static constexpr const char* HAPTICS_STATE_KEY = "devprefs_hapticsState";

    bool HapticsEnabled() const;
    void SetHapticsEnabled(bool enabled);
};

class HapticsPlayer {
public:
    using ConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<HapticsConfiguration>;
    using Dependencies = std::tuple<std::shared_ptr<HapticsStatePrefs>, std::shared_ptr<ConfigurationProvider>,
                                    std::shared_ptr<IHapticsDevice>>;

    // ArgumentNullException for a null argument.
    HapticsPlayer(std::shared_ptr<HapticsStatePrefs> hapticsStatePrefs,
                  std::shared_ptr<ConfigurationProvider> configurationProvider, std::shared_ptr<IHapticsDevice> device);

    // The player's setting.
    bool IsEnabled() const;
    // Switches the device's haptics on or off and stores the setting.
    void SetIsEnabled(bool enabled);
    bool IsHapticsSupported() const;
    bool IsConfigurationEnabled() const;
    bool ShouldTriggerPulse() const;

    // Nothing for None, or when a switch forbids it.
    void TriggerHapticPulse(HapticsPattern pattern);
    void TriggerHapticPulse(float amplitude, float frequency);
    // Flips the setting; turning it on plays a Medium pulse (under the same
    // switches). Answers the new setting.
    bool ToggleHaptics();

private:
    std::unordered_map<HapticsPattern, std::optional<HapticsPreset>> m_patternMap;
    std::shared_ptr<HapticsStatePrefs> m_hapticsStatePrefs;
    std::shared_ptr<ConfigurationProvider> m_configurationProvider;
    std::shared_ptr<IHapticsDevice> m_device;
};

}  // namespace Brask::Tezra::Frameworks::Haptics
