/*
 * Moves the lobby from one leaderboard to another and runs the top-players ceremony, keeping the
 * flags the screen reads. A button press becomes a tab and type pair, GetLeaderboardDisplay turns
 * the pair into one list, and RunSwitch does the work, while the returned operation stays open
 * until the switch ends. Lists are filled from the lobby's response by builders that the switch
 * starts but does not wait for. Coroutines that use members after a wait hold a copy of the
 * m_alive pointer and stop once the destructor has cleared it.
 */
#include "competitive/bootcamp/DailyScoreChallengeLobbyTabs.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/Debug.h"
#include "runtime/tasks/FireAndForget.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::ScoreTournament {

namespace {

// The loops that show, activate and clear lists walk this table, so a display missing from it
// would stay visible after a switch and keep its rows on a reload.
constexpr std::array<LeaderboardDisplay, 5> kTableOrder = {
    LeaderboardDisplay::DailyLocal, LeaderboardDisplay::DailyGlobal, LeaderboardDisplay::SeasonLocal,
    LeaderboardDisplay::SeasonGlobal, LeaderboardDisplay::Clans};

using RowTask = Runtime::Task<std::shared_ptr<PlayerDailyScoreChallengeLeaderboardElement>>;

const char* DisplayName(LeaderboardDisplay display) {
    switch (display) {
        case LeaderboardDisplay::DailyGlobal:
            return "daily global";
        case LeaderboardDisplay::SeasonGlobal:
            return "season global";
        case LeaderboardDisplay::DailyLocal:
            return "daily local";
        case LeaderboardDisplay::SeasonLocal:
            return "season local";
        case LeaderboardDisplay::Clans:
            return "clan";
    }
    return "unknown";
}

// A row that fails (its player not in the cache) is logged and left out; the list keeps the others.
Runtime::Task<std::shared_ptr<PlayerDailyScoreChallengeLeaderboardElement>> RowOrNone(RowTask row,
                                                                                      LeaderboardDisplay display) {
    // The text is copied out of the handler because the pointer from what() dies with the
    // exception.
    std::string failure;
    try {
        auto element = co_await row;
        co_return element;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    Engine::Debug::LogError(std::string("[DailyScoreChallengeLobbyTabs] A row left out of the ") +
                            DisplayName(display) + " list: " + failure);
    // Null tells BuildLeaderboard to skip this row and go on with the next.
    co_return nullptr;
}

// For presses that start nothing: the caller still gets an operation it can wait on, already
// complete, instead of null.
std::shared_ptr<UI::AsyncOperation> Finished() {
    auto operation = std::make_shared<UI::AsyncOperation>();
    operation->MarkAsFinished();
    return operation;
}

}  // namespace

// The clan tab ignores the type, so both types give the same list there. For example Global with
// Season gives SeasonGlobal, while Clans with Season gives Clans. Values outside the enums fall
// back to DailyGlobal.
LeaderboardDisplay GetLeaderboardDisplay(LeaderboardTab tab, LeaderboardType type) {
    switch (tab) {
        case LeaderboardTab::Local:
            if (type == LeaderboardType::Daily) return LeaderboardDisplay::DailyLocal;
            if (type == LeaderboardType::Season) return LeaderboardDisplay::SeasonLocal;
            return LeaderboardDisplay::DailyGlobal;
        case LeaderboardTab::Global:
            return type == LeaderboardType::Season ? LeaderboardDisplay::SeasonGlobal : LeaderboardDisplay::DailyGlobal;
        case LeaderboardTab::Clans:
            return LeaderboardDisplay::Clans;
    }
    return LeaderboardDisplay::DailyGlobal;
}

// The lobby is kept by reference and has to outlive this object.
DailyScoreChallengeLobbyTabs::DailyScoreChallengeLobbyTabs(DailyScoreChallengeLobbyFlow& lobby, Services services)
    : m_lobby(lobby), m_services(std::move(services)), m_alive(std::make_shared<bool>(true)) {}

// Suspended coroutines own the flag together with this object, so they can still read it, and find
// false, after the object is gone.
DailyScoreChallengeLobbyTabs::~DailyScoreChallengeLobbyTabs() { *m_alive = false; }

const std::optional<TournamentHttp::ScoreTournamentResponse>& DailyScoreChallengeLobbyTabs::Response() const {
    return m_lobby.Response();
}

// The season list opens first only when a response has no previous tournament but does have a
// previous season's leaderboard. In other cases, including no response yet, it is the local daily
// list.
std::pair<LeaderboardTab, LeaderboardType> DailyScoreChallengeLobbyTabs::SelectTabToOpenAtStartup() const {
    const auto& response = Response();
    if (response && !response->PreviousTournament && response->PreviousSeasonLeaderboard) {
        return {LeaderboardTab::Global, LeaderboardType::Season};
    }
    return {LeaderboardTab::Local, LeaderboardType::Daily};
}

// The current type is kept when the tab changes: from Local with Season, pressing Global leads to
// SeasonGlobal.
std::shared_ptr<UI::AsyncOperation> DailyScoreChallengeLobbyTabs::OnTabPressed(LeaderboardTab tab) {
    const LeaderboardDisplay target = GetLeaderboardDisplay(tab, m_type);
    if (target == m_displayed) return Finished();
    // An unset ClanLeaderboardEnabled counts as enabled. A refusal happens before any state
    // changes, so the tab, type and list stay as they were.
    if (target == LeaderboardDisplay::Clans && m_services.ClanLeaderboardEnabled &&
        !m_services.ClanLeaderboardEnabled()) {
        if (m_services.AdvisorSay) m_services.AdvisorSay(ClanNotAvailableKey, AdvisorSeconds, AdvisorCharacter);
        return Finished();
    }
    auto operation = std::make_shared<UI::AsyncOperation>();
    // The switch runs on its own after this returns; sharing the operation lets it report the end
    // to whoever holds it.
    Runtime::Forget(SwitchTab(tab, m_type, false, operation));
    return operation;
}

std::shared_ptr<UI::AsyncOperation> DailyScoreChallengeLobbyTabs::OnTypePressed(LeaderboardType type) {
    // With the clan list displayed, both types map to Clans, so the type buttons do nothing there.
    if (GetLeaderboardDisplay(m_tab, type) == m_displayed) return Finished();
    auto operation = std::make_shared<UI::AsyncOperation>();
    Runtime::Forget(SwitchTab(m_tab, type, false, operation));
    return operation;
}

std::shared_ptr<UI::AsyncOperation> DailyScoreChallengeLobbyTabs::OnDailyTabDisabledButtonPressed() {
    if (m_services.AdvisorSay) m_services.AdvisorSay(DailyDisabledKey, AdvisorSeconds, AdvisorCharacter);
    return Finished();
}

Runtime::Task<void> DailyScoreChallengeLobbyTabs::OpenStartupTab(bool firstTimeOpen) {
    const auto [tab, type] = SelectTabToOpenAtStartup();
    // There is no operation to finish because the caller awaits this task itself; SwitchTab
    // accepts null for that.
    co_await SwitchTab(tab, type, firstTimeOpen, nullptr);
}

Runtime::Task<void> DailyScoreChallengeLobbyTabs::OpenDailyGlobalTab(bool firstTimeOpen) {
    co_await SwitchTab(LeaderboardTab::Global, LeaderboardType::Daily, firstTimeOpen, nullptr);
}

Runtime::Task<void> DailyScoreChallengeLobbyTabs::SwitchTab(LeaderboardTab tab, LeaderboardType type,
                                                            bool firstTimeOpen,
                                                            std::shared_ptr<UI::AsyncOperation> operation) {
    // Finishing in a destructor covers each way out of RunSwitch: the normal end, the early return
    // after destruction, and an exception. Without it a waiting button could stay blocked. No
    // member is touched after the await, so no alive test is needed here.
    struct Finish {
        std::shared_ptr<UI::AsyncOperation> operation;
        ~Finish() {
            if (operation) operation->MarkAsFinished();
        }
    } finish{std::move(operation)};
    co_await RunSwitch(tab, type, firstTimeOpen);
}

Runtime::Task<void> DailyScoreChallengeLobbyTabs::RunSwitch(LeaderboardTab tab, LeaderboardType type,
                                                            bool firstTimeOpen) {
    // Copied before the first wait, since m_alive itself cannot be read once the object is
    // destroyed.
    std::shared_ptr<bool> alive = m_alive;
    Services& s = m_services;
    m_tab = tab;
    m_type = type;
    // The direction alternates per switch: m_animationState starts true, so the first switch plays
    // the group forward, the second backward, the third forward again.
    if (s.PlayGroup) s.PlayGroup(DecorationGroup, m_animationState);
    m_animationState = !m_animationState;
    // m_displayed still names the list being left here; it changes only at the end of the switch.
    if (s.SetScrollViewVisibility) s.SetScrollViewVisibility(m_displayed, false);

    const LeaderboardDisplay target = GetLeaderboardDisplay(tab, type);
    m_dailyOn = type != LeaderboardType::Season;
    m_seasonOn = type == LeaderboardType::Season;
    // Announces the tab and toggles before the waits, so the buttons can react at once. The panel
    // flags set further down are announced by the second Notify.
    Notify();

    const auto& response = Response();
    // Also true when there is no response at all.
    const bool noPrevious = !(response && response->PreviousTournament);
    m_eventCompleted = tab != LeaderboardTab::Clans && type == LeaderboardType::Daily && !m_lobby.HasSeasonReward() &&
                       m_lobby.SeasonIsOver() && noPrevious;

    const bool clans = tab == LeaderboardTab::Clans;
    // The gem bar is requested only on the local tab and only if the lobby shows gems. Switching
    // to another tab passes false even if no true came before, so the callback must accept
    // repeated false calls.
    if (tab == LeaderboardTab::Local) {
        if (s.HideEagleCoins) s.HideEagleCoins();
        if (s.GemBarDependency && m_lobby.ShowGems()) s.GemBarDependency(true);
    } else if (s.GemBarDependency) {
        s.GemBarDependency(false);
    }
    // The effect is picked by tab, not by type: Local passes false, Global and Clans pass true.
    // The returned delay holds back the sound, so a result of 0.2 posts Play with a delay of 0.2.
    const float effectDelay = s.RestartEffect ? s.RestartEffect(tab != LeaderboardTab::Local) : 0.0f;
    if (s.PostAudio) {
        // The volume is posted first and without delay, so that it is in place when the sound
        // starts.
        s.PostAudio(SwitchSound, Audio::AudioEventAction::SetVolume, SwitchSoundVolume, 0.0f);
        s.PostAudio(SwitchSound, Audio::AudioEventAction::Play, std::nullopt, effectDelay);
    }
    if (s.Leaderboard) {
        for (LeaderboardDisplay display : kTableOrder) {
            if (IDailyScoreChallengeLeaderboard* list = s.Leaderboard(display))
                list->ShowLeaderboard(display == target);
        }
    }
    // Each of these groups runs forward for its own tab and backward otherwise: opening Global
    // plays 34 forward and 33 and 35 backward.
    if (s.PlayGroup) {
        s.PlayGroup(33, tab == LeaderboardTab::Local);
        s.PlayGroup(34, tab == LeaderboardTab::Global);
        s.PlayGroup(35, clans);
    }
    // On the clan tab both flags are false, which hides both time labels; on the others the type
    // selects the one to show.
    if (s.PlayTimeLabelTweens)
        s.PlayTimeLabelTweens(!clans && type == LeaderboardType::Daily, !clans && type == LeaderboardType::Season);
    m_playButtonsEnabled = !clans;
    if (clans) m_eventCompleted = false;
    m_clanPanel = clans;

    if (s.Wait) co_await s.Wait(0.1f);
    // This must come before any further use of s, which refers to a member of this object.
    if (!*alive) co_return;
    // Without an IsPopulated callback the list counts as empty and is built again on every switch.
    const bool populated = s.IsPopulated && s.IsPopulated(target);
    if (!populated) {
        if (target == LeaderboardDisplay::Clans) {
            CreateClanLeaderboards();
        } else {
            // Not awaited, so the list can become visible before its rows exist; they arrive later
            // through FillPlayerLeaderboard.
            Runtime::Forget(BuildLeaderboard(target));
        }
    }
    if (s.Leaderboard) {
        for (LeaderboardDisplay display : kTableOrder) {
            if (IDailyScoreChallengeLeaderboard* list = s.Leaderboard(display)) list->SetActive(display == target);
        }
    }
    if (s.SetScrollViewVisibility) s.SetScrollViewVisibility(target, true);
    if (s.Wait) co_await s.Wait(0.1f);
    if (!*alive) co_return;
    // Recorded only once the new list is visible, because the press handlers compare against it
    // and the next switch hides the scroll view it names.
    m_displayed = target;
    Notify();
    if (s.ShowPlayerInfoByOpenTab)
        s.ShowPlayerInfoByOpenTab(tab, type, firstTimeOpen, m_lobby.IsTrainingOverForTheSeason());
}

// The pointer leads into the lobby's response and is good only while that response is unchanged,
// so callers copy what they need before awaiting. LobbyToday reads the current leaderboard; every
// other state reads the previous tournament's. Null means there is no such list.
const TournamentModels::ScoreTournamentLeaderboard* DailyScoreChallengeLobbyTabs::DailySource() const {
    const auto& response = Response();
    if (!response) return nullptr;
    if (m_lobby.State() == DailyScoreLobbyState::LobbyToday) {
        return response->CurrentLeaderboard ? &*response->CurrentLeaderboard : nullptr;
    }
    if (response->PreviousTournament && response->PreviousTournament->Leaderboard) {
        return &*response->PreviousTournament->Leaderboard;
    }
    return nullptr;
}

Runtime::Task<void> DailyScoreChallengeLobbyTabs::BuildLeaderboard(LeaderboardDisplay display) {
    std::shared_ptr<bool> alive = m_alive;
    // A copy in the coroutine frame, so the row services last through the awaits even if this
    // object does not.
    const DailyScoreLeaderboardExtensions::Services rows = m_services.RowServices;
    PlayerLeaderboardEntries entries;
    // Copied before the first row is awaited: the response may change meanwhile.
    const auto& response = Response();
    if (display == LeaderboardDisplay::DailyGlobal || display == LeaderboardDisplay::DailyLocal) {
        const TournamentModels::ScoreTournamentLeaderboard* source = DailySource();
        // Without a source the widget is not filled at all, whereas a source with no players still
        // hands it an empty list.
        if (!source) co_return;
        if (display == LeaderboardDisplay::DailyGlobal) {
            const auto players = source->TopPlayers;
            // Rows are awaited one after another, which keeps the response's order; a failed row
            // just closes the gap.
            for (const auto& entry : players) {
                RowTask made = DailyScoreLeaderboardExtensions::CreateLeaderboardElementAsync(entry, rows);
                auto row = co_await RowOrNone(std::move(made), display);
                if (!*alive) co_return;
                if (row) entries.push_back(std::move(row));
            }
        } else {
            const auto players = source->LocalTopPlayers;
            for (const auto& entry : players) {
                RowTask made = DailyScoreLeaderboardExtensions::CreateLeaderboardElementAsync(entry, rows);
                auto row = co_await RowOrNone(std::move(made), display);
                if (!*alive) co_return;
                if (row) entries.push_back(std::move(row));
            }
        }
    } else if (display == LeaderboardDisplay::SeasonGlobal || display == LeaderboardDisplay::SeasonLocal) {
        if (!response) co_return;
        std::vector<TournamentModels::ScoreTournamentSeasonEntry> players;
        if (display == LeaderboardDisplay::SeasonGlobal) {
            // While a season reward is pending, the list shown is the previous season's. If the
            // chosen one is absent, players stays empty and the widget receives an empty list.
            const auto& season =
                m_lobby.HasSeasonReward() ? response->PreviousSeasonLeaderboard : response->SeasonLeaderboard;
            if (season) players = season->TopPlayers;
        } else if (response->CurrentLocalSeasonTournamentLeaderboard) {
            players = response->CurrentLocalSeasonTournamentLeaderboard->LocalSeasonLeaderboard;
        }
        // The zero-based index is the position in the response, not in entries: if the row at
        // index 1 fails, the next one is still created with 2.
        for (size_t i = 0; i < players.size(); ++i) {
            RowTask made = DailyScoreLeaderboardExtensions::CreateLeaderboardElementAsync(
                players[i], static_cast<int32_t>(i), rows);
            auto row = co_await RowOrNone(std::move(made), display);
            if (!*alive) co_return;
            if (row) entries.push_back(std::move(row));
        }
    } else {
        // Reached when a caller asks for the clan display directly; clan rows go to their own fill
        // callback, so the player one is skipped.
        CreateClanLeaderboards();
        co_return;
    }
    // The list is handed over once, after the last row, so the widget never receives a partial one
    // from here.
    if (m_services.FillPlayerLeaderboard) m_services.FillPlayerLeaderboard(display, std::move(entries));
}

// Runs without awaiting, so it needs no alive test. With no controller or no clan leaderboard it
// still fills the widget, with no entries but with the label. With the default ClanRefreshTime the
// label's argument is "2".
void DailyScoreChallengeLobbyTabs::CreateClanLeaderboards() {
    ClanLeaderboardEntries entries;
    const IScoreTournamentController* controller = m_lobby.GetServices().Controller.get();
    if (controller && controller->ClanLeaderboard()) {
        for (const auto& entry : controller->ClanLeaderboard()->TopClans) {
            entries.push_back(DailyScoreLeaderboardExtensions::CreateLeaderboardElement(entry));
        }
    }
    std::string label = m_services.Format ? m_services.Format(ClanUpdateKey, std::to_string(m_services.ClanRefreshTime))
                                          : std::string();
    if (m_services.FillClanLeaderboard) m_services.FillClanLeaderboard(std::move(entries), std::move(label));
}

void DailyScoreChallengeLobbyTabs::ReloadLeaderboards() {
    // Clearing comes before the builds start, since a build may finish at once and its rows would
    // then be wiped. A build that finds no source leaves its list cleared.
    if (m_services.Leaderboard) {
        for (LeaderboardDisplay display : kTableOrder) {
            if (IDailyScoreChallengeLeaderboard* list = m_services.Leaderboard(display)) list->ClearLeaderboard();
        }
    }
    for (LeaderboardDisplay display : {LeaderboardDisplay::DailyLocal, LeaderboardDisplay::DailyGlobal,
                                       LeaderboardDisplay::SeasonLocal, LeaderboardDisplay::SeasonGlobal}) {
        // The four builds are independent, each filling its own display, and may finish in any
        // order.
        Runtime::Forget(BuildLeaderboard(display));
    }
    CreateClanLeaderboards();
}

void DailyScoreChallengeLobbyTabs::EnableAllTabs(bool enabled) {
    // Only stored for the screen to read; the press handlers here do not test it.
    m_tabsEnabled = enabled;
    Notify();
}

// With two players the first two places are filled and the third stays empty; players after the
// third are ignored. A missing name becomes an empty string and a missing attempt a score of 0.
std::array<std::optional<DailyScoreChallengeLobbyTabs::TopPlayerPlace>, 3>
DailyScoreChallengeLobbyTabs::TopPlayerPlaces(
    const std::vector<TournamentModels::ScoreTournamentEntry>& topPlayers) const {
    std::array<std::optional<TopPlayerPlace>, 3> places;
    for (size_t k = 0; k < places.size() && k < topPlayers.size(); ++k) {
        const TournamentModels::ScoreTournamentEntry& entry = topPlayers[k];
        TopPlayerPlace place;
        place.Entry = entry;
        place.Name = entry.Player && entry.Player->Name ? *entry.Player->Name : std::string();
        place.HighScoreText = m_services.Format ? m_services.Format(HighscoreKey, "") : std::string();
        const int32_t score = entry.Attempt ? entry.Attempt->PlayerScore : 0;
        place.ScoreText = m_services.FormatNumber ? m_services.FormatNumber(score) : std::to_string(score);
        places[k] = std::move(place);
    }
    return places;
}

// Reveals the ceremony in timed steps: background and header, sub-header, players, trumpets, then
// the button that leads on. An unset Wait runs all the steps at once.
Runtime::Task<void> DailyScoreChallengeLobbyTabs::ShowTopPlayers() {
    std::shared_ptr<bool> alive = m_alive;
    Services& s = m_services;
    // Both helpers capture the services by reference, so after a wait they may be called only once
    // the alive test has passed.
    auto audio = [&s](const char* name, bool stop) {
        if (s.SendTopPlayersAudio) s.SendTopPlayersAudio(ShowTopPlayersAudioEventArgs(name, stop));
    };
    auto show = [&s](const char* part) {
        if (s.ShowCeremonyPart) s.ShowCeremonyPart(part, true);
    };
    show("m_overlayBackground");
    show("m_topPlayersHeader");
    audio("PartyExplosion", false);
    audio("Loop", false);
    if (s.Wait) co_await s.Wait(s.SubHeaderDelay);
    if (!*alive) co_return;
    show("m_topPlayersSubHeader");
    if (s.Wait) co_await s.Wait(s.PlayersDelay);
    if (!*alive) co_return;
    // The loop begun with the header is stopped before its closing sound is sent.
    audio("Loop", true);
    audio("LoopEnd", false);
    const auto& response = Response();
    std::vector<TournamentModels::ScoreTournamentEntry> players;
    if (response && response->PreviousTournament && response->PreviousTournament->Leaderboard) {
        players = response->PreviousTournament->Leaderboard->TopPlayers;
    }
    const auto places = TopPlayerPlaces(players);
    // All three places are set, also the empty ones, and the callback counts from one: places[0]
    // goes to place 1.
    for (size_t k = 0; k < places.size(); ++k) {
        if (s.SetPlace) s.SetPlace(static_cast<int32_t>(k + 1), places[k]);
    }
    if (s.Wait) co_await s.Wait(s.TrumpetsDelay);
    if (!*alive) co_return;
    if (s.EnableTrumpetsAnimator) s.EnableTrumpetsAnimator(true);
    audio("Trumpets", false);
    show("m_trumpets");
    if (s.Wait) co_await s.Wait(s.ButtonDelay);
    if (!*alive) co_return;
    show("m_topPlayersButton");
}

std::shared_ptr<UI::AsyncOperation> DailyScoreChallengeLobbyTabs::OnNextPressed() {
    auto operation = std::make_shared<UI::AsyncOperation>();
    Runtime::Forget(NextRoutine(operation));
    return operation;
}

Runtime::Task<void> DailyScoreChallengeLobbyTabs::NextRoutine(std::shared_ptr<UI::AsyncOperation> operation) {
    std::shared_ptr<bool> alive = m_alive;
    // Lives until ShowLobby has completed, so the button's operation covers the loading of the
    // lobby too. It makes no null test because OnNextPressed always passes an operation.
    struct Finish {
        std::shared_ptr<UI::AsyncOperation> operation;
        ~Finish() { operation->MarkAsFinished(); }
    } finish{std::move(operation)};
    if (m_services.PlayGroup) m_services.PlayGroup(TopPlayersLeaveGroup, true);
    if (m_services.Wait) co_await m_services.Wait(m_services.TopPlayersLeaveDelay);
    if (!*alive) co_return;
    // Has to precede ShowLobby: it sets the lobby's state to None, which would otherwise overwrite
    // the state of the lobby just opened.
    HideTopPlayers();
    co_await m_lobby.ShowLobby(DailyScoreLobbyState::LobbyPreviousDay);
}

void DailyScoreChallengeLobbyTabs::HideTopPlayers() {
    m_lobby.SetState(DailyScoreLobbyState::None);
    Services& s = m_services;
    for (const char* part : {"m_topPlayersHeader", "m_topPlayersSubHeader"}) {
        if (s.ShowCeremonyPart) s.ShowCeremonyPart(part, false);
    }
    // Places count from one, as in ShowTopPlayers; an empty value clears what was shown there.
    for (int32_t k = 1; k <= 3; ++k) {
        if (s.SetPlace) s.SetPlace(k, std::nullopt);
    }
    if (s.EnableTrumpetsAnimator) s.EnableTrumpetsAnimator(false);
    for (const char* part : {"m_trumpets", "m_topPlayersButton"}) {
        if (s.ShowCeremonyPart) s.ShowCeremonyPart(part, false);
    }
    if (s.SendTopPlayersAudio) s.SendTopPlayersAudio(ShowTopPlayersAudioEventArgs("PlayerAppears", false));
    // The background was the first part shown and is the last hidden, so it stays behind the
    // others while they go.
    if (s.ShowCeremonyPart) s.ShowCeremonyPart("m_overlayBackground", false);
}

}  // namespace Brask::Tezra::ScoreTournament
