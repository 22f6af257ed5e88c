/*
 * Checks that the factories connect a bundle of services to a working free-play controller and to
 * the two badge resolvers. Small fakes stand in for each service, and those that spend something
 * append to a step list owned by the fixture, so one comparison covers the whole chain from
 * factory to service. The tests then remove services one at a time: the controller factory throws
 * when a required one is null, while the badges just stay off.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/testing/FakeServerTime.h"
#include "competitive/bootcamp/AQBFreePlayController.h"
#include "competitive/bootcamp/AQBPlayFactories.h"
#include "competitive/bootcamp/tests/FakeScoreTournamentController.h"
#include "competitive/ports/store/AQBAdPlays.h"
#include "game/deck/ports/social/FeatureUnlocks.h"
#include "game/ports/progression/FreeUsage.h"
#include "player/controller/PlayerDataController.h"
#include "runtime/Exception.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::ScoreTournament {
namespace {

using Configuration::FreeUsageFeature;

// Plays both the factory and the controller it hands out, so a test sets consumable and next on
// one object and the code under test sees the change at its next call.
class FreeUsages final : public FreeUsage::IFreeUsageFactory, public FreeUsage::IFreeUsageController {
public:
    explicit FreeUsages(std::vector<std::string>& steps) : m_steps(steps) {}
    bool consumable = false;
    Runtime::DateTime next;
    std::shared_ptr<FreeUsage::IFreeUsageLabelPresenter> CreateLabelPresenter(Engine::Widgets::Label*) override {
        return nullptr;
    }
    std::shared_ptr<FreeUsage::IFreeUsageController> Controller() override {
        // The aliasing constructor with an empty owner gives a pointer that is not null but owns
        // nothing. It avoids a second owner that would delete this object, and in return the
        // result must not outlive it.
        return std::shared_ptr<FreeUsage::IFreeUsageController>(std::shared_ptr<void>(), this);
    }
    void ConsumeFreeUsage(FreeUsageFeature feature) override {
        // Spending or asking for another feature would fail the test here, at the call itself.
        EXPECT_EQ(feature, FreeUsageFeature::AQBMatch);
        m_steps.push_back("free");
    }
    bool IsFreeUsageConsumable(FreeUsageFeature feature) override {
        EXPECT_EQ(feature, FreeUsageFeature::AQBMatch);
        return consumable;
    }
    Runtime::DateTime GetTimeForNextFreeUsage(FreeUsageFeature) override { return next; }
    bool IsFreeUsageEnabled(FreeUsageFeature) override { return true; }

private:
    std::vector<std::string>& m_steps;
};

class AdPlays final : public Competitive::IAQBAdPlays {
public:
    explicit AdPlays(std::vector<std::string>& steps) : m_steps(steps) {}
    // Ad plays are reported as unavailable throughout, so an "ad" step can only come from a first
    // play that spends the ad usage without asking.
    bool IsAdPlayConsumable() override { return false; }
    void ConsumeAdPlay() override { m_steps.push_back("ad"); }

private:
    std::vector<std::string>& m_steps;
};

class CloudSync final : public Player::IPlayerDataCloudSync {
public:
    explicit CloudSync(std::vector<std::string>& steps) : m_steps(steps) {}
    Runtime::Task<> SynchronizeWithCloudAsync() override { co_return; }
    // Only this overload leaves a step. The completion callback is dropped, so code that waited
    // for it would not go on.
    void SynchronizeWithCloud(std::function<void()>) override { m_steps.push_back("sync"); }

private:
    std::vector<std::string>& m_steps;
};

class Unlocks final : public Saga::IFeatureUnlockData {
public:
    bool bootcamp = false;
    bool IsFeatureAlreadyUnlocked(FeatureUnlock::FeatureUnlock feature) override {
        // Every other feature reads as locked, so asking for the wrong one keeps the badge off and
        // fails the row that expects it.
        return feature == FeatureUnlock::FeatureUnlock::AquilorsBootcamp && bootcamp;
    }
    bool SetFeatureUnlocked(FeatureUnlock::FeatureUnlock, Player::FeatureUnlockSource) override { return false; }
};

// Create() requires a provider, but these resolvers stand alone, so both lookups answer null.
class NoProvider final : public UI::IBadgeResolverFactoryProvider {
public:
    std::shared_ptr<UI::IBadgeResolverFactory> GetResolverFactory(UI::NotificationBadgeType) override {
        return nullptr;
    }
    std::shared_ptr<UI::IBadgeResolverFactory> GetResolverFactory(UI::NotificationBadgeType, std::any) override {
        return nullptr;
    }
};

// The services member is built from the members above it and must stay below them. The record
// check reads hasRecord through this, so changing the flag later still takes effect, and the
// fixture has to stay where it was built.
struct AQBPlayFactoriesTestsFixture {
    std::vector<std::string> steps;
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    std::shared_ptr<Testing::FakeScoreTournamentController> controller =
        std::make_shared<Testing::FakeScoreTournamentController>(steps);
    std::shared_ptr<FreeUsages> freeUsage = std::make_shared<FreeUsages>(steps);
    std::shared_ptr<Unlocks> unlocks = std::make_shared<Unlocks>();
    bool hasRecord = true;
    AQBPlayServices services = Services();

    // Each call builds a complete new bundle. Controller, clock, free usage and unlocks are shared
    // with the fixture, while the ad and sync fakes are new but write to the same step list.
    AQBPlayServices Services() {
        AQBPlayServices s;
        s.Controller = controller;
        s.ServerTime = clock;
        s.FreeUsage = freeUsage;
        s.AdPlays = std::make_shared<AdPlays>(steps);
        s.CloudSync = std::make_shared<CloudSync>(steps);
        s.FeatureUnlocks = unlocks;
        s.HasPlayerRecord = [this] { return hasRecord; };
        return s;
    }
    void GiveLeaderboardEntry() {
        TournamentHttp::ScoreTournamentResponse response;
        response.CurrentLeaderboard.emplace().PlayerEntry.emplace();
        controller->response = response;
    }
    // The provider and the resolver are gone when this returns, so the state must already be
    // complete and must not depend on either of them.
    bool Badge(UI::IBadgeResolverFactory& factory) {
        NoProvider provider;
        auto state = factory.Create(provider)->GetNotificationState();
        EXPECT_TRUE(state.IsCompleted());
        return state.Result();
    }
};

TEST(AQBFreePlayControllerFactory, TheMadeControllerSpendsTheLocatedUsages) {
    AQBPlayFactoriesTestsFixture f;
    auto freePlay = AQBFreePlayControllerFactory::Create(f.services);
    // consumable is still false, so it is the missing leaderboard entry that makes this play free.
    EXPECT_TRUE(freePlay->HasFreePlayAvailable());
    freePlay->ConsumeFreePlay();
    EXPECT_EQ(f.steps, (std::vector<std::string>{"ad", "free", "sync"}));

    f.GiveLeaderboardEntry();
    EXPECT_FALSE(freePlay->HasFreePlayAvailable());
    f.freeUsage->consumable = true;
    EXPECT_TRUE(freePlay->HasFreePlayAvailable());
    // Set after the controller was made, which proves the time is fetched at each question. The
    // wait is the smaller of 2 h and 9 h.
    f.freeUsage->next = f.clock->now + Runtime::TimeSpan::FromHours(2);
    EXPECT_EQ(freePlay->TimeUntilNextFreePlay(f.clock->now + Runtime::TimeSpan::FromHours(9)),
              Runtime::TimeSpan::FromHours(2));
}

TEST(AQBFreePlayControllerFactory, WithoutAFreeUsageControllerAFreeMatchIsNeverAvailableAndSpendingOneFails) {
    AQBPlayFactoriesTestsFixture f;
    // Unlike the services dropped further down, this one may be null and the controller is still
    // made.
    f.services.FreeUsage = nullptr;
    auto freePlay = AQBFreePlayControllerFactory::Create(f.services);
    f.GiveLeaderboardEntry();
    EXPECT_FALSE(freePlay->HasFreePlayAvailable());
    EXPECT_THROW(freePlay->ConsumeFreePlay(), Runtime::InvalidOperationException);
    // The exception comes before anything is spent: no sync is recorded for a play that failed.
    EXPECT_TRUE(f.steps.empty());

    // Without a required service nothing is made, and the free-play badge is off.
    for (auto drop :
         {+[](AQBPlayServices& s) { s.Controller = nullptr; }, +[](AQBPlayServices& s) { s.ServerTime = nullptr; },
          +[](AQBPlayServices& s) { s.AdPlays = nullptr; }, +[](AQBPlayServices& s) { s.CloudSync = nullptr; }}) {
        // Services() builds a full bundle again, free usage included, so each round lacks exactly
        // one service. The unary plus in the list turns the lambdas into plain function pointers;
        // without it their types would differ and the list would not deduce.
        AQBPlayServices services = f.Services();
        drop(services);
        EXPECT_THROW(AQBFreePlayControllerFactory::Create(services), Runtime::InvalidOperationException);
        AQBFreePlayBadgeResolverFactory badge([services] { return services; });
        EXPECT_FALSE(f.Badge(badge));
    }
}

TEST(EnterAQBBadgeResolverFactory, TheBadgeNeedsThePlayerRecordAndTheUnlockedBootcamp) {
    struct Case {
        bool record;
        bool unlocked;
        bool shows;
    };
    // The free match and the running season are the same in each row, so only the record and the
    // unlock decide. Each alone is not enough.
    for (const Case c : {Case{false, true, false}, Case{true, false, false}, Case{true, true, true}}) {
        AQBPlayFactoriesTestsFixture f;
        f.hasRecord = c.record;
        f.unlocks->bootcamp = c.unlocked;
        f.freeUsage->consumable = true;
        f.controller->season.emplace().EndTime = f.clock->now + Runtime::TimeSpan::FromHours(5);
        EnterAQBBadgeResolverFactory factory([&f] { return f.services; });
        EXPECT_EQ(f.Badge(factory), c.shows) << c.record << c.unlocked;
    }
    AQBPlayFactoriesTestsFixture f;
    f.services.Controller = nullptr;
    EnterAQBBadgeResolverFactory factory([&f] { return f.services; });
    EXPECT_FALSE(f.Badge(factory));
}

}  // namespace
}  // namespace Brask::Tezra::ScoreTournament
