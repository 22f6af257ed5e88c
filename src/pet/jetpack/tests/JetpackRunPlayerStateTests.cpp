/*
 * Checks how one flight's distance, record and consumed pickups change together and which events
 * go with those changes. The state is driven through its public calls, with no engine loop behind
 * it. A small listener subscribes before the calls under test and counts notifications, so a test
 * can tell a changed value from a repeated one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "pet/jetpack/JetpackRunPlayerState.h"

namespace Brask::Tezra::Pet::Jetpack {
namespace {

// The handlers capture this, so the object must stay where it was built. The connections come
// after the counters, so they are destroyed before them.
struct JetpackRunPlayerStateTestsPlayerStateEvents {
    explicit JetpackRunPlayerStateTestsPlayerStateEvents(JetpackRunPlayerState& state)
        : distance(state.CurrentDistanceChanged().Subscribe([this] { ++distanceChanged; })),
          pickups(state.ConsumedPickupsChanged().Subscribe([this] { ++pickupsChanged; })),
          record(state.NewRecordDistanceReached().Subscribe([this] { ++records; })) {}

    int distanceChanged = 0;
    int pickupsChanged = 0;
    int records = 0;
    Runtime::Connection distance;
    Runtime::Connection pickups;
    Runtime::Connection record;
};

TEST(JetpackRunPlayerStateTests, PassingTheRecordRaisesItOncePerCrossingAndARespawnKeepsTheFlight) {
    JetpackRunPlayerState state(3, 2, 500, {});
    JetpackRunPlayerStateTestsPlayerStateEvents events(state);

    state.SetCurrentDistance(499);
    state.SetCurrentDistance(501);
    state.SetCurrentDistance(501);
    state.SetCurrentDistance(600);
    EXPECT_EQ(events.records, 1);
    // 499, 501 and 600 each notify; setting 501 a second time does not.
    EXPECT_EQ(events.distanceChanged, 3);
    EXPECT_TRUE(state.IsNewRecordDistanceReached());

    // Died at 600, respawned 100 back: the record is now 600.
    state.Respawn(500);
    EXPECT_EQ(state.RecordDistance(), 600);
    EXPECT_EQ(state.CurrentDistance(), 500);
    EXPECT_FALSE(state.IsNewRecordDistanceReached());
    state.SetCurrentDistance(600);
    // Equalling the record of 600 is not a crossing; 601 is.
    EXPECT_EQ(events.records, 1);
    state.SetCurrentDistance(601);
    EXPECT_EQ(events.records, 2);
}

TEST(JetpackRunPlayerStateTests, WithoutARecordNoRecordEventIsRaised) {
    JetpackRunPlayerState state(1, 1, 0);
    JetpackRunPlayerStateTestsPlayerStateEvents events(state);
    state.SetCurrentDistance(1);
    state.SetCurrentDistance(900);
    EXPECT_EQ(events.records, 0);
    // With a starting record of 0 the record still follows the distance, just without the event.
    EXPECT_EQ(state.RecordDistance(), 900);
}

TEST(JetpackRunPlayerStateTests, APickupCountsOnceAndRestartStartsAFreshAttempt) {
    JetpackRunPlayerState state(1, 1, 500, {2});
    JetpackRunPlayerStateTestsPlayerStateEvents events(state);
    state.ConsumePickup(7);
    state.ConsumePickup(7);
    state.ConsumePickup(2);  // taken before this visit's flight
    EXPECT_EQ(events.pickupsChanged, 1);
    // Index 2 from the constructor and the new 7 make two, but only 7 belongs to this run.
    EXPECT_EQ(state.ConsumedPickups(), 2);
    EXPECT_EQ(state.PickupIndeciesConsumedThisRun(), std::vector<int32_t>{7});

    state.SetCurrentDistance(800);
    events.distanceChanged = 0;
    events.records = 0;
    state.Restart();
    // One change came from taking 7, the second from the restart emptying the set.
    EXPECT_EQ(events.pickupsChanged, 2);
    EXPECT_EQ(events.distanceChanged, 1);
    EXPECT_EQ(events.records, 0);
    EXPECT_EQ(state.RecordDistance(), 800);
    EXPECT_EQ(state.CurrentDistance(), 0);
    EXPECT_EQ(state.ConsumedPickups(), 0);
    EXPECT_EQ(state.PickupsConsumedThisRun(), 0);

    state.SetConsumedPickups({4, 4, 9});
    // The repeated 4 collapses, leaving 4 and 9, and the whole replacement notifies once.
    EXPECT_EQ(state.ConsumedPickups(), 2);
    EXPECT_EQ(events.pickupsChanged, 3);
}

}  // namespace
}  // namespace Brask::Tezra::Pet::Jetpack
