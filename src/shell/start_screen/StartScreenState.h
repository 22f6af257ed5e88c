#pragma once
// The start screen's game state. Entering it loads the "StartScreen" scene; once the scene root is
// there the visit brings the screen up in a fixed order: the backend connection check, the session
// refresh and the background work, the view, the background, the splash on the first visit of a
// launch, the daily challenge's flush and housekeeping, the force-update check, and then the start-up queue with its
// three lists around the menu's move-in.
//
// The start-up operation keeps the "StartScreen" layer's buttons waiting until the visit is ready.
// It is finished on every way out of the visit's initialisation: a failing step is logged and the
// start-up lists still start when the view exists. The session refresh is awaited for its end
// only; its failure, like every other failure of the background work, is collected at the last
// step and reaches the log.
//
// Main thread only. The state lives as long as the state machine; Begin and End bracket a visit.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/orchestration/states/GameStateBase.h"
#include "game/ports/shell/StateServices.h"
#include "runtime/Event.h"
#include "runtime/time/DateTime.h"
#include "runtime/tasks/Task.h"
#include "shell/start_screen/GUIStartScreen.h"

namespace Engine {
class GameObject;
}
namespace Brask::Tezra::Configuration {
struct TweakDataConfiguration;
}
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Backend::Vantor {
class IVantorConnectionRecovery;
class IOfflineModeChecker;
}  // namespace Brask::Tezra::Backend::Vantor
namespace Brask::Tezra::UI {
class AsyncOperation;
class IUICore;
class UIInteractionLayer;
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::Offers {
class OfferPopupHandler;
}
namespace Brask::Tezra::Shop {
class IGemShopFactory;
}

namespace Brask::Tezra::StartScreen {

class StartupController;

// What a visit asks of other features. Every member may be empty: a task left empty completes at
// once, an action left empty does nothing, a question left empty answers false.
struct StartScreenVisitWork {
    std::function<void()> UpdateAllCriteria;
    std::function<void()> TrackHome;
    std::function<void()> SendLiveEventPlayerStatusAnalytics;
    std::function<Runtime::Task<void>()> RefreshSession;
    // The background template, already built; null: no background.
    std::function<Runtime::Task<Engine::GameObject*>()> DownloadBackground;
    std::function<Runtime::Task<void>()> InitializeOffers;
    // The visit's offers and purchases, one step after the other: a new offer from the visit's entry
    // info, the expired cached purchases deleted, then, when payments are initialised, the
    // unconsumed vouchers consumed; the step ends when the consumption reports done or an error.
    std::function<void(const StartScreenStateInfo& info)> ActivateNewOffer;
    std::function<void()> DeleteExpiredCachedPurchases;
    std::function<bool()> PaymentsInitialized;
    std::function<void(std::function<void()> onDone, std::function<void(const std::string& message)> onError)>
        ConsumeAnyUnconsumedVouchers;
    std::function<Runtime::Task<void>()> FetchClanClimb;
    std::function<Runtime::Task<void>()> FetchAndOverrideConfig;
    std::function<bool()> FireAndForgetConfigOverride;
    // The cloud sync of the visit, asked only when the local copy is not synchronised.
    std::function<bool()> IsSynchronisedWithCloud;
    std::function<Runtime::Task<void>()> SynchronizeWithCloud;
    std::function<void()> RefreshErasure;
    std::function<void()> Housekeeping;
    std::function<Runtime::Task<void>()> ForceUpdateCheck;
    std::function<void()> AfterForceUpdate;
    std::function<void()> UpdateLastPlayedDate;
    // Installs and logs in the player support (when it is enabled), after the last-played date.
    std::function<void()> InitializePlayerSupport;
    // The home window of the new home screen; null: none.
    std::function<Runtime::Task<Engine::GameObject*>()> NavigateToHomeWindow;
    std::function<void()> ShowDailyQuestToast;
};

class StartScreenState final : public GameStates::GameStateBase {
public:
    static constexpr const char* SCENE_NAME = "StartScreen";
    static constexpr const char* LAYER_NAME = "StartScreen";

    // Services left empty are taken from the service locator when a visit begins.
    StartScreenState(std::shared_ptr<GameStates::IEventManager> eventManager,
                     std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                     std::shared_ptr<Player::IGameDataProvider> gameDataProvider,
                     std::shared_ptr<Backend::Vantor::IVantorConnectionRecovery> vantorConnectionRecovery,
                     std::shared_ptr<Backend::Vantor::IOfflineModeChecker> offlineModeChecker,
                     std::shared_ptr<StartupController> startupController, StartScreenVisitWork work = {},
                     StartScreenViewServices viewServices = {});
    ~StartScreenState() override;
    const char* StateTypeName() const override { return "StartScreenState"; }

    void Begin(const GameStateChangeEventArgs* eventArgs, GameStates::GameStateKey previousStateKey) override;
    void End(State<GameStates::GameStateKey>* nextState) override;
    void OnSceneRootIsLoaded() override;

    // The view of this visit; null before it is created and after End.
    GUIStartScreen* View() const { return m_view.Get(); }
    // Null before the visit's start-up operation is made.
    const std::shared_ptr<UI::AsyncOperation>& StartupOperation() const noexcept { return m_startupOperation; }
    const std::shared_ptr<StartScreenStateInfo>& Info() const noexcept { return m_startScreenStateInfo; }
    // The offer popup handler the visit hands the screen and the start-up actions; null when none is bound.
    const std::shared_ptr<Offers::OfferPopupHandler>& OfferPopupHandler() const noexcept { return m_offerPopupHandler; }
    // Whether this visit has moved the menu in.
    bool HasShownMenu() const noexcept { return m_menuShown; }
    const std::shared_ptr<UI::UIInteractionLayer>& Layer() const noexcept { return m_uiLayer; }
    // The gems bar's get-more button: the gem shop as from the map's shop button; the operation
    // holds the layer until the shop has closed.
    static std::shared_ptr<UI::AsyncOperation> OnGemShopPressed(std::shared_ptr<Shop::IGemShopFactory> factory);

private:
    Runtime::Task<void> InitializeAsync(uint64_t visit, std::shared_ptr<bool> alive);
    Runtime::Task<void> CreateStartScreenAsync();
    std::shared_ptr<UI::AsyncOperation> InitializeStartScreen();
    Runtime::Task<void> InitializeSplashScreenAsync();
    std::shared_ptr<const Configuration::TweakDataConfiguration> TweakData() const;
    Runtime::Task<void> SynchronizeCloudAsync();
    Runtime::Task<void> InitializePurchaseOffersAsync();
    void SynchronizeErasure();
    // The daily challenge manager (service locator) releases a challenge whose day is over.
    void InitializeBonusEventManager();
    bool InitializeStartupController(std::shared_ptr<UI::AsyncOperation> startupOperation, bool isFirst);
    void StartLists(std::shared_ptr<UI::AsyncOperation> startupOperation, bool isFirst);
    Engine::Routine ExecuteActionsAndShowMenu(std::shared_ptr<StartupController> startupController, uint64_t visit,
                                              std::shared_ptr<bool> alive);
    bool IsCurrent(uint64_t visit) const { return m_visit == visit && m_inVisit; }
    void ResolveServices();

    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<Player::IGameDataProvider> m_gameDataProvider;
    std::shared_ptr<Backend::Vantor::IVantorConnectionRecovery> m_vantorConnectionRecovery;
    std::shared_ptr<Backend::Vantor::IOfflineModeChecker> m_offlineModeChecker;
    std::shared_ptr<StartupController> m_startupController;
    StartScreenVisitWork m_work;
    StartScreenViewServices m_viewServices;
    std::shared_ptr<Offers::OfferPopupHandler> m_offerPopupHandler;
    StartScreenController m_startScreenController;
    std::shared_ptr<UI::UIInteractionLayer> m_uiLayer;
    std::function<void()> m_startScreenInitAction;
    std::function<void()> m_showMenuTranstionAction;
    Engine::Ref<Engine::GameObject> m_startScreenSceneObject;
    Engine::Ref<GUIStartScreen> m_view;
    Runtime::DateTime m_timeOfLastCloudSync;
    Runtime::DateTime m_timeOfLastErasureSync;
    bool m_isFirstTimeInitializingStartScreenState = true;
    std::shared_ptr<StartScreenStateInfo> m_startScreenStateInfo;
    std::shared_ptr<UI::AsyncOperation> m_startupOperation;
    Runtime::Connection m_switchConnection;
    bool m_listsStarted = false;
    bool m_menuShown = false;
    bool m_inVisit = false;
    uint64_t m_visit = 0;
    // False once the state is destroyed; a visit's waits read it before touching the state.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace Brask::Tezra::StartScreen
