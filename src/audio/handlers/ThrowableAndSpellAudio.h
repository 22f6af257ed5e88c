#pragma once
// ThrowableAudio: the throw and hit sounds of what pigs throw at the birds (rocks, snowballs, fire,
// polymorph blasts).
//
// SpellAudio: a spell's break when it triggers, the golden duck's 2 s shower (paused with the game,
// silenced by the lose screen), the eagle spell's 3.5 s "Aquilor" preset, a spell card's load sound
// when selected, and the inflater's bolt sounds.
//
// Main thread only.

#include <string>

#include "audio/handlers/AudioHandlerBase.h"

namespace Brask::Tezra::Audio::Handlers {

class ThrowableAudio final : public QuietAudioHandler {
public:
    void RegisterEventHandlers(GameStates::IEventManager& eventManager) override;
    void RemoveEventHandlers(GameStates::IEventManager& eventManager) override;

private:
    BusRegistrations m_registrations;
};

class SpellAudio final : public QuietAudioHandler {
public:
    static constexpr const char* kDuckShower = "Spells/GoldenDuck/Shower";
    static constexpr const char* kBrandedDuckShower = "Spells/GoldenDuck/Branded/Shower";
    static constexpr float kAquilorPresetTime = 3.5f;
    static constexpr float kDuckShowerTime = 2.0f;

    void RegisterEventHandlers(GameStates::IEventManager& eventManager) override;
    void RemoveEventHandlers(GameStates::IEventManager& eventManager) override;

    // The spell's sound name, empty for a spell without sounds.
    static std::string GetSoundPathBySpellIdentifier(const std::string& identifier);

private:
    void PlayDuckShower(const std::string& prefix);

    BusRegistrations m_registrations;
    bool m_allowDuckShower = false;
};

}  // namespace Brask::Tezra::Audio::Handlers
