#pragma once
// The upper block of the player profile popup: name, framed picture, flock power, arena badges,
// arena league with trophy and skill rating, and clan membership of the shown player (another
// user) or of the local player.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "platform/widgets/CostumeStars.h"
#include "profile/profile_popup/GUIPhotoOrAvatarWidget.h"
#include "server/model/clans/ClanLeague.h"

namespace Brask::Tezra::Player {
class TEZRAUser;
}
namespace Brask::Tezra::Hatchlings {
class IHatchlingScoreMultiplierProvider;
}

namespace Brask::Tezra::Profile {

// Who the board shows.
struct ProfileBoardPlayer {
    std::string PlayerId;
    std::string Name;
    std::string FacebookId;
    int32_t AvatarId = 0;
    int32_t FrameXp = 0;
    int32_t LastSeason = 0;
    // The progress record's badge counts by key.
    std::map<std::string, int32_t> Badges;
};

// The local player as the service locator's player controller knows it (empty without one).
ProfileBoardPlayer LocalProfileBoardPlayer();

// The clan of the shown player.
struct ProfileBoardClan {
    std::string Name;
};

// The league of an arena player as the board draws it.
struct ProfileBoardLeague {
    // The trophy template; none draws no trophy.
    Engine::GameObject* TrophyAsset = nullptr;
    bool MmrWithStars = false;
    // The league's enumeration name ("Vanilla", "Bronze", ...).
    std::string LeagueName;
};

class PlayerProfileScreenProgressBoard : public KXBehaviour {
public:
    static constexpr const char* kGoldBadge = "PVPArenaGoldBadge";
    static constexpr const char* kSilverBadge = "PVPArenaSilverBadge";
    static constexpr const char* kBronzeBadge = "PVPArenaBronzeBadge";

    // What the board reads; each left empty is the service locator's at first use.
    struct Services {
        std::function<std::string(const std::string& key)> Localize;
        std::function<std::string(int32_t number)> FormatNumber;
        // The local player as the player controller knows it.
        std::function<ProfileBoardPlayer()> LocalPlayer;
        // The local player is under child-privacy protection.
        std::function<bool()> IsCoppaProtected;
        // The player id of the local game-server record; none without one.
        std::function<std::optional<std::string>()> LocalBackendPlayerId;
        // The total flock power of the local player's selected deck (`isLocalPlayer`) or of the user's deck.
        std::function<int32_t(const std::shared_ptr<Player::TEZRAUser>& user,
                              const std::shared_ptr<Hatchlings::IHatchlingScoreMultiplierProvider>& hatchling,
                              bool isLocalPlayer)>
            FlockPower;
        // The avatar a player without a chosen one shows.
        std::function<int32_t(const std::string& playerId)> AvatarIdForPlayer;
    };
    void SetServices(Services services) { m_services = std::move(services); }

    // `user` none or the local player: the local player's data. `role` none counts as a member.
    void Initialize(const std::shared_ptr<Player::TEZRAUser>& user,
                    std::optional<GameServer::Common::Models::Clans::RoleType> role,
                    const std::optional<ProfileBoardClan>& clan,
                    std::shared_ptr<Hatchlings::IHatchlingScoreMultiplierProvider> hatchling);
    void ShowElements(bool power, bool league, bool clans);
    void ShowValidArenaData(const ProfileBoardLeague& league, int32_t leagueRank, const std::string& skillRating);
    void ShowMissingArenaData();
    void SetSkillRatingLabel(const std::string& text);
    void SetClanBadge(int32_t /*badgeId*/) {}

    // Set in the editor.
    Engine::Ref<Engine::Widgets::Label> m_playerNameLabel;
    Engine::Ref<Engine::Widgets::Label> m_flockPowerLabel;
    Engine::Ref<Engine::Widgets::Label> m_flockPowerNumber;
    Engine::Ref<Engine::Widgets::Label> m_clanLabel;
    Engine::Ref<Engine::Widgets::Label> m_arenaNameLabel;
    Engine::Ref<GUIPhotoOrAvatarWidget> m_photoOrAvatar;
    int32_t m_maxCharactersInName = 32;
    int32_t m_maxCharactersInClanName = 15;
    Engine::Ref<Engine::Widgets::Label> m_goldBadgesLabel;
    Engine::Ref<Engine::Widgets::Label> m_silverBadgesLabel;
    Engine::Ref<Engine::Widgets::Label> m_bronzeBadgesLabel;
    Engine::Ref<Engine::Widgets::Widget> m_background;
    Engine::Ref<Engine::GameObject> m_clanInfoContainer;
    Engine::Ref<Engine::GameObject> m_flockPowerContainer;
    Engine::Ref<Engine::GameObject> m_arenaNameContainer;
    Engine::Ref<Engine::GameObject> m_skillRatingRoot;
    Engine::Ref<Engine::Transform> m_trophyParent;
    Engine::Ref<Platform::Widgets::CostumeStars> m_stars;
    Engine::Ref<Engine::Widgets::Label> m_skillRatingLabel;
    Engine::Ref<Engine::Widgets::Label> m_arenaLeagueTitle;
    Engine::Ref<Engine::Widgets::Label> m_noTrophyDataLabel;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_playerNameLabel", s.m_playerNameLabel);
        v("m_flockPowerLabel", s.m_flockPowerLabel);
        v("m_flockPowerNumber", s.m_flockPowerNumber);
        v("m_clanLabel", s.m_clanLabel);
        v("m_arenaNameLabel", s.m_arenaNameLabel);
        v("m_photoOrAvatar", s.m_photoOrAvatar);
        v("m_maxCharactersInName", s.m_maxCharactersInName);
        v("m_maxCharactersInClanName", s.m_maxCharactersInClanName);
        v("m_goldBadgesLabel", s.m_goldBadgesLabel);
        v("m_silverBadgesLabel", s.m_silverBadgesLabel);
        v("m_bronzeBadgesLabel", s.m_bronzeBadgesLabel);
        v("m_background", s.m_background);
        v("m_clanInfoContainer", s.m_clanInfoContainer);
        v("m_flockPowerContainer", s.m_flockPowerContainer);
        v("m_arenaNameContainer", s.m_arenaNameContainer);
        v("m_skillRatingRoot", s.m_skillRatingRoot);
        v("m_trophyParent", s.m_trophyParent);
        v("m_stars", s.m_stars);
        v("m_skillRatingLabel", s.m_skillRatingLabel);
        v("m_arenaLeagueTitle", s.m_arenaLeagueTitle);
        v("m_noTrophyDataLabel", s.m_noTrophyDataLabel);
    }

private:
    void Resolve();
    std::string Localize(const std::string& key) const;
    void ClearTrophy();

    Services m_services;
    bool m_resolved = false;
};

// The clan line: "Profile-No-Clan" without a clan name, else "Clan-Player-Profile-Member-Of" with
// the localised rank and the clan name shortened to `maxCharacters` with an ellipsis.
std::string ProfileClanText(const std::function<std::string(const std::string&)>& localize,
                            GameServer::Common::Models::Clans::RoleType role, const std::string& clanName,
                            int32_t maxCharacters);

void RegisterProfileBoardComponents();

}  // namespace Brask::Tezra::Profile
