/*
 * Fills the player and clan leaderboards of the score tournament and draws the rows of the season
 * board. A board turns its entries into row data carrying the list index, the interaction layer
 * and the overlay handler, and gives the list to its populator. A season row receives such data
 * through Refresh, which resolves services, writes the labels, sets the colours and binds the
 * avatar button, in that order. Pressing the avatar opens the player's profile under an operation
 * that is returned to the UI.
 */
#include "competitive/bootcamp/DailyScoreChallengeLeaderboards.h"

#include <exception>
#include <utility>

#include "bootstrap/localization/ILocale.h"
#include "commons/system/ServiceLocator.h"
#include "competitive/bootcamp/DailyScoreChallengeFrame.h"
#include "competitive/bootcamp/ScoreTournamentController.h"
#include "engine/Debug.h"
#include "player/controller/PlayerController.h"
#include "player/account/ProfileHelpers.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "server/client/status/ServerConfigController.h"
#include "server/model/common/ScoreTournamentConfiguration.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/audio/AudioManagerPort.h"

namespace Brask::Tezra::ScoreTournament {

namespace {

// Rethrows the stored exception to reach its text. `error` must hold an exception, because
// std::rethrow_exception has no defined behaviour for a null pointer.
std::string DailyLeaderboardErrorMessage(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "unknown error";
    }
}

// Throws when the populator is missing. CreateDailyLeaderboard catches that and logs it, while the
// season and clan boards let it reach their caller.
void ShowPopulator(UI::Widgets::InfiniteListPopulator* populator, const UI::Widgets::InfiniteElementList& rows) {
    if (!populator) throw Runtime::InvalidOperationException("The leaderboard has no populator.");
    // The list object is switched on before it is filled, so a board whose list was inactive shows
    // its rows again.
    populator->GameObject()->SetActive(true);
    populator->Init(rows, 0);
}

// A missing tween is logged with the name of the board and otherwise ignored, so the board then
// simply does not fade.
void PlayLeaderboardTween(Engine::AlphaTween* tween, bool enable, const char* owner) {
    if (!tween) {
        Engine::Debug::LogError(std::string("m_tweenAlpha was not set on ") + owner);
        return;
    }
    tween->Play(enable);
}

}  // namespace

// ---- player leaderboard ----

void PlayerDailyScoreChallengeLeaderboard::CreateDailyLeaderboard(const PlayerLeaderboardEntries* entries,
                                                                  GUIDailyScoreChallengeOverlayHandler* handler,
                                                                  std::shared_ptr<UI::UIInteractionLayer> layer) {
    // Nothing thrown while building the daily board leaves this method; the handler below logs it
    // together with the references that are missing.
    try {
        if (!entries) throw Runtime::ArgumentNullException("entries");
        UI::Widgets::InfiniteElementList rows;
        for (size_t index = 0; index < entries->size(); ++index) {
            auto row = std::make_shared<DailyScoreChallengeLeaderboardElementData>();
            row->DataListIndex = static_cast<int32_t>(index);
            row->Entry = (*entries)[index];
            row->Layer = layer;
            row->Handler = handler;
            rows.push_back(std::move(row));
        }
        // Tested before the "no entries" object is touched, so that a board without a list does
        // not change that object and then fail.
        if (!m_populator) throw Runtime::InvalidOperationException("The leaderboard has no populator.");
        if (Engine::GameObject* none = m_noEntries.Get()) none->SetActive(rows.empty());
        InitPopulator(rows);
    } catch (...) {
        LogException(entries, std::current_exception());
    }
}

// Unlike the daily version this one takes its entries by reference and lets exceptions out.
void PlayerDailyScoreChallengeLeaderboard::CreateSeasonLeaderboard(const PlayerLeaderboardEntries& entries,
                                                                   GUIDailyScoreChallengeOverlayHandler* handler,
                                                                   std::shared_ptr<UI::UIInteractionLayer> layer) {
    if (Engine::GameObject* none = m_noEntries.Get()) none->SetActive(entries.empty());
    UI::Widgets::InfiniteElementList rows;
    for (size_t index = 0; index < entries.size(); ++index) {
        auto row = std::make_shared<DailyScoreChallengeSeasonLeaderboardElementData>();
        row->DataListIndex = static_cast<int32_t>(index);
        row->Entry = entries[index];
        // The rank comes from the entry and may differ from the place in the list. A null entry
        // gets 0, which SetInfo writes as "1".
        row->Position = entries[index] ? entries[index]->Position : 0;
        row->Layer = layer;
        row->Handler = handler;
        rows.push_back(std::move(row));
    }
    InitPopulator(rows);
    // Set last, so a populator that is missing or throws does not leave the board marked as
    // populated by this call.
    IsPopulated = true;
}

void PlayerDailyScoreChallengeLeaderboard::InitPopulator(const UI::Widgets::InfiniteElementList& rows) {
    ShowPopulator(m_populator.Get(), rows);
}

// Adds a note for each missing piece to the exception's text, so one log line can name several
// causes. With a null `entries` and no populator it ends in " entries is null m_populator is
// null".
void PlayerDailyScoreChallengeLeaderboard::LogException(const PlayerLeaderboardEntries* entries,
                                                        const std::exception_ptr& error) const {
    std::string message = "AQB Daily: message: " + DailyLeaderboardErrorMessage(error);
    if (!entries) message += " entries is null";
    if (!m_noEntries) message += " m_noEntries is null";
    if (!m_populator) message += " m_populator is null";
    Engine::Debug::LogError(message);
}

// Empties the list but leaves the "no entries" object and the board's visibility as they are. The
// flag is reset even when there is no populator to clear.
void PlayerDailyScoreChallengeLeaderboard::ClearLeaderboard() {
    if (UI::Widgets::InfiniteListPopulator* populator = m_populator.Get()) populator->Clear();
    IsPopulated = false;
}

void PlayerDailyScoreChallengeLeaderboard::SetActive(bool active) { GameObject()->SetActive(active); }

// Plays the alpha tween and does not switch the object on or off; SetActive does that.
void PlayerDailyScoreChallengeLeaderboard::ShowLeaderboard(bool enable) {
    PlayLeaderboardTween(m_tweenAlpha.Get(), enable, "PlayerDailyScoreChallengeLeaderboard");
}

// ---- clan leaderboard ----

void ClanDailyScoreChallengeLeaderboard::CreateLeaderboard(const ClanLeaderboardEntries& entries,
                                                           GUIDailyScoreChallengeOverlayHandler* handler,
                                                           std::shared_ptr<UI::UIInteractionLayer> layer) {
    if (Engine::GameObject* none = m_noEntries.Get()) none->SetActive(entries.empty());
    UI::Widgets::InfiniteElementList rows;
    for (size_t index = 0; index < entries.size(); ++index) {
        auto row = std::make_shared<DailyScoreChallengeClanLeaderboardElementData>();
        row->DataListIndex = static_cast<int32_t>(index);
        row->Entry = entries[index];
        // The rank is the place in the list, so the order of `entries` decides it: the third clan
        // gets Position 2.
        row->Position = static_cast<int32_t>(index);
        row->Layer = layer;
        row->Handler = handler;
        rows.push_back(std::move(row));
    }
    ShowPopulator(m_populator.Get(), rows);
    IsPopulated = true;
}

void ClanDailyScoreChallengeLeaderboard::ClearLeaderboard() {
    if (UI::Widgets::InfiniteListPopulator* populator = m_populator.Get()) populator->Clear();
    IsPopulated = false;
}

// Switches the list's object and not the board's own, unlike the player board, which switches its
// whole object.
void ClanDailyScoreChallengeLeaderboard::SetActive(bool active) {
    if (UI::Widgets::InfiniteListPopulator* populator = m_populator.Get()) populator->GameObject()->SetActive(active);
}

void ClanDailyScoreChallengeLeaderboard::ShowLeaderboard(bool enable) {
    PlayLeaderboardTween(m_tweenAlpha.Get(), enable, "ClanDailyScoreChallengeLeaderboard");
}

// ---- rows ----

DailyScoreChallengeRowServices DailyScoreChallengeRowServices::FromServiceLocator() {
    // The locale and the profile launcher are looked up now, the tournament configuration and the
    // local player's id each time they are asked for. A row can thus pick up a configuration that
    // arrives after it was created.
    DailyScoreChallengeRowServices services;
    services.Locale = ::ServiceLocator<Frameworks::Localization::ILocale>::Service();
    services.TournamentConfig =
        []() -> std::shared_ptr<GameServer::Common::Models::Configs::ScoreTournamentConfiguration> {
        auto configs = ::ServiceLocator<Online::ServerConfigController>::Service();
        return configs ? configs->GetTournamentConfig() : nullptr;
    };
    services.LocalPlayerId = [] { return LocalGameServerPlayerId(); };
    services.Profiles = ::ServiceLocator<PlayerProfile::IPlayerProfilePopupLauncher>::Service();
    return services;
}

// Members that are already set win, so services given to a row beforehand are kept and repeated
// calls change nothing that was found earlier.
void DailyScoreChallengeRowServices::FillFrom(const DailyScoreChallengeRowServices& other) {
    if (!Locale) Locale = other.Locale;
    if (!TournamentConfig) TournamentConfig = other.TournamentConfig;
    if (!LocalPlayerId) LocalPlayerId = other.LocalPlayerId;
    if (!Profiles) Profiles = other.Profiles;
}

void GUIDailyScoreChallengeSeasonLeaderboardElement::ResolveServices() {
    // Runs at each Refresh, so a service that was not there the first time is found by a later
    // one.
    m_services.FillFrom(DailyScoreChallengeRowServices::FromServiceLocator());
}

void GUIDailyScoreChallengeSeasonLeaderboardElement::Refresh(
    const std::shared_ptr<UI::Widgets::BaseInfiniteElementData>& data) {
    ResolveServices();
    // Data of another row type, or null, gives a null pointer here, and the row is then left as it
    // is.
    m_entryData = std::dynamic_pointer_cast<DailyScoreChallengeSeasonLeaderboardElementData>(data);
    if (!m_entryData) return;
    SetInfo();
    SetColours();
    if (m_entryData->Handler) {
        // The delegate holds an engine reference and tests it before use, since the press may come
        // after the row is gone. It must still return an operation, so it returns one that has
        // already finished.
        const Engine::Ref<GUIDailyScoreChallengeSeasonLeaderboardElement> self(this);
        UI::UIHelper::SetClickDelegate(m_entryData->Layer, m_avatarButton.Get(),
                                       [self]() -> std::shared_ptr<UI::UIOperation> {
                                           if (!self) return std::make_shared<UI::FinishedOperation>();
                                           return self->OnAvatarPressed();
                                       });
    }
}

// Position, score and reward are written before the player is tested, so a row whose player has
// not loaded still shows its numbers, with a score of 0 when the whole entry is missing.
void GUIDailyScoreChallengeSeasonLeaderboardElement::SetInfo() {
    if (!m_entryData) return;
    const std::shared_ptr<PlayerDailyScoreChallengeLeaderboardElement>& entry = m_entryData->Entry;
    const int32_t score = entry ? entry->Score : 0;
    auto number = [this](int32_t value) {
        return m_services.Locale ? m_services.Locale->ConvertNumberToString(value) : std::to_string(value);
    };
    // Position counts from 0 and the label from 1: Position 4 is written as "5".
    if (Engine::Widgets::Label* position = m_positionLabel.Get())
        position->SetText(std::to_string(m_entryData->Position + 1));
    if (Engine::Widgets::Label* xp = m_xpLabel.Get()) xp->SetText(number(score));
    if (Engine::Widgets::Label* reward = m_rewardAmount.Get()) {
        auto config = m_services.TournamentConfig ? m_services.TournamentConfig() : nullptr;
        // The reward depends on the place in the list and on the frame tier reached with the
        // score. Without a configuration the label is emptied, so that it cannot keep the reward
        // of data shown earlier.
        reward->SetText(
            config ? number(config->GetEagleCoinRewards(m_entryData->DataListIndex, config->GetFrameTierForXp(score)))
                   : std::string());
    }
    if (!entry || !entry->Player) {
        Engine::Debug::Log(NotLoaded);
        return;
    }
    if (Engine::Widgets::Label* name = m_nameLabel.Get()) name->SetText(entry->Player->Name.value_or(""));
}

bool GUIDailyScoreChallengeSeasonLeaderboardElement::IsEven() const {
    // Counts from 0, so the top row is even. It uses the list index and not the rank, which keeps
    // the stripes alternating when ranks repeat or have gaps.
    return m_entryData && m_entryData->DataListIndex % 2 == 0;
}

void GUIDailyScoreChallengeSeasonLeaderboardElement::SetColours() {
    if (!m_entryData) return;
    // The stripe colour is set first at each refresh; the local player's colour replaces it
    // further down. This order also removes the highlight when the row is given another player.
    if (Engine::Widgets::Sprite* background = m_background.Get())
        background->SetColor(IsEven() ? m_evenPosition : m_oddPosition);
    const std::shared_ptr<PlayerDailyScoreChallengeLeaderboardElement>& entry = m_entryData->Entry;
    if (!entry || !entry->Player) {
        Engine::Debug::Log(NotLoaded);
        return;
    }
    const std::string localId = m_services.LocalPlayerId ? m_services.LocalPlayerId() : std::string();
    // An empty local id means the local player is not known, and then no row is highlighted.
    const bool isLocal = !localId.empty() && entry->Player->PlayerId == localId;
    // Both cases set a colour, so the name and position labels lose the local player's colour when
    // the row changes hands.
    const Engine::Color text = isLocal ? m_isPlayerTextColour : m_isNotPlayerTextColour;
    if (isLocal) {
        if (Engine::Widgets::Sprite* background = m_background.Get()) background->SetColor(m_isPlayerColour);
    }
    if (Engine::Widgets::Label* position = m_positionLabel.Get()) position->SetColor(text);
    if (Engine::Widgets::Label* name = m_nameLabel.Get()) name->SetColor(text);
}

// Requires an entry, a player and a player id. If one is missing, the press is logged and answered
// with a finished operation, so the UI does not wait for a popup that will not open.
std::shared_ptr<UI::UIOperation> GUIDailyScoreChallengeSeasonLeaderboardElement::OnAvatarPressed() {
    const bool loaded = m_entryData && m_entryData->Entry && m_entryData->Entry->Player &&
                        m_entryData->Entry->Player->PlayerId.has_value();
    if (!loaded) {
        Engine::Debug::Log(NotLoaded);
        return std::make_shared<UI::FinishedOperation>();
    }
    auto op = std::make_shared<UI::AsyncOperation>();
    // The popup runs detached and the operation is returned at once. The id is copied into the
    // coroutine's parameter, so a later Refresh with other data does not change whose profile is
    // opened.
    Runtime::Forget(OpenProfilePopup(op, *m_entryData->Entry->Player->PlayerId));
    return op;
}

Runtime::Task<void> GUIDailyScoreChallengeSeasonLeaderboardElement::OpenProfilePopup(
    std::shared_ptr<UI::AsyncOperation> op, std::string playerId) {
    PlayerProfile::PlayerProfilePopupRequest request;
    request.PlayerId = std::move(playerId);
    request.Origin = Transform();
    // The request takes over the operation, which from here on is in the hands of the profile flow
    // and is not finished by this row.
    request.Operation = std::move(op);
    co_await ShowLobbyPlayerProfile(
        m_entryData ? m_entryData->Handler : Engine::Ref<GUIDailyScoreChallengeOverlayHandler>(), m_services.Profiles,
        std::move(request), "[GUIDailyScoreChallengeSeasonLeaderboardElement] ");
}

// Only plays the sound; the profile is opened by the delegate that Refresh binds to the avatar
// button.
void GUIDailyScoreChallengeSeasonLeaderboardElement::OnClick() { Audio::AudioManagerPort::PostEvent(ClickSound); }

// ---- top player ----

void GUIDailyScoreTopPlayer::Init(const GameServer::Common::Models::Tournaments::ScoreTournamentEntry&,
                                  const std::string& name, const std::string& highScore, const std::string& score) {
    // The texts arrive ready for display and are written unchanged; a label that is not set is
    // skipped.
    if (Engine::Widgets::Label* label = m_playerName.Get()) label->SetText(name);
    if (Engine::Widgets::Label* label = m_playerHighScore.Get()) label->SetText(highScore);
    if (Engine::Widgets::Label* label = m_playerScore.Get()) label->SetText(score);
}

}  // namespace Brask::Tezra::ScoreTournament
