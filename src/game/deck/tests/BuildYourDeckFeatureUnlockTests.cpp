/*
 * Drives a tracker through a live event bus and checks when unlock events lead to a recorded
 * feature unlock. The Tracking fixture joins the tracker to a settable bird count and a store that
 * records what it is told to unlock. Tests set the count by hand, send card or guest bird events,
 * then read the store. The count and the events are independent here, so a test must set both to
 * reach the unlock.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/deck/tests/BirdDeckTestSupport.h"
#include "game/deck/unlock/BuildYourDeckFeatureUnlock.h"
#include "game/orchestration/events/EventManager.h"
#include "social/progress/FeatureUnlockHandler.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Cardgame::Testing {
namespace {

using Player::FeatureUnlockSource;
using Player::Ports::Game::BirdUnlockSource;

struct Birds final : BuildYourDeck::IUnlockedBirdsCount {
    int32_t Get() override { return count; }
    // Starts one short of the nine birds at which the tests expect the unlock, so a fresh fixture
    // unlocks nothing until a test raises it.
    int32_t count = 8;
};

struct Features final : Saga::IFeatureUnlockData {
    bool IsFeatureAlreadyUnlocked(FeatureUnlock::FeatureUnlock feature) override {
        return std::find(unlocked.begin(), unlocked.end(), feature) != unlocked.end();
    }
    // Appends without looking for repeats, so a second unlock of the same feature would show up as
    // a second entry. Both lists grow together, which keeps a feature and its source at the same
    // index.
    bool SetFeatureUnlocked(FeatureUnlock::FeatureUnlock feature, FeatureUnlockSource source) override {
        unlocked.push_back(feature);
        sources.push_back(source);
        return true;
    }
    std::vector<FeatureUnlock::FeatureUnlock> unlocked;
    std::vector<FeatureUnlockSource> sources;
};

struct Tracking {
    std::shared_ptr<Birds> birds = std::make_shared<Birds>();
    std::shared_ptr<Features> features = std::make_shared<Features>();
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    Social::FeatureUnlockHandlerFactory handlers;
    // Must stay the last member: members are initialised in declaration order, and this
    // initialiser reads birds, features, handlers and bus.
    BuildYourDeck::BuildYourDeckFeatureUnlockTracker tracker{
        BuildYourDeck::BuildYourDeckFeatureUnlockHandlerFactory::Create(
            birds,
            std::make_shared<
                Commons::Configuration::Testing::FakeConfigurationDataProvider<Flock::BuildYourDeckConfiguration>>(),
            features, handlers),
        bus, TestLogger()};
};

TEST(BuildYourDeckFeatureUnlockTests, TheNinthBirdUnlocksTheFeatureOnceWithItsSource) {
    struct Case {
        bool guest;
        BirdUnlockSource source;
        FeatureUnlockSource expected;
    } cases[] = {{false, BirdUnlockSource::Arena, FeatureUnlockSource::SagaMap},
                 {true, BirdUnlockSource::FeatherMeter, FeatureUnlockSource::FeatherMeter},
                 {true, BirdUnlockSource::Background, FeatureUnlockSource::Background}};
    for (const Case& c : cases) {
        Tracking t;
        auto unlock = [&] {
            if (c.guest) {
                t.bus->Send(Player::Ports::Game::GuestBirdUnlockedEventArgs{nullptr, c.source});
            } else {
                t.bus->Send(Player::CardUnlockedEventArgs{MakeCard("DarEzid"), false, c.source});
            }
        };
        unlock();
        EXPECT_TRUE(t.features->unlocked.empty()) << "eight birds are not enough";
        t.birds->count = 9;
        unlock();
        // A third event with ten birds is still above the threshold, so the single entry expected
        // below shows that the unlock is not repeated.
        t.birds->count = 10;
        unlock();
        EXPECT_EQ(t.features->unlocked,
                  (std::vector<FeatureUnlock::FeatureUnlock>{FeatureUnlock::FeatureUnlock::BuildYourDeck}));
        EXPECT_EQ(t.features->sources, (std::vector<FeatureUnlockSource>{c.expected}));
    }
}

TEST(BuildYourDeckFeatureUnlockTests, AGameStartGuestGrantIsLoggedAndUnlocksNothingWhileTheSenderGoesOn) {
    ::TestSupport::ExpectLoggedErrors expected("Unable to convert GameStart to FeatureUnlockSource");
    Tracking t;
    // Nine birds are enough for an unlock, so the empty list below comes from the failed source
    // conversion and not from the count.
    t.birds->count = 9;
    EXPECT_NO_THROW(t.bus->Send(Player::Ports::Game::GuestBirdUnlockedEventArgs{nullptr, BirdUnlockSource::GameStart}));
    EXPECT_TRUE(t.features->unlocked.empty());
    EXPECT_EQ(expected.Count(), 1);
}

TEST(BuildYourDeckFeatureUnlockTests, TeardownRemovesBothHandlers) {
    Tracking t;
    // With the threshold already met, a handler left on the bus could still react. Both event
    // types are sent because they are registered separately.
    t.birds->count = 9;
    t.tracker.Teardown();
    t.bus->Send(Player::CardUnlockedEventArgs{MakeCard("Chili"), true, BirdUnlockSource::SagaMap});
    t.bus->Send(Player::Ports::Game::GuestBirdUnlockedEventArgs{nullptr, BirdUnlockSource::SagaMap});
    EXPECT_TRUE(t.features->unlocked.empty());
}

}  // namespace
}  // namespace Brask::Tezra::Cardgame::Testing
