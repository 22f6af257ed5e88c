/*
 * Gathers a player's profile data, fills the one popup instance with it and carries out the
 * buttons pressed there. The launcher finds the popup, waits for arena data and the profile, then
 * calls SetToUser and Show; the board and flock follow in a coroutine once the popup has a visible
 * scale. Both classes take empty service functions from the service locator on first use. Waiting
 * callers are released through Exited, so a caller's operation ends when the popup has closed, or
 * earlier when it could not be opened. As the popup can be destroyed during a wait, it is held
 * through a Ref and tested again afterwards.
 */
#include "profile_screens/profile_popup/PlayerProfilePopup.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "analytics/consent/PlayerSupport.h"
#include "backend/session/BackendCache.h"
#include "bootstrap/commons/async/BraskTaskExtensions.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "game/deck/power/FlockPowerTexts.h"
#include "game/orchestration/utilities/ComponentLoadedEventArgs.h"
#include "pet/hatchling/HatchlingController.h"
#include "player/account/BackendPlayerController.h"
#include "player/account/Reporting.h"
#include "player/controller/PlayerController.h"
#include "player/controller/PlayerStateViews.h"
#include "player/controller/SocialManager.h"
#include "profile/events/ProfileEvents.h"
#include "runtime/tasks/FireAndForget.h"
#include "social/clans/ClanController.h"
#include "social/clans/ClanEvents.h"
#include "ui/core/IUICore.h"
#include "ui/core/SerializableType.h"
#include "ui/core/UICore.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/GUIAdvisorCharacter.h"

namespace Brask::Tezra::Profile {

namespace {

constexpr const char* kLogTag = "[PlayerProfilePopup] ";
// Passed to the advisor as the number of seconds for the message after a failed profile lookup.
constexpr float kFailedFetchSeconds = 2.0f;

std::shared_ptr<Player::PlayerController> Players() { return ::ServiceLocator<Player::PlayerController>::Service(); }

std::shared_ptr<Player::BackendPlayers::BackendPlayerController> Backend() {
    return ::ServiceLocator<Player::BackendPlayers::BackendPlayerController>::Service();
}

// Without a player controller the id is an empty string, which equals the id that IsOwnProfile
// uses for a user without one.
std::string LocatedLocalPlayerId() {
    auto player = Players();
    return player ? player->PlayerId() : std::string();
}

// Falls back to the key itself, so a label shows the key instead of staying blank when no
// localization is bound.
std::string LocatedLocalize(const std::string& key) {
    auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
    return localization ? localization->Get(key) : key;
}

// Turns the clan controller's HTTP response into an answer. Success and role are separate: a
// successful response without a player leaves Role empty, and the caller must cope with that.
Runtime::Task<PlayerProfilePopup::RoleChangeAnswer> ChangeRoleOnServer(bool promote,
                                                                       PlayerProfilePopup::PublicPlayer player) {
    PlayerProfilePopup::RoleChangeAnswer answer;
    auto clans = ::ServiceLocator<Social::ClanController>::Service();
    if (!clans) {
        Engine::Debug::LogError(std::string(kLogTag) + "No clan controller: the role stays as it is.");
        co_return answer;
    }
    auto pending = promote ? clans->PromotePlayer(player) : clans->DemotePlayer(player);
    Online::HttpResponse<Online::PlayerHttp::PlayerResponse> response = co_await ::BraskTaskExtensions::ToTask(pending);
    answer.Success = response.IsSuccessful();
    if (answer.Success && response.Response.Player) answer.Role = response.Response.Player->ClanRole;
    co_return answer;
}

}  // namespace

// ---- PlayerProfilePopup

void PlayerProfilePopup::ResolveServices() {
    if (m_resolved) return;
    m_resolved = true;
    Services& s = m_services;
    if (!s.Events) s.Events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!s.Localize) s.Localize = &LocatedLocalize;
    if (!s.LocalPlayerId) s.LocalPlayerId = &LocatedLocalPlayerId;
    if (!s.HasViewerRecord)
        s.HasViewerRecord = [] {
            auto backend = Backend();
            return backend && backend->Player().has_value();
        };
    // No value means that there is no backend record or that the record has no role;
    // SetPromotionButtons shows no clan buttons in either case.
    if (!s.ViewerClanRole)
        s.ViewerClanRole = []() -> std::optional<RoleType> {
            auto backend = Backend();
            if (!backend || !backend->Player()) return std::nullopt;
            return backend->Player()->ClanRole;
        };
    if (!s.ViewerHasClan)
        s.ViewerHasClan = [] {
            auto backend = Backend();
            return backend && backend->HasClan();
        };
    if (!s.ViewerClan)
        s.ViewerClan = []() -> std::optional<Clan> {
            auto clans = ::ServiceLocator<Social::ClanController>::Service();
            return clans ? clans->Clan() : std::nullopt;
        };
    if (!s.PlayerSupportEnabled)
        s.PlayerSupportEnabled = [] {
            auto support = ::ServiceLocator<Analytics::IPlayerSupportHandler>::Service();
            return support && support->IsEnabled();
        };
    // The ban check compares against this time. Without a server time service the device's UTC
    // clock is used.
    if (!s.ServerNow)
        s.ServerNow = [] {
            auto time = ::ServiceLocator<Commons::ServerTime::IServerTime>::Service();
            return time ? time->Now() : Runtime::DateTime::UtcNow();
        };
    // The three mute functions form a set: if one is missing, all three are replaced, so that the
    // query, mute and unmute use the same controller.
    if (!s.IsPlayerMuted || !s.MutePlayer || !s.UnmutePlayer) {
        auto mutes = [] { return ::ServiceLocator<Player::MuteController::PlayerMuteController>::Service(); };
        s.IsPlayerMuted = [mutes](const std::string& id) {
            auto controller = mutes();
            return controller && controller->IsPlayerMuted(id);
        };
        s.MutePlayer = [mutes](const std::string& id, const std::string& clanId, const std::string& message) {
            if (auto controller = mutes()) controller->MutePlayer(id, clanId, message);
            else Engine::Debug::LogError(std::string(kLogTag) + "No mute controller: the player stays unmuted.");
        };
        s.UnmutePlayer = [mutes](const std::string& id) {
            if (auto controller = mutes()) controller->UnmutePlayer(id);
        };
    }
    // The button that started the report waits on the operation, so it has to be finished on the
    // path that reports nothing too. Otherwise it is handed on to the report flow, which runs
    // without being awaited here.
    if (!s.Report) {
        s.Report = [](std::shared_ptr<Player::TEZRAUser> user, std::optional<Clan> clan,
                      std::optional<ChatMessage> message, std::shared_ptr<UI::AsyncOperation> operation) {
            auto reports = ::ServiceLocator<Reporting::ReportCommSift>::Service();
            if (!reports || !user) {
                Engine::Debug::LogError(std::string(kLogTag) + "No report flow is bound: nothing is reported.");
                operation->MarkAsFinished();
                return;
            }
            Reporting::ReportedUser reported{user->PlayerId.value_or(std::string()), user->Name()};
            std::optional<Reporting::ReportedClan> reportedClan;
            if (clan) reportedClan = Reporting::ReportedClan{clan->ClanId, clan->Name, clan->Description};
            Runtime::Forget(reports->Report(std::move(reported), std::move(reportedClan), std::move(message),
                                            std::move(operation)));
        };
    }
    if (!s.Demote) s.Demote = [](PublicPlayer player) { return ChangeRoleOnServer(false, std::move(player)); };
    if (!s.Promote) s.Promote = [](PublicPlayer player) { return ChangeRoleOnServer(true, std::move(player)); };
    // Adds the CoreBirds and Spells cards: 12 of the first and 5 of the second give 17. Show sends
    // this count with its opening event.
    if (!s.LocalFlockCount)
        s.LocalFlockCount = [] {
            auto player = Players();
            if (!player) return 0;
            return static_cast<int32_t>(player->GetCards(Cards::CardTypes::CoreBirds).size() +
                                        player->GetCards(Cards::CardTypes::Spells).size());
        };
    if (!s.HideAdvisor)
        s.HideAdvisor = [](bool hide) {
            auto core = ::ServiceLocator<UI::IUICore>::Service();
            if (UI::GUIAdvisorCharacter* advisor = core ? core->Advisor() : nullptr) advisor->ManualHide(hide);
        };
    if (!s.HatchlingMultiplier)
        s.HatchlingMultiplier = [](const std::optional<ProfileHatchlingStatus>& hatchling) {
            return std::make_shared<Cards::HatchlingScoreMultiplierFromResponse>(hatchling);
        };
}

std::string PlayerProfilePopup::Localize(const std::string& key) const {
    return m_services.Localize ? m_services.Localize(key) : key;
}

// The click handlers for report and mute are set once here, because they read the current user and
// message when pressed. The promotion buttons differ by role, so they stay hidden until SetToUser
// assigns their handlers.
void PlayerProfilePopup::Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack,
                              std::shared_ptr<UI::UICoordinator> coordinator) {
    ResolveServices();
    UI::GUIPopup::Init(std::move(context), popupStack, coordinator);
    if (m_services.Events) {
        // The popup lives on its scene object; the message hands it out without owning it.
        m_services.Events->Send(GameStates::ComponentLoadedEventArgs<PlayerProfilePopup>(
            std::shared_ptr<PlayerProfilePopup>(std::shared_ptr<PlayerProfilePopup>(), this)));
    }
    TogglePromotionButtons(false);
    if (UI::GUI::Button* report = m_reportButton.Get())
        report->GameObject()->SetActive(m_services.PlayerSupportEnabled());
    if (PlayerProfileScreenProgressBoard* board = m_progressBoard.Get()) board->ShowElements(true, true, true);
    if (UI::GUI::Button* report = m_reportButton.Get())
        report->SetClickDelegate(
            GetInteractionLayer(), [this] { return OnReportPressed(); }, coordinator);
    if (UI::GUI::Button* mute = m_muteButton.Get())
        mute->SetClickDelegate(
            GetInteractionLayer(), [this] { return OnMutePressed(); }, coordinator);
}

// A missing user counts as the local player. The launcher relies on this: it passes a null user
// when the local player's own profile is requested.
bool PlayerProfilePopup::IsOwnProfile() const {
    return !m_user || m_user->PlayerId.value_or(std::string()) == m_services.LocalPlayerId();
}

// True when the shown player is listed among the members of the viewer's clan. A clan id on the
// shown record is required but not sufficient: a player from another clan has one and still gives
// false.
bool PlayerProfilePopup::IsUserInClan() const {
    if (!m_player || !m_player->ClanId) return false;
    const std::optional<Clan> viewerClan = m_services.ViewerClan();
    if (!viewerClan) return false;
    const std::optional<std::string>& id = m_player->PlayerId;
    return std::any_of(viewerClan->Members.begin(), viewerClan->Members.end(),
                       [&id](const auto& member) { return member.PlayerId == id; });
}

// Loads one player into the popup and must run before Show, whose coroutine reads the members
// stored here. The members are assigned first because IsUserInClan, IsOwnProfile and
// UpdateMuteButtonText work on them. Every button and label is set on or off anew, since the
// instance still has the state of the player shown before.
void PlayerProfilePopup::SetToUser(std::shared_ptr<Player::TEZRAUser> user, std::optional<PublicPlayer> player,
                                   std::optional<Clan> clan, std::optional<ProfileHatchlingStatus> hatchling,
                                   bool showClanButtons, std::optional<ArenaData> arenaData) {
    ResolveServices();
    m_user = std::move(user);
    m_player = std::move(player);
    m_clan = std::move(clan);
    m_hatchling = std::move(hatchling);
    m_arenaData = std::move(arenaData);

    const bool userInClan = IsUserInClan();
    const bool ownProfile = IsOwnProfile();
    if (UI::GUI::Button* report = m_reportButton.Get())
        report->GameObject()->SetActive(!ownProfile && m_services.PlayerSupportEnabled());
    UpdateMuteButtonText();
    // Muting is offered only for another member of the viewer's clan, whereas reporting above
    // needs no shared clan.
    if (UI::GUI::Button* mute = m_muteButton.Get()) mute->GameObject()->SetActive(!ownProfile && userInClan);
    SetPromotionButtons(ownProfile, userInClan, showClanButtons);

    bool titleShown = false;
    // An empty title is treated like missing arena data: the label is hidden and the header is not
    // raised for it.
    if (m_arenaData && !m_arenaData->PreviousSeasonTitle.empty()) {
        titleShown = true;
        if (Engine::Widgets::Label* title = m_arenaTitle.Get()) {
            title->SetText(m_arenaData->PreviousSeasonTitle);
            title->GameObject()->SetActive(true);
        }
    } else if (Engine::Widgets::Label* title = m_arenaTitle.Get()) {
        title->GameObject()->SetActive(false);
    }
    // Always laid out anew: the one instance must not keep the previous player's ban marker.
    const bool banned =
        m_player && m_player->BanExpirationDate && *m_player->BanExpirationDate > m_services.ServerNow();
    UpdateHeader(banned, titleShown);
}

// The header moves up by 30 when a ban marker or a title is shown. The offset does not add up:
// with both it is still 30, and with neither it returns to 0.
void PlayerProfilePopup::UpdateHeader(bool isBanned, bool hasTitle) {
    if (Engine::GameObject* header = m_newNameObject.Get()) {
        header->Transform()->SetLocalPosition(isBanned || hasTitle ? Engine::Vector3{0.0f, 30.0f, 0.0f}
                                                                   : Engine::Vector3{0.0f, 0.0f, 0.0f});
        header->SetActive(true);
    }
    if (Engine::GameObject* banned = m_bannedLabelObject.Get()) banned->SetActive(isBanned);
}

void PlayerProfilePopup::SetPromotionButtons(bool isOwnProfile, bool userInClan, bool showClanButtons) {
    // Hidden first, so that each return below leaves the previous player's buttons off.
    TogglePromotionButtons(false);
    const std::optional<RoleType> viewerRole = m_services.ViewerClanRole();
    if (!m_services.HasViewerRecord() || !m_player || !viewerRole || isOwnProfile || !userInClan || !showClanButtons ||
        !m_services.ViewerHasClan())
        return;
    // A shown record without a role matches no row of the table: no clan buttons.
    const std::optional<RoleType> shownRole = m_player->ClanRole;
    std::function<std::shared_ptr<UI::UIOperation>()> promote;
    std::function<std::shared_ptr<UI::UIOperation>()> demote;
    std::string caption;
    // The roles decide the pair of handlers and the caption. A Leader viewing a CoLeader gets the
    // demote caption, and a Leader or CoLeader viewing a Member gets the kick caption. A CoLeader
    // viewing another CoLeader matches neither branch and gets no buttons.
    if (*viewerRole == RoleType::Leader && shownRole == RoleType::CoLeader) {
        promote = [this] { return OnPromoteCoLeaderPressed(); };
        demote = [this] { return OnDemotePressed(); };
        caption = "Clan-Admin-Demote";
    } else if ((*viewerRole == RoleType::Leader || *viewerRole == RoleType::CoLeader) &&
               shownRole == RoleType::Member) {
        promote = [this] { return OnPromotePressed(); };
        demote = [this] { return OnKickPressed(); };
        caption = "Clan-Admin-Kick";
    } else {
        return;
    }
    TogglePromotionButtons(true);
    if (Engine::Widgets::Label* text = m_demoteButtonText.Get()) text->SetText(Localize(caption));
    if (UI::GUI::Button* button = m_promoteButton.Get())
        button->SetClickDelegate(GetInteractionLayer(), std::move(promote), GetUICoordinator());
    if (UI::GUI::Button* button = m_demoteButton.Get())
        button->SetClickDelegate(GetInteractionLayer(), std::move(demote), GetUICoordinator());
}

// Switches both buttons and the caption together and adapts the grid to the number of buttons. The
// cell width has to be set before Reposition, which lays the cells out with it.
void PlayerProfilePopup::TogglePromotionButtons(bool enabled) {
    if (UI::GUI::Button* button = m_promoteButton.Get()) button->GameObject()->SetActive(enabled);
    if (UI::GUI::Button* button = m_demoteButton.Get()) button->GameObject()->SetActive(enabled);
    if (Engine::Widgets::Label* text = m_demoteButtonText.Get()) text->GameObject()->SetActive(enabled);
    if (Engine::Widgets::Grid* grid = m_buttonGrid.Get()) {
        grid->SetCellWidth(static_cast<float>(enabled ? m_fourButtonLayoutCellWidth : m_twoButtonLayoutCellWidth));
        grid->Reposition();
    }
}

// Called by SetToUser and again after each press of the mute button, because the caption names the
// action the next press will take, not the present state.
void PlayerProfilePopup::UpdateMuteButtonText() {
    if (!m_user) return;
    if (Engine::Widgets::Label* text = m_muteButtonText.Get())
        text->SetText(Localize(m_services.IsPlayerMuted(m_user->PlayerId.value_or(std::string()))
                                   ? "Player-Profile-Unmute"
                                   : "Player-Profile-Mute"));
}

void PlayerProfilePopup::Show(std::function<void()> onDone) {
    ResolveServices();
    // The flag pairs the two nest screen events: showing an open popup again sends no second
    // opening event, and BackAfterTween sends the closing one only after an opening one.
    if (!m_shown) {
        m_shown = true;
        if (m_services.Events) m_services.Events->Send(GUINestScreenEvent{true, m_services.LocalFlockCount()});
    }
    if (ForceHideAdvisoryBird) m_services.HideAdvisor(true);
    UI::GUIPopup::Show(std::move(onDone));
    // Board and flock are filled in a coroutine because they have to wait until the popup is
    // scaled up.
    StartCoroutine(InitializeBoardAndFlock());
}

// Waits frame by frame while the popup's world scale is practically zero, then fills the board and
// the flock row. The limit applies to the squared length: a scale of 0.001 on each axis gives
// 0.000003 and passes, while 0.000001 on each axis gives 3e-12 and keeps waiting. The Ref ends the
// routine if the popup is destroyed meanwhile, before a member is touched.
Engine::Routine PlayerProfilePopup::InitializeBoardAndFlock() {
    Engine::Ref<PlayerProfilePopup> self(this);
    while (self.Get() != nullptr && self->Transform()->LossyScale().SqrMagnitude() < 1e-10f) co_yield nullptr;
    if (self.Get() == nullptr) co_return;
    if (PlayerProfileScreenProgressBoard* board = m_progressBoard.Get()) {
        std::optional<ProfileBoardClan> clan;
        if (m_clan) clan = ProfileBoardClan{m_clan->Name};
        board->Initialize(m_user, m_player ? m_player->ClanRole : std::nullopt, clan,
                          m_services.HatchlingMultiplier(m_hatchling));
        // League stays empty without arena data or without a LeagueVisuals function, for which
        // ResolveServices has no default. In both cases the board shows its missing-data state.
        std::optional<ProfileBoardLeague> league;
        if (m_arenaData && m_services.LeagueVisuals)
            league = m_services.LeagueVisuals(m_arenaData->LeagueName, m_arenaData->SeasonPosition);
        if (m_arenaData && league)
            board->ShowValidArenaData(*league, m_arenaData->LeagueRank, m_arenaData->SkillRatingText);
        else board->ShowMissingArenaData();
    }
    if (IPlayerProfileFlockView* flock = m_flock.Get()) {
        // A null user means the local player, so the flock gets false here, in agreement with
        // IsOwnProfile.
        const bool otherPlayer = m_user && m_user->PlayerId.value_or(std::string()) != m_services.LocalPlayerId();
        flock->Init(GetInteractionLayer(), m_user, otherPlayer, m_hatchling);
        // Counterpart of DisableCardInteraction in BackAfterTween; the row is reused, so
        // interaction has to be turned on again at each opening.
        flock->EnableCardInteraction();
    }
    if (Engine::Widgets::Grid* grid = m_buttonGrid.Get()) grid->Reposition();
}

// Starts the closing: tells the listener, sends the closing event if an opening one was sent,
// stops card clicks and lets the advisor return. A second call sends no further event because
// m_shown is already cleared.
std::shared_ptr<UI::UIOperation> PlayerProfilePopup::BackAfterTween() {
    if (Closing) Closing();
    const bool wasShown = m_shown;
    m_shown = false;
    if (wasShown && m_services.Events) m_services.Events->Send(GUINestScreenEvent{false, 0});
    if (IPlayerProfileFlockView* flock = m_flock.Get()) flock->DisableCardInteraction();
    // HideAdvisor is tested here because this method, unlike Show, does not resolve the services
    // first.
    if (ForceHideAdvisoryBird && m_services.HideAdvisor) m_services.HideAdvisor(false);
    return UI::GUIPopup::HideAfterTween();
}

void PlayerProfilePopup::Hide() {
    // The reported message belongs to one showing only. Without the reset a later report or mute
    // could carry the message of an earlier player.
    m_reportedMessage.reset();
    UI::GUIPopup::Hide();
}

void PlayerProfilePopup::OnDestroy() {
    // Destroyed while open (a scene change): the callers waiting for the exit are released.
    const bool wasOpen = IsOpen();
    UI::GUIPopup::OnDestroy();
    if (wasOpen) Exited.Raise();
}

void PlayerProfilePopup::ClosePopup(std::shared_ptr<UI::AsyncOperation> operation) {
    // Added first: without a closing tween the popup has exited before BackAfterTween returns.
    Exited.Add([operation] { operation->MarkAsFinished(); }, true);
    BackAfterTween();
}

// The operation is returned while the request is still running. ChangeRoleRoutine finishes it on
// each of its paths: at once when there is no player, after a failed request, or through Exited
// when the popup closes.
std::shared_ptr<UI::UIOperation> PlayerProfilePopup::OnDemotePressed() {
    auto operation = std::make_shared<UI::AsyncOperation>();
    Runtime::Forget(ChangeRoleRoutine(false, operation));
    return operation;
}

std::shared_ptr<UI::UIOperation> PlayerProfilePopup::OnPromotePressed() {
    auto operation = std::make_shared<UI::AsyncOperation>();
    Runtime::Forget(ChangeRoleRoutine(true, operation));
    return operation;
}

// Sends the role change, then closes the popup and announces the new role. On failure the popup
// stays open and only the operation is finished, so the player can try again.
Runtime::Task<void> PlayerProfilePopup::ChangeRoleRoutine(bool promote, std::shared_ptr<UI::AsyncOperation> operation) {
    Engine::Ref<PlayerProfilePopup> self(this);
    if (!m_player) {
        operation->MarkAsFinished();
        co_return;
    }
    // A copy, because m_player may be replaced or destroyed during the request, while the events
    // below must name the player the request was made for.
    const PublicPlayer player = *m_player;
    RoleChangeAnswer answer;
    // Covers both starting the request and waiting for it, so that an exception from either
    // becomes an unsuccessful answer and the operation still gets finished.
    try {
        auto pending = promote ? m_services.Promote(player) : m_services.Demote(player);
        answer = co_await std::move(pending);
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string(kLogTag) + "The role change failed: " + error.what());
        answer.Success = false;
    }
    // The Ref is tested before any member is used. The answer and the operation live in the
    // coroutine's own frame and remain usable when the popup is gone.
    if (self.Get() == nullptr || !answer.Success) {
        operation->MarkAsFinished();
        co_return;
    }
    if (m_player) m_player->ClanRole = answer.Role;
    ClosePopup(operation);
    if (m_services.Events) {
        const Runtime::Guid clanId = player.ClanId.value_or(Runtime::Guid());
        const std::string playerId = player.PlayerId.value_or(std::string());
        // A successful answer may come without a role; the events then carry 0.
        const int32_t role = answer.Role ? static_cast<int32_t>(*answer.Role) : 0;
        if (promote) m_services.Events->Send(Social::PromotedClanEventArgs{clanId, playerId, role});
        else m_services.Events->Send(Social::DemotedClanEventArgs{clanId, playerId, role});
    }
}

std::shared_ptr<UI::UIOperation> PlayerProfilePopup::OnPromoteCoLeaderPressed() {
    return std::make_shared<UI::FinishedOperation>();
}

std::shared_ptr<UI::UIOperation> PlayerProfilePopup::OnKickPressed() {
    return std::make_shared<UI::FinishedOperation>();
}

// The Report service has to finish the operation. The message is copied, so the report keeps it
// after Hide has reset the popup's own.
std::shared_ptr<UI::UIOperation> PlayerProfilePopup::OnReportPressed() {
    auto operation = std::make_shared<UI::AsyncOperation>();
    std::optional<ChatMessage> message;
    if (m_reportedMessage) message = *m_reportedMessage;
    m_services.Report(m_user, m_clan, std::move(message), operation);
    return operation;
}

// Toggles the mute state at once, so a finished operation is returned. Muting also passes on the
// clan id and the reported message's text, each an empty string when there is none. Without a
// user, as on the local player's profile, nothing changes.
std::shared_ptr<UI::UIOperation> PlayerProfilePopup::OnMutePressed() {
    if (m_user) {
        const std::string id = m_user->PlayerId.value_or(std::string());
        if (m_services.IsPlayerMuted(id)) {
            m_services.UnmutePlayer(id);
        } else {
            std::string clanId;
            if (m_player && m_player->ClanId) clanId = m_player->ClanId->ToString();
            m_services.MutePlayer(id, clanId, m_reportedMessage ? m_reportedMessage->Message : std::string());
        }
        UpdateMuteButtonText();
    }
    return std::make_shared<UI::FinishedOperation>();
}

// ---- PlayerProfilePopupLauncher

Runtime::Task<std::optional<PlayerProfilePopup::ArenaData>> PlayerProfilePopupLauncher::NoArenaData(std::string) {
    co_return std::nullopt;
}

void PlayerProfilePopupLauncher::Resolve() {
    if (m_resolved) return;
    m_resolved = true;
    Services& s = m_services;
    // Gives null when there is no UI core or when its profile popup is of another type;
    // ShowPlayerProfilePopup then ends the request with a warning.
    if (!s.Popup)
        s.Popup = []() -> PlayerProfilePopup* {
            auto core = ::ServiceLocator<UI::UICore>::Service();
            return core ? dynamic_cast<PlayerProfilePopup*>(core->GetPlayerProfilePopup()) : nullptr;
        };
    if (!s.LocalPlayerId) s.LocalPlayerId = &LocatedLocalPlayerId;
    if (!s.ArenaData) s.ArenaData = &NoArenaData;
    // Turns the callback of TEZRAUser::FetchUser into an awaitable task. This default yields an
    // empty user instead of null, so the null test in ShowPlayerProfilePopup matters for a
    // supplied function.
    if (!s.FetchUser) {
        s.FetchUser = [](std::string playerId) -> Runtime::Task<std::shared_ptr<Player::TEZRAUser>> {
            auto player = Players();
            if (!player) co_return std::make_shared<Player::TEZRAUser>();
            Runtime::TaskCompletionSource<std::shared_ptr<Player::TEZRAUser>> fetched;
            Player::TEZRAUser::FetchUser(
                player, std::move(playerId), [fetched](std::shared_ptr<Player::TEZRAUser> user) mutable {
                    fetched.TrySetResult(user ? std::move(user) : std::make_shared<Player::TEZRAUser>());
                });
            co_return co_await fetched.Task();
        };
    }
    // Callers learn the outcome through the callbacks, not through the task. A missing cache is
    // therefore reported by calling onFailure, and the cache's error details are dropped because
    // ProfileFailure takes no argument.
    if (!s.TryGetProfile) {
        s.TryGetProfile = [](std::string playerId, ProfileSuccess onSuccess, ProfileFailure onFailure,
                             bool showConnectingPopup) -> Runtime::Task<void> {
            auto cache = ::ServiceLocator<Backend::Session::BackendCache>::Service();
            if (!cache) {
                Engine::Debug::LogError(std::string(kLogTag) + "No backend cache: the profile cannot be fetched.");
                onFailure();
                co_return;
            }
            // Bound to a local: a lambda inside a co_await operand is destroyed once too often here.
            auto failed = [onFailure](const std::optional<Online::DetailedErrorResponse>&) { onFailure(); };
            co_await cache->TryGetProfile(std::move(playerId), std::move(onSuccess), failed, showConnectingPopup);
        };
    }
    // Builds the local player's profile from data already held by the client. Each part stays
    // empty if its service is missing. The cast copies only the public part of the player record.
    if (!s.Local) {
        s.Local = [] {
            LocalProfile local;
            if (auto backend = Backend(); backend && backend->Player())
                local.Player = static_cast<const PlayerProfilePopup::PublicPlayer&>(*backend->Player());
            if (auto clans = ::ServiceLocator<Social::ClanController>::Service()) local.Clan = clans->Clan();
            if (auto hatchlings = ::ServiceLocator<Hatchling::HatchlingController>::Service())
                local.Hatchling = hatchlings->GetPlayerHatchlingStatus();
            return local;
        };
    }
    if (!s.Advise) {
        s.Advise = [](const std::string& key, float seconds) {
            auto core = ::ServiceLocator<UI::IUICore>::Service();
            if (UI::GUIAdvisorCharacter* advisor = core ? core->Advisor() : nullptr)
                advisor->SetText(LocatedLocalize(key), seconds, UI::GUIAdvisorCharacter::Side::Right, "DarEzid");
        };
    }
}

void PlayerProfilePopupLauncher::ShowFilled(PlayerProfilePopup& popup,
                                            const PlayerProfile::PlayerProfilePopupRequest& request,
                                            std::shared_ptr<Player::TEZRAUser> user, LocalProfile data,
                                            std::optional<PlayerProfilePopup::ArenaData> arenaData) {
    // Drops handlers left from an earlier showing, so that this exit does not run another
    // request's callbacks.
    popup.Exited.Clear();
    popup.SetOrigin(request.Origin);
    popup.SetToUser(std::move(user), std::move(data.Player), std::move(data.Clan), std::move(data.Hatchling),
                    request.ShowClanButtons, std::move(arenaData));
    // Show comes after SetToUser, because it starts the coroutine that reads the user, clan,
    // hatchling and arena data.
    popup.Show();
    popup.Exited.Add(
        [operation = request.Operation, onExit = request.OnExit] {
            if (operation) operation->MarkAsFinished();
            if (onExit) onExit();
        },
        true);
}

// Opens the popup for one request. The local player's profile is taken from client data; any other
// player's is looked up first. The request is held by value, so the small lambdas below may refer
// to it across the waits but must not outlive this coroutine.
Runtime::Task<void> PlayerProfilePopupLauncher::ShowPlayerProfilePopup(
    PlayerProfile::PlayerProfilePopupRequest request) {
    Resolve();
    auto finish = [&request] {
        if (request.Operation) request.Operation->MarkAsFinished();
    };
    auto serverCallsComplete = [&request] {
        if (request.OnServerCallsComplete) request.OnServerCallsComplete();
    };
    // A Ref instead of a plain pointer, because a scene change during one of the waits below can
    // destroy the popup. It is tested again before each use that follows a wait.
    Engine::Ref<PlayerProfilePopup> popup(m_services.Popup());
    if (popup.Get() == nullptr) {
        Engine::Debug::LogWarning(std::string(kLogTag) + "There is no profile popup to open.");
        finish();
        co_return;
    }
    popup->SetReportedMessage(request.ReportedMessage);
    popup->ForceHideAdvisoryBird = request.HideAdvisoryBirdIfVisible;
    popup->Exited.Clear();

    std::optional<PlayerProfilePopup::ArenaData> arenaData = co_await m_services.ArenaData(request.PlayerId);

    // The user is passed as null, which the popup takes as its own-profile case: no report, mute
    // or clan buttons.
    if (request.PlayerId == m_services.LocalPlayerId()) {
        serverCallsComplete();
        if (popup.Get() == nullptr) {
            finish();
            co_return;
        }
        ShowFilled(*popup.Get(), request, nullptr, m_services.Local(), std::move(arenaData));
        co_return;
    }

    std::shared_ptr<Player::TEZRAUser> user = request.TezraUser;
    if (!user) user = co_await m_services.FetchUser(request.PlayerId);
    // Common end for a missing user and a failed lookup. The waiting caller is released first,
    // then OnFailure runs; OnExit does not, as the popup was never shown.
    auto fail = [&] {
        serverCallsComplete();
        finish();
        if (request.OnFailure) request.OnFailure();
    };
    if (!user) {
        fail();
        co_return;
    }

    // Two separate results: answered tells whether either callback ran, fetched whether there is a
    // profile. A failure sets only the first, and a lookup that calls neither callback is logged
    // and then handled as a failure.
    bool answered = false;
    std::optional<LocalProfile> fetched;
    // The callbacks write into locals of this coroutine, so they must be called before the lookup
    // task completes; the results are read only after that wait.
    ProfileSuccess onSuccess = [&answered, &fetched](std::optional<PlayerProfilePopup::PublicPlayer> player,
                                                     std::optional<PlayerProfilePopup::Clan> clan,
                                                     std::optional<ProfileHatchlingStatus> hatchling) {
        answered = true;
        fetched = LocalProfile{std::move(player), std::move(clan), std::move(hatchling)};
    };
    ProfileFailure onFailure = [&answered] { answered = true; };
    Runtime::Task<void> lookup = m_services.TryGetProfile(user->PlayerId.value_or(std::string()), onSuccess, onFailure,
                                                          request.ShowConnectingPopupOnFetchingData);
    co_await std::move(lookup);
    if (!answered) {
        Engine::Debug::LogError(std::string(kLogTag) + "The profile lookup ended without an answer.");
    }
    if (!fetched) {
        fail();
        m_services.Advise("Profile-Failed-Fetch", kFailedFetchSeconds);
        co_return;
    }
    serverCallsComplete();
    if (popup.Get() == nullptr) {
        finish();
        if (request.OnExit) request.OnExit();
        co_return;
    }
    // A clan given with the request takes precedence over the one from the lookup.
    if (request.Clan) fetched->Clan = *request.Clan;
    ShowFilled(*popup.Get(), request, std::move(user), std::move(*fetched), std::move(arenaData));
}

void RegisterPlayerProfilePopupComponents() {
    Engine::ComponentRegistry::Register<PlayerProfilePopup>("PlayerProfilePopup");
    (void)UI::TypeRef::Of<PlayerProfilePopupBase>();
}

}  // namespace Brask::Tezra::Profile
