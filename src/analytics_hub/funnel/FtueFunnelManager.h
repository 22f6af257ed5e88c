#pragma once
// The first-time-user funnel: how far a new player gets through the first minutes of the game,
// as 27 numbered steps from the funnel's start through the tutorial level, the first saga levels
// and the second bird's tutorial to the end of level 5. Each step is logged at most once per
// device and only in increasing order: the highest step logged stays in the device preference
// "FtueFunnelLastSeenStep", and a step not above it is ignored. Rejections (the player declining
// the asset download) are logged whenever the funnel is active.
//
// The hub writes the events ("tutorial_step", "tutorial_step_reject"). Main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "backend/ports/social/FtueFunnel.h"
#include "bootstrap/ports/gamestates/EventManager.h"

class GameStateChangeEventArgs;
namespace Brask::Tezra::Analytics::Hub {
class Analytics;
}
namespace Brask::Tezra::Player {
class IGameDataProvider;
class PlayerDataController;
}  // namespace Brask::Tezra::Player
namespace Brask::Tezra::Saga {
class ILevelResources;
}
namespace Brask::Tezra::Backend::Compliance {
struct OnPlayerConsentEventArgs;
}
namespace Brask::Tezra::Run {
struct ShootableFiredEventArgs;
struct ActivateSlingshotEventArgs;
struct ShootableAbilityTriggeredEventArgs;
}  // namespace Brask::Tezra::Run
namespace Brask::Tezra::GameStates {
struct GameRoomEventArgs;
struct RunFinishedEventArgs;
}  // namespace Brask::Tezra::GameStates
namespace Brask::Tezra::Player::Ports::Game {
struct LevelPickupEventArgs;
}
namespace Brask::Tezra::Cards {
struct BirdUnlockedEventArgs;
}

namespace Brask::Tezra::Analytics {

class FtueFunnelManager final : public Social::IFtueFunnelManager {
public:
    using Interfaces = std::tuple<Social::IFtueFunnelManager>;
    using Dependencies =
        std::tuple<std::shared_ptr<Hub::Analytics>, std::shared_ptr<Player::IGameDataProvider>,
                   std::shared_ptr<Player::PlayerDataController>, std::shared_ptr<GameStates::IEventManager>>;

    static constexpr const char* FTUE_PREF_KEY = "FtueFunnelLastSeenStep";

    // The number of core bird cards the player owns.
    using CoreBirdCount = std::function<size_t()>;

    // The core birds are the player data controller's collection; the chapter levels are the
    // service locator's level resources, read at Init.
    FtueFunnelManager(std::shared_ptr<Hub::Analytics> analytics, std::shared_ptr<Player::IGameDataProvider> gameData,
                      std::shared_ptr<Player::PlayerDataController> playerDataController,
                      std::shared_ptr<GameStates::IEventManager> eventManager);
    FtueFunnelManager(std::shared_ptr<Hub::Analytics> analytics, std::shared_ptr<Player::IGameDataProvider> gameData,
                      CoreBirdCount coreBirds, std::shared_ptr<GameStates::IEventManager> eventManager,
                      std::shared_ptr<Saga::ILevelResources> levels);
    ~FtueFunnelManager() override;
    FtueFunnelManager(const FtueFunnelManager&) = delete;
    FtueFunnelManager& operator=(const FtueFunnelManager&) = delete;

    // Subscribes the handlers, caches the funnel's level ids, tracks FunnelInitialized.
    void Init() override;
    // Removes the handlers from the bus; idempotent.
    void Shutdown();

    void TrackFunnelStepIfValid(Social::FtueFunnelStep step) override;
    void TrackFunnelRejectEvent(Social::FtueFunnelRejectType reject) override;
    void NotifyGameStateChange(::Code::System::GameState requestedState,
                               const std::shared_ptr<const ::StateInfo>& stateInfo) override;

    // True before the game data is initialised, else the tuning's EnableFtueFunnel.
    bool IsFunnelActive() const;
    int32_t GetLastCompletedTutorialStep() const;
    void PersistFunnelStepCompletion(Social::FtueFunnelStep step);

private:
    bool FunnelEnabledByTuning() const;
    void CacheLevelInformation();
    void EnsureLevelInformation();
    void TrackLevelStartedIfValid();
    void TrackLevelFinishedIfValid(const std::string& levelId);
    void ResetLevelData();
    bool OnLevel0() const { return !m_level0Id.empty() && m_currentLevelId == m_level0Id; }

    void OnPlayerConsent(const Backend::Compliance::OnPlayerConsentEventArgs& e);
    void OnGameStateChanged(const ::GameStateChangeEventArgs& e);
    void OnShootableFired(const Run::ShootableFiredEventArgs& e);
    void OnActivateSlingshot(const Run::ActivateSlingshotEventArgs& e);
    void OnGameRoomEvent(const GameStates::GameRoomEventArgs& e);
    void OnShootableAbilityTriggered(const Run::ShootableAbilityTriggeredEventArgs& e);
    void OnGameRunFinished(const GameStates::RunFinishedEventArgs& e);
    void OnLevelPickupCollected(const Player::Ports::Game::LevelPickupEventArgs& e);
    void OnBirdUnlocked(const Cards::BirdUnlockedEventArgs& e);

    template <class T, void (FtueFunnelManager::*Handler)(const T&)>
    void Subscribe();

    std::shared_ptr<Hub::Analytics> m_analytics;
    std::shared_ptr<Player::IGameDataProvider> m_gameData;
    CoreBirdCount m_coreBirds;
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    std::shared_ptr<Saga::ILevelResources> m_levels;
    std::string m_level5Id;
    std::string m_level0Id;
    std::string m_level1Id;
    std::string m_level2Id;
    std::string m_currentLevelId;
    int32_t m_currentRoomIndex = -1;
    bool m_isInBirdTutorial = false;
    std::vector<std::function<void()>> m_unsubscribers;
};

}  // namespace Brask::Tezra::Analytics
