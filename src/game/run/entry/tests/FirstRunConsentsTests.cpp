// The first tutorial run's consent steps over the compliance services.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/compliance/Consent.h"
#include "backend/compliance/ConsentConfiguration.h"
#include "backend/compliance/PlayerAgeAnalytics.h"
#include "backend/compliance/Tcf.h"
#include "bootstrap/ports/player/PlayerServices.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "game/run/entry/FirstRunConsents.h"
#include "player/controller/GameMasterDataSynchronizer.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::GameStates {
namespace {

using FirstRunConsentsTestsLog = std::vector<std::string>;

// Stands in for the consent controller. Only the list of required ids steers it; the other answers
// are fixed successes and leave nothing in the log.
struct FakeConsentController final : Backend::Compliance::IConsentController {
    std::vector<std::string> required;
    bool IsInitialized() const override { return true; }
    void Initialize(bool, bool, std::function<void()>, std::function<void()>) override {}
    void AcceptConsent(const std::string&, std::function<void()>, std::function<void()>) override {}
    std::optional<::Vantor::Consent> TryGetConsent(const std::string&) override { return std::nullopt; }
    // An id is required exactly when the test has put it in the list, so an empty list requires no
    // consent.
    bool IsUserConsentRequired(const std::string& id) override {
        return std::find(required.begin(), required.end(), id) != required.end();
    }
    Runtime::Task<bool> UpdateAnswerAsync(std::string, ::Vantor::ConsentsAnswer) override {
        return Runtime::FromResult(true);
    }
    Runtime::Task<::Vantor::ConsentsAnswer> GetConsentAnswerAsync(std::string) override {
        return Runtime::FromResult(::Vantor::ConsentsAnswer::Yes);
    }
    Runtime::Task<bool> RefreshConsentsAsync() override { return Runtime::FromResult(true); }
    Runtime::Task<bool> InitializeAsync(bool, bool) override { return Runtime::FromResult(true); }
};

// Writes each status into the test's shared log. The log pointer has to be set before the first
// call, as in the other logging fakes.
struct FakeAgeStatus final : Backend::Compliance::IPlayerAgeStatusAnalytics {
    FirstRunConsentsTestsLog* log;
    void SendPlayerAgeStatus(Backend::Compliance::PlayerAgeStatus status) override {
        // Any status other than pre_check is written as post_check.
        log->push_back(status == Backend::Compliance::PlayerAgeStatus::pre_check ? "pre_check" : "post_check");
    }
};

// Logs only the two calls whose order the test checks: the question whether TCF is used and the
// attempt to obtain the consent.
struct FakeTcf final : Backend::Compliance::ITcfService {
    FirstRunConsentsTestsLog* log;
    bool use = true;
    bool UseTcfConsent(bool) override { return use; }
    Runtime::Task<bool> UseTcfConsentAsync(bool ignoreAtt) override {
        // The suffix makes the flag visible in the log: false gives "use tcf", true gives "use tcf
        // ignoring att".
        log->push_back(std::string("use tcf") + (ignoreAtt ? " ignoring att" : ""));
        return Runtime::FromResult(use);
    }
    std::shared_ptr<Backend::Compliance::ConsentAdapter> CreateConsent() override { return nullptr; }
    Runtime::Task<bool> IsOptionsDialogRequiredAsync(std::shared_ptr<Backend::Compliance::ConsentAdapter>) override {
        return Runtime::FromResult(false);
    }
    Runtime::Task<void> ShowDialogAsync(std::shared_ptr<Backend::Compliance::ConsentAdapter>, bool) override {
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> TryObtainTcfConsentAsync() override {
        log->push_back("obtain tcf");
        return Runtime::CompletedTask();
    }
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// Records the forced fetch with its arguments; the cache queries and the other fetches are inert.
struct FakeSynchronizer final : Player::IGameMasterDataSynchronizer {
    FirstRunConsentsTestsLog* log;
    bool HasCachedAppConfiguration() override { return false; }
    std::string CachedAppConfiguration() override { return {}; }
    Runtime::Task<bool> FetchAppConfigDataAsync(bool) override { return Runtime::FromResult(false); }
    void FetchAndOverrideAppConfigData(bool, std::string) override {}
    Runtime::Task<void> FetchAndOverrideAppConfigDataAsync(bool force, std::string context) override {
        // Context and flag both end up in the entry, so "after_consents" with force set becomes
        // "fetch after_consents forced".
        log->push_back("fetch " + context + (force ? " forced" : ""));
        return Runtime::CompletedTask();
    }
};

// Runs the consent steps twice: first with nearly every service faked, then with the consent
// controller alone. The three logging fakes write to one vector, so a single comparison proves
// which services were reached, with which arguments and in what order.
TEST(FirstRunConsentsTests, EachStepReachesItsComplianceServiceAndTheSectionsDecideAttAndTheReload) {
    FirstRunConsentsTestsLog log;
    auto controller = std::make_shared<FakeConsentController>();
    // One listed id lets the test see both answers, true for this one and false for an id that is
    // not listed.
    controller->required = {"tos"};
    auto age = std::make_shared<FakeAgeStatus>();
    age->log = &log;
    auto tcf = std::make_shared<FakeTcf>();
    tcf->log = &log;
    auto consentSection = std::make_shared<FakeConfigurationDataProvider<Backend::Compliance::ConsentConfiguration>>();
    // Both sections are set to false, the opposite of the defaults checked at the end, so a false
    // answer can only come from the section.
    consentSection->value.UseAtt = false;
    auto launchSection = std::make_shared<FakeConfigurationDataProvider<Player::LaunchStateConfiguration>>();
    launchSection->value.ReloadConfigAfterConsents = false;
    auto synchronizer = std::make_shared<FakeSynchronizer>();
    synchronizer->log = &log;
    FirstRunConsentServices services;
    services.ConsentController = controller;
    services.PlayerAgeStatus = age;
    services.Tcf = tcf;
    services.ConsentConfiguration = consentSection;
    services.LaunchState = launchSection;
    services.MasterDataSynchronizer = synchronizer;
    // PlayerAgePopup is left null on purpose, which is what the skipped age check below relies on.
    FirstRunConsents consents(services);

    EXPECT_TRUE(consents.IsUserConsentRequired("tos"));
    EXPECT_FALSE(consents.IsUserConsentRequired("sell-personal-info"));
    // The two enum values of the consent steps must arrive as the compliance service's own
    // pre_check and post_check.
    consents.SendPlayerAgeStatus(IFirstRunConsents::PlayerAgeStatus::PreCheck);
    consents.SendPlayerAgeStatus(IFirstRunConsents::PlayerAgeStatus::PostCheck);
    {
        // This capture hides the outer vector of the same name inside the block; it collects
        // engine log messages, not the fakes' entries.
        ClientCommonsTests::LogCapture log;
        EXPECT_FALSE(consents.ShouldLaunchPlayerAgePopup()) << "no age popup launcher in this client";
        EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "age check before the first run is skipped"))
            << "a skipped age check is not silent";
    }
    EXPECT_TRUE(consents.UseTcfConsentAsync(false).Result());
    // Waiting on each task before the next call fixes the order in which the entries are written.
    consents.TryObtainTcfConsentAsync().Wait();
    consents.FetchAndOverrideAppConfigDataAsync(true, "after_consents").Wait();
    // An exact comparison, so an additional, missing or reordered call fails the test. The consent
    // questions and the age popup check add no entry.
    EXPECT_EQ(log, (FirstRunConsentsTestsLog{"pre_check", "post_check", "use tcf", "obtain tcf",
                                             "fetch after_consents forced"}));
    EXPECT_FALSE(consents.UseAtt());
    EXPECT_FALSE(consents.ReloadConfigAfterConsents());

    // Without the sections, their defaults: the app-tracking prompt is asked for and the
    // configuration is fetched again.
    FirstRunConsentServices bare;
    // Only the controller is set, the same minimum that the container registration insists on.
    bare.ConsentController = controller;
    FirstRunConsents defaults(bare);
    EXPECT_TRUE(defaults.UseAtt());
    EXPECT_TRUE(defaults.ReloadConfigAfterConsents());
    // Without a TCF service the question is answered with false instead of failing.
    EXPECT_FALSE(defaults.UseTcfConsentAsync(false).Result()) << "without the TCF package";
    // Steps without a service behind them must return a finished task, or a tutorial start that
    // waits for them would hang.
    EXPECT_TRUE(defaults.LaunchAppTrackingAsync().IsCompletedSuccessfully());
    EXPECT_TRUE(defaults.ShowPersonalisedAdsPopupWhenEligibleAsync().IsCompletedSuccessfully());
    ::TestSupport::ExpectLoggedErrors expected("no master data synchroniser");
    // The missing synchronizer is reported as a logged error, announced by the expectation above,
    // yet the task still completes successfully so that the caller can go on.
    EXPECT_TRUE(defaults.FetchAndOverrideAppConfigDataAsync(true, "after_consents").IsCompletedSuccessfully());
}

}  // namespace
}  // namespace Brask::Tezra::GameStates
