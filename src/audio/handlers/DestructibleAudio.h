#pragma once
// DestructibleAudio: a level's blocks, pigs and props being hit, damaged, destroyed or tapped.
// Block sounds go to the destruction sound manager (which batches them); pigs die by character
// ("Enemies/" + character + "/Death", "/DeathFalling" or "/UnderwaterDeath"); balloons pop; the
// boss dying in the last room stops the music.
//
// FlowerAudio: the launcher flowers that swallow and spit birds, and the pig statues that wake,
// charge and fire.
//
// Main thread only; neither keeps state.

#include "audio/handlers/AudioHandlerBase.h"

namespace Brask::Tezra::Run {
class Destructible;
}

namespace Brask::Tezra::Audio::Handlers {

class DestructibleAudio final : public QuietAudioHandler {
public:
    void RegisterEventHandlers(GameStates::IEventManager& eventManager) override;
    void RemoveEventHandlers(GameStates::IEventManager& eventManager) override;

    static void PlayPigDeathSound(Run::Destructible& destructible, bool deathFromFalling);

private:
    BusRegistrations m_registrations;
};

class FlowerAudio final : public QuietAudioHandler {
public:
    void RegisterEventHandlers(GameStates::IEventManager& eventManager) override;
    void RemoveEventHandlers(GameStates::IEventManager& eventManager) override;

private:
    BusRegistrations m_registrations;
};

}  // namespace Brask::Tezra::Audio::Handlers
