/*
 * Checks the offline-mode settings, the offline popups, the app configuration fetch and the
 * version records against in-memory or temporary-folder fakes. A test usually hands a fake to the
 * class under test by shared pointer, changes the fake's public fields and asks again, so the
 * order of statements within a test is part of what it checks. Popups and deferred fetches are
 * finished by hand, through a completion source or a stored callback, which lets a test look at
 * the state while the operation is still pending. Where a test expects logged errors, it declares
 * their text before the call that logs them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "backend/config/AppConfigProvider.h"
#include "backend/config/OfflineMode.h"
#include "backend/config/VersionInformation.h"
#include "backend/tests/BackendTestSupport.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/engine/IGameDataProviderInitializationStateProvider.h"
#include "bootstrap/ports/platform/CloudAssetLoader.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "runtime/File.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "testing/ExpectLoggedErrors.h"

namespace BackendTests {
namespace {

using namespace Brask::Tezra::Commons::Vantor;

TEST(OfflineModeRecordTests, JsonKeepsEveryDefaultItLeavesOut) {
    // Missing keys must leave the record's own defaults in place, so an empty object reads as 30 s
    // and 5 s for all three pairs, not as zeros.
    const auto empty = Runtime::Json::Deserialize<OfflineModeConfiguration>("{}");
    EXPECT_FALSE(empty.OfflineModeEnabled);
    EXPECT_FALSE(empty.OfflineDailyChallenge);
    for (const TimeoutConfiguration* pair :
         {&empty.VantorLoginTimeout, &empty.VantorAssetsTimeout, &empty.GameServerTimeout}) {
        EXPECT_EQ(pair->LongTimeout, 30.0f);
        EXPECT_EQ(pair->ShortTimeout, 5.0f);
    }
    // Names a single member of one nested record. Its sibling LongTimeout stays at 30, so a nested
    // object is laid over its defaults and does not reset the members it omits.
    const auto partial =
        Runtime::Json::Deserialize<OfflineModeConfiguration>(R"({"GameServerTimeout":{"ShortTimeout":2}})");
    EXPECT_EQ(partial.GameServerTimeout.ShortTimeout, 2.0f);
    EXPECT_EQ(partial.GameServerTimeout.LongTimeout, 30.0f);
    EXPECT_EQ(partial.VantorLoginTimeout.ShortTimeout, 5.0f);
}

// Configuration source steered by the test: `local` plays the stored copy and turns into `cached`
// when LoadLocalConfig runs, while `localLoads` shows how often the provider under test fell back
// to it.
class FixedAppConfig final : public IAppConfigProvider {
public:
    // Drops the callback, so nothing that waits for a fetch would ever end with this fake. The
    // tests using it depend on the cached text and LoadLocalConfig alone.
    void Fetch(std::function<void(FetchResult)>) override {}
    bool HasCachedAppConfiguration() override { return cached.has_value(); }
    // A missing text comes back as an empty string, so HasCachedAppConfiguration is what tells the
    // two apart.
    std::string GetCachedAppConfiguration() override { return cached.value_or(""); }
    void LoadLocalConfig() override {
        ++localLoads;
        // Copies an empty optional too. A load that finds no local text therefore leaves nothing
        // cached, and a later Get can try the local copy again.
        cached = local;
    }
    std::optional<std::string> cached;
    std::optional<std::string> local;
    int localLoads = 0;
};

// The flag decides which source the offline-mode provider reads: the app configuration while it is
// false, the master configuration once it is true.
class GameDataState final : public Brask::Tezra::Commons::Stagebind::IGameDataProviderInitializationStateProvider {
public:
    bool IsInitialized() const override { return initialized; }
    bool initialized = false;
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

TEST(OfflineModeProviderTests, ReadsTheMasterConfigurationOnceLoadedElseTheAppConfiguration) {
    auto appConfig = std::make_shared<FixedAppConfig>();
    auto state = std::make_shared<GameDataState>();
    auto master = std::make_shared<FakeConfigurationDataProvider<OfflineModeConfiguration>>();
    // 12 differs from the default 30 and from the 9 used further down, so each expected number
    // tells which source answered.
    master->value.GameServerTimeout.LongTimeout = 12;
    OfflineModeConfigurationProvider provider(appConfig, state, master);
    EXPECT_TRUE(provider.IsOfflineModeEnabled());

    // Nothing cached, nothing stored: the defaults, after one try of the local copy.
    EXPECT_EQ(provider.Get().GameServerTimeout.LongTimeout, 30.0f);
    EXPECT_EQ(appConfig->localLoads, 1);

    // Works although Get has already run once: that call cached nothing, so the next one loads the
    // local copy again. It takes LongTimeout 9 from the text and fills ShortTimeout 5 and the
    // other pairs from the defaults.
    appConfig->local =
        R"({"OfflineModeConfiguration":{"GameServerTimeout":{"LongTimeout":9},"OfflineModeEnabled":false}})";
    const auto fromLocal = provider.Get();
    EXPECT_EQ(fromLocal.GameServerTimeout.LongTimeout, 9.0f);
    EXPECT_EQ(fromLocal.GameServerTimeout.ShortTimeout, 5.0f);
    EXPECT_EQ(fromLocal.VantorAssetsTimeout.LongTimeout, 30.0f);
    EXPECT_TRUE(provider.IsOfflineModeEnabled()) << "enabled whatever the configuration says";

    // Valid JSON without the expected section gives the defaults. The result is 30 and not the 9
    // read a moment ago, so Get follows the current text and does not hold on to an earlier parse.
    appConfig->cached = R"({"Other":1})";
    EXPECT_EQ(provider.Get().GameServerTimeout.LongTimeout, 30.0f);

    // The flag is looked at again on a later Get: the master value 12 now wins, even though an app
    // configuration text is still cached.
    state->initialized = true;
    EXPECT_EQ(provider.Get().GameServerTimeout.LongTimeout, 12.0f);
}

TEST(OfflineModeProviderTests, BrokenTextsAndNonPositiveTimeOutsGiveDefaultsWithAnErrorLine) {
    // The broken text and the refused time-outs are logged.
    TestSupport::ExpectLoggedErrors expected1("parse error");
    TestSupport::ExpectLoggedErrors expected2("Time-outs must be above 0 s");
    auto appConfig = std::make_shared<FixedAppConfig>();
    // Null is accepted for both the state and the master configuration, and the app configuration
    // then stays the source.
    OfflineModeConfigurationProvider provider(appConfig, nullptr, nullptr);
    {
        // The inner scope ends this capture before the second one starts, so the two error counts
        // stay separate.
        LogCapture log;
        appConfig->cached = "not json";
        EXPECT_EQ(provider.Get().VantorLoginTimeout.ShortTimeout, 5.0f);
        // Adds both log types, so the test accepts either one for the broken text but insists on
        // exactly one line.
        EXPECT_EQ(log.Count(Engine::LogType::Exception) + log.Count(Engine::LogType::Error), 1u);
    }
    LogCapture log;
    // Refusal works per value, not per record: LongTimeout 0 becomes 30 and ShortTimeout -1
    // becomes 5, while the 3 under VantorLoginTimeout is above 0 and is kept.
    appConfig->cached =
        R"({"OfflineModeConfiguration":{"GameServerTimeout":{"LongTimeout":0,"ShortTimeout":-1},"VantorLoginTimeout":{"ShortTimeout":3}}})";
    const auto configuration = provider.Get();
    EXPECT_EQ(configuration.GameServerTimeout.LongTimeout, 30.0f);
    EXPECT_EQ(configuration.GameServerTimeout.ShortTimeout, 5.0f);
    EXPECT_EQ(configuration.VantorLoginTimeout.ShortTimeout, 3.0f);
    // Fatal, because entries.back() below needs an entry. Two refused values share one line, with
    // their names joined by a comma.
    ASSERT_EQ(log.Count(Engine::LogType::Error), 1u);
    EXPECT_NE(log.entries.back().message.find("GameServerTimeout.LongTimeout, GameServerTimeout.ShortTimeout"),
              std::string::npos);
}

// Records each context and returns the task of a single completion source, so popups shown through
// the same instance all close together on SetResult.
class ConfigTestsFakePopupStack final : public IOfflinePopupStack {
public:
    Runtime::Task<void> ShowOfflinePopup(OfflinePopupContext context) override {
        shown.push_back(context);
        return closed.Task();
    }
    std::vector<OfflinePopupContext> shown;
    Runtime::TaskCompletionSource<void> closed;
};

TEST(OfflinePopupTests, TheRetryPopupEndsOnRetryAndTheUnrecoverableOneNever) {
    auto stack = std::make_shared<ConfigTestsFakePopupStack>();
    GUIOfflinePopupFactory factory(stack);
    auto retry = factory.ShowOfflinePopupWithRetryAsync();
    ASSERT_EQ(stack->shown.size(), 1u);
    EXPECT_FALSE(stack->shown[0].HideRetryButton);
    EXPECT_TRUE(stack->shown[0].HideBackButton) << "only the retry button leaves it";
    EXPECT_FALSE(retry.IsCompleted()) << "it waits for the player";
    stack->closed.SetResult();
    EXPECT_TRUE(retry.IsCompletedSuccessfully());

    // Needs its own stack: the completion source of the first one is already finished, so a popup
    // shown there would end at once and could not be seen pending.
    auto lockedStack = std::make_shared<ConfigTestsFakePopupStack>();
    // The factory is a temporary that is gone after this statement while the task is still
    // pending, so the task must not rely on the factory object staying alive.
    auto unrecoverable = GUIOfflinePopupFactory(lockedStack).ShowUnrecoverableOfflinePopupAsync();
    EXPECT_TRUE(lockedStack->shown.at(0).HideRetryButton);
    EXPECT_TRUE(lockedStack->shown.at(0).HideBackButton);
    EXPECT_FALSE(unrecoverable.IsCompleted());
    lockedStack->closed.SetResult();
    // The same SetResult that completes the retry task makes this one fail. The assertion is fatal
    // because a Wait that did not throw would skip the catch block together with its checks.
    ASSERT_TRUE(unrecoverable.IsFaulted());
    try {
        unrecoverable.Wait();
    } catch (const Runtime::AggregateException& error) {
        ASSERT_EQ(error.InnerExceptions().size(), 1u);
        EXPECT_EQ(Runtime::MessageOf(error.InnerExceptions()[0]),
                  "Should not be able to close the Unrecoverable Offline Popup");
    }
}

// Runs its callbacks before Save or Load returns, so a test can check the outcome right after the
// fetch is answered. Sharing one instance between two providers plays a restart with the stored
// data intact.
class MemoryLocalStore final : public IAppConfigLocalStore {
public:
    void Save(const std::string& key, const std::string& value, std::function<void()> onSuccess,
              std::function<void()>) override {
        values[key] = value;
        onSuccess();
    }
    void Load(const std::string& key, std::function<void(const std::string&)> onSuccess,
              std::function<void()> onError) override {
        auto found = values.find(key);
        // What counts is whether the key exists; an empty text stored under it would still be a
        // success.
        if (found == values.end()) {
            onError();
        } else {
            onSuccess(found->second);
        }
    }
    std::map<std::string, std::string> values;
};

TEST(AppConfigTests, OneFetchAtATimeAndTheLocalCopyAsFallback) {
    auto factory = std::make_shared<FakeServiceFactory>();
    auto service = std::make_shared<DeferredAppConfiguration>();
    factory->appConfiguration = service;
    auto store = std::make_shared<MemoryLocalStore>();
    VantorAppConfigProvider provider(MakeHub(factory), store);

    std::vector<FetchResult> first;
    std::vector<FetchResult> second;
    provider.Fetch([&](FetchResult r) { first.push_back(r); });
    // Overlaps the first fetch. Its own callback gets AlreadyInProgress at once, the service is
    // not called a second time, and the first callback stays pending until the service answers.
    provider.Fetch([&](FetchResult r) { second.push_back(r); });
    EXPECT_EQ(second, (std::vector<FetchResult>{FetchResult::AlreadyInProgress}));
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(service->calls, 1);
    service->success(R"({"TweakData":{}})");
    EXPECT_EQ(first, (std::vector<FetchResult>{FetchResult::Success}));
    EXPECT_EQ(store->values.at("VantorAppConfig"), R"({"TweakData":{}})");

    // Another run: the fetch fails, the stored copy answers.
    VantorAppConfigProvider later(MakeHub(factory), store);
    std::optional<FetchResult> result;
    later.Fetch([&](FetchResult r) { result = r; });
    // The network error sends the provider to the store, and as that load succeeds the caller is
    // told Success. The result alone does not tell a stored copy from a fresh one.
    service->error(Vantor::AppConfigurationErrorCode::ErrorNetwork, "");
    EXPECT_EQ(result, FetchResult::Success);
    EXPECT_EQ(later.GetCachedAppConfiguration(), R"({"TweakData":{}})");
}

TEST(AppConfigTests, AFailedFetchWithNothingCachedOrStoredIsAnError) {
    auto factory = std::make_shared<FakeServiceFactory>();
    std::optional<FetchResult> withoutStore;
    // Unlike the test above, no deferred service is set on the factory. The answer arrives before
    // Fetch returns, so a temporary provider is enough.
    VantorAppConfigProvider(MakeHub(factory), nullptr).Fetch([&](FetchResult r) { withoutStore = r; });
    EXPECT_EQ(withoutStore, FetchResult::Error);

    auto store = std::make_shared<MemoryLocalStore>();
    VantorAppConfigProvider provider(MakeHub(factory), store);
    std::optional<FetchResult> emptyStore;
    provider.Fetch([&](FetchResult r) { emptyStore = r; });
    EXPECT_EQ(emptyStore, FetchResult::Error);
    EXPECT_FALSE(provider.HasCachedAppConfiguration());

    // Filled after the provider was built and had already failed once: LoadLocalConfig reads the
    // store when it is called, so the earlier failure does not stick.
    store->values["VantorAppConfig"] = "{}";
    provider.LoadLocalConfig();
    EXPECT_EQ(provider.GetCachedAppConfiguration(), "{}");

    std::optional<FetchResult> fake;
    FakeAppConfigProvider().Fetch([&](FetchResult r) { fake = r; });
    EXPECT_EQ(fake, FetchResult::Error);
}

// Cached assets are files of a temporary folder.
class FolderAssetLoader final : public Brask::Tezra::Platform::ICloudAssetLoader {
public:
    FolderAssetLoader() {
        // The process id keeps test processes running side by side apart. Two loaders in one
        // process would share the folder, and the first one destroyed would delete it for both, so
        // keep one alive at a time.
        folder = std::filesystem::temp_directory_path() / ("backend-assets-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    ~FolderAssetLoader() override { std::filesystem::remove_all(folder); }
    void Put(const std::string& name, const std::string& text) {
        Runtime::File::WriteAllText((folder / name).string(), text);
    }
    std::optional<std::string> GetCachedAssetPath(const std::string& assetName) override {
        auto path = folder / assetName;
        if (!std::filesystem::exists(path)) return std::nullopt;
        return path.string();
    }
    // Neither this nor DownloadAssets calls any callback, so the assets a test can see are those
    // it wrote with Put.
    void PrepareCache(const std::vector<std::string>&, std::function<void(bool)>,
                      std::function<void(const Brask::Tezra::Platform::CloudAssetError&)>,
                      std::function<void(float)>) override {}
    void DownloadAssets(const std::vector<std::string>&,
                        std::function<void(const std::unordered_map<std::string, std::string>&)>,
                        std::function<void(const Brask::Tezra::Platform::CloudAssetError&)>,
                        std::function<void(float)>) override {}
    std::filesystem::path folder;
};

TEST(VersionInformationTests, ANewClientVersionIsSeenOnceAndTheVersionRecorded) {
    struct Case {
        std::optional<std::string> stored;
        std::string installed;
        bool isNew;
    };
    // An equal version is not new, and a text that does not read as a version on either side gives
    // false: "garbage" followed by 1.2.3 is not reported, although the two differ.
    const Case cases[] = {
        {std::nullopt, "1.2.3", true},  // first start: "0.0.0"
        {"1.2.3", "1.2.3", false},     {"1.2.2", "1.2.3", true},
        {"1.2.3", "1.2.3.4", false},  // four parts do not read as a version
        {"garbage", "1.2.3", false},
    };
    for (const Case& c : cases) {
        auto store = std::make_shared<MemoryObjectStore>();
        // Leaves the key out altogether for a first start, which is not the same as storing an
        // empty text.
        if (c.stored) store->strings["LastKnownAppVersion"] = *c.stored;
        VersionInformation information(store, c.installed);
        // The comparison with the recorded version needs no asset loader, so null is enough here.
        information.Initialize(nullptr);
        EXPECT_EQ(information.IsNewClientVersion(), c.isNew) << c.installed << " after " << c.stored.value_or("-");
        // Recorded in every case, even when the installed text does not read as a version, so a
        // repeat start with the same client finds its own text and reports nothing new.
        EXPECT_EQ(store->strings.at("LastKnownAppVersion"), c.installed);
    }
}

TEST(VersionInformationTests, SchedulesComeFromTheCachedAssetsAndCountOnlyPassedDates) {
    // The unreadable asset and dates are logged.
    TestSupport::ExpectLoggedErrors expected1("Failed to deserialize type ServerCardLevelInformation");
    TestSupport::ExpectLoggedErrors expected2("contains a date that can't be read");
    FolderAssetLoader loader;
    // The entries are out of date order, hold one date twice and end with an unreadable one, so
    // the right total has to come from comparing dates, not from positions.
    loader.Put("VersionInformation.txt", R"({"LatestVersion":"2.1.0","RedemptionID":4,
        "ScheduledReleaseDates":[{"Date":"2024-02-01","NewTotalNumExistingLevels":120},
                                 {"Date":"2024-01-01","NewTotalNumExistingLevels":100},
                                 {"Date":"2024-01-01","NewTotalNumExistingLevels":101},
                                 {"Date":"soon","NewTotalNumExistingLevels":999}]})");
    loader.Put("CardLevelConfiguration.txt", "not json");
    auto store = std::make_shared<MemoryObjectStore>();
    VersionInformation information(store, "1.0.0");
    // Opened before Initialize so that it covers the reading of the assets as well as the queries
    // that follow.
    LogCapture log;
    information.Initialize(&loader);

    const auto& server = information.ServerVersionInformation();
    EXPECT_EQ(server.LatestVersion, "2.1.0");
    EXPECT_EQ(server.RedemptionID, 4);
    // At midnight on 1 February the entry of that very date has not passed, so January counts, and
    // of its two records the first, 100, wins over 101. One second later the total is 120.
    EXPECT_EQ(server.GetTotalNumExistingLevels(Runtime::DateTime(2024, 2, 1)), 100)
        << "strictly before, first of equals";
    EXPECT_EQ(server.GetTotalNumExistingLevels(Runtime::DateTime(2024, 2, 1, 0, 0, 1)), 120);
    EXPECT_EQ(server.GetTotalNumExistingLevels(Runtime::DateTime(2023, 6, 1)), 0)
        << "a date that does not read counts as the minimum date, which never replaces the start";
    EXPECT_EQ(server.GetOldestLevelRelease(), 120) << "first as stored";
    EXPECT_TRUE(information.ServerCardLevelInformation().ScheduledCardLevelDates.empty());
    EXPECT_EQ(information.ServerCardLevelInformation().GetHighestCardLevel(Runtime::DateTime(2030, 1, 1)), 0);
    EXPECT_EQ(information.ServerCardLevelInformation().GetOldestCardLevelRelease(), 0);
    EXPECT_EQ(information.Commit(), "-");
    EXPECT_EQ(information.Branch(), "unknown");

    bool unreadable = false;
    bool dummy = false;
    // Searches the whole log, because other lines, such as those about the unreadable date, can
    // stand between the two wanted ones.
    for (const auto& entry : log.entries) {
        // rfind with position 0 can match at the start alone, which makes this a prefix test. The
        // error text after the quote is left open.
        unreadable |= entry.message.rfind("Failed to deserialize type ", 0) == 0 &&
                      entry.message.find(" from asset CardLevelConfiguration.txt with error '") != std::string::npos;
        dummy |= entry.message == "Couldn't find a scheduled release, returning a dummy.";
    }
    EXPECT_TRUE(unreadable);
    EXPECT_TRUE(dummy);
}

TEST(VersionInformationTests, NewerVersionComparesNumbersNotTexts) {
    struct Case {
        std::string client;
        std::string cloud;
        bool newer;
    };
    // 2.10.0 is above 2.9.5 because 10 is above 9, though as text it sorts lower. A missing third
    // part does not make 1.0.0 newer than 1.0. One part, five parts, "x" or a negative part do not
    // read and give false. Four parts do compare here, 5 against 4, unlike in the check for a
    // newly installed client above.
    const Case cases[] = {
        {"2.10.0", "2.9.5", false},   {"2.9", "2.10", true},       {"1.0.0", "1.0.0", false},
        {"1.0", "1.0.0", false},      {"1.0.0", "x", false},       {"1", "2", false},
        {"1.2.3.4", "1.2.3.5", true}, {"1.2.3.4.5", "9.9", false}, {"1.-2", "1.3", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VersionInformation::IsNewerVersionAvailable(c.client, c.cloud), c.newer)
            << c.client << " / " << c.cloud;
    }
}

}  // namespace
}  // namespace BackendTests
