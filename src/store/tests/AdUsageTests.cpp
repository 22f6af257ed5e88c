/*
 * Checks the ad usage controller, the merge of its stored data, its label presenter and the
 * factory that wires them to the player document. The fixture's tests share one clock, one
 * configuration and, apart from the merge and factory tests, one data section. A test changes them
 * after the controller is built and then asks again. Time moves when a test sets the clock, so the
 * edge of a cooldown is met to the tick. The label tests read a recorded list of countdown calls,
 * where the order counts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/persistence/IPlayerDataStorageController.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/player/PlayerServices.h"
#include "bootstrap/ports/ui/TimeLabelView.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "player/document/PlayerData.h"
#include "store/tests/StoreScreenFakes.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "store/billing/AdUsage.h"
#include "ui/components/TimeLabels.h"

namespace Brask::Tezra::AdUsage {
namespace {

using Runtime::DateTime;
using Runtime::DateTimeKind;

// Records what the countdown is asked to do.
class Countdown final : public UI::Components::ITimeLabelPresenter {
public:
    bool IsTimeExpired() const override { return false; }
    bool IsPastTime(DateTime) const override { return false; }
    void StartUpdate(OnExpired) override {}
    // The end time is recorded as hours and minutes without the day. The callback is kept rather
    // than run, so a test decides when the countdown expires.
    void StartUpdate(DateTime endTime, OnExpired onExpired) override {
        calls.push_back("start " + endTime.ToString("HH:mm"));
        expired = std::move(onExpired);
    }
    void StartUpdate(DateTime) override {}
    void StartUpdateUntil(OnExpiredShouldStop) override {}
    void StartUpdateUntil(DateTime, OnExpiredShouldStop) override {}
    void StopUpdate() override { calls.push_back("stop"); }
    void SetTimerLocalizationKey(const std::string& key) override { calls.push_back("key " + key); }
    void SetOnTimeExpiredKey(std::optional<std::string>) override {}
    // Kept apart from calls, so the lists compared in the tests hold just stop, key and start.
    void SetDisableLabelOnStop(bool disable) override { disableOnStop = disable; }
    void SetTimerWithoutDescription() override {}
    Runtime::Task<bool> RunUntilExpiredAsync(const std::string&, DateTime, const std::string&) override {
        return Runtime::FromResult(true);
    }
    std::vector<std::string> calls;
    OnExpired expired;
    bool disableOnStop = false;
};

class AdUsageTest : public ::testing::Test {
protected:
    AdUsageTest() { aqb->AdUsageConfiguration->Enabled = true; }
    // The controller shares the fixture's data, clock and configuration, so a later change to one
    // of them is seen without building a new controller. The save callback captures this, so a
    // controller must not be used once the fixture is gone.
    std::shared_ptr<AdUsageController> Make() {
        return std::make_shared<AdUsageController>([this] { ++saves; }, data, clock, aqb);
    }
    DateTime At(int hour, int minute = 0) { return DateTime(2026, 3, 1, hour, minute, 0, DateTimeKind::Utc); }

    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(
            Runtime::DateTime(2026, 3, 1, 10, 0, 0, Runtime::DateTimeKind::Utc));
    std::shared_ptr<AdUsagePersistentData> data = std::make_shared<AdUsagePersistentData>();
    std::shared_ptr<Competitive::AQBConfiguration> aqb = std::make_shared<Competitive::AQBConfiguration>();
    int saves = 0;
};

TEST_F(AdUsageTest, AUseCoolsDownForTheConfiguredHoursAndEqualityCounts) {
    // Both rounds start at 10:00: 1.0 hour gives 11:00 and 0.5 gives 10:30, which shows that
    // fractions of an hour count.
    for (auto [hours, readyAt] : {std::pair{1.0, DateTime(2026, 3, 1, 11, 0, 0, DateTimeKind::Utc)},
                                  std::pair{0.5, DateTime(2026, 3, 1, 10, 30, 0, DateTimeKind::Utc)}}) {
        data->AdUsages.clear();
        aqb->AdUsageConfiguration->CooldownInHours = hours;
        clock->now = At(10);
        auto controller = Make();
        EXPECT_TRUE(controller->IsWatchAdUsageConsumable(AdUsageFeature::AQBPlay)) << "never used";
        // With no use on record the next free time is the current time, not an empty value.
        EXPECT_EQ(controller->GetTimeForNextFreeUsage(AdUsageFeature::AQBPlay), At(10));
        controller->ConsumeWatchAdUsage(AdUsageFeature::AQBPlay);
        // A second use of the same feature rewrites its entry instead of adding one, hence the
        // size of 1 below, yet it still saves.
        controller->ConsumeWatchAdUsage(AdUsageFeature::AQBPlay);
        ASSERT_EQ(data->AdUsages.size(), 1u);
        // The stored form: ticks in the low 62 bits, kind 1 (UTC) in the top two.
        EXPECT_EQ(static_cast<uint64_t>(data->AdUsages[0].LastTimestamp) >> 62, 1u);
        // The mask (1 << 62) - 1 clears the two kind bits, so what is left can be compared with
        // plain ticks.
        EXPECT_EQ(data->AdUsages[0].LastTimestamp & ((int64_t{1} << 62) - 1), At(10).Ticks());
        EXPECT_EQ(controller->GetTimeForNextFreeUsage(AdUsageFeature::AQBPlay), readyAt);
        // One tick before the ready time is still too early, and the ready time itself is enough.
        // A strict comparison in the controller would fail the second check.
        clock->now = readyAt.AddTicks(-1);
        EXPECT_FALSE(controller->IsWatchAdUsageConsumable(AdUsageFeature::AQBPlay));
        clock->now = readyAt;
        EXPECT_TRUE(controller->IsWatchAdUsageConsumable(AdUsageFeature::AQBPlay)) << hours;
    }
    // Two rounds with two uses make 4 saves. Asking about a usage saves nothing.
    EXPECT_EQ(saves, 4);
}

TEST_F(AdUsageTest, DisabledAnUnsynchronisedClockOrNoConfigurationIsNeverConsumable) {
    auto controller = Make();
    // The feature is enabled and was never used, so the clock alone causes this refusal.
    clock->synced = false;
    EXPECT_FALSE(controller->IsWatchAdUsageConsumable(AdUsageFeature::AQBPlay));
    clock->synced = true;
    aqb->AdUsageConfiguration->Enabled = false;
    EXPECT_FALSE(controller->IsWatchAdUsageConsumable(AdUsageFeature::AQBPlay));
    EXPECT_FALSE(controller->IsWatchAdUsageEnabled(AdUsageFeature::AQBPlay));

    // A null configuration is not treated as disabled: the question throws, and the message names
    // the feature and where its settings belong.
    aqb->AdUsageConfiguration = nullptr;
    try {
        controller->IsWatchAdUsageEnabled(AdUsageFeature::AQBPlay);
        FAIL() << "no configuration";
    } catch (const Runtime::ArgumentException& error) {
        EXPECT_STREQ(error.what(),
                     "Can't find free usage config in tweak data for AQBPlay, please add it to "
                     "TweakDataConfiguration.AdUsageConfiguration");
    }
    // Consuming must not throw on the null configuration, although the enabled check above does.
    EXPECT_NO_THROW(controller->ConsumeWatchAdUsage(AdUsageFeature::AQBPlay));
}

TEST_F(AdUsageTest, AMergeKeepsTheLaterUsePerFeatureAndAddsMissingOnes) {
    auto local = std::make_shared<AdUsagePersistentData>();
    local->AdUsages.push_back({AdUsageFeature::AQBPlay, At(10).ToBinary()});
    auto remote = std::make_shared<AdUsagePersistentData>();
    remote->AdUsages.push_back({AdUsageFeature::AQBPlay, At(12).ToBinary()});
    // Resolve merges the argument into the object it is called on and returns that same object.
    // Here 10:00 meets 12:00 and the one entry becomes 12:00.
    EXPECT_EQ(local->Resolve(remote), local);
    ASSERT_EQ(local->AdUsages.size(), 1u);
    EXPECT_EQ(DateTime::FromBinary(local->AdUsages[0].LastTimestamp), At(12));
    // Both copies hold 12:00 by now, so this merge meets equal stamps and the value stays.
    EXPECT_EQ(remote->Resolve(local), remote);
    EXPECT_EQ(DateTime::FromBinary(remote->AdUsages[0].LastTimestamp), At(12));

    auto empty = std::make_shared<AdUsagePersistentData>();
    EXPECT_EQ(empty->Resolve(remote), empty);
    ASSERT_EQ(empty->AdUsages.size(), 1u) << "a feature only the other copy has is added";
    // A null other copy is accepted and the object still returns itself.
    EXPECT_EQ(empty->Resolve(nullptr), empty);
}

TEST_F(AdUsageTest, TheLabelCountsDownOnlyWhileCoolingDown) {
    auto controller = Make();
    auto countdown = std::make_shared<Countdown>();
    AdUsageLabelPresenter label(controller, countdown);
    // The presenter's constructor sets this flag, before any update.
    EXPECT_TRUE(countdown->disableOnStop);
    EXPECT_FALSE(label.IsFreeUsageStatusConsumable()) << "before the first update";
    int refreshed = 0;

    label.UpdateFreeUsageStatus(AdUsageFeature::AQBPlay, [&] { ++refreshed; });
    EXPECT_TRUE(label.IsFreeUsageStatusConsumable());
    // A usage that is ready needs no countdown, but a running one must be stopped, so stop is the
    // single call.
    EXPECT_EQ(countdown->calls, (std::vector<std::string>{"stop"}));

    controller->ConsumeWatchAdUsage(AdUsageFeature::AQBPlay);
    countdown->calls.clear();
    label.UpdateFreeUsageStatus(AdUsageFeature::AQBPlay, [&] { ++refreshed; });
    EXPECT_FALSE(label.IsFreeUsageStatusConsumable());
    // The old countdown is stopped before the new key and end time are set. The test sets no
    // cooldown length, so 11:00 also rests on the configuration's default being one hour after the
    // use at 10:00.
    EXPECT_EQ(countdown->calls, (std::vector<std::string>{"stop", "key AQB-WatchAd-Entry", "start 11:00"}));
    countdown->expired();
    // The count of 1 comes from the callback of the second update. The first update started no
    // countdown, so its callback was not run.
    EXPECT_EQ(refreshed, 1);

    aqb->AdUsageConfiguration->Enabled = false;
    countdown->calls.clear();
    // A null callback is accepted here because a disabled feature starts no countdown that could
    // call it.
    label.UpdateFreeUsageStatus(AdUsageFeature::AQBPlay, nullptr);
    EXPECT_FALSE(label.IsFreeUsageStatusConsumable());
    EXPECT_EQ(countdown->calls, (std::vector<std::string>{"stop"}));
    // The value 7 has no timer key, and the lookup throws instead of returning an empty key.
    EXPECT_THROW(AdUsageLabelPresenter::TimerKey(static_cast<AdUsageFeature>(7)), Runtime::InvalidOperationException);
}

class AdUsageTestsStorage final : public Commons::Persistence::IPlayerDataStorageController {
public:
    void SaveToLocalStorage() override { ++saves; }
    int saves = 0;
};

// Hands out the same document on each call, so what one controller writes can be read by the next.
class HeldDocument final : public Player::IPlayerDataProvider {
public:
    std::shared_ptr<Player::IPlayerDataLoadState> GetPlayerData() override { return document; }
    std::shared_ptr<::PlayerData> document = std::make_shared<::PlayerData>();
};

class TimerLabel final : public UI::ITimeLabelView {
public:
    Runtime::CancellationToken DestroyCancellationToken() const override { return {}; }
    void SetText(std::string text) override { this->text = std::move(text); }
    void SetEnabled(bool enabled) override { this->enabled = enabled; }
    std::string text;
    // Starts as true, so a false at the end proves that the label was switched off.
    bool enabled = true;
};

TEST_F(AdUsageTest, TheFactoryKeepsTheDocumentsSectionAndItsLabelHidesWhileDisabled) {
    auto storage = std::make_shared<AdUsageTestsStorage>();
    auto player = std::make_shared<HeldDocument>();
    // The section is removed first, so the factory's controller has to put a new one into the
    // document.
    player->document->AdUsagePersistentData.reset();
    AdUsageFactoryServices services;
    services.AQBConfiguration = aqb;
    services.StorageController = storage;
    services.PlayerData = player;
    services.ServerTime = clock;
    services.Localization = std::make_shared<StoreTesting::BracketLocalization>();
    AdUsageFactory factory(services);

    // This controller is a temporary and ends with the statement. The use must therefore live in
    // the document for the later controllers to find it.
    factory.CreateController()->ConsumeWatchAdUsage(AdUsageFeature::AQBPlay);
    ASSERT_NE(player->document->AdUsagePersistentData, nullptr) << "a document without the section gets one";
    ASSERT_EQ(player->document->AdUsagePersistentData->AdUsages.size(), 1u);
    EXPECT_EQ(player->document->AdUsagePersistentData->AdUsages[0].LastTimestamp, At(10).ToBinary());
    EXPECT_EQ(storage->saves, 1);

    // A later controller reads the same section.
    clock->now = At(10, 59);
    EXPECT_FALSE(factory.CreateController()->IsWatchAdUsageConsumable(AdUsageFeature::AQBPlay));
    clock->now = At(11);
    EXPECT_TRUE(factory.CreateController()->IsWatchAdUsageConsumable(AdUsageFeature::AQBPlay));

    aqb->AdUsageConfiguration->Enabled = false;
    // Declared before the presenter, which takes it by reference, so it is destroyed after the
    // presenter.
    TimerLabel label;
    auto presenter = factory.CreateLabelPresenter(label);
    // Disabled leads to a stop, and a stopped countdown disables its label, the flag checked in
    // the label test above.
    presenter->UpdateFreeUsageStatus(AdUsageFeature::AQBPlay, [] {});
    EXPECT_FALSE(presenter->IsFreeUsageStatusConsumable());
    EXPECT_FALSE(label.enabled) << "the stopped countdown hides its label";
}

}  // namespace
}  // namespace Brask::Tezra::AdUsage
