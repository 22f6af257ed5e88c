/*
 * Runs the game data provider by itself and then behind the synchronizer that feeds it remote
 * configuration text. In the first part a test calls Init, lays JSON overrides on top and reads
 * the sections back, also through ConfigurationDataProvider. In the second part the synchronizer
 * works on fakes: a fetch parks its callback in the fake provider, the test answers it by hand,
 * and the cached text then reaches the same provider as an override. Time comes from a mock clock
 * and answers come on demand, so no test sleeps or touches the network.
 */
#include "player/controller/GameDataProvider.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "backend/vantor/IAppConfigProvider.h"
#include "backend/session/FakeSessionManager.h"
#include "bootstrap/commons/time/MockServerTime.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "engine/Debug.h"
#include "player/config/GameMasterDataSections.h"
#include "player/controller/ConfigurationDataProvider.h"
#include "player/controller/GameMasterDataSynchronizer.h"
#include "runtime/Exception.h"
#include "runtime/TypeRegistry.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Player {
namespace {

using Backend::Vantor::FetchResult;
using Configuration::TweakDataConfiguration;

// Collects the error lines of the engine log while it lives.
class ErrorLog {
public:
    ErrorLog() {
        // The sink is global to the engine and the lambda holds `this`, so the object has to stay
        // where it was built until its destructor has put the earlier sink back.
        m_previous = Engine::Debug::SetSink([this](Engine::LogType type, std::string_view message, std::string_view) {
            // The message arrives as a view, so its text is copied into a string that outlasts the
            // log call.
            if (type == Engine::LogType::Error) lines.emplace_back(message);
        });
    }
    ~ErrorLog() { Engine::Debug::SetSink(m_previous); }
    std::vector<std::string> lines;

private:
    Engine::Debug::Sink m_previous;
};

// Gives a provider with the built-in defaults installed, for example an AmountOfEnergy of 5.
std::shared_ptr<GameDataProvider> InitializedProvider() {
    auto provider = std::make_shared<GameDataProvider>(nullptr);
    provider->Init(nullptr);
    return provider;
}

TEST(GameDataProviderTest, BeforeInitEveryGetterRaisesTheNotInitializedError) {
    GameDataProvider provider(nullptr);
    const std::vector<std::function<void()>> getters = {
        [&] { provider.GameMasterData(); },
        [&] { provider.LevelResources(); },
        [&] { provider.CardProvider(); },
        [&] { provider.NewArenaConfiguration(); },
        [&] { provider.TweakData(); },
        [&] { provider.AdsConfiguration(); },
        [&] { provider.GachaData(); },
        [&] { provider.TezraUrlSettings(); },
        [&] { provider.FeatsData(); },
        [&] { provider.SagaMapConfiguration(); },
        [&] { provider.OverrideGameMasterDataWithJson("{}"); },
        [&] {
            // The wrapper gets its own provider on which Init was never called. The same error has
            // to come through the wrapper, with the same message.
            ConfigurationDataProvider<TweakDataConfiguration>(std::make_shared<GameDataProvider>(nullptr))
                .GetConfiguration();
        },
    };
    for (size_t i = 0; i < getters.size(); ++i) {
        try {
            getters[i]();
            // ADD_FAILURE does not end the test, so the remaining getters are still tried. The
            // index counts from zero in list order: 10 is the override call and 11 the wrapped
            // read.
            ADD_FAILURE() << "getter " << i << " did not raise";
        } catch (const Runtime::InvalidOperationException& error) {
            EXPECT_EQ(error.Message(), "GameDataProvider is not initialized.") << "getter " << i;
        }
    }
    // None of the refused calls, the override among them, may leave the provider initialized as a
    // side effect.
    EXPECT_FALSE(provider.IsInitialized());
}

TEST(GameDataProviderTest, EverySetUpRaisesTheSetupEventAndKeepsTheProviderInitialized) {
    GameDataProvider provider(nullptr);
    int setUps = 0;
    // Subscribed before Init, because Init itself raises the event and has to be counted.
    Runtime::Connection connection = provider.OnGameMasterDataSetupEvent().Subscribe([&] { ++setUps; });
    provider.Init(nullptr);
    EXPECT_EQ(setUps, 1);
    EXPECT_TRUE(provider.IsInitialized());
    EXPECT_EQ(provider.TweakData()->AmountOfEnergy, 5);

    provider.OverrideGameMasterDataWithJson(R"({"TweakData": {"AmountOfEnergy": 7}})");
    // An override that changes nothing is still a set-up: Init gives 1, the override with 7 gives
    // 2 and this one gives 3.
    provider.OverrideGameMasterDataWithJson("{}");
    EXPECT_EQ(setUps, 3);
    EXPECT_TRUE(provider.IsInitialized());
}

TEST(GameDataProviderTest, AnUnreadableOverrideKeepsTheDocumentAndLogsWhy) {
    auto provider = InitializedProvider();
    // A good override goes first, so that keeping the document (7) can be told from falling back
    // to the defaults (5).
    provider->OverrideGameMasterDataWithJson(R"({"TweakData": {"AmountOfEnergy": 7}})");
    auto before = provider->GameMasterData();
    int setUps = 0;
    // Subscribed only after the good override, so the count stays 0 unless the refused one raises
    // the event.
    Runtime::Connection connection = provider->OnGameMasterDataSetupEvent().Subscribe([&] { ++setUps; });
    ErrorLog log;

    // The text is valid JSON, but a string stands where a number belongs. The call must not throw:
    // it logs one error and leaves the installed document in place.
    provider->OverrideGameMasterDataWithJson(R"({"TweakData": {"AmountOfEnergy": "seven"}})");

    EXPECT_EQ(provider->GameMasterData(), before);
    EXPECT_EQ(provider->TweakData()->AmountOfEnergy, 7);
    EXPECT_EQ(setUps, 0);
    ASSERT_EQ(log.lines.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // a prefix.
    EXPECT_EQ(log.lines[0].rfind("Failed to deserialize GMD from override with error '", 0), 0u) << log.lines[0];
    EXPECT_NE(log.lines[0].find("AmountOfEnergy"), std::string::npos) << "the error names the member";
}

// One entry is dropped per set-up, not every entry with that title. Of Login, Watch-Ad, Stars,
// Watch-Ad the second goes, which leaves Login, Stars, Watch-Ad in their old order.
TEST(GameDataProviderTest, TheFirstWatchAdFeatGoesAtEverySetUp) {
    auto provider = InitializedProvider();
    provider->OverrideGameMasterDataWithJson(R"({"FeatsConfiguration": {"Feats": [
        {"Title": "Feat-Login"}, {"Title": "Feat-Watch-Ad"}, {"Title": "Feat-Stars"}, {"Title": "Feat-Watch-Ad"}]}})");
    std::vector<std::string> titles;
    for (const auto& feat : provider->FeatsData()->Feats) titles.push_back(feat.Title);
    EXPECT_EQ(titles, (std::vector<std::string>{"Feat-Login", "Feat-Stars", "Feat-Watch-Ad"}));
}

// The reader must not keep a section from its construction or first call: the same object gives 5
// before the override and 8 after it.
TEST(GameDataProviderTest, ConfigurationProvidersReadTheInstalledDocumentAtEveryCall) {
    auto provider = InitializedProvider();
    ConfigurationDataProvider<TweakDataConfiguration> tweakData(provider);
    ConfigurationDataProvider<TweakDataConfiguration> sameType(provider);
    EXPECT_EQ(tweakData.GetConfiguration().AmountOfEnergy, 5);

    provider->OverrideGameMasterDataWithJson(R"({"TweakData": {"AmountOfEnergy": 8}})");

    EXPECT_EQ(tweakData.GetConfiguration().AmountOfEnergy, 8);
    EXPECT_EQ(tweakData.Section(), sameType.Section()) << "one section object for every reader";
    EXPECT_EQ(tweakData.Section(), provider->TweakData());
}

TEST(GameDataProviderTest, AConfigurationProviderNeedsATypeOfTheDocument) {
    struct NotASection {};
    try {
        // The type is checked in the constructor, so a wrong one shows up where the reader is
        // built and not at its first read.
        ConfigurationDataProvider<NotASection> provider(InitializedProvider());
        ADD_FAILURE() << "constructed";
    } catch (const Runtime::ArgumentException& error) {
        EXPECT_NE(error.Message().find(" property for type GameMasterData"), std::string::npos) << error.Message();
        EXPECT_EQ(error.Message().rfind("Couldn't find ", 0), 0u);
        EXPECT_EQ(error.Message(),
                  "Couldn't find " + Runtime::TypeOf<NotASection>().Name() + " property for type GameMasterData");
    }
}

// --- Loading the remote configuration.

class FakeAppConfig final : public Backend::Vantor::IAppConfigProvider {
public:
    // Keeps the callback instead of calling it, which lets a test look at the state while a fetch
    // is still running.
    void Fetch(std::function<void(FetchResult)> callback) override { pending.push_back(std::move(callback)); }
    bool HasCachedAppConfiguration() override { return cached.has_value(); }
    std::string GetCachedAppConfiguration() override { return cached.value_or(""); }
    // Counts the call even when there is no stored copy. In that case `cached` stays as it was and
    // is not cleared.
    void LoadLocalConfig() override {
        ++localLoads;
        if (stored) cached = stored;
    }
    // Answers the oldest waiting fetch. At least one must be pending, since front() on an empty
    // vector is undefined.
    void Answer(FetchResult result) {
        auto callback = std::move(pending.front());
        // Removed before the call, so a callback that starts another fetch can append to the
        // vector without disturbing this one.
        pending.erase(pending.begin());
        callback(result);
    }

    std::vector<std::function<void(FetchResult)>> pending;
    // Tests set this directly to play the part of downloaded text.
    std::optional<std::string> cached;
    std::optional<std::string> stored;
    int localLoads = 0;
};

// The two switches are independent: `loggedIn = false` alone means online but not logged in, since
// both offline queries look only at `offline`.
class FakeSession final : public Backend::Vantor::FakeSessionManager {
public:
    bool IsOfflineMode() override { return offline; }
    bool IsLoggedInToVantor() override { return loggedIn; }
    bool IsOfflineModeOrSessionNotConnected() override { return offline; }
    bool offline = false;
    bool loggedIn = true;
};

class FakeAnalytics final : public Analytics::IAnalyticsLogger, public Analytics::ISessionAnalytics {
public:
    void LogPostInstall(const std::string&) override {}
    void LogEvent(const std::string& eventName, const Analytics::AnalyticsFields& fields) override {
        events.emplace_back(eventName, fields);
    }
    int SessionCount() const override { return 0; }
    // Records the fields but adds none, so a logged event shows just what the synchronizer put in.
    void SetSessionData(Analytics::AnalyticsFields& fields) override { sessionData.push_back(fields); }
    std::vector<std::pair<std::string, Analytics::AnalyticsFields>> events;
    std::vector<Analytics::AnalyticsFields> sessionData;
};

struct SynchronizerFixture : ::testing::Test {
    std::shared_ptr<GameDataProvider> gameData = InitializedProvider();
    std::shared_ptr<FakeAppConfig> appConfig = std::make_shared<FakeAppConfig>();
    std::shared_ptr<FakeSession> session = std::make_shared<FakeSession>();
    std::shared_ptr<FakeAnalytics> analytics = std::make_shared<FakeAnalytics>();
    std::shared_ptr<Commons::ServerTime::MockServerTime> clock =
        std::make_shared<Commons::ServerTime::MockServerTime>(0);
    // Must stay the last member, because members are built in declaration order and this one takes
    // all the others. Its interval is read from the same `gameData` that it overrides, so applied
    // text can change its own fetch interval.
    GameMasterDataSynchronizer synchronizer{
        gameData, appConfig, clock,    std::make_shared<GameMasterDataSynchronizerConfigurationProvider>(gameData),
        session,  analytics, analytics};

    void SetUp() override { clock->SetNow(Runtime::DateTime(2024, 5, 1, 12, 0, 0)); }

    // A forced fetch that the provider answers at once, leaving `text` cached.
    void FetchAndApply(const std::string& text) {
        // The order matters: the request has to be pending before it can be answered, and the text
        // has to be cached before the answer, which is when it gets applied. Answer takes the
        // oldest request, so no other may be waiting.
        auto task = synchronizer.FetchAndOverrideAppConfigDataAsync(true, "setup");
        appConfig->cached = text;
        appConfig->Answer(FetchResult::Success);
        ASSERT_TRUE(task.IsCompletedSuccessfully());
    }
};

TEST_F(SynchronizerFixture, AnUnforcedFetchWaitsForTheMinimumIntervalAForcedOneGoes) {
    FetchAndApply(R"({"GameMasterDataSynchronizerConfiguration": {"MinimumSecondsBetweenFetches": 300},
                      "TweakData": {"AmountOfEnergy": 6}})");
    EXPECT_EQ(gameData->TweakData()->AmountOfEnergy, 6);
    appConfig->cached = R"({"TweakData": {"AmountOfEnergy": 9}})";
    // 100 s is less than the 300 s just configured, so an unforced fetch is still too early.
    clock->ForwardTime(Runtime::TimeSpan::FromSeconds(100));
    const size_t eventsBefore = analytics->events.size();

    auto unforced = synchronizer.FetchAppConfigDataAsync(false);
    ASSERT_TRUE(unforced.IsCompletedSuccessfully());
    EXPECT_FALSE(unforced.Result());
    // The cache already holds the text with 9, yet a fetch that was held back must not apply it.
    // The value stays 6 and no event is logged.
    auto unforcedApply = synchronizer.FetchAndOverrideAppConfigDataAsync(false, "start_screen");
    EXPECT_TRUE(unforcedApply.IsCompletedSuccessfully());
    EXPECT_TRUE(appConfig->pending.empty()) << "nothing fetched";
    EXPECT_EQ(gameData->TweakData()->AmountOfEnergy, 6) << "nothing applied";
    EXPECT_EQ(analytics->events.size(), eventsBefore);

    auto forced = synchronizer.FetchAndOverrideAppConfigDataAsync(true, "after_consents");
    ASSERT_EQ(appConfig->pending.size(), 1u);
    appConfig->Answer(FetchResult::Error);
    EXPECT_TRUE(forced.IsCompletedSuccessfully());
    EXPECT_EQ(gameData->TweakData()->AmountOfEnergy, 9) << "a failed fetch still applies the cached text";

    // Now 400 s after the first fetch and 300 s after the forced one, which is the one that
    // counts.
    clock->ForwardTime(Runtime::TimeSpan::FromSeconds(300));
    auto later = synchronizer.FetchAppConfigDataAsync(false);
    EXPECT_EQ(appConfig->pending.size(), 1u) << "300 s after the last fetch an unforced one goes";
    appConfig->Answer(FetchResult::Success);
    EXPECT_TRUE(later.Result());
}

TEST_F(SynchronizerFixture, AForcedFetchGoesWhileOneRunsAndItsAnswerEndsTheRun) {
    auto first = synchronizer.FetchAppConfigDataAsync(true);
    // No interval is configured here and the default is 0, so only the running fetch can hold this
    // one back.
    auto unforced = synchronizer.FetchAppConfigDataAsync(false);
    EXPECT_FALSE(unforced.Result()) << "an unforced fetch waits while one runs";
    auto second = synchronizer.FetchAppConfigDataAsync(true);
    ASSERT_EQ(appConfig->pending.size(), 2u);

    // The fake hands this answer to the oldest callback, the one parked by `first`, so `first`
    // completes while the second request is still waiting.
    appConfig->Answer(FetchResult::AlreadyInProgress);  // the provider's answer to the second request
    EXPECT_TRUE(first.Result());
    auto afterAnswer = synchronizer.FetchAppConfigDataAsync(false);
    // One request was answered and a new one went out: 2 - 1 + 1 = 2. Had the flag stayed set,
    // only 1 would be left.
    EXPECT_EQ(appConfig->pending.size(), 2u) << "the AlreadyInProgress answer cleared the running flag";
}

TEST_F(SynchronizerFixture, OfflineOnlyTheStoredCopyIsLoadedAndAppliedWhenThereIsOne) {
    session->offline = true;
    // Even a forced call stays off the network when offline. Loading is tried once and finds no
    // copy, so nothing is applied or logged.
    auto withoutCopy = synchronizer.FetchAndOverrideAppConfigDataAsync(true, "game_data_initialization");
    EXPECT_TRUE(withoutCopy.IsCompletedSuccessfully());
    EXPECT_EQ(appConfig->localLoads, 1);
    EXPECT_TRUE(appConfig->pending.empty());
    EXPECT_TRUE(analytics->events.empty()) << "nothing to apply";

    appConfig->stored = R"({"TweakData": {"AmountOfEnergy": 4}})";
    auto withCopy = synchronizer.FetchAndOverrideAppConfigDataAsync(true, "game_data_initialization");
    EXPECT_TRUE(withCopy.IsCompletedSuccessfully());
    EXPECT_TRUE(appConfig->pending.empty());
    EXPECT_EQ(gameData->TweakData()->AmountOfEnergy, 4);

    session->offline = false;
    // Online again but not logged in. The call reports true, unlike one held back by the interval,
    // and brings the load count to 3 after the two offline calls.
    session->loggedIn = false;
    auto notLoggedIn = synchronizer.FetchAppConfigDataAsync(false);
    EXPECT_TRUE(notLoggedIn.Result());
    EXPECT_EQ(appConfig->localLoads, 3);
    EXPECT_TRUE(appConfig->pending.empty()) << "not logged in, an unforced call only loads the stored copy";
}

TEST_F(SynchronizerFixture, EveryApplyLogsConfigLoadedOnceWithItsContext) {
    FetchAndApply("{}");
    // The same text a second time is applied and logged again; equal content is not skipped.
    FetchAndApply("{}");
    ASSERT_EQ(analytics->events.size(), 2u);
    for (const auto& [name, fields] : analytics->events) {
        EXPECT_EQ(name, "config_loaded");
        EXPECT_EQ(fields, (Analytics::AnalyticsFields{{"context", "setup"}}));
    }
    EXPECT_EQ(analytics->sessionData.size(), 2u);
}

TEST_F(SynchronizerFixture, TheSynchronizerConfigurationIsTheDefaultBeforeInitialisation) {
    // A separate provider is needed, because the one in the fixture has already been initialized.
    auto fresh = std::make_shared<GameDataProvider>(nullptr);
    GameMasterDataSynchronizerConfigurationProvider configuration(fresh);
    // Unlike the plain configuration reader, this one answers with the default of 0 before Init
    // instead of raising.
    EXPECT_EQ(configuration.GetConfiguration().MinimumSecondsBetweenFetches, 0);
    fresh->Init(nullptr);
    fresh->OverrideGameMasterDataWithJson(
        R"({"GameMasterDataSynchronizerConfiguration": {"MinimumSecondsBetweenFetches": 5}})");
    EXPECT_EQ(configuration.GetConfiguration().MinimumSecondsBetweenFetches, 5);
}

}  // namespace
}  // namespace Brask::Tezra::Player
