/*
 * These tests check the player support handler against a recording library, and the TCF service
 * factory against simple sources. For the handler, Support holds the settings a test may change,
 * and Service lists the library calls in order, which shows that install and login come before any
 * page and happen once. For the factory, two sets of parts are compared by address to tell shared
 * objects from new ones.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "analytics/consent/ConsentServices.h"
#include "analytics/consent/PlayerSupport.h"
#include "backend/compliance/Consent.h"
#include "backend/compliance/ports/ShellPorts.h"
#include "backend/compliance/Tcf.h"
#include "backend/sdk/VantorSession.h"
#include "backend/session/FakeSessionManager.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "player/config/GameMasterData.h"
#include "player/config/GameMasterDataSections.h"
#include "player/controller/IGameDataProvider.h"
#include "runtime/tasks/Task.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/UIOperation.h"

namespace {

namespace T = Brask::Tezra;
namespace A = T::Analytics;

class Service final : public A::IPlayerSupportService {
public:
    std::vector<std::string> calls;
    std::string appId, domain, userId;
    bool loggingOn = false;
    void Install(const std::string& a, const std::string& d,
                 const std::unordered_map<std::string, Runtime::Json::JsonValue>& configuration) override {
        calls.push_back("install");
        appId = a;
        domain = d;
        auto it = configuration.find("enableLogging");
        // True only when the key is present and holds the JSON value true; an absent key or
        // another value counts as off.
        loggingOn = it != configuration.end() && it->second == Runtime::Json::JsonValue(nlohmann::ordered_json(true));
    }
    void Login(const std::unordered_map<std::string, std::string>& user) override {
        calls.push_back("login");
        // Throws if the handler logs in without a userId entry, so a missing id cannot pass
        // unnoticed.
        userId = user.at("userId");
    }
    void ShowFaqs(const std::unordered_map<std::string, Runtime::Json::JsonValue>& options) override {
        // The two texts differ so that a test notices options it did not expect.
        calls.push_back(options.empty() ? "faqs" : "faqs+options");
    }
    void ShowSingleFaq(const std::string& id) override { calls.push_back("faq " + id); }
};

class Library final : public A::IPlayerSupportLibrary {
public:
    // Public, so a test can reset it and have GetInstance return null.
    std::shared_ptr<Service> service = std::make_shared<Service>();
    std::shared_ptr<A::IPlayerSupportService> GetInstance() override { return service; }
    // Must be the same text that Service::Install looks up, or loggingOn stays false even though
    // the handler passed the flag.
    std::string EnableLoggingKey() const override { return "enableLogging"; }
};

struct Support {
    std::shared_ptr<T::Commons::Configuration::Testing::FakeConfigurationDataProvider<A::PlayerSupportConfiguration>>
        configuration = std::make_shared<
            T::Commons::Configuration::Testing::FakeConfigurationDataProvider<A::PlayerSupportConfiguration>>();
    std::shared_ptr<Library> library = std::make_shared<Library>();
    int32_t sdk = 30;
    bool editor = false;
    // Has to remain the last member: its initializer calls Services(), which copies the
    // configuration and library pointers declared above, and these must already exist.
    A::HelpshiftHandler handler{Services()};

    A::PlayerSupportServices Services() {
        A::PlayerSupportServices s;
        s.PlayerId = [] { return std::string("player-7"); };
        s.Configuration = configuration;
        s.Library = library;
        // Reads the field on each call, so a test may change sdk after the handler was built. The
        // captured pointer also means that a Support must not be copied or moved.
        s.AndroidSdkLevel = [this] { return sdk; };
        s.IsEditor = [this] { return editor; };
        return s;
    }
    // Edits the configuration object the handler already shares, so it works after construction.
    void Enable() {
        configuration->value.ActivateHelpShift = true;
        configuration->value.AndroidAppId = "app-1";
        configuration->value.DomainName = "support.example";
    }
};

TEST(PlayerSupport, SwitchedOffDoesNothingAndNeverKeepsCallersWaiting) {
    Support s;
    // Support is switched off by default, and the SDK level does not change that. The loop ends at
    // 30, a supported level, so the calls below are refused by the switch and not by the device.
    for (int32_t sdk : {13, 14, 30}) {
        s.sdk = sdk;
        EXPECT_FALSE(s.handler.IsEnabled()) << sdk;
    }
    s.handler.Initialize();
    // Even when nothing is shown the operation comes back finished; a caller waiting on it would
    // otherwise never continue.
    EXPECT_TRUE(s.handler.StartSession()->HasFinished());
    EXPECT_TRUE(s.handler.ShowArticle("a1")->HasFinished());
    EXPECT_TRUE(s.library->service->calls.empty());
}

TEST(PlayerSupport, EnabledFromSdkLevel14OutsideTheEditorAndReadAnewEachCall) {
    struct Case {
        int32_t sdk;
        bool editor;
        bool supported;
        bool enabled;
    };
    // Level 13 is refused and 14 accepted. The third case separates the two questions: in the
    // editor the device still counts as supported, yet support is not enabled. Level 0 is treated
    // as too low.
    const Case cases[] = {
        {13, false, false, false}, {14, false, true, true}, {14, true, true, false}, {0, false, false, false}};
    for (const Case& c : cases) {
        Support s;
        s.Enable();
        s.sdk = c.sdk;
        s.editor = c.editor;
        EXPECT_EQ(s.handler.IsDeviceSupported(), c.supported) << c.sdk;
        EXPECT_EQ(s.handler.IsEnabled(), c.enabled) << c.sdk << c.editor;
    }
    Support s;
    s.Enable();
    EXPECT_TRUE(s.handler.IsEnabled());
    // The same handler changes its answer, so the setting is not remembered from the first call.
    s.configuration->value.ActivateHelpShift = false;
    EXPECT_FALSE(s.handler.IsEnabled());
}

TEST(PlayerSupport, InitializeInstallsAndLogsInOnceThenOpensArticles) {
    Support s;
    s.Enable();
    s.handler.Initialize();
    // The repeated call must add no second install or login to the list below.
    s.handler.Initialize();
    EXPECT_TRUE(s.handler.StartSession()->HasFinished());
    EXPECT_TRUE(s.handler.ShowArticle("a1")->HasFinished());
    const Service& service = *s.library->service;
    // "faqs" without "+options" also shows that the session was opened with an empty option map.
    EXPECT_EQ(service.calls, (std::vector<std::string>{"install", "login", "faqs", "faq a1"}));
    EXPECT_EQ(service.appId, "app-1");
    EXPECT_EQ(service.domain, "support.example");
    EXPECT_TRUE(service.loggingOn);
    EXPECT_EQ(service.userId, "player-7");
}

TEST(PlayerSupport, SessionOrArticleBeforeInitializeInstallsAndLogsInFirst) {
    for (bool article : {false, true}) {
        // A new handler for each round, because installation happens once per handler and the
        // second round would not see it again.
        Support s;
        s.Enable();
        EXPECT_TRUE((article ? s.handler.ShowArticle("a2") : s.handler.StartSession())->HasFinished());
        EXPECT_EQ(s.library->service->calls,
                  (std::vector<std::string>{"install", "login", article ? "faq a2" : "faqs"}));
    }
    // Declared ahead of the call that logs, so the expectation is in place when the error arrives.
    TestSupport::ExpectLoggedErrors absent("not present");
    Support missing;
    missing.Enable();
    // The handler holds the same Library, so it now gets a null service. The session must still
    // come back finished.
    missing.library->service = nullptr;
    EXPECT_TRUE(missing.handler.StartSession()->HasFinished());
}

// Answers each request immediately with a fixed result and ignores the callbacks. The test looks
// only at which object it is.
class Controller final : public T::Backend::Compliance::IConsentController {
public:
    bool IsInitialized() const override { return true; }
    void Initialize(bool, bool, std::function<void()>, std::function<void()>) override {}
    void AcceptConsent(const std::string&, std::function<void()>, std::function<void()>) override {}
    std::optional<::Vantor::Consent> TryGetConsent(const std::string&) override { return std::nullopt; }
    bool IsUserConsentRequired(const std::string&) override { return false; }
    Runtime::Task<bool> UpdateAnswerAsync(std::string, ::Vantor::ConsentsAnswer) override {
        return Runtime::FromResult(true);
    }
    Runtime::Task<::Vantor::ConsentsAnswer> GetConsentAnswerAsync(std::string) override {
        return Runtime::FromResult(::Vantor::ConsentsAnswer::None);
    }
    Runtime::Task<bool> RefreshConsentsAsync() override { return Runtime::FromResult(true); }
    Runtime::Task<bool> InitializeAsync(bool, bool) override { return Runtime::FromResult(true); }
};

class RetryPopups final : public T::StartScreen::IRetryPopupFactory {
public:
    Runtime::Task<bool> Create() override { return Runtime::FromResult(true); }
};

class MasterData final : public T::Player::IGameMasterDataProvider {
public:
    std::shared_ptr<T::Player::GameMasterData> data = std::make_shared<T::Player::GameMasterData>();
    std::shared_ptr<T::Player::GameMasterData> GameMasterData() const override { return data; }
};

TEST(TcfServiceFactory, EachServiceGetsNewPartsButSharesSessionManagerAndConsentController) {
    auto sessionManager = std::make_shared<T::Backend::Vantor::FakeSessionManager>();
    auto controller = std::make_shared<Controller>();
    A::TcfServiceSources sources;
    // Makes a new session on each call, in contrast to the two sources below.
    sources.Session = [] { return std::make_shared<::Vantor::Session>(::Vantor::IdentitySessionParameters{}); };
    sources.GameData = std::make_shared<MasterData>();
    sources.CreateRetryPopupFactory = [] { return std::make_shared<RetryPopups>(); };
    // Returns the one captured object each time, which is what lets both sets of parts share it.
    sources.SessionManager = [sessionManager] { return sessionManager; };
    sources.ConsentController = [controller] { return controller; };
    A::TcfServiceFactory factory(sources);

    // Both sets stay alive until the end of the test, so a new object cannot reuse a freed address
    // and look shared.
    const A::TcfServiceParts a = factory.CreateParts();
    const A::TcfServiceParts b = factory.CreateParts();
    EXPECT_EQ(a.OfflineModeChecker, sessionManager);
    EXPECT_EQ(b.OfflineModeChecker, sessionManager);
    EXPECT_EQ(a.ConsentController, controller);
    EXPECT_EQ(b.ConsentController, controller);
    // Plain addresses let parts of different types stand in one table.
    const std::vector<std::pair<const void*, const void*>> fresh = {
        {a.ConsentFactory.get(), b.ConsentFactory.get()},
        {a.SessionAdapter.get(), b.SessionAdapter.get()},
        {a.TcfAvailability.get(), b.TcfAvailability.get()},
        {a.ConsentConfiguration.get(), b.ConsentConfiguration.get()},
        {a.RetryPopupFactory.get(), b.RetryPopupFactory.get()},
        {a.ConnectionChecker.get(), b.ConnectionChecker.get()},
        {a.AttStatus.get(), b.AttStatus.get()},
        {a.AttConfiguration.get(), b.AttConfiguration.get()},
    };
    for (const auto& [first, second] : fresh) {
        // Needed beside the inequality, since a null in the first set and an object in the second
        // would also count as different.
        ASSERT_NE(first, nullptr);
        EXPECT_NE(first, second);
    }
    // Within one set, too, the consent and the tracking configuration are separate objects.
    EXPECT_NE(a.ConsentConfiguration, a.AttConfiguration);
    EXPECT_NE(factory.Create(), factory.Create());

    // A source that yields no session makes the creation throw, so no parts with an empty session
    // are handed out.
    sources.Session = [] { return std::shared_ptr<::Vantor::ISession>(); };
    EXPECT_ANY_THROW(A::TcfServiceFactory(sources).CreateParts());
}

}  // namespace
