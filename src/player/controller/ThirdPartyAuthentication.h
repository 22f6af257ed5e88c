#pragma once
// Connecting the game account to the sign-in service of the device's platform. The authenticator
// holds one driver, chosen once; a driver that really connects derives from
// ThirdPartyAuthenticationDriverBase<T>, which runs the whole flow: reachability, the optional
// confirmation, the platform login (tried again after a failure that is not the driver's own, at
// most MaxLoginRetries times, then ended with NetworkError), re-attaching a Google Play Games
// network, re-installing the player document with a merge of both accounts' saves, refreshing the
// backend profile, and the result. Platform sign-in services are absent here, so the factory makes
// the unavailable driver.
//
// A connect flow calls `onCompleted` exactly once, after closing every connecting popup it showed;
// a step that fails inside the flow ends it with ThirdPartyError. The flows are tasks that resume
// on the main thread frame by frame.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/async/Awaitable.h"
#include "bootstrap/commons/async/AwaitableExtensions.h"
#include "bootstrap/commons/logging/KXDebug.h"
#include "player/account/ports/AccountUIPorts.h"
#include "player/storage/PlayerDataMerge.h"
#include "ui/ports/player/PlayerEvents.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}

namespace Brask::Tezra::Player::Authentication {

enum class ThirdPartyDeviceSpecificPlatform : int32_t { None = 0, GooglePlay = 1, Apple = 2, Facebook = 3 };
TEZRA_ENUM(ThirdPartyDeviceSpecificPlatform, None, GooglePlay, Apple, Facebook)

enum class ThirdPartyAuthenticatorErrorType : int32_t { ThirdPartyError = 0, NetworkError = 1, Canceled = 2 };
TEZRA_ENUM(ThirdPartyAuthenticatorErrorType, ThirdPartyError, NetworkError, Canceled)

// Where the player started connecting (the UI's connection event carries it too).
using Player::SocialEntryPointType;

// The session layer's login errors, as far as the drivers name them.
enum class SessionErrorCode : int32_t { ErrorNetworkFailure = 4, ErrorOtherReason = 10, ErrorSignInWithApple = 12 };

struct ShowInfoPopupData {
    std::optional<std::string> CustomHeader;
    bool Skip = false;

    static ShowInfoPopupData SkipInfoPopup() { return {std::nullopt, true}; }
    static ShowInfoPopupData InfoPopupCustomHeader(std::string customHeader) {
        return {std::move(customHeader), false};
    }
};

struct AuthenticationVoidResult {};

template <class T>
struct ThirdPartyAuthenticationResult {
    bool ConnectionSucceeded = false;
    T OptionalResult{};
    ThirdPartyAuthenticatorErrorType OptionalAuthenticatorErrorType = ThirdPartyAuthenticatorErrorType::ThirdPartyError;

    static ThirdPartyAuthenticationResult FromError(ThirdPartyAuthenticatorErrorType error) {
        ThirdPartyAuthenticationResult result;
        result.OptionalAuthenticatorErrorType = error;
        return result;
    }
    static ThirdPartyAuthenticationResult FromResult(T value) {
        ThirdPartyAuthenticationResult result;
        result.ConnectionSucceeded = true;
        result.OptionalResult = std::move(value);
        return result;
    }
};

template <class T>
using AuthenticationResultDelegate = std::function<void(ThirdPartyAuthenticationResult<T>)>;
using DisconnectResultDelegate = std::function<void(bool disconnectedSuccessfully)>;

struct LoginOutcome {
    bool Success = false;
    std::optional<SessionErrorCode> Error;
};

template <class T>
class IThirdPartyAuthenticationDriver {
public:
    virtual ~IThirdPartyAuthenticationDriver() = default;
    virtual Runtime::Task<void> StartConnectFlow(SocialEntryPointType entryPoint,
                                                 AuthenticationResultDelegate<T> onCompleted,
                                                 ShowInfoPopupData infoPopupData) = 0;
    virtual bool IsConnected() = 0;
    virtual bool IsAvailable() = 0;
    virtual ThirdPartyDeviceSpecificPlatform GetDeviceSpecificPlatform() = 0;
};

class IThirdPartyDisconnector {
public:
    virtual ~IThirdPartyDisconnector() = default;
    virtual Runtime::Task<void> StartDisconnectFlow(DisconnectResultDelegate onCompleted) = 0;
    virtual Runtime::Task<bool> Disconnect() = 0;
};

class IThirdPartyAuthenticator {
public:
    virtual ~IThirdPartyAuthenticator() = default;
    virtual Runtime::Task<void> StartConnectToDeviceSpecificPlatformFlow(
        SocialEntryPointType entryPoint, AuthenticationResultDelegate<AuthenticationVoidResult> onCompleted,
        ShowInfoPopupData infoPopupData) = 0;
    // Faults with InvalidOperationException when the driver cannot disconnect.
    virtual Runtime::Task<void> StartDisconnectFromDeviceSpecificPlatformFlow(DisconnectResultDelegate onCompleted) = 0;
    virtual Runtime::Task<bool> TryDisconnectFromDeviceSpecificPlatform() = 0;
    virtual bool IsConnectedToDeviceSpecificPlatform() = 0;
    virtual bool IsConnectionToDeviceSpecificPlatformAvailable() = 0;
    virtual ThirdPartyDeviceSpecificPlatform GetDeviceSpecificPlatform() = 0;
};

// What the connect flow uses outside the driver: the platform's reachability prompt, the game
// root's session restore, the backend session and player, the player controller's set-up and
// cloud synchronisation, the feats, the master data, the backend player record and the pet's
// food. The subsystems that own these implement it when platform sign-in is wired.
class IThirdPartySignInServices {
public:
    virtual ~IThirdPartySignInServices() = default;
    // The reachability check with its retry prompt (with a connecting popup and session restore).
    virtual Runtime::Task<bool> IsInternetReachableAsync() = 0;
    // The application root's session restore, without a popup.
    virtual Runtime::Task<void> TrySessionRestoreAsync() = 0;
    virtual std::string SessionPlayerId() = 0;
    virtual std::optional<std::vector<int32_t>> SessionAttachedNetworks() = 0;
    // On Android, when the backend's local player has a Google Play Games network.
    virtual bool HasGooglePlayGamesNetworkToReattach() = 0;
    // Fails (InvalidOperationException) when the backend refuses the network.
    virtual Runtime::Task<void> AddGooglePlayGamesNetworkAsync() = 0;
    // The player controller's set-up with the container's merge resolver; false on an error,
    // faulted (illegal status) when the player controller is not idle.
    virtual Runtime::Task<bool> SetupPlayerAndSyncWithCloudAsync(Storage::PlayerDataMergeContext context) = 0;
    virtual bool IsSynchronizedWithCloud() = 0;
    virtual Runtime::Task<void> SynchronizeWithCloudAsync() = 0;
    virtual void RefreshFeats() = 0;
    virtual Runtime::Task<void> FetchAppConfigAndOverrideGameMasterDataAsync(std::string analyticsContext) = 0;
    virtual void LogoutBackendPlayer() = 0;
    virtual void ClearPrivatePlayerProfile() = 0;
    virtual Runtime::Task<void> CheckPlayerLoginAsync() = 0;
    virtual Runtime::Task<void> FetchHatchlingFoodAsync() = 0;
};

namespace Detail {
// The step between two login attempts: the offline popup is empty here, so one frame.
Runtime::Task<void> ShowOfflinePopupStep();
// Closes the popup, logging rather than passing on a failure of the close itself.
Runtime::Task<void> ClosePopupAndWaitUntilDone(std::shared_ptr<UI::Ports::IClosablePopup> popup);
}  // namespace Detail

template <class T>
class ThirdPartyAuthenticationDriverBase : public IThirdPartyAuthenticationDriver<T> {
public:
    static constexpr int32_t MaxLoginRetries = 3;

    ThirdPartyAuthenticationDriverBase(std::shared_ptr<IThirdPartySignInServices> services,
                                       std::shared_ptr<UI::Ports::IAccountPopups> popups)
        : m_services(std::move(services)), m_popups(std::move(popups)) {}

    Runtime::Task<void> StartConnectFlow(SocialEntryPointType entryPoint, AuthenticationResultDelegate<T> onCompleted,
                                         ShowInfoPopupData showInfoPopup) override {
        if (!onCompleted) throw Runtime::ArgumentNullException("onCompleted");
        // However a step fails, the caller hears once.
        auto called = std::make_shared<bool>(false);
        AuthenticationResultDelegate<T> once = [called, onCompleted](Result result) {
            if (*called) return;
            *called = true;
            onCompleted(std::move(result));
        };
        try {
            co_await RunConnectFlow(entryPoint, once, std::move(showInfoPopup));
        } catch (...) {
            Commons::Logging::KXDebug::LogException(std::current_exception());
        }
        if (!*called) once(Result::FromError(ThirdPartyAuthenticatorErrorType::ThirdPartyError));
    }

    bool IsConnected() override { return IsCurrentlyConnectedToPlatform(); }
    ThirdPartyDeviceSpecificPlatform GetDeviceSpecificPlatform() override { return GetThirdPartyPlatform(); }

protected:
    using Result = ThirdPartyAuthenticationResult<T>;

    virtual UI::ConnectionType GuiConnectionPopupType() const = 0;
    virtual SessionErrorCode PlatformSessionErrorCode() const = 0;
    virtual bool IsVantorSessionConnectedToPlatform() = 0;
    virtual bool IsCurrentlyConnectedToPlatform() = 0;
    virtual Runtime::Task<bool> AskForAppTrackingConsent() = 0;
    virtual Runtime::Task<bool> ShowOptionalInfoPopup(std::optional<std::string> customHeader) = 0;
    virtual Runtime::Task<LoginOutcome> Login() = 0;
    virtual void PrepareRefreshPlayerDataAndSyncWithCloud(Storage::PlayerDataMergeContext& context) = 0;
    virtual Runtime::Task<Result> ReactToConnectionStatusSucceeded(SocialEntryPointType entryPoint) = 0;
    virtual Runtime::Task<void> OnLoginToPlatformCompleted() = 0;
    virtual ThirdPartyDeviceSpecificPlatform GetThirdPartyPlatform() = 0;
    virtual void OnRefreshDataAfterLoginCompleted() {}

    const std::shared_ptr<IThirdPartySignInServices>& Services() const { return m_services; }
    const std::shared_ptr<UI::Ports::IAccountPopups>& Popups() const { return m_popups; }

private:
    Runtime::Task<void> RunConnectFlow(SocialEntryPointType entryPoint, AuthenticationResultDelegate<T> onCompleted,
                                       ShowInfoPopupData showInfoPopup) {
        const bool reachable = co_await m_services->IsInternetReachableAsync();
        if (!reachable) {
            onCompleted(Result::FromError(ThirdPartyAuthenticatorErrorType::NetworkError));
            co_return;
        }
        if (!showInfoPopup.Skip) {
            const bool accepted = co_await ShowOptionalInfoPopup(showInfoPopup.CustomHeader);
            if (!accepted) {
                onCompleted(Result::FromError(ThirdPartyAuthenticatorErrorType::Canceled));
                co_return;
            }
        }
        (void)co_await AskForAppTrackingConsent();

        int32_t retries = 0;
        while (true) {
            std::shared_ptr<UI::Ports::IClosablePopup> popup = m_popups->ShowConnectingPopup(GuiConnectionPopupType());
            std::optional<LoginOutcome> outcome;
            try {
                outcome = co_await StartLoginToPlatform();
            } catch (...) {
                Commons::Logging::KXDebug::LogException(std::current_exception());
            }
            co_await Detail::ClosePopupAndWaitUntilDone(popup);
            if (!outcome) {
                onCompleted(Result::FromError(ThirdPartyAuthenticatorErrorType::ThirdPartyError));
                co_return;
            }
            if (outcome->Success || outcome->Error == PlatformSessionErrorCode()) break;
            if (++retries > MaxLoginRetries) {
                onCompleted(Result::FromError(ThirdPartyAuthenticatorErrorType::NetworkError));
                co_return;
            }
            co_await Detail::ShowOfflinePopupStep();
        }
        co_await ReactToConnectionStatus(entryPoint, onCompleted);
    }

    // Fails when a step raises (a refused network attach, say): the flow then ends.
    Runtime::Task<LoginOutcome> StartLoginToPlatform() {
        co_await m_services->TrySessionRestoreAsync();
        const std::string localPlayerId = m_services->SessionPlayerId();
        const std::optional<std::vector<int32_t>> localNetworks = m_services->SessionAttachedNetworks();
        const bool hadGooglePlayGames = m_services->HasGooglePlayGamesNetworkToReattach();
        const LoginOutcome login = co_await Login();
        if (!login.Success) co_return login;
        if (hadGooglePlayGames) co_await m_services->AddGooglePlayGamesNetworkAsync();
        if (!IsVantorSessionConnectedToPlatform() && !hadGooglePlayGames) {
            co_return LoginOutcome{false, SessionErrorCode::ErrorOtherReason};
        }
        const LoginOutcome refreshed = co_await RefreshPlayerData(localPlayerId, localNetworks);
        OnRefreshDataAfterLoginCompleted();
        if (!refreshed.Success) co_return refreshed;
        if (!m_services->IsSynchronizedWithCloud()) co_await m_services->SynchronizeWithCloudAsync();
        m_services->RefreshFeats();
        co_await OnLoginToPlatformCompleted();
        co_return LoginOutcome{true, std::nullopt};
    }

    Runtime::Task<LoginOutcome> RefreshPlayerData(std::string localPlayerId,
                                                  std::optional<std::vector<int32_t>> attachedNetworks) {
        Storage::PlayerDataMergeContext context;
        context.LocalPlayerId = std::move(localPlayerId);
        context.LocalPlayerAttachedNetworks = std::move(attachedNetworks);
        context.RemotePlayerId = m_services->SessionPlayerId();
        context.RemotePlayerAttachedNetworks = m_services->SessionAttachedNetworks();
        PrepareRefreshPlayerDataAndSyncWithCloud(context);
        // A set-up the player controller refuses (it is busy) raises and so ends the flow; it is
        // not a login error worth another attempt.
        const bool setUp = co_await m_services->SetupPlayerAndSyncWithCloudAsync(context);
        if (setUp) co_return LoginOutcome{true, std::nullopt};
        co_return LoginOutcome{false, SessionErrorCode::ErrorOtherReason};
    }

    Runtime::Task<void> ReactToConnectionStatus(SocialEntryPointType entryPoint,
                                                AuthenticationResultDelegate<T> onCompleted) {
        if (!IsCurrentlyConnectedToPlatform()) {
            onCompleted(Result::FromError(ThirdPartyAuthenticatorErrorType::ThirdPartyError));
            co_return;
        }
        bool refreshed = false;
        try {
            co_await RefreshPlayerProfileOnLoginSucceeded();
            refreshed = true;
        } catch (...) {
            Commons::Logging::KXDebug::LogException(std::current_exception());
        }
        if (!refreshed) {
            onCompleted(Result::FromError(ThirdPartyAuthenticatorErrorType::ThirdPartyError));
            co_return;
        }
        std::optional<Result> result;
        try {
            result = co_await ReactToConnectionStatusSucceeded(entryPoint);
        } catch (...) {
            Commons::Logging::KXDebug::LogException(std::current_exception());
        }
        onCompleted(result ? *result : Result::FromError(ThirdPartyAuthenticatorErrorType::ThirdPartyError));
    }

    // Closes its connecting popup however the refresh ends.
    Runtime::Task<void> RefreshPlayerProfileOnLoginSucceeded() {
        std::shared_ptr<UI::Ports::IClosablePopup> popup = m_popups->ShowConnectingPopup(GuiConnectionPopupType());
        std::exception_ptr failure;
        try {
            co_await m_services->FetchAppConfigAndOverrideGameMasterDataAsync("refresh_player_profile");
            m_services->LogoutBackendPlayer();
            m_services->ClearPrivatePlayerProfile();
            co_await m_services->CheckPlayerLoginAsync();
            co_await m_services->FetchHatchlingFoodAsync();
        } catch (...) {
            failure = std::current_exception();
        }
        co_await Detail::ClosePopupAndWaitUntilDone(popup);
        if (failure) std::rethrow_exception(failure);
    }

    std::shared_ptr<IThirdPartySignInServices> m_services;
    std::shared_ptr<UI::Ports::IAccountPopups> m_popups;
};

// The driver of a platform without sign-in: connecting fails at once, disconnecting tells the
// player it failed.
class UnavailablePlatformAuthenticationDriver final : public IThirdPartyAuthenticationDriver<AuthenticationVoidResult>,
                                                      public IThirdPartyDisconnector {
public:
    static constexpr float AdvisorHideDelaySeconds = 0.75f;

    UnavailablePlatformAuthenticationDriver(
        std::shared_ptr<UI::Ports::IAdvisor> advisor,
        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization);

    // Calls back with ThirdPartyError before it returns.
    Runtime::Task<void> StartConnectFlow(SocialEntryPointType entryPoint,
                                         AuthenticationResultDelegate<AuthenticationVoidResult> onCompleted,
                                         ShowInfoPopupData infoPopupData) override;
    bool IsConnected() override { return false; }
    bool IsAvailable() override { return false; }
    ThirdPartyDeviceSpecificPlatform GetDeviceSpecificPlatform() override {
        return ThirdPartyDeviceSpecificPlatform::None;
    }
    Runtime::Task<void> StartDisconnectFlow(DisconnectResultDelegate onCompleted) override;
    Runtime::Task<bool> Disconnect() override;

private:
    std::shared_ptr<UI::Ports::IAdvisor> m_advisor;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
};

class ThirdPartyAuthenticationDriverFactory {
public:
    ThirdPartyAuthenticationDriverFactory() = delete;
    static std::shared_ptr<IThirdPartyAuthenticationDriver<AuthenticationVoidResult>>
    CreateConnectToDeviceSpecificPlatform(std::shared_ptr<UI::Ports::IAdvisor> advisor,
                                          std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization);
};

class ThirdPartyAuthenticator final : public IThirdPartyAuthenticator {
public:
    using Interfaces = std::tuple<IThirdPartyAuthenticator>;

    explicit ThirdPartyAuthenticator(std::shared_ptr<IThirdPartyAuthenticationDriver<AuthenticationVoidResult>> driver);

    Runtime::Task<void> StartConnectToDeviceSpecificPlatformFlow(
        SocialEntryPointType entryPoint, AuthenticationResultDelegate<AuthenticationVoidResult> onCompleted,
        ShowInfoPopupData infoPopupData) override;
    Runtime::Task<void> StartDisconnectFromDeviceSpecificPlatformFlow(DisconnectResultDelegate onCompleted) override;
    Runtime::Task<bool> TryDisconnectFromDeviceSpecificPlatform() override;
    bool IsConnectedToDeviceSpecificPlatform() override { return m_platformSpecific->IsConnected(); }
    bool IsConnectionToDeviceSpecificPlatformAvailable() override { return m_platformSpecific->IsAvailable(); }
    ThirdPartyDeviceSpecificPlatform GetDeviceSpecificPlatform() override {
        return m_platformSpecific->GetDeviceSpecificPlatform();
    }

private:
    std::shared_ptr<IThirdPartyAuthenticationDriver<AuthenticationVoidResult>> m_platformSpecific;
};

}  // namespace Brask::Tezra::Player::Authentication
