/*
 * Decides where a press on the map button leads. Launch resolves the services, asks the saga map
 * state whether the map is hidden, and then changes the game state, lets the advisor speak or
 * opens the pre-level popup. The operation travels along the chosen path and is finished there:
 * just before the state change, right after the advisor's text is set, or when the popup exits.
 * Starting a level from the popup runs as a separate coroutine on copies of the services and level
 * data, apart from that operation.
 */
#include "saga/map/WorldMapLauncher.h"

#include <utility>

#include "analytics/core/AnalyticsLifecycle.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "game/orchestration/root/Game.h"
#include "game/orchestration/runs/GameLevelRunManager.h"
#include "game/ports/saga/ChapterEvents.h"
#include "player/config/GameMasterData.h"
#include "player/controller/IGameDataProvider.h"
#include "player/sections/shell/config/SagaControllerConfiguration.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "saga/catalogue/SagaProgression.h"
#include "saga/levels/LevelCatalogue.h"
#include "saga/screens/GUIPreLevelPopup.h"
#include "ui/core/IUICore.h"
#include "ui/core/UICore.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/GUIAdvisorCharacter.h"

namespace Brask::Tezra::Saga {

namespace {

constexpr const char* kWorldMapLauncherLogTag = "[WorldMapLauncher] ";

}  // namespace

WorldMapLauncher::WorldMapLauncher(std::shared_ptr<PlayerSagaMapController> sagaMap,
                                   std::shared_ptr<Player::IGameMasterDataProvider> masterData)
    : m_sagaMap(std::move(sagaMap)) {
    // The other services stay empty here and are filled from the service locator at the first
    // launch.
    m_services.MasterData = std::move(masterData);
}

WorldMapLauncher::WorldMapLauncher(std::shared_ptr<PlayerSagaMapController> sagaMap, Services services)
    : m_sagaMap(std::move(sagaMap)), m_services(std::move(services)) {}

void WorldMapLauncher::ResolveServices() {
    // The lookup happens once. A service the locator lacks at the first launch stays null from
    // then on, so the code below has to cope with null ones.
    if (m_resolved) return;
    m_resolved = true;
    if (!m_services.Events) m_services.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!m_services.MasterData) m_services.MasterData = ::ServiceLocator<Player::IGameMasterDataProvider>::Service();
    if (!m_services.UICore) m_services.UICore = ::ServiceLocator<UI::IUICore>::Service();
    if (!m_services.PerformanceMonitor) {
        m_services.PerformanceMonitor = ::ServiceLocator<Analytics::IPerformanceMonitor>::Service();
    }
    if (!m_services.RunManager) m_services.RunManager = ::ServiceLocator<GameStates::GameLevelRunManager>::Service();
    if (!m_services.PreLevelPopup) {
        // The popup is looked up at each call instead of being stored. A popup of another type
        // gives null through the cast and is treated as missing.
        m_services.PreLevelPopup = []() -> GUIPreLevelPopup* {
            auto core = ::ServiceLocator<UI::UICore>::Service();
            return core ? dynamic_cast<GUIPreLevelPopup*>(core->PreLevelPopup()) : nullptr;
        };
    }
    if (!m_services.Localize) {
        m_services.Localize = [](const std::string& key) {
            auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
            return localization ? localization->Get(key) : key;
        };
    }
}

void WorldMapLauncher::Launch() { Launch(std::make_shared<UI::AsyncOperation>()); }

void WorldMapLauncher::Launch(std::shared_ptr<UI::AsyncOperation> operation) {
    ResolveServices();
    // Replacing a null operation here lets the paths below finish it without a check.
    if (!operation) operation = std::make_shared<UI::AsyncOperation>();
    // Without a saga map state the map counts as shown. Every path in this block returns, so the
    // code after it can use m_sagaMap without a null check.
    if (!m_sagaMap || !m_sagaMap->HideSagaMap()) {
        // Started ahead of the loading screen, so the measure takes in the time spent showing it.
        if (m_services.PerformanceMonitor) m_services.PerformanceMonitor->StartMeasure(StartMeasureName);
        std::shared_ptr<Player::GameMasterData> master =
            m_services.MasterData ? m_services.MasterData->GameMasterData() : nullptr;
        // Missing master data or a missing configuration counts as no loading screen, and the
        // state changes directly.
        const bool loadingScreen = master && master->SagaControllerConfiguration &&
                                   master->SagaControllerConfiguration->ShouldShowLoadingScreen;
        if (!loadingScreen || !m_services.UICore) {
            ChangeToSagaState(operation);
            return;
        }
        // The state change waits for the loading screen's callback; the captured operation stays
        // alive until then.
        m_services.UICore->ShowLoadingScreen(
            nullptr, [this, operation] { ChangeToSagaState(operation); }, false, true);
        return;
    }
    if (m_sagaMap->IsAtEndOfWorldMap()) {
        UI::GUIAdvisorCharacter* advisor = m_services.UICore ? m_services.UICore->Advisor() : nullptr;
        if (advisor != nullptr) {
            advisor->SetText(m_services.Localize(TeaserKey), TeaserSeconds, UI::GUIAdvisorCharacter::Side::Right,
                             UI::GUIAdvisorCharacter::DEFAULT_CHARACTER);
        }
        // Finished at once, without waiting out TeaserSeconds, and also when there is no advisor
        // to speak.
        operation->MarkAsFinished();
        return;
    }
    ShowLastUnlockedLevel(std::move(operation));
}

void WorldMapLauncher::ChangeToSagaState(const std::shared_ptr<UI::AsyncOperation>& operation) {
    // Finished before the event goes out, so handlers of the state change find it already done,
    // and so that it also ends when there is no event manager.
    operation->MarkAsFinished();
    if (!m_services.Events) return;
    auto info = std::make_shared<GameStates::MenuStateInfo>(GameStates::ChapterScreenEntryAction::MovePlayerToNextPoint,
                                                            false, 0, false, false);
    m_services.Events->Send(GameStateChangeEventArgs(Code::System::GameState::Menu, std::move(info)));
}

void WorldMapLauncher::ShowLastUnlockedLevel(std::shared_ptr<UI::AsyncOperation> operation) {
    const LevelData* level = m_sagaMap->LastUnlockedLevelData();
    GUIPreLevelPopup* popup = m_services.PreLevelPopup ? m_services.PreLevelPopup() : nullptr;
    // Both are checked before the popup is touched, so a failure leaves nothing half open. If both
    // are missing, the log names the level data.
    if (level == nullptr || popup == nullptr) {
        Engine::Debug::LogError(
            std::string(kWorldMapLauncherLogTag) +
            (level == nullptr ? "The last unlocked level has no data" : "There is no pre-level popup") +
            "; the map button does nothing.");
        operation->MarkAsFinished();
        return;
    }
    std::shared_ptr<ChapterDefinition> chapter = m_sagaMap->GetChapterDefinitionForLastUnockedLevel();
    // A level without a saved score gets an empty optional; otherwise the score is copied into the
    // popup's data.
    const std::shared_ptr<Player::LevelScore>& saved = m_sagaMap->LastUnlockedLevelScore();
    PreLevelPopupData data{*level, saved ? std::optional<Player::LevelScore>(*saved) : std::nullopt};
    const int32_t retryCount = data.RetryCount();
    popup->Show();
    popup->UpdateLevelData(data, false);
    // The start callback runs later, on the player's press, so it captures copies instead of the
    // level pointer or this.
    LevelData levelData = *level;
    Services services = m_services;
    popup->StartLevelPressed = [services, levelData, chapter, retryCount] {
        Runtime::Forget(StartLevelAsync(services, levelData, chapter, retryCount));
    };
    // An id of 0 means that no listener was added yet. The listener of an earlier launch is taken
    // off first, so this launcher keeps at most one on the popup.
    if (m_exitedListener != 0) popup->Exited.Remove(m_exitedListener);
    m_exitedListener = popup->Exited.Add([operation] { operation->MarkAsFinished(); }, true);
}

// Static and taking its arguments by value: the coroutine frame owns them across the await, so the
// launcher need not outlive the start of the level.
Runtime::Task<void> WorldMapLauncher::StartLevelAsync(Services services, LevelData level,
                                                      std::shared_ptr<ChapterDefinition> chapter, int32_t retryCount) {
    if (services.Events) services.Events->Send(StartLevelFromChapterEventArgs{});
    if (services.UICore) {
        Runtime::Task<void> loading = services.UICore->ShowLoadingScreenAsync(chapter, false);
        // The level starts only after this task completes. The chapter is passed as a copy here
        // because it is still needed for StartLevel.
        co_await loading;
    }
    // Thrown inside the coroutine, so it surfaces through the task given to Forget and not in the
    // popup's button handler. By then the event has been sent and the loading screen requested.
    if (!services.RunManager) throw Runtime::InvalidOperationException("There is no level run manager to start with.");
    GameStates::SagaLevelData data;
    data.LevelProxy = level.LevelProxy;
    data.TotalLevelNumber = level.TotalLevelNumber;
    data.LevelNumberInChapter = level.LevelNumberInChapter;
    data.ChapterNumber = level.ChapterNumber;
    services.RunManager->StartLevel(data, std::move(chapter), retryCount, false);
}

}  // namespace Brask::Tezra::Saga
