/*
 * Two fullscreen popups turn button presses and closes into an answer for whoever opened them. The
 * first answers through a task completion source that Init renews and that a press, a back or a
 * teardown then tries to complete; the second calls its owner's callback directly. Neither accept
 * method closes its popup.
 */
#include "shell/app/SignInConfirmationPopups.h"

#include <utility>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "ui/core/GUIPopup.h"
#include "ui/core/UIOperation.h"

namespace SingIn::SignInConfirmation {

namespace UI = Brask::Tezra::UI;

namespace {

// Does nothing when no event manager is registered, so a popup still shows and closes without one.
void SendPopupAudio(bool animatingIn, const char* label) {
    if (auto events = ::ServiceLocator<Brask::Tezra::GameStates::IEventManager>::Service())
        events->Send(UI::PopupAudioEventArgs{UI::PopupSound::Default, animatingIn, label});
}

}  // namespace

void SignInConfirmationPopup::Init(std::shared_ptr<InitContextBase> context, UI::FullScreenPopupStack& popupStack) {
    UI::GUIFullscreenPopup::Init(std::move(context), popupStack);
    // Each Init starts a fresh pending answer, so the task has to be fetched after Init.
    m_connectAcceptedCompletionTask = Runtime::TaskCompletionSource<bool>();
    if (SignInConfirmationViewBase* ios = m_iosSignInConfirmationView.Get()) ios->SetActive(false);
    SignInConfirmationViewBase* android = m_androidSignInConfirmationView.Get();
    // Without an Android view no button is wired here, and a close then answers false.
    if (android == nullptr) return;
    // Switched off first so that switching on is a real change even when the view was already
    // active.
    android->SetActive(false);
    android->SetActive(true);
    android->Init();
    if (UI::GUI::Button* signIn = android->SignInButton())
        signIn->SetClickDelegate(
            GetInteractionLayer(), [this] { return AcceptSignIn(); }, GetUICoordinator());
}

std::shared_ptr<UI::UIOperation> SignInConfirmationPopup::AcceptSignIn() {
    // The first result sticks: a press followed by a back sets true, and the back's
    // TrySetResult(false) then has no effect.
    m_connectAcceptedCompletionTask.TrySetResult(true);
    return std::make_shared<UI::FinishedOperation>();
}

void SignInConfirmationPopup::Show(std::function<void()> onDone) {
    SendPopupAudio(true, "popup show");
    UI::GUIFullscreenPopup::Show(std::move(onDone));
}

std::shared_ptr<UI::UIOperation> SignInConfirmationPopup::BackAfterTween() {
    // The answer is given before the base class starts closing.
    m_connectAcceptedCompletionTask.TrySetResult(false);
    SendPopupAudio(false, "popup hide");
    return UI::GUIFullscreenPopup::BackAfterTween();
}

void SignInConfirmationPopup::TearDown() {
    // Closed without its back tween (by its owner or the stack): the driver still gets its answer.
    m_connectAcceptedCompletionTask.TrySetResult(false);
    UI::GUIFullscreenPopup::TearDown();
}

void GUISignOutOfGoogleAccountPopup::Init(std::shared_ptr<InitContextBase> context,
                                          UI::FullScreenPopupStack& popupStack) {
    UI::GUIFullscreenPopup::Init(std::move(context), popupStack);
    if (UI::GUI::Button* signOut = m_signOutButton.Get())
        signOut->SetClickDelegate(
            GetInteractionLayer(), [this] { return AcceptSignOut(); }, GetUICoordinator());
}

std::shared_ptr<UI::UIOperation> GUISignOutOfGoogleAccountPopup::AcceptSignOut() {
    // An owner that set no callback is simply not told.
    if (OnSignOutAcceptedState) OnSignOutAcceptedState(true);
    return std::make_shared<UI::FinishedOperation>();
}

std::shared_ptr<UI::UIOperation> GUISignOutOfGoogleAccountPopup::BackAfterTween() {
    if (OnSignOutAcceptedState) OnSignOutAcceptedState(false);
    // The base's operation is dropped for a finished one, so a caller waiting on the result goes
    // on at once.
    UI::GUIFullscreenPopup::BackAfterTween();
    return std::make_shared<UI::FinishedOperation>();
}

}  // namespace SingIn::SignInConfirmation
