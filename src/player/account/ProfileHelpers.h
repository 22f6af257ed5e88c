#pragma once
// Small pieces the profile screens share: the avatar description of a player, the adapter that
// opens any player's profile popup and reports whether it closed, the login-and-ban handler that
// features run before an online screen, the analytics name of a profile tab, the rename's
// spending-confirmation texts, and the profile's two notification badges.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "backend/compliance/Mailbox.h"
#include "backend/compliance/StrategyFactory.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "player/account/PlayerProfileTabType.h"
#include "player/account/ports/AccountUIPorts.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Backend::Vantor {
class IOfflineModeChecker;
}
namespace Brask::Tezra::GameServer::Common::Models::Players {
class PublicPlayer;
}
namespace Brask::Tezra::GameServer::Common::Models::Clans {
struct Clan;
struct ChatMessage;
}
namespace Brask::Tezra::Player {
class TEZRAUser;
}
namespace Brask::Tezra::Rewards::Screens {
class PersistentRewardData;
}
namespace Brask::Tezra::UI {
class AsyncOperation;
}
namespace Engine {
class Transform;
}

namespace Brask::Tezra::PlayerProfile {

struct PlayerAvatarData {
    std::string PlayerId;
    std::string Name;
    std::string FacebookId;
    int32_t AvatarId = 0;
    int32_t FrameXp = 0;
    int32_t LastAqbSeasonId = 0;
};

// What a caller already knows of the player whose profile opens; any part may be missing.
struct PlayerProfileData {
    std::shared_ptr<Player::TEZRAUser> TezraUser;
    std::shared_ptr<GameServer::Common::Models::Players::PublicPlayer> PublicPlayer;
    std::shared_ptr<GameServer::Common::Models::Clans::Clan> Clan;
};

struct PlayerAvatarDataExtensions {
    // The avatar, frame XP and last season from the user's public profile.
    static PlayerAvatarData ToAvatarData(const Player::TEZRAUser& user);
    // The avatar from the client settings (1 without them), the frame XP from the score
    // tournaments' XP.
    static PlayerAvatarData ToAvatarData(const GameServer::Common::Models::Players::PublicPlayer& publicPlayer);
};

struct PlayerProfileTabTypeAnalyticsExtensions {
    // The analytics feature's name: "ProfileMain", "ProfileSignIn" or "DailyQuestsFeats";
    // ArgumentOutOfRangeException "tabType" otherwise.
    static std::string ToAnalyticsFeatureType(PlayerProfileTabType tabType);
};

class PlayerRenameStrategy final : public Compliance::PaymentServicesAct::UI::Spending::ConfirmationStrategyBase {
public:
    std::string AssetKey() const override { return "PlayerName"; }
    std::string ButtonTextKey() const override { return "Clan-Admin-Save-Changes"; }
    std::string DescriptionTextKey() const override { return "PlayerProfile-Rename-Confirmation-Message"; }
};

// What the profile screen's popup routine is handed (the player profile subsystem runs it).
struct PlayerProfilePopupRequest {
    std::string PlayerId;
    std::shared_ptr<UI::AsyncOperation> Operation;
    Engine::Transform* Origin = nullptr;
    // The cached user and clan, when the caller had them.
    std::shared_ptr<Player::TEZRAUser> TezraUser;
    std::shared_ptr<GameServer::Common::Models::Clans::Clan> Clan;
    // The chat message a report from the popup starts from; none when opened from here.
    std::shared_ptr<GameServer::Common::Models::Clans::ChatMessage> ReportedMessage;
    std::function<void()> OnServerCallsComplete;
    bool ShowConnectingPopupOnFetchingData = false;
    bool ShowClanButtons = false;
    bool HideAdvisoryBirdIfVisible = false;
    std::function<void()> OnExit;
    std::function<void()> OnFailure;
};

class IPlayerProfilePopupLauncher {
public:
    virtual ~IPlayerProfilePopupLauncher() = default;
    virtual Runtime::Task<void> ShowPlayerProfilePopup(PlayerProfilePopupRequest request) = 0;
};

// Shows the popup and finishes the request's operation however the popup's routine ends; a
// failure is logged as `failureMessage` followed by its message.
Runtime::Task<void> ShowPlayerProfilePopupAndFinish(std::shared_ptr<IPlayerProfilePopupLauncher> profiles,
                                                    PlayerProfilePopupRequest request, std::string failureMessage);

class IPlayerProfilePresenter {
public:
    virtual ~IPlayerProfilePresenter() = default;
    // True once the popup was closed, false when fetching the profile failed.
    virtual Runtime::Task<bool> Show(std::string playerId, Engine::Transform* origin,
                                     bool showConnectingPopupOnFetchingData, bool showClanButtons,
                                     std::shared_ptr<UI::AsyncOperation> trackOperation,
                                     std::function<void()> onServerCallsComplete,
                                     std::optional<PlayerProfileData> optionalCachedData,
                                     bool hideAdvisoryBirdIfVisible) = 0;
};

class LegacyPlayerProfilePresenterAdapter final : public IPlayerProfilePresenter {
public:
    explicit LegacyPlayerProfilePresenterAdapter(std::shared_ptr<IPlayerProfilePopupLauncher> launcher);
    Runtime::Task<bool> Show(std::string playerId, Engine::Transform* origin, bool showConnectingPopupOnFetchingData,
                             bool showClanButtons, std::shared_ptr<UI::AsyncOperation> trackOperation,
                             std::function<void()> onServerCallsComplete,
                             std::optional<PlayerProfileData> optionalCachedData,
                             bool hideAdvisoryBirdIfVisible) override;

private:
    std::shared_ptr<IPlayerProfilePopupLauncher> m_launcher;
};

// The backend player controller's login-and-ban check: calls `onLoggedIn` with the operation and
// the popup when the player may go on, or ends without calling it.
class IPlayerLoginAndBanChecks {
public:
    virtual ~IPlayerLoginAndBanChecks() = default;
    using Continuation =
        std::function<void(std::shared_ptr<UI::AsyncOperation>, std::shared_ptr<UI::Ports::IClosablePopup>)>;
    virtual Runtime::Task<void> CheckPlayerLoginAndBanChecks(std::shared_ptr<UI::AsyncOperation> operation,
                                                             Engine::Transform* origin,
                                                             std::shared_ptr<UI::Ports::IClosablePopup> connectingPopup,
                                                             Continuation onLoggedIn, bool skipAgeChecks) = 0;
};

struct PlayerLoginResult {
    std::shared_ptr<UI::AsyncOperation> Operation;
    std::shared_ptr<UI::Ports::IClosablePopup> ConnectingPopup;
    bool LoggedIn = false;
};

class IPlayerProfileLoginHandler {
public:
    virtual ~IPlayerProfileLoginHandler() = default;
    virtual Runtime::Task<PlayerLoginResult> HandlePlayerLoginAndBanAsync(
        std::shared_ptr<UI::AsyncOperation> operation, Engine::Transform* popupOrigin,
        std::shared_ptr<UI::Ports::IClosablePopup> connectingPopup) = 0;
};

class PlayerProfileLoginHandler final : public IPlayerProfileLoginHandler {
public:
    PlayerProfileLoginHandler(std::shared_ptr<IPlayerLoginAndBanChecks> checks,
                              std::shared_ptr<UI::Ports::IAccountPopups> popups);

    // A connecting popup opened here because none was given is closed here when the check ends
    // without calling the continuation. Without an origin the check is given the connecting
    // popup's place.
    Runtime::Task<void> HandlePlayerLoginAndBan(std::shared_ptr<UI::AsyncOperation> operation,
                                                IPlayerLoginAndBanChecks::Continuation onPlayerLoginCompleted,
                                                Engine::Transform* popupOrigin,
                                                std::shared_ptr<UI::Ports::IClosablePopup> connectingPopup);
    Runtime::Task<PlayerLoginResult> HandlePlayerLoginAndBanAsync(
        std::shared_ptr<UI::AsyncOperation> operation, Engine::Transform* popupOrigin,
        std::shared_ptr<UI::Ports::IClosablePopup> connectingPopup) override;

private:
    std::shared_ptr<IPlayerLoginAndBanChecks> m_checks;
    std::shared_ptr<UI::Ports::IAccountPopups> m_popups;
};

class AvatarNotificationBadgeResolver final : public UI::INotificationBadgeResolver {
public:
    explicit AvatarNotificationBadgeResolver(
        std::shared_ptr<Commons::Persistence::IPersistentDataProvider<Rewards::Screens::PersistentRewardData>>
            rewardData);
    Runtime::Task<bool> GetNotificationState() override;

private:
    std::shared_ptr<Commons::Persistence::IPersistentDataProvider<Rewards::Screens::PersistentRewardData>> m_rewardData;
};

// On when any inner resolver is, and always off in offline mode.
class StartScreenPlayerProfileNotificationBadgeResolver final : public UI::INotificationBadgeResolver {
public:
    static constexpr int32_t AvatarSelectionBadge = 34;
    static constexpr int32_t FeatsTabBadge = 13;

    StartScreenPlayerProfileNotificationBadgeResolver(
        std::vector<std::shared_ptr<UI::INotificationBadgeResolver>> inner,
        std::shared_ptr<Backend::Vantor::IOfflineModeChecker> offlineMode);
    // From the resolvers of the avatar-selection and feats-tab badges.
    static std::shared_ptr<StartScreenPlayerProfileNotificationBadgeResolver> Create(
        const std::function<std::shared_ptr<UI::INotificationBadgeResolver>(int32_t badgeType)>& resolverOf,
        std::shared_ptr<Backend::Vantor::IOfflineModeChecker> offlineMode);
    Runtime::Task<bool> GetNotificationState() override;

private:
    std::vector<std::shared_ptr<UI::INotificationBadgeResolver>> m_inner;
    std::shared_ptr<Backend::Vantor::IOfflineModeChecker> m_offlineMode;
};

}  // namespace Brask::Tezra::PlayerProfile
