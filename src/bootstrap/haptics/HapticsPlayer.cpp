/*
 * Lets a vibration request through to the device when the stored setting, the device support and
 * the configuration flag all agree. The three are read again on each request, so a change applies
 * from the next pulse on. Named patterns are translated through a preset map, while the amplitude
 * overload passes its values on unchanged.
 */
#include "bootstrap/haptics/HapticsPlayer.h"

#include <utility>

#include "engine/PlayerPrefs.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Frameworks::Haptics {

// Only a stored 1 counts as on; any other stored number reads as off.
bool HapticsStatePrefs::HapticsEnabled() const { return Engine::PlayerPrefs::GetInt(HAPTICS_STATE_KEY, 1) == 1; }

void HapticsStatePrefs::SetHapticsEnabled(bool enabled) {
    Engine::PlayerPrefs::SetInt(HAPTICS_STATE_KEY, enabled ? 1 : 0);
}

HapticsPlayer::HapticsPlayer(std::shared_ptr<HapticsStatePrefs> hapticsStatePrefs,
                             std::shared_ptr<ConfigurationProvider> configurationProvider,
                             std::shared_ptr<IHapticsDevice> device)
    : m_patternMap{{HapticsPattern::None, std::nullopt},
                   {HapticsPattern::Light, HapticsPreset::LightImpact},
                   {HapticsPattern::Medium, HapticsPreset::MediumImpact},
                   {HapticsPattern::Heavy, HapticsPreset::HeavyImpact}},
      m_hapticsStatePrefs(std::move(hapticsStatePrefs)),
      m_configurationProvider(std::move(configurationProvider)),
      m_device(std::move(device)) {
    // The checks look at the members because the parameters have been moved from and are null by
    // now.
    if (!m_hapticsStatePrefs) throw Runtime::ArgumentNullException("hapticsStatePrefs");
    if (!m_configurationProvider) throw Runtime::ArgumentNullException("configurationProvider");
    if (!m_device) throw Runtime::ArgumentNullException("device");
}

bool HapticsPlayer::IsEnabled() const { return m_hapticsStatePrefs->HapticsEnabled(); }

void HapticsPlayer::SetIsEnabled(bool enabled) {
    m_device->SetHapticsActive(enabled);
    m_hapticsStatePrefs->SetHapticsEnabled(enabled);
}

bool HapticsPlayer::IsHapticsSupported() const { return m_device->IsVersionSupported(); }

bool HapticsPlayer::IsConfigurationEnabled() const { return m_configurationProvider->GetConfiguration().IsEnabled; }

bool HapticsPlayer::ShouldTriggerPulse() const {
    // Stops at the first refusal, so the configuration is not read when the setting is off or the
    // device lacks support.
    return IsEnabled() && IsHapticsSupported() && IsConfigurationEnabled();
}

void HapticsPlayer::TriggerHapticPulse(HapticsPattern pattern) {
    if (pattern == HapticsPattern::None || !ShouldTriggerPulse()) return;
    auto preset = m_patternMap.find(pattern);
    // An entry without a preset is treated like a pattern missing from the map, which keeps the
    // dereference below valid.
    if (preset == m_patternMap.end() || !preset->second) return;
    m_device->PlayPreset(*preset->second);
}

void HapticsPlayer::TriggerHapticPulse(float amplitude, float frequency) {
    if (!ShouldTriggerPulse()) return;
    m_device->PlayEmphasis(amplitude, frequency);
}

bool HapticsPlayer::ToggleHaptics() {
    bool enabled = !IsEnabled();
    SetIsEnabled(enabled);
    // Must follow SetIsEnabled: the pulse check reads the stored setting, which would still be off
    // before that call.
    if (enabled) TriggerHapticPulse(HapticsPattern::Medium);
    return enabled;
}

}  // namespace Brask::Tezra::Frameworks::Haptics
