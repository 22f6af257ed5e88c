#pragma once
// Two small widgets of the clan views: GUIClanAvatar shows a player's picture and season frame
// from whichever record a view holds, and GUIClanPlayerProfileBar is the lobby's bar with the
// local player's name, picture and total flock power that opens the player's profile.
//
// The local player's own record always shows the local picture, whatever social id the record
// carries. A record without a player leaves the picture unchanged.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "profile/info_bars/GUIInfoBar.h"
#include "server/model/clans/ClanChestProduct.h"
#include "server/model/clans/events/ClanEventProgress.h"
#include "server/model/players/PublicPlayer.h"
#include "server/model/tournaments/ScoreTournamentLeaderboard.h"
#include "social/ports/IGUIClanAvatar.h"
#include "ui/ports/profile/PlayerInfo.h"
#include "ui/widgets/SmallWidgetComponents.h"

namespace Engine::Widgets {
class Label;
}
namespace Brask::Tezra::Profile {
class IPhotoOrAvatarWidget;
}
namespace Brask::Tezra::UI {
class UIInteractionLayer;
class UIOperation;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::Social {

class GUIClanAvatar final : public KXBehaviour, public IGUIClanAvatar {
public:
    using PublicPlayer = GameServer::Common::Models::Players::PublicPlayer;

    struct LocalPlayer {
        std::string PlayerId;
        // The local social-network id; the player controller keeps none, so it is empty then.
        std::string SocialId;
        int32_t AvatarId = 0;
        int32_t FallbackAvatarId = 0;
        int32_t FrameXp = 0;
        int32_t LastSeason = 0;
    };
    struct Services {
        std::function<std::optional<LocalPlayer>()> Local;
        // The fallback avatar of a player id.
        std::function<int32_t(const std::string& playerId)> FallbackAvatarFor;
        static Services FromServiceLocator();
    };
    // Services missing at the first Init are the service locator's.
    void SetServices(Services services) { m_services = std::move(services); }

    // The local player.
    void Init();
    // Remembered.
    void Init(const PublicPlayer& member) override;
    // Not remembered.
    void Init(const GameServer::Common::Models::Clans::LeaderboardEntry& entry);
    // Its player, remembered; nothing without one.
    void Init(const GameServer::Common::Models::Tournaments::ScoreTournamentEntry& entry);
    void Init(const GameServer::Common::Models::Tournaments::ScoreTournamentSeasonEntry& entry);
    // Its player, not remembered; nothing without one.
    void Init(const GameServer::Common::Models::Clans::ClanChestClaimedRewards& claim);
    // Only the picture.
    void UpdateAvatar(const std::string& socialId, int32_t avatarId, int32_t fallbackAvatarId);

    const std::optional<PublicPlayer>& Member() const noexcept { return m_member; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_avatar", s.m_avatar);
    }
    // The object that carries the picture widget.
    Engine::Ref<Engine::GameObject> m_avatar;

private:
    void ShowPlayer(const PublicPlayer& player);
    Profile::IPhotoOrAvatarWidget* Widget() const;
    void ResolveServices();

    Services m_services;
    bool m_resolved = false;
    std::optional<PublicPlayer> m_member;
};

class GUIClanPlayerProfileBar final : public Profile::InfoBars::GUIInfoBar {
public:
    struct Services {
        // The logged-in backend player's name; none before login.
        std::function<std::optional<std::string>()> BackendPlayerName;
        std::function<int32_t()> TotalFlockPower;
        // Opens the backend player's profile (no connecting popup, no clan buttons, a visible
        // advisor hidden); the operation finishes when it is done.
        std::function<std::shared_ptr<UI::UIOperation>()> ShowProfile;
        static Services FromServiceLocator();
    };
    void SetServices(Services services) { m_services = std::move(services); }

    // Binds the profile button on the layer and updates the profile.
    void Init(std::shared_ptr<UI::UIInteractionLayer> layer) override;
    void UpdateProfile();
    std::shared_ptr<UI::UIOperation> OnProfilePressed();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Profile::InfoBars::GUIInfoBar::SceneFields(v, s);
        v("m_name", s.m_name);
        v("m_flockPower", s.m_flockPower);
        v("m_avatar", s.m_avatar);
        v("m_profileButton", s.m_profileButton);
    }
    Engine::Ref<Engine::Widgets::Label> m_name;
    Engine::Ref<Engine::Widgets::Label> m_flockPower;
    Engine::Ref<GUIClanAvatar> m_avatar;
    Engine::Ref<UI::AnimatedButton> m_profileButton;

private:
    void ResolveServices();

    Services m_services;
};

}  // namespace Brask::Tezra::Social
