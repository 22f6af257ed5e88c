// Free uses (cooldowns, tuning defaults, the label, the badge, the merge of saved uses) and the
// daily helpers (the daily day's birds and the feats and daily badges).

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/testing/FakeDebugLogger.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "player/account/ports/progression/FeatsPorts.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/GameDataProvider.h"
#include "player/sections/events/core/config/DailyChallengeConfiguration.h"
#include "player/sections/progression/FreeUsagePersistentData.h"
#include "progression/daily/DailyHelpers.h"
#include "progression/free_usage/FreeUsage.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "runtime/text/Format.h"
#include "ui/components/TimeLabels.h"

namespace Brask::Tezra::FreeUsage {
namespace {

using Configuration::FreeUsageFeature;
using Progression::FreeUsagePersistentData;
using Runtime::DateTime;

// Hands out one shared object on each call, so a test can seed uses through data and read back
// what the controller wrote there.
class Section final : public Commons::Persistence::IPersistentDataProvider<FreeUsagePersistentData> {
public:
    std::shared_ptr<FreeUsagePersistentData> Value() const override { return data; }
    std::shared_ptr<FreeUsagePersistentData> data = std::make_shared<FreeUsagePersistentData>();
};

// Counts save requests and writes nothing; the count is how tests tell a recorded use from a
// refused one.
class Storage final : public Commons::Persistence::IPlayerDataStorageController {
public:
    void SaveToLocalStorage() override { ++saves; }
    int saves = 0;
};

using Brask::Tezra::Commons::Logging::Testing::FakeDebugLogger;

// A countdown driven by hand. It keeps the end time and callback so a test can inspect them, and
// time passes only when Tick is called. The exception is a test that sets clock: then an end time
// already reached ticks once from inside StartUpdateUntil.
class Countdown final : public UI::Components::ITimeLabelPresenter {
public:
    bool IsTimeExpired() const override { return false; }
    bool IsPastTime(DateTime) const override { return false; }
    void StartUpdate(OnExpired) override {}
    void StartUpdate(DateTime endTime, OnExpired onExpired) override {
        // A plain callback has no say in whether the countdown goes on, so the wrapper answers
        // true and the countdown stops after one expiry.
        StartUpdateUntil(endTime, [onExpired] {
            if (onExpired) onExpired();
            return true;
        });
    }
    void StartUpdate(DateTime) override {}
    void StartUpdateUntil(OnExpiredShouldStop) override {}
    void StartUpdateUntil(DateTime endTime, OnExpiredShouldStop onExpired) override {
        until = endTime;
        expired = std::move(onExpired);
        // As the real countdown does: its first tick comes at once, and the clock has moved on.
        if (clock && endTime <= clock->now) Tick();
    }
    // One tick past the end: the callback, then a stop when it answers so.
    bool Tick() {
        // The callback may start a new countdown, which assigns to expired while it is still
        // running. Running a copy keeps the executing function and its captures alive through that
        // assignment.
        const OnExpiredShouldStop run = expired;
        // A missing callback counts as a request to stop.
        const bool stop = !run || run();
        if (stop) StopUpdate();
        return stop;
    }
    // Counts stops from the presenter and from Tick alike. The end time and callback are left in
    // place, so they can still be examined or run after a stop.
    void StopUpdate() override { ++stops; }
    void SetTimerLocalizationKey(const std::string& key) override { timerKey = key; }
    void SetOnTimeExpiredKey(std::optional<std::string>) override {}
    void SetDisableLabelOnStop(bool disable) override { disableOnStop = disable; }
    void SetTimerWithoutDescription() override {}
    Runtime::Task<bool> RunUntilExpiredAsync(const std::string&, DateTime, const std::string&) override {
        return Runtime::FromResult(true);
    }
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock;
    std::optional<DateTime> until;
    OnExpiredShouldStop expired;
    std::string timerKey;
    int stops = 0;
    // Starts as true so that a false value seen later can only come from a SetDisableLabelOnStop
    // call.
    bool disableOnStop = true;
};

class View final : public UI::ITimeLabelView {
public:
    Runtime::CancellationToken DestroyCancellationToken() const override { return {}; }
    void SetText(std::string value) override { text = std::move(value); }
    void SetEnabled(bool value) override { enabled = value; }
    std::string text;
    // Empty until the first SetEnabled call, which keeps "never touched" apart from "hidden".
    std::optional<bool> enabled;
};

class FreeUsageTest : public ::testing::Test {
protected:
    // Each call builds a new controller over the fixture's fakes. Data, storage, clock and logger
    // are copied as pointers, so replacing one of those members affects only controllers built
    // afterwards. Tuning goes through a lambda that reads the fixture's member whenever it is
    // called.
    std::shared_ptr<FreeUsageController> Controller() {
        FreeUsageServices services;
        services.Storage = storage;
        services.Data = section;
        services.ServerTime = clock;
        services.Tuning = [this] { return tuning; };
        services.Logger = logger;
        return std::make_shared<FreeUsageController>(services);
    }
    // Appends a status stamped relative to the fake clock's present time, without looking for an
    // existing one, so call it once per feature. Advancing the clock afterwards ages the use.
    void UsedAgo(FreeUsageFeature feature, Runtime::TimeSpan ago) {
        section->data->FreeUsages.push_back({feature, (clock->now - ago).ToBinary(), {}});
    }

    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    std::shared_ptr<Section> section = std::make_shared<Section>();
    std::shared_ptr<Storage> storage = std::make_shared<Storage>();
    std::shared_ptr<FakeDebugLogger> logger = std::make_shared<FakeDebugLogger>();
    std::shared_ptr<Configuration::TweakDataConfiguration> tuning =
        std::make_shared<Configuration::TweakDataConfiguration>();
};

TEST_F(FreeUsageTest, WithTheDefaultsOnlyTheEagleMatchIsFreeAndItsCooldownEndsOnTheHour) {
    auto controller = Controller();
    for (auto feature :
         {FreeUsageFeature::ShuffleDeck, FreeUsageFeature::ReloadRoom, FreeUsageFeature::RestartArenaMatch}) {
        EXPECT_FALSE(controller->IsFreeUsageEnabled(feature));
        EXPECT_FALSE(controller->IsFreeUsageConsumable(feature));
    }
    EXPECT_TRUE(controller->IsFreeUsageConsumable(FreeUsageFeature::AQBMatch)) << "never used";
    // With no stored use, the next free time is the current server time, not a minimum date.
    EXPECT_EQ(controller->GetTimeForNextFreeUsage(FreeUsageFeature::AQBMatch), clock->now);

    // 7 * 60 + 59 is 479 minutes, one short of the default 8 hour cooldown. The extra minute below
    // lands exactly on 480, which shows that the end of the cooldown is inclusive.
    UsedAgo(FreeUsageFeature::AQBMatch, Runtime::TimeSpan::FromMinutes(7 * 60 + 59));
    EXPECT_FALSE(controller->IsFreeUsageConsumable(FreeUsageFeature::AQBMatch));
    clock->now = clock->now.AddMinutes(1);
    EXPECT_TRUE(controller->IsFreeUsageConsumable(FreeUsageFeature::AQBMatch)) << "exactly 8 h";
    // The cooldown is over at this point, so the refusal below comes from the lost synchronisation
    // alone.
    clock->synced = false;
    EXPECT_FALSE(controller->IsFreeUsageConsumable(FreeUsageFeature::AQBMatch)) << "unsynced server time";
    // The default tuning has entries for the features asked about here, so no fallback warning is
    // logged.
    EXPECT_TRUE(logger->Lines().empty());
}

TEST_F(FreeUsageTest, ConsumingStoresServerNowAndSavesAndAZeroCooldownIsFreeAgainAtOnce) {
    // The pair is the enabled flag and the cooldown in hours.
    tuning->FreeUsageConfigurations["ShuffleDeck"] = {true, 0.0};
    auto controller = Controller();
    controller->ConsumeFreeUsage(FreeUsageFeature::ShuffleDeck);
    controller->ConsumeFreeUsage(FreeUsageFeature::ShuffleDeck);
    // The second use overwrites the timestamp of the first instead of appending, yet both uses ask
    // for a save, hence one status and two saves.
    ASSERT_EQ(section->data->FreeUsages.size(), 1u) << "one status per feature";
    EXPECT_EQ(section->data->FreeUsages[0].LastTimestamp, clock->now.ToBinary());
    EXPECT_EQ(storage->saves, 2);
    EXPECT_TRUE(controller->IsFreeUsageConsumable(FreeUsageFeature::ShuffleDeck));

    // Before the player document is loaded nothing has been used, and a use cannot be recorded.
    section = nullptr;
    // The first controller still holds the old section pointer, so the null section is seen only
    // by a controller built now.
    auto early = Controller();
    EXPECT_TRUE(early->IsFreeUsageConsumable(FreeUsageFeature::AQBMatch));
    EXPECT_THROW(early->ConsumeFreeUsage(FreeUsageFeature::AQBMatch), Runtime::InvalidOperationException);
    // The failed use threw before reaching the save, so the count is still the two from above.
    EXPECT_EQ(storage->saves, 2);
}

TEST_F(FreeUsageTest, AServerDictionaryLackingAFeatureUsesItsDefaultWithOneWarning) {
    // Clearing removes the built-in entries as well, which leaves ShuffleDeck as the only
    // configured feature.
    tuning->FreeUsageConfigurations.clear();
    tuning->FreeUsageConfigurations["ShuffleDeck"] = {true, 3.0};
    UsedAgo(FreeUsageFeature::ReloadRoom, Runtime::TimeSpan::FromHours(1));
    auto controller = Controller();
    EXPECT_TRUE(controller->IsFreeUsageEnabled(FreeUsageFeature::ShuffleDeck));
    EXPECT_FALSE(controller->IsFreeUsageEnabled(FreeUsageFeature::ReloadRoom));
    // The default cooldown for ReloadRoom is 2 hours and the use was 1 hour ago, so 1 hour
    // remains. The time is worked out even though the feature is disabled by default.
    EXPECT_EQ(controller->GetTimeForNextFreeUsage(FreeUsageFeature::ReloadRoom), clock->now.AddHours(1));
    EXPECT_FALSE(controller->IsFreeUsageConsumable(FreeUsageFeature::ReloadRoom));
    // Three of the calls above need the missing ReloadRoom entry, but only one line is logged. The
    // ShuffleDeck lookup finds its entry and adds nothing.
    ASSERT_EQ(logger->Lines().size(), 1u);
    EXPECT_NE(logger->Lines()[0].find("ReloadRoom"), std::string::npos);

    try {
        // This value has neither a configured entry nor a default to fall back on, so the lookup
        // throws instead of reporting the feature as disabled.
        controller->IsFreeUsageEnabled(static_cast<FreeUsageFeature>(9));
        ADD_FAILURE() << "no error";
    } catch (const Runtime::ArgumentException& error) {
        EXPECT_NE(std::string(error.what()).find("Can't find free usage config in tweak data for "), std::string::npos);
    }
}

TEST_F(FreeUsageTest, TheLabelHidesWhenOffShowsTheCaptionWhenFreeAndElseCountsDown) {
    tuning->FreeUsageConfigurations["ReloadRoom"] = {true, 2.0};
    auto countdown = std::make_shared<Countdown>();
    View view;
    FreeUsageLabelPresenter presenter(Controller(), countdown, &view, nullptr);
    // The presenter's constructor turns this off before any update, since the fake starts with
    // true.
    EXPECT_FALSE(countdown->disableOnStop);

    presenter.UpdateFreeUsageStatus(FreeUsageFeature::ShuffleDeck, {});
    EXPECT_EQ(view.enabled, false);
    EXPECT_FALSE(presenter.IsFreeUsageStatusConsumable());

    presenter.UpdateFreeUsageStatus(FreeUsageFeature::ReloadRoom, {});
    EXPECT_EQ(view.enabled, true);
    EXPECT_EQ(view.text, "Free-Restart-Name");
    EXPECT_TRUE(presenter.IsFreeUsageStatusConsumable());

    // One hour into a 2 hour cooldown, so the same feature that was free a moment ago now takes
    // the countdown branch with 1 hour left.
    UsedAgo(FreeUsageFeature::ReloadRoom, Runtime::TimeSpan::FromHours(1));
    int expired = 0;
    presenter.UpdateFreeUsageStatus(FreeUsageFeature::ReloadRoom, [&expired] { ++expired; });
    EXPECT_FALSE(presenter.IsFreeUsageStatusConsumable());
    EXPECT_EQ(countdown->timerKey, "Free-Restart-Timer");
    EXPECT_EQ(countdown->until, clock->now.AddHours(1));
    ASSERT_TRUE(countdown->expired);
    // Runs the stored callback directly and not through Tick, so the fake does not stop itself and
    // the stop count is unaffected.
    countdown->expired();
    EXPECT_EQ(expired, 1);
    // One stop for each of the three updates, including those that hide the label or show the
    // caption. A countdown from an earlier status therefore cannot keep writing to the label.
    EXPECT_EQ(countdown->stops, 3);

    EXPECT_EQ(FreeUsageLabelPresenter::TimerKey(FreeUsageFeature::ShuffleDeck), "Free-Shufffle-Timer");
    // An empty caption key is a valid answer for AQBMatch, unlike the exception that an undefined
    // feature gets below.
    EXPECT_EQ(FreeUsageLabelPresenter::ConsumableKey(FreeUsageFeature::AQBMatch), "");
    EXPECT_EQ(FreeUsageLabelPresenter::TimerKey(FreeUsageFeature::AQBMatch), "Arena-Screen-Ticket-Missing-Message");
    try {
        FreeUsageLabelPresenter::ConsumableKey(static_cast<FreeUsageFeature>(9));
        ADD_FAILURE() << "no error";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_NE(std::string(error.what()).find("isn't defined, add it in FreeUsageLabelPresenter"),
                  std::string::npos);
    }
}

// Guards against endless recursion: an update starts a countdown that is already over, its
// immediate tick runs the callback, and the callback updates again.
TEST_F(FreeUsageTest, ACountdownToATimePastAsksAgainOnItsNextTickNotFromInsideTheUpdate) {
    // Unsynced server time: nothing is free, and the countdown runs to a time already past.
    tuning->FreeUsageConfigurations["ShuffleDeck"] = {true, 1.0};
    clock->synced = false;
    auto countdown = std::make_shared<Countdown>();
    // Setting the clock turns on the immediate first tick, without which the recursion could not
    // occur here.
    countdown->clock = clock;
    View view;
    FreeUsageLabelPresenter presenter(Controller(), countdown, &view, nullptr);
    int updates = 0;
    std::function<void()> onExpired = [&] {
        // The limit of three keeps a regression finite: the test would then fail on the count
        // instead of overflowing the stack.
        if (++updates < 3) presenter.UpdateFreeUsageStatus(FreeUsageFeature::ShuffleDeck, onExpired);
    };
    presenter.UpdateFreeUsageStatus(FreeUsageFeature::ShuffleDeck, onExpired);
    // The fake has already ticked once inside the update, but the presenter held the caller's
    // callback back during that tick.
    EXPECT_EQ(updates, 0) << "the update does not run itself again";
    EXPECT_FALSE(presenter.IsFreeUsageStatusConsumable());

    const int stops = countdown->stops;
    // This tick runs the callback, which updates again: that update stops the old countdown,
    // starts a new one and sits through its immediate tick without calling back. The outer tick
    // must then answer false, or it would stop the countdown that has just been started.
    EXPECT_FALSE(countdown->Tick()) << "the countdown the callback started keeps running";
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(countdown->stops, stops + 1) << "only the update's own stop";
}

// Answers null to every lookup, which is enough because the factories tested here build their
// resolvers without help from another factory.
class NoProvider final : public UI::IBadgeResolverFactoryProvider {
public:
    std::shared_ptr<UI::IBadgeResolverFactory> GetResolverFactory(UI::NotificationBadgeType) override {
        return nullptr;
    }
    std::shared_ptr<UI::IBadgeResolverFactory> GetResolverFactory(UI::NotificationBadgeType, std::any) override {
        return nullptr;
    }
};

// Requires the task to be complete on return, as nothing here would run it further. EXPECT is used
// because the ASSERT macros cannot appear in a function that returns a value.
bool StateOf(const std::shared_ptr<UI::INotificationBadgeResolver>& resolver) {
    auto task = resolver->GetNotificationState();
    EXPECT_TRUE(task.IsCompleted());
    return task.Result();
}

TEST_F(FreeUsageTest, TheShuffleBadgeShowsWhileItsTutorialIsUnseenEvenWhenOff) {
    bool tutorialUnseen = true;
    NoProvider provider;
    auto make = [this, &tutorialUnseen](UI::NotificationBadgeType type) {
        // The factory is a temporary that is gone once Create returns, so the resolver has to keep
        // its own copies of both callbacks. They are consulted on each query, which is why the
        // later changes to the tutorial flag and the tuning show up in the same resolver.
        return FreeUsageBadgeResolverFactory(
            type, [this] { return Controller(); },
            [&tutorialUnseen](FreeUsageFeature feature) {
                return tutorialUnseen && feature == FreeUsageFeature::ShuffleDeck;
            });
    };
    auto shuffle = make(UI::NotificationBadgeType::FreeShuffleDeck).Create(provider);
    auto reload = make(UI::NotificationBadgeType::FreeReloadRoom).Create(provider);
    // ShuffleDeck is disabled by default, so only the unseen tutorial can turn this badge on.
    // ReloadRoom is disabled too and has no unseen tutorial, so its badge stays off.
    EXPECT_TRUE(StateOf(shuffle));
    EXPECT_FALSE(StateOf(reload));
    tutorialUnseen = false;
    EXPECT_FALSE(StateOf(shuffle));
    tuning->FreeUsageConfigurations["ShuffleDeck"] = {true, 1.0};
    EXPECT_TRUE(StateOf(shuffle)) << "free now";

    try {
        // A badge type that matches no free use is refused with an exception, not with a null
        // resolver.
        make(UI::NotificationBadgeType::DailyDeals).Create(provider);
        ADD_FAILURE() << "no error";
    } catch (const Runtime::ArgumentException& error) {
        EXPECT_NE(std::string(error.what()).find("DailyDeals isn't compatible with FreeUsageBadgeResolverFactory"),
                  std::string::npos);
    }
}

// Covers each merge case: the remote use is later (500 against 800), the local use is later (900
// against 400), both stamps are negative, and a feature exists only on the remote side. The two
// lists are ordered differently, so matching must go by feature and not by position.
TEST(FreeUsagePersistentDataTest, TheMergeKeepsTheLaterUseAndAddsRemoteOnlyFeatures) {
    auto local = std::make_shared<FreeUsagePersistentData>();
    local->FreeUsages = {{FreeUsageFeature::ShuffleDeck, 500, {}},
                         {FreeUsageFeature::AQBMatch, 900, {}},
                         {FreeUsageFeature::ReloadRoom, 7, {}}};
    local->UnknownData().Get() = nlohmann::ordered_json{{"Kept", 1}};
    auto remote = std::make_shared<FreeUsagePersistentData>();
    remote->FreeUsages = {{FreeUsageFeature::AQBMatch, 400, {}},
                          {FreeUsageFeature::ShuffleDeck, 800, {}},
                          {FreeUsageFeature::RestartArenaMatch, 3, {}}};
    remote->UnknownData().Get() = nlohmann::ordered_json{{"Theirs", 2}};
    // The binary form's kind bits make UTC stamps negative as 64-bit integers; the larger still wins.
    const int64_t utcEarly = DateTime(2026, 1, 1, 0, 0, 0, Runtime::DateTimeKind::Utc).ToBinary();
    const int64_t utcLate = DateTime(2026, 1, 2, 0, 0, 0, Runtime::DateTimeKind::Utc).ToBinary();
    // Replaces the 7 set above, so that ReloadRoom compares two real UTC stamps.
    local->FreeUsages[2].LastTimestamp = utcEarly;
    remote->FreeUsages.push_back({FreeUsageFeature::ReloadRoom, utcLate, {}});

    // The merge happens in place and returns the local object itself, so the checks below read
    // local.
    ASSERT_EQ(local->Resolve(remote).get(), local.get());
    std::vector<std::pair<FreeUsageFeature, int64_t>> merged;
    for (const auto& status : local->FreeUsages) merged.emplace_back(status.Feature, status.LastTimestamp);
    // Local entries keep their order and the feature known only to the remote side goes at the
    // end.
    EXPECT_EQ(merged, (std::vector<std::pair<FreeUsageFeature, int64_t>>{{FreeUsageFeature::ShuffleDeck, 800},
                                                                         {FreeUsageFeature::AQBMatch, 900},
                                                                         {FreeUsageFeature::ReloadRoom, utcLate},
                                                                         {FreeUsageFeature::RestartArenaMatch, 3}}));
    // Unknown fields from both sides survive. The JSON type keeps insertion order, so the exact
    // text can be compared, with the local key first.
    EXPECT_EQ(local->UnknownData().Get().dump(), R"({"Kept":1,"Theirs":2})");
    // With nothing to merge, the local object is returned as it is.
    EXPECT_EQ(local->Resolve(nullptr).get(), local.get());
}

// Only unclaimed matters to the badge; the other methods are inert answers that satisfy the
// interface.
class TestFeats final : public ::Brask::Tezra::Feats::IFeatsController {
public:
    std::vector<std::shared_ptr<::Brask::Tezra::Feats::FeatModel>> GetFeats() override { return {}; }
    std::shared_ptr<::Brask::Tezra::Feats::FeatModel> GetFeat(const std::string&) override { return nullptr; }
    bool HasUnclaimedRewards() override { return unclaimed; }
    bool ClaimReward(const std::string&, int32_t) override { return false; }
    void Shutdown() override {}
    void UpdateFeat(const std::string&, int32_t) override {}
    void RefreshFeats() override {}
    bool unclaimed = false;
};

// Initialised without any supplied configuration, so the bird tests check the values the provider
// falls back on.
std::shared_ptr<Player::GameDataProvider> GameData() {
    auto provider = std::make_shared<Player::GameDataProvider>(nullptr);
    provider->Init(nullptr);
    return provider;
}

DateTime Utc(int year, int month, int day, int hour, int minute) {
    return DateTime(year, month, day, hour, minute, 0, Runtime::DateTimeKind::Utc);
}

// The daily day changes at 05:00, not at midnight. Monday 04:59 therefore still gives Sunday's
// bird, and one minute later Monday's bird takes over.
TEST(DailyBirdProviderTest, TheDailyDayStartsAtTheChallengeStartTime) {
    Progression::DailyBirdProvider birds(GameData());
    // 2026-03-02 is a Monday.
    EXPECT_EQ(birds.GetDailyBirdIdentifier(Utc(2026, 3, 2, 4, 59)), "BrumbleBird");
    EXPECT_EQ(birds.GetDayOfTheWeekForDailyBird(Utc(2026, 3, 2, 4, 59)), Runtime::DayOfWeek::Sunday);
    EXPECT_EQ(birds.GetDailyBirdIdentifier(Utc(2026, 3, 2, 5, 0)), "DarEzid");
}

// The rotation has five birds and the reference day has index 0, so five days later the first bird
// returns. The day before has index -1 and must wrap to the last bird. In C++ -1 % 5 is -1, so a
// plain remainder would index outside the list. Days -5 and -6 check the wrap over a full cycle.
TEST(DailyBirdProviderTest, TheGuestBirdRotatesByDailyDayAlsoBeforeTheReferenceDate) {
    auto gameData = GameData();
    Progression::DailyBirdProvider birds(gameData);
    for (auto [date, bird] : std::vector<std::pair<DateTime, std::string>>{
             {Utc(2020, 1, 1, 12, 0), "SnortleyBird"},
             {Utc(2020, 1, 2, 4, 0), "SnortleyBird"},  // still the first daily day
             {Utc(2020, 1, 2, 12, 0), "PinkBird"},
             {Utc(2020, 1, 6, 12, 0), "SnortleyBird"},
             {Utc(2019, 12, 31, 12, 0), "LyssaBird"},
             {Utc(2019, 12, 27, 12, 0), "SnortleyBird"},
             {Utc(2019, 12, 26, 12, 0), "LyssaBird"}}) {
        EXPECT_EQ(birds.GetDailyGuestBirdIdentifier(date), bird) << date.ToString();
    }
    // The provider shares this game data, so it sees the emptied rotation. With no birds to choose
    // from it answers nullopt instead of dividing by a length of zero.
    gameData->TweakData()->DailyGuestBirdRotation.clear();
    EXPECT_EQ(birds.GetDailyGuestBirdIdentifier(Utc(2020, 1, 1, 12, 0)), std::nullopt);
}

TEST(DailyBadgesTest, TheFeatsBadgeFollowsUnclaimedRewardsAndTheDailyBadgesStayOff) {
    NoProvider provider;
    auto feats = std::make_shared<TestFeats>();
    auto badge = Progression::NotificationBadge::FeatsBadgeResolverFactory([feats] { return feats; }).Create(provider);
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(StateOf(badge));
    // The same resolver must notice the change, so it has to ask the controller on each query
    // instead of keeping its first answer.
    feats->unclaimed = true;
    EXPECT_TRUE(StateOf(badge));

    auto entry = Progression::NotificationBadge::EnterDailyQuestsBadgeResolverFactory().Create(provider);
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(StateOf(entry));
    // Unlike the entry badge above, which has a resolver that answers false, these two factories
    // give no resolver at all, so their callers have to handle null.
    EXPECT_EQ(Progression::NotificationBadge::DailyQuestsTabBadgeResolverFactory().Create(provider), nullptr);
    EXPECT_EQ(Progression::NotificationBadge::DailyChallengeBadgeResolverFactory().Create(provider), nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::FreeUsage
