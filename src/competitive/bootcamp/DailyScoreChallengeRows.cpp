/*
 * Builds leaderboard records from server entries and binds them to the player and clan rows on
 * screen. A player record needs an asynchronous lookup of the player by id, while a clan record is
 * built at once because its entry already carries the clan. The list hands a record to a row
 * through Refresh, which keeps the data for later presses, fills the labels and picks the colours.
 * Rows colour the local player or clan specially and the others by odd or even position. Positions
 * are stored from zero up and printed with one added.
 */
#include "competitive/bootcamp/DailyScoreChallengeRows.h"

#include <utility>

#include "bootstrap/localization/ILocale.h"
#include "commons/system/ServiceLocator.h"
#include "competitive/bootcamp/DailyScoreChallengeFrame.h"
#include "competitive/bootcamp/DailyScoreChallengeLobbyState.h"
#include "engine/Debug.h"
#include "player/account/BackendPlayerController.h"
#include "player/account/ProfileHelpers.h"
#include "rewards/core/RewardExtensions.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/FireAndForget.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/audio/AudioManagerPort.h"

namespace Brask::Tezra::ScoreTournament {

namespace {

using PublicPlayer = GameServer::Common::Models::Players::PublicPlayer;
using RewardSource = GameServer::Common::Models::Rewards::RewardSource;

// After this call both functions are set, so the record builders call them without testing. A
// function supplied by the caller is kept.
void FillRowServices(DailyScoreLeaderboardExtensions::Services& services) {
    if (!services.FetchPlayer) {
        services.FetchPlayer = [](std::string id) { return DailyScoreChallengeHelper::GetCachedPlayer(std::move(id)); };
    }
    if (!services.ToReward) {
        services.ToReward = [](const GameServer::Common::Models::Rewards::Reward& reward, RewardSource source) {
            return Rewards::RewardExtensions::ToNewReward(reward, source);
        };
    }
}

// The cached player; a failed fetch (already logged by the helper) faults the row with its line.
Runtime::Task<std::optional<PublicPlayer>> RowPlayer(const DailyScoreLeaderboardExtensions::Services& services,
                                                     std::string playerId) {
    // The services come in by reference, so they must outlive the await. The builders hold them in
    // their own coroutine frame and await this task directly, which guarantees it.
    bool cancelled = false;
    std::optional<PublicPlayer> player;
    try {
        // The id is copied rather than moved because the error text below still needs it.
        player = co_await services.FetchPlayer(playerId);
    } catch (const Runtime::OperationCanceledException&) {
        // Only a cancellation is translated into the row's own error, and other exceptions pass
        // through as they are. An empty result is no failure: it is returned, and the record then
        // has no player.
        cancelled = true;
    }
    if (cancelled) {
        throw Runtime::InvalidOperationException("Failed to fetch player with Id: " + playerId + " from the cache");
    }
    co_return player;
}

// Without a locale the number is written as plain digits, so a row can still be filled.
std::string RowNumber(const std::shared_ptr<Frameworks::Localization::ILocale>& locale, int32_t value) {
    return locale ? locale->ConvertNumberToString(value) : std::to_string(value);
}

// These helpers skip a widget that is not set in the scene, so the Refresh methods can address
// every label and sprite without testing each one.
void Colour(const Engine::Ref<Engine::Widgets::Sprite>& sprite, Engine::Color colour) {
    if (Engine::Widgets::Sprite* shown = sprite.Get()) shown->SetColor(colour);
}
void Colour(const Engine::Ref<Engine::Widgets::Label>& label, Engine::Color colour) {
    if (Engine::Widgets::Label* shown = label.Get()) shown->SetColor(colour);
}
void Text(const Engine::Ref<Engine::Widgets::Label>& label, std::string text) {
    if (Engine::Widgets::Label* shown = label.Get()) shown->SetText(std::move(text));
}

}  // namespace

// ---- records ----

std::shared_ptr<ClanDailyScoreChallengeLeaderboardElement> DailyScoreLeaderboardExtensions::CreateLeaderboardElement(
    const GameServer::Common::Models::Tournaments::ScoreTournamentClanLeaderboardEntry& entry) {
    auto element = std::make_shared<ClanDailyScoreChallengeLeaderboardElement>();
    element->Clan = entry.Clan;
    element->ClanId = entry.ClanId;
    element->Position = entry.Position;
    // The clan's score is its season xp; there is no separate attempt to read from as in the
    // tournament records.
    element->Score = entry.SeasonXp;
    return element;
}

Runtime::Task<std::shared_ptr<PlayerDailyScoreChallengeLeaderboardElement>>
DailyScoreLeaderboardExtensions::CreateLeaderboardElementAsync(
    GameServer::Common::Models::Tournaments::ScoreTournamentEntry entry, Services services) {
    // The services were passed by value, so the defaults go into this coroutine's own copy and the
    // caller's stay untouched.
    FillRowServices(services);
    std::optional<PublicPlayer> player = co_await RowPlayer(services, entry.PlayerId());
    auto element = std::make_shared<PlayerDailyScoreChallengeLeaderboardElement>();
    element->Player = std::move(player);
    // An entry without an attempt still gives a record, with position and score 0.
    element->Position = entry.Attempt ? entry.Attempt->PlayerPosition : 0;
    element->Score = entry.Attempt ? entry.Attempt->PlayerScore : 0;
    element->Reward = services.ToReward(entry.Reward(), RewardSource::DailyScoreTournament);
    element->RewardIsMultiplied = false;
    co_return element;
}

Runtime::Task<std::shared_ptr<PlayerDailyScoreChallengeLeaderboardElement>>
DailyScoreLeaderboardExtensions::CreateLeaderboardElementAsync(
    GameServer::Common::Models::Tournaments::LocalScoreTournamentEntry entry, Services services) {
    FillRowServices(services);
    std::optional<PublicPlayer> player = co_await RowPlayer(services, entry.PlayerId());
    auto element = std::make_shared<PlayerDailyScoreChallengeLeaderboardElement>();
    element->Player = std::move(player);
    element->Position = entry.Attempt ? entry.Attempt->PlayerPosition : 0;
    element->Score = entry.Attempt ? entry.Attempt->PlayerScore : 0;
    // The reward belongs to the attempt here and may be absent. It then stays null, and the row
    // shows an empty reward label.
    if (entry.Attempt && entry.Attempt->Reward)
        element->Reward = services.ToReward(*entry.Attempt->Reward, RewardSource::DailyScoreTournament);
    const std::optional<int32_t> multiplier = entry.Attempt ? entry.Attempt->RewardMultiplier : std::nullopt;
    // Only a multiplier above 1 counts: 2 turns the flag on, while 1 or no value leaves it off.
    element->RewardIsMultiplied = multiplier.has_value() && *multiplier > 1;
    co_return element;
}

Runtime::Task<std::shared_ptr<PlayerDailyScoreChallengeLeaderboardElement>>
DailyScoreLeaderboardExtensions::CreateLeaderboardElementAsync(
    GameServer::Common::Models::Tournaments::ScoreTournamentSeasonEntry entry, int32_t index, Services services) {
    FillRowServices(services);
    std::optional<PublicPlayer> player = co_await RowPlayer(services, entry.PlayerId());
    auto element = std::make_shared<PlayerDailyScoreChallengeLeaderboardElement>();
    element->Player = std::move(player);
    // The position is the index given by the caller, not a value from the entry. No reward is set
    // either, so the reward label stays empty for season rows.
    element->Position = index;
    element->Score = entry.SeasonXp;
    co_return element;
}

// ---- player row ----

void GUIDailyScoreChallengeLeaderboardElement::Refresh(
    const std::shared_ptr<UI::Widgets::BaseInfiniteElementData>& data) {
    m_services.FillFrom(DailyScoreChallengeRowServices::FromServiceLocator());
    // Data of another type becomes null and the row returns early, leaving its widgets as they
    // were. The data is kept in the member because a press on the avatar reads it long after this
    // call.
    m_data = std::dynamic_pointer_cast<DailyScoreChallengeLeaderboardElementData>(data);
    if (!m_data || !m_data->Entry) return;
    const PlayerDailyScoreChallengeLeaderboardElement& entry = *m_data->Entry;
    // The stored position counts from zero here, so 0 is printed as 1. Unlike the score, it does
    // not go through the locale.
    Text(m_positionLabel, std::to_string(entry.Position + 1));
    Text(m_scoreLabel, RowNumber(m_services.Locale, entry.Score));
    // Writing an empty text when there is no reward clears the amount left by a previous binding
    // of the same row.
    Text(m_rewardLabel, entry.Reward ? RowNumber(m_services.Locale, entry.Reward->Amount()) : std::string());
    if (entry.Player) {
        Text(m_nameLabel, entry.Player->Name.value_or(""));
    } else {
        Engine::Debug::Log(NotLoaded);
    }
    SetColours(entry);
    // The flag is passed on in both cases, so a glow switched on for an earlier entry is switched
    // off again.
    if (SetCoinGlowVisibility) SetCoinGlowVisibility(entry.RewardIsMultiplied);
    if (m_data->Handler) {
        // The click delegate may fire after the row is destroyed, so it tests a Ref and answers
        // with an already finished operation if the row is gone.
        const Engine::Ref<GUIDailyScoreChallengeLeaderboardElement> self(this);
        UI::UIHelper::SetClickDelegate(m_data->Layer, m_avatarButton.Get(),
                                       [self]() -> std::shared_ptr<UI::UIOperation> {
                                           if (!self) return std::make_shared<UI::FinishedOperation>();
                                           return self->OnAvatarPressed();
                                       });
    }
}

void GUIDailyScoreChallengeLeaderboardElement::SetColours(const PlayerDailyScoreChallengeLeaderboardElement& entry) {
    if (!entry.Player) {
        Engine::Debug::Log(NotLoaded);
        return;
    }
    const std::string localId = m_services.LocalPlayerId ? m_services.LocalPlayerId() : std::string();
    // An empty local id is ruled out first. Otherwise a player whose id is an empty text would
    // match it and be coloured as the local one.
    const bool isLocal = !localId.empty() && entry.Player->PlayerId == localId;
    Engine::Color text = m_isNotPlayerTextColour;
    if (isLocal) {
        Colour(m_backgroundLeft, m_isPlayerLeftColour);
        Colour(m_backgroundRight, m_isPlayerRightColour);
        text = m_isPlayerTextColour;
    } else {
        // Parity is taken from the stored position, not the printed one. The row printed as 1 has
        // position 0 and gets the even colours, and the row printed as 2 gets the odd ones.
        const bool odd = entry.Position % 2 != 0;
        Colour(m_backgroundLeft, odd ? m_oddPositionLeftColour : m_evenPositionLeftColour);
        Colour(m_backgroundRight, odd ? m_oddPositionRightColour : m_evenPositionRightColour);
    }
    Colour(m_positionLabel, text);
    Colour(m_nameLabel, text);
    Colour(m_scoreLabel, text);
}

std::shared_ptr<UI::UIOperation> GUIDailyScoreChallengeLeaderboardElement::OnAvatarPressed() {
    // Every link down to the id is tested here, since the code below dereferences the whole chain.
    // A press on a row that is not loaded finishes at once.
    const bool loaded = m_data && m_data->Entry && m_data->Entry->Player && m_data->Entry->Player->PlayerId.has_value();
    if (!loaded) {
        Engine::Debug::Log(NotLoaded);
        return std::make_shared<UI::FinishedOperation>();
    }
    auto op = std::make_shared<UI::AsyncOperation>();
    // The id is passed as a copy because the task is detached and the row may be bound to another
    // entry while the popup is still open.
    Runtime::Forget(OpenProfilePopup(op, *m_data->Entry->Player->PlayerId));
    return op;
}

Runtime::Task<void> GUIDailyScoreChallengeLeaderboardElement::OpenProfilePopup(std::shared_ptr<UI::AsyncOperation> op,
                                                                               std::string playerId) {
    PlayerProfile::PlayerProfilePopupRequest request;
    request.PlayerId = std::move(playerId);
    request.Origin = Transform();
    // The operation returned to the presser travels in the request, so the popup code holds the
    // same object the UI is waiting on.
    request.Operation = std::move(op);
    request.HideAdvisoryBirdIfVisible = true;
    // The handler comes from the row's current data, with an empty Ref when there is none. The
    // last argument is the prefix that names this row type.
    co_await ShowLobbyPlayerProfile(m_data ? m_data->Handler : Engine::Ref<GUIDailyScoreChallengeOverlayHandler>(),
                                    m_services.Profiles, std::move(request),
                                    "[GUIDailyScoreChallengeLeaderboardElement] ");
}

void GUIDailyScoreChallengeLeaderboardElement::OnClick() { Audio::AudioManagerPort::PostEvent(ClickSound); }

// ---- clan row ----

GUIDailyScoreChallengeClanLeaderboardElement::Services
GUIDailyScoreChallengeClanLeaderboardElement::Services::FromServiceLocator() {
    Services services;
    services.Locale = ::ServiceLocator<Frameworks::Localization::ILocale>::Service();
    // Evaluated at each refresh, so joining or leaving a clan shows the next time the row is
    // bound. No backend, no clan or no player all give an empty result, which matches no row.
    services.LocalClanId = []() -> std::optional<Runtime::Guid> {
        auto backend = ::ServiceLocator<Player::BackendPlayers::BackendPlayerController>::Service();
        if (!backend || !backend->HasClan() || !backend->Player()) return std::nullopt;
        return backend->Player()->ClanId;
    };
    return services;
}

void GUIDailyScoreChallengeClanLeaderboardElement::Refresh(
    const std::shared_ptr<UI::Widgets::BaseInfiniteElementData>& data) {
    const Services located = Services::FromServiceLocator();
    if (!m_services.Locale) m_services.Locale = located.Locale;
    if (!m_services.LocalClanId) m_services.LocalClanId = located.LocalClanId;
    m_data = std::dynamic_pointer_cast<DailyScoreChallengeClanLeaderboardElementData>(data);
    if (!m_data || !m_data->Entry) return;
    const ClanDailyScoreChallengeLeaderboardElement& entry = *m_data->Entry;
    // The clan row takes its position from the list data, not from the Position in the record, and
    // prints 0 as 1.
    Text(m_positionLabel, std::to_string(m_data->Position + 1));

    std::string name;
    // These values stand when the record has no clan: an empty name, 0 members, the tag "(#1)" and
    // the sprite "clan_badge_1". Every widget is thus rewritten, and nothing remains from the clan
    // shown before.
    int32_t members = 0;
    int32_t tag = 1;
    int32_t banner = 1;
    if (entry.Clan) {
        name = entry.Clan->Name;
        members = entry.Clan->MembersCount();
        tag = entry.Clan->Tag;
        banner = entry.Clan->Banner;
    }
    Text(m_nameLabel, name);
    Text(m_tagLabel, "(#" + std::to_string(tag) + ")");
    // The tag is placed right behind the name, so this must run after the name text is set,
    // because the printed width depends on it. With the name at x 10 and a printed width of 80,
    // the tag goes to 90 plus TagSpacing. Only x changes; the tag keeps its own height and depth.
    if (Engine::Widgets::Label* tagLabel = m_tagLabel.Get()) {
        if (Engine::Widgets::Label* nameLabel = m_nameLabel.Get()) {
            Engine::Vector3 position = tagLabel->Transform()->LocalPosition();
            position.x = nameLabel->Transform()->LocalPosition().x + nameLabel->PrintedSize().x + TagSpacing;
            tagLabel->Transform()->SetLocalPosition(position);
        }
    }
    Text(m_pointsLabel, RowNumber(m_services.Locale, entry.Score));
    // Shows the count against the limit, so 12 members give "12/" followed by MaxMembers, both
    // formatted by the locale.
    Text(m_memberCountLabel, RowNumber(m_services.Locale, members) + "/" + RowNumber(m_services.Locale, MaxMembers));
    if (Engine::Widgets::Sprite* badge = m_clanBadge.Get())
        badge->SetSpriteName("clan_badge_" + std::to_string(banner));

    const std::optional<Runtime::Guid> localClan = m_services.LocalClanId ? m_services.LocalClanId() : std::nullopt;
    // The optional is tested before it is dereferenced, so a player without a clan never has a row
    // marked as their own.
    const bool isOwn = localClan.has_value() && *localClan == entry.ClanId;
    if (isOwn) {
        Colour(m_backgroundLeft, m_isPlayerLeftColour);
        Colour(m_backgroundRight, m_isPlayerRightColour);
    } else {
        // Uses the same list position as the printed number, so the stripes alternate in step with
        // the visible order.
        const bool odd = m_data->Position % 2 != 0;
        Colour(m_backgroundLeft, odd ? m_oddPositionLeftColour : m_evenPositionLeftColour);
        Colour(m_backgroundRight, odd ? m_oddPositionRightColour : m_evenPositionRightColour);
    }
    const Engine::Color text = isOwn ? m_isPlayerClanTextColour : m_isNotPlayerClanTextColour;
    Colour(m_positionLabel, text);
    Colour(m_nameLabel, text);
    Colour(m_memberCountLabel, text);
    // The tag has its own pair of colours, which sets it apart from the name it follows.
    Colour(m_tagLabel, isOwn ? m_isPlayerClanTextColourTag : m_isNotPlayerClanTextColourTag);

    // Set on every complete refresh, as this row needs no handler. The Ref covers a press that
    // arrives after the row has been destroyed.
    const Engine::Ref<GUIDailyScoreChallengeClanLeaderboardElement> self(this);
    UI::UIHelper::SetClickDelegate(m_data->Layer, m_clanButton.Get(), [self]() -> std::shared_ptr<UI::UIOperation> {
        if (!self) return std::make_shared<UI::FinishedOperation>();
        return self->OnClanPressed();
    });
}

std::shared_ptr<UI::UIOperation> GUIDailyScoreChallengeClanLeaderboardElement::OnClanPressed() {
    return std::make_shared<UI::FinishedOperation>();
}

}  // namespace Brask::Tezra::ScoreTournament
