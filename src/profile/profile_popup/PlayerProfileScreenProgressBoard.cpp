/*
 * Turns a player's record into the labels, picture and arena trophy of the profile board. Records
 * come from two sources, the local player controller or another player's user object, and are
 * first brought into one ProfileBoardPlayer so that the drawing code need not know which it was.
 * Initialize draws the player part; the arena part is drawn separately by ShowValidArenaData or
 * ShowMissingArenaData, and each of the two undoes what the other showed. These three resolve the
 * services themselves, so they can be called in whichever order the data arrives. Widgets not set
 * in the editor are skipped.
 */
#include "profile/profile_popup/PlayerProfileScreenProgressBoard.h"

#include <algorithm>
#include <utility>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/localization/ILocale.h"
#include "bootstrap/ports/flock/FlockPowerCalculators.h"
#include "commons/system/ServiceLocator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Widget.h"
#include "platform/widgets/CostumeStars.h"
#include "player/controller/PlayerController.h"
#include "player/controller/SocialManager.h"
#include "player/document/PlayerProgress.h"
#include "profile/profile_popup/GUIPhotoOrAvatarWidget.h"
#include "runtime/text/Format.h"
#include "ui/core/SerializableType.h"
#include "ui/widgets/GUIHelper.h"

namespace Brask::Tezra::Profile {

using GameServer::Common::Models::Clans::RoleType;

namespace {

void SetText(const Engine::Ref<Engine::Widgets::Label>& label, const std::string& text) {
    if (Engine::Widgets::Label* l = label.Get()) l->SetText(text);
}

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(active);
}

// A badge the player has never earned has no entry in the map and counts as 0.
int32_t BadgeCount(const ProfileBoardPlayer& player, const char* key) {
    auto found = player.Badges.find(key);
    return found == player.Badges.end() ? 0 : found->second;
}

// A user without a player id gets an empty one, and a user without progress gets no badges. The
// social id is carried over here, so another player's photo can be shown.
ProfileBoardPlayer FromUser(const Player::TEZRAUser& user) {
    ProfileBoardPlayer data;
    data.PlayerId = user.PlayerId.value_or(std::string());
    data.Name = user.Name();
    data.FacebookId = user.FacebookId();
    data.AvatarId = user.AvatarId();
    data.FrameXp = user.FrameXp();
    data.LastSeason = user.LastSeason();
    if (user.Progress)
        for (const auto& [key, count] : user.Progress->Badges) data.Badges[key] = count;
    return data;
}

}  // namespace

// Without a controller the result keeps its defaults, so callers have to cope with an empty id and
// name.
ProfileBoardPlayer LocalProfileBoardPlayer() {
    // The controller keeps no social id: the local picture is the chosen avatar.
    ProfileBoardPlayer data;
    auto player = ::ServiceLocator<Player::PlayerController>::Service();
    if (!player) return data;
    data.PlayerId = player->PlayerId();
    data.Name = player->GetName().value_or(std::string());
    data.AvatarId = player->AvatarId();
    data.FrameXp = player->FrameXp();
    data.LastSeason = player->LastSeason();
    if (auto progress = player->GetProgress())
        for (const auto& [key, count] : progress->Badges) data.Badges[key] = count;
    return data;
}

// An empty clan name means no clan, and the role is then ignored. Otherwise the translated pattern
// receives the rank as its first argument and the shortened clan name as its second, an order the
// translations rely on.
std::string ProfileClanText(const std::function<std::string(const std::string&)>& localize, RoleType role,
                            const std::string& clanName, int32_t maxCharacters) {
    if (clanName.empty()) return localize("Profile-No-Clan");
    const std::string rank = localize("Clan-Rank-" + ToString(role));
    return Runtime::Format(localize("Clan-Player-Profile-Member-Of"), rank,
                           UI::GUIHelper::ShortenLongText(clanName, maxCharacters, true));
}

// Fills the empty slots once. Localization and locale are fetched here and kept, so they must be
// registered before the first call; the player and power lookups are repeated at each use.
void PlayerProfileScreenProgressBoard::Resolve() {
    if (m_resolved) return;
    m_resolved = true;
    if (!m_services.Localize) {
        auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
        m_services.Localize = [localization](const std::string& key) {
            return localization ? localization->Get(key) : key;
        };
    }
    if (!m_services.FormatNumber) {
        auto locale = ::ServiceLocator<Frameworks::Localization::ILocale>::Service();
        m_services.FormatNumber = [locale](int32_t number) {
            return locale ? locale->ConvertNumberToString(number) : std::to_string(number);
        };
    }
    if (!m_services.LocalPlayer) m_services.LocalPlayer = &LocalProfileBoardPlayer;
    if (!m_services.IsCoppaProtected) {
        m_services.IsCoppaProtected = [] {
            auto player = ::ServiceLocator<Player::PlayerController>::Service();
            return player && player->IsCoppaProtected();
        };
    }
    // By default no backend id is known, so Initialize then treats only a missing user as the
    // local player for flock power.
    if (!m_services.LocalBackendPlayerId) m_services.LocalBackendPlayerId = [] { return std::optional<std::string>(); };
    if (!m_services.FlockPower) {
        // Other players' decks need the flock's own calculator factory; the port gives the local deck.
        m_services.FlockPower = [](const std::shared_ptr<Player::TEZRAUser>&,
                                   const std::shared_ptr<Hatchlings::IHatchlingScoreMultiplierProvider>&,
                                   bool) -> int32_t {
            auto factory = ::ServiceLocator<Flock::IFlockPowerCalculatorFactory>::Service();
            auto calculator = factory ? factory->CreateTotalFlockPowerCalculator() : nullptr;
            return calculator ? calculator->Calculate() : 0;
        };
    }
    if (!m_services.AvatarIdForPlayer) {
        m_services.AvatarIdForPlayer = [](const std::string& playerId) {
            return Player::TEZRAUser::GetAvatarIdForPlayer(playerId);
        };
    }
}

// Gives the key back while no localizer is set, so it also works before Resolve.
std::string PlayerProfileScreenProgressBoard::Localize(const std::string& key) const {
    return m_services.Localize ? m_services.Localize(key) : key;
}

// A null user means the local player. The role and clan are taken as given and not read from the
// user.
void PlayerProfileScreenProgressBoard::Initialize(
    const std::shared_ptr<Player::TEZRAUser>& user, std::optional<RoleType> role,
    const std::optional<ProfileBoardClan>& clan,
    std::shared_ptr<Hatchlings::IHatchlingScoreMultiplierProvider> hatchling) {
    Resolve();
    const ProfileBoardPlayer local = m_services.LocalPlayer();
    // A user whose id equals the local one is drawn from the controller's data, not from the
    // passed record. With local id p7, user p7 shows the local data and user p8 shows its own. An
    // absent id compares as empty, so it matches a local player that has no id either.
    const bool otherUser = user && user->PlayerId.value_or(std::string()) != local.PlayerId;
    ProfileBoardPlayer shown = otherUser ? FromUser(*user) : local;
    // Replaced before the picture and labels are drawn, so the fallback name goes through the same
    // shortening as a real one.
    if (shown.Name.empty()) shown.Name = Localize("Nickname-Message");

    if (GUIPhotoOrAvatarWidget* picture = m_photoOrAvatar.Get()) {
        picture->SetUserImage(shown.FacebookId, shown.AvatarId, m_services.AvatarIdForPlayer(shown.PlayerId));
        picture->SetFrame(std::string(), shown.FrameXp, shown.LastSeason, false);
    }
    SetText(m_playerNameLabel, UI::GUIHelper::ShortenLongText(shown.Name, m_maxCharactersInName, true));

    SetText(m_goldBadgesLabel, m_services.FormatNumber(BadgeCount(shown, kGoldBadge)));
    SetText(m_silverBadgesLabel, m_services.FormatNumber(BadgeCount(shown, kSilverBadge)));
    SetText(m_bronzeBadgesLabel, m_services.FormatNumber(BadgeCount(shown, kBronzeBadge)));
    // Fits the background to the widest badge number plus a fixed 105. Widths of 30, 42 and 28
    // give 147; a label that is not set counts as 0. This has to follow the three SetText calls,
    // as the widths depend on the new numbers.
    if (Engine::Widgets::Widget* background = m_background.Get()) {
        int32_t widest = 0;
        for (const auto* label : {&m_goldBadgesLabel, &m_silverBadgesLabel, &m_bronzeBadgesLabel})
            if (Engine::Widgets::Label* l = label->Get()) widest = std::max(widest, l->Width());
        background->SetWidth(widest + 105);
    }

    // A protected player sees the no-clan text even when a clan was passed, because the name is
    // emptied here. The default check asks about the local player, not about the one shown.
    const std::string clanName = clan && !m_services.IsCoppaProtected() ? clan->Name : std::string();
    if (m_clanLabel.Get() != nullptr)
        SetText(m_clanLabel, ProfileClanText(m_services.Localize, role.value_or(RoleType::Member), clanName,
                                             m_maxCharactersInClanName));

    if (m_flockPowerLabel.Get() != nullptr) {
        const std::optional<std::string> backendId = m_services.LocalBackendPlayerId();
        // This is a separate test from otherUser above: it compares with the backend id, not with
        // the controller's player id. A user without an id never matches, since an empty optional
        // is unequal to every string.
        const bool countsAsLocal = user && backendId && user->PlayerId == *backendId;
        const bool isLocalPlayer = countsAsLocal || !user;
        SetText(m_flockPowerLabel, Localize("Flock-Power"));
        SetText(m_flockPowerNumber, std::to_string(m_services.FlockPower(user, hatchling, isLocalPlayer)));
    }
}

void PlayerProfileScreenProgressBoard::ShowElements(bool power, bool league, bool clans) {
    SetActive(m_flockPowerContainer, power);
    SetActive(m_arenaNameContainer, league);
    SetActive(m_clanInfoContainer, clans);
}

// Walks from the last child to the first, so the indices still to come stay valid even if a
// destroyed child leaves the parent at once: with three children it takes 2, 1, 0.
void PlayerProfileScreenProgressBoard::ClearTrophy() {
    Engine::Transform* parent = m_trophyParent.Get();
    if (parent == nullptr) return;
    for (int32_t i = parent->ChildCount() - 1; i >= 0; --i) Engine::Object::Destroy(parent->GetChild(i)->GameObject());
}

// The trophy and the stars are updated only when the trophy parent is set; the rating and title
// are written regardless.
void PlayerProfileScreenProgressBoard::ShowValidArenaData(const ProfileBoardLeague& league, int32_t leagueRank,
                                                          const std::string& skillRating) {
    Resolve();
    if (Engine::Widgets::Label* noData = m_noTrophyDataLabel.Get()) noData->GameObject()->SetActive(false);
    if (Engine::Transform* parent = m_trophyParent.Get()) {
        // The old trophy goes first, or a second call would stack a new one on top of it. This
        // also leaves the place empty when the league has no trophy asset.
        ClearTrophy();
        if (league.TrophyAsset != nullptr) {
            Engine::GameObject* trophy =
                Engine::Object::Instantiate(league.TrophyAsset, parent->Position(), parent->Rotation());
            // Taken from the asset and applied after SetParent, so the trophy ends with the
            // asset's own local scale whatever the reparenting did to it.
            const Engine::Vector3 scale = league.TrophyAsset->Transform()->LocalScale();
            trophy->Transform()->SetParent(parent, true);
            trophy->Transform()->SetLocalScale(scale);
        }
        if (Platform::Widgets::CostumeStars* stars = m_stars.Get()) {
            stars->GameObject()->SetActive(league.MmrWithStars);
            // The rank counts from 0 while the stars count from 1: rank 0 fills one star, rank 2
            // fills three.
            if (league.MmrWithStars) stars->FillStars(leagueRank + 1);
        }
    }
    SetSkillRatingLabel(skillRating);
    // The league name becomes part of the localization key: Gold looks up Arena-League-Name-Gold.
    // The translated word for league goes on a second line.
    SetText(m_arenaLeagueTitle, Localize(Runtime::Format("Arena-League-Name-{0}", league.LeagueName)) + "\n" +
                                    Localize("Arena-Leaderboard-Tab-League"));
}

// Reverses ShowValidArenaData: the no-data label comes on, trophy and stars go, and a dash stands
// in for the rating, so nothing of an earlier league stays visible.
void PlayerProfileScreenProgressBoard::ShowMissingArenaData() {
    Resolve();
    if (Engine::Widgets::Label* noData = m_noTrophyDataLabel.Get()) noData->GameObject()->SetActive(true);
    if (m_trophyParent.Get() != nullptr) {
        ClearTrophy();
        if (Platform::Widgets::CostumeStars* stars = m_stars.Get()) stars->GameObject()->SetActive(false);
    }
    SetSkillRatingLabel("-");
    SetText(m_arenaLeagueTitle, Localize("Arena-League-Status-User-Profile"));
}

void PlayerProfileScreenProgressBoard::SetSkillRatingLabel(const std::string& text) {
    SetText(m_skillRatingLabel, text);
}

void RegisterProfileBoardComponents() {
    Engine::ComponentRegistry::Register<PlayerProfileScreenProgressBoard>("PlayerProfileScreenProgressBoard");
    (void)UI::TypeRef::Of<PlayerProfileScreenProgressBoard>();
}

}  // namespace Brask::Tezra::Profile
