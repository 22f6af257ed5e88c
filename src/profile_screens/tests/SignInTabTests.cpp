#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/commons/async/Awaitable.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/widgets/Sprite.h"
#include "profile_screens/sign_in/GUISignInTab.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/testing/OperationFrames.h"

namespace {

using namespace Brask::Tezra;
using namespace Brask::Tezra::Profile;
using namespace Brask::Tezra::Player::Authentication;

// Reports its platform, availability and connection from public fields that a test can change at
// any time before the tab asks. A connect request is recorded with its entry point and answered
// with whatever the result field holds at that moment; unless a test replaces it, that is a
// third-party error.
class FakeAuthenticator final : public IThirdPartyAuthenticator {
public:
    Runtime::Task<void> StartConnectToDeviceSpecificPlatformFlow(
        Player::SocialEntryPointType entryPoint, AuthenticationResultDelegate<AuthenticationVoidResult> onCompleted,
        ShowInfoPopupData) override {
        entryPoints.push_back(entryPoint);
        // The answer is given without suspending, so a failed sign-in can be finished by the time
        // the call returns.
        onCompleted(result);
        co_return;
    }
    Runtime::Task<void> StartDisconnectFromDeviceSpecificPlatformFlow(DisconnectResultDelegate) override { co_return; }
    Runtime::Task<bool> TryDisconnectFromDeviceSpecificPlatform() override { co_return false; }
    bool IsConnectedToDeviceSpecificPlatform() override { return connected; }
    bool IsConnectionToDeviceSpecificPlatformAvailable() override { return available; }
    ThirdPartyDeviceSpecificPlatform GetDeviceSpecificPlatform() override { return platform; }

    ThirdPartyDeviceSpecificPlatform platform = ThirdPartyDeviceSpecificPlatform::GooglePlay;
    bool available = true;
    bool connected = false;
    ThirdPartyAuthenticationResult<AuthenticationVoidResult> result =
        ThirdPartyAuthenticationResult<AuthenticationVoidResult>::FromError(
            ThirdPartyAuthenticatorErrorType::ThirdPartyError);
    std::vector<Player::SocialEntryPointType> entryPoints;
};

// A network that can be reached but is not connected yet, which is the state in which the tab
// offers its account button.
class ReachableLogin final : public INetworkLogin {
public:
    bool IsNetworkAvailable() override { return true; }
    bool IsConnected() override { return false; }
    Runtime::Task<bool> Connect() override { co_return true; }
};

// Connects one frame after being asked.
class SlowLogin final : public INetworkLogin {
public:
    bool IsNetworkAvailable() override { return true; }
    bool IsConnected() override { return false; }
    Runtime::Task<bool> Connect() override {
        // This suspension opens the gap in which a test can destroy the tab while the connect is
        // still under way.
        co_await Commons::Async::Awaitable::NextFrameAsync();
        co_return true;
    }
};

// Holds one tab with four buttons and an anchor. The buttons start without a parent, so finding
// one under the anchor later proves that the tab placed it there.
class SignInTabTest : public ::testing::Test {
protected:
    void SetUp() override {
        tab = Engine::GameObject::Create("tab")->AddComponent<GUISignInTab>();
        anchor = Engine::GameObject::Create("anchor")->Transform();
        tab->m_lonelyButtonAnchor = Engine::Ref<Engine::Transform>(anchor);
        tab->m_appleButton = Button("apple");
        tab->m_gpButton = Button("gp");
        tab->m_fbButton = Button("fb");
        tab->m_braskAccountButton = Button("brask");
        GUISignInTabBase::Services services;
        // Records the key and duration passed to the advisor instead of showing anything, so tests
        // compare keys and seconds.
        services.Advise = [this](const std::string& key, float seconds) { advice.emplace_back(key, seconds); };
        services.Coordinator = coordinator;
        coordinator->PushLayer(layer);
        tab->SetServices(std::move(services));
    }
    Engine::Ref<UI::GUI::Button> Button(const char* name) {
        return Engine::Ref<UI::GUI::Button>(Engine::GameObject::Create(name)->AddComponent<UI::GUI::Button>());
    }
    // May be called more than once on the same tab. Each call initialises it with the given login
    // and shows it again, so visibility and layout have to be worked out afresh.
    void Open(std::shared_ptr<INetworkLogin> login) {
        tab->Initialize(authenticator, nullptr, layer, nullptr, std::move(login));
        tab->Show();
    }
    static bool Shown(const Engine::Ref<UI::GUI::Button>& button) { return button.Get()->GameObject()->ActiveSelf(); }
    static float Y(const Engine::Ref<UI::GUI::Button>& button) { return button.Get()->Transform()->LocalPosition().y; }

    // Declared first, so it is constructed before the other members and destroyed after them.
    Engine::EngineLoop loop;
    std::shared_ptr<FakeAuthenticator> authenticator = std::make_shared<FakeAuthenticator>();
    std::shared_ptr<UI::UIInteractionLayer> layer = std::make_shared<UI::UIInteractionLayer>("SignIn");
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    Engine::Transform* anchor = nullptr;
    GUISignInTab* tab = nullptr;
    std::vector<std::pair<std::string, float>> advice;
};

// The fake platform brings up one button and the reachable login the other, so they are stacked 60
// units above and below the anchor.
TEST_F(SignInTabTest, TwoVisibleButtonsSitAroundTheAnchorAndOneSitsOnIt) {
    Open(std::make_shared<ReachableLogin>());
    EXPECT_FALSE(Shown(tab->m_appleButton));
    EXPECT_FALSE(Shown(tab->m_fbButton));
    ASSERT_TRUE(Shown(tab->m_gpButton));
    ASSERT_TRUE(Shown(tab->m_braskAccountButton));
    EXPECT_EQ(tab->m_gpButton.Get()->Transform()->Parent(), anchor);
    EXPECT_FLOAT_EQ(Y(tab->m_gpButton), 60.0f);
    EXPECT_FLOAT_EQ(Y(tab->m_braskAccountButton), -60.0f);

    // Reopening without a login hides the account button, and the remaining one has to move from
    // 60 to 0. Positions kept from the first opening would fail here.
    Open(std::make_shared<UnavailableNetworkLogin>());
    EXPECT_FALSE(Shown(tab->m_braskAccountButton));
    EXPECT_FLOAT_EQ(Y(tab->m_gpButton), 0.0f);
}

// With no platform and no login there is nothing to lay out, so opening the tab must also cope
// with zero visible buttons.
TEST_F(SignInTabTest, TheUnavailableDriverAndLoginShowNoButton) {
    authenticator->platform = ThirdPartyDeviceSpecificPlatform::None;
    authenticator->available = false;
    Open(std::make_shared<UnavailableNetworkLogin>());
    for (const auto* button : {&tab->m_appleButton, &tab->m_gpButton, &tab->m_fbButton, &tab->m_braskAccountButton})
        EXPECT_FALSE(Shown(*button));
}

// The button reports itself as disabled, yet a click still has to reach the tab so that it can
// explain why. The empty entry point list shows that no new connect was started.
TEST_F(SignInTabTest, AConnectedPlatformsTapExplainsForThreeSeconds) {
    authenticator->connected = true;
    Open(std::make_shared<UnavailableNetworkLogin>());
    EXPECT_FALSE(tab->m_gpButton.Get()->IsEnabled());
    tab->m_gpButton.Get()->PerformClick();
    ASSERT_EQ(advice.size(), 1u);
    EXPECT_EQ(advice[0], (std::pair<std::string, float>{"Sign-In-GpG-Popup-AlreadySignin", 3.0f}));
    EXPECT_TRUE(authenticator->entryPoints.empty());
}

// A network error and a cancelled attempt end quietly, so they must add no advice. All three
// errors still finish the operation and leave the connected flag false.
TEST_F(SignInTabTest, OnlyAThirdPartyErrorShowsTheFailureText) {
    Open(std::make_shared<UnavailableNetworkLogin>());
    struct Case {
        ThirdPartyAuthenticatorErrorType error;
        bool speaks;
    };
    for (Case c : {Case{ThirdPartyAuthenticatorErrorType::ThirdPartyError, true},
                   Case{ThirdPartyAuthenticatorErrorType::NetworkError, false},
                   Case{ThirdPartyAuthenticatorErrorType::Canceled, false}}) {
        // Cleared for each case; otherwise the message of the first error would be counted against
        // the silent ones.
        advice.clear();
        authenticator->result = ThirdPartyAuthenticationResult<AuthenticationVoidResult>::FromError(c.error);
        auto operation = tab->SignInDeviceSpecific();
        // No frame has run since the call, so the failure path must complete without waiting for
        // one.
        EXPECT_TRUE(operation->HasFinished());
        EXPECT_EQ(advice.size(), c.speaks ? 1u : 0u);
        if (c.speaks) {
            EXPECT_EQ(advice[0], (std::pair<std::string, float>{"Facebook-Connect-Fail-Message", 2.0f}));
        }
        EXPECT_FALSE(tab->HasConnectedWithThirdParty);
    }
    EXPECT_EQ(authenticator->entryPoints.back(), Player::SocialEntryPointType::SignInTab);
}

// Unlike a failure, success is allowed some frames before the operation finishes. The counter
// makes sure the start screen is reloaded exactly once.
TEST_F(SignInTabTest, ASuccessfulSignInFinishesAndReloadsTheStartScreen) {
    int reloads = 0;
    GUISignInTabBase::Services services;
    services.Coordinator = std::make_shared<UI::UICoordinator>();
    services.ReloadStartScreen = [&] { ++reloads; };
    // Replaces the services from SetUp and has to come before Open, so that the tab works with the
    // counting callback.
    tab->SetServices(std::move(services));
    Open(std::make_shared<UnavailableNetworkLogin>());
    authenticator->result = ThirdPartyAuthenticationResult<AuthenticationVoidResult>::FromResult({});
    auto operation = tab->SignInDeviceSpecific();
    EXPECT_TRUE(Brask::Tezra::UI::Testing::FramesUntilFinished(*operation, 3, loop, 0.02));
    EXPECT_TRUE(tab->HasConnectedWithThirdParty);
    EXPECT_EQ(reloads, 1);
}

// Engine input is switched on for the duration of the connect. It must be switched off again by
// the operation itself, as the tab no longer exists when the connect ends.
TEST_F(SignInTabTest, TheEngineInputGoesOffAgainWhenTheTabHasGoneBeforeTheConnectEnds) {
    std::vector<bool> engineInput;
    GUISignInTabBase::Services services;
    services.Coordinator = coordinator;
    services.SetEngineInput = [&](bool enabled) { engineInput.push_back(enabled); };
    tab->SetServices(std::move(services));
    Open(std::make_shared<SlowLogin>());
    auto operation = tab->SignInBraskAccount();
    // Destroys the tab while the login is still waiting for its next frame. The fixture's tab
    // pointer must not be used from here on; the rest of the test works through the operation.
    Engine::Object::DestroyImmediate(tab->GameObject());
    EXPECT_TRUE(Brask::Tezra::UI::Testing::FramesUntilFinished(*operation, 3, loop, 0.02));
    EXPECT_EQ(engineInput, (std::vector<bool>{true, false}));
}

}  // namespace
