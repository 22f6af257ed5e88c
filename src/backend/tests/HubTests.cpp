/*
 * Checks how the backend hub makes, keeps and replaces its services, using a fake factory that
 * records what was made and over which session. Services are cached per session, and a session
 * reset disposes the old ones, announces the new session and hands the consents adapter its new
 * service. Init has to come first for push registration and for the connectivity check to count
 * the hub as initialised. The push tests capture the registration callbacks and call them by hand,
 * so the test decides when a token, notification or error arrives.
 */
#include <gtest/gtest.h>

#include "backend/compliance/ConsentsAdapter.h"
#include "backend/session/BackendHubStatus.h"
#include "commons/system/ServiceLocator.h"
#include "backend/tests/BackendTestSupport.h"
#include "player/config/TweakDataConfiguration.h"
#include "runtime/Exception.h"

namespace BackendTests {
namespace {

using Brask::Tezra::Commons::Vantor::IPushInitializedListener;
using Brask::Tezra::Commons::Vantor::IPushRegistration;
using Brask::Tezra::Commons::Vantor::PaymentMode;

TEST(HubTests, ServicesAreKeptUntilAResetAndThenMadeOverTheNewSession) {
    auto factory = std::make_shared<FakeServiceFactory>();
    auto adapter = std::make_shared<Brask::Tezra::Commons::Vantor::ConsentsAdapter>();
    auto hub = MakeHub(factory, adapter);
    hub->Init("1.2.3");
    ASSERT_EQ(factory->sessions.size(), 1u) << "Init makes the first session through the consents reset";
    EXPECT_EQ(*factory->sessions[0]->parameters.ClientId, "Tezra");
    EXPECT_EQ(*factory->sessions[0]->parameters.ClientVersion, "1.2.3");
    EXPECT_EQ(*factory->sessions[0]->parameters.ClientSecret, DummySecret);
    EXPECT_EQ(*factory->sessions[0]->parameters.DistributionChannel, "GooglePlay");
    EXPECT_EQ(adapter->Consents(), hub->GetConsentsService());

    auto storage = hub->GetStorageService();
    EXPECT_EQ(hub->GetStorageService(), storage);
    // Holding the old consents service keeps it alive past the reset, so its disposed count can
    // still be read.
    auto oldConsents = factory->madeConsents.at(0);

    std::vector<std::shared_ptr<Vantor::ISession>> announced;
    // Subscribed after Init, so the session Init made is not in the list and the one entry
    // expected below comes from the explicit reset.
    auto connection = hub->SessionReset().Subscribe(
        [&](const TEZRACloud::SessionResetEventArgs& e) { announced.push_back(e.NewSession); });
    auto next = std::make_shared<RecordingSession>();
    hub->ResetSessionService(next);

    EXPECT_EQ(factory->sessions[0]->disposed, 1);
    EXPECT_EQ(oldConsents->disposed, 1);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0], next);
    EXPECT_EQ(hub->GetSessionService(), next);
    auto fresh = hub->GetStorageService();
    // The old storage service is still held by this test, so a new one can't reuse its address and
    // the inequality is a real sign of a new object.
    EXPECT_NE(fresh, storage);
    EXPECT_EQ(factory->storageSessions.back(), next);
    // The adapter was handed the consents service made during the reset, which the hub now keeps.
    EXPECT_EQ(factory->madeConsents.size(), 2u);
    // Count, adapter and hub must agree: a third consents service, or a hub that kept another one
    // than the adapter, would split consent state over two objects.
    EXPECT_EQ(adapter->Consents(), factory->madeConsents[1]);
    EXPECT_EQ(hub->GetConsentsService(), factory->madeConsents[1]);
}

// A new session is handed out without becoming the current one, and each Get makes a separate
// adapter over the same current session.
TEST(HubTests, NewSessionsAndAdaptersLeaveTheCurrentSessionAlone) {
    auto factory = std::make_shared<FakeServiceFactory>();
    auto hub = MakeHub(factory);
    auto current = hub->GetSessionService();
    auto other = hub->GetNewSessionService();
    EXPECT_NE(other, current);
    EXPECT_EQ(hub->GetSessionService(), current);
    auto first = hub->Get();
    auto second = hub->Get();
    EXPECT_NE(first, second);
    EXPECT_EQ(first->GetAdaptee(), current);
    EXPECT_EQ(second->GetAdaptee(), current);
    EXPECT_EQ(hub->GetAccessToken().Token, "token");
    EXPECT_EQ(hub->GetAccessToken().ExpiredTime, 99);
}

TEST(HubTests, BillingNeedsARealOrSimulatedPaymentMode) {
    auto factory = std::make_shared<FakeServiceFactory>();
    auto hub = MakeHub(factory);
    hub->SetPaymentMode(PaymentMode::Hardcoded);
    // The second attempt shows that a refused mode leaves nothing behind: it throws again and does
    // not return a half-made service.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            hub->GetOrCreateBillingService();
            ADD_FAILURE() << "billing made in mode Hardcoded";
        } catch (const Runtime::InvalidOperationException& error) {
            EXPECT_STREQ(error.what(), "Unhandled payment mode: Hardcoded");
        }
    }
    EXPECT_EQ(factory->billings, 0);
    hub->SetPaymentMode(PaymentMode::Real);
    auto billing = hub->GetOrCreateBillingService();
    ASSERT_NE(billing, nullptr);
    // Once made in a valid mode, the billing service is kept, so the factory count stays at 1
    // after two requests.
    EXPECT_EQ(hub->GetOrCreateBillingService(), billing);
    EXPECT_EQ(factory->billings, 1);
}

class Listener final : public IPushInitializedListener {
public:
    void TrackPushPopupShown() override { events.push_back("shown"); }
    void TrackPushPopupClosed(bool isEnabled) override { events.push_back(isEnabled ? "closed on" : "closed off"); }
    std::vector<std::string> events;
};

class CapturingRegistration final : public IPushRegistration {
public:
    // Nothing is answered here; the callbacks are kept so that the test can fire them later in an
    // order of its choice.
    void Register(TokenReceived onToken, NotificationReceived onNotification, RegistrationError onError) override {
        token = std::move(onToken);
        notification = std::move(onNotification);
        error = std::move(onError);
    }
    TokenReceived token;
    NotificationReceived notification;
    RegistrationError error;
};

class RecordingPush final : public Vantor::IPushNotifications {
public:
    void RegisterDevice(std::function<void()> onSuccess, ErrorCallback) override {
        ++registrations;
        onSuccess();
    }
    // Only the campaign id is recorded, and neither callback runs.
    void NotificationClicked(const std::string& campaignId, std::function<void()>, ErrorCallback) override {
        clicks.push_back(campaignId);
    }
    int registrations = 0;
    std::vector<std::string> clicks;
};

TEST(HubTests, TheConnectivityCheckSeesTheHubInitialisedOnlyAfterItsInit) {
    namespace Platform = Brask::Tezra::Platform;
    // The status port holds a lambda that reads this variable by reference, so the later Init and
    // the later null are both seen without registering the port again. Each of the three false
    // answers has its own cause: no port, no Init, no hub.
    auto hub = MakeHub(std::make_shared<FakeServiceFactory>());
    EXPECT_FALSE(Platform::InternetChecker::IsCorvaneInitialized()) << "no status port";
    ::ServiceLocator<Platform::IBackendHubStatus>::SetService(
        std::make_shared<Brask::Tezra::Backend::BackendHubStatus>([&hub] { return hub; }));
    EXPECT_FALSE(Platform::InternetChecker::IsCorvaneInitialized());
    hub->Init("1.0");
    EXPECT_TRUE(Platform::InternetChecker::IsCorvaneInitialized());
    hub = nullptr;
    EXPECT_FALSE(Platform::InternetChecker::IsCorvaneInitialized()) << "no hub";
    ::ServiceLocator<Platform::IBackendHubStatus>::SetService(nullptr);
}

TEST(HubTests, PushRegistrationNeedsInitAndTracksOnlyTextCampaigns) {
    auto factory = std::make_shared<FakeServiceFactory>();
    auto push = std::make_shared<RecordingPush>();
    factory->push = push;
    auto registration = std::make_shared<CapturingRegistration>();
    auto hub = MakeHub(factory, nullptr, registration);
    auto listener = std::make_shared<Listener>();
    Brask::Tezra::Configuration::TweakDataConfiguration tweaks;

    try {
        hub->Initialize(1, tweaks, listener);
        ADD_FAILURE() << "push registration before Init";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "TEZRACloud is not initialized.");
    }
    // The refusal comes before any side effect: no popup is tracked and no callback has been
    // registered.
    EXPECT_TRUE(listener->events.empty());
    EXPECT_FALSE(registration->token);

    hub->Init("1.0.0");
    hub->Initialize(1, tweaks, listener);
    LogCapture log;
    // A campaign that arrives before the token is logged but not tracked, and it is not sent later
    // either: "early" is missing from the clicks below.
    registration->notification(R"({"campaignId":"early"})");  // no push service yet
    registration->token("device", true);
    // Four payloads carry no text campaign: an empty object, a number, text that isn't JSON and an
    // array. They must be passed over without throwing, so that "spring" after them still counts.
    for (const char* payload : {"{}", R"({"campaignId":5})", "not json", "[1]", R"({"campaignId":"spring"})"}) {
        registration->notification(payload);
    }
    registration->error("type", "message");
    EXPECT_EQ(push->registrations, 1);
    EXPECT_EQ(push->clicks, (std::vector<std::string>{"spring"}));
    // "shown" comes from registering, "closed on" from the token with its true flag, and "closed
    // off" from the registration error.
    EXPECT_EQ(listener->events, (std::vector<std::string>{"shown", "closed on", "closed off"}));
    EXPECT_EQ(log.Messages().front(), R"(Received push notification: {"campaignId":"early"})");
}

}  // namespace
}  // namespace BackendTests
