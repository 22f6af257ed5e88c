#pragma once
// The bootcamp lobby's five leaderboards (daily and season, each local and global, and the clans')
// behind three tabs and two type buttons: the switch between them with its animation groups,
// effect sound and panels, the builders that fill a list the first time it opens, and the
// ceremony of the previous tournament's best three players.
//
// Like the lobby flow it works on, it keeps what the screen shows and reaches everything outside
// through `Services`.
//
// Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/ports/audio/AudioEventAction.h"
#include "competitive/bootcamp/DailyScoreChallengeLeaderboards.h"
#include "competitive/bootcamp/DailyScoreChallengeLobbyScreen.h"
#include "competitive/bootcamp/DailyScoreChallengeRows.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::UI {
class AsyncOperation;
}

namespace Brask::Tezra::ScoreTournament {

enum class LeaderboardTab : int32_t { Local = 0, Global = 1, Clans = 2 };
enum class LeaderboardType : int32_t { Daily = 0, Season = 1 };
enum class LeaderboardDisplay : int32_t {
    DailyGlobal = 0,
    SeasonGlobal = 1,
    DailyLocal = 2,
    SeasonLocal = 3,
    Clans = 4
};

LeaderboardDisplay GetLeaderboardDisplay(LeaderboardTab tab, LeaderboardType type);

// Sent for the ceremony's sounds ("Interface/DsC/ShowTopPlayers/" and the name; "Loop" with StopLoop
// stops the loop).
struct ShowTopPlayersAudioEventArgs {
    ShowTopPlayersAudioEventArgs(std::string eventName, bool stopLoop)
        : EventName(std::move(eventName)), StopLoop(stopLoop) {}
    std::string EventName;
    bool StopLoop = false;
};

class DailyScoreChallengeLobbyTabs {
public:
    static constexpr const char* ClanNotAvailableKey = "Clan-Error-Message-Not-Available";
    static constexpr const char* DailyDisabledKey = "Tower-Of-Fortune-Reward-Message2";
    static constexpr const char* AdvisorCharacter = "Aquilor";
    static constexpr float AdvisorSeconds = 2.0f;
    static constexpr const char* SwitchSound = "Menu/Button/Plop";
    static constexpr float SwitchSoundVolume = 0.3f;
    static constexpr const char* HighscoreKey = "Clan-Event-Battle-Highscore";
    static constexpr const char* ClanUpdateKey = "Daily-Score-Challenge-Clan-Update";
    static constexpr int32_t DecorationGroup = 92;
    static constexpr int32_t TopPlayersLeaveGroup = 550;

    // What one place of the ceremony shows.
    struct TopPlayerPlace {
        TournamentModels::ScoreTournamentEntry Entry;
        std::string Name;
        std::string HighScoreText;
        std::string ScoreText;
    };

    struct Services {
        // Whether the clan list may open (tweak data; on by default).
        std::function<bool()> ClanLeaderboardEnabled;
        // The advisor says the localised text of the key for that long, on the right, as the character.
        std::function<void(const std::string& key, float seconds, const std::string& character)> AdvisorSay;
        std::function<void(int32_t group, bool forward)> PlayGroup;
        std::function<void(LeaderboardDisplay display, bool show)> SetScrollViewVisibility;
        // A sound event posting: the name, the action, its parameter and the delay.
        std::function<void(const std::string& name, Audio::AudioEventAction action, std::optional<float> parameter,
                           float delay)>
            PostAudio;
        // The start delay of the tab effect restarted (season or daily).
        std::function<float(bool seasonEffect)> RestartEffect;
        // The tweens of the tournament and season time labels: forwards shows, backwards hides.
        std::function<void(bool tournamentForward, bool seasonForward)> PlayTimeLabelTweens;
        std::function<void(bool add)> GemBarDependency;
        std::function<void()> HideEagleCoins;
        std::function<Runtime::Task<void>(float seconds)> Wait;
        // The list widgets of the five displays; a display without one is skipped.
        std::function<IDailyScoreChallengeLeaderboard*(LeaderboardDisplay display)> Leaderboard;
        std::function<bool(LeaderboardDisplay display)> IsPopulated;
        // Hands a built list to its widget.
        std::function<void(LeaderboardDisplay display, PlayerLeaderboardEntries entries)> FillPlayerLeaderboard;
        std::function<void(ClanLeaderboardEntries entries, std::string label)> FillClanLeaderboard;
        DailyScoreLeaderboardExtensions::Services RowServices;
        std::function<std::string(const std::string& key, const std::string& argument)> Format;
        std::function<std::string(int32_t value)> FormatNumber;
        int32_t ClanRefreshTime = 2;
        std::function<void(LeaderboardTab tab, LeaderboardType type, bool firstTimeOpen, bool trainingOver)>
            ShowPlayerInfoByOpenTab;
        // The ceremony's objects and sounds.
        std::function<void(const ShowTopPlayersAudioEventArgs& args)> SendTopPlayersAudio;
        std::function<void(const std::string& part, bool shown)> ShowCeremonyPart;
        std::function<void(bool enabled)> EnableTrumpetsAnimator;
        std::function<void(int32_t place, const std::optional<TopPlayerPlace>& shown)> SetPlace;
        float SubHeaderDelay = 0;
        float PlayersDelay = 0;
        float TrumpetsDelay = 0;
        float ButtonDelay = 0;
        float TopPlayersLeaveDelay = 0;
    };

    DailyScoreChallengeLobbyTabs(DailyScoreChallengeLobbyFlow& lobby, Services services);
    ~DailyScoreChallengeLobbyTabs();
    DailyScoreChallengeLobbyTabs(const DailyScoreChallengeLobbyTabs&) = delete;
    DailyScoreChallengeLobbyTabs& operator=(const DailyScoreChallengeLobbyTabs&) = delete;

    std::pair<LeaderboardTab, LeaderboardType> SelectTabToOpenAtStartup() const;
    std::shared_ptr<UI::AsyncOperation> OnTabPressed(LeaderboardTab tab);
    std::shared_ptr<UI::AsyncOperation> OnTypePressed(LeaderboardType type);
    std::shared_ptr<UI::AsyncOperation> OnDailyTabDisabledButtonPressed();
    Runtime::Task<void> SwitchTab(LeaderboardTab tab, LeaderboardType type, bool firstTimeOpen,
                                  std::shared_ptr<UI::AsyncOperation> operation);
    // Opens the start-up tab, or the daily global list.
    Runtime::Task<void> OpenStartupTab(bool firstTimeOpen);
    Runtime::Task<void> OpenDailyGlobalTab(bool firstTimeOpen);

    void ReloadLeaderboards();
    void EnableAllTabs(bool enabled);
    // Builds the list of a display from the lobby's response (not awaited by the switch). A row that
    // fails is logged and left out; the list shows the others.
    Runtime::Task<void> BuildLeaderboard(LeaderboardDisplay display);
    void CreateClanLeaderboards();

    // The three places of a tournament's top players; a place beyond the list is none.
    std::array<std::optional<TopPlayerPlace>, 3> TopPlayerPlaces(
        const std::vector<TournamentModels::ScoreTournamentEntry>& topPlayers) const;
    Runtime::Task<void> ShowTopPlayers();
    std::shared_ptr<UI::AsyncOperation> OnNextPressed();
    void HideTopPlayers();

    LeaderboardTab Tab() const noexcept { return m_tab; }
    LeaderboardType Type() const noexcept { return m_type; }
    LeaderboardDisplay Displayed() const noexcept { return m_displayed; }
    bool AnimationState() const noexcept { return m_animationState; }
    bool TabsEnabled() const noexcept { return m_tabsEnabled; }
    bool EventCompletedShown() const noexcept { return m_eventCompleted; }
    bool PlayButtonsEnabled() const noexcept { return m_playButtonsEnabled; }
    bool ClanPanelShown() const noexcept { return m_clanPanel; }
    // The type buttons' toggles.
    bool DailyOn() const noexcept { return m_dailyOn; }
    bool SeasonOn() const noexcept { return m_seasonOn; }

    // Tells the screen the switches changed (a switch began or ended, the tabs were enabled or not).
    std::function<void()> Changed;

private:
    void Notify() {
        if (Changed) Changed();
    }
    Runtime::Task<void> RunSwitch(LeaderboardTab tab, LeaderboardType type, bool firstTimeOpen);
    Runtime::Task<void> NextRoutine(std::shared_ptr<UI::AsyncOperation> operation);
    const std::optional<TournamentHttp::ScoreTournamentResponse>& Response() const;
    const TournamentModels::ScoreTournamentLeaderboard* DailySource() const;

    DailyScoreChallengeLobbyFlow& m_lobby;
    Services m_services;
    std::shared_ptr<bool> m_alive;
    LeaderboardTab m_tab = LeaderboardTab::Local;
    LeaderboardType m_type = LeaderboardType::Daily;
    LeaderboardDisplay m_displayed = LeaderboardDisplay::DailyGlobal;
    bool m_animationState = true;
    bool m_tabsEnabled = true;
    bool m_eventCompleted = false;
    bool m_playButtonsEnabled = true;
    bool m_clanPanel = false;
    bool m_dailyOn = true;
    bool m_seasonOn = false;
};

}  // namespace Brask::Tezra::ScoreTournament
