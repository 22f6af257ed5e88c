#pragma once
// The season pass in the application's game states: the SeasonPass state, the launcher that loads
// the "SeasonPass" scene next to the open ones and starts the main screen's presenter, and the
// purchase date that the targeting criteria read, kept up after each refresh of the player's pass.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "game/orchestration/states/GameStateBase.h"
#include "runtime/Event.h"
#include "runtime/tasks/Fwd.h"
#include "season_pass/core/SeasonPassDailyQuests.h"

namespace Engine {
class AsyncOperation;
}
namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}
namespace Brask::Tezra::SeasonPass {
class SeasonPassData;
}
namespace Brask::Tezra::SeasonPass::Blueprints {
class SeasonalBlueprintProvider;
}
namespace Brask::Tezra::SeasonPass::Players {
class PlayerSeasonPassCacheController;
}
namespace Brask::Tezra::SeasonPass::Purchases {
class SeasonPassPurchaseAvailabilityProvider;
}

namespace Brask::Tezra::SeasonPass::Screens {

// The main screen's presenter as the launcher starts it.
class IMainScreenPresenter {
public:
    virtual ~IMainScreenPresenter() = default;
    virtual Runtime::Task<void> InitializeAsync() = 0;
};

// Makes the presenter of the main screen in the loaded "SeasonPass" scene; `forcedQuestTabLaunch`
// opens it on the quest tab.
class IMainScreenPresenterFactory {
public:
    virtual ~IMainScreenPresenterFactory() = default;
    virtual std::shared_ptr<IMainScreenPresenter> Create(bool forcedQuestTabLaunch) = 0;
};

}  // namespace Brask::Tezra::SeasonPass::Screens

namespace Brask::Tezra::SeasonPass::PassState {

// The "SeasonPass" scene: the state's scene root holding the main screen's template.
void RegisterSeasonPassScene();

class SeasonPassLauncher {
public:
    static constexpr const char* SEASON_PASS_SCENE = "SeasonPass";
    static constexpr const char* MAIN_SCREEN_TEMPLATE = "UI/SeasonPass/MainScreen";
    // Starts loading a scene added to the open ones; the engine's scene manager by default.
    using SceneLoader = std::function<std::shared_ptr<Engine::AsyncOperation>(const std::string& sceneName)>;
    using Dependencies = std::tuple<std::shared_ptr<Screens::IMainScreenPresenterFactory>>;

    explicit SeasonPassLauncher(std::shared_ptr<Screens::IMainScreenPresenterFactory> mainScreenPresenterFactory,
                                SceneLoader loadScene = {});

    // Keeps the event's SeasonPassStateInfo for the next presenter (none for another kind); an
    // event without state info keeps what was pending.
    void Initialize(const ::GameStateChangeEventArgs* eventArgs);
    void Load();
    // A scene that cannot be loaded is logged by the scene manager and starts no presenter.
    void LoadSeasonPassScene();
    // The presenter for the pending state info (dropped here), initialised without waiting; its
    // failure goes to the unhandled-task log.
    void CreateAndInitializePresenter();

private:
    std::shared_ptr<Screens::IMainScreenPresenterFactory> m_mainScreenPresenterFactory;
    SceneLoader m_loadScene;
    Runtime::Connection m_sceneLoaded;
    std::shared_ptr<const SeasonPassStateInfo> m_seasonPassStateInfo;
};

class SeasonPassGameState final : public ::Brask::Tezra::GameStates::GameStateBase {
public:
    using Dependencies =
        std::tuple<std::shared_ptr<::Brask::Tezra::GameStates::IEventManager>, std::shared_ptr<SeasonPassLauncher>>;

    SeasonPassGameState(std::shared_ptr<::Brask::Tezra::GameStates::IEventManager> eventManager,
                        std::shared_ptr<SeasonPassLauncher> seasonPassLauncher);

    const char* StateTypeName() const override { return "SeasonPassGameState"; }
    // Hands the event to the launcher, loads the scene and reports the SeasonPass feature accessed.
    void Begin(const ::GameStateChangeEventArgs* eventArgs, ::Brask::Tezra::GameStates::GameStateKey previous) override;
    // Removes the player info bar.
    void End(::Brask::Tezra::GameStates::State<::Brask::Tezra::GameStates::GameStateKey>* nextState) override;
    void LaunchSeasonPassScreen();

private:
    std::shared_ptr<SeasonPassLauncher> m_seasonPassLauncher;
};

class ICriteriaPurchasePersistentHandler {
public:
    virtual ~ICriteriaPurchasePersistentHandler() = default;
    virtual void Initialize() = 0;
};

// After every refresh of the player's pass: TicketPurchaseExpirationDate of the season pass section
// is the current season's end while its premium pass is owned, else absent. The section is saved
// with the player document.
class CriteriaPurchasePersistentHandler final : public ICriteriaPurchasePersistentHandler {
public:
    using DataProvider = Commons::Persistence::IPersistentDataProvider<SeasonPassData>;
    using AvailabilityFactory = std::function<std::shared_ptr<Purchases::SeasonPassPurchaseAvailabilityProvider>()>;
    using Interfaces = std::tuple<ICriteriaPurchasePersistentHandler>;
    using Dependencies =
        std::tuple<std::shared_ptr<DataProvider>, std::shared_ptr<Blueprints::SeasonalBlueprintProvider>,
                   std::shared_ptr<Players::PlayerSeasonPassCacheController>>;

    // Without a factory, the availability provider comes from SeasonPassPurchaseAvailabilityProviderFactory.
    CriteriaPurchasePersistentHandler(std::shared_ptr<DataProvider> seasonPassDataProvider,
                                      std::shared_ptr<Blueprints::SeasonalBlueprintProvider> blueprintProvider,
                                      std::shared_ptr<Players::PlayerSeasonPassCacheController> cache,
                                      AvailabilityFactory purchaseAvailabilityProviderFactory = {});
    ~CriteriaPurchasePersistentHandler() override;

    // Makes the availability provider and listens to the cache's Refreshed (after any listener
    // already there, which still runs).
    void Initialize() override;
    // Stops listening; the listener that was there before comes back.
    void Dispose();

private:
    void OnPlayerResourcesRefreshed();
    void SaveTicketPurchaseDate();

    std::shared_ptr<DataProvider> m_seasonPassDataProvider;
    std::shared_ptr<Blueprints::SeasonalBlueprintProvider> m_blueprintProvider;
    AvailabilityFactory m_purchaseAvailabilityProviderFactory;
    std::shared_ptr<Purchases::SeasonPassPurchaseAvailabilityProvider> m_purchaseAvailabilityProvider;
    std::shared_ptr<Players::PlayerSeasonPassCacheController> m_playerSeasonPassCacheController;
    std::function<void()> m_previousRefreshed;
    bool m_subscribed = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace Brask::Tezra::SeasonPass::PassState
