/*
 * Drives the lobby from opening to claim and back to the start screen, without touching widgets:
 * it reads the controller's response, acts through optional service callbacks, and reports changed
 * fields through Changed. Init starts a coroutine that preloads players, then either starts the
 * top-players ceremony or shows the lobby with its buttons, tabs and timers. A claim presents the
 * reward and, unless it ends at the open shop, moves the lobby on to today's leaderboard. Tick
 * refreshes the countdowns and may flag that the lobby has to close; Update acts on that flag.
 * Coroutines copy m_alive before their first await and test it before they touch members again.
 */
#include "competitive/bootcamp/DailyScoreChallengeLobbyScreen.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "competitive/bootcamp/AQBFreePlayController.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::ScoreTournament {

namespace {

// A missing leaderboard or tournament is neither pending nor completed, so callers need no null
// checks of their own.
bool IsPending(const std::optional<TournamentModels::ScoreTournamentLeaderboard>& leaderboard) {
    return leaderboard && leaderboard->Tournament &&
           leaderboard->Tournament->Status == TournamentModels::ScoreTournament::PendingScoreTournamentStatus;
}

bool IsCompleted(const std::optional<TournamentModels::ScoreTournamentLeaderboard>& leaderboard) {
    return leaderboard && leaderboard->Tournament &&
           leaderboard->Tournament->Status == TournamentModels::ScoreTournament::CompletedScoreTournamentStatus;
}

// Takes any range whose entries have PlayerId(). Ids are appended without a duplicate check: a
// player in both the local and the global list appears twice.
template <class Entries>
void CollectIds(const Entries& entries, std::vector<std::string>& ids) {
    for (const auto& entry : entries) ids.push_back(entry.PlayerId());
}

}  // namespace

// The order of the checks is the priority. With a previous tournament in the response and a free
// play available, the result is Claim, so the old result is dealt with before a new play. Without
// a response only the two availability flags count, and PayToPlay is what remains.
LobbyButtonLayout ChooseLobbyButtonLayout(const std::optional<TournamentHttp::ScoreTournamentResponse>& response,
                                          bool freePlayAvailable, bool adPlayAvailable) {
    if (response && (response->PreviousSeasonReward || response->PreviousTournament)) return LobbyButtonLayout::Claim;
    if (response && IsCompleted(response->CurrentLeaderboard)) return LobbyButtonLayout::EndOfTournament;
    if (freePlayAvailable) return LobbyButtonLayout::FreePlay;
    if (adPlayAvailable) return LobbyButtonLayout::AdPlay;
    return LobbyButtonLayout::PayToPlay;
}

// Share of the current level already earned, from 0 to 1. With xp 150, last level 100 and next
// level 300 it is 50 / 200 = 0.25; xp below the last level gives 0.
float FrameMeterProgress(int64_t xp, int64_t lastLevelXp, int64_t nextLevelXp) {
    // An empty or reversed level range reads as a full meter; this also keeps the division below
    // from dividing by zero.
    if (nextLevelXp <= lastLevelXp) return 1.0f;
    const double progress = static_cast<double>(xp - lastLevelXp) / static_cast<double>(nextLevelXp - lastLevelXp);
    return static_cast<float>(std::clamp(progress, 0.0, 1.0));
}

// Without player support, InfoWithoutReport takes the place of both Info and Report; back button
// and shop stay in either case.
DailyScoreChallengeAnchor LobbyOverlayAnchors(bool playerSupportEnabled) {
    using A = DailyScoreChallengeAnchor;
    return playerSupportEnabled ? A::BackButton | A::Info | A::Report | A::Shop
                                : A::BackButton | A::InfoWithoutReport | A::Shop;
}

// Tournament 42 gives "42" followed by the suffix. FetchAndDisplay reads and writes the mark
// through this function, so a changed format makes results already seen count as unseen.
std::string ResultSeenPreferenceKey(int32_t tournamentId) {
    return std::to_string(tournamentId) + DailyScoreChallengeLobbyFlow::ResultSeenSuffix;
}

// Splits time into three phases. With a season end of 10:00 and a grace period end of 12:00, 09:00
// gives EndsKey with one hour left, 10:00 gives StartsInKey with two hours left, and 12:00 gives
// GracePeriodOver. Without a season there is no countdown at all.
std::optional<SeasonCountdown> SeasonCountdownAt(const TournamentHttp::ScoreTournamentResponse& response,
                                                 Runtime::DateTime now) {
    if (!response.SeasonLeaderboard || !response.SeasonLeaderboard->Season) return std::nullopt;
    const TournamentModels::ScoreTournamentSeason& season = *response.SeasonLeaderboard->Season;
    SeasonCountdown countdown;
    if (season.EndTime > now) {
        countdown.Key = SeasonCountdown::EndsKey;
        countdown.Remaining = season.EndTime - now;
        return countdown;
    }
    // Tested before the subtraction below, so Remaining is above zero whenever a key is set here.
    // Key and Remaining keep their defaults in this case, so callers must look at GracePeriodOver
    // first.
    if (season.GracePeriodEndTime <= now) {
        countdown.GracePeriodOver = true;
        return countdown;
    }
    countdown.Key = SeasonCountdown::StartsInKey;
    countdown.Remaining = season.GracePeriodEndTime - now;
    // During the grace period the label's offset depends on whether a previous tournament is
    // present; while the season runs, Y keeps its default.
    countdown.Y = response.PreviousTournament ? 0.0f : 10.0f;
    return countdown;
}

DailyScoreChallengeLobbyFlow::DailyScoreChallengeLobbyFlow(Services services)
    : m_services(std::move(services)), m_alive(std::make_shared<bool>(true)) {}

// Suspended coroutines hold their own reference to the flag, so they can still read it after the
// flow is gone and leave without touching its members.
DailyScoreChallengeLobbyFlow::~DailyScoreChallengeLobbyFlow() {
    *m_alive = false;
    Destroy();
}

// The static empty optional gives callers a valid reference when there is no controller.
// Coroutines call this again after an await instead of keeping an older reference.
const std::optional<TournamentHttp::ScoreTournamentResponse>& DailyScoreChallengeLobbyFlow::Response() const {
    static const std::optional<TournamentHttp::ScoreTournamentResponse> none;
    return m_services.Controller ? m_services.Controller->ScoreTournamentResponse() : none;
}

// Time comparisons in the flow go through here, so a supplied clock moves all of them together.
Runtime::DateTime DailyScoreChallengeLobbyFlow::Now() const {
    return m_services.Now ? m_services.Now() : Runtime::DateTime::UtcNow();
}

// Without the callback no popup counts as open, so closing the lobby is not held back.
bool DailyScoreChallengeLobbyFlow::AnyPopupOpen() const {
    return m_services.IsAnyPopupOpen && m_services.IsAnyPopupOpen();
}

void DailyScoreChallengeLobbyFlow::Notify() {
    if (Changed) Changed();
}

void DailyScoreChallengeLobbyFlow::SetState(DailyScoreLobbyState state) {
    m_state = state;
    Notify();
}

// Resets the flow and starts the display coroutine without waiting for it. The season flags must
// be set first, because ShowLobby picks the tab and SetupTimers decides on the countdowns from
// them.
void DailyScoreChallengeLobbyFlow::Init() {
    m_state = DailyScoreLobbyState::None;
    m_showGems = false;
    m_isDumpingToStartScreen = false;
    m_isWaitingToDumpToStartScreen = false;
    UpdateInternalSeasonInformation();
    if (m_services.ValidateExtraCards) m_services.ValidateExtraCards();
    UpdateFrameMeter();
    Runtime::Forget(FetchAndDisplay());
}

// Takes a snapshot of the season flags. m_seasonIsOver does not follow the clock between calls: a
// season that ends while the lobby is open changes it at the next Init or successful Refresh.
void DailyScoreChallengeLobbyFlow::UpdateInternalSeasonInformation() {
    const auto& response = Response();
    m_hasSeasonReward = m_services.Controller && m_services.Controller->HasSeasonReward();
    m_seasonIsOver = response && response->SeasonLeaderboard && response->SeasonLeaderboard->Season &&
                     Now() > response->SeasonLeaderboard->Season->EndTime;
}

void DailyScoreChallengeLobbyFlow::UpdateFrameMeter() {
    const FrameXp xp = m_services.ReadFrameXp ? m_services.ReadFrameXp() : FrameXp{};
    m_frameMeter = FrameMeterProgress(xp.Xp, xp.LastLevel, xp.NextLevel);
    Notify();
}

// A previous tournament in the response keeps this false even after the season has ended.
bool DailyScoreChallengeLobbyFlow::IsTrainingOverForTheSeason() const {
    const auto& response = Response();
    return m_seasonIsOver && !(response && response->PreviousTournament);
}

// Gathers the ids of the players on the response's leaderboards, preloads them in one call, then
// chooses between ceremony and lobby.
Runtime::Task<void> DailyScoreChallengeLobbyFlow::FetchAndDisplay() {
    std::shared_ptr<bool> alive = m_alive;
    std::vector<std::string> ids;
    try {
        if (const auto& response = Response()) {
            if (response->CurrentLeaderboard) {
                CollectIds(response->CurrentLeaderboard->LocalTopPlayers, ids);
                CollectIds(response->CurrentLeaderboard->TopPlayers, ids);
            }
            if (response->PreviousSeasonLeaderboard) CollectIds(response->PreviousSeasonLeaderboard->TopPlayers, ids);
            if (response->SeasonLeaderboard) CollectIds(response->SeasonLeaderboard->TopPlayers, ids);
            if (response->CurrentLocalSeasonTournamentLeaderboard) {
                CollectIds(response->CurrentLocalSeasonTournamentLeaderboard->LocalSeasonLeaderboard, ids);
            }
        }
    } catch (const std::exception& error) {
        // A failure here costs no more than the ids not yet collected: the list lives outside the
        // try block, and those already in it are still preloaded.
        if (m_services.LogWarning) m_services.LogWarning(std::string(PreloadWarning) + error.what());
    }
    bool cancelled = false;
    try {
        if (m_services.PreloadPlayers) co_await m_services.PreloadPlayers(std::move(ids));
    } catch (const Runtime::OperationCanceledException&) {
        // The helper logged the failed fetch; the lobby stays behind its overlay.
        cancelled = true;
    }
    // The local alive flag is tested before anything reads a member, since the flow may have been
    // destroyed during the preload.
    if (!*alive || cancelled) co_return;

    const auto& response = Response();
    if (response && response->PreviousTournament) {
        const auto& leaderboard = response->PreviousTournament->Leaderboard;
        // Falls back to 0 when the leaderboard or its tournament is missing, so such results share
        // one preference key.
        const int32_t id = leaderboard && leaderboard->Tournament ? leaderboard->Tournament->Id : 0;
        const std::optional<int32_t> seen =
            m_services.ReadIntPreference ? m_services.ReadIntPreference(ResultSeenPreferenceKey(id)) : std::nullopt;
        // Only a stored 1 skips the ceremony; no value, or another one, shows it.
        if (seen == 1) {
            co_await ShowLobby(DailyScoreLobbyState::LobbyPreviousDay);
        } else {
            // The ceremony notes the tournament as seen first, so it runs once per device.
            SetState(DailyScoreLobbyState::TopPlayers);
            if (m_services.SetCustomOverlay) m_services.SetCustomOverlay(DailyScoreChallengeAnchor::None);
            if (m_services.WriteIntPreference) m_services.WriteIntPreference(ResultSeenPreferenceKey(id), 1);
            if (m_services.ShowTopPlayers) m_services.ShowTopPlayers();
        }
        co_return;
    }
    co_await ShowLobby(DailyScoreLobbyState::LobbyToday);
}

// Fetches the leaderboards again. The answer serves for its success and error; the data itself is
// read back through the controller. On failure the error is shown and the season flags and card
// panel stay as they were.
Runtime::Task<void> DailyScoreChallengeLobbyFlow::Refresh() {
    std::shared_ptr<bool> alive = m_alive;
    if (!m_services.Controller) co_return;
    HttpResponse<TournamentHttp::ScoreTournamentResponse> answer =
        co_await m_services.Controller->GetTournamentLeaderboardsAsync();
    if (!*alive) co_return;
    if (!answer.IsSuccessful()) {
        if (m_services.ShowError) co_await m_services.ShowError(*answer.Error);
        co_return;
    }
    UpdateInternalSeasonInformation();
    if (m_services.ValidateExtraCards) m_services.ValidateExtraCards();
    if (m_services.RefreshCardPanel) m_services.RefreshCardPanel();
    Notify();
}

// Shows the lobby in the given state. The steps run in order: tab key, panels and buttons, then
// the tabs with the tutorial if it is due, and last the timers and the overlay.
Runtime::Task<void> DailyScoreChallengeLobbyFlow::ShowLobby(DailyScoreLobbyState state) {
    std::shared_ptr<bool> alive = m_alive;
    SetState(state);
    // Tries one fetch when there is no response. If there is still none, the state has been set
    // but buttons, tabs, timers and overlay are left alone.
    if (!Response()) {
        co_await Refresh();
        if (!*alive || !Response()) co_return;
    }
    // The daily tab is today's only while the season runs and the lobby is not showing the
    // previous day; otherwise it is yesterday's.
    m_dailyTabKey = state == DailyScoreLobbyState::LobbyToday && !m_seasonIsOver ? TodayTabKey : YesterdayTabKey;
    if (m_services.PlayGroup) m_services.PlayGroup(ShowLobbyGroup, true);
    if (m_services.ShowCardPanelIfAllowed) m_services.ShowCardPanelIfAllowed();
    SetupButtons();

    // Without a flag reader the tutorial counts as not seen.
    const bool seenTutorial = m_services.ReadDirectorFlag && m_services.ReadDirectorFlag(TutorialFlag);
    if (seenTutorial) {
        if (m_services.OpenStartupTab) co_await m_services.OpenStartupTab(true);
    } else {
        if (m_services.OpenDailyGlobalTab) co_await m_services.OpenDailyGlobalTab(true);
        if (!*alive) co_return;
        if (m_services.ShowTutorial) co_await m_services.ShowTutorial();
        if (!*alive) co_return;
        // Written after the tutorial has finished, so a player who leaves halfway gets it again
        // next time.
        if (m_services.WriteDirectorFlag) m_services.WriteDirectorFlag(TutorialFlag, true);
        if (m_services.OpenStartupTab) co_await m_services.OpenStartupTab(false);
    }
    if (!*alive) co_return;
    SetupTimers();
    const bool support = m_services.PlayerSupportEnabled && m_services.PlayerSupportEnabled();
    if (m_services.SetCustomOverlay) m_services.SetCustomOverlay(LobbyOverlayAnchors(support));
}

// Recomputes the button layout from the response and the plays on offer, and makes the claim
// button available again after an earlier claim hid it.
void DailyScoreChallengeLobbyFlow::SetupButtons() {
    if (m_services.InitPriceLabel) m_services.InitPriceLabel();
    // Both plays need the free-play controller, and the ad play also needs the ad service. If
    // either is missing, the choice falls through towards PayToPlay.
    const bool freePlay = m_services.FreePlay && m_services.FreePlay->HasFreePlayAvailable();
    const bool adPlay = m_services.AdServiceExists && m_services.AdServiceExists() && m_services.FreePlay &&
                        m_services.FreePlay->IsWatchAdPlayAvailable();
    m_layout = ChooseLobbyButtonLayout(Response(), freePlay, adPlay);
    m_claimHidden = false;
    const bool playLayout = m_layout == LobbyButtonLayout::FreePlay || m_layout == LobbyButtonLayout::AdPlay ||
                            m_layout == LobbyButtonLayout::PayToPlay;
    if (playLayout && m_services.RefreshPlayBadge) m_services.RefreshPlayBadge();
    if (m_layout == LobbyButtonLayout::PayToPlay) {
        // Switched on here and not off again for other layouts; Init resets it.
        m_showGems = true;
        if (m_services.KeepGemBar) m_services.KeepGemBar();
    }
    Notify();
}

// Returns at once while the claim runs on its own; the operation is finished when ClaimRewards
// ends.
std::shared_ptr<UI::AsyncOperation> DailyScoreChallengeLobbyFlow::OnClaimPressed() {
    auto operation = std::make_shared<UI::AsyncOperation>();
    Runtime::Forget(ClaimRewards(operation));
    return operation;
}

// Claims one reward per press. A waiting season reward goes first and returns, so a previous
// tournament's reward is not claimed in the same run.
Runtime::Task<void> DailyScoreChallengeLobbyFlow::ClaimRewards(std::shared_ptr<UI::AsyncOperation> operation) {
    std::shared_ptr<bool> alive = m_alive;
    // Finishes the operation on every way out, including early returns and exceptions. It holds
    // its own reference, so it works even after the flow is gone.
    struct Finish {
        std::shared_ptr<UI::AsyncOperation> operation;
        ~Finish() { operation->MarkAsFinished(); }
    } finish{operation};
    if (!m_services.Controller) co_return;

    if (m_hasSeasonReward) {
        if (m_services.OnSeasonClaimStarted) m_services.OnSeasonClaimStarted();
        struct EndClaim {
            const Services& services;
            ~EndClaim() {
                if (services.OnSeasonClaimEnded) services.OnSeasonClaimEnded();
            }
        };
        // Copied: the flow may be gone before the claim ends.
        Services services = m_services;
        // Declared after the copied services it refers to, so it is destroyed before them. Its
        // destructor reports the end of the claim on failure as well as on success.
        EndClaim endClaim{services};
        HttpResponse<TournamentModels::ScoreTournamentSeasonReward> answer =
            co_await services.Controller->ClaimSeasonRewardsAsync();
        // On failure m_hasSeasonReward stays set, so the next press tries the season claim again.
        if (!*alive || !answer.IsSuccessful()) co_return;
        // From here on the countdown updates no longer return early, since they stay idle while a
        // season reward waits.
        m_hasSeasonReward = false;
        m_claimHidden = true;
        Notify();
        const auto& season = services.Controller->CurrentSeason();
        // Decided before the presentation, so the time the player spends looking at the reward
        // does not change which way the flow goes.
        const bool shopOpen = season && Now() < season->SeasonShopCloseTime;
        if (services.PresentSeasonReward) co_await services.PresentSeasonReward(answer.Response);
        if (!*alive) co_return;
        // With the shop open the claim ends at its highlight, and the lobby does not switch
        // leaderboards.
        if (shopOpen) {
            if (services.HighlightShop) services.HighlightShop();
        } else {
            co_await RewardComplete();
        }
        co_return;
    }

    const auto& response = Response();
    if (!response || !response->PreviousTournament || !response->PreviousTournament->Reward) co_return;
    const TournamentModels::ScoreTournamentXpReward& reward = *response->PreviousTournament->Reward;
    // Positions are stored from 0 and presented from 1: position 4 becomes 5. Both are copied
    // before the claim, so nothing after the await depends on the reference into the response.
    const int32_t globalPosition = (reward.Attempt ? reward.Attempt->PlayerPosition : 0) + 1;
    std::optional<int32_t> localPosition;
    if (reward.LocalLeaderboardAttempt) localPosition = reward.LocalLeaderboardAttempt->PlayerPosition + 1;

    HttpResponse<TournamentHttp::ScoreTournamentRewardResponse> answer =
        co_await m_services.Controller->ClaimTournamentRewardsAsync();
    // A failed claim leaves the lobby as it was, with the claim button still showing.
    if (!*alive || !answer.IsSuccessful()) co_return;
    if (m_services.UpdateEagleCoins) m_services.UpdateEagleCoins(answer.Response.NewCoins);
    // The tabs stay disabled through the presentation; Flip or NewTraining enables them again once
    // today's leaderboard is in place.
    if (m_services.EnableAllTabs) m_services.EnableAllTabs(false);
    if (m_services.ClearLocalSeasonLeaderboard) m_services.ClearLocalSeasonLeaderboard();
    if (m_services.PresentTournamentReward) {
        co_await m_services.PresentTournamentReward(answer.Response, localPosition, globalPosition);
    }
    if (!*alive) co_return;
    co_await RewardComplete();
}

// Reads the clock now rather than m_seasonIsOver, so a season that ended during the presentation
// takes the Flip path. Having no season counts as still running and leads to NewTraining.
Runtime::Task<void> DailyScoreChallengeLobbyFlow::RewardComplete() {
    m_claimHidden = true;
    Notify();
    const auto& season = m_services.Controller ? m_services.Controller->CurrentSeason() : std::nullopt;
    if (season && Now() > season->EndTime) {
        co_await Flip();
    } else {
        co_await NewTraining();
    }
}

// The short way to today's leaderboard, used once the season is over: no start message and no
// blocking operation.
Runtime::Task<void> DailyScoreChallengeLobbyFlow::Flip() {
    std::shared_ptr<bool> alive = m_alive;
    co_await SwitchToTodaysLeaderboard();
    if (!*alive) co_return;
    if (m_services.ShowBlankPlayerInfo) m_services.ShowBlankPlayerInfo(false);
    if (m_services.InitPlayerAvatars) m_services.InitPlayerAvatars();
    if (m_services.ShowGlobalTabButton) m_services.ShowGlobalTabButton();
    if (m_services.EnableAllTabs) m_services.EnableAllTabs(true);
}

Runtime::Task<void> DailyScoreChallengeLobbyFlow::NewTraining() {
    std::shared_ptr<bool> alive = m_alive;
    const auto& season = m_services.Controller ? m_services.Controller->CurrentSeason() : std::nullopt;
    // The start message needs a running season; without one the flow goes straight on to the
    // switch.
    if (season && Now() < season->EndTime) {
        if (m_services.HideEagleCoins) m_services.HideEagleCoins();
        if (m_services.ShowAquilorMessage) co_await m_services.ShowAquilorMessage(StartMessageKey);
        if (!*alive) co_return;
    }
    // The lobby ignores presses until the new training shows.
    auto blocking = std::make_shared<UI::AsyncOperation>();
    // Lifts the block on every exit, including the early return when the flow is gone, so presses
    // are not ignored for good.
    struct Finish {
        std::shared_ptr<UI::AsyncOperation> operation;
        ~Finish() { operation->MarkAsFinished(); }
    } finish{blocking};
    if (m_services.TrackOperation) m_services.TrackOperation(blocking);
    if (m_services.ShowForeground) m_services.ShowForeground();
    if (m_services.PlayGroup) m_services.PlayGroup(NewTrainingGroup, true);
    if (m_services.ShowGlobalTabButton) m_services.ShowGlobalTabButton();
    if (m_services.Wait) co_await m_services.Wait(m_services.TopPlayersLeaveDelay);
    if (!*alive) co_return;
    co_await SwitchToTodaysLeaderboard();
    if (!*alive) co_return;
    if (m_services.InitPlayerAvatars) m_services.InitPlayerAvatars();
    if (m_services.EnableAllTabs) m_services.EnableAllTabs(true);
}

// Common end of Flip and NewTraining. The callers enable the tabs after it returns, so they must
// test their alive flag first.
Runtime::Task<void> DailyScoreChallengeLobbyFlow::SwitchToTodaysLeaderboard() {
    std::shared_ptr<bool> alive = m_alive;
    // Set before the timers run, because UpdateTimeLeft writes its text only in this state.
    SetState(DailyScoreLobbyState::LobbyToday);
    if (m_services.SendCloudTransition) m_services.SendCloudTransition();
    if (m_services.Wait) co_await m_services.Wait(m_services.LobbyUpdateDelay);
    if (!*alive) co_return;
    // Chosen before the reload and the opening of the tab, so the key is current when they run.
    m_dailyTabKey = m_seasonIsOver ? YesterdayTabKey : TodayTabKey;
    if (m_services.ReloadLeaderboards) m_services.ReloadLeaderboards();
    if (m_services.ShowBlankPlayerInfo) m_services.ShowBlankPlayerInfo(false);
    SetupTimers();
    if (m_services.OpenDailyGlobalTab) co_await m_services.OpenDailyGlobalTab(false);
    if (!*alive) co_return;
    UpdateFrameMeter();
    if (m_services.Wait) co_await m_services.Wait(2.0f);
    if (!*alive) co_return;
    const auto& response = Response();
    // Goes by the tournament's status alone, without asking SetupButtons which plays are
    // available. No response, or a tournament that is not pending, gives EndOfTournament.
    m_layout = response && IsPending(response->CurrentLeaderboard) ? LobbyButtonLayout::FreePlay
                                                                   : LobbyButtonLayout::EndOfTournament;
    Notify();
    if (m_services.PlayGroup) m_services.PlayGroup(TodaysLeaderboardGroup, true);
}

// The ticker starts in either case. While a season reward waits, both texts are cleared and stay
// empty, because the update methods return early until it is claimed.
void DailyScoreChallengeLobbyFlow::SetupTimers() {
    StartTicker();
    if (m_hasSeasonReward) {
        m_timeLeftText.clear();
        m_seasonTimeLeftText.clear();
        Notify();
        return;
    }
    const auto& response = Response();
    if (m_services.InitCountdown && response && response->CurrentLeaderboard &&
        response->CurrentLeaderboard->Tournament)
        m_services.InitCountdown(response->CurrentLeaderboard->Tournament->EndTime);
}

// Calling this again is harmless, which matters because both ShowLobby and the later switch to
// today's leaderboard set up the timers.
void DailyScoreChallengeLobbyFlow::StartTicker() {
    if (m_ticking) return;
    m_ticking = true;
    if (m_services.StartTicker) m_services.StartTicker();
}

void DailyScoreChallengeLobbyFlow::StopTicker() {
    if (!m_ticking) return;
    m_ticking = false;
    if (m_services.StopTicker) m_services.StopTicker();
}

// A tick that arrives after StopTicker is ignored.
void DailyScoreChallengeLobbyFlow::Tick() {
    if (!m_ticking) return;
    UpdateTimeLeft();
    UpdateSeasonTimeLeft();
    Notify();
}

// m_timeLeft is updated in every lobby state, but the text and the closing flag belong to today's
// lobby alone.
void DailyScoreChallengeLobbyFlow::UpdateTimeLeft() {
    if (m_hasSeasonReward) return;
    const auto& response = Response();
    if (!response || !response->CurrentLeaderboard || !response->CurrentLeaderboard->Tournament) return;
    m_timeLeft = response->CurrentLeaderboard->Tournament->EndTime - Now();
    if (m_state != DailyScoreLobbyState::LobbyToday) return;
    const bool pending = IsPending(response->CurrentLeaderboard);
    // With an end time of 12:00:00, a tick at 11:59:30 formats 30 seconds. At 12:00:00 nothing is
    // left, and a tournament still pending leads to the branch below.
    if (m_timeLeft > Runtime::TimeSpan() && pending) {
        m_timeLeftText = m_services.FormatDuration ? m_services.FormatDuration(TimeLeftKey, m_timeLeft) : "";
        if (m_services.UpdateCountdown) m_services.UpdateCountdown();
    } else if (pending && !AnyPopupOpen()) {
        // An open popup keeps the flag down for this tick; the next one checks again.
        m_isWaitingToDumpToStartScreen = true;
    }
}

void DailyScoreChallengeLobbyFlow::UpdateSeasonTimeLeft() {
    if (m_hasSeasonReward) return;
    const auto& response = Response();
    if (!response) return;
    const std::optional<SeasonCountdown> countdown = SeasonCountdownAt(*response, Now());
    if (!countdown) return;
    if (countdown->GracePeriodOver) {
        // Raised without looking for popups, since Update holds the closing back while one is
        // open.
        m_isWaitingToDumpToStartScreen = true;
        return;
    }
    m_seasonTimeLeftText =
        m_services.FormatDuration ? m_services.FormatDuration(countdown->Key, countdown->Remaining) : "";
    m_seasonLabelY = countdown->Y;
}

// Closes the lobby once: m_isDumpingToStartScreen blocks further calls until Init resets it. The
// waiting flag stays set while a popup is open, so the return happens at the first Update after
// the popup closes.
void DailyScoreChallengeLobbyFlow::Update() {
    if (!m_isWaitingToDumpToStartScreen || m_isDumpingToStartScreen || AnyPopupOpen()) return;
    m_isDumpingToStartScreen = true;
    if (m_services.ReturnToStartScreen) m_services.ReturnToStartScreen();
}

// May run both explicitly and from the destructor; StopTicker does nothing the second time.
void DailyScoreChallengeLobbyFlow::Destroy() { StopTicker(); }

}  // namespace Brask::Tezra::ScoreTournament
