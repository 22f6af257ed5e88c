/*
 * Runs the QelvoSdkStagebind component in an engine loop against a recording bridge and checks
 * when it initialises, what it forwards and when it quits. Each test prepares the bridge, calls
 * Make() and then steps frames, changes focus or sends messages by name. The current bridge, the
 * debug menu flag and the event service are static state shared between tests, so they have to be
 * put back afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "backend/partners/QelvoSdkStagebind.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "testing/ExpectLoggedErrors.h"

namespace {

namespace PartnerBridgeTestsP = Brask::Tezra::Backend::Partners;

// Records the calls that reach the bridge, in order. Release notes its call before throwing, so it
// would still show up in the list.
class PartnerBridgeTestsBridge final : public PartnerBridgeTestsP::IQelvoSdkBridge {
public:
    // Number of times the activity is reported as absent before it is there. With 0 the first
    // question already gets true; with 8 the ninth does, because asks is raised before the
    // comparison.
    int activityFromFrame = -1;  // -1: never
    int asks = 0;
    bool answer = true;
    std::vector<std::string> calls;
    bool HasCurrentActivity() override {
        ++asks;
        return activityFromFrame >= 0 && asks > activityFromFrame;
    }
    bool Initialize(const std::string& name) override {
        calls.push_back("initialize " + name);
        return answer;
    }
    void SetActivity() override { calls.push_back("setActivity"); }
    void Release() override {
        calls.push_back("release");
        throw std::runtime_error("bridge gone");
    }
};

// Records the types of the events sent.
class PartnerBridgeTestsEvents final : public Brask::Tezra::GameStates::IEventManager {
public:
    std::vector<const Runtime::TypeInfo*> sent;

protected:
    // Keeps the type's address and drops the payload, so tests compare events by the identity of
    // their type.
    void SendEvent(const Runtime::TypeInfo& type, const void*) override { sent.push_back(&type); }
    Brask::Tezra::GameStates::EventHandlerKey AddHandler(const Runtime::TypeInfo&, ErasedHandler) override { return 0; }
    void RemoveHandlerOf(const Runtime::TypeInfo&, Brask::Tezra::GameStates::EventHandlerKey) override {}
};

// Installs the bridge before a component exists and takes it away after the loop is gone.
struct PartnerBridge : ::testing::Test {
    std::shared_ptr<PartnerBridgeTestsBridge> bridge = std::make_shared<PartnerBridgeTestsBridge>();
    std::unique_ptr<Engine::EngineLoop> loop;
    int quits = 0;

    PartnerBridge() { PartnerBridgeTestsP::QelvoSdkBridge::SetCurrent(bridge); }
    ~PartnerBridge() override {
        // The loop goes first, while the bridge is still current and quits still exists. Left to
        // member destruction, it would end after the bridge had been cleared.
        loop.reset();
        PartnerBridgeTestsP::QelvoSdkBridge::SetCurrent(nullptr);
        PartnerBridgeTestsP::MenuRootDebugState::SetUsingGM(false);
    }
    // The loop has to exist before Bootstrap creates the component. The timeout and the quit hook
    // are set before the first frame runs, and the hook counts quit requests instead of ending the
    // test program.
    PartnerBridgeTestsP::QelvoSdkStagebind* Make(float timeout) {
        loop = std::make_unique<Engine::EngineLoop>();
        PartnerBridgeTestsP::QelvoSdkStagebind* component = PartnerBridgeTestsP::QelvoSdkStagebind::Bootstrap();
        component->InitTimeoutSeconds = timeout;
        component->QuitApplication = [this] { ++quits; };
        return component;
    }
};

// The activity comes later than the configured 0.1 seconds but within the half-second minimum, so
// initialisation still succeeds. Twelve frames of 0.05 make 0.6 seconds, enough to see it through.
TEST_F(PartnerBridge, AShortTimeoutStillWaitsHalfASecondForTheActivity) {
    bridge->activityFromFrame = 8;  // the activity appears at about 0.45 s
    PartnerBridgeTestsP::QelvoSdkStagebind* component = Make(0.1f);
    loop->RunFrames(12, 0.05);
    EXPECT_TRUE(component->IsInitialized());
    EXPECT_EQ(bridge->calls, std::vector<std::string>{"initialize QelvoSdkStagebind"});
    EXPECT_EQ(PartnerBridgeTestsP::QelvoSdkStagebind::Instance(), component);
}

// Without a current bridge the component stays uninitialised. The fixture's own bridge object must
// see no calls, not even when the loop shuts down.
TEST_F(PartnerBridge, OffAndroidItStartsWithoutWaitingOrComplaining) {
    PartnerBridgeTestsP::QelvoSdkBridge::SetCurrent(nullptr);
    PartnerBridgeTestsP::QelvoSdkStagebind* component = Make(0.1f);
    loop->RunFrames(20, 0.05);  // past the half-second wait: no error is logged
    loop->SetApplicationFocused(false);
    loop->SetApplicationFocused(true);
    EXPECT_FALSE(component->IsInitialized());
    loop.reset();  // quits
    EXPECT_TRUE(bridge->calls.empty());
}

// The activity is there from the first question, but Initialize returns false. The single recorded
// call shows that it is not tried again in later frames and that regaining focus does not call
// SetActivity.
TEST_F(PartnerBridge, FocusBeforeASuccessfulInitialisationNeverReachesTheBridge) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    bridge->answer = false;
    bridge->activityFromFrame = 0;
    Make(5.0f);
    loop->RunFrames(3, 0.05);
    loop->SetApplicationFocused(false);
    loop->SetApplicationFocused(true);
    loop->RunFrames(1, 0.05);
    EXPECT_EQ(bridge->calls, std::vector<std::string>{"initialize QelvoSdkStagebind"});
}

TEST_F(PartnerBridge, ShellLossAndTimeUpQuitUnlessTheGameMasterMenuIsInUseAndANoticePauses) {
    PartnerBridgeTestsP::QelvoSdkStagebind* component = Make(5.0f);
    struct Case {
        std::string method, argument;
        int quits;
    };
    // Each case starts from a count of 0, so quits shows what that one message did. An unknown
    // method name is ignored.
    for (const Case& c : {Case{"OnShellCaseChanged", "connected", 0}, Case{"OnShellCaseChanged", "disconnected", 1},
                          Case{"OnShellCaseDisconnected", "lost", 1}, Case{"OnQelvoAntiAddictionTimeUp", "", 1},
                          Case{"OnQelvoSdkAck", "hi", 0}, Case{"NoSuchMessage", "", 0}}) {
        quits = 0;
        component->ReceiveMessage(c.method, c.argument);
        EXPECT_EQ(quits, c.quits) << c.method << " " << c.argument;
    }
    // The same two messages that quit above must now leave the count at 0.
    PartnerBridgeTestsP::MenuRootDebugState::SetUsingGM(true);
    quits = 0;
    component->ReceiveMessage("OnShellCaseChanged", "disconnected");
    component->ReceiveMessage("OnQelvoAntiAddictionTimeUp", "");
    EXPECT_EQ(quits, 0);

    auto events = std::make_shared<PartnerBridgeTestsEvents>();
    ServiceLocator<Brask::Tezra::GameStates::IEventManager>::SetService(events);
    component->ReceiveMessage("OnQelvoAntiAddictionNoticing", "");
    // Cleared before the comparison, because the locator is static and would otherwise keep the
    // recorder beyond this test.
    ServiceLocator<Brask::Tezra::GameStates::IEventManager>::SetService(nullptr);
    // The notice is turned into a press of the back button, and it does not quit.
    EXPECT_EQ(events->sent, std::vector<const Runtime::TypeInfo*>{
                                &Runtime::TypeOf<Brask::Tezra::GameStates::AndroidBackButtonPressedEventArgs>()});
    EXPECT_EQ(quits, 0);
}

}  // namespace
