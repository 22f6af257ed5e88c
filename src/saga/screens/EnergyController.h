#pragma once
// Drives the lives-energy timer on screen (not the saga energy): while the player's energy is
// below its maximum it sends EnergyTimeTickEventArgs once a second (the first at once), and
// EnergyCooldownCompleteEventArgs when a tick finds the next point due; while infinite hearts
// run it sends InfiniteEnergyTimeTickEventArgs once a second of real time, ending with a tick of
// zero and Activate false. The three events are built once and refilled before every send.
//
// The services come from Inject, or from the service locator at creation for those not
// injected; without the player's energy or the event bus it does nothing. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "player/controller/PlayerEnergyController.h"
#include "player/ports/game/PlayerGameEvents.h"
#include "rewards/ports/progression/InfiniteHeartController.h"
#include "saga/screens/EnergyEvents.h"

namespace Brask::Tezra::Saga {

class EnergyController : public KXBehaviour {
public:
    void Inject(std::shared_ptr<Player::IPlayerEnergyController> energy,
                std::shared_ptr<Player::IPlayerEnergyTimer> timer,
                std::shared_ptr<Progression::IReadOnlyInfiniteHeartController> infiniteHearts,
                std::shared_ptr<GameStates::IEventManager> events);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void TakeState();
    void EnergyTick();
    void InfiniteEnergyTick();
    void StartInfiniteRoutine();
    void Stop();
    void OnPlayerDataChanged();
    void OnInfiniteEnergyVisualChange();
    void StopListening();

    std::shared_ptr<Player::IPlayerEnergyController> m_energy;
    std::shared_ptr<Player::IPlayerEnergyTimer> m_timer;
    std::shared_ptr<Progression::IReadOnlyInfiniteHeartController> m_infiniteHeartController;
    std::shared_ptr<GameStates::IEventManager> m_events;
    std::optional<GameStates::EventHandlerKey> m_playerDataHandler;
    std::optional<GameStates::EventHandlerKey> m_infiniteVisualHandler;

    int32_t m_currentEnergy = 0;
    bool m_currentIsInfiniteEnergyActive = false;
    // Seconds (game time) to the next energy tick; none while not ticking.
    std::optional<float> m_nextEnergyTick;
    // Real seconds to the infinite-energy routine's next tick; none while it does not run.
    std::optional<float> m_nextInfiniteTick;
    bool m_infiniteFirstTick = false;

    EnergyTimeTickEventArgs m_timeTickEventArgs;
    Player::Ports::Game::EnergyCooldownCompleteEventArgs m_cooldownCompleteEventArgs;
    InfiniteEnergyTimeTickEventArgs m_infiniteTimeTickEventArgs;
};

}  // namespace Brask::Tezra::Saga
