/*
 * Supplies the Apple-specific steps that the shared third-party authentication base calls: asking
 * the player to confirm, logging in, and reacting to a successful connection. Login ends in a
 * failed task, while the connection reaction completes at once with an empty result.
 */
#include "player/controller/AppleAuthenticationDriver.h"

namespace Brask::Tezra::Player::Authentication {

AppleAuthenticationDriver::AppleAuthenticationDriver(std::shared_ptr<IThirdPartySignInServices> services,
                                                     std::shared_ptr<UI::Ports::IAccountPopups> popups,
                                                     std::shared_ptr<ISignInConfirmationPopups> confirmations,
                                                     std::shared_ptr<IAppleSessionState> session,
                                                     std::shared_ptr<ISignInWithApple> signInWithApple)
    : ThirdPartyAuthenticationDriverBase(std::move(services), std::move(popups)),
      m_confirmations(std::move(confirmations)),
      m_session(std::move(session)),
      m_signInWithApple(std::move(signInWithApple)) {}

Runtime::Task<bool> AppleAuthenticationDriver::ShowOptionalInfoPopup(std::optional<std::string>) {
    std::shared_ptr<SignInConfirmationPopup> popup = m_confirmations->ShowSignInConfirmationPopup();
    Runtime::Task<bool> answer = popup->IsConnectAcceptedAsync();
    const bool accepted = co_await answer;
    // The popup is closed here only after an acceptance, and the answer is returned once the
    // closing has finished. After a refusal this method leaves the popup as it is.
    if (accepted) co_await popup->CloseAsync();
    co_return accepted;
}

Runtime::Task<LoginOutcome> AppleAuthenticationDriver::Login() {
    // The exception travels inside the returned task, so the caller meets it when awaiting and not
    // at the call itself.
    return Runtime::FromException<LoginOutcome>(
        std::make_exception_ptr(Runtime::NotImplementedException("Sign in with Apple is not available.")));
}

Runtime::Task<ThirdPartyAuthenticationResult<AuthenticationVoidResult>>
AppleAuthenticationDriver::ReactToConnectionStatusSucceeded(SocialEntryPointType) {
    return Runtime::FromResult(ThirdPartyAuthenticationResult<AuthenticationVoidResult>::FromResult({}));
}

}  // namespace Brask::Tezra::Player::Authentication
