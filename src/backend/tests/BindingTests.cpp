/*
 * Calls the Vantor service classes with lambdas that write into the test's local variables, and
 * reads those variables once the calls return, so an answer that came later would fail the test.
 * Asset loading is the exception: it is a coroutine and ends only while the test steps an engine
 * loop. Storage is reached through a hub, because what it holds goes with the hub's session; the
 * other services are built on the spot.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "backend/tests/BackendTestSupport.h"
#include "backend/vantor/VantorException.h"
#include "engine/Application.h"
#include "engine/EngineLoop.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "runtime/File.h"
#include "runtime/text/Base64.h"

namespace BackendTests {
namespace {

TEST(BindingTests, StorageKeepsTheLastValueAndANewStorageKnowsNothing) {
    auto factory = std::make_shared<FakeServiceFactory>();
    factory->sessions.clear();
    auto hub = MakeHub(factory);
    auto storage = hub->GetStorageService();
    int successes = 0;
    storage->Set(
        "key", "first", [&](const std::string&) { ++successes; }, nullptr, nullptr);
    // Overwriting an existing key is a success like the first write, so both callbacks count and
    // the later value wins.
    storage->Set(
        "key", "second", [&](const std::string&) { ++successes; }, nullptr, nullptr);
    std::string value;
    storage->Get(
        "key", [&](const std::string&, const std::string& got) { value = got; }, nullptr);
    EXPECT_EQ(successes, 2);
    EXPECT_EQ(value, "second");

    // The storage is fetched from the hub again after the reset, since the pointer taken earlier
    // came from the previous session.
    hub->ResetSessionService(std::make_shared<RecordingSession>());
    // Starts empty, so a callback that never ran cannot be mistaken for one that delivered a code.
    std::optional<Vantor::StorageErrorCode> error;
    bool found = false;
    hub->GetStorageService()->Get(
        "key", [&](const std::string&, const std::string&) { found = true; },
        [&](const std::string&, Vantor::StorageErrorCode code) { error = code; });
    EXPECT_FALSE(found);
    EXPECT_EQ(error, Vantor::StorageErrorCode::ErrorNetworkFailure);
}

TEST(BindingTests, LocalPlayerIsThePlaceholderAndLoginsSucceed) {
    Vantor::Session session({});
    EXPECT_EQ(session.GetCurrentPlayer()->GetPlayerId(), "ziv");
    EXPECT_EQ(session.GetCurrentPlayer()->GetCustomerId(), "ziv");
    EXPECT_FALSE(Vantor::Session::HasRestorableSession());
    // An expected callback adds 1 and a wrong one adds 100, so one sum checks both: a failed login
    // followed by a good restore would give 101, not 2.
    int calls = 0;
    session.Login(
        {}, [&] { ++calls; }, [&](Vantor::SessionErrorCode) { calls += 100; });
    session.Restore([&] { ++calls; }, [&](Vantor::SessionErrorCode) { calls += 100; });
    std::optional<Vantor::SessionErrorCode> error;
    session.FindPlayer(
        {}, [&](const std::string&) { calls += 100; }, [&](Vantor::SessionErrorCode code) { error = code; });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(error, Vantor::SessionErrorCode::ErrorNetworkFailure);
    // A session without a token still reports it as not expired, so IsExpired alone does not tell
    // whether there is a token to send.
    EXPECT_EQ(session.GetAccessToken().GetToken(), "");
    EXPECT_FALSE(session.GetAccessToken().IsExpired());
}

TEST(BindingTests, EncodedAppEnvIsTheSessionsOwnEnvironment) {
    Vantor::Session session({});
    session.SetEncodedAppEnv("");
    EXPECT_FALSE(session.GetEncodedAppEnv().has_value());
    EXPECT_FALSE(session.IsAppEnvSet());

    // The argument is not stored: "x" is no encoded JSON, yet the getter then returns text that
    // decodes to a full JSON object.
    session.SetEncodedAppEnv("x");
    // Asserted rather than expected, because the lines below dereference the optional.
    ASSERT_TRUE(session.GetEncodedAppEnv().has_value());
    EXPECT_TRUE(session.IsAppEnvSet());
    const auto bytes = Runtime::FromBase64(*session.GetEncodedAppEnv());
    // ordered_json keeps the keys as they stand in the text. The default json type sorts them,
    // which would put "buildId" first and hide the order checked below.
    const auto json = nlohmann::ordered_json::parse(std::string(bytes.begin(), bytes.end()));
    std::vector<std::string> keys;
    for (const auto& item : json.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"definition", "clientVersion", "locale", "deviceAccountId", "buildId",
                                              "distChannel", "deviceType", "installationId", "osVersion", "os",
                                              "utcOffsetInSeconds"}));
    EXPECT_EQ(json.at("clientVersion").get<std::string>(), "3.0.0");
    EXPECT_EQ(json.at("definition").get<std::string>(), "");
    EXPECT_FALSE(json.at("buildId").get<std::string>().empty());

    const auto first = session.GetEncodedAppEnv();
    // A different argument must give the same text as before, which shows that nothing of the
    // argument reaches the result.
    session.SetEncodedAppEnv("something else");
    EXPECT_EQ(session.GetEncodedAppEnv(), first);
}

TEST(BindingTests, EveryFailingServiceCallsItsErrorCallbackOnce) {
    // Six calls below must fail, each adding 1. Where a success callback is passed it adds 100, so
    // one wrong success gives 105 and one doubled error gives 7.
    int errors = 0;
    Vantor::Billing billing(nullptr, nullptr, true);
    billing.Initialize(
        nullptr,
        [&](Vantor::BillingErrorCode code, const std::optional<std::string>&) {
            EXPECT_EQ(code, Vantor::BillingErrorCode::ErrorOperationFailed);
            ++errors;
        },
        nullptr);
    // A purchase or consumption that never answered would leave an awaited purchase hanging.
    billing.Purchase(
        {}, [&](const Vantor::PurchaseInfo&) { errors += 100; },
        [&](Vantor::BillingErrorCode code, const Vantor::PurchaseInfo& info) {
            EXPECT_EQ(code, Vantor::BillingErrorCode::ErrorOperationFailed);
            // The status inside the info must agree with the error, for callers that look only at
            // the info.
            EXPECT_EQ(info.Status, Vantor::PurchaseStatus::Failed);
            ++errors;
        });
    billing.Consume(
        {}, [&](const std::string&) { errors += 100; },
        [&](Vantor::BillingErrorCode, const std::optional<std::string>&) { ++errors; });
    Vantor::Consents consents;
    consents.SetPlayerAge(12, nullptr, [&](Vantor::ConsentsErrorCode code, const std::string& message) {
        EXPECT_EQ(code, Vantor::ConsentsErrorCode::NetworkError);
        EXPECT_EQ(message, "");
        ++errors;
    });
    Vantor::AppConfiguration appConfiguration;
    appConfiguration.Fetch([&](const std::string&) { errors += 100; },
                           [&](Vantor::AppConfigurationErrorCode code, const std::string&) {
                               EXPECT_EQ(code, Vantor::AppConfigurationErrorCode::ErrorNetwork);
                               ++errors;
                           });
    Vantor::Eraser eraser;
    eraser.RequestErasure(nullptr, [&](int32_t code, const std::string&) {
        // The failure arrives with code 0, so a caller has to go by which callback ran and not by
        // the number.
        EXPECT_EQ(code, 0);
        ++errors;
    });
    EXPECT_EQ(errors, 6);

    // Missing callbacks are skipped.
    billing.Purchase({}, nullptr, nullptr);
    // Nothing is compared for these two calls; getting past them without an exception or a crash
    // is the check.
    Vantor::Storage().Get("absent", nullptr, nullptr);
}

TEST(BindingTests, NetworkTimeAndErasureStateFollowTheDeviceClock) {
    // A tick is 100 nanoseconds, so dividing by 1e7 gives seconds since 1970 with their fraction,
    // the unit in which Sync reports.
    const double before =
        static_cast<double>((Runtime::DateTime::UtcNow() - Runtime::DateTime::UnixEpoch()).Ticks()) / 1e7;
    double reported = 0;
    Vantor::NetworkTime().Sync([&](double seconds) { reported = seconds; }, nullptr);
    // The reading was taken before the call, so it is the lower bound; the 60 seconds above it
    // leave room for a slow machine. A callback that never ran leaves 0 and fails here.
    EXPECT_GE(reported, before);
    EXPECT_LT(reported, before + 60);

    Vantor::Erasure erasure;
    Vantor::Eraser().GetErasureState([&](const Vantor::Erasure& got) { erasure = got; }, nullptr);
    EXPECT_EQ(erasure.State, Vantor::ErasureState::StateNotScheduled);
    // Checked to both sides, since a stamp cut to whole seconds may lie just below the earlier
    // reading, as 100 does for 100.7.
    EXPECT_NEAR(static_cast<double>(erasure.LastModified), before, 60);
}

TEST(BindingTests, ExceptionOfACodeCarriesItsName) {
    using Brask::Tezra::Commons::Vantor::VantorException;
    VantorException<Vantor::SessionErrorCode> byCode(Vantor::SessionErrorCode::ErrorNetworkFailure);
    EXPECT_STREQ(byCode.what(), "ErrorNetworkFailure");
    EXPECT_EQ(byCode.ErrorCode(), Vantor::SessionErrorCode::ErrorNetworkFailure);
    // A message given to the constructor replaces the code's name in what(), while ErrorCode()
    // still returns the code.
    VantorException<Vantor::AssetsErrorCode> withMessage(Vantor::AssetsErrorCode::ErrorOther, "disk full");
    EXPECT_STREQ(withMessage.what(), "disk full");
    EXPECT_EQ(withMessage.ErrorCode(), Vantor::AssetsErrorCode::ErrorOther);
}

TEST(BindingTests, AssetNamesResolveOnlyUnderTheRoot) {
    struct Case {
        std::string name;
        // Empty when the name must be refused.
        std::optional<std::string> path;
    };
    // "dir/../../secret" goes one folder down and two up, so it would end above the root.
    // "..hidden" is accepted because only a whole ".." segment means the parent folder.
    const Case cases[] = {
        {"a.txt", "/root/a.txt"},    {"dir/b.json", "/root/dir/b.json"}, {"/etc/passwd", std::nullopt},
        {"../secret", std::nullopt}, {"dir/../../secret", std::nullopt}, {"dir\\..\\x", std::nullopt},
        {"", std::nullopt},          {"..hidden", "/root/..hidden"},
    };
    for (const Case& c : cases) EXPECT_EQ(Vantor::Assets::ResolveUnder("/root", c.name), c.path) << c.name;
    // The cached path of an asset is its file under the asset folder, whatever the working folder.
    const std::string root = Engine::Application::StreamingAssetsPath();
    EXPECT_EQ(Vantor::Assets().Get("CrashFilters.txt"), Vantor::Assets::ResolveUnder(root, "CrashFilters.txt"));
    // Get returns a plain string, so a refusal that ResolveUnder reports as nullopt shows up here
    // as an empty path.
    for (const char* refused : {"", "/etc/passwd", "../secret"})
        EXPECT_EQ(Vantor::Assets().Get(refused), "") << refused;
    // The checksum is the argument handed back, not a digest of any content.
    EXPECT_EQ(Vantor::Assets().GetChecksum("x"), "x");
}

// Adds nothing to Behaviour; the test needs a component on which to start the coroutine.
class Host final : public Engine::Behaviour {};

TEST(BindingTests, AssetLoadLogsEachNameAndEndsFramesLaterWithAnEmptyMap) {
    // A shipped-assets folder of the test's own.
    const std::string root =
        (std::filesystem::temp_directory_path() / ("backend-shipped-" + std::to_string(::getpid()))).string();
    // The process id in the name keeps test processes that run side by side out of each other's
    // folder.
    std::filesystem::create_directories(root);
    // Undoes the setup in its destructor, so a failed ASSERT, which returns early, still removes
    // the folder and restores the variable. Being declared before the log capture and the loop, it
    // is destroyed after them.
    struct Cleanup {
        std::string root;
        // A copy, because setenv may invalidate the pointer that getenv returned; empty when the
        // variable was not set.
        std::optional<std::string> previous;
        ~Cleanup() {
            std::filesystem::remove_all(root);
            if (previous) {
                ::setenv("TEZRA_ASSETS_DIR", previous->c_str(), 1);
            } else {
                ::unsetenv("TEZRA_ASSETS_DIR");
            }
        }
    } cleanup{root, std::getenv("TEZRA_ASSETS_DIR") ? std::optional<std::string>(std::getenv("TEZRA_ASSETS_DIR"))
                                                    : std::nullopt};
    ::setenv("TEZRA_ASSETS_DIR", root.c_str(), 1);
    ASSERT_EQ(Engine::Application::StreamingAssetsPath(), root);
    const std::string present = "present.txt";
    Runtime::File::WriteAllText(root + "/" + present, "x");
    // Capturing starts before the loop and the load, as the complete list of messages is compared
    // at the end.
    LogCapture log;
    Engine::EngineLoop loop;

    auto* host = Engine::GameObject::Create("Host")->AddComponent<Host>();
    std::optional<Vantor::StringMap> result;
    int errors = 0;
    Vantor::Assets assets;
    host->StartCoroutine(assets.Load(
        {present, "missing.txt", "../outside.txt"}, [&](const Vantor::StringMap& map) { result = map; },
        [&](const auto&, const auto&, Vantor::AssetsErrorCode, const std::string&) { ++errors; }, nullptr));
    // The load must not finish inside StartCoroutine; the map comes only with later frames.
    EXPECT_FALSE(result.has_value());
    // Stops at the first frame that delivers the map. The limit of 20 turns a load that never ends
    // into a failed assertion instead of a hang.
    for (int frame = 0; frame < 20 && !result; ++frame) loop.Step(0.01);
    ASSERT_TRUE(result.has_value());
    // The map stays empty even though present.txt exists, and the two names without a file do not
    // reach the error callback.
    EXPECT_TRUE(result->empty());
    EXPECT_EQ(errors, 0);
    // Each name gives two messages, in the order requested. The first shows the resolved path, or
    // the name as given when it is refused, as with "../outside.txt"; the second tells whether the
    // file was found.
    const std::vector<std::string> expected = {
        "STATE_TO_MENU_70MB [Vantor]:" + root + "/" + present,
        "STATE_TO_MENU_70MB Exists Ignore:" + root + "/" + present,
        "STATE_TO_MENU_70MB [Vantor]:" + root + "/missing.txt",
        "File does not exist: missing.txt",
        "STATE_TO_MENU_70MB [Vantor]:../outside.txt",
        "File does not exist: ../outside.txt",
    };
    EXPECT_EQ(log.Messages(), expected);
}

}  // namespace
}  // namespace BackendTests
