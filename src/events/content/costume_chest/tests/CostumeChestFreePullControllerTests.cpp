/*
 * Checks when a costume chest event grants its daily free pull and how claims are counted. Each
 * test builds a fixture whose controller reads a fake clock and writes to a chest record that the
 * test also holds, so moving the clock and then reading the record shows both sides of a claim.
 * The event handed to a query matters as well as the time, because the claim count belongs to one
 * event id. The last test covers construction without either service.
 */
#include "events/content/costume_chest/CostumeChestFreePullController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bootstrap/testing/FakeServerTime.h"
#include "events/core/sources/tests/SourcesTestSupport.h"
#include "game/orchestration/utilities/DataProviders.h"
#include "player/sections/events/core/EventsPersistentData.h"
#include "runtime/Exception.h"
#include "runtime/time/TimeSpan.h"
#include "server/model/events/CostumeEventConfigurations.h"

namespace Brask::Tezra::Events::CostumeChest {
namespace {

using GameServer::Common::Models::Events::EventType;
using Runtime::DateTime;
using Runtime::DateTimeKind;
using Runtime::TimeSpan;

DateTime FreePullsAt(int day, int hour, int minute = 0) {
    // 2026-03-02 is a Monday.
    return DateTime(2026, 3, day, hour, minute, 0, DateTimeKind::Utc);
}

struct FreePullsFixture {
    // A chest event from Monday 12:00 with three days of free pulls.
    FreePullsFixture() {
        GameServer::Common::Models::Events::Event plain =
            Events::Testing::MakeEvent(FreePullsAt(2, 12), FreePullsAt(9, 12), EventType::CostumeChestEvent);
        // The number of free days travels as JSON inside the event's data. With 3 and a start on
        // the 2nd at 12:00, the free period runs to the 5th at 12:00, well before the event itself
        // ends on the 9th.
        plain.Data = R"({"DailyFreeRollsCount":3})";
        event = plain;
    }

    GameServer::Common::Models::Events::Event event;
    // The clock and the record are declared before the controller because members are initialised
    // in declaration order and the controller's initialiser uses both.
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> time =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    std::shared_ptr<PersistentCostumeChestData> data = std::make_shared<PersistentCostumeChestData>();
    std::shared_ptr<CostumeChestFreePullController> controller = std::make_shared<CostumeChestFreePullController>(
        time, std::make_shared<GameStates::ReferenceDataProvider<PersistentCostumeChestData>>(data));
};

TEST(CostumeChestFreePullController, OffersOnePullADayFromFiveUntilTheLastFreeDayEnds) {
    struct Case {
        DateTime now;
        bool hasPull;
    };
    // No case has a claim behind it, so the false results come from the clock alone. At 04:59 on
    // the 3rd the day's pull has not opened yet, at 05:00 it has. The end is inclusive: 12:00 on
    // the 5th still has a pull and 12:01 has none.
    const Case cases[] = {
        {FreePullsAt(2, 12), true}, {FreePullsAt(3, 4, 59), false}, {FreePullsAt(3, 5), true},
        {FreePullsAt(4, 5), true},  {FreePullsAt(5, 4), false},     {FreePullsAt(5, 5), true},
        {FreePullsAt(5, 12), true}, {FreePullsAt(5, 12, 1), false}, {FreePullsAt(6, 5), false},
    };
    for (const Case& c : cases) {
        // A new fixture for each case keeps the record of one from reaching the next.
        FreePullsFixture f;
        f.time->now = c.now;
        EXPECT_EQ(f.controller->HasFreePull(f.event), c.hasPull) << c.now.ToString();
    }

    // Tomorrow still has a pull while now plus a day is within the free days.
    FreePullsFixture f;
    // A day after 12:00 on the 4th is exactly the end of the free period, which still counts; one
    // minute later falls outside it.
    f.time->now = FreePullsAt(4, 12);
    EXPECT_TRUE(f.controller->IsGoingToHaveFreePullTomorrow(f.event));
    f.time->now = FreePullsAt(4, 12, 1);
    EXPECT_FALSE(f.controller->IsGoingToHaveFreePullTomorrow(f.event));
}

TEST(CostumeChestFreePullController, AClaimLeavesNoPullUntilFiveTheNextDay) {
    FreePullsFixture f;
    // The claim is made late in the evening on purpose: the next pull opens at 05:00, only five
    // and a half hours later, so the wait follows the daily boundary and is not a span of 24
    // hours.
    f.time->now = FreePullsAt(3, 23, 30);
    ASSERT_TRUE(f.controller->HasFreePull(f.event));
    f.controller->MarkAsClaimed();
    EXPECT_EQ(f.data->LastClaimDate, FreePullsAt(3, 23, 30));
    EXPECT_EQ(f.data->NumberOfClaims, 1);
    EXPECT_FALSE(f.controller->HasFreePull(f.event));
    f.time->now = FreePullsAt(4, 4, 59);
    EXPECT_FALSE(f.controller->HasFreePull(f.event));
    f.time->now = FreePullsAt(4, 5);
    EXPECT_TRUE(f.controller->HasFreePull(f.event));
}

TEST(CostumeChestFreePullController, TheDayNumberIsTheDayCountRoundedUp) {
    FreePullsFixture f;
    // The elapsed time is divided by 24 hours and rounded up: 36 hours is 1.5 days and gives 2, 49
    // hours is just over two days and gives 3. Exactly 24 hours stays at 1, and the very start
    // gives 0.
    const struct {
        TimeSpan since;
        int32_t day;
    } cases[] = {{TimeSpan::Zero(), 0},
                 {TimeSpan::FromHours(1), 1},
                 {TimeSpan::FromHours(24), 1},
                 {TimeSpan::FromHours(36), 2},
                 {TimeSpan::FromHours(49), 3}};
    for (const auto& c : cases) {
        f.time->now = f.event.StartDate + c.since;
        EXPECT_EQ(f.controller->GetPullNumber(f.event), c.day) << c.since.ToString();
    }
}

TEST(CostumeChestFreePullController, UsedPullsStartAgainAtZeroForANewEvent) {
    FreePullsFixture f;
    f.time->now = FreePullsAt(2, 13);
    // MarkAsClaimed takes no event, so the record is first tied to this event by a query.
    EXPECT_EQ(f.controller->GetNumberOfUsedPulls(f.event), 0);
    f.controller->MarkAsClaimed();
    EXPECT_EQ(f.controller->GetNumberOfUsedPulls(f.event), 1);

    GameServer::Common::Models::Events::Event next = f.event;
    next.SetId(Runtime::Guid::NewGuid());
    // Asking about an event with another id is enough to reset the record: the query itself stores
    // the new id and sets the count to 0, as the next two checks show.
    EXPECT_EQ(f.controller->GetNumberOfUsedPulls(next), 0);
    EXPECT_EQ(f.data->EventId, next.Id().ToString());
    EXPECT_EQ(f.data->NumberOfClaims, 0);
    f.time->now = FreePullsAt(3, 13);
    f.controller->MarkAsClaimed();
    EXPECT_EQ(f.controller->GetNumberOfUsedPulls(next), 1);

    // A pull whose roll failed puts the earlier record back.
    CostumeChestFreePullClaim before = f.controller->GetClaim();
    f.controller->MarkAsClaimed();
    f.controller->RestoreClaim(before);
    EXPECT_EQ(f.data->NumberOfClaims, 1);
    EXPECT_EQ(f.data->LastClaimDate, FreePullsAt(3, 13));
}

TEST(CostumeChestFreePullController, BothServicesAreRequired) {
    auto time = std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    auto provider = std::make_shared<GameStates::ReferenceDataProvider<PersistentCostumeChestData>>(
        std::make_shared<PersistentCostumeChestData>());
    try {
        CostumeChestFreePullController(nullptr, provider);
        ADD_FAILURE() << "built without a server time";
    } catch (const Runtime::ArgumentNullException& error) {
        // The parameter names are compared exactly, so changing the text given to either exception
        // breaks this test.
        EXPECT_EQ(error.ParamName(), "m_serverTime");
    }
    try {
        CostumeChestFreePullController(time, nullptr);
        ADD_FAILURE() << "built without the chest data";
    } catch (const Runtime::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "costumeChestData");
    }
}

}  // namespace
}  // namespace Brask::Tezra::Events::CostumeChest
