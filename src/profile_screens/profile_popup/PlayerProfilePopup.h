#pragma once
// Any player's profile: the progress board, the flock row with the pet, a header that marks a
// banned player and shows last season's arena title, and up to four action buttons (promote,
// demote or kick for a clan's leaders, report and mute). One instance lives on the UI core,
// which makes it hidden at the map; closing hides it again, it is never destroyed by its own
// buttons. `PlayerProfilePopupLauncher` fetches what a profile needs, fills the popup and opens
// it; the operation it is handed ends once the popup has closed or the attempt has failed.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Label.h"
#include "player/account/ProfileHelpers.h"
#include "profile/profile_popup/PlayerProfileScreenProgressBoard.h"
#include "runtime/time/DateTime.h"
#include "server/model/clans/ChatMessages.h"
#include "server/model/clans/Clan.h"
#include "server/model/hatchlings/HatchlingRequests.h"
#include "server/model/players/PublicPlayer.h"
#include "server/ports/competitive/ArenaLeague.h"
#include "ui/core/Button.h"
#include "ui/core/GUIPopup.h"
#include "ui/ports/profile/PlayerInfo.h"

namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Hatchlings {
class IHatchlingScoreMultiplierProvider;
}

namespace Brask::Tezra::Profile {

using ProfileHatchlingStatus = GameServer::Common::Http::Hatchlings::HatchlingStatusResponse;

// What the popup asks of its flock row: it is built for the shown player each time the popup
// opens (`user` none: the local player; `isNotPlayerProfile` true for another player's), and its
// cards answer clicks only while the popup is open.
class IPlayerProfileFlockView {
public:
    virtual ~IPlayerProfileFlockView() = default;
    virtual void Init(std::shared_ptr<UI::UIInteractionLayer> layer, std::shared_ptr<Player::TEZRAUser> user,
                      bool isNotPlayerProfile, std::optional<ProfileHatchlingStatus> hatchling) = 0;
    virtual void EnableCardInteraction() = 0;
    virtual void DisableCardInteraction() = 0;
};

class PlayerProfilePopup : public PlayerProfilePopupBase {
public:
    using PublicPlayer = GameServer::Common::Models::Players::PublicPlayer;
    using Clan = GameServer::Common::Models::Clans::Clan;
    using ChatMessage = GameServer::Common::Models::Clans::ChatMessage;
    using RoleType = GameServer::Common::Models::Clans::RoleType;

    // The arena standing of the shown player.
    struct ArenaData {
        ArenaData(Competitive::Arena::LeagueName leagueName, int32_t leagueRank, std::string skillRatingText,
                  std::string previousSeasonTitle, int32_t seasonPosition)
            : LeagueName(leagueName),
              LeagueRank(leagueRank),
              SkillRatingText(std::move(skillRatingText)),
              PreviousSeasonTitle(std::move(previousSeasonTitle)),
              SeasonPosition(seasonPosition) {}
        Competitive::Arena::LeagueName LeagueName;
        int32_t LeagueRank = 0;
        std::string SkillRatingText;
        std::string PreviousSeasonTitle;
        int32_t SeasonPosition = 0;
    };

    // A clan role change the server answered: the role the shown player then holds (none when the
    // answer names none).
    struct RoleChangeAnswer {
        bool Success = false;
        std::optional<RoleType> Role;
    };

    // What the popup reads and runs; each left empty is the service locator's at Init.
    struct Services {
        std::shared_ptr<GameStates::IEventManager> Events;
        std::function<std::string(const std::string& key)> Localize;
        std::function<std::string()> LocalPlayerId;
        // The viewer's game-server record exists, its clan role, and whether it counts as in a clan.
        std::function<bool()> HasViewerRecord;
        std::function<std::optional<RoleType>()> ViewerClanRole;
        std::function<bool()> ViewerHasClan;
        // The viewer's clan as the clan controller holds it.
        std::function<std::optional<Clan>()> ViewerClan;
        std::function<bool()> PlayerSupportEnabled;
        std::function<Runtime::DateTime()> ServerNow;
        std::function<bool(const std::string& playerId)> IsPlayerMuted;
        std::function<void(const std::string& playerId, const std::string& clanId, const std::string& message)>
            MutePlayer;
        std::function<void(const std::string& playerId)> UnmutePlayer;
        // Runs the report flow and finishes `operation` at its end, whatever the outcome.
        std::function<void(std::shared_ptr<Player::TEZRAUser> user, std::optional<Clan> clan,
                           std::optional<ChatMessage> message, std::shared_ptr<UI::AsyncOperation> operation)>
            Report;
        std::function<Runtime::Task<RoleChangeAnswer>(PublicPlayer player)> Demote;
        std::function<Runtime::Task<RoleChangeAnswer>(PublicPlayer player)> Promote;
        // The number of the local player's core-bird and spell cards.
        std::function<int32_t()> LocalFlockCount;
        // Keeps the advisor off screen (true) or lets it come back.
        std::function<void(bool hide)> HideAdvisor;
        // The league's visuals for its name and season position; none draws the board without them.
        std::function<std::optional<ProfileBoardLeague>(Competitive::Arena::LeagueName league, int32_t position)>
            LeagueVisuals;
        std::function<std::shared_ptr<Hatchlings::IHatchlingScoreMultiplierProvider>(
            const std::optional<ProfileHatchlingStatus>& hatchling)>
            HatchlingMultiplier;
    };
    void SetServices(Services services) { m_services = std::move(services); }

    using UI::GUIPopup::Init;
    void Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack,
              std::shared_ptr<UI::UICoordinator> coordinator) override;
    void Show(std::function<void()> onDone = {}) override;
    void Hide() override;
    // Hides the popup after its closing tween; the instance stays for the next profile.
    std::shared_ptr<UI::UIOperation> BackAfterTween() override;

    void SetToUser(std::shared_ptr<Player::TEZRAUser> user, std::optional<PublicPlayer> player,
                   std::optional<Clan> clan, std::optional<ProfileHatchlingStatus> hatchling, bool showClanButtons,
                   std::optional<ArenaData> arenaData);
    // Closes the popup; `operation` finishes once it has exited.
    void ClosePopup(std::shared_ptr<UI::AsyncOperation> operation);

    std::shared_ptr<UI::UIOperation> OnDemotePressed();
    std::shared_ptr<UI::UIOperation> OnPromotePressed();
    // The leader's promote of a co-leader and the kick start no request: each finishes at once.
    std::shared_ptr<UI::UIOperation> OnPromoteCoLeaderPressed();
    std::shared_ptr<UI::UIOperation> OnKickPressed();
    std::shared_ptr<UI::UIOperation> OnReportPressed();
    std::shared_ptr<UI::UIOperation> OnMutePressed();

    // The chat message the profile was opened from, attached to a report or a mute; Hide clears it.
    void SetReportedMessage(std::shared_ptr<ChatMessage> message) { m_reportedMessage = std::move(message); }
    const std::shared_ptr<ChatMessage>& ReportedMessage() const noexcept { return m_reportedMessage; }
    bool ForceHideAdvisoryBird = false;
    // Invoked when the popup starts to close.
    std::function<void()> Closing;
    bool IsShown() const noexcept { return m_shown; }
    // The flock row; set from the template, or by the owner.
    void SetFlock(IPlayerProfileFlockView* flock) { m_flock = Engine::Ref<IPlayerProfileFlockView>(flock); }

    // Set in the editor.
    Engine::Ref<IPlayerProfileFlockView> m_flock;
    Engine::Ref<PlayerProfileScreenProgressBoard> m_progressBoard;
    Engine::Ref<UI::GUI::Button> m_promoteButton;
    Engine::Ref<UI::GUI::Button> m_demoteButton;
    Engine::Ref<UI::GUI::Button> m_reportButton;
    Engine::Ref<UI::GUI::Button> m_muteButton;
    Engine::Ref<Engine::Widgets::Grid> m_buttonGrid;
    Engine::Ref<Engine::Widgets::Label> m_demoteButtonText;
    Engine::Ref<Engine::Widgets::Label> m_muteButtonText;
    Engine::Ref<Engine::GameObject> m_newNameObject;
    Engine::Ref<Engine::GameObject> m_bannedLabelObject;
    Engine::Ref<Engine::Widgets::Label> m_arenaTitle;
    int32_t m_twoButtonLayoutCellWidth = 0;
    int32_t m_fourButtonLayoutCellWidth = 0;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIPopup::SceneFields(v, s);
        v("m_flock", s.m_flock);
        v("m_progressBoard", s.m_progressBoard);
        v("m_promoteButton", s.m_promoteButton);
        v("m_demoteButton", s.m_demoteButton);
        v("m_reportButton", s.m_reportButton);
        v("m_muteButton", s.m_muteButton);
        v("m_buttonGrid", s.m_buttonGrid);
        v("m_demoteButtonText", s.m_demoteButtonText);
        v("m_muteButtonText", s.m_muteButtonText);
        v("m_newNameObject", s.m_newNameObject);
        v("m_bannedLabelObject", s.m_bannedLabelObject);
        v("m_arenaTitle", s.m_arenaTitle);
        v("m_twoButtonLayoutCellWidth", s.m_twoButtonLayoutCellWidth);
        v("m_fourButtonLayoutCellWidth", s.m_fourButtonLayoutCellWidth);
    }

protected:
    void OnDestroy() override;

private:
    void ResolveServices();
    std::string Localize(const std::string& key) const;
    bool IsOwnProfile() const;
    bool IsUserInClan() const;
    void SetPromotionButtons(bool isOwnProfile, bool userInClan, bool showClanButtons);
    void TogglePromotionButtons(bool enabled);
    void UpdateHeader(bool isBanned, bool hasTitle);
    void UpdateMuteButtonText();
    Engine::Routine InitializeBoardAndFlock();
    Runtime::Task<void> ChangeRoleRoutine(bool promote, std::shared_ptr<UI::AsyncOperation> operation);

    Services m_services;
    bool m_resolved = false;
    bool m_shown = false;
    std::shared_ptr<Player::TEZRAUser> m_user;
    std::optional<Clan> m_clan;
    std::optional<PublicPlayer> m_player;
    std::optional<ArenaData> m_arenaData;
    std::optional<ProfileHatchlingStatus> m_hatchling;
    std::shared_ptr<ChatMessage> m_reportedMessage;
};

// Opens any player's profile on the UI core's popup.
class PlayerProfilePopupLauncher final : public PlayerProfile::IPlayerProfilePopupLauncher {
public:
    using ProfileSuccess =
        std::function<void(std::optional<PlayerProfilePopup::PublicPlayer>, std::optional<PlayerProfilePopup::Clan>,
                           std::optional<ProfileHatchlingStatus>)>;
    using ProfileFailure = std::function<void()>;

    // The local player's own profile data, read from the local services.
    struct LocalProfile {
        std::optional<PlayerProfilePopup::PublicPlayer> Player;
        std::optional<PlayerProfilePopup::Clan> Clan;
        std::optional<ProfileHatchlingStatus> Hatchling;
    };

    // Each left empty is the service locator's at first use.
    struct Services {
        // The UI core's popup; null when there is none.
        std::function<PlayerProfilePopup*()> Popup;
        std::function<std::string()> LocalPlayerId;
        std::function<Runtime::Task<std::optional<PlayerProfilePopup::ArenaData>>(std::string playerId)> ArenaData;
        // The user's public data; a user without a player id when the fetch failed.
        std::function<Runtime::Task<std::shared_ptr<Player::TEZRAUser>>(std::string playerId)> FetchUser;
        // Calls exactly one of the two before the task ends.
        std::function<Runtime::Task<void>(std::string playerId, ProfileSuccess onSuccess, ProfileFailure onFailure,
                                          bool showConnectingPopup)>
            TryGetProfile;
        std::function<LocalProfile()> Local;
        // The advisor says the localised key for that many seconds.
        std::function<void(const std::string& key, float seconds)> Advise;
    };

    PlayerProfilePopupLauncher() = default;
    explicit PlayerProfilePopupLauncher(Services services) : m_services(std::move(services)) {}

    Runtime::Task<void> ShowPlayerProfilePopup(PlayerProfile::PlayerProfilePopupRequest request) override;

    // GetArenaPlayerData: no arena source exists, so every player has none.
    static Runtime::Task<std::optional<PlayerProfilePopup::ArenaData>> NoArenaData(std::string playerId);

private:
    void Resolve();
    // Fills and shows the popup; the request's operation finishes, and its exit action runs, once
    // the popup has exited.
    static void ShowFilled(PlayerProfilePopup& popup, const PlayerProfile::PlayerProfilePopupRequest& request,
                           std::shared_ptr<Player::TEZRAUser> user, LocalProfile data,
                           std::optional<PlayerProfilePopup::ArenaData> arenaData);

    Services m_services;
    bool m_resolved = false;
};

void RegisterPlayerProfilePopupComponents();

}  // namespace Brask::Tezra::Profile
