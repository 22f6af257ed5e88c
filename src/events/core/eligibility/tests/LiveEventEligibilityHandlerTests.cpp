#include "events/core/eligibility/LiveEventEligibilityHandler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/deck/ports/social/FeatureUnlocks.h"
#include "rewards/ports/events/EventServices.h"
#include "server/model/events/EventConfigurations.h"
#include "server/model/events/GameplayEventConfigurations.h"
#include "server/model/events/PowerGrindEventConfiguration.h"
#include "server/model/events/bracket_tournament/BracketTournamentEventConfiguration.h"

namespace Brask::Tezra::Events {
namespace {

namespace Ev = GameServer::Common::Models::Events;
using Ev::EventType;
using Feature = FeatureUnlock::FeatureUnlock;

class LiveEventEligibilityTestsFetcher final : public IEventFetcher {
public:
    std::vector<LiveEventPtr> Running;

protected:
    std::vector<LiveEventPtr> GetRunningEventsWhere(const std::function<bool(const LiveEvent&)>& isOfType,
                                                    bool) override {
        std::vector<LiveEventPtr> matching;
        for (const auto& event : Running)
            if (isOfType(*event)) matching.push_back(event);
        return matching;
    }
};

// Records every feature it is asked about, in order.
class LiveEventEligibilityTestsUnlocks final : public Saga::IFeatureUnlockData {
public:
    bool IsFeatureAlreadyUnlocked(Feature feature) override {
        Asked.push_back(feature);
        return Unlocked.contains(feature);
    }
    bool SetFeatureUnlocked(Feature, Player::FeatureUnlockSource) override { return false; }

    std::set<Feature> Unlocked;
    std::vector<Feature> Asked;
};

class LiveEventEligibilityHandlerTest : public ::testing::Test {
protected:
    template <class T>
    void Run(EventType type, T configuration) {
        auto event = std::make_shared<Ev::TypedEvent<T>>();
        event->Type = type;
        event->SetConfiguration(std::make_shared<T>(std::move(configuration)));
        m_fetcher->Running.push_back(event);
    }

    bool IsEligible(EventType type) { return Handler().IsEligible(type); }
    LiveEventEligibilityHandler Handler() { return LiveEventEligibilityHandler(m_unlocks, m_fetcher, Status); }

    static PlayerStatus::IdList Ids(std::vector<std::string> ids) {
        return std::make_shared<std::vector<std::string>>(std::move(ids));
    }

    PlayerStatus Status;
    std::shared_ptr<LiveEventEligibilityTestsFetcher> m_fetcher = std::make_shared<LiveEventEligibilityTestsFetcher>();
    std::shared_ptr<LiveEventEligibilityTestsUnlocks> m_unlocks = std::make_shared<LiveEventEligibilityTestsUnlocks>();
};

TEST_F(LiveEventEligibilityHandlerTest, KindsWithoutRequirementAreEligibleAndConfiguredKindsNeedARunningEvent) {
    EXPECT_TRUE(IsEligible(EventType::FeatherFrenzyEvent));
    for (EventType type : {EventType::BirdFever, EventType::BracketTournament, EventType::PickYourFlockEvent,
                           EventType::GameplaySingleBirdEvent, EventType::TOFCostumeEvent, EventType::PowerGrind}) {
        EXPECT_FALSE(IsEligible(type)) << ToString(type);
    }
}

TEST_F(LiveEventEligibilityHandlerTest, BirdFeverCountsDistinctOwnedAndGuestBirds) {
    Status.BirdsIds = Ids({"DarEzid"});
    Status.GuestBirdsId = Ids({"VudariZizu"});
    struct Case {
        std::vector<std::string> birds;
        bool eligible;
    };
    for (const Case& c : {Case{{"DarEzid", "VudariZizu"}, true}, Case{{"DarEzid", "RadirEvar"}, false},
                          Case{{"DarEzid", "DarEzid"}, false}, Case{{"darezid"}, false}}) {
        m_fetcher->Running.clear();
        Ev::BirdFeverEventConfiguration configuration;
        configuration.BirdIdentifiers = c.birds;
        Run(EventType::BirdFever, configuration);
        EXPECT_EQ(IsEligible(EventType::BirdFever), c.eligible) << ::testing::PrintToString(c.birds);
    }
}

TEST_F(LiveEventEligibilityHandlerTest, BracketTournamentNeedsTheMinimumFlockPowerOfTheFirstRunningEvent) {
    Ev::BracketTournamentEventConfiguration first;
    first.MinRequiredFlockPower = 500;
    Ev::BracketTournamentEventConfiguration second;
    second.MinRequiredFlockPower = 100;
    Run(EventType::BracketTournament, first);
    Run(EventType::BracketTournament, second);
    Status.FlockPower = 500;
    EXPECT_TRUE(IsEligible(EventType::BracketTournament));
    Status.FlockPower = 499;
    EXPECT_FALSE(IsEligible(EventType::BracketTournament));
}

TEST_F(LiveEventEligibilityHandlerTest, PickYourFlockCountsOwnedAndGuestBirds) {
    Ev::PickYourFlockEventConfiguration configuration;
    configuration.BirdCount = 5;
    Run(EventType::PickYourFlockEvent, configuration);
    Status.BirdsIds = Ids({"A", "B", "C"});
    Status.GuestBirdsId = Ids({"D", "E"});
    EXPECT_TRUE(IsEligible(EventType::PickYourFlockEvent));
    Status.GuestBirdsId = Ids({"D"});
    EXPECT_FALSE(IsEligible(EventType::PickYourFlockEvent));
}

TEST_F(LiveEventEligibilityHandlerTest, SingleBirdKindsReadOnlyTheirOwnKindsEvent) {
    Status.GuestBirdsId = Ids({"PinkBird"});
    Ev::GamePlayFeatherMeterEventConfiguration meter;
    meter.BirdIdentifier = "PinkBird";
    Run(EventType::GamePlayFeatherMeter, meter);
    // The meter's configuration is a single-bird configuration too, but not of that kind.
    EXPECT_TRUE(IsEligible(EventType::GamePlayFeatherMeter));
    EXPECT_FALSE(IsEligible(EventType::GameplaySingleBirdEvent));

    Ev::GameplayGoldenPigEventConfiguration pig;
    pig.BirdIdentifier = "pinkbird";
    Run(EventType::GameplayGoldenPigEvent, pig);
    EXPECT_FALSE(IsEligible(EventType::GameplayGoldenPigEvent));
}

TEST_F(LiveEventEligibilityHandlerTest, PowerGrindLooksAtEveryRunningEvent) {
    Ev::PowerGrindEventConfiguration high;
    high.MinimumSagaLevel = 40;
    Ev::PowerGrindEventConfiguration low;
    low.MinimumSagaLevel = 30;
    Run(EventType::PowerGrind, high);
    Status.LastLevelUnlocked = 30;
    EXPECT_FALSE(IsEligible(EventType::PowerGrind));
    Run(EventType::PowerGrind, low);
    EXPECT_TRUE(IsEligible(EventType::PowerGrind));
    Status.LastLevelUnlocked = 29;
    EXPECT_FALSE(IsEligible(EventType::PowerGrind));
}

TEST_F(LiveEventEligibilityHandlerTest, TowerHatSetKindsNeedTheEventTheTowerAndTheHatSet) {
    Status.HatSetsIds = Ids({"PirateSet", "PirateSet"});
    Ev::TOFCostumeEventConfiguration tof;
    tof.SetHatSetId("PirateSet");
    Run(EventType::TOFCostumeEvent, tof);
    EXPECT_FALSE(IsEligible(EventType::TOFCostumeEvent));
    EXPECT_THAT(m_unlocks->Asked, ::testing::ElementsAre(Feature::RezidEdUrereru));

    m_unlocks->Unlocked.insert(Feature::RezidEdUrereru);
    EXPECT_TRUE(IsEligible(EventType::TOFCostumeEvent));

    Ev::GameplayTOFEvolutionEventConfiguration evolution;
    evolution.SetHatSetId("KnightSet");
    Run(EventType::GameplayTOFEvolutionEvent, evolution);
    EXPECT_FALSE(IsEligible(EventType::GameplayTOFEvolutionEvent));
    // Without a running event the tower is not asked.
    m_unlocks->Asked.clear();
    EXPECT_FALSE(IsEligible(EventType::GameplayTOFCostumeEvent));
    EXPECT_TRUE(m_unlocks->Asked.empty());
}

TEST_F(LiveEventEligibilityHandlerTest, FeatureListsStopAtTheFirstLockedFeature) {
    m_unlocks->Unlocked = {Feature::DailyChallenge};
    EXPECT_FALSE(IsEligible(EventType::CurrencyEvent));
    EXPECT_TRUE(IsEligible(EventType::GruntharEvent));
    m_unlocks->Unlocked = {Feature::RezidEdUrereru};
    m_unlocks->Asked.clear();
    EXPECT_FALSE(IsEligible(EventType::CurrencyEvent));
    EXPECT_THAT(m_unlocks->Asked, ::testing::ElementsAre(Feature::DailyChallenge));
    m_unlocks->Unlocked = {Feature::DailyChallenge, Feature::RezidEdUrereru};
    EXPECT_TRUE(IsEligible(EventType::CurrencyEvent));
    EXPECT_TRUE(IsEligible(EventType::TowerMania));
    EXPECT_FALSE(IsEligible(EventType::ArenaCoinRush));
    EXPECT_FALSE(IsEligible(EventType::AQBCoinRushEvent));
}

TEST_F(LiveEventEligibilityHandlerTest, StatusListsAreSharedWhileItsFlagsAreTakenAtConstruction) {
    LiveEventEligibilityHandler handler = Handler();
    EXPECT_FALSE(handler.IsEligible(EventType::ExtraBirdChallenge));
    Status.GuestBirdsId->push_back("PinkBird");
    Status.HasHatchlingHatched = true;
    EXPECT_TRUE(handler.IsEligible(EventType::ExtraBirdChallenge));
    EXPECT_TRUE(handler.IsEligible(EventType::GameplayGuestBirdsEvent));
    EXPECT_FALSE(handler.IsEligible(EventType::HatchlingFever));
    EXPECT_TRUE(IsEligible(EventType::HatchlingFever));
}

TEST_F(LiveEventEligibilityHandlerTest, NullStatusListsReadAsEmpty) {
    Status.BirdsIds = nullptr;
    Status.GuestBirdsId = nullptr;
    Ev::PickYourFlockEventConfiguration configuration;
    configuration.BirdCount = 0;
    Run(EventType::PickYourFlockEvent, configuration);
    EXPECT_TRUE(IsEligible(EventType::PickYourFlockEvent));
    EXPECT_FALSE(IsEligible(EventType::ExtraBirdChallenge));
}

}  // namespace
}  // namespace Brask::Tezra::Events
