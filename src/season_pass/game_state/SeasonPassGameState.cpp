/*
 * Entering the state stores the event's state info in the launcher and starts the scene load; when
 * the load completes, the launcher makes the main screen's presenter and starts it without
 * waiting. The pending state info links these steps, so it has to be stored before the load
 * completes, and one presenter uses it up. Separately, the purchase handler hooks into the cache's
 * Refreshed callback and, from Initialize until Dispose, rewrites the ticket's expiration date on
 * each refresh.
 */
#include "season_pass/game_state/SeasonPassGameState.h"

#include "analytics/core/FeatureType.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/orchestration/scene/SceneRoot.h"
#include "game/orchestration/states/StateScreens.h"
#include "player/sections/season_pass/SeasonPassData.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/tasks/Task.h"
#include "season_pass/core/PlayerSeasonPassCache.h"
#include "season_pass/core/SeasonPassPurchaseAvailability.h"
#include "season_pass/core/SeasonalBlueprints.h"
#include "season_pass/store_screens/SeasonPassStoreScreens.h"

namespace Brask::Tezra::SeasonPass::PassState {

void RegisterSeasonPassScene() {
    Engine::SceneManager::RegisterScene(SeasonPassLauncher::SEASON_PASS_SCENE, [](Engine::Scene) {
        Engine::GameObject* root = Engine::GameObject::Create(SeasonPassLauncher::SEASON_PASS_SCENE);
        // Kept inactive while it is built, so the tree comes alive in one step, with the game
        // state set and the template in place.
        root->SetActive(false);
        root->AddComponent<::Brask::Tezra::GameStates::SceneRoot>()->SetGameState(
            ::Code::System::GameState::SeasonPass);
        Engine::Templates::Instantiate(SeasonPassLauncher::MAIN_SCREEN_TEMPLATE, root->Transform());
        root->SetActive(true);
    });
}

SeasonPassLauncher::SeasonPassLauncher(std::shared_ptr<Screens::IMainScreenPresenterFactory> mainScreenPresenterFactory,
                                       SceneLoader loadScene)
    : m_mainScreenPresenterFactory(std::move(mainScreenPresenterFactory)), m_loadScene(std::move(loadScene)) {
    if (!m_mainScreenPresenterFactory) throw Runtime::ArgumentNullException("mainScreenPresenterFactory");
    if (!m_loadScene)
        m_loadScene = [](const std::string& sceneName) {
            // The scene is built by the registered callback, so its name has to be registered
            // before the load asks for it.
            RegisterSeasonPassScene();
            return Engine::SceneManager::LoadSceneAsync(sceneName, Engine::LoadSceneMode::Additive);
        };
}

void SeasonPassLauncher::Initialize(const ::GameStateChangeEventArgs* eventArgs) {
    if (!eventArgs || !eventArgs->StateInfo()) return;
    // The cast gives null for another kind of info, which also clears a quest tab request still
    // pending from an earlier event.
    m_seasonPassStateInfo = std::dynamic_pointer_cast<const SeasonPassStateInfo>(eventArgs->StateInfo());
}

void SeasonPassLauncher::Load() { LoadSeasonPassScene(); }

void SeasonPassLauncher::LoadSeasonPassScene() {
    std::shared_ptr<Engine::AsyncOperation> operation = m_loadScene(SEASON_PASS_SCENE);
    if (!operation) return;
    // The callback uses the launcher through a plain this, so it must not run once the launcher is
    // gone.
    m_sceneLoaded = operation->SubscribeCompleted([this](Engine::AsyncOperation&) { CreateAndInitializePresenter(); });
}

void SeasonPassLauncher::CreateAndInitializePresenter() {
    // Read before the reset below, and false without info. The info is dropped even when the
    // creation fails, so a forced quest tab cannot leak into a later launch.
    const bool forcedQuestTab = m_seasonPassStateInfo && m_seasonPassStateInfo->ForcedQuestTabLaunch;
    m_seasonPassStateInfo.reset();
    std::shared_ptr<Screens::IMainScreenPresenter> presenter;
    try {
        presenter = m_mainScreenPresenterFactory->Create(forcedQuestTab);
        // Thrown inside the try so that a null presenter is reported the same way as a factory
        // that throws.
        if (!presenter) throw Runtime::InvalidOperationException("The season pass main screen presenter was not made");
    } catch (...) {
        // Reported as a failed start is, not thrown into the scene load's completion.
        Runtime::Forget(Runtime::FromException<void>(std::current_exception()));
        return;
    }
    // The task holds the presenter's frame; the presenter itself is kept alive by its view's scene.
    Runtime::Forget([](std::shared_ptr<Screens::IMainScreenPresenter> held) -> Runtime::Task<void> {
        // The presenter comes in as a parameter, not a capture: the lambda object is gone after
        // this statement, while parameters live in the coroutine's frame until it ends.
        co_await held->InitializeAsync();
    }(presenter));
}

SeasonPassGameState::SeasonPassGameState(std::shared_ptr<::Brask::Tezra::GameStates::IEventManager> eventManager,
                                         std::shared_ptr<SeasonPassLauncher> seasonPassLauncher)
    : GameStateBase(::Code::System::GameState::SeasonPass, std::move(eventManager)),
      m_seasonPassLauncher(std::move(seasonPassLauncher)) {
    if (!m_seasonPassLauncher) throw Runtime::ArgumentNullException("seasonPassLauncher");
}

void SeasonPassGameState::Begin(const ::GameStateChangeEventArgs* eventArgs, ::Brask::Tezra::GameStates::GameStateKey) {
    // Comes before the load, whose completion reads the stored info.
    m_seasonPassLauncher->Initialize(eventArgs);
    m_seasonPassLauncher->LoadSeasonPassScene();
    if (auto tracking = ::ServiceLocator<Analytics::IFeatureAccessTrackingService>::Service())
        tracking->FeatureAccessed(Analytics::FeatureType::SeasonPass);
}

void SeasonPassGameState::End(::Brask::Tezra::GameStates::State<::Brask::Tezra::GameStates::GameStateKey>* nextState) {
    GameStateBase::End(nextState);
    if (auto screens = ::Brask::Tezra::GameStates::IStateScreens::Screens()) screens->DestroyPlayerInfo();
}

// Opens the screen without an event: the presenter gets whatever info is still pending, and with
// none the quest tab is not forced.
void SeasonPassGameState::LaunchSeasonPassScreen() { m_seasonPassLauncher->LoadSeasonPassScene(); }

CriteriaPurchasePersistentHandler::CriteriaPurchasePersistentHandler(
    std::shared_ptr<DataProvider> seasonPassDataProvider,
    std::shared_ptr<Blueprints::SeasonalBlueprintProvider> blueprintProvider,
    std::shared_ptr<Players::PlayerSeasonPassCacheController> cache,
    AvailabilityFactory purchaseAvailabilityProviderFactory)
    : m_seasonPassDataProvider(std::move(seasonPassDataProvider)),
      m_blueprintProvider(std::move(blueprintProvider)),
      m_purchaseAvailabilityProviderFactory(std::move(purchaseAvailabilityProviderFactory)),
      m_playerSeasonPassCacheController(std::move(cache)) {
    // The checks read the members because the parameters have already been moved from.
    if (!m_seasonPassDataProvider) throw Runtime::ArgumentNullException("seasonPassDataProvider");
    if (!m_blueprintProvider) throw Runtime::ArgumentNullException("blueprintProvider");
    if (!m_playerSeasonPassCacheController) throw Runtime::ArgumentNullException("playerSeasonPassCacheController");
    if (!m_purchaseAvailabilityProviderFactory)
        m_purchaseAvailabilityProviderFactory = [] {
            return Purchases::SeasonPassPurchaseAvailabilityProviderFactory::Create();
        };
}

CriteriaPurchasePersistentHandler::~CriteriaPurchasePersistentHandler() { Dispose(); }

void CriteriaPurchasePersistentHandler::Initialize() {
    // Made before the listener is installed, so a refresh always finds a provider. A second
    // Initialize replaces the provider but does not subscribe again.
    m_purchaseAvailabilityProvider = m_purchaseAvailabilityProviderFactory();
    if (!m_purchaseAvailabilityProvider)
        throw Runtime::InvalidOperationException("The season pass purchase availability provider was not made");
    // Subscribing twice would store this handler's own callback as the previous one: each refresh
    // would save twice, and Dispose would put the own callback back.
    if (m_subscribed) return;
    m_previousRefreshed = m_playerSeasonPassCacheController->Refreshed;
    // The earlier listener is captured by value, so the chain does not depend on the member that
    // Dispose clears.
    m_playerSeasonPassCacheController->Refreshed = [this, previous = m_previousRefreshed,
                                                    alive = std::weak_ptr<bool>(m_alive)] {
        if (previous) previous();
        // The weak pointer expires with the handler, so a copy of this callback that outlives it
        // still runs the earlier listener but leaves the handler alone.
        if (alive.lock()) OnPlayerResourcesRefreshed();
    };
    m_subscribed = true;
}

void CriteriaPurchasePersistentHandler::Dispose() {
    // Makes a repeated call harmless, such as the destructor's after an explicit Dispose;
    // otherwise the emptied m_previousRefreshed would overwrite the restored listener.
    if (!m_subscribed) return;
    m_playerSeasonPassCacheController->Refreshed = m_previousRefreshed;
    m_previousRefreshed = nullptr;
    m_subscribed = false;
}

void CriteriaPurchasePersistentHandler::OnPlayerResourcesRefreshed() { SaveTicketPurchaseDate(); }

void CriteriaPurchasePersistentHandler::SaveTicketPurchaseDate() {
    std::shared_ptr<SeasonPassData> data = m_seasonPassDataProvider->Value();
    if (!data) throw Runtime::InvalidOperationException("The player's season pass section is not loaded");
    Blueprints::SeasonPtr season = m_blueprintProvider->GetCurrent();
    // The date is set only with a real current season and an owned pass. In every other case it is
    // cleared, so a date from an earlier season does not outlast the first refresh without a
    // purchase.
    if (season && !Blueprints::SeasonalBlueprintProvider::IsNull(season) &&
        m_purchaseAvailabilityProvider->HasPurchasedCurrentPass())
        data->TicketPurchaseExpirationDate = season->EndTime;
    else data->TicketPurchaseExpirationDate.reset();
}

}  // namespace Brask::Tezra::SeasonPass::PassState
