#pragma once
// The jetpack run's sounds: the thruster's parameters, the run's pause ducking ("JetpackDuck"),
// the slingshot's pull (after 2.4 s) and launch, and the pet bird's launch and impacts. Impacts
// play on the audio manager's own object, so one far off screen is still heard.
//
// Main thread only.

#include "audio/handlers/AudioHandlerBase.h"

namespace Brask::Tezra::Audio::Handlers {

class CustomRunAudio final : public QuietAudioHandler {
public:
    static constexpr const char* JetPackPrefix = "CustomRun/JetPackRun/JetPack/";
    static constexpr const char* BirdPrefix = "Birds/HatchlingBird/";
    static constexpr const char* DuckPreset = "JetpackDuck";

    void RegisterEventHandlers(GameStates::IEventManager& eventManager) override;
    void RemoveEventHandlers(GameStates::IEventManager& eventManager) override;

private:
    BusRegistrations m_registrations;
};

}  // namespace Brask::Tezra::Audio::Handlers
