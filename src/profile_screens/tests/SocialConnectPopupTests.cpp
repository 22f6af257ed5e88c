/*
 * Exercises the social connect popups on a real popup stack, with the connect button's fake
 * outcomes in place of a network login. Services supplied by the fixture turn localisation and
 * advice into plain recorded values. A connect result travels from the button to the popup, which
 * speaks through the advisor, finishes the operation it was given and closes itself. The tests
 * differ mainly in when that operation finishes compared with the success text and the life of the
 * popup.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "profile_screens/sign_in/SocialConnectPopups.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"
#include "ui/core/UIOperation.h"
#include "ui/tests/UICoreTestSupport.h"

namespace Brask::Tezra::Profile {
namespace {

// The coordinator is put in the global service locator for the popups to find and is removed again
// when the fixture is destroyed.
class SocialConnectPopupTest : public UI::Tests::UICoreTest {
protected:
    SocialConnectPopupTest() {
        ::ServiceLocator<UI::UICoordinator>::SetService(coordinator);
        core->Initialize();
    }
    ~SocialConnectPopupTest() override { ::ServiceLocator<UI::UICoordinator>::SetService(nullptr); }

    // Localize wraps a key in angle brackets, so an expected text shows both which key was used
    // and that it was localised. The one exception returns a template, which with the reward of 35
    // has to become "Get 35 gems".
    SocialPopupServices Services() {
        SocialPopupServices s;
        s.Localize = [](const std::string& key) -> std::string {
            return key == "Facebook-Incentive-Popup-Perk-2" ? "Get {0} gems" : "<" + key + ">";
        };
        s.Advise = [this](const std::string& text, float seconds) { said.emplace_back(text, seconds); };
        s.HideAdvisor = [] {};
        s.GemReward = [] { return 35; };
        return s;
    }
    template <class P>
    P* Make() {
        auto* popup = Engine::GameObject::Create("popup")->AddComponent<P>();
        popup->SetUICoordinator(coordinator);
        return popup;
    }
    GUIConnectToFacebookButton* Button() {
        return Engine::GameObject::Create("connect")->AddComponent<GUIConnectToFacebookButton>();
    }
    // For popups that take the full-screen context. References and services must be set
    // beforehand, as the incentive popup is expected to have its reward text filled in once this
    // returns.
    template <class P>
    void Open(P* popup) {
        popup->Init(std::make_shared<UI::GUIFullscreenPopup::InitContextBase>(), *core->PopupStack());
        popup->Show();
        Run(10);
    }

    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(coordinator, nullptr);
    std::vector<std::pair<std::string, float>> said;
};

// Failure and success are played in one opening: the failure must leave the popup usable, because
// the same button then succeeds.
TEST_F(SocialConnectPopupTest, TheConnectPopupSaysAFailureAndOnSuccessFinishesTellsAndCloses) {
    auto* popup = Make<GUIConnectToFacebook>();
    GUIConnectToFacebookButton* button = Button();
    popup->m_connectToFBButton = button;
    popup->SetServices(Services());
    int told = 0;
    popup->ConnectedToFacebook = [&told] { ++told; };
    Open(popup);

    button->FakeConnectFailed();
    // The test sets no duration here, so 2.5 seconds is the popup's own value.
    EXPECT_EQ(said, (std::vector<std::pair<std::string, float>>{{"<Facebook-Connect-Fail-Message>", 2.5f}}));
    std::shared_ptr<UI::AsyncOperation> handed;
    // Catches the operation that travels with the connected signal, so the test can check that the
    // popup has finished it before any further frame runs.
    auto key = button->ConnectedToFacebook().Subscribe(
        [&handed](bool, std::shared_ptr<UI::AsyncOperation> operation) { handed = std::move(operation); });
    button->FakeConnectSuccess();
    ASSERT_TRUE(handed);
    EXPECT_TRUE(handed->HasFinished());
    EXPECT_EQ(told, 1);
    Run(30);
    EXPECT_TRUE(core->PopupStack()->IsEmpty()) << "the popup closed with its tween";
    // The handler refers to a local variable, so it is disconnected before that variable goes out
    // of scope.
    key.Disconnect();
}

// On a first connection the operation is finished at once and no success text is awaited. On a
// later one it stays open until the text has had its time, and the popup closes after that.
TEST_F(SocialConnectPopupTest, TheIncentiveClosesAtOnceForTheFirstConnectionAndAfterTheSuccessTextOtherwise) {
    for (bool firstTime : {true, false}) {
        SCOPED_TRACE(firstTime ? "first time" : "again");
        said.clear();
        auto* popup = Make<GUIFacebookIncentivePopup>();
        popup->m_connectButton = Button();
        popup->m_gemRewardDescriptionLabel = Engine::GameObject::Create("perk")->AddComponent<Engine::Widgets::Label>();
        // Shortened so that the wait for the success text fits into the frames the test runs.
        popup->m_advisorShowDuration = 0.2f;
        popup->SetServices(Services());
        Open(popup);
        EXPECT_EQ(popup->m_gemRewardDescriptionLabel.Get()->Text(), "Get 35 gems");
        popup->m_connectButton.Get()->FakeConnectFailed();
        EXPECT_EQ(said, (std::vector<std::pair<std::string, float>>{{"<Facebook-Connect-Fail-Message>", 0.2f}}));
        said.clear();

        auto operation = std::make_shared<UI::AsyncOperation>();
        popup->OnConnectedToSocialNetwork(firstTime, operation);
        // Checked before any frame runs: finished on the first connection, still pending on a
        // repeated one.
        EXPECT_EQ(operation->HasFinished(), firstTime);
        if (!firstTime) {
            EXPECT_EQ(said, (std::vector<std::pair<std::string, float>>{{"<Facebook-Connect-Success-Message>", 0.2f}}));
            Run(30);
            EXPECT_TRUE(operation->HasFinished());
        }
        Run(30);
        EXPECT_TRUE(core->PopupStack()->IsEmpty());
    }
}

// Whoever waits on the operation must not hang because the popup was destroyed, so finishing it
// cannot depend on the popup still being there.
TEST_F(SocialConnectPopupTest, TheIncentivesOperationFinishesAfterTheSuccessTextEvenWhenThePopupHasGone) {
    auto* popup = Make<GUIFacebookIncentivePopup>();
    popup->m_connectButton = Button();
    popup->m_advisorShowDuration = 0.2f;
    popup->SetServices(Services());
    Open(popup);
    auto operation = std::make_shared<UI::AsyncOperation>();
    popup->OnConnectedToSocialNetwork(false, operation);
    // Happens before any frame has run, so the whole 0.2 seconds of the text is still ahead when
    // the popup goes.
    Engine::Object::DestroyImmediate(popup->GameObject());
    Run(30);
    EXPECT_TRUE(operation->HasFinished());
}

TEST_F(SocialConnectPopupTest, TheConfirmationNamesTheUserAndTheReconnectButtonsRaiseTheirActions) {
    auto* confirmation = Make<GUIFacebookConfirmationPopup>();
    confirmation->m_messageLabel = Engine::GameObject::Create("message")->AddComponent<Engine::Widgets::Label>();
    // The label is checked without calling Show, so Init alone has to fill in the user's name.
    confirmation->Init(std::make_shared<GUIFacebookConfirmationPopup::InitContext>("Robin"), *core->PopupStack());
    EXPECT_EQ(confirmation->m_messageLabel.Get()->Text(), "Logged in to Facebook as Robin");

    auto* reconnect = Make<GUIReconnectToFacebookPopup>();
    reconnect->m_detachButton = Engine::GameObject::Create("detach")->AddComponent<UI::GUI::Button>();
    reconnect->m_facebookButton = Engine::GameObject::Create("login")->AddComponent<UI::GUI::Button>();
    reconnect->SetServices(Services());
    // This popup takes the plain popup context and the coordinator, so it is initialised here and
    // not through Open.
    reconnect->Init(std::make_shared<UI::GUIPopup::InitContextBase>(), *core->PopupStack(), coordinator);
    reconnect->Show();
    Run(10);
    reconnect->m_detachButton.Get()->PerformClick();  // no handler: nothing happens
    // Both buttons write to one list, so the expected order also proves that the two actions are
    // not swapped.
    std::vector<std::string> raised;
    reconnect->Actions.TryFacebookLogin = [&raised] { raised.push_back("login"); };
    reconnect->Actions.TryFacebookDetach = [&raised] { raised.push_back("detach"); };
    reconnect->m_facebookButton.Get()->PerformClick();
    reconnect->m_detachButton.Get()->PerformClick();
    EXPECT_EQ(raised, (std::vector<std::string>{"login", "detach"}));
}

}  // namespace
}  // namespace Brask::Tezra::Profile
