#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "competitive/bootcamp/AQBAnalytics.h"
#include "competitive/bootcamp/tests/FakeScoreTournamentController.h"
#include "competitive/ports/events/BootcampLiveEventIds.h"
#include "runtime/Exception.h"
#include "commons/system/ServiceLocator.h"
#include "competitive/bootcamp/tests/FakeLocalPlayer.h"

namespace Brask::Tezra::ScoreTournament {
namespace {

class Logger final : public Analytics::IAnalyticsLogger {
public:
    std::vector<std::pair<std::string, Analytics::AnalyticsFields>> events;
    void LogEvent(const std::string& eventName, const Analytics::AnalyticsFields& fields) override {
        // Stores a copy, because the tests read the fields after the call that built them has
        // returned.
        events.emplace_back(eventName, fields);
    }
    void LogPostInstall(const std::string&) override {}
};

// Writes a fixed marker, so its presence in an event proves the session was asked to add its data.
class Session final : public Analytics::ISessionAnalytics {
public:
    void SetSessionData(Analytics::AnalyticsFields& fields) override { fields.Set("session", "s"); }
    int SessionCount() const override { return 1; }
};

// Reports the frame of the cached XP while the cache is set, as the player state does.
class PlayerState final : public Analytics::IPlayerStateAnalytics {
public:
    void SetPlayerState(Analytics::AnalyticsFields& fields) override {
        // Read when the event is built, so the logged value shows what the cache held at that
        // moment. An empty cache is reported as "0".
        const auto cached = AQBAnalytics::FrameXPCache();
        fields.Set("frame_xp", std::to_string(cached ? *cached : 0));
    }
};

class LiveEventIds final : public Competitive::IBootcampLiveEventIds {
public:
    void SetLiveEventIds(Analytics::AnalyticsFields& fields) override { fields.Set("live_ops_ids", "e1,e2"); }
};

// Zero-based levels of 100 XP each, with -1 below the first: 50 gives -1, 100 gives 0 and 420
// gives 3. The other methods return fixed values.
class Frames final : public Social::IFramesConfig {
public:
    int32_t GetFrameLevel(int32_t xp) const override { return xp < 100 ? -1 : xp / 100 - 1; }
    int32_t GetNextFrameLevelXpRequirement(int32_t) const override { return -1; }
    int32_t GetLastFrameLevelXpRequirement(int32_t) const override { return -1; }
    int32_t GetMaxFrameLevel() const override { return 9; }
    int32_t GetXpReqByLevel(int32_t) const override { return -1; }
    std::string GetLocaKeyForFrameLevel(int32_t) const override { return {}; }
};

struct AQBAnalyticsTestsFixture {
    std::vector<std::string> steps;
    std::shared_ptr<Logger> logger = std::make_shared<Logger>();
    std::shared_ptr<Testing::FakeScoreTournamentController> controller =
        std::make_shared<Testing::FakeScoreTournamentController>(steps);
    // Must stay declared after the logger and the controller: members are initialised in order,
    // and Services reads both.
    AQBAnalytics analytics{Services(true)};

    // Every call builds new stubs but shares the logger and controller, so a second AQBAnalytics
    // made from it logs into the same list. Passing false leaves LiveEventIds null.
    AQBAnalytics::Services Services(bool liveEventIds) {
        AQBAnalytics::Services services;
        services.Logger = logger;
        services.Session = std::make_shared<Session>();
        services.PlayerState = std::make_shared<PlayerState>();
        if (liveEventIds) services.LiveEventIds = std::make_shared<LiveEventIds>();
        services.Controller = controller;
        services.PlayerId = [] { return std::string("me"); };
        return services;
    }
    static std::string Field(const Analytics::AnalyticsFields& fields, const std::string& key) {
        // A key that is missing and a key that is present without a value both read as "<absent>".
        const auto* value = fields.Find(key);
        return value && *value ? **value : std::string("<absent>");
    }
    // Runs even when a failed ASSERT leaves the test early, so a cached XP cannot leak into
    // another test.
    ~AQBAnalyticsTestsFixture() { AQBAnalytics::ResetFrameXPCacheForTests(); }
};

TEST(AQBAnalytics, FrameAndSeasonEventsCarryThePlayerStateSessionAndLiveEventIds) {
    AQBAnalyticsTestsFixture f;
    // Sent before the cache is set, which is why this event is expected to carry a frame_xp of 0.
    f.analytics.FrameUpgraded(4);
    // The lobby holds the frame XP of before the season claim while it reports the season's end.
    AQBAnalytics::SetFrameXPCache(350);
    f.analytics.SeasonEnded();
    AQBAnalytics::SetFrameXPCache(std::nullopt);

    // Stops the test here on a wrong count, since the lines below index both events.
    ASSERT_EQ(f.logger->events.size(), 2u);
    const auto& [frameName, frame] = f.logger->events[0];
    EXPECT_EQ(frameName, "aqb_frame_changed");
    EXPECT_EQ(AQBAnalyticsTestsFixture::Field(frame, "details"), "4");
    EXPECT_EQ(AQBAnalyticsTestsFixture::Field(frame, "frame_xp"), "0");
    EXPECT_EQ(AQBAnalyticsTestsFixture::Field(frame, "session"), "s");
    EXPECT_EQ(AQBAnalyticsTestsFixture::Field(frame, "live_ops_ids"), "e1,e2");
    const auto& [seasonName, season] = f.logger->events[1];
    EXPECT_EQ(seasonName, "aqb_season_ended");
    EXPECT_EQ(AQBAnalyticsTestsFixture::Field(season, "frame_xp"), "350");
    // The season event has no details, unlike the frame event, which carries the new level there
    // as text.
    EXPECT_EQ(AQBAnalyticsTestsFixture::Field(season, "details"), "<absent>");
    EXPECT_EQ(AQBAnalyticsTestsFixture::Field(season, "live_ops_ids"), "e1,e2");

    // Without the live events the ids are left out, nothing fails.
    AQBAnalytics bare(f.Services(false));
    // Logged as the third event in the shared list, hence the check on the last one.
    bare.SeasonEnded();
    EXPECT_EQ(AQBAnalyticsTestsFixture::Field(f.logger->events.back().second, "live_ops_ids"), "<absent>");
}

TEST(AQBAnalytics, TheFrameXPCacheIsProcessWideUntilReset) {
    {
        // The inner scope destroys the fixture, and with it the cached 120, before the final
        // check.
        AQBAnalyticsTestsFixture f;
        AQBAnalytics::SetFrameXPCache(120);
        // Building a second instance must leave the cached value alone.
        AQBAnalytics other(f.Services(true));
        EXPECT_EQ(AQBAnalytics::FrameXPCache(), 120);
    }
    // The fixture's reset hook ran.
    EXPECT_FALSE(AQBAnalytics::FrameXPCache().has_value());
}

TEST(AQBAnalytics, FrameLevelsAreOneBasedAndMinusOneWithoutFrames) {
    Frames frames;
    EXPECT_EQ(AQBAnalyticsFrame::GetFrameLevel(nullptr, 500), -1);
    // The configuration's zero-based level is raised by one: 50 XP gives -1 and so 0, 100 gives 0
    // and so 1, 420 gives 3 and so 4. Without a configuration the result is -1 itself, so 0 means
    // "below the first frame" and -1 means "no frames known".
    EXPECT_EQ(AQBAnalyticsFrame::GetFrameLevel(&frames, 50), 0);
    EXPECT_EQ(AQBAnalyticsFrame::GetFrameLevel(&frames, 100), 1);
    EXPECT_EQ(AQBAnalyticsFrame::GetFrameLevel(&frames, 420), 4);
}

TEST(AQBAnalytics, SeasonNumberAndMissingServices) {
    AQBAnalyticsTestsFixture f;
    EXPECT_EQ(f.analytics.CurrentSeasonNumber(), 0);
    // The season appears after the analytics object was built, so the 6 below shows that the
    // controller is read on each call.
    f.controller->season.emplace().Id = 6;
    EXPECT_EQ(f.analytics.CurrentSeasonNumber(), 6);
    EXPECT_EQ(f.analytics.PlayerId(), "me");
    auto services = f.Services(true);
    // The logger is required: the constructor itself throws, before any event is sent.
    services.Logger = nullptr;
    EXPECT_THROW(AQBAnalytics{services}, Runtime::ArgumentNullException);
}

// The events name the player by the game server's id, as the leaderboards do, not by the customer id.
TEST(AQBAnalytics, WithoutAGivenPlayerIdItIsTheGameServersIdOfTheLocatedPlayer) {
    AQBAnalyticsTestsFixture f;
    auto services = f.Services(true);
    // Without the hook, the id has to come from the service locator.
    services.PlayerId = nullptr;
    AQBAnalytics located(services);
    // Construction succeeds without a player; the lookup happens on each call, so the same object
    // throws here and answers once the services are set.
    EXPECT_THROW(located.PlayerId(), Runtime::InvalidOperationException) << "no player is set yet";
    ::ServiceLocator<Player::ILocalPlayerIdentity>::SetService(std::make_shared<Testing::FakeLocalIdentity>());
    ::ServiceLocator<Player::IPlayerController>::SetService(std::make_shared<Testing::FakeCustomerAccount>());
    // Kept in a local so that the locator can be emptied before the result is checked.
    const std::string id = located.PlayerId();
    ::ServiceLocator<Player::ILocalPlayerIdentity>::SetService(nullptr);
    ::ServiceLocator<Player::IPlayerController>::SetService(nullptr);
    EXPECT_EQ(id, "player-7");
}

TEST(AQBLobbyAnalyticsContext, AddsTheSeasonIdOnlyWhenKnown) {
    Analytics::AnalyticsFields fields;
    AQBLobbyAnalyticsContext none;
    none.AddContext("popup_shown", fields);
    // Both contexts write into the same fields, so this check has to come before the known season
    // adds its id.
    EXPECT_FALSE(fields.Contains("season_id"));
    AQBLobbyAnalyticsContext known(12);
    known.AddContext("popup_shown", fields);
    EXPECT_EQ(AQBAnalyticsTestsFixture::Field(fields, "season_id"), "12");
}

}  // namespace
}  // namespace Brask::Tezra::ScoreTournament
