#pragma once
// The small popups of the platform sign-in: the confirmation the sign-in driver shows before it
// connects (its task answers whether the player pressed sign in), and the confirmation of a
// sign-out of the platform account (its owner hears the choice).
//
// The confirmation's task completes once: the first sign-in press answers true, a close of any
// kind before it answers false, and later presses or closes change nothing.
//
// Main thread only.

#include <functional>
#include <memory>

#include "engine/scene/Ref.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "shell/app/SignInConfirmationViews.h"
#include "ui/core/Button.h"
#include "ui/core/GUIFullscreenPopup.h"

namespace SingIn::SignInConfirmation {

class SignInConfirmationPopup : public Brask::Tezra::UI::GUIFullscreenPopup {
public:
    using Brask::Tezra::UI::GUIFullscreenPopup::Init;
    void Init(std::shared_ptr<InitContextBase> context, Brask::Tezra::UI::FullScreenPopupStack& popupStack) override;
    void Show(std::function<void()> onDone = {}) override;
    std::shared_ptr<Brask::Tezra::UI::UIOperation> BackAfterTween() override;
    void TearDown() override;

    // True when the player pressed sign in, false when the popup closed first.
    Runtime::Task<bool> IsConnectAcceptedAsync() { return m_connectAcceptedCompletionTask.Task(); }
    // The popup stays open: its owner closes it.
    std::shared_ptr<Brask::Tezra::UI::UIOperation> AcceptSignIn();

    Engine::Ref<SignInConfirmationViewBase> m_androidSignInConfirmationView;
    Engine::Ref<SignInConfirmationViewBase> m_iosSignInConfirmationView;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Brask::Tezra::UI::GUIFullscreenPopup::SceneFields(v, s);
        v("m_androidSignInConfirmationView", s.m_androidSignInConfirmationView);
        v("m_iosSignInConfirmationView", s.m_iosSignInConfirmationView);
    }

private:
    Runtime::TaskCompletionSource<bool> m_connectAcceptedCompletionTask;
};

class GUISignOutOfGoogleAccountPopup : public Brask::Tezra::UI::GUIFullscreenPopup {
public:
    using SignOutAcceptedState = std::function<void(bool accepted)>;

    using Brask::Tezra::UI::GUIFullscreenPopup::Init;
    void Init(std::shared_ptr<InitContextBase> context, Brask::Tezra::UI::FullScreenPopupStack& popupStack) override;
    std::shared_ptr<Brask::Tezra::UI::UIOperation> BackAfterTween() override;
    // Tells the owner true; the owner closes the popup.
    std::shared_ptr<Brask::Tezra::UI::UIOperation> AcceptSignOut();

    SignOutAcceptedState OnSignOutAcceptedState;
    Engine::Ref<Brask::Tezra::UI::GUI::Button> m_signOutButton;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Brask::Tezra::UI::GUIFullscreenPopup::SceneFields(v, s);
        v("m_signOutButton", s.m_signOutButton);
    }
};

}  // namespace SingIn::SignInConfirmation
