/*
 * Checks the timed reward controller, the saga-energy and spell controllers on top of it, and the
 * merging and JSON form of the stored section. The fixture wires a real controller to a settable
 * clock, an in-memory section and a save counter, so a test can move time, edit or read entries
 * directly and count the saves. The clock starts at 10:00 UTC on a fixed day, and the expected
 * ends are worked out from there.
 */
#include <gtest/gtest.h>

#include "bootstrap/commons/time/MockServerTime.h"
#include "rewards/tests/RewardTestSupport.h"
#include "rewards/timed/TimedRewards.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"

namespace {

using namespace RewardTesting;
namespace Timed = Brask::Tezra::Rewards::Timed;
using Brask::Tezra::Rewards::TimedRewardData;
using Brask::Tezra::Rewards::TimedRewardEntry;
using Brask::Tezra::Rewards::TimedRewardType;
using Runtime::DateTime;
using Runtime::TimeSpan;

DateTime At(int hour, int minute = 0) { return DateTime(2026, 3, 1, hour, minute, 0, Runtime::DateTimeKind::Utc); }

class Section final : public Brask::Tezra::Commons::Persistence::IPersistentDataProvider<TimedRewardData> {
public:
    // Hands out the same object each time, so entries a test puts into data are the ones the
    // controller reads and changes.
    std::shared_ptr<TimedRewardData> Value() const override { return data; }
    std::shared_ptr<TimedRewardData> data = std::make_shared<TimedRewardData>();
};

class Saves final : public Brask::Tezra::Commons::Persistence::IPlayerDataStorageController {
public:
    void SaveToLocalStorage() override { ++saves; }
    int saves = 0;
};

class TimedRewardTestsAnalytics final : public Brask::Tezra::Analytics::IAnalyticsLogger {
public:
    void LogPostInstall(const std::string&) override {}
    void LogEvent(const std::string& name, const Brask::Tezra::Analytics::AnalyticsFields& fields) override {
        events.emplace_back(name, fields);
    }
    std::vector<std::pair<std::string, Brask::Tezra::Analytics::AnalyticsFields>> events;
};

class TimedRewardTest : public ::testing::Test {
protected:
    TimedRewardTest() { time->SetNow(At(10)); }

    // Members are initialised in declaration order, so the clock, the section and the save counter
    // have to stand above the controller built from them.
    std::shared_ptr<Brask::Tezra::Commons::ServerTime::MockServerTime> time =
        std::make_shared<Brask::Tezra::Commons::ServerTime::MockServerTime>(0);
    std::shared_ptr<Section> section = std::make_shared<Section>();
    std::shared_ptr<Saves> saves = std::make_shared<Saves>();
    std::shared_ptr<Timed::TimedRewardController> controller =
        std::make_shared<Timed::TimedRewardController>(time, section, saves);
    std::shared_ptr<TimedRewardTestsAnalytics> analytics = std::make_shared<TimedRewardTestsAnalytics>();
};

TEST_F(TimedRewardTest, ASecondGrantAddsItsWholeDurationToTheEnd) {
    Timed::InfiniteSagaEnergyController energy(controller, analytics);
    energy.Activate("Shop", "ignored", 60);
    // Half of the first hour is used up by now. The second grant still counts from the old end:
    // 10:00 + 60 min = 11:00, then 11:00 + 60 min = 12:00, which leaves 90 minutes at 10:30.
    // Counting from the clock would give 11:30.
    time->SetNow(At(10, 30));
    energy.Activate("Shop", "ignored", 60);
    EXPECT_EQ(controller->GetExpirationTime(Timed::TimedRewardTypes::InfiniteSagaEnergy), At(12));
    EXPECT_EQ(energy.GetTimeLeft(), TimeSpan::FromMinutes(90));
    EXPECT_TRUE(energy.IsActive());
    ASSERT_EQ(section->data->ActivatedRewards.size(), 1u);
    EXPECT_EQ(saves->saves, 2);
}

TEST_F(TimedRewardTest, AnExpiredEntryIsUpdatedInPlaceAndOthersGo) {
    const TimedRewardType a("A"), b("B");
    // Both entries ended before 10:00. The grant to A therefore starts from the clock, 10:00 + 30
    // min = 10:30, and the same call drops B.
    section->data->ActivatedRewards = {TimedRewardEntry(a, At(9)), TimedRewardEntry(b, At(8))};
    controller->Activate(a, TimeSpan::FromMinutes(30));
    ASSERT_EQ(section->data->ActivatedRewards.size(), 1u);
    EXPECT_EQ(section->data->ActivatedRewards[0].Type, a);
    EXPECT_EQ(section->data->ActivatedRewards[0].ExpirationTime, At(10, 30));

    // A reset moves the end to the current time, which already counts as expired, so the entry
    // goes and the lookup falls back to the earliest date. The second save shows that a reset is
    // stored too.
    controller->ResetTime(a);
    EXPECT_FALSE(controller->IsActive(a));
    EXPECT_TRUE(section->data->ActivatedRewards.empty());
    EXPECT_EQ(controller->GetExpirationTime(a), DateTime::MinValue());
    EXPECT_EQ(saves->saves, 2);
}

TEST_F(TimedRewardTest, ANonPositiveDurationFailsAndChangesNothing) {
    try {
        // A default TimeSpan is zero, the largest duration that is refused. The check comes before
        // any change, hence no entry and no save.
        controller->Activate(Timed::TimedRewardTypes::InfiniteSagaEnergy, TimeSpan());
        FAIL() << "no failure";
    } catch (const Runtime::ArgumentException& error) {
        EXPECT_EQ(error.Message(), "Duration must be positive: 00:00:00");
    }
    EXPECT_TRUE(section->data->ActivatedRewards.empty());
    EXPECT_EQ(saves->saves, 0);
}

TEST_F(TimedRewardTest, MergeKeepsEveryKindWithTheLaterEnd) {
    auto local = std::make_shared<TimedRewardData>();
    local->ActivatedRewards = {TimedRewardEntry(TimedRewardType("A"), At(12)),
                               TimedRewardEntry(TimedRewardType("B"), At(13))};
    auto cloud = std::make_shared<TimedRewardData>();
    cloud->ActivatedRewards = {TimedRewardEntry(TimedRewardType("A"), At(14)),
                               TimedRewardEntry(TimedRewardType("C"), At(11))};
    // A is on both sides with 12:00 and 14:00, so 14:00 wins; B and C are on one side each and are
    // kept. The result is the local object itself, with the entry found only in the cloud placed
    // last.
    auto merged = std::dynamic_pointer_cast<TimedRewardData>(local->Resolve(cloud));
    ASSERT_EQ(merged, local);
    std::vector<std::pair<std::string, DateTime>> entries;
    for (const auto& entry : merged->ActivatedRewards) entries.emplace_back(entry.Type.Value(), entry.ExpirationTime);
    EXPECT_EQ(entries, (std::vector<std::pair<std::string, DateTime>>{{"A", At(14)}, {"B", At(13)}, {"C", At(11)}}));
}

TEST_F(TimedRewardTest, SectionKeepsMembersItDoesNotKnow) {
    const std::string stored =
        R"({"ActivatedRewards":[{"Type":{"Value":"A"},"ExpirationTime":"2026-03-01T12:00:00Z"}],"Future":7})";
    auto local = std::make_shared<TimedRewardData>(Runtime::Json::Deserialize<TimedRewardData>(stored));
    ASSERT_EQ(local->ActivatedRewards.size(), 1u);
    EXPECT_EQ(local->ActivatedRewards[0].Type.Value(), "A");
    EXPECT_NE(Runtime::Json::Serialize(*local).find(R"("Future":7)"), std::string::npos);

    // The cloud text has no ActivatedRewards and still has to be readable. Unknown members of both
    // sides must survive the merge.
    auto cloud = std::make_shared<TimedRewardData>(Runtime::Json::Deserialize<TimedRewardData>(R"({"Other":"x"})"));
    auto merged = std::dynamic_pointer_cast<TimedRewardData>(local->Resolve(cloud));
    const std::string text = Runtime::Json::Serialize(*merged);
    EXPECT_NE(text.find(R"("Future":7)"), std::string::npos);
    EXPECT_NE(text.find(R"("Other":"x")"), std::string::npos);
}

TEST_F(TimedRewardTest, SpellGrantsNameTheirKindRaiseTheEventAndReport) {
    Timed::InfiniteSpellController spells(controller, analytics);
    std::vector<std::string> activated;
    Runtime::Connection connection =
        spells.OnSpellActivated().Subscribe([&](std::string id) { activated.push_back(id); });

    spells.Activate("Chest", "Chili", 15);
    EXPECT_TRUE(controller->IsActive(TimedRewardType("InfiniteSpell_Chili")));
    EXPECT_TRUE(spells.IsActive("Chili"));
    // An identifier without a constant of its own gets a kind by the same prefix rule; no list of
    // known spells is consulted.
    spells.Activate("Chest", "NotASpellWeKnow", 5);
    EXPECT_TRUE(controller->IsActive(TimedRewardType("InfiniteSpell_NotASpellWeKnow")));
    EXPECT_EQ(activated, (std::vector<std::string>{"Chili", "NotASpellWeKnow"}));

    ASSERT_EQ(analytics->events.size(), 2u);
    EXPECT_EQ(analytics->events[0].first, "resource_gained");
    // 15 minutes are reported as 15 * 60 = 900 seconds, and the details carry InfiniteChili, not
    // the stored kind InfiniteSpell_Chili.
    EXPECT_EQ(analytics->events[0].second,
              (Brask::Tezra::Analytics::AnalyticsFields{
                  {"details", "InfiniteChili"}, {"source", "Chest"}, {"description", "900"}, {"delta_points", "1"}}));
}

}  // namespace
