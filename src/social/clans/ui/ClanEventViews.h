#pragma once
// The clan lobby's list entries and event views: a chat line (its message shown literally, its
// age refreshed every 5 seconds), the chest button's product tables, the points text and sound of
// the event leaderboard lines, and the streak board of the event's more-info page.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/routines/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tween/PlayTween.h"
#include "engine/math/Color.h"
#include "engine/ui/widgets/BasicSprite.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Widget.h"
#include "rewards/core/IReward.h"
#include "runtime/Enum.h"
#include "runtime/time/DateTime.h"
#include "server/client/http/HttpErrors.h"
#include "server/model/clans/ChatMessages.h"
#include "server/model/clans/Clan.h"
#include "server/model/clans/events/ClanEvent.h"
#include "social/clans/ui/ClanLobbyFrame.h"
#include "social/clans/ui/GUIClanAvatar.h"
#include "ui/ports/profile/PlayerInfo.h"
#include "ui/core/Button.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Social {

enum class ClanChestType : int32_t { small = 0, medium = 1, large = 2 };
TEZRA_ENUM(ClanChestType, small, medium, large)

// The chest type and its object template name of a store product id; none for another id.
struct ClanChestProductInfo {
    ClanChestType Type = ClanChestType::small;
    const char* TemplateName = "";
};
std::optional<ClanChestProductInfo> ClanChestForProduct(const std::string& productId);

// The clan chest card; only its tween pause is here: no flow enters the clan lobby
// (social/clans/ClanLauncher.h), so nothing opens or claims a card.
class GUIClanChestCard final : public KXBehaviour {
public:
    // Disables (enables again) every tween component on the chest object.
    void PauseAllTweens();
    void UnpauseAllTweens();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_clanChest", s.m_clanChest);
    }
    Engine::Ref<Engine::GameObject> m_clanChest;

private:
    void SetTweensEnabled(bool enabled);
};

class GUIClanChatMessage : public KXBehaviour {
public:
    static constexpr float TimeStampSeconds = 5.0F;
    using ChatMessage = GameServer::Common::Models::Clans::ChatMessage;

    struct Services {
        // The chat age text of a message sent at `sent`, against the server clock now.
        std::function<std::string(Runtime::DateTime sent)> TimeSinceChat;
        static Services FromServiceLocator();
    };
    void SetServices(Services services) { m_services = std::move(services); }

    // Shows the message (literally) and refreshes its age every 5 seconds while the line exists.
    // The other arguments of the shared line form are not used by the plain line.
    virtual void Init(const ChatMessage& message);
    void UpdateTimeStamp();
    std::optional<Runtime::Guid> MessageId() const { return m_messageData.MessageId; }
    const std::string& SenderId() const { return m_messageData.PlayerId; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_message", s.m_message);
        v("m_timeStamp", s.m_timeStamp);
    }
    Engine::Ref<Engine::Widgets::Label> m_message;
    Engine::Ref<Engine::Widgets::Label> m_timeStamp;

private:
    static Engine::Routine RefreshTimeStamp(Engine::Ref<GUIClanChatMessage> self);

    Services m_services;
    ChatMessage m_messageData;
    bool m_refreshing = false;
};

// The member's line: the same text; its name, rank and avatar are not filled.
class GUIClanMemberChatMessage final : public GUIClanChatMessage {};

// The points text of an event leaderboard line: "-" for a player who has not contributed, the
// singular key formatted with 1 for one point, else the plural key with the points.
std::string ClanEventPointsText(int32_t points, bool hasContributed,
                                const std::function<std::string(const std::string&)>& localize);

class GUIClanEventLeaderboardElementBase : public KXBehaviour {
public:
    struct Services {
        std::function<std::string(const std::string& key)> Localize;
        std::function<void(const std::string& eventName)> PostSound;
        // A small reward view with art and an amount label; null when none can be made.
        std::function<Engine::GameObject*(const Rewards::RewardPtr& reward)> MakeRewardContainer;
        static Services FromServiceLocator();
    };
    void SetServices(Services services) { m_services = std::move(services); }

    virtual void SetPoints(int32_t points, bool hasContributed);
    // Without a reward the reward object is hidden. Otherwise a reward view is made under the
    // reward container object and kept; a contributor within the leading positions (counted from
    // 1) gets that position's background tint.
    void HandleReward(const Rewards::RewardPtr& reward, int32_t position, bool hasContributed);
    // Draws the kept reward view in the taken colour and shows the give-reward particle.
    virtual void GiveReward();
    // A line with points plays the button sound; a non-contributor's line plays nothing.
    void OnClick();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_pointsLabel", s.m_pointsLabel);
        v("m_playerColor1", s.m_playerColor1);
        v("m_playerColor2", s.m_playerColor2);
        v("m_playerLabelColor", s.m_playerLabelColor);
        v("m_labelsToRecolor", s.m_labelsToRecolor);
        v("m_nameLabel", s.m_nameLabel);
        v("m_positionLabel", s.m_positionLabel);
        v("m_rewardObject", s.m_rewardObject);
        v("m_rewardContainerObject", s.m_rewardContainerObject);
        v("m_rewardLabel", s.m_rewardLabel);
        v("m_positionTints", s.m_positionTints);
        v("m_positionBackground", s.m_positionBackground);
        v("m_takenRewardColor", s.m_takenRewardColor);
        v("m_giveRewardParticle", s.m_giveRewardParticle);
    }
    Engine::Ref<Engine::Widgets::Label> m_pointsLabel;
    Engine::Color m_playerColor1 = Engine::Color::White();
    Engine::Color m_playerColor2 = Engine::Color::White();
    Engine::Color m_playerLabelColor = Engine::Color::White();
    std::vector<Engine::Ref<Engine::Widgets::Label>> m_labelsToRecolor;
    Engine::Ref<Engine::Widgets::Label> m_nameLabel;
    Engine::Ref<Engine::Widgets::Label> m_positionLabel;
    Engine::Ref<Engine::GameObject> m_rewardObject;
    Engine::Ref<Engine::GameObject> m_rewardContainerObject;
    Engine::Ref<Engine::Widgets::Label> m_rewardLabel;
    std::vector<Engine::Color> m_positionTints;
    Engine::Ref<Engine::Widgets::BasicSprite> m_positionBackground;
    Engine::Color m_takenRewardColor = Engine::Color::White();
    Engine::Ref<Engine::GameObject> m_giveRewardParticle;

    // The reward view made for the line and its reward.
    Engine::Ref<Engine::GameObject> RewardContainer;
    Rewards::RewardPtr Reward;

protected:
    void ResolveServices();
    // Every sprite of the kept reward view takes the taken colour.
    void TintRewardTaken();
    Services m_services;
};

// A member's line of a clan event leaderboard: name, position, points, avatar and reward, coloured
// for the player, another contributing member or a member who did not contribute.
class GUIClanEventElement final : public GUIClanEventLeaderboardElementBase {
public:
    using ClanPlayer = GameServer::Common::Models::Clans::ClanPlayer;
    using Clan = GameServer::Common::Models::Clans::Clan;

    // Opens the member's profile from the line (clan buttons on, the line's clan as the cached one,
    // the overlay's connecting indicator until its server calls are done).
    using OpenProfileFn = std::function<std::shared_ptr<UI::UIOperation>(
        const ClanPlayer& member, const Clan& clan, Engine::Transform* origin, GUIClanOverlayHandler* overlay)>;
    void SetOpenProfile(OpenProfileFn openProfile) { m_openProfile = std::move(openProfile); }

    void Init(std::shared_ptr<UI::UIInteractionLayer> layer, int32_t position, const ClanPlayer& member,
              const Clan& clan, int32_t points, bool isPlayer, bool hasContributed, const Rewards::RewardPtr& reward,
              bool claimed, std::function<void()> leaveCallBack, GUIClanOverlayHandler* handler);
    void SetColours(bool isPlayer, bool hasContributed, bool claimed, const Rewards::RewardPtr& reward);
    // Plays the bump tweens of group 31 forward.
    void PlayerBump();
    int32_t Points() const noexcept { return m_points; }
    const std::string& PlayerId() const noexcept { return m_playerId; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        GUIClanEventLeaderboardElementBase::SceneFields(v, s);
        v("m_avatar", s.m_avatar);
        v("m_avatarButton", s.m_avatarButton);
        v("m_widgetsToRecolor1", s.m_widgetsToRecolor1);
        v("m_widgetsToRecolor2", s.m_widgetsToRecolor2);
        v("m_memberColor1", s.m_memberColor1);
        v("m_memberColor2", s.m_memberColor2);
        v("m_memberLabelColor", s.m_memberLabelColor);
        v("m_nonContributingColor1", s.m_nonContributingColor1);
        v("m_nonContributingColor2", s.m_nonContributingColor2);
        v("m_nonContributingFontColor", s.m_nonContributingFontColor);
        v("m_playerBumpTween", s.m_playerBumpTween);
    }
    Engine::Ref<GUIClanAvatar> m_avatar;
    Engine::Ref<UI::AnimatedButton> m_avatarButton;
    Engine::Ref<Engine::Widgets::Widget> m_widgetsToRecolor1;
    Engine::Ref<Engine::Widgets::Widget> m_widgetsToRecolor2;
    Engine::Color m_memberColor1 = Engine::Color::White();
    Engine::Color m_memberColor2 = Engine::Color::White();
    Engine::Color m_memberLabelColor = Engine::Color::White();
    Engine::Color m_nonContributingColor1 = Engine::Color::White();
    Engine::Color m_nonContributingColor2 = Engine::Color::White();
    Engine::Color m_nonContributingFontColor = Engine::Color::White();
    Engine::Ref<Engine::PlayTween> m_playerBumpTween;

private:
    OpenProfileFn m_openProfile;
    GUIClanOverlayHandler* m_handler = nullptr;
    ClanPlayer m_member;
    Clan m_clan;
    std::function<void()> m_leaveClanCallback;
    std::string m_playerId;
    int32_t m_points = 0;
};

class GUIClanMoreInfoStreakboard final : public KXBehaviour {
public:
    void SetLocalize(std::function<std::string(const std::string& key)> localize) { m_localize = std::move(localize); }
    // A win counts 2 points, a loss -1.
    void Setup();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_header", s.m_header);
        v("m_scoreTop", s.m_scoreTop);
        v("m_scoreBot", s.m_scoreBot);
    }
    Engine::Ref<Engine::Widgets::Label> m_header;
    Engine::Ref<Engine::Widgets::Label> m_scoreTop;
    Engine::Ref<Engine::Widgets::Label> m_scoreBot;

protected:
    void Start() override { Setup(); }

private:
    std::function<std::string(const std::string& key)> m_localize;
};

// The base of the clan event lobbies: a player who is no longer in a clan is handed to the shared
// error handling as kicked and the lobby goes no further.
class GUIClanEventLobbyBase : public GUIClanScreenBase {
public:
    using ClanEventType = GameServer::Common::Models::Clans::ClanEventType;
    using ClanPlayer = GameServer::Common::Models::Clans::ClanPlayer;

    struct Context final : ClanBaseContext {
        std::shared_ptr<const GameServer::Common::Models::Clans::ClanEvent> ClanEvent;
    };
    struct Services {
        // The player's clan; none without one.
        std::function<std::optional<GameServer::Common::Models::Clans::Clan>()> Clan;
        std::function<void(const Online::DetailedErrorResponse&)> HandleError;
        // The player info's gems bar; null when there is none.
        std::function<Profile::IGemsBarView*()> GemsBar;
        static Services FromServiceLocator();
    };
    void SetServices(Services services) { m_services = std::move(services); }

    void Init(std::shared_ptr<ClanBaseContext> context, std::shared_ptr<UI::UICoordinator> coordinator) override;
    // The screen's leave; with the pay-to-play button shown, the gems bar no longer stays for the
    // overlay and its get-more button is hidden.
    void Exit() override;
    // Starts the claim routine; the returned operation finishes when it ends.
    std::shared_ptr<UI::AsyncOperation> OnClaimPressed();
    virtual ClanEventType EventType() const = 0;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        GUIClanScreenBase::SceneFields(v, s);
        v("m_payPlayButton", s.m_payPlayButton);
    }
    Engine::Ref<UI::AnimatedButton> m_payPlayButton;

    bool Started() const noexcept { return m_started; }
    const std::optional<Runtime::Guid>& ClanId() const noexcept { return m_clanId; }
    const std::vector<ClanPlayer>& ClanMembers() const noexcept { return m_clanMembers; }

protected:
    // Claims nothing yet: the operation finishes at once.
    virtual Engine::Routine ClaimRewards(std::shared_ptr<UI::AsyncOperation> op);
    std::shared_ptr<Context> m_context;

private:
    Services m_services;
    std::optional<Runtime::Guid> m_clanId;
    std::vector<ClanPlayer> m_clanMembers;
    bool m_started = false;
};

class GUIClanBattleEventLobby final : public GUIClanEventLobbyBase {
public:
    ClanEventType EventType() const override { return ClanEventType::Battle; }
};

}  // namespace Brask::Tezra::Social
