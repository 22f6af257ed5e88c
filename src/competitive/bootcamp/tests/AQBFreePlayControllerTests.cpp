/*
 * Checks when a play counts as free, what spending it consumes, and how long the wait for the next
 * one is. The fixture wires the controller to flags and times that a test may change at any
 * moment, and the spending callbacks write to one shared step list. Comparing that list checks
 * both which usages were spent and their order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "competitive/bootcamp/AQBFreePlayController.h"
#include "competitive/bootcamp/tests/FakeScoreTournamentController.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::ScoreTournament {
namespace {

using Runtime::DateTime;
using Runtime::DateTimeKind;
using Runtime::TimeSpan;

// Member order matters: the controller fake takes the step list, nextFreeMatch reads the clock,
// and the object under test copies both pointers through Services(), so it has to come last. The
// callbacks hold this, so a fixture must not be copied or moved.
struct AQBFreePlayControllerTestsFixture {
    std::vector<std::string> steps;
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    std::shared_ptr<Testing::FakeScoreTournamentController> controller =
        std::make_shared<Testing::FakeScoreTournamentController>(steps);
    bool freeMatchConsumable = false;
    bool adConsumable = false;
    DateTime nextFreeMatch = clock->now + TimeSpan::FromHours(5);
    AQBFreePlayController free{Services()};

    AQBFreePlayController::Services Services() {
        AQBFreePlayController::Services services;
        services.IsFreeMatchConsumable = [this] { return freeMatchConsumable; };
        services.TimeOfNextFreeMatch = [this] { return nextFreeMatch; };
        services.ConsumeFreeMatch = [this] { steps.push_back("free"); };
        services.IsAdPlayConsumable = [this] { return adConsumable; };
        services.ConsumeAdPlay = [this] { steps.push_back("ad"); };
        services.StartCloudSync = [this] { steps.push_back("sync"); };
        services.ServerTime = clock;
        services.Controller = controller;
        return services;
    }
    // An entry in the cached response is what turns a first play into one ruled by the cooldown.
    void GiveLeaderboardEntry() {
        TournamentHttp::ScoreTournamentResponse response;
        response.CurrentLeaderboard.emplace().PlayerEntry.emplace();
        controller->response = response;
    }
};

// Both consumable flags stay false here, so only the missing entry can make the play free.
TEST(AQBFreePlayController, WithoutALeaderboardEntryThePlayIsFreeAndSpendsTheAdUsageToo) {
    AQBFreePlayControllerTestsFixture f;
    EXPECT_TRUE(f.free.HasFreePlayAvailable());
    // A cached answer without the player's entry is still a first play.
    f.controller->response.emplace().CurrentLeaderboard.emplace();
    EXPECT_TRUE(f.free.HasFreePlayAvailable());
    f.free.ConsumeFreePlay();
    EXPECT_EQ(f.steps, (std::vector<std::string>{"ad", "free", "sync"}));
}

TEST(AQBFreePlayController, WithAnEntryTheCooldownDecides) {
    AQBFreePlayControllerTestsFixture f;
    f.GiveLeaderboardEntry();
    EXPECT_FALSE(f.free.HasFreePlayAvailable());
    f.freeMatchConsumable = true;
    EXPECT_TRUE(f.free.HasFreePlayAvailable());
    f.free.ConsumeFreePlay();
    // With an entry the ad usage is left alone: "ad" is gone from the steps, while the sync still
    // comes last.
    EXPECT_EQ(f.steps, (std::vector<std::string>{"free", "sync"}));

    f.steps.clear();
    EXPECT_FALSE(f.free.IsWatchAdPlayAvailable());
    f.adConsumable = true;
    EXPECT_TRUE(f.free.IsWatchAdPlayAvailable());
    f.free.ConsumeAdWatchEntry();
    EXPECT_EQ(f.steps, (std::vector<std::string>{"ad", "sync"}));
}

TEST(AQBFreePlayController, TheWaitForTheNextFreePlayNeverOutlastsTheSeason) {
    AQBFreePlayControllerTestsFixture f;
    // The result is the smaller of the two waits. The next free match is 5 h away, so a season
    // with 2 h left gives 2 h and one with 9 h left gives 5 h.
    EXPECT_EQ(f.free.TimeUntilNextFreePlay(f.clock->now + TimeSpan::FromHours(2)), TimeSpan::FromHours(2));
    EXPECT_EQ(f.free.TimeUntilNextFreePlay(f.clock->now + TimeSpan::FromHours(9)), TimeSpan::FromHours(5));
}

}  // namespace
}  // namespace Brask::Tezra::ScoreTournament
