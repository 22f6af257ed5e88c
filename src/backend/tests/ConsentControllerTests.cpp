/*
 * Drives ConsentController and the ConsentService beneath it against a fake platform that queues
 * fetches and updates until the test answers them. A queued fetch is a pair of callbacks, success
 * first and error second, so the test decides when and how it ends and can look at the state in
 * between. Consent lookups depend on a first fetch having succeeded, which is why tests that need
 * cached consents call Initialize and then answer fetch 0. Results are read from the callbacks,
 * the status, the cached answers and the last logged line.
 */
#include <gtest/gtest.h>

#include "backend/compliance/Consent.h"
#include "backend/compliance/ConsentConfiguration.h"
#include "backend/tests/ComplianceFakes.h"

namespace ComplianceTests {
namespace {

using namespace Brask::Tezra::Backend::Compliance;
using Vantor::ConsentsAnswer;
using Vantor::ConsentsErrorCode;

Vantor::Consent Made(const std::string& id, ConsentsAnswer answer, std::string version = "v1") {
    Vantor::Consent consent;
    consent.Id = id;
    consent.Version = version;
    consent.Answer = answer;
    return consent;
}

// Member order matters, since members are initialised in the order they are declared: the service
// is built from the provider and the logger, and the controller from the service and the session.
struct ControllerFixture {
    OwnedProvider provider;
    std::shared_ptr<FakeDebugLogger> logger = std::make_shared<FakeDebugLogger>();
    std::shared_ptr<FakeSessionManager> session = std::make_shared<FakeSessionManager>();
    std::shared_ptr<ConsentService> service =
        std::make_shared<ConsentService>(provider, logger, std::make_shared<FakeLocale>());
    ConsentController controller{service, session};
    // Reaches the queues of the same provider the service was built with, so answering an entry
    // here goes straight back into the service.
    QueuedConsents& platform() { return *provider->consents; }

    // Initialize and record which callback ran ('s', 'e').
    std::string Initialize(bool existing, bool loggedIn, std::string& outcome) {
        // Each callback appends a letter, so a second call or a mix of both would show up as "ss"
        // or "se". The string is captured by reference and must outlive a pending fetch; the
        // returned text is a copy taken before that fetch is answered.
        controller.Initialize(
            existing, loggedIn, [&outcome] { outcome += 's'; }, [&outcome] { outcome += 'e'; });
        return outcome;
    }
};

TEST(ConsentControllerTests, AFailedFetchLetsOnlyTheExpectedPlayersGoOn) {
    struct Case {
        bool existing, loggedIn;
        ConsentsErrorCode code;
        char expected;
    };
    // An existing player who is logged in goes on after NetworkError but not after OtherError. One
    // who is not logged in goes on after OtherError, yet not after None. The cases with no
    // existing player fail with either error.
    const std::vector<Case> cases = {
        {true, true, ConsentsErrorCode::NetworkError, 's'}, {false, false, ConsentsErrorCode::NetworkError, 'e'},
        {true, true, ConsentsErrorCode::OtherError, 'e'},   {true, false, ConsentsErrorCode::OtherError, 's'},
        {false, false, ConsentsErrorCode::OtherError, 'e'}, {true, false, ConsentsErrorCode::None, 'e'},
    };
    for (const Case& c : cases) {
        ControllerFixture f;
        std::string outcome;
        f.Initialize(c.existing, c.loggedIn, outcome);
        ASSERT_EQ(f.platform().fetches.size(), 1u);
        EXPECT_TRUE(f.controller.IsInitializing());
        f.platform().fetches[0].second(c.code, "down");
        EXPECT_EQ(outcome, std::string(1, c.expected)) << c.existing << c.loggedIn << static_cast<int>(c.code);
        // Holds for the 's' cases too: the success callback lets the player go on but does not
        // mean that consents were loaded, and the status is still Error.
        EXPECT_FALSE(f.controller.IsInitialized());
        EXPECT_EQ(f.controller.Status(), ConsentController::ControllerStatus::Error);
        EXPECT_FALSE(f.controller.IsInitializing());
    }
    ControllerFixture f;
    // The task form reports the same decision as a bool, true standing for 's'. Its Result is read
    // after the queued fetch has been answered.
    auto task = f.controller.InitializeAsync(true, true);
    f.platform().fetches[0].second(ConsentsErrorCode::NetworkError, "");
    EXPECT_TRUE(task.Result());
    EXPECT_EQ(f.logger->Warnings().back(), "[ConsentService] Failed to get consentsAdapter: NetworkError - ");
}

TEST(ConsentControllerTests, OfflineOrOverlappingInitializationFailsAtOnce) {
    ControllerFixture f;
    // Offline is checked before the platform is asked: the error callback runs at once and no
    // fetch is queued.
    f.session->offline = true;
    std::string outcome;
    f.Initialize(true, true, outcome);
    EXPECT_EQ(outcome, "e");
    EXPECT_TRUE(f.platform().fetches.empty());

    f.session->offline = false;
    std::string first, second;
    f.Initialize(false, true, first);
    // Refused while the first call is pending. The refusal must not disturb that call, which still
    // owns the one queued fetch and succeeds below.
    f.Initialize(false, true, second);
    EXPECT_EQ(second, "e");
    ASSERT_EQ(f.platform().fetches.size(), 1u);
    EXPECT_EQ(f.platform().locales[0], "fr");
    // Repeated ids keep the last record, and the controller still leaves its initialising state.
    f.platform().fetches[0].first({Made("tos", ConsentsAnswer::Yes), Made("tos", ConsentsAnswer::NotAnswered)});
    EXPECT_EQ(first, "s");
    EXPECT_TRUE(f.controller.IsInitialized());
    EXPECT_FALSE(f.controller.IsInitializing());
    // True because the later record, NotAnswered, replaced the Yes; had the first one been kept,
    // this would be false.
    EXPECT_TRUE(f.controller.IsUserConsentRequired("tos"));
}

TEST(ConsentControllerTests, OnlyAnUnansweredConsentIsRequired) {
    ControllerFixture f;
    std::string outcome;
    f.Initialize(false, true, outcome);
    EXPECT_FALSE(f.controller.IsUserConsentRequired("a"));  // not initialised yet
    f.platform().fetches[0].first({Made("none", ConsentsAnswer::None), Made("yes", ConsentsAnswer::Yes),
                                   Made("no", ConsentsAnswer::No), Made("open", ConsentsAnswer::NotAnswered)});
    // Needing consent means exactly NotAnswered. The answer None and an id the platform did not
    // send both count as not required.
    for (const char* id : {"none", "yes", "no", "missing"}) EXPECT_FALSE(f.controller.IsUserConsentRequired(id)) << id;
    EXPECT_TRUE(f.controller.IsUserConsentRequired("open"));
    // Drops the cached consents as well as the initialised state, so the open consent is gone and
    // no longer asked for.
    f.controller.Reset();
    EXPECT_FALSE(f.controller.IsUserConsentRequired("open"));
    EXPECT_FALSE(f.controller.TryGetConsent("open").has_value());
}

TEST(ConsentControllerTests, AnAcceptedConsentKeepsItsOldAnswerUntilTheRefetchCompletes) {
    ControllerFixture f;
    std::string outcome;
    f.Initialize(false, true, outcome);
    // v7 differs from the helper's default v1, so the update below shows that the version sent
    // comes from the cached consent.
    f.platform().fetches[0].first({Made("tos", ConsentsAnswer::NotAnswered, "v7")});

    std::string accepted;
    f.controller.AcceptConsent(
        "tos", [&] { accepted += 's'; }, [&] { accepted += 'e'; });
    ASSERT_EQ(f.platform().updates.size(), 1u);
    EXPECT_EQ(f.platform().updates[0].version, "v7");
    EXPECT_EQ(f.platform().updates[0].answer, ConsentsAnswer::Yes);
    f.platform().updates[0].onSuccess();
    EXPECT_EQ(accepted, "s");
    ASSERT_EQ(f.platform().fetches.size(), 2u);  // the refetch started after onSuccess
    // The platform has taken the Yes, but the cached record changes when the refetch answers. Code
    // that reads the answer inside its success callback still sees the old one.
    EXPECT_EQ(f.controller.TryGetConsent("tos")->Answer, ConsentsAnswer::NotAnswered);
    f.platform().fetches[1].first({Made("tos", ConsentsAnswer::Yes, "v7")});
    EXPECT_EQ(f.controller.TryGetConsent("tos")->Answer, ConsentsAnswer::Yes);
    EXPECT_EQ(f.logger->Infos().back(), "[ConsentService] answer for consent tos updated to Yes");

    // An id not cached fails without the platform; a failed write keeps the answer.
    auto unknown = f.controller.UpdateAnswerAsync("gone", ConsentsAnswer::No);
    EXPECT_FALSE(unknown.Result());
    EXPECT_EQ(f.logger->Warnings().back(), "[ConsentService] consent with id: gone does not exist");
    auto failed = f.controller.UpdateAnswerAsync("tos", ConsentsAnswer::No);
    // Index 1 is the second update of this test: the call for "gone" queued nothing, or this entry
    // would be a different one.
    f.platform().updates[1].onError(ConsentsErrorCode::OtherError, "nope");
    EXPECT_FALSE(failed.Result());
    EXPECT_EQ(f.logger->Warnings().back(), "[ConsentService] failed to update consent answer: OtherError : nope");
    EXPECT_EQ(f.controller.TryGetConsent("tos")->Answer, ConsentsAnswer::Yes);
}

TEST(ConsentControllerTests, AnUnknownConsentAnswersNotAnsweredEvenAfterAFailedRefresh) {
    ControllerFixture f;
    auto answer = f.controller.GetConsentAnswerAsync("x");
    ASSERT_EQ(f.platform().fetches.size(), 1u);  // refetches while not initialised
    EXPECT_FALSE(answer.IsCompleted());
    f.platform().fetches[0].second(ConsentsErrorCode::NetworkError, "");
    // The failed refresh does not fault the task; the caller gets the same NotAnswered as for a
    // consent nobody has answered.
    EXPECT_EQ(answer.Result(), ConsentsAnswer::NotAnswered);
    // A refresh that fails leaves the status untouched, whereas a failed Initialize sets it to
    // Error.
    EXPECT_EQ(f.controller.Status(), ConsentController::ControllerStatus::NotInitialized);
    // Before initialisation, answers are refused without the platform.
    EXPECT_FALSE(f.controller.UpdateAnswerAsync("x", ConsentsAnswer::Yes).Result());
    EXPECT_TRUE(f.platform().updates.empty());
}

TEST(ConsentControllerTests, SectionsAndTheDebugTextReadTheConsent) {
    Vantor::Consent consent = Made("tos", ConsentsAnswer::No);
    // Two sections share the id "title", and the lookups below take the first. Ids match by case,
    // and an unmatched id gives an empty string, just as a section without a url does.
    consent.Sections = {{"title", "Hello", "https://a", "en"}, {"title", "Second", "", ""}, {"body", "B", {}, {}}};
    consent.Grants = {"g"};
    EXPECT_EQ(ConsentExtensions::GetSectionText(consent, "title"), "Hello");
    EXPECT_EQ(ConsentExtensions::GetSectionUrl(consent, "title"), "https://a");
    EXPECT_EQ(ConsentExtensions::GetSectionLocale(consent, "title"), "en");
    EXPECT_EQ(ConsentExtensions::GetSectionUrl(consent, "body"), "");
    EXPECT_EQ(ConsentExtensions::GetSectionText(consent, "Title"), "");
    EXPECT_EQ(ConsentExtensions::TimeToString(0), "n/a");
    // Compares the whole text, so the indents, the \r\n line ends and the counts in brackets are
    // all fixed here. Made sets no modification time, which prints as n/a.
    EXPECT_EQ(ConsentExtensions::ToDebugString({consent}),
              "Consents (1):\r\n"
              "  Consent: id=tos, version=v1, answer=No, modified=n/a\r\n"
              "    Sestions (3):\r\n"
              "      Section: id=title, text=Hello, locale=en, url=https://a\r\n"
              "      Section: id=title, text=Second, locale=, url=\r\n"
              "      Section: id=body, text=B, locale=, url=\r\n"
              "    Properties (0):\r\n"
              "    Grants (1):\r\n"
              "      Grant: g\r\n");
}

// Starts unavailable and Denied, so the test can change one condition at a time.
class ConsentControllerTestsFakeTracking final : public Brask::Tezra::Analytics::ITrackingAuthorizationAdapter {
public:
    Vantor::TrackingAuthorizationStatus GetStatus() override { return status; }
    bool IsAvailable() override { return available; }
    Vantor::TrackingAuthorizationStatus status = Vantor::TrackingAuthorizationStatus::Denied;
    bool available = false;
};

TEST(ConsentControllerTests, AppTrackingStatusFollowsTheDeviceAndTheConfiguration) {
    ControllerFixture f;
    std::string outcome;
    f.Initialize(false, true, outcome);
    f.platform().fetches[0].first({Made("personalised-ads-and-ua", ConsentsAnswer::NotAnswered)});
    auto tracking = std::make_shared<ConsentControllerTestsFakeTracking>();
    auto configuration = std::make_shared<FakeConfigurationDataProvider<ConsentConfiguration>>();
    // The controller is a member of the fixture, so the shared pointer gets a deleter that does
    // nothing. The fixture is declared before the provider and therefore outlives it.
    AppTrackingTransparencyStatusProvider provider(
        tracking, configuration, std::shared_ptr<IConsentController>(&f.controller, [](IConsentController*) {}));
    // Accepted although the status is Denied: the status counts once tracking authorization is
    // available, as the next steps show.
    EXPECT_TRUE(provider.IsAccepted());  // unavailable
    EXPECT_TRUE(provider.ConsentRequired());
    tracking->available = true;
    EXPECT_FALSE(provider.IsAccepted());
    tracking->status = Vantor::TrackingAuthorizationStatus::Authorized;
    EXPECT_TRUE(provider.IsAccepted());
    // Changed after the provider was built and seen by the next call. Nothing else changes, so the
    // setting alone turns ConsentRequired off.
    configuration->value.UseAtt = false;
    EXPECT_FALSE(provider.ConsentRequired());
}

}  // namespace
}  // namespace ComplianceTests
