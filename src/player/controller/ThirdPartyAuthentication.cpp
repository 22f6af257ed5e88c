/*
 * Backs platform sign-in with a driver that cannot connect, and with an authenticator that passes
 * calls to whichever driver it was given. The factory makes that driver, and the authenticator
 * keeps it for life, finding the optional disconnect ability by a cast at each call. The two free
 * helpers serve the connect flow template in the header, between login attempts and after each
 * connecting popup.
 */
#include "player/controller/ThirdPartyAuthentication.h"

#include "bootstrap/localization/ILocalizationAdapter.h"

namespace Brask::Tezra::Player::Authentication {

using Commons::Async::Awaitable;
using Commons::Async::AwaitableExtensions;

namespace Detail {

Runtime::Task<void> ShowOfflinePopupStep() {
    Runtime::Task<> frame = AwaitableExtensions::GetAwaiter(Awaitable::NextFrameAsync());
    co_await frame;
}

// Takes the pointer by value so that the coroutine holds the popup across the await. A failed
// close is swallowed because the callers still have a login outcome or a stored exception to
// deliver afterwards.
Runtime::Task<void> ClosePopupAndWaitUntilDone(std::shared_ptr<UI::Ports::IClosablePopup> popup) {
    if (popup == nullptr) co_return;
    try {
        co_await popup->CloseAsync();
    } catch (...) {
        Commons::Logging::KXDebug::LogException(std::current_exception());
    }
}

}  // namespace Detail

UnavailablePlatformAuthenticationDriver::UnavailablePlatformAuthenticationDriver(
    std::shared_ptr<UI::Ports::IAdvisor> advisor,
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization)
    : m_advisor(std::move(advisor)), m_localization(std::move(localization)) {}

// Not a coroutine: the callback runs inside the call, and an exception from it reaches the caller
// directly rather than through the task. An empty callback is tolerated here, whereas the base
// driver rejects it.
Runtime::Task<void> UnavailablePlatformAuthenticationDriver::StartConnectFlow(
    SocialEntryPointType, AuthenticationResultDelegate<AuthenticationVoidResult> onCompleted, ShowInfoPopupData) {
    if (onCompleted) {
        onCompleted(ThirdPartyAuthenticationResult<AuthenticationVoidResult>::FromError(
            ThirdPartyAuthenticatorErrorType::ThirdPartyError));
    }
    return Runtime::CompletedTask();
}

Runtime::Task<void> UnavailablePlatformAuthenticationDriver::StartDisconnectFlow(DisconnectResultDelegate onCompleted) {
    // The local copy keeps the advisor alive across the waits; nothing after the first one reads a
    // member.
    std::shared_ptr<UI::Ports::IAdvisor> advisor = m_advisor;
    if (advisor != nullptr) {
        advisor->SetText(m_localization->Get("Sign-Out-Failed-Message"), std::numeric_limits<float>::infinity(),
                         UI::Ports::AdvisorSide::Right, UI::Ports::AdvisorCharacter);
    }
    // Waits 0.75 s even without an advisor, so the result is delayed either way.
    Runtime::Task<> delay =
        AwaitableExtensions::GetAwaiter(Awaitable::WaitForSecondsRealtimeAsync(AdvisorHideDelaySeconds));
    co_await delay;
    if (advisor != nullptr) {
        advisor->ManualHide(true);
        // Polls once per frame, so the callback comes only after the advisor has left the screen.
        while (advisor->IsOnScreenOrAnimating()) {
            Runtime::Task<> frame = AwaitableExtensions::GetAwaiter(Awaitable::NextFrameAsync());
            co_await frame;
        }
    }
    if (onCompleted) onCompleted(false);
}

Runtime::Task<bool> UnavailablePlatformAuthenticationDriver::Disconnect() { return Runtime::FromResult(false); }

std::shared_ptr<IThirdPartyAuthenticationDriver<AuthenticationVoidResult>>
ThirdPartyAuthenticationDriverFactory::CreateConnectToDeviceSpecificPlatform(
    std::shared_ptr<UI::Ports::IAdvisor> advisor,
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization) {
    return std::make_shared<UnavailablePlatformAuthenticationDriver>(std::move(advisor), std::move(localization));
}

ThirdPartyAuthenticator::ThirdPartyAuthenticator(
    std::shared_ptr<IThirdPartyAuthenticationDriver<AuthenticationVoidResult>> driver)
    : m_platformSpecific(std::move(driver)) {
    // Tests the member because `driver` has been moved from. The other methods rely on this and
    // dereference without a check.
    if (m_platformSpecific == nullptr) throw Runtime::ArgumentNullException("driver");
}

Runtime::Task<void> ThirdPartyAuthenticator::StartConnectToDeviceSpecificPlatformFlow(
    SocialEntryPointType entryPoint, AuthenticationResultDelegate<AuthenticationVoidResult> onCompleted,
    ShowInfoPopupData infoPopupData) {
    return m_platformSpecific->StartConnectFlow(entryPoint, std::move(onCompleted), std::move(infoPopupData));
}

Runtime::Task<void> ThirdPartyAuthenticator::StartDisconnectFromDeviceSpecificPlatformFlow(
    DisconnectResultDelegate onCompleted) {
    // The two interfaces are unrelated, so the cast succeeds only for a driver that implements
    // both.
    auto disconnector = std::dynamic_pointer_cast<IThirdPartyDisconnector>(m_platformSpecific);
    if (disconnector == nullptr) {
        // The error travels in the task and shows when it is awaited; `onCompleted` is not called.
        return Runtime::FromException<void>(std::make_exception_ptr(
            Runtime::InvalidOperationException("Disconnect feature isn't available on this platform")));
    }
    return disconnector->StartDisconnectFlow(std::move(onCompleted));
}

Runtime::Task<bool> ThirdPartyAuthenticator::TryDisconnectFromDeviceSpecificPlatform() {
    auto disconnector = std::dynamic_pointer_cast<IThirdPartyDisconnector>(m_platformSpecific);
    // Here a driver that cannot disconnect is an ordinary false, not a fault.
    if (disconnector == nullptr) return Runtime::FromResult(false);
    return disconnector->Disconnect();
}

}  // namespace Brask::Tezra::Player::Authentication
