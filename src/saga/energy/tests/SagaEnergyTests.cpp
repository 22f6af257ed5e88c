// Saga energy: the first use, the time refill and its frozen maximum, the restamping changes, the
// entry cost rules, the faulty configurations and clocks, and the merge of two saved copies.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "rewards/timed/TimedRewards.h"
#include "saga/energy/SagaEnergy.h"
#include "saga/energy/SagaEnergyCostModifier.h"
#include "saga/tests/SagaEventFakes.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Saga::Energy {
namespace {

using Runtime::DateTime;
using Runtime::DateTimeKind;
using Runtime::TimeSpan;

// The provider and the test share one instance, so a test can change Value between two calls and
// the next cost uses the new factor.
class FixedModifier final : public ISagaEnergyCostModifier {
public:
    float GetCostModifier() override { return Value; }
    // A factor of 1 leaves the configured cost as it is, so tests that don't touch it see the
    // plain 10 points.
    float Value = 1.0f;
};

// A timed reward controller reduced to one switch. Active alone decides both IsActive and the time
// left (5 minutes or none), whatever reward type is asked for; the changing calls do nothing.
class InfiniteEnergyTimer final : public Rewards::Timed::ITimedRewardController {
public:
    void Activate(const Rewards::TimedRewardType&, TimeSpan) override {}
    void ResetTime(const Rewards::TimedRewardType&) override {}
    bool IsActive(const Rewards::TimedRewardType&) override { return Active; }
    TimeSpan GetTimeLeft(const Rewards::TimedRewardType&) override { return TimeSpan::FromMinutes(Active ? 5 : 0); }
    DateTime GetExpirationTime(const Rewards::TimedRewardType&) override { return DateTime(); }
    void SetRewardTime(const Rewards::TimedRewardType&, DateTime) override {}
    bool Active = false;
};

// The services under test with their fakes around them. Provider and controller share one record,
// clock and configuration, so what Store writes is seen by both, and what the controller changes
// shows up in the provider's next answer.
struct SagaEnergy {
    // Time moves only when a test moves it, which is why stamps can be compared with clock->now
    // for equality.
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(
            Runtime::DateTime(2026, 3, 1, 10, 0, 0, Runtime::DateTimeKind::Utc));
    std::shared_ptr<Testing::RecordingAnalytics> analytics = std::make_shared<Testing::RecordingAnalytics>();
    std::shared_ptr<Commons::Configuration::Testing::FakeConfigurationDataProvider<SagaEnergyConfiguration>>
        configuration =
            std::make_shared<Commons::Configuration::Testing::FakeConfigurationDataProvider<SagaEnergyConfiguration>>();
    std::shared_ptr<Testing::HeldSection<SagaEnergyPersistentData>> data =
        std::make_shared<Testing::HeldSection<SagaEnergyPersistentData>>();
    std::shared_ptr<Testing::FakeLevelInfo> levels = std::make_shared<Testing::FakeLevelInfo>();
    std::shared_ptr<FixedModifier> modifier = std::make_shared<FixedModifier>();
    std::shared_ptr<InfiniteEnergyTimer> infinite = std::make_shared<InfiniteEnergyTimer>();
    std::shared_ptr<EnergyAnalytics> energyAnalytics;
    std::shared_ptr<EnergyProvider> provider;
    std::shared_ptr<EnergyController> controller;

    // The switch has to be set here, ahead of the first Provider() or Controller() call, because
    // the services keep the configuration they have read.
    explicit SagaEnergy(bool enabled = true) { configuration->value.IsEnabled = enabled; }

    // Made on first use, so that a test sets the configuration first (each service keeps it).
    EnergyProvider& Provider() {
        Make();
        return *provider;
    }
    EnergyController& Controller() {
        Make();
        return *controller;
    }
    // Writes the record directly, past the controller, so no event is reported and no refill is
    // folded in. A negative secondsAgo puts the stamp ahead of the clock.
    void Store(int32_t energy, double secondsAgo) {
        data->Section->SagaEnergyAtLastDeduction = energy;
        data->Section->DateForLastSagaEnergyDeduction = clock->now.AddSeconds(-secondsAgo);
    }
    // The saved number without refills: right after Store(50, 1000) this is 50, while
    // GetCurrentEnergy answers 55.
    int32_t Stored() const { return data->Section->SagaEnergyAtLastDeduction; }

private:
    void Make() {
        // Both services are made together, so the provider's presence stands for both, and later
        // calls return the same objects with the configuration they kept.
        if (provider) return;
        // One recorder fills all three analytics roles and also serves the infinite energy
        // controller below, so a test finds their events in one list.
        energyAnalytics = std::make_shared<EnergyAnalytics>(analytics, analytics, analytics);
        provider = std::make_shared<EnergyProvider>(
            levels, modifier, energyAnalytics, data, configuration, clock, nullptr,
            std::make_shared<Rewards::Timed::InfiniteSagaEnergyController>(infinite, analytics));
        // The controller takes the provider, so the provider must exist first.
        controller = std::make_shared<EnergyController>(energyAnalytics, configuration, data, clock, provider);
    }
};

// The record starts unset, and merely reading the energy performs the grant: it stores 250, stamps
// the current time and reports one gain.
TEST(SagaEnergyTest, TheFirstReadGrantsTheStartingEnergyOnceAndReportsIt) {
    SagaEnergy energy;
    EXPECT_EQ(energy.Provider().GetCurrentEnergy(), 250);
    EXPECT_EQ(energy.Stored(), 250);
    EXPECT_EQ(energy.data->Section->DateForLastSagaEnergyDeduction, energy.clock->now);
    ASSERT_EQ(energy.analytics->events.size(), 1u);
    EXPECT_EQ(energy.analytics->events[0].Name, "currency_change");
    EXPECT_EQ(energy.analytics->events[0].Fields, (Analytics::AnalyticsFields{{"state", "player"},
                                                                              {"level_id", "from the player state"},
                                                                              {"session", "1"},
                                                                              {"context", "SagaEnergy"},
                                                                              {"category", "energy_start_amount"},
                                                                              {"currency_type", "SagaEnergy"},
                                                                              {"change_type", "Gained"},
                                                                              {"delta_gems", "250"},
                                                                              {"details", ""}}));

    // 10000 s would be 55 periods of 180 s. The answer stays 250 because the grant lies above the
    // maximum of 60, and the second read must neither grant nor report again.
    energy.clock->Advance(Runtime::TimeSpan::FromSeconds(10000));
    EXPECT_EQ(energy.Provider().GetCurrentEnergy(), 250) << "above the maximum nothing refills";
    EXPECT_EQ(energy.analytics->events.size(), 1u);
    EXPECT_EQ(energy.configuration->reads, 1) << "the configuration is kept";
}

TEST(SagaEnergyTest, EnergyRefillsOnePointPerPeriodUpToTheMaximumAndAboveItStaysFrozen) {
    SagaEnergy energy;
    energy.Store(50, 1000);
    // 1000 s hold five whole periods of 180 s (900 s), so 50 + 5 = 55; the 100 s left over give no
    // part of a point.
    EXPECT_EQ(energy.Provider().GetCurrentEnergy(), 55);
    EXPECT_FALSE(energy.Provider().IsAtOrAboveMaxEnergy());
    // Exactly ten periods: 50 + 10 reaches the maximum of 60, and being at the maximum already
    // counts as full.
    energy.Store(50, 1800);
    EXPECT_EQ(energy.Provider().GetCurrentEnergy(), 60);
    EXPECT_TRUE(energy.Provider().IsAtOrAboveMaxEnergy());
    // The full time is counted from the stamp, not from now: ten missing points at 180 s each
    // after a stamp 1800 s ago, which here is the present moment.
    EXPECT_EQ(energy.Provider().GetDateTimeWhenEnergyWillBeFullyReplenished(),
              energy.clock->now.AddSeconds(-1800 + 180 * 10));

    // Energy above the maximum is neither refilled nor cut down to 60, however old the stamp is.
    energy.Store(250, 1e6);
    EXPECT_EQ(energy.Provider().GetCurrentEnergy(), 250);
    // The deduction starts from the frozen 250, giving 250 - 10 = 240, and moves the stamp to now.
    energy.Controller().DeductEnergyForLevel(5);
    EXPECT_EQ(energy.Stored(), 240);
    EXPECT_EQ(energy.data->Section->DateForLastSagaEnergyDeduction, energy.clock->now);
}

TEST(SagaEnergyTest, AChangeFoldsTheRefillsInAndTheNextPointIsAFullPeriodAway) {
    SagaEnergy energy;
    // 170 s of a 180 s period have passed, so no point has been earned yet and 10 s remain.
    energy.Store(45, 170);
    EXPECT_EQ(energy.Provider().GetTimeLeftUntilNextEnergy(), TimeSpan::FromSeconds(10));
    EXPECT_EQ(energy.Provider().GetTimeForNextRefill(), energy.clock->now.AddSeconds(170));

    // No whole period has passed, so 45 - 10 = 35 is stored. The new stamp drops the 170 s already
    // waited, and the wait starts again at 180 s.
    energy.Controller().DeductEnergyForLevel(5);
    EXPECT_EQ(energy.Stored(), 35);
    EXPECT_EQ(energy.data->Section->DateForLastSagaEnergyDeduction, energy.clock->now);
    EXPECT_EQ(energy.Provider().GetTimeLeftUntilNextEnergy(), TimeSpan::FromSeconds(180));
    ASSERT_EQ(energy.analytics->events.size(), 1u);
    EXPECT_EQ(energy.analytics->events[0].Fields.at("category"), "energy_level_start");
    EXPECT_EQ(energy.analytics->events[0].Fields.at("change_type"), "Spend");
    EXPECT_EQ(energy.analytics->events[0].Fields.at("delta_gems"), "-10");

    // Additions have no cap; a deduction has no floor.
    energy.Store(50, 0);
    // 50 + 80 is stored as 130, past the maximum of 60. The category passed in is the one
    // reported.
    energy.Controller().AddEnergy(80, "energy_recharge");
    EXPECT_EQ(energy.Stored(), 130);
    EXPECT_EQ(energy.analytics->events.back().Fields.at("category"), "energy_recharge");
    EXPECT_EQ(energy.analytics->events.back().Fields.at("delta_gems"), "80");
    // The controller doesn't check that the energy suffices: 4 - 10 is stored as -6. Asking first
    // is up to the caller, through HasEnoughEnergyToEnterLevel.
    energy.Store(4, 0);
    energy.Controller().DeductEnergyForLevel(5);
    EXPECT_EQ(energy.Stored(), -6);
}

TEST(SagaEnergyTest, TheEntryCostFollowsTheLevelTheOverridesTheModifierAndInfiniteEnergy) {
    struct Case {
        const char* name;
        int32_t level;
        float modifier;
        int32_t cost;
    };
    SagaEnergy energy;
    // Each entry is the cost followed by the level, so {7, 20} makes level 20 cost 7, and the
    // later {9, 20} is ignored. The list must be set before the first Provider() call.
    energy.configuration->value.LevelEntryCostOverrides = {{0, 12}, {7, 20}, {9, 20}};
    energy.levels->Tutorials = {2, 3};
    // Level 3 is a tutorial too, but once completed it costs the usual 10, while level 2 stays
    // free.
    energy.levels->Completed = {3};
    energy.levels->NotSaga = {30};
    const Case cases[] = {
        {"default cost", 5, 1.0f, 10},
        {"times 1.5", 5, 1.5f, 15},
        {"times 0.25, truncated", 5, 0.25f, 2},
        {"a free override", 12, 1.0f, 0},
        {"the first override counts", 20, 1.0f, 7},
        {"level 0", 0, 1.0f, 0},
        {"a tutorial not completed", 2, 1.0f, 0},
        {"a completed tutorial", 3, 1.0f, 10},
        {"neither tutorial nor saga", 30, 1.0f, 0},
        {"a modifier that is not a number", 5, std::numeric_limits<float>::quiet_NaN(), 0},
    };
    // One provider serves all the cases, so this also shows that the factor is read anew for each
    // cost. With 0.25, 10 becomes 2.5 and is cut to 2; a factor that is not a number gives 0.
    for (const Case& c : cases) {
        energy.modifier->Value = c.modifier;
        EXPECT_EQ(energy.Provider().GetEnergyCostForLevel(c.level), c.cost) << c.name;
    }

    energy.modifier->Value = 1.0f;
    energy.Store(40, 0);
    // Level 12 has an override of 0, so the stored 40 stays.
    energy.Controller().DeductEnergyForLevel(12);
    EXPECT_EQ(energy.Stored(), 40);
    EXPECT_TRUE(energy.analytics->events.empty()) << "a free level deducts and reports nothing";

    energy.infinite->Active = true;
    // With no energy at all, entry is possible only because the active timer brings the cost to 0.
    // Once it is off, the cost is 10 again and the same 0 is too little.
    energy.Store(0, 0);
    EXPECT_EQ(energy.Provider().GetEnergyCostForLevel(5), 0);
    EXPECT_TRUE(energy.Provider().HasEnoughEnergyToEnterLevel(5));
    EXPECT_TRUE(energy.Provider().IsInfiniteEnergyActive());
    EXPECT_EQ(energy.Provider().InfiniteEnergyTimeLeft(), TimeSpan::FromMinutes(5));
    energy.infinite->Active = false;
    EXPECT_FALSE(energy.Provider().HasEnoughEnergyToEnterLevel(5));
}

TEST(SagaEnergyTest, WithTheFeatureOffReadersAnswerNeutrallyAndChangersDoNothing) {
    SagaEnergy energy(false);
    energy.Store(30, 0);
    // The stored 30 is hidden behind NotSet, yet entering a level is still allowed, so the game
    // stays playable without the feature.
    EXPECT_EQ(energy.Provider().GetCurrentEnergy(), SagaEnergyPersistentData::NotSet);
    EXPECT_EQ(energy.Provider().GetEnergyCostForLevel(5), 0);
    EXPECT_TRUE(energy.Provider().HasEnoughEnergyToEnterLevel(5));
    EXPECT_FALSE(energy.Provider().CurrentRunIsSagaLevelAndSagaEnergyFeatureIsEnabled());
    energy.Controller().DeductEnergyForLevel(5);
    energy.Controller().AddEnergy(10, "energy_recharge");
    EXPECT_EQ(energy.Stored(), 30);
    EXPECT_TRUE(energy.analytics->events.empty());

    // A record never set stays unset: the first use waits for the feature.
    SagaEnergy unset(false);
    // The answer is dropped on purpose: with the feature on, this same read would grant the
    // starting energy and set the record.
    unset.Provider().GetCurrentEnergy();
    EXPECT_FALSE(unset.data->Section->IsSet());
}

TEST(SagaEnergyTest, AFaultyPeriodAndAClockThatMovedBackAreHandled) {
    {
        SagaEnergy energy;
        energy.configuration->value.RefillDurationPerPointInSeconds = 0;
        energy.Store(50, 1000);
        // The expectation is in place before the first Provider() call, which makes the services
        // and leads to the configuration being read.
        TestSupport::ExpectLoggedErrors expected("RefillDurationPerPointInSeconds is 0");
        EXPECT_EQ(energy.Provider().GetCurrentEnergy(), 55) << "refills as with 180 s";
        // Of the 1000 s, 900 went into five points; 100 s of the next period have passed, leaving
        // 80.
        EXPECT_EQ(energy.Provider().GetTimeLeftUntilNextEnergy(), TimeSpan::FromSeconds(80));
    }
    {
        SagaEnergy energy;
        // Counted plainly, -3600 s would be -20 points. The energy stays 50 instead, and the wait
        // is one full period, not the hour plus a period.
        energy.Store(50, -3600);  // stamped an hour ahead of the clock
        EXPECT_EQ(energy.Provider().GetCurrentEnergy(), 50);
        EXPECT_EQ(energy.Provider().GetTimeLeftUntilNextEnergy(), TimeSpan::FromSeconds(180));
    }
    {
        // Centuries since the stamp: far more points than an int holds.
        SagaEnergy energy;
        // At one point per second a single century is already about 3.2 billion points, beyond the
        // 2147483647 of an int32_t, so the limit to 60 must hold before any narrowing can wrap.
        energy.configuration->value.RefillDurationPerPointInSeconds = 1;
        energy.data->Section->SagaEnergyAtLastDeduction = 0;
        energy.data->Section->DateForLastSagaEnergyDeduction = DateTime();
        EXPECT_EQ(energy.Provider().GetCurrentEnergy(), 60);
    }
}

SagaEnergyPersistentData Copy(int32_t energy, int hour) {
    SagaEnergyPersistentData copy;
    copy.SagaEnergyAtLastDeduction = energy;
    // The copies differ only in the hour of one day, so the hour alone tells which stamp a merge
    // kept.
    copy.DateForLastSagaEnergyDeduction = DateTime(2026, 3, 1, hour, 0, 0, DateTimeKind::Utc);
    return copy;
}

// When both copies are set, energy and stamp are chosen separately and may come from different
// copies. When only one is set, its pair is taken whole: 55 at 11 o'clock wins although the unset
// copy is stamped 12.
TEST(SagaEnergyPersistentDataTest, AMergeKeepsTheSmallerEnergyAndTheLaterStampUnlessOnlyOneCopyWasSet) {
    struct Case {
        const char* name;
        SagaEnergyPersistentData local;
        SagaEnergyPersistentData remote;
        int32_t energy;
        int hour;
    };
    const int32_t unset = SagaEnergyPersistentData::NotSet;
    const Case cases[] = {
        {"both set", Copy(40, 10), Copy(55, 11), 40, 11},
        {"both set, other way round", Copy(55, 11), Copy(40, 10), 40, 11},
        {"only the remote set", Copy(unset, 12), Copy(55, 11), 55, 11},
        {"only the local set", Copy(55, 11), Copy(unset, 12), 55, 11},
        {"neither set", Copy(unset, 9), Copy(unset, 12), unset, 12},
    };
    for (const Case& c : cases) {
        // Resolve changes the object it is called on and returns that same object, so each case
        // works on fresh copies.
        auto local = std::make_shared<SagaEnergyPersistentData>(c.local);
        auto merged = local->Resolve(std::make_shared<SagaEnergyPersistentData>(c.remote));
        EXPECT_EQ(merged.get(), local.get()) << c.name;
        EXPECT_EQ(local->SagaEnergyAtLastDeduction, c.energy) << c.name;
        EXPECT_EQ(local->DateForLastSagaEnergyDeduction.Hour(), c.hour) << c.name;
    }
}

}  // namespace
}  // namespace Brask::Tezra::Saga::Energy
