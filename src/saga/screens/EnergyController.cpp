/*
 * Two independent countdowns, one in game time and one in real time, turn the player's energy
 * state into timer events. TakeState reads that state and starts at most one of them; Update runs
 * them down and sends the ticks. The two bus handlers stop both countdowns and choose again when
 * the energy amount or the infinite-energy state changes. Awake must fill the services before
 * Start, and OnDestroy must unhook the handlers because they capture this object.
 */
#include "saga/screens/EnergyController.h"

#include <utility>

#include "bootstrap/commons/persistence/PlayerDataChanged.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Time.h"
#include "player/account/ports/progression/FeatsPorts.h"

namespace Brask::Tezra::Saga {

namespace {
constexpr float kTickSeconds = 1.0f;
using PlayerDataChanged = Commons::Persistence::EventArguments::PlayerDataChanged;
}  // namespace

void EnergyController::Inject(std::shared_ptr<Player::IPlayerEnergyController> energy,
                              std::shared_ptr<Player::IPlayerEnergyTimer> timer,
                              std::shared_ptr<Progression::IReadOnlyInfiniteHeartController> infiniteHearts,
                              std::shared_ptr<GameStates::IEventManager> events) {
    m_energy = std::move(energy);
    m_timer = std::move(timer);
    m_infiniteHeartController = std::move(infiniteHearts);
    m_events = std::move(events);
}

void EnergyController::Awake() {
    if (!m_infiniteHeartController)
        m_infiniteHeartController = ::ServiceLocator<Progression::IReadOnlyInfiniteHeartController>::Service();
    if (!m_energy) m_energy = ::ServiceLocator<Player::IPlayerEnergyController>::Service();
    if (!m_timer) m_timer = ::ServiceLocator<Player::IPlayerEnergyTimer>::Service();
    if (!m_events) m_events = ::ServiceLocator<GameStates::IEventManager>::Service();
}

void EnergyController::Start() {
    // The infinite-heart controller is left out because it is optional and tested at each use. The
    // other three are not tested again in the handlers, which are registered only past this point.
    if (!m_energy || !m_timer || !m_events) return;
    TakeState();
    m_playerDataHandler =
        m_events->RegisterHandler<PlayerDataChanged>([this](const PlayerDataChanged&) { OnPlayerDataChanged(); });
    m_infiniteVisualHandler = m_events->RegisterHandler<InfiniteEnergyVisualChangeEventArgs>(
        [this](const InfiniteEnergyVisualChangeEventArgs&) { OnInfiniteEnergyVisualChange(); });
}

void EnergyController::TakeState() {
    m_currentEnergy = m_energy->GetCurrentAmountOfEnergy();
    m_currentIsInfiniteEnergyActive = m_infiniteHeartController && m_infiniteHeartController->IsActive();
    // Missing energy takes precedence: at 3 of 5 with infinite hearts active only the energy
    // countdown starts, while at 5 of 5 the infinite one does.
    if (m_currentEnergy < m_timer->GetMaxAmountOfEnergy()) {
        m_nextEnergyTick = kTickSeconds;
        EnergyTick();
    } else if (m_currentIsInfiniteEnergyActive) {
        StartInfiniteRoutine();
    }
}

void EnergyController::EnergyTick() {
    m_timeTickEventArgs.Set(m_timer->GetTimeUntilNextEnergyGain());
    m_events->Send(m_timeTickEventArgs);
    // The ticking does not end here; it goes on until a handler or OnDestroy calls Stop.
    if (m_timeTickEventArgs.TimeLeft == Runtime::TimeSpan()) m_events->Send(m_cooldownCompleteEventArgs);
}

void EnergyController::StartInfiniteRoutine() {
    // Unlike the energy countdown, this one sends nothing at once; its first tick comes a second
    // later and carries the first-tick flag.
    m_nextInfiniteTick = kTickSeconds;
    m_infiniteFirstTick = true;
}

void EnergyController::InfiniteEnergyTick() {
    const Runtime::TimeSpan remaining =
        m_infiniteHeartController ? m_infiniteHeartController->GetRemainingActivationDuration() : Runtime::TimeSpan();
    if (remaining > Runtime::TimeSpan()) {
        m_infiniteTimeTickEventArgs.Set(remaining, m_infiniteFirstTick);
        m_infiniteFirstTick = false;
        m_nextInfiniteTick = kTickSeconds;
        m_events->Send(m_infiniteTimeTickEventArgs);
        return;
    }
    m_infiniteTimeTickEventArgs.Set(Runtime::TimeSpan(), false);
    // Cleared before the send, so a routine started again by a listener during the send is not
    // wiped out.
    m_nextInfiniteTick.reset();
    m_events->Send(m_infiniteTimeTickEventArgs);
}

void EnergyController::Update() {
    if (m_nextEnergyTick) {
        *m_nextEnergyTick -= Engine::Time::DeltaTime();
        // The overshoot is kept: -0.1 becomes 0.9. The addition must precede EnergyTick, since a
        // listener may lead to Stop, which empties the optional.
        if (*m_nextEnergyTick <= 0.0f) {
            *m_nextEnergyTick += kTickSeconds;
            EnergyTick();
        }
    }
    if (m_nextInfiniteTick) {
        *m_nextInfiniteTick -= Engine::Time::UnscaledDeltaTime();
        if (*m_nextInfiniteTick <= 0.0f) InfiniteEnergyTick();
    }
}

void EnergyController::Stop() {
    m_nextEnergyTick.reset();
    m_nextInfiniteTick.reset();
}

void EnergyController::OnPlayerDataChanged() {
    // Player data changes for many reasons; only an amount different from the one TakeState stored
    // matters here.
    if (m_energy->GetCurrentAmountOfEnergy() == m_currentEnergy) return;
    Stop();
    if (!(m_infiniteHeartController && m_infiniteHeartController->IsActive())) {
        // Sent before TakeState, so listeners learn of the new amount before the first tick that
        // follows from it.
        m_events->Send(EnergyVisualChangeEventArgs{});
        TakeState();
    } else {
        // The stored amount stays: the next change is measured against it.
        StartInfiniteRoutine();
    }
}

void EnergyController::OnInfiniteEnergyVisualChange() {
    Stop();
    TakeState();
}

void EnergyController::StopListening() {
    if (!m_events) return;
    if (m_playerDataHandler) m_events->RemoveHandler<PlayerDataChanged>(*m_playerDataHandler);
    if (m_infiniteVisualHandler) m_events->RemoveHandler<InfiniteEnergyVisualChangeEventArgs>(*m_infiniteVisualHandler);
    m_playerDataHandler.reset();
    m_infiniteVisualHandler.reset();
}

void EnergyController::OnDestroy() {
    StopListening();
    Stop();
}

}  // namespace Brask::Tezra::Saga
