/*
 * Small adapter classes answer the ports by forwarding each call to the object that holds the
 * data. The service adapters get shared pointers to their owners when built and ask them again at
 * each call, so they keep no values of their own and follow changes in the owner. The restart
 * popup pair differs: the stack creates a view, and the adapter it returns holds only a reference
 * to it. Two installers register the adapters as singletons; most use factories that resolve the
 * owners when the adapter is made, not while Install runs.
 */
#include "client/GatewayServiceAdapters.h"

// The game-server model headers go before any Brask::Tezra::Commons declaration.
#include "rewards/conversion/GatewayResourceServices.h"
#include "server/ports/backend/ClientVersionCheck.h"
#include "server/ports/player/GameServerAddress.h"
#include "backend/ports/player/SessionPlayerData.h"
#include "server/ports/backend/OfflineModeCheck.h"
#include "server/ports/player/RestUrls.h"
#include "server/ports/player/ServerNotificationFacts.h"

#include "backend/compliance/FeatureAccess.h"
#include "backend/config/VersionInformation.h"
#include "engine/scene/Ref.h"
#include "runtime/Exception.h"
#include "server/ports/backend/ClanFeatureAccess.h"
#include "server/ports/ui/RestartPopup.h"
#include "shell/app/RestartApplicationPopupView.h"
#include "ui/core/IPopupView.h"
#include "ui/core/PopupStackAdapter.h"
#include "backend/vantor/ISessionManager.h"
#include "bootstrap/commons/async/BraskTaskExtensions.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "player/account/BackendPlayerController.h"
#include "player/config/TezraUrlConfiguration.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/PlayerController.h"
#include "player/controller/IGameDataProvider.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/IObjectResolver.h"

namespace Brask::Tezra::Wirework {

namespace {

// The URL settings' game-server base; none while the master configuration has no URL settings.
class GameServerAddressSource final : public Configuration::IGameServerAddressSource {
public:
    explicit GameServerAddressSource(std::shared_ptr<Player::IGameDataProvider> gameData)
        : m_gameData(std::move(gameData)) {}
    // The settings are fetched at each call, so an empty string now can be followed by a real base
    // later. A caller that stores the result must not take an early empty one as final.
    std::string GameServerBaseAddress() override {
        auto settings = m_gameData->TezraUrlSettings();
        return settings ? settings->GetBaseEndpoint(false) : std::string();
    }

private:
    std::shared_ptr<Player::IGameDataProvider> m_gameData;
};

// The answer is asked of the version information at each call and not stored, so it changes as
// soon as the owner's does.
class NewClientVersionCheck final : public Commons::Vantor::INewClientVersionCheck {
public:
    explicit NewClientVersionCheck(std::shared_ptr<Commons::Vantor::IClientVersionInformation> versionInformation)
        : m_versionInformation(std::move(versionInformation)) {}
    bool IsNewClientVersion() const override { return m_versionInformation->IsNewClientVersion(); }

private:
    std::shared_ptr<Commons::Vantor::IClientVersionInformation> m_versionInformation;
};

// The session's player: held by the backend player controller; the private profile goes to the
// player controller.
class PlayerSessionProfile final : public Player::IPlayerSessionProfile {
public:
    PlayerSessionProfile(std::shared_ptr<Player::BackendPlayers::IBackendPlayerProvider> backendPlayer,
                         std::shared_ptr<Player::PlayerController> playerController)
        : m_backendPlayer(std::move(backendPlayer)), m_playerController(std::move(playerController)) {}
    // Asked of the backend player provider, while the profile below goes to another object. The
    // two are not tied together: UpdatePrivatePlayerProfile does not check HasPlayer first.
    bool HasPlayer() override { return m_backendPlayer->HasPlayer(); }
    void UpdatePrivatePlayerProfile(
        const std::optional<GameServer::Common::Models::Players::PrivatePlayerProfile>& profile) override {
        // An empty optional is passed on as it is; what it means is left to the player controller.
        m_playerController->UpdatePrivatePlayerProfile(profile);
    }

private:
    std::shared_ptr<Player::BackendPlayers::IBackendPlayerProvider> m_backendPlayer;
    std::shared_ptr<Player::PlayerController> m_playerController;
};

// The backend player controller's reads of other players as tasks.
class BackendPlayerQueries final : public Player::IBackendPlayerQueries {
public:
    using PublicPlayers = std::vector<GameServer::Common::Models::Players::PublicPlayer>;
    explicit BackendPlayerQueries(std::shared_ptr<Player::BackendPlayers::BackendPlayerController> controller)
        : m_controller(std::move(controller)) {}
    // Turns a call with two callbacks into one task. A failure is a normal result and not an
    // exception: success gives the players with an empty error, failure gives an empty list with
    // the error filled in. An awaiting caller must therefore look at the response's error before
    // it reads an empty list as "no such players".
    Runtime::Task<Online::HttpResponse<PublicPlayers>> QueryPlayersAsync(std::vector<std::string> playerIds,
                                                                         bool generateMissingPlayers) override {
        // Shared, because this method returns before a late callback runs. Each lambda holds its
        // own copy of the pointer, which keeps the completion source alive until the controller
        // drops the callbacks.
        auto answer = std::make_shared<Runtime::TaskCompletionSource<Online::HttpResponse<PublicPlayers>>>();
        m_controller->QueryPlayers(
            playerIds, generateMissingPlayers,
            [answer](const PublicPlayers& players) {
                // The Try form lets the first outcome win: a second callback would change nothing
                // and would not throw.
                answer->TrySetResult(Online::HttpResponse<PublicPlayers>{players, {}});
            },
            [answer](const Online::DetailedErrorResponse& error) {
                answer->TrySetResult(Online::HttpResponse<PublicPlayers>{{}, error});
            });
        // The task completes only through one of the two callbacks. If one already ran inside
        // QueryPlayers, the caller gets a finished task.
        return answer->Task();
    }
    Runtime::Task<Online::HttpResponse<GameServer::Common::Models::Players::PlayerProfile>> GetPlayerProfileAsync(
        std::string playerId) override {
        // This controller call returns something that can be converted to a task itself, so no
        // completion source is needed here, unlike in QueryPlayersAsync.
        return ::BraskTaskExtensions::ToTask(m_controller->GetPlayerProfile(playerId));
    }

private:
    std::shared_ptr<Player::BackendPlayers::BackendPlayerController> m_controller;
};

// Reads single values out of the tweak data section. Each getter calls GetConfiguration again, so
// a replaced configuration is seen at once, but two getters called in a row may then answer from
// two different configurations.
class SessionTweakData final : public Player::ISessionTweakData {
public:
    using Section = Commons::Configuration::IConfigurationDataProvider<Configuration::TweakDataConfiguration>;
    explicit SessionTweakData(std::shared_ptr<Section> section) : m_section(std::move(section)) {}
    std::string HatchlingIapConfig() override { return m_section->GetConfiguration().HatchlingIapConfig; }
    int32_t ClanChestGroup() override { return m_section->GetConfiguration().ClanChestGroup; }
    std::string HatchlingFoodGroup() override { return m_section->GetConfiguration().HatchlingFoodGroup; }

private:
    std::shared_ptr<Section> m_section;
};

// The URL settings' addresses; before the master configuration, the deployment's built-in ones.
class RestUrls final : public Configuration::IRestUrlConfiguration {
public:
    explicit RestUrls(std::shared_ptr<Player::IGameDataProvider> gameData) : m_gameData(std::move(gameData)) {}
    // Like its three siblings, it takes the settings afresh through Settings() and lets them build
    // the address, so a URL made before the master configuration arrives and one made after it can
    // have different bases.
    std::string CreateGameUrl(const std::vector<std::string>& parts) const override {
        return Settings().CreateGameUrl(parts);
    }
    std::string CreateChatUrl(const std::vector<std::string>& parts) const override {
        return Settings().CreateChatUrl(parts);
    }
    std::string CreatePrivateGameUrl(const std::vector<std::string>& parts) const override {
        return Settings().CreatePrivateGameUrl(parts);
    }
    std::string CreateStorageGatewayUrl(const std::vector<std::string>& parts) const override {
        return Settings().CreateStorageGatewayUrl(parts);
    }

private:
    // Returns by value because the fallback is a temporary: a reference to it would dangle.
    // Without settings, a default-constructed configuration supplies the addresses, whereas
    // GameServerAddressSource gives an empty string in the same situation.
    Configuration::TezraUrlConfiguration Settings() const {
        auto settings = m_gameData->TezraUrlSettings();
        return settings ? *settings : Configuration::TezraUrlConfiguration();
    }
    std::shared_ptr<Player::IGameDataProvider> m_gameData;
};

// Asks the checker at each call, so a session whose mode changes midway is answered by its present
// mode.
class OfflineModeQuery final : public Backend::Vantor::IOfflineModeQuery {
public:
    explicit OfflineModeQuery(std::shared_ptr<Backend::Vantor::IOfflineModeChecker> checker)
        : m_checker(std::move(checker)) {}
    bool IsOfflineMode() override { return m_checker->IsOfflineMode(); }

private:
    std::shared_ptr<Backend::Vantor::IOfflineModeChecker> m_checker;
};

class LoggedInPlayerRegion final : public Player::ILoggedInPlayerRegion {
public:
    explicit LoggedInPlayerRegion(std::shared_ptr<Player::BackendPlayers::IBackendPlayerProvider> players)
        : m_players(std::move(players)) {}
    // There are three outcomes: no value when no player is held, an empty string when the player
    // has no region, and otherwise the region's id. Callers that treat the first two alike lose
    // the difference between "not logged in" and "region unknown".
    std::optional<std::string> LoggedInPlayerRegionId() override {
        // Must come before the next line, which dereferences the player without a check of its
        // own.
        if (!m_players->HasPlayer()) return std::nullopt;
        return m_players->Player()->RegionId.value_or(std::string());
    }

private:
    std::shared_ptr<Player::BackendPlayers::IBackendPlayerProvider> m_players;
};

// The clan features' access as the backend services' feature access controller decides it.
class ClanFeatureAccessCheck final : public Backend::IClanFeatureAccessCheck {
public:
    explicit ClanFeatureAccessCheck(std::shared_ptr<Backend::Compliance::IFeatureAccessController> access)
        : m_access(std::move(access)) {}
    // The port takes no argument, so the feature asked about is fixed here. Another clan feature
    // would need a port method of its own.
    bool HasClanAccess() override { return m_access->HasAccess(Backend::Compliance::ClanFeatureAccess::Clans); }

private:
    std::shared_ptr<Backend::Compliance::IFeatureAccessController> m_access;
};

// The shell's restart popup, shown on the UI core's popup stack of the moment. The popup's scene
// object owns the view; a view that has gone shows nothing.
class RestartPopupView final : public UI::IRestartApplicationPopupView {
public:
    explicit RestartPopupView(RestartApplication::UI::RestartApplicationPopupView* view) : m_view(view) {}
    Runtime::Task<void> Show() override {
        // The reference is read once into a local, so the null check and the call use the same
        // pointer.
        RestartApplication::UI::RestartApplicationPopupView* view = m_view.Get();
        // A finished task, not an error, for a view that is gone: whoever awaits the popup goes
        // straight on.
        return view != nullptr ? view->Show() : Runtime::CompletedTask();
    }

private:
    Engine::Ref<RestartApplication::UI::RestartApplicationPopupView> m_view;
};

// Creates a new popup at each CreateAndInit and hands out an adapter for it. The adapter is shared
// by its holders, but holding it does not keep the popup's scene object alive.
class RestartPopupStack final : public UI::IRestartApplicationPopupStack {
public:
    std::shared_ptr<UI::IRestartApplicationPopupView> CreateAndInit() override {
        auto* view = m_stack.CreateAndInit<RestartApplication::UI::RestartApplicationPopupView>();
        // Thrown here because RestartPopupView accepts a null view and its Show would then
        // complete at once, so the caller would believe that the popup had been shown.
        if (view == nullptr) throw Runtime::InvalidOperationException("The restart popup could not be created.");
        return std::make_shared<RestartPopupView>(view);
    }

private:
    UI::LazyPopupStackAdapter m_stack;
};

// Reads the same configuration section as SessionTweakData, but serves the older REST stack and is
// therefore registered by the other installer. The switch is read at each call.
class DailyScoreChallengeSwitch final : public Player::IDailyScoreChallengeSwitch {
public:
    using Section = Commons::Configuration::IConfigurationDataProvider<Configuration::TweakDataConfiguration>;
    explicit DailyScoreChallengeSwitch(std::shared_ptr<Section> section) : m_section(std::move(section)) {}
    bool DailyScoreChallengeEnabled() override { return m_section->GetConfiguration().DailyScoreChallengeEnabled; }

private:
    std::shared_ptr<Section> m_section;
};

}  // namespace

// Only registers factories. The owners they resolve need not be registered yet when this runs, but
// must be there once a port is first resolved.
void RestServiceAdaptersInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::IObjectResolver;
    using Runtime::DI::Lifetime;
    builder.Register<Configuration::IRestUrlConfiguration>(
        [](IObjectResolver& resolver) {
            return std::make_shared<RestUrls>(resolver.Resolve<Player::IGameDataProvider>());
        },
        Lifetime::Singleton);
    builder.Register<Backend::Vantor::IOfflineModeQuery>(
        [](IObjectResolver& resolver) {
            return std::make_shared<OfflineModeQuery>(resolver.Resolve<Backend::Vantor::IOfflineModeChecker>());
        },
        Lifetime::Singleton);
    // Reads the player through the same provider interface as PlayerSessionProfile, so HasPlayer
    // is asked of one source on both sides.
    builder.Register<Player::ILoggedInPlayerRegion>(
        [](IObjectResolver& resolver) {
            return std::make_shared<LoggedInPlayerRegion>(
                resolver.Resolve<Player::BackendPlayers::IBackendPlayerProvider>());
        },
        Lifetime::Singleton);
    builder.Register<Player::IDailyScoreChallengeSwitch>(
        [](IObjectResolver& resolver) {
            // The type to resolve comes from the adapter's own alias, so the factory and the
            // constructor cannot drift apart.
            return std::make_shared<DailyScoreChallengeSwitch>(resolver.Resolve<DailyScoreChallengeSwitch::Section>());
        },
        Lifetime::Singleton);
    builder.Register<Backend::IClanFeatureAccessCheck>(
        [](IObjectResolver& resolver) {
            return std::make_shared<ClanFeatureAccessCheck>(
                resolver.Resolve<Backend::Compliance::IFeatureAccessController>());
        },
        Lifetime::Singleton);
    // Needs no factory, since the class has no constructor arguments. The As call matters: the
    // class is local to this file, so other code can reach it only through the port.
    builder.Register<RestartPopupStack>(Lifetime::Singleton).As<UI::IRestartApplicationPopupStack>();
}

void GatewayServiceAdaptersInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::IObjectResolver;
    using Runtime::DI::Lifetime;
    // Uses the same game data provider as RestUrls, so both adapters see the master
    // configuration's URL settings arrive together.
    builder.Register<Configuration::IGameServerAddressSource>(
        [](IObjectResolver& resolver) {
            return std::make_shared<GameServerAddressSource>(resolver.Resolve<Player::IGameDataProvider>());
        },
        Lifetime::Singleton);
    builder.Register<Commons::Vantor::INewClientVersionCheck>(
        [](IObjectResolver& resolver) {
            return std::make_shared<NewClientVersionCheck>(
                resolver.Resolve<Commons::Vantor::IClientVersionInformation>());
        },
        Lifetime::Singleton);
    // Registered under the interfaces the class implements instead of one named port, so adding an
    // interface to that class also changes what the container offers.
    builder.Register<Rewards::GatewayResourceServices>(Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<Player::IPlayerSessionProfile>(
        [](IObjectResolver& resolver) {
            return std::make_shared<PlayerSessionProfile>(
                resolver.Resolve<Player::BackendPlayers::IBackendPlayerProvider>(),
                resolver.Resolve<Player::PlayerController>());
        },
        Lifetime::Singleton);
    builder.Register<Player::IBackendPlayerQueries>(
        [](IObjectResolver& resolver) {
            // Resolved by its concrete class, not through the IBackendPlayerProvider interface
            // that the other player adapters use, so that class must be registered under its own
            // type.
            return std::make_shared<BackendPlayerQueries>(
                resolver.Resolve<Player::BackendPlayers::BackendPlayerController>());
        },
        Lifetime::Singleton);
    builder.Register<Player::ISessionTweakData>(
        [](IObjectResolver& resolver) {
            return std::make_shared<SessionTweakData>(resolver.Resolve<SessionTweakData::Section>());
        },
        Lifetime::Singleton);
}

}  // namespace Brask::Tezra::Wirework
