/*
 * Drives what the player sees of the event: the start popups, the progress bar's moves, the ending
 * popups, and the competitors and map visuals on the saga map. The popup sequences are coroutines
 * that hold the presenter weakly while a popup is up, lock it again after each wait, and go on
 * without its visuals if it has gone. InitializeSagaMapVisuals stores the map root and point
 * provider that later builds of the visuals read, so it has to run for the current map first. The
 * progress bar may arrive before or after its callbacks, and popup factories not given in the
 * services are located when needed.
 */
#include "saga/map_events/treasure_trove/PigsTreasureTroveEventPresenter.h"

#include <utility>

#include "bootstrap/commons/async/Awaitable.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/assets/IAssetLoader.h"
#include "commons/system/GivenOrLocated.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "saga/map_events/treasure_trove/PigsTreasureTroveCompetitors.h"
#include "saga/map_events/treasure_trove/PigsTreasureTrovePopups.h"
#include "saga/map_events/treasure_trove/SagaMapVisuals.h"

namespace Brask::Tezra::Saga::TreasureTrove {
PigsTreasureTroveEventPresenter::PigsTreasureTroveEventPresenter(
    std::shared_ptr<UI::IPopupStack> popupStack, std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
    std::shared_ptr<SagaMapPresenterFactory> sagaMapPresenterFactory,
    std::shared_ptr<FtuePopupFactory> ftuePopupFactory,
    std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> assetLoader, PigsTreasureTroveScreenServices services)
    : m_popupStack(std::move(popupStack)),
      m_serverTime(std::move(serverTime)),
      m_localization(std::move(localization)),
      m_sagaMapPresenterFactory(std::move(sagaMapPresenterFactory)),
      m_ftuePopupFactory(std::move(ftuePopupFactory)),
      m_assetLoader(std::move(assetLoader)),
      m_services(std::move(services)) {}

// Defined here, where the competitors' controller is a complete type, because the unique_ptr that
// owns it must be able to destroy it.
PigsTreasureTroveEventPresenter::~PigsTreasureTroveEventPresenter() = default;

// The callback is kept as well as forwarded, so a bar attached later by SetProgressBar still
// receives it.
void PigsTreasureTroveEventPresenter::SetProgressBarEntryCallback(Callback onProgressBarEntry) {
    m_onProgressBarEntry = std::move(onProgressBarEntry);
    if (m_progressBar) m_progressBar->SetEntryAnimationCompleteCallback(m_onProgressBarEntry);
}

void PigsTreasureTroveEventPresenter::SetEventTimerExpiredCallback(Callback onEventTimerExpired) {
    m_onEventTimerExpired = std::move(onEventTimerExpired);
    if (m_progressBar) m_progressBar->SetEventTimerExpiredCallback(m_onEventTimerExpired);
}

// Hands a new bar both stored callbacks, so the order of this call and the two callback setters
// does not matter. Null detaches the bar: WinLevelAsync then completes at once and
// CompleteEventAsync skips the bird's move.
void PigsTreasureTroveEventPresenter::SetProgressBar(
    std::shared_ptr<PigsTreasureTroveProgressBarPresenter> progressBar) {
    m_progressBar = std::move(progressBar);
    if (!m_progressBar) return;
    m_progressBar->SetEntryAnimationCompleteCallback(m_onProgressBarEntry);
    m_progressBar->SetEventTimerExpiredCallback(m_onEventTimerExpired);
}

// Progress given in the services wins over the located controller. The result can be null, which
// CreateCompetitors counts as 0 players.
std::shared_ptr<IPigsTreasureTroveProgress> PigsTreasureTroveEventPresenter::Progress() const {
    if (m_services.Progress) return m_services.Progress;
    return ::ServiceLocator<PigsTreasureTroveController>::Service();
}

Runtime::Task<void> PigsTreasureTroveEventPresenter::StartEventAsync(int32_t playerAtLevel, int32_t totalLevelsInEvent,
                                                                     int32_t numberOfPlayers, Runtime::DateTime,
                                                                     std::function<void()> matchmakingAction) {
    // Held weakly across the popups' waits: a presenter gone meanwhile ends the sequence.
    std::weak_ptr<PigsTreasureTroveEventPresenter> weak = weak_from_this();
    std::shared_ptr<IntroPopupPresenterFactory> introFactory = ::GivenOrLocated(m_services.IntroPopups);
    // Without a factory or a popup the intro is skipped and the sequence goes straight on to
    // matchmaking.
    if (std::shared_ptr<IntroPopupPresenter> intro = introFactory ? introFactory->Create() : nullptr) {
        co_await intro->ShowAsync(IntroPopupPresenter::Layout::WithOkButton);
        co_await intro->WaitUntilCloseAsync();
    }
    // The action runs before the competitors are made, since CreateCompetitors reads the player
    // count from Progress() and so sees whatever the action changed there. It also runs when the
    // presenter has gone during the intro, because it is the coroutine's own copy.
    if (matchmakingAction) {
        matchmakingAction();
        std::shared_ptr<MatchmakingPopupPresenterFactory> matchmakingFactory =
            weak.lock() ? ::GivenOrLocated(m_services.MatchmakingPopups) : nullptr;
        std::shared_ptr<MatchmakingPopupPresenter> matchmaking =
            matchmakingFactory ? matchmakingFactory->Create() : nullptr;
        if (matchmaking) co_await matchmaking->ShowAsync(totalLevelsInEvent, numberOfPlayers);
        // The matchmaking popup's ShowAsync returns when its animation ends, with the popup still
        // open. The map's visuals are therefore built behind it, before the next wait closes it.
        if (std::shared_ptr<PigsTreasureTroveEventPresenter> self = weak.lock()) {
            self->CreateCompetitors(playerAtLevel);
            self->CreateMapPresenter();
        }
        if (matchmaking) co_await matchmaking->WaitForMatchmakingAnimationAndClose();
    }
    std::shared_ptr<PigsTreasureTroveEventPresenter> self = weak.lock();
    std::shared_ptr<FtuePopupPresenter> ftue =
        self && self->m_ftuePopupFactory ? self->m_ftuePopupFactory->Create() : nullptr;
    // Drops the strong reference before the long wait, so an open popup does not keep the
    // presenter alive. The popup itself is held by the coroutine.
    self.reset();
    if (ftue) {
        co_await ftue->ShowAsync(numberOfPlayers);
        co_await ftue->WaitUntilCloseAsync();
    }
}

Runtime::Task<void> PigsTreasureTroveEventPresenter::TimeoutEventAsync() {
    return ShowEndEventPopupAsync(PigsTreasureTroveEventAction::EventTimedOut);
}

Runtime::Task<void> PigsTreasureTroveEventPresenter::FailEventAsync() {
    return ShowEndEventPopupAsync(PigsTreasureTroveEventAction::EventFailed);
}

// With no bar there is nothing to animate, and the caller gets a finished task rather than a null
// one.
Runtime::Task<void> PigsTreasureTroveEventPresenter::WinLevelAsync(int32_t levelCompleted,
                                                                   int32_t numberOfPlayersBeforeDrop,
                                                                   int32_t numberOfPlayers, int32_t totalPlayers) {
    if (!m_progressBar) return Runtime::CompletedTask();
    return m_progressBar->MoveBirdForward(levelCompleted, numberOfPlayersBeforeDrop, numberOfPlayers, totalPlayers);
}

// Runs in a fixed order: the bird's move, a pause of EndingPopupDelay, the win popup, the removal
// of the map visuals once the popup is shown, and the hiding of the bar once it is closed. Without
// a popup the visuals and the bar still go, straight after the pause.
Runtime::Task<void> PigsTreasureTroveEventPresenter::CompleteEventAsync(int32_t levelCompleted,
                                                                        int32_t numberOfPlayersBeforeDrop,
                                                                        int32_t numberOfPlayers, int32_t totalPlayers) {
    std::weak_ptr<PigsTreasureTroveEventPresenter> weak = weak_from_this();
    // The local copy keeps the bar alive through its animation even if SetProgressBar replaces it
    // meanwhile.
    if (std::shared_ptr<PigsTreasureTroveProgressBarPresenter> bar = m_progressBar) {
        co_await bar->MoveBirdForward(levelCompleted, numberOfPlayersBeforeDrop, numberOfPlayers, totalPlayers);
    }
    co_await Commons::Async::Awaitable::WaitForSecondsAsync(EndingPopupDelay);
    std::shared_ptr<PigsTreasureTroveEventPresenter> self = weak.lock();
    if (self == nullptr) co_return;
    std::shared_ptr<WinPopupPresenterFactory> factory = ::GivenOrLocated(self->m_services.WinPopups);
    std::shared_ptr<WinPopupPresenter> popup = factory ? factory->Create() : nullptr;
    self.reset();
    if (popup) co_await popup->ShowAsync(numberOfPlayers);
    if ((self = weak.lock())) {
        self->RemoveCompetitors();
        self->DisposeMapPresenter();
    }
    self.reset();
    if (popup) co_await popup->WaitUntilCloseAsync();
    if ((self = weak.lock()) && self->m_progressBar) self->m_progressBar->Hide();
}

// Shared ending for a timeout and a failure. The visuals are removed after the popup is shown and
// before the wait for its closing, so they are gone when the player sees the map again. They are
// removed as well when no popup could be made.
Runtime::Task<void> PigsTreasureTroveEventPresenter::ShowEndEventPopupAsync(PigsTreasureTroveEventAction action) {
    std::weak_ptr<PigsTreasureTroveEventPresenter> weak = weak_from_this();
    std::shared_ptr<LosePopupPresenterFactory> factory = ::GivenOrLocated(m_services.LosePopups);
    std::shared_ptr<LosePopupPresenter> popup = factory ? factory->Create() : nullptr;
    if (popup) {
        // The text has to be set before showing, because the popup's ShowAsync does not set it.
        popup->SetType(action == PigsTreasureTroveEventAction::EventTimedOut ? LosePopupType::TimeHasExpired
                                                                             : LosePopupType::CaughtByGuards);
        co_await popup->ShowAsync();
    }
    if (std::shared_ptr<PigsTreasureTroveEventPresenter> self = weak.lock()) {
        self->RemoveCompetitors();
        self->DisposeMapPresenter();
    }
    if (popup) co_await popup->WaitUntilCloseAsync();
}

void PigsTreasureTroveEventPresenter::InitializeSagaMapVisuals(bool showVisuals, int32_t playerAtLevel,
                                                               Engine::Transform* mapRoot,
                                                               ISagaMapPointProvider* sagaMapPointProvider) {
    // Stored even when nothing is to be shown, because StartEventAsync and
    // OnStartPlayerMovementToNextLevel may build the visuals later from these pointers.
    m_mapRoot = mapRoot;
    m_sagaMapPointProvider = sagaMapPointProvider;
    if (!showVisuals) return;
    // A map built anew replaces what the previous map showed.
    CreateCompetitors(playerAtLevel);
    DisposeMapPresenter();
    CreateMapPresenter();
}

void PigsTreasureTroveEventPresenter::OnStartPlayerMovementToNextLevel(int32_t moveFromLevel, int32_t moveToLevel,
                                                                       int32_t remainingPlayers) {
    // Visuals not built yet are made now. The crowd starts at the level the player is leaving, so
    // that it can then follow to `moveToLevel`; from level 4 to 5 it is created at 4 and sent to
    // 5.
    if (m_competitors == nullptr || m_competitors->Crowd() == nullptr) CreateCompetitors(moveFromLevel);
    if (m_mapPresenter == nullptr) CreateMapPresenter();
    if (m_competitors) m_competitors->FollowPlayerAndEliminateCompetitors(remainingPlayers, moveToLevel);
    if (m_mapPresenter) m_mapPresenter->Refresh();
}

// Without a localization adapter the text key itself is returned.
std::string PigsTreasureTroveEventPresenter::GetAdvisorLocaleForCompletedLevels() {
    return m_localization ? m_localization->Get(AdvisorLocale) : std::string(AdvisorLocale);
}

// Replaces any earlier competitors. The count is the number before the drop, so the players
// eliminated by the coming move are still there to be removed by
// FollowPlayerAndEliminateCompetitors.
void PigsTreasureTroveEventPresenter::CreateCompetitors(int32_t levelNumber) {
    std::shared_ptr<IPigsTreasureTroveProgress> progress = Progress();
    m_competitors = std::make_unique<PigsTreasureTroveCompetitorsController>(
        levelNumber, m_mapRoot, m_sagaMapPointProvider, ::GivenOrLocated(m_assetLoader),
        progress ? progress->NumberOfPlayersBeforeDrop() : 0);
}

void PigsTreasureTroveEventPresenter::CreateMapPresenter() {
    // Without a factory the event runs with no map presenter, which is why its users check for
    // null.
    if (m_sagaMapPresenterFactory == nullptr) return;
    m_mapPresenter = m_sagaMapPresenterFactory->Create(m_sagaMapPointProvider, m_mapRoot);
}

void PigsTreasureTroveEventPresenter::RemoveCompetitors() { m_competitors.reset(); }

void PigsTreasureTroveEventPresenter::DisposeMapPresenter() { m_mapPresenter.reset(); }

}  // namespace Brask::Tezra::Saga::TreasureTrove
