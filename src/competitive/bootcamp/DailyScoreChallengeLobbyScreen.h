#pragma once
// The bootcamp lobby's flow behind its screen: which day it shows (the finished tournament with its
// reward, or today's), the one action button, the reward claims, the frame meter, the two
// countdowns and the return to the start screen when the tournament or the season's grace period
// runs out while the lobby is open.
//
// The flow holds what the screen shows (layout, label texts, meter) and tells the screen through
// `Changed`; everything it reaches outside goes through `Services`, so the screen binds the widgets
// and the services the located ones.
//
// Main thread only. The ticker calls Tick once a second; the screen calls Update every frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "competitive/bootcamp/DailyScoreChallengeFrame.h"
#include "competitive/bootcamp/ScoreTournamentController.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::UI {
class AsyncOperation;
}

namespace Brask::Tezra::ScoreTournament {

class IAQBFreePlayController;

enum class DailyScoreLobbyState : int32_t {
    None = 0,
    TopPlayers = 1,
    LobbyPreviousDay = 2,
    LobbyToday = 3,
};

// The one action button the lobby offers.
enum class LobbyButtonLayout : int32_t {
    // Nothing laid out yet.
    Hidden = 0,
    Claim,
    EndOfTournament,
    FreePlay,
    AdPlay,
    PayToPlay,
};

// The first layout that applies: a pending reward, a completed tournament, a free play, an ad play,
// else paying gems.
LobbyButtonLayout ChooseLobbyButtonLayout(const std::optional<TournamentHttp::ScoreTournamentResponse>& response,
                                          bool freePlayAvailable, bool adPlayAvailable);

// (x - last) / (next - last), within 0..1; full when the next level needs no more than the last.
float FrameMeterProgress(int64_t xp, int64_t lastLevelXp, int64_t nextLevelXp);

// With player support the info and report buttons, else the info button without report.
DailyScoreChallengeAnchor LobbyOverlayAnchors(bool playerSupportEnabled);

// The device preference noting that a tournament's best players were celebrated.
std::string ResultSeenPreferenceKey(int32_t tournamentId);

// The season countdown at a time: the text key and the time it counts, the label's y, or that the
// grace period is over (the lobby returns to the start screen).
struct SeasonCountdown {
    static constexpr const char* EndsKey = "Daily-Score-Challenge-Season-Ends";
    static constexpr const char* StartsInKey = "Daily-Score-Challenge-Season-Starts-In";
    bool GracePeriodOver = false;
    std::string Key;
    Runtime::TimeSpan Remaining;
    float Y = 0;
};
std::optional<SeasonCountdown> SeasonCountdownAt(const TournamentHttp::ScoreTournamentResponse& response,
                                                 Runtime::DateTime now);

class DailyScoreChallengeLobbyFlow {
public:
    static constexpr const char* ResultSeenSuffix = "_dscresultseen";
    static constexpr const char* TutorialFlag = "hasSeenDailyScoreChallengeTutorial";
    static constexpr const char* TodayTabKey = "AQB-Local-Daily";
    static constexpr const char* YesterdayTabKey = "Daily-Score-Challenge-Yesterday2";
    static constexpr const char* TimeLeftKey = "AQB-FreeEntry-CoolDown";
    static constexpr const char* StartMessageKey = "Score-Challenge-Start-Message";
    static constexpr const char* PreloadWarning = "Fail to load cache players - ";
    static constexpr int32_t DefaultEntryCost = 60;
    static constexpr int32_t ShowLobbyGroup = 91;
    static constexpr int32_t NewTrainingGroup = 501;
    static constexpr int32_t TodaysLeaderboardGroup = 118;

    struct FrameXp {
        int64_t Xp = 0;
        int64_t LastLevel = 0;
        int64_t NextLevel = 0;
    };

    struct Services {
        std::shared_ptr<IScoreTournamentController> Controller;
        std::shared_ptr<IAQBFreePlayController> FreePlay;
        std::function<Runtime::DateTime()> Now;
        // Whether an ad service exists; without one the ad-play layout (which offers no button) is
        // never chosen.
        std::function<bool()> AdServiceExists;
        std::function<bool()> PlayerSupportEnabled;
        // A full-screen popup is open.
        std::function<bool()> IsAnyPopupOpen;
        std::function<std::optional<int32_t>(const std::string& key)> ReadIntPreference;
        std::function<void(const std::string& key, int32_t value)> WriteIntPreference;
        std::function<bool(const std::string& flag)> ReadDirectorFlag;
        std::function<void(const std::string& flag, bool value)> WriteDirectorFlag;
        std::function<FrameXp()> ReadFrameXp;
        // The localised text of the key with the designed text of the duration.
        std::function<std::string(const std::string& key, Runtime::TimeSpan duration)> FormatDuration;
        // Starts and stops the one-second ticker.
        std::function<void()> StartTicker;
        std::function<void()> StopTicker;
        // Loads the public players of the ids into the backend cache.
        std::function<Runtime::Task<void>(std::vector<std::string> playerIds)> PreloadPlayers;
        std::function<void(const std::string& message)> LogWarning;
        // Shows the shared error popup of a failed request and waits for it.
        std::function<Runtime::Task<void>(const Online::DetailedErrorResponse& error)> ShowError;
        // The tab switch, the tutorial popup and the leaderboards of the lobby.
        std::function<Runtime::Task<void>(bool firstTimeOpen)> OpenStartupTab;
        std::function<Runtime::Task<void>(bool firstTimeOpen)> OpenDailyGlobalTab;
        std::function<Runtime::Task<void>()> ShowTutorial;
        std::function<void()> ReloadLeaderboards;
        std::function<void(bool enabled)> EnableAllTabs;
        std::function<void()> ClearLocalSeasonLeaderboard;
        // The ceremony of the previous tournament's best players; it ends when next is pressed.
        std::function<void()> ShowTopPlayers;
        // The reward overlay's presentations.
        std::function<Runtime::Task<void>(TournamentModels::ScoreTournamentSeasonReward reward)> PresentSeasonReward;
        std::function<Runtime::Task<void>(TournamentHttp::ScoreTournamentRewardResponse reward,
                                          std::optional<int32_t> localPosition, int32_t globalPosition)>
            PresentTournamentReward;
        std::function<Runtime::Task<void>(std::string messageKey)> ShowAquilorMessage;
        std::function<void()> HighlightShop;
        std::function<void(int32_t newCoins)> UpdateEagleCoins;
        std::function<void()> HideEagleCoins;
        // Season-ended analytics with the frame experience kept meanwhile; the cache is cleared after.
        std::function<void()> OnSeasonClaimStarted;
        std::function<void()> OnSeasonClaimEnded;
        std::function<void(DailyScoreChallengeAnchor anchors)> SetCustomOverlay;
        std::function<Runtime::Task<void>(float seconds)> Wait;
        // Plays a group of the lobby's switch tween: 91 shows the lobby, 501 starts a new training,
        // 118 follows the switch to today's leaderboard.
        std::function<void(int32_t group, bool forward)> PlayGroup;
        // The cloud transition sound of the switch to today's leaderboard.
        std::function<void()> SendCloudTransition;
        // Blocks the lobby's layer until the operation finishes.
        std::function<void(std::shared_ptr<UI::AsyncOperation> operation)> TrackOperation;
        std::function<void()> ShowForeground;
        // Sets the paid run's price label against the wallet; each button layout does first.
        std::function<void()> InitPriceLabel;
        // The countdown widget: started towards the tournament's end with the timers, updated each tick.
        std::function<void(Runtime::DateTime endTime)> InitCountdown;
        std::function<void()> UpdateCountdown;
        // The player information panel: blank, its avatars, and the global tab's button shown again
        // after a claimed reward.
        std::function<void(bool firstTimeOpen)> ShowBlankPlayerInfo;
        std::function<void()> InitPlayerAvatars;
        std::function<void()> ShowGlobalTabButton;
        // The extra-card panel, and the drop of extra cards that are no longer valid.
        std::function<void()> ShowCardPanelIfAllowed;
        std::function<void()> RefreshCardPanel;
        std::function<void()> ValidateExtraCards;
        // Refreshes the play button's badge; the free-play, ad-play and pay-to-play layouts do.
        std::function<void()> RefreshPlayBadge;
        // The pay-to-play layout keeps the gem bar shown while the lobby is.
        std::function<void()> KeepGemBar;
        // The loading screen, the "DailyScoreChallengeLobby" measure, then the start screen.
        std::function<void()> ReturnToStartScreen;
        float LobbyUpdateDelay = 0;
        float TopPlayersLeaveDelay = 0;
    };

    explicit DailyScoreChallengeLobbyFlow(Services services);
    ~DailyScoreChallengeLobbyFlow();
    DailyScoreChallengeLobbyFlow(const DailyScoreChallengeLobbyFlow&) = delete;
    DailyScoreChallengeLobbyFlow& operator=(const DailyScoreChallengeLobbyFlow&) = delete;

    // Takes the controller's response, the season flags and the frame meter, then fetches the
    // players and shows the lobby (not awaited).
    void Init();
    Runtime::Task<void> FetchAndDisplay();
    Runtime::Task<void> ShowLobby(DailyScoreLobbyState state);
    Runtime::Task<void> Refresh();
    void SetupButtons();
    void UpdateInternalSeasonInformation();
    void UpdateFrameMeter();
    bool IsTrainingOverForTheSeason() const;

    // The claim button: the season reward first, else the tournament's.
    std::shared_ptr<UI::AsyncOperation> OnClaimPressed();
    Runtime::Task<void> ClaimRewards(std::shared_ptr<UI::AsyncOperation> operation);

    void SetupTimers();
    void StartTicker();
    void StopTicker();
    bool IsTicking() const noexcept { return m_ticking; }
    // One second passed.
    void Tick();
    // Every frame: a due return to the start screen begins once no popup is open, and only once.
    void Update();
    // The screen goes away: the ticker stops.
    void Destroy();

    void SetState(DailyScoreLobbyState state);
    DailyScoreLobbyState State() const noexcept { return m_state; }
    LobbyButtonLayout Layout() const noexcept { return m_layout; }
    bool ClaimButtonShown() const noexcept { return m_layout == LobbyButtonLayout::Claim && !m_claimHidden; }
    bool FreePlayButtonShown() const noexcept { return m_layout == LobbyButtonLayout::FreePlay; }
    bool PayPlayButtonShown() const noexcept { return m_layout == LobbyButtonLayout::PayToPlay; }
    bool ShowGems() const noexcept { return m_showGems; }
    bool HasSeasonReward() const noexcept { return m_hasSeasonReward; }
    bool SeasonIsOver() const noexcept { return m_seasonIsOver; }
    float FrameMeter() const noexcept { return m_frameMeter; }
    const std::string& DailyTabKey() const noexcept { return m_dailyTabKey; }
    const std::string& TimeLeftText() const noexcept { return m_timeLeftText; }
    const std::string& SeasonTimeLeftText() const noexcept { return m_seasonTimeLeftText; }
    float SeasonLabelY() const noexcept { return m_seasonLabelY; }
    bool IsWaitingToReturn() const noexcept { return m_isWaitingToDumpToStartScreen; }
    bool IsReturning() const noexcept { return m_isDumpingToStartScreen; }
    // The tournament data shown (the controller's own, changed in place by its claims).
    const std::optional<TournamentHttp::ScoreTournamentResponse>& Response() const;
    const Services& GetServices() const noexcept { return m_services; }
    // For the screen to bind the parts built after the flow (tabs, run entry).
    Services& EditServices() noexcept { return m_services; }

    // Tells the screen to redraw.
    std::function<void()> Changed;

private:
    void UpdateTimeLeft();
    void UpdateSeasonTimeLeft();
    void Notify();
    Runtime::Task<void> RewardComplete();
    Runtime::Task<void> NewTraining();
    Runtime::Task<void> Flip();
    Runtime::Task<void> SwitchToTodaysLeaderboard();
    Runtime::DateTime Now() const;
    bool AnyPopupOpen() const;

    Services m_services;
    std::shared_ptr<bool> m_alive;
    DailyScoreLobbyState m_state = DailyScoreLobbyState::None;
    LobbyButtonLayout m_layout = LobbyButtonLayout::Hidden;
    bool m_claimHidden = false;
    bool m_showGems = false;
    bool m_hasSeasonReward = false;
    bool m_seasonIsOver = false;
    bool m_isDumpingToStartScreen = false;
    bool m_isWaitingToDumpToStartScreen = false;
    bool m_ticking = false;
    float m_frameMeter = 0;
    Runtime::TimeSpan m_timeLeft;
    std::string m_dailyTabKey;
    std::string m_timeLeftText;
    std::string m_seasonTimeLeftText;
    float m_seasonLabelY = 0;
};

}  // namespace Brask::Tezra::ScoreTournament
