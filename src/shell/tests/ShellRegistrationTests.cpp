/*
 * Checks the shell's wiring and small services, mostly by running the real class against recording
 * fakes. The director tests build a container from a stored preference and look at what it
 * resolves, and the blocklist tests feed file text through an initializer. The audio test compares
 * one ordered call list, and the gem tests follow a currency change from its context through the
 * report fields to the logged event. Preferences, the application version and the bound audio
 * services outlive a test, so the tests that set them put them back or clear them at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bootstrap/AllSystemsReadyEventArgs.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "backend/config/VersionInformation.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "game/orchestration/directors/Director.h"
#include "game/orchestration/events/EventManager.h"
#include "game/ports/audio/AudioServices.h"
#include "player/controller/InventoryChange.h"
#include "player/controller/PlayerDataController.h"
#include "player/document/Wallet.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"
#include "runtime/json/JsonException.h"
#include "runtime/tasks/Task.h"
#include "shell/ShellInitializers.h"
#include "shell/ShellInstallers.h"
#include "shell/app/GemBalanceAnalytics.h"
#include "shell/app/ShellServices.h"
#include "shell/tutorials/AutomationService.h"
#include "ui/ports/audio/AudioManagerPort.h"

namespace Brask::Tezra {
namespace {

// ---- the director's choice ----

class NoDocument final : public Player::IPlayerDocumentProvider {
public:
    // Both answers are null, so the directors below are resolved without any player data being
    // loaded.
    std::shared_ptr<::PlayerData> GetDocument() override { return nullptr; }
    std::shared_ptr<Player::PlayerProgress> GetProgress() override { return nullptr; }
};

// A stored value of zero or less gives the default director. A positive value gives the tutorial
// director, and so does a missing one, which means a player with no stored preference starts in
// the tutorial.
TEST(GameDirectorInstallerTest, TheFtuePreferenceChoosesTheDefaultOrTheTutorialDirector) {
    struct Case {
        std::optional<int32_t> preference;
        bool tutorial;
    };
    for (Case c : {Case{0, false}, Case{-3, false}, Case{1, true}, Case{5, true}, Case{std::nullopt, true}}) {
        const char* key = StartScreen::Wirework::GameDirectorInstaller::kFtueEnabledKey;
        if (c.preference) {
            Engine::PlayerPrefs::SetInt(key, *c.preference);
        } else {
            // The case before this one stored 5, so the key must really be removed; otherwise the
            // absent case would only repeat the positive one.
            Engine::PlayerPrefs::DeleteKey(key);
        }
        Runtime::DI::ContainerBuilder builder;
        builder.RegisterInstance(std::make_shared<GameStates::EventManager>()).As<GameStates::IEventManager>();
        builder.RegisterInstance(std::make_shared<NoDocument>()).As<Player::IPlayerDocumentProvider>();
        // The game scope registers the automation service, which the tutorial director loads plans with.
        builder.Register<StartScreen::AutomationService>(Runtime::DI::Lifetime::Singleton).AsImplementedInterfaces();
        // The installer adds to the same builder as the registrations above, and everything has to
        // be registered before Build creates the scope.
        StartScreen::Wirework::GameDirectorInstaller().Install(builder);
        auto scope = builder.Build();
        auto director = scope->Resolve<GameStates::Director>();
        // The director is resolved by its base type, so the cast is what tells which of the two
        // was installed.
        EXPECT_EQ(dynamic_cast<GameStates::TutorialDirector*>(director.get()) != nullptr, c.tutorial)
            << (c.preference ? std::to_string(*c.preference) : "absent");
        // Comparing the pointers shows that both registrations lead to one object. Two separate
        // instances would each hold their own state.
        EXPECT_EQ(scope->Resolve<Commons::Repositories::IRepository<bool>>(), director);
    }
    Engine::PlayerPrefs::DeleteKey(StartScreen::Wirework::GameDirectorInstaller::kFtueEnabledKey);
}

// ---- the terrain blocklist ----

TEST(TerrainBlocklistTest, TheBlocklistLoadsFromItsFileAndMatchesNamesExactly) {
    auto blocklist = std::make_shared<Terrain::Blocklist::TerrainBlocklist>();
    EXPECT_FALSE(blocklist->IsTerrainBlocklisted("Desert")) << "nothing before loading";
    std::vector<std::string> asked;
    std::string file = R"(["Desert", "Ice_02"])";
    // Takes the place of reading the file and notes each name asked for, so the check below also
    // proves that the file is read exactly once.
    StartScreen::Initializers::TerrainBlocklistInitializer initializer(blocklist, [&](const std::string& name) {
        asked.push_back(name);
        return file;
    });
    Runtime::Task<void> loading = initializer.InitializeAsync();
    // The reader answers immediately, so the task is already complete here without being awaited
    // or pumped.
    EXPECT_TRUE(loading.IsCompletedSuccessfully());
    EXPECT_EQ(asked, std::vector<std::string>{"BlacklistedTerrains.json"});
    EXPECT_TRUE(blocklist->IsTerrainBlocklisted("Desert"));
    EXPECT_TRUE(blocklist->IsTerrainBlocklisted("Ice_02"));
    EXPECT_FALSE(blocklist->IsTerrainBlocklisted("desert")) << "case-sensitive";
    EXPECT_FALSE(blocklist->IsTerrainBlocklisted("Forest"));
}

// The texts are an object, a list with a number in it, an unclosed list, plain words and a lone
// string. The whole text has to be a valid list of strings; a partly good one counts as a failure.
TEST(TerrainBlocklistTest, ATextThatIsNoListOfStringsFailsTheUnitAndLeavesTheListEmpty) {
    for (const char* text : {"{\"Desert\":1}", "[\"Desert\", 3]", "[\"Desert\"", "not json", "\"Desert\""}) {
        auto blocklist = std::make_shared<Terrain::Blocklist::TerrainBlocklist>();
        StartScreen::Initializers::TerrainBlocklistInitializer initializer(
            blocklist, [text](const std::string&) { return std::string(text); });
        Runtime::Task<void> loading = initializer.InitializeAsync();
        // The error travels in the returned task instead of being thrown out of InitializeAsync,
        // so a caller has to look at the task to notice it. The parser called directly does throw.
        EXPECT_TRUE(loading.IsFaulted() && loading.Exception() != nullptr) << text;
        EXPECT_THROW(Terrain::Blocklist::ParseTerrainBlocklist(text), Runtime::Json::JsonException) << text;
        // Several texts contain "Desert" before the point where they go wrong, so this shows that
        // names read before an error are not kept.
        EXPECT_FALSE(blocklist->IsTerrainBlocklisted("Desert")) << text;
    }
    auto blocklist = std::make_shared<Terrain::Blocklist::TerrainBlocklist>();
    StartScreen::Initializers::TerrainBlocklistInitializer missing(blocklist,
                                                                   [](const std::string&) { return std::string(); });
    EXPECT_TRUE(missing.InitializeAsync().IsCompletedSuccessfully()) << "a missing file is no failure";
}

// ---- the chapter-unlocked popup's sounds ----

class ShellRegistrationTestsRecordingAudio final : public Audio::IAudioEventPoster, public Audio::IMixerPresets {
public:
    void PostEvent(const std::string& eventName) override { calls.push_back("post " + eventName); }
    void AddPreset(const std::string& presetName, int32_t duration) override {
        calls.push_back("add " + presetName + " " + std::to_string(duration));
    }
    void RemovePreset(const std::string& presetName) override { calls.push_back("remove " + presetName); }
    // Both interfaces write to this one list, which lets a test check the order of calls across
    // them.
    std::vector<std::string> calls;
};

TEST(ChapterUnlockedAudioAdapterTest, OpeningPostsTheSoundAndAddsThePresetThatClosingRemoves) {
    auto audio = std::make_shared<ShellRegistrationTestsRecordingAudio>();
    // The same recorder is reached by two routes, the port for events and the locator for presets,
    // and both must be set before the popup opens.
    Audio::AudioManagerPort::Bind(audio);
    ::ServiceLocator<Audio::IMixerPresets>::SetService(audio);
    ChapterUnlockedAudioAdapter adapter;
    adapter.OnPopupOpened();
    adapter.OnPopupClosed();
    // The name added on opening has to equal the name removed on closing, or the preset would stay
    // on after the popup is gone.
    EXPECT_EQ(audio->calls, (std::vector<std::string>{"post Interface/Chapter/NewAreaUnlocked",
                                                      "add ChapterUnlockedPopup 0", "remove ChapterUnlockedPopup"}));
    ::ServiceLocator<Audio::IMixerPresets>::SetService(nullptr);
    // Both routes are cleared so that later tests do not post into this test's recorder.
    Audio::AudioManagerPort::Bind(nullptr);
}

TEST(ExtensionsUtilTest, MergingReplacesPresentKeysAndAddsTheOthers) {
    std::unordered_map<std::string, int> into = {{"a", 1}, {"b", 2}};
    Commons::ExtensionsUtil::AddAllKVPFrom(into, {});
    EXPECT_EQ(into.size(), 2u);
    // The source wins for a key that both maps hold, so b goes from 2 to 20, while a is left alone
    // and c is added.
    Commons::ExtensionsUtil::AddAllKVPFrom(into, {{"b", 20}, {"c", 3}});
    EXPECT_EQ(into, (std::unordered_map<std::string, int>{{"a", 1}, {"b", 20}, {"c", 3}}));
}

TEST(FakeVersionInformationTest, AnswersItsBuildFactsTheApplicationsVersionAndDefaultServerRecords) {
    // The version is global to the application, so the old one is kept and restored on the last
    // line.
    const std::string appVersion = Engine::Application::Version();
    Engine::Application::SetVersion("3.1.4");
    Frameworks::VersionInformation::FakeVersionInformation version("abc123", "release", "2026-01-02", true);
    EXPECT_EQ(version.AppVersion(), "3.1.4");
    EXPECT_EQ(version.Commit(), "abc123");
    EXPECT_EQ(version.Branch(), "release");
    EXPECT_EQ(version.BuildDate(), "2026-01-02");
    EXPECT_TRUE(version.IsNewClientVersion());
    // The accessor returns a const reference, and the cast lets the test write to the record
    // behind it. The next call must still show the defaults, so a caller's changes cannot leak to
    // other callers.
    auto& server = const_cast<Commons::Vantor::ServerVersionInformation&>(version.ServerVersionInformation());
    server.LatestVersion = "9.9.9";
    server.ScheduledReleaseDates.push_back({});
    EXPECT_EQ(version.ServerVersionInformation().LatestVersion, "0.0.0") << "each call answers the defaults";
    EXPECT_TRUE(version.ServerVersionInformation().ScheduledReleaseDates.empty());
    EXPECT_TRUE(version.ServerCardLevelInformation().ScheduledCardLevelDates.empty());
    Engine::Application::SetVersion(appVersion);
}

// ---- gem balance analytics ----

using Inventories::Analytics::InGameCurrencyBalanceEventHandler;
using Change = Player::InventoryChangeEventArgs;
using Player::InventoryChangeType;

// Implements three analytics interfaces in one object, so a test can hand it over for each role
// and compare the logged events with the number of times state and session data were requested.
class RecordingAnalytics final : public Analytics::IAnalyticsLogger,
                                 public Analytics::IPlayerStateAnalytics,
                                 public Analytics::ISessionAnalytics {
public:
    void LogPostInstall(const std::string&) override {}
    int SessionCount() const override { return 0; }
    void LogEvent(const std::string& name, const Analytics::AnalyticsFields& fields) override {
        events.push_back({name, fields});
    }
    void SetPlayerState(Analytics::AnalyticsFields&) override { ++playerStates; }
    void SetSessionData(Analytics::AnalyticsFields&) override { ++sessions; }
    std::vector<std::pair<std::string, Analytics::AnalyticsFields>> events;
    int playerStates = 0;
    int sessions = 0;
};

// Leaves the currency type at its default, which the handler accepts as gems; a test for another
// currency has to set it afterwards.
Change GemChange(InventoryChangeType type, int32_t delta, std::string details = {},
                 std::optional<std::string> context = std::nullopt) {
    Change change;
    change.Type = type;
    change.HardCurrencyDelta = delta;
    change.Details = std::move(details);
    change.Context = std::move(context);
    return change;
}

TEST(GemBalanceAnalyticsTest, TheContextComesFromTheChangeTypeOrNoEventIsReported) {
    struct Case {
        Change change;
        std::optional<std::string> context;
    };
    // Differs from the first case only in its currency, so the missing context can have no other
    // cause.
    Change otherCurrency = GemChange(InventoryChangeType::BoughtHardCurrency, 10, "a-b-c");
    otherCurrency.CurrencyType = Player::InventoryChangeCurrencyType::Pearls;
    // For bought gems the context is the second part of the details split at dashes: "a-b-c" gives
    // "b", "shop-gems" gives "gems", and "nodash" has no second part and gives none. The delta
    // must be above zero. Season-pass gains count only when their context is "paid", and a type
    // without a rule, such as Gift, gives none.
    const Case cases[] = {
        {GemChange(InventoryChangeType::BoughtHardCurrency, 10, "a-b-c"), "b"},
        {GemChange(InventoryChangeType::BoughtHardCurrency, 10, "shop-gems"), "gems"},
        {GemChange(InventoryChangeType::BoughtHardCurrency, 10, "nodash"), std::nullopt},
        {GemChange(InventoryChangeType::BoughtHardCurrency, -5, "a-b-c"), std::nullopt},
        {GemChange(InventoryChangeType::BoughtHardCurrency, 0, "a-b-c"), std::nullopt},
        {otherCurrency, std::nullopt},
        {GemChange(InventoryChangeType::DailyShopReward, 3), "GemLetter"},
        {GemChange(InventoryChangeType::SeasonPass, 3, {}, "paid"), "SeasonPass"},
        {GemChange(InventoryChangeType::SeasonPassEndChest, 3, {}, "paid"), "SeasonPassEndChest"},
        {GemChange(InventoryChangeType::SeasonPass, 3, {}, "free"), std::nullopt},
        {GemChange(InventoryChangeType::Gift, 3), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InGameCurrencyBalanceEventHandler::ContextOf(c.change), c.context)
            << c.change.Details << " " << static_cast<int>(c.change.Type);
    }
}

TEST(GemBalanceAnalyticsTest, ReportsCarryTheBalanceInTableOrderAndTheGainOnlyWhenThereIsOne) {
    Player::Wallet wallet;
    // Gems is the total and includes the paid ones, so the free balance is 150 - 100 = 50.
    wallet.Gems = 150;
    wallet.PaidGems = 100;
    using Fields = InGameCurrencyBalanceEventHandler::Fields;
    EXPECT_EQ(InGameCurrencyBalanceEventHandler::ReportFields("SessionStart", 0, wallet),
              (Fields{{"context", "SessionStart"},
                      {"in_game_currency_name", "gems"},
                      {"in_game_currency_balance_paid", "100"},
                      {"in_game_currency_balance_free", "50"}}));
    // The gain is added to the paid balance, 100 + 20 = 120, and the free balance stays at 50. A
    // gain of zero, as above, leaves out the gained field altogether.
    EXPECT_EQ(InGameCurrencyBalanceEventHandler::ReportFields("b", 20, wallet),
              (Fields{{"context", "b"},
                      {"in_game_currency_name", "gems"},
                      {"in_game_currency_balance_paid", "120"},
                      {"in_game_currency_balance_free", "50"},
                      {"in_game_currency_gained_paid", "20"}}));
    // Index 2 is the paid balance, so this line also depends on the order of the fields.
    EXPECT_EQ(InGameCurrencyBalanceEventHandler::ReportFields("SeasonPass", 20, wallet)[2].second, "100")
        << "a paid season-pass gain reports the balance without it";
}

TEST(GemBalanceAnalyticsTest, TheHandlerReportsAtLaunchAndOnGemGainsUntilDisposed) {
    auto events = std::make_shared<GameStates::EventManager>();
    auto analytics = std::make_shared<RecordingAnalytics>();
    auto wallet = std::make_shared<Player::Wallet>();
    wallet->Gems = 10;
    wallet->PaidGems = 4;
    InGameCurrencyBalanceEventHandler handler;
    // The recorder is passed once for each analytics role. The wallet comes through a function, so
    // the handler can fetch it when it reports.
    handler.Initialize({events, analytics, analytics, analytics, [wallet] { return wallet; }});

    events->Send(Bootstrap::AllSystemsReadyEventArgs{});
    events->Send(GemChange(InventoryChangeType::BoughtHardCurrency, 5, "x-pack-y"));
    // Has no context, so it must produce no event; the two events counted below come from the
    // launch and the first purchase.
    events->Send(GemChange(InventoryChangeType::BoughtHardCurrency, 5, "nodash"));
    ASSERT_EQ(analytics->events.size(), 2u);
    EXPECT_EQ(analytics->events[0].first, "vantor_in_game_currency_balance");
    EXPECT_EQ(analytics->events[0].second.at("context"), "SessionStart");
    EXPECT_FALSE(analytics->events[0].second.Contains("in_game_currency_gained_paid"));
    EXPECT_EQ(analytics->events[1].second.at("context"), "pack");
    // The wallet still holds 4 paid gems because sending the change does not alter it, and the
    // report adds the gain: 4 + 5 = 9.
    EXPECT_EQ(analytics->events[1].second.at("in_game_currency_balance_paid"), "9");
    // Two and not three: the change without a context does not even ask for player state or
    // session data.
    EXPECT_EQ(analytics->playerStates, 2);
    EXPECT_EQ(analytics->sessions, 2);

    handler.Dispose();
    // This same message caused a report before, so the unchanged count shows that Dispose ended
    // the subscription.
    events->Send(Bootstrap::AllSystemsReadyEventArgs{});
    EXPECT_EQ(analytics->events.size(), 2u);
}

}  // namespace
}  // namespace Brask::Tezra
