/*
 * Shows the sign-in buttons that suit the device and runs the sign-in each of them starts.
 * Initialize hands over the collaborators, and Show then decides which buttons are visible,
 * enabled and where they stand. A click returns an operation that stays open while the sign-in
 * runs. A successful device sign-in closes the parent popup and then reloads the start screen,
 * while a Brask account sign-in leaves the popup open and only disables its button. Callbacks can
 * arrive after the tab has gone, so they reach it through an Engine::Ref.
 */
#include "profile_screens/sign_in/GUISignInTab.h"

#include <utility>
#include <vector>

#include "bootstrap/commons/async/Awaitable.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "runtime/tasks/FireAndForget.h"
#include "ui/core/GUIFullscreenPopup.h"
#include "ui/core/IUICore.h"
#include "ui/core/SerializableType.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/GUIAdvisorCharacter.h"

namespace Brask::Tezra::Profile {

using Player::Authentication::AuthenticationVoidResult;
using Player::Authentication::ThirdPartyAuthenticationResult;
using Player::Authentication::ThirdPartyAuthenticatorErrorType;
using Player::Authentication::ThirdPartyDeviceSpecificPlatform;

void GUISignInTabBase::Initialize(std::shared_ptr<Player::Authentication::IThirdPartyAuthenticator> authenticator,
                                  std::shared_ptr<UI::IUICore> uiCore, std::shared_ptr<UI::UIInteractionLayer> layer,
                                  UI::GUIFullscreenPopup* parentPopup,
                                  std::shared_ptr<Player::Authentication::INetworkLogin> login) {
    m_authenticator = std::move(authenticator);
    m_uiCore = std::move(uiCore);
    m_layer = std::move(layer);
    m_parentPopup = Engine::Ref<UI::GUIFullscreenPopup>(parentPopup);
    m_braskAccountLogin = std::move(login);
}

// The UI core's coordinator comes first; the one from the services is used only when no UI core
// was passed in.
std::shared_ptr<UI::UICoordinator> GUISignInTabBase::ButtonCoordinator() const {
    return m_uiCore ? m_uiCore->Coordinator() : m_services.Coordinator;
}

// The Advise service takes precedence and receives the bare key; otherwise the advisor gets the
// localised text, or the key itself without a localisation adapter. With neither, nothing is said.
// The operation is already finished on return, so the caller does not wait for the message to end.
std::shared_ptr<UI::UIOperation> GUISignInTabBase::ShowAdvisoryBird(const std::string& key, float seconds) {
    if (m_services.Advise) {
        m_services.Advise(key, seconds);
    } else if (UI::GUIAdvisorCharacter* advisor = m_uiCore ? m_uiCore->Advisor() : nullptr) {
        auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
        advisor->SetText(localization ? localization->Get(key) : key, seconds, UI::GUIAdvisorCharacter::Side::Right,
                         "DarEzid");
    }
    return std::make_shared<UI::FinishedOperation>();
}

// Takes over the duty to finish `operation`. On success it is passed on still open and ends when
// the popup has closed; on failure it ends here.
void GUISignInTabBase::HandleSignInResult(bool succeeded, ThirdPartyAuthenticatorErrorType error,
                                          std::shared_ptr<UI::AsyncOperation> operation) {
    if (succeeded) {
        HasConnectedWithThirdParty = true;
        // Outlives the hosting popup, which closes first.
        Runtime::Forget(ReloadStartScreen(std::move(operation)));
        return;
    }
    operation->MarkAsFinished();
    // Other error types end silently; the bird speaks only for ThirdPartyError.
    if (error == ThirdPartyAuthenticatorErrorType::ThirdPartyError)
        ShowAdvisoryBird(FAILED_TO_CONNECT_MESSAGE_KEY, 2.0f);
}

// Waits frame by frame until the parent popup has closed, then finishes the operation and reloads,
// in that order. Without a parent popup there is nothing to wait for and both happen at once.
Runtime::Task<void> GUISignInTabBase::ReloadStartScreen(std::shared_ptr<UI::AsyncOperation> operation) {
    // Copied before the popup starts closing, because the tab may be destroyed during the wait.
    // Nothing after the first suspension may touch a member; only the locals and the parameter
    // live on in the coroutine.
    std::function<void()> reload = m_services.ReloadStartScreen;
    std::shared_ptr<UI::UIOperation> closing;
    if (UI::GUIFullscreenPopup* parent = m_parentPopup.Get()) closing = parent->BackAfterTween();
    while (closing && !closing->HasFinished()) co_await Commons::Async::Awaitable::NextFrameAsync();
    operation->MarkAsFinished();
    if (reload) reload();
}

void GUISignInTab::Show() {
    if (!IsInitialized()) return;
    SetButtonStates();
}

// Collects the visible buttons from top to bottom and then spaces them evenly around the anchor.
// The device has one specific platform, so at most one of the Apple and Google Play buttons joins
// the Brask account button.
void GUISignInTab::SetButtonStates() {
    std::vector<UI::GUI::Button*> visible;
    if (SetupDeviceSpecificButton(m_appleButton.Get(), ThirdPartyDeviceSpecificPlatform::Apple,
                                  APPLE_ALREADY_SIGNED_IN_MESSAGE))
        visible.push_back(m_appleButton.Get());
    if (SetupDeviceSpecificButton(m_gpButton.Get(), ThirdPartyDeviceSpecificPlatform::GooglePlay,
                                  GOOGLE_ALREADY_SIGNED_IN_MESSAGE))
        visible.push_back(m_gpButton.Get());
    // Hidden on every pass and not added to the list, so it takes no space in the layout.
    if (UI::GUI::Button* facebook = m_fbButton.Get()) facebook->GameObject()->SetActive(false);
    if (SetBraskAccountButton()) visible.push_back(m_braskAccountButton.Get());

    Engine::Transform* anchor = m_lonelyButtonAnchor.Get();
    const float count = static_cast<float>(visible.size());
    for (size_t i = 0; i < visible.size(); ++i) {
        Engine::Transform* button = visible[i]->Transform();
        // The parent is changed first, because the position set below is relative to it. Without
        // an anchor each button is placed relative to its present parent.
        if (anchor != nullptr) button->SetParent(anchor, false);
        // Centres the group on zero. With a spacing of 100, two buttons get offsets -50 and 50, so
        // the first stands at y = 50 and the second at y = -50; a single button gets 0.
        const float offset = m_buttonSpacing * (static_cast<float>(i) - (count - 1.0f) * 0.5f);
        button->SetLocalPosition({0.0f, -offset, 0.0f});
    }
}

// Returns whether the button is shown, which decides if it gets a place in the layout. A player
// who is already connected still sees the button, but disabled, and a click on it brings up the
// message of `disabledMessageKey`.
bool GUISignInTab::SetupDeviceSpecificButton(UI::GUI::Button* button, ThirdPartyDeviceSpecificPlatform platform,
                                             const char* disabledMessageKey) {
    if (button == nullptr) return false;
    const bool visible = m_authenticator->GetDeviceSpecificPlatform() == platform &&
                         m_authenticator->IsConnectionToDeviceSpecificPlatformAvailable();
    button->GameObject()->SetActive(visible);
    if (!visible) return false;
    button->SetEnabled(!m_authenticator->IsConnectedToDeviceSpecificPlatform(), true);
    const std::shared_ptr<UI::UICoordinator> coordinator = ButtonCoordinator();
    button->SetClickDelegate(
        m_layer, [this] { return SignInDeviceSpecific(); }, coordinator);
    // The delegate runs long after this call, so it captures its own string and not the caller's
    // pointer.
    const std::string key = disabledMessageKey;
    button->SetDisabledClickDelegate(
        m_layer, [this, key] { return ShowAdvisoryBird(key, 3.0f); }, coordinator);
    return true;
}

bool GUISignInTab::SetBraskAccountButton() {
    UI::GUI::Button* button = m_braskAccountButton.Get();
    if (button == nullptr) return false;
    // No login object counts as no network. The calls on the login below rely on this, since they
    // are reached only when it exists.
    const bool visible = m_braskAccountLogin && m_braskAccountLogin->IsNetworkAvailable();
    button->GameObject()->SetActive(visible);
    if (!visible) return false;
    button->SetEnabled(!m_braskAccountLogin->IsConnected(), true);
    const std::shared_ptr<UI::UICoordinator> coordinator = ButtonCoordinator();
    button->SetClickDelegate(
        m_layer, [this] { return SignInBraskAccount(); }, coordinator);
    button->SetDisabledClickDelegate(
        m_layer, [this] { return ShowAdvisoryBird("BraskAccount-Connect-Success-Message", 2.0f); }, coordinator);
    return true;
}

// The returned operation stays open until the authenticator calls back, and on success until the
// popup has closed as well.
std::shared_ptr<UI::UIOperation> GUISignInTab::SignInDeviceSpecific() {
    auto operation = std::make_shared<UI::AsyncOperation>();
    Engine::Ref<GUISignInTab> self(this);
    Runtime::Forget(m_authenticator->StartConnectToDeviceSpecificPlatformFlow(
        Player::SocialEntryPointType::SignInTab,
        [self, operation](ThirdPartyAuthenticationResult<AuthenticationVoidResult> result) {
            GUISignInTab* tab = self.Get();
            // With the tab gone, the operation is still finished so that nothing keeps waiting for
            // it; no message and no reload follow.
            if (tab == nullptr) {
                operation->MarkAsFinished();
                return;
            }
            tab->HandleSignInResult(result.ConnectionSucceeded, result.OptionalAuthenticatorErrorType, operation);
        },
        Player::Authentication::ShowInfoPopupData{}));
    return operation;
}

// Does not go through HandleSignInResult: a failed connection gives no message here, and a
// successful one does not reload the start screen.
std::shared_ptr<UI::UIOperation> GUISignInTab::SignInBraskAccount() {
    auto operation = std::make_shared<UI::AsyncOperation>();
    std::shared_ptr<Player::Authentication::INetworkLogin> login = m_braskAccountLogin;
    if (!login) {
        operation->MarkAsFinished();
        return operation;
    }
    // Switched on before the login starts and off after it has answered.
    if (m_services.SetEngineInput) m_services.SetEngineInput(true);
    Engine::Ref<GUISignInTab> self(this);
    // The engine input goes off again also when the tab has gone meanwhile.
    auto connect = [](Engine::Ref<GUISignInTab> self, std::shared_ptr<Player::Authentication::INetworkLogin> login,
                      std::shared_ptr<UI::AsyncOperation> operation,
                      std::function<void(bool)> setEngineInput) -> Runtime::Task<void> {
        const bool connected = co_await login->Connect();
        // Finished before the tab is looked up, so it ends whether or not the tab still exists and
        // whatever the login answered.
        operation->MarkAsFinished();
        // Once the button is disabled, further clicks go to the delegate that says the account is
        // connected.
        if (GUISignInTab* tab = self.Get(); tab != nullptr && connected)
            if (UI::GUI::Button* button = tab->m_braskAccountButton.Get()) button->SetEnabled(false, true);
        if (setEngineInput) setEngineInput(false);
    };
    // The lambda captures nothing and takes its values as parameters, which are copied into the
    // coroutine. Captures would live in the lambda object, which is destroyed when this method
    // returns, possibly with the login still pending.
    Runtime::Forget(connect(self, login, operation, m_services.SetEngineInput));
    return operation;
}

void RegisterSignInComponents() {
    Engine::ComponentRegistry::Register<GUISignInTab>("GUISignInTab");
    (void)UI::TypeRef::Of<GUISignInTab>();
}

}  // namespace Brask::Tezra::Profile
