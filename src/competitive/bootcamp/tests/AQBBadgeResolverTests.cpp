/*
 * Runs the badge resolver through a table of unlock, season and usage combinations, each row
 * against its own fake clock and fake controller. A row places its season relative to the clock,
 * hands over callbacks that read the row, and compares the resolver's answer with the expected
 * flag. No loop drives tasks here, so the answer has to be ready when the call returns.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "competitive/bootcamp/AQBBadgeResolvers.h"
#include "competitive/bootcamp/tests/FakeScoreTournamentController.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::ScoreTournament {
namespace {

using Runtime::DateTime;
using Runtime::DateTimeKind;
using Runtime::TimeSpan;

TEST(EnterAQBBadgeResolver, TheServerMarkShowsItEvenInTheGracePeriod) {
    enum class Season { None, Running, InGrace, AfterGrace };
    struct Case {
        bool unlocked;
        bool actionable;
        Season season;
        bool freeMatch;
        bool shows;
    };
    // An actionable row shows without a free match, provided the bootcamp is unlocked. The other
    // unlocked rows need a free match and a season outside its grace period, so the same flags
    // fail in InGrace and pass in Running and AfterGrace.
    const Case cases[] = {
        {false, true, Season::Running, true, false},  {true, true, Season::InGrace, false, true},
        {true, true, Season::None, false, true},      {true, false, Season::None, true, false},
        {true, false, Season::InGrace, true, false},  {true, false, Season::Running, true, true},
        {true, false, Season::Running, false, false}, {true, false, Season::AfterGrace, true, true},
    };
    for (const auto& c : cases) {
        std::vector<std::string> calls;
        auto clock = std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
        auto controller = std::make_shared<Testing::FakeScoreTournamentController>(calls);
        controller->SetIsScoreTournamentActionable(c.actionable);
        if (c.season != Season::None) {
            TournamentModels::ScoreTournamentSeason season;
            // Running ends at now + 1 h. InGrace ended at now - 1 h, with grace until now + 1 h.
            // AfterGrace ended at now - 3 h, so its grace ran out at now - 1 h.
            const TimeSpan endOffset = c.season == Season::Running   ? TimeSpan::FromHours(1)
                                       : c.season == Season::InGrace ? TimeSpan::FromHours(-1)
                                                                     : TimeSpan::FromHours(-3);
            season.EndTime = clock->now + endOffset;
            season.GracePeriodEndTime = season.EndTime + TimeSpan::FromHours(2);
            controller->season = season;
        }
        EnterAQBBadgeResolver::Services services;
        services.IsBootcampUnlocked = [&c] { return c.unlocked; };
        services.IsFreeMatchConsumable = [&c] { return c.freeMatch; };
        services.ServerTime = clock;
        services.Controller = controller;
        EnterAQBBadgeResolver resolver(std::move(services));
        auto state = resolver.GetNotificationState();
        ASSERT_TRUE(state.IsCompleted());
        // A failing row prints as digits: 1021 is unlocked, not actionable, InGrace, with a free
        // match.
        EXPECT_EQ(state.Result(), c.shows) << c.unlocked << c.actionable << static_cast<int>(c.season) << c.freeMatch;
    }
}

}  // namespace
}  // namespace Brask::Tezra::ScoreTournament
