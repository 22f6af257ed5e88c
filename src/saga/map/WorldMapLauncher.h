#pragma once
// The way into the saga map from outside the menu state (the start screen's map button, the saga
// access panel). With the map shown it changes to the menu state, behind the loading screen when
// the saga controller's configuration asks for it; with the map hidden (saga levels played from the
// start screen) it opens the pre-level popup of the last unlocked level, or, at the end of the map,
// has the advisor tell that more levels are coming. The launch's operation finishes when the
// launcher's part is done.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "bootstrap/ports/saga/LevelResources.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::GameStates {
class GameLevelRunManager;
class IEventManager;
}  // namespace Brask::Tezra::GameStates
namespace Brask::Tezra::Player {
class IGameMasterDataProvider;
}
namespace Brask::Tezra::UI {
class AsyncOperation;
class GUIAdvisorCharacter;
class IUICore;
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::Analytics {
class IPerformanceMonitor;
}

namespace Brask::Tezra::Saga {

class GUIPreLevelPopup;
class PlayerSagaMapController;
struct LevelData;

class IWorldMapLauncher {
public:
    virtual ~IWorldMapLauncher() = default;
    // Finishes `operation` when the launcher's part is done.
    virtual void Launch(std::shared_ptr<UI::AsyncOperation> operation) = 0;
    // With a new operation of its own.
    virtual void Launch() = 0;
};

class WorldMapLauncher final : public IWorldMapLauncher {
public:
    static constexpr const char* TeaserKey = "Feature-Teaser-Message";
    static constexpr float TeaserSeconds = 2.0f;
    static constexpr const char* StartMeasureName = "Start";

    // What the launcher uses besides the saga map state, the service locator's where left empty.
    struct Services {
        std::shared_ptr<GameStates::IEventManager> Events;
        std::shared_ptr<Player::IGameMasterDataProvider> MasterData;
        std::shared_ptr<UI::IUICore> UICore;
        std::shared_ptr<Analytics::IPerformanceMonitor> PerformanceMonitor;
        std::shared_ptr<GameStates::GameLevelRunManager> RunManager;
        std::function<GUIPreLevelPopup*()> PreLevelPopup;
        std::function<std::string(const std::string& key)> Localize;
    };

    using Interfaces = std::tuple<IWorldMapLauncher>;
    using Dependencies =
        std::tuple<std::shared_ptr<PlayerSagaMapController>, std::shared_ptr<Player::IGameMasterDataProvider>>;

    WorldMapLauncher(std::shared_ptr<PlayerSagaMapController> sagaMap,
                     std::shared_ptr<Player::IGameMasterDataProvider> masterData);
    WorldMapLauncher(std::shared_ptr<PlayerSagaMapController> sagaMap, Services services);

    void Launch(std::shared_ptr<UI::AsyncOperation> operation) override;
    void Launch() override;

private:
    void ResolveServices();
    void ChangeToSagaState(const std::shared_ptr<UI::AsyncOperation>& operation);
    void ShowLastUnlockedLevel(std::shared_ptr<UI::AsyncOperation> operation);
    static Runtime::Task<void> StartLevelAsync(Services services, LevelData level,
                                               std::shared_ptr<ChapterDefinition> chapter, int32_t retryCount);

    std::shared_ptr<PlayerSagaMapController> m_sagaMap;
    Services m_services;
    bool m_resolved = false;
    int32_t m_exitedListener = 0;
};

}  // namespace Brask::Tezra::Saga
