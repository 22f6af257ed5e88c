#pragma once
// The Sign in with Apple driver: complete, but nothing creates it while the platform's sign-in
// services are absent (the driver factory makes the unavailable driver). Its login is not
// supported here, so a flow that reaches it ends with ThirdPartyError.
//
// Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "player/controller/ThirdPartyAuthentication.h"

namespace Brask::Tezra::Player::Authentication {

class ISignInWithApple {
public:
    virtual ~ISignInWithApple() = default;
};

class SignInWithAppleAdapter final : public ISignInWithApple {
public:
    void Dispose() {}
};

// The confirmation before connecting (the player profile subsystem's popup).
class SignInConfirmationPopup : public UI::Ports::IClosablePopup {
public:
    // Whether the player accepted connecting the account.
    virtual Runtime::Task<bool> IsConnectAcceptedAsync() = 0;
};

class ISignInConfirmationPopups {
public:
    virtual ~ISignInConfirmationPopups() = default;
    // Shown on the full-screen popup stack.
    virtual std::shared_ptr<SignInConfirmationPopup> ShowSignInConfirmationPopup() = 0;
};

// The player controller's view of the backend session's Apple network.
class IAppleSessionState {
public:
    virtual ~IAppleSessionState() = default;
    virtual bool IsSessionConnectedToApple() = 0;
};

class AppleAuthenticationDriver final : public ThirdPartyAuthenticationDriverBase<AuthenticationVoidResult> {
public:
    AppleAuthenticationDriver(std::shared_ptr<IThirdPartySignInServices> services,
                              std::shared_ptr<UI::Ports::IAccountPopups> popups,
                              std::shared_ptr<ISignInConfirmationPopups> confirmations,
                              std::shared_ptr<IAppleSessionState> session,
                              std::shared_ptr<ISignInWithApple> signInWithApple);

    bool IsAvailable() override { return false; }

protected:
    UI::ConnectionType GuiConnectionPopupType() const override { return UI::ConnectionType::InternetConnection; }
    SessionErrorCode PlatformSessionErrorCode() const override { return SessionErrorCode::ErrorSignInWithApple; }
    bool IsVantorSessionConnectedToPlatform() override { return m_session->IsSessionConnectedToApple(); }
    bool IsCurrentlyConnectedToPlatform() override { return m_session->IsSessionConnectedToApple(); }
    Runtime::Task<bool> AskForAppTrackingConsent() override { return Runtime::FromResult(false); }
    // The header is not shown.
    Runtime::Task<bool> ShowOptionalInfoPopup(std::optional<std::string> customHeader) override;
    // Not supported: fails with NotImplementedException.
    Runtime::Task<LoginOutcome> Login() override;
    void PrepareRefreshPlayerDataAndSyncWithCloud(Storage::PlayerDataMergeContext& context) override {
        context.IsAppleMerge = true;
    }
    Runtime::Task<ThirdPartyAuthenticationResult<AuthenticationVoidResult>> ReactToConnectionStatusSucceeded(
        SocialEntryPointType entryPoint) override;
    Runtime::Task<void> OnLoginToPlatformCompleted() override { return Runtime::CompletedTask(); }
    ThirdPartyDeviceSpecificPlatform GetThirdPartyPlatform() override {
        return ThirdPartyDeviceSpecificPlatform::Apple;
    }

private:
    std::shared_ptr<ISignInConfirmationPopups> m_confirmations;
    std::shared_ptr<IAppleSessionState> m_session;
    std::shared_ptr<ISignInWithApple> m_signInWithApple;
};

}  // namespace Brask::Tezra::Player::Authentication
