/*
 * Checks what TournamentInformationProvider reports about the current tournament and the season
 * end, using a fake clock, a fake controller and an in-memory store. A test places a leaderboard
 * response or a season in the controller, or a text under season_end_time in the store, then asks
 * the provider. The season tests also compare the store's write count, because an unchanged end
 * must not be written again. Each fixture builds its own clock, store and controller, so no state
 * passes from one test to another.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/persistence/IObjectStore.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "competitive/bootcamp/TournamentInformationProvider.h"
#include "competitive/bootcamp/tests/FakeScoreTournamentController.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::ScoreTournament {
namespace {

using Runtime::DateTime;
using Runtime::DateTimeKind;

// Counts writes so that a rewrite of the same value shows.
class Store final : public ::IObjectStore {
public:
    std::map<std::string, std::string> texts;
    int writes = 0;
    int persists = 0;
    void SetString(const std::string& key, const std::string& data) override {
        texts[key] = data;
        ++writes;
    }
    std::string GetString(const std::string& key) override { return GetString(key, ""); }
    std::string GetString(const std::string& key, const std::string& defaultValue) override {
        // Looks up with find rather than operator[], so reading a missing key does not create it
        // and HasKey stays truthful.
        auto it = texts.find(key);
        return it == texts.end() ? defaultValue : it->second;
    }
    int32_t GetInt(const std::string&, int32_t defaultValue) override { return defaultValue; }
    // Fails the running test, so a provider that began to store integers would be noticed.
    void SetInt(const std::string&, int32_t) override { ADD_FAILURE() << "not used"; }
    bool HasKey(const std::string& key) override { return texts.count(key) != 0; }
    void Persist() override { ++persists; }
    void DeleteKey(const std::string& key) override { texts.erase(key); }
};

struct TournamentInformationProviderTestsFixture {
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    std::shared_ptr<Store> store = std::make_shared<Store>();
    std::vector<std::string> calls;
    std::shared_ptr<Testing::FakeScoreTournamentController> controller =
        std::make_shared<Testing::FakeScoreTournamentController>(calls);
    // Declared last on purpose: members are initialised in declaration order, and the provider
    // needs the clock, store and controller to exist already.
    TournamentInformationProvider provider{clock, store, controller};

    // Replaces the controller's whole response, so a second call in the same test leaves nothing
    // of the first tournament.
    void SetTournament(DateTime start, DateTime end, int32_t status) {
        TournamentHttp::ScoreTournamentResponse response;
        response.CurrentLeaderboard.emplace();
        auto& tournament = response.CurrentLeaderboard->Tournament.emplace();
        tournament.StartTime = start;
        tournament.EndTime = end;
        tournament.Status = status;
        controller->response = response;
    }
    void SetSeasonEnd(DateTime end) {
        TournamentModels::ScoreTournamentSeason season;
        season.EndTime = end;
        controller->SetCurrentSeason(season);
    }
};

TEST(TournamentInformationProvider, TournamentDatesAndStatusComeFromTheCachedLeaderboard) {
    TournamentInformationProviderTestsFixture f;
    // A fresh controller has no response yet, which must read as no dates and not active.
    EXPECT_FALSE(f.provider.GetCurrentTournamentStartDate());
    EXPECT_FALSE(f.provider.GetCurrentTournamentEndDate());
    EXPECT_FALSE(f.provider.IsCurrentTournamentActive());

    // A leaderboard answer without a current leaderboard knows no tournament.
    f.controller->response = TournamentHttp::ScoreTournamentResponse{};
    EXPECT_FALSE(f.provider.GetCurrentTournamentStartDate());
    EXPECT_FALSE(f.provider.IsCurrentTournamentActive());

    const DateTime start(2026, 3, 1, 0, 0, 0, DateTimeKind::Utc);
    const DateTime end(2026, 3, 2, 0, 0, 0, DateTimeKind::Utc);
    f.SetTournament(start, end, TournamentModels::ScoreTournament::PendingScoreTournamentStatus);
    EXPECT_EQ(f.provider.GetCurrentTournamentStartDate(), start);
    EXPECT_EQ(f.provider.GetCurrentTournamentEndDate(), end);
    // The clock's 03/01/2026 12:00:00 lies between start and end, and the pending status still
    // counts as active.
    EXPECT_TRUE(f.provider.IsCurrentTournamentActive());

    // Completed before its end time: no longer active.
    f.SetTournament(start, end, TournamentModels::ScoreTournament::CompletedScoreTournamentStatus);
    EXPECT_FALSE(f.provider.IsCurrentTournamentActive());

    // A null controller is a supported setup: the dates are empty and both questions answer false.
    TournamentInformationProvider withoutController(f.clock, f.store, nullptr);
    EXPECT_FALSE(withoutController.GetCurrentTournamentEndDate());
    EXPECT_FALSE(withoutController.IsCurrentTournamentActive());
    EXPECT_FALSE(withoutController.IsCurrentSeasonOutsideGracePeriod());
}

// The answer is true while the stored end lies strictly ahead of the clock. An end of exactly
// 12:00:00 already gives false, as do a missing entry and a text that is no date.
TEST(TournamentInformationProvider, WithoutASeasonTheStoredEndAnswers) {
    struct Case {
        std::optional<std::string> stored;
        bool expected;
    };
    // The clock stands at 03/01/2026 12:00:00.
    const Case cases[] = {
        {std::nullopt, false},          {"03/15/2026 10:00:00", true}, {"03/01/2026 12:00:00", false},
        {"02/28/2026 10:00:00", false}, {"not a date", false},
    };
    for (const auto& c : cases) {
        TournamentInformationProviderTestsFixture f;
        // Seeds the map directly instead of through SetString, so the count checked below covers
        // the provider's own writes.
        if (c.stored) f.store->texts["season_end_time"] = *c.stored;
        EXPECT_EQ(f.provider.IsCurrentSeasonOutsideGracePeriod(), c.expected) << c.stored.value_or("(none)");
        EXPECT_EQ(f.store->writes, 0);
    }
}

TEST(TournamentInformationProvider, TheStoredEndIsReadAsUniversalTime) {
    TournamentInformationProviderTestsFixture f;
    // One second ahead of the clock, so a shift by a time zone would show. Read as UTC+1 the end
    // would be 11:00:01 UTC and the first check would fail; read as UTC-5 it would be 17:00:01 and
    // the second would.
    f.store->texts["season_end_time"] = "03/01/2026 12:00:01";
    EXPECT_TRUE(f.provider.IsCurrentSeasonOutsideGracePeriod());
    f.clock->now = DateTime(2026, 3, 1, 12, 0, 1, DateTimeKind::Utc);
    EXPECT_FALSE(f.provider.IsCurrentSeasonOutsideGracePeriod());
}

TEST(TournamentInformationProvider, AKnownSeasonIsStoredOnlyWhenItsEndChanges) {
    TournamentInformationProviderTestsFixture f;
    const DateTime end(2026, 3, 15, 10, 0, 0, DateTimeKind::Utc);
    f.SetSeasonEnd(end);
    EXPECT_TRUE(f.provider.IsCurrentSeasonOutsideGracePeriod());
    EXPECT_EQ(f.store->texts["season_end_time"], "03/15/2026 10:00:00");
    EXPECT_EQ(f.store->writes, 1);
    EXPECT_EQ(f.store->persists, 1);

    // Same end again, and the same end with a fraction the stored text cannot keep.
    EXPECT_TRUE(f.provider.IsCurrentSeasonOutsideGracePeriod());
    // 10:00:00.250 formats to the same text as 10:00:00, so the write count must stay at 1.
    f.SetSeasonEnd(end.AddMilliseconds(250));
    EXPECT_TRUE(f.provider.IsCurrentSeasonOutsideGracePeriod());
    EXPECT_EQ(f.store->writes, 1);

    // A new season end overwrites the stored one; the known season answers, not the store.
    f.SetSeasonEnd(DateTime(2026, 2, 1, 0, 0, 0, DateTimeKind::Utc));
    // February 1 is behind the clock, hence false; the previously stored March 15 would have given
    // true.
    EXPECT_FALSE(f.provider.IsCurrentSeasonOutsideGracePeriod());
    EXPECT_EQ(f.store->texts["season_end_time"], "02/01/2026 00:00:00");
    EXPECT_EQ(f.store->writes, 2);

    // Once the season is no longer known, the stored end answers.
    f.controller->SetCurrentSeason(std::nullopt);
    // The clock goes back to January 1 so that the stored February 1 lies ahead. With the clock
    // left in March, a stored end and no end at all would both give false.
    f.clock->now = DateTime(2026, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_TRUE(f.provider.IsCurrentSeasonOutsideGracePeriod());
}

}  // namespace
}  // namespace Brask::Tezra::ScoreTournament
