/*
 * Opens two account popups on a real popup stack and checks how each passes on the player's
 * choice. The sign-in popup answers through a task that completes once, while the sign-out popup
 * calls its owner back. Frames are run between steps so that clicks and closing tweens can take
 * effect.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "shell/app/SignInConfirmationPopups.h"
#include "shell/app/SignInConfirmationViews.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"
#include "ui/tests/UICoreTestSupport.h"

namespace Brask::Tezra::StartScreen::Testing {
namespace {

using SingIn::SignInConfirmation::AndroidSignInConfirmationView;
using SingIn::SignInConfirmation::GUISignOutOfGoogleAccountPopup;
using SingIn::SignInConfirmation::SignInConfirmationPopup;

class SignInConfirmationPopupTest : public UI::Tests::UICoreTest {
protected:
    SignInConfirmationPopupTest() {
        ::ServiceLocator<UI::UICoordinator>::SetService(coordinator);
        core->Initialize();
    }
    // The locator outlives the fixture, so the coordinator is taken out before the next test.
    ~SignInConfirmationPopupTest() override { ::ServiceLocator<UI::UICoordinator>::SetService(nullptr); }

    template <class P>
    P* Open(UI::GUI::Button*& button) {
        auto* popup = Engine::GameObject::Create("popup")->AddComponent<P>();
        button = Engine::GameObject::Create("button")->AddComponent<UI::GUI::Button>();
        // The sign-in popup reaches its button through an Android view, the sign-out popup
        // directly. The button is wired before Init and Show, and handed back through the
        // reference for the test to click.
        if constexpr (std::is_same_v<P, SignInConfirmationPopup>) {
            auto* view = Engine::GameObject::Create("android")->AddComponent<AndroidSignInConfirmationView>();
            view->m_signInButton = button;
            popup->m_androidSignInConfirmationView = view;
        } else {
            popup->m_signOutButton = button;
        }
        popup->SetUICoordinator(coordinator);
        popup->Init(std::make_shared<UI::GUIFullscreenPopup::InitContextBase>(), *core->PopupStack());
        popup->Show();
        Run(10);
        return popup;
    }

    // Must stay declared before `core`, whose initializer uses it; members are initialized in
    // declaration order.
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(coordinator, nullptr);
};

TEST_F(SignInConfirmationPopupTest, TheAnswerIsGivenOnceByTheFirstPressOrClose) {
    struct Case {
        const char* name;
        int presses;
        bool closeWithTween;
        bool expected;
    };
    // Only the first outcome counts: after a press, neither the second press nor the close may
    // change true to false. Without a press, either way of closing answers false, so the awaiting
    // caller is not left hanging.
    for (const Case& c :
         {Case{"pressed twice, then closed", 2, true, true}, Case{"closed with its tween", 0, true, false},
          Case{"closed by its owner", 0, false, false}}) {
        SCOPED_TRACE(c.name);
        UI::GUI::Button* button = nullptr;
        auto* popup = Open<SignInConfirmationPopup>(button);
        Runtime::Task<bool> accepted = popup->IsConnectAcceptedAsync();
        for (int i = 0; i < c.presses; ++i) {
            button->PerformClick();
            Run(2);
        }
        if (c.closeWithTween) {
            popup->BackAfterTween();
        } else {
            popup->Back();
        }
        Run(20);
        ASSERT_TRUE(accepted.IsCompleted());
        EXPECT_EQ(accepted.Result(), c.expected);
    }
}

TEST_F(SignInConfirmationPopupTest, TheSignOutOwnerHearsTheChoice) {
    UI::GUI::Button* button = nullptr;
    auto* popup = Open<GUISignOutOfGoogleAccountPopup>(button);
    std::vector<bool> heard;
    popup->OnSignOutAcceptedState = [&heard](bool accepted) { heard.push_back(accepted); };
    button->PerformClick();
    popup->BackAfterTween();
    Run(20);
    // Here the close is reported as well, so the owner hears true for the press and then false.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace Brask::Tezra::StartScreen::Testing
