/*
 * Tests the Facebook connect button, the outcome object attached to it, the confirmation text, the
 * reconnect actions and the friend button. The button tests share a fixture that builds a widget
 * by hand with stub services, then drive it through Init and the Fake calls instead of a real
 * login. Results are read from the widgets' public fields and from counters captured by reference
 * in the callbacks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Sprite.h"
#include "profile_screens/sign_in/SocialConnectWidgets.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"

namespace {

using namespace Brask::Tezra;
using namespace Brask::Tezra::Profile;

class ConnectButtonTest : public ::testing::Test {
protected:
    // Runs after the fixture's members are constructed, so the engine loop exists before the first
    // game object is created.
    void SetUp() override {
        button = Engine::GameObject::Create("connect")->AddComponent<GUIConnectToFacebookButton>();
        button->m_connectToFBButton =
            Engine::Ref<UI::GUI::Button>(Engine::GameObject::Create("b")->AddComponent<UI::GUI::Button>());
        button->m_rewardContent = Engine::Ref<Engine::GameObject>(Engine::GameObject::Create("reward"));
        GUIConnectToFacebookButton::Services services;
        // The stub label keeps its leading space, which is what separates it from the amount: 10
        // and " FREE" give "10 FREE".
        services.Localize = [](const std::string& key) { return key == "Button-Free-For-Now" ? " FREE" : key; };
        services.GemReward = [] { return 10; };
        services.Coordinator = std::make_shared<UI::UICoordinator>();
        button->SetServices(std::move(services));
    }
    void Init() { button->Init(layer, Player::SocialEntryPointType::ConnectToFacebookPopup); }

    Engine::EngineLoop loop;
    std::shared_ptr<UI::UIInteractionLayer> layer = std::make_shared<UI::UIInteractionLayer>("Connect");
    GUIConnectToFacebookButton* button = nullptr;
};

TEST_F(ConnectButtonTest, TheRewardLineShowsOnlyWithGemsAndALabel) {
    Init();  // no reward offered
    EXPECT_FALSE(button->m_rewardContent.Get()->ActiveSelf());
    button->ShouldRewardGems(true);
    Init();  // no label
    EXPECT_FALSE(button->m_rewardContent.Get()->ActiveSelf());
    // The gems flag set before the second Init is not set again, so this step also checks that it
    // survives repeated Init calls.
    button->m_gemsText =
        Engine::Ref<Engine::Widgets::Label>(Engine::GameObject::Create("gems")->AddComponent<Engine::Widgets::Label>());
    Init();
    EXPECT_TRUE(button->m_rewardContent.Get()->ActiveSelf());
    EXPECT_EQ(button->m_gemsText.Get()->Text(), "10 FREE");
}

TEST_F(ConnectButtonTest, TheConnectPopupSaysTheFailureAndClosesOnSuccess) {
    std::vector<std::pair<std::string, float>> advice;
    int closes = 0;
    int connected = 0;
    // The callbacks write to locals declared above the outcome, so those locals outlive it.
    ConnectToFacebookOutcome outcome(*button, {[&](const std::string& key, float s) { advice.emplace_back(key, s); },
                                               [&] { ++closes; }, [&] { ++connected; }});
    button->FakeConnectFailed();
    // A fatal check, because the next line indexes the first element.
    ASSERT_EQ(advice.size(), 1u);
    EXPECT_EQ(advice[0], (std::pair<std::string, float>{"Facebook-Connect-Fail-Message", 2.5f}));
    button->FakeConnectSuccess();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(connected, 1);
}

TEST_F(ConnectButtonTest, AGoneConnectPopupLeavesNoHandlerOnTheButton) {
    int calls = 0;
    {
        ConnectToFacebookOutcome outcome(
            *button, {[&](const std::string&, float) { ++calls; }, [&] { ++calls; }, [&] { ++calls; }});
    }
    // The failure handler is inspected directly; the success path is covered by the fake call
    // below leaving the counter at 0.
    EXPECT_FALSE(button->OnConnectFailed);
    button->FakeConnectFailed();
    button->FakeConnectSuccess();
    EXPECT_EQ(calls, 0);
}

TEST(SocialConnectTextsTest, ConfirmationNamesTheUserAndUnboundActionsDoNothing) {
    EXPECT_EQ(FacebookConfirmationText("Ann"), "Logged in to Facebook as Ann");
    // Default-constructed on purpose: no login or detach action is bound when the two calls are
    // made.
    ReconnectToFacebookActions actions;
    EXPECT_NO_THROW(actions.TryFacebookLogin());
    EXPECT_NO_THROW(actions.TryFacebookDetach());
}

TEST(FriendButtonTest, WithoutAUserTheTemplateTextStaysAndAPressCallsBack) {
    Engine::EngineLoop loop;
    auto* friendButton = Engine::GameObject::Create("friend")->AddComponent<GUIFriendButton>();
    friendButton->m_nameLabel =
        Engine::Ref<Engine::Widgets::Label>(Engine::GameObject::Create("name")->AddComponent<Engine::Widgets::Label>());
    friendButton->m_nameLabel.Get()->SetText("template");
    int calls = 0;
    // Starts true so that the final false can only come from the callback having received a null
    // user.
    bool hadUser = true;
    friendButton->Init(nullptr, nullptr,
                       [&](std::shared_ptr<Player::TEZRAUser> user, std::shared_ptr<UI::AsyncOperation> op) {
                           ++calls;
                           hadUser = user != nullptr;
                           // Finishing the operation here is what lets the press below be expected
                           // as finished at once.
                           op->MarkAsFinished();
                       });
    EXPECT_EQ(friendButton->m_nameLabel.Get()->Text(), "template");
    EXPECT_TRUE(friendButton->OnFriendButtonPressed()->HasFinished());
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(hadUser);
}

}  // namespace
