/*
 * Checks the eligibility handler through its public call, with fakes in place of the event fetcher
 * and the unlock provider. A test fills the fixture's status, running events and unlocked
 * features, then asks about a kind. The fixture builds a new handler for each question, so changes
 * made between two expectations take effect; only the test about shared lists keeps one handler
 * across changes. Expected values sit on the edges of the rules: equal bounds, repeated ids,
 * different letter case and null lists.
 */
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

namespace LiveEventEligibilityTestsEv = GameServer::Common::Models::Events;
using LiveEventEligibilityTestsType = LiveEventEligibilityTestsEv::EventType;
using LiveEventEligibilityTestsFeature = FeatureUnlock::FeatureUnlock;

// Returns the events of `Running` that satisfy the given predicate, in insertion order, which lets
// a test decide which event of a kind comes first. The flag argument is ignored. Entries must not
// be null, because each one is dereferenced for the predicate.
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
    // The question is recorded before it is answered, so features found locked appear in `Asked`
    // too.
    bool IsFeatureAlreadyUnlocked(LiveEventEligibilityTestsFeature feature) override {
        Asked.push_back(feature);
        return Unlocked.contains(feature);
    }
    // Needed only to complete the interface; it changes nothing, and tests write to `Unlocked`
    // directly.
    bool SetFeatureUnlocked(LiveEventEligibilityTestsFeature, Player::FeatureUnlockSource) override { return false; }

    std::set<LiveEventEligibilityTestsFeature> Unlocked;
    std::vector<LiveEventEligibilityTestsFeature> Asked;
};

class LiveEventEligibilityHandlerTest : public ::testing::Test {
protected:
    // Adds a running event of the given kind with its own copy of the configuration. Events pile
    // up over a test, and for most kinds only the first one counts, so adding a second does not
    // replace the first. The kind and T are set independently, as on a real event, and have to fit
    // each other for the lookup to succeed.
    template <class T>
    void Run(LiveEventEligibilityTestsType type, T configuration) {
        auto event = std::make_shared<LiveEventEligibilityTestsEv::TypedEvent<T>>();
        event->Type = type;
        event->SetConfiguration(std::make_shared<T>(std::move(configuration)));
        m_fetcher->Running.push_back(event);
    }

    // Builds a handler from the current `Status` for this one question, so edits to numbers and
    // flags since the last call are seen as well.
    bool IsEligible(LiveEventEligibilityTestsType type) { return Handler().IsEligible(type); }
    LiveEventEligibilityHandler Handler() { return LiveEventEligibilityHandler(m_unlocks, m_fetcher, Status); }

    static PlayerStatus::IdList Ids(std::vector<std::string> ids) {
        return std::make_shared<std::vector<std::string>>(std::move(ids));
    }

    // Handed to each handler by value, which copies the numbers and flags but shares the lists.
    PlayerStatus Status;
    std::shared_ptr<LiveEventEligibilityTestsFetcher> m_fetcher = std::make_shared<LiveEventEligibilityTestsFetcher>();
    std::shared_ptr<LiveEventEligibilityTestsUnlocks> m_unlocks = std::make_shared<LiveEventEligibilityTestsUnlocks>();
};

TEST_F(LiveEventEligibilityHandlerTest, KindsWithoutRequirementAreEligibleAndConfiguredKindsNeedARunningEvent) {
    // This kind has no entry in the handler's table, so it passes without any event running.
    EXPECT_TRUE(IsEligible(LiveEventEligibilityTestsType::FeatherFrenzyEvent));
    // `Running` is empty here, so each of these fails at the configuration lookup, whatever the
    // player owns.
    for (LiveEventEligibilityTestsType type :
         {LiveEventEligibilityTestsType::BirdFever, LiveEventEligibilityTestsType::BracketTournament,
          LiveEventEligibilityTestsType::PickYourFlockEvent, LiveEventEligibilityTestsType::GameplaySingleBirdEvent,
          LiveEventEligibilityTestsType::TOFCostumeEvent, LiveEventEligibilityTestsType::PowerGrind}) {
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
    // With one owned and one guest bird the matches are 1 + 1 of 2, then 1 of 2, then 1 of 2
    // because the repeated id counts once while the list length stays 2, and last 0 of 1 because
    // letter case matters.
    for (const Case& c : {Case{{"DarEzid", "VudariZizu"}, true}, Case{{"DarEzid", "RadirEvar"}, false},
                          Case{{"DarEzid", "DarEzid"}, false}, Case{{"darezid"}, false}}) {
        // Without this the first case's event would stay in front and answer for all the later
        // cases.
        m_fetcher->Running.clear();
        LiveEventEligibilityTestsEv::BirdFeverEventConfiguration configuration;
        configuration.BirdIdentifiers = c.birds;
        Run(LiveEventEligibilityTestsType::BirdFever, configuration);
        EXPECT_EQ(IsEligible(LiveEventEligibilityTestsType::BirdFever), c.eligible)
            << ::testing::PrintToString(c.birds);
    }
}

TEST_F(LiveEventEligibilityHandlerTest, BracketTournamentNeedsTheMinimumFlockPowerOfTheFirstRunningEvent) {
    LiveEventEligibilityTestsEv::BracketTournamentEventConfiguration first;
    first.MinRequiredFlockPower = 500;
    LiveEventEligibilityTestsEv::BracketTournamentEventConfiguration second;
    second.MinRequiredFlockPower = 100;
    Run(LiveEventEligibilityTestsType::BracketTournament, first);
    Run(LiveEventEligibilityTestsType::BracketTournament, second);
    // Exactly the first event's minimum, which shows that the bound is inclusive.
    Status.FlockPower = 500;
    EXPECT_TRUE(IsEligible(LiveEventEligibilityTestsType::BracketTournament));
    // 499 would satisfy the second event's minimum of 100, so false proves that only the first
    // event is read.
    Status.FlockPower = 499;
    EXPECT_FALSE(IsEligible(LiveEventEligibilityTestsType::BracketTournament));
}

TEST_F(LiveEventEligibilityHandlerTest, PickYourFlockCountsOwnedAndGuestBirds) {
    LiveEventEligibilityTestsEv::PickYourFlockEventConfiguration configuration;
    configuration.BirdCount = 5;
    Run(LiveEventEligibilityTestsType::PickYourFlockEvent, configuration);
    Status.BirdsIds = Ids({"A", "B", "C"});
    Status.GuestBirdsId = Ids({"D", "E"});
    // Three owned and two guest birds make 5, just the count asked for.
    EXPECT_TRUE(IsEligible(LiveEventEligibilityTestsType::PickYourFlockEvent));
    // Replaces the list, leaving 3 + 1 = 4, one short. The new handler made by the next call picks
    // up the new pointer.
    Status.GuestBirdsId = Ids({"D"});
    EXPECT_FALSE(IsEligible(LiveEventEligibilityTestsType::PickYourFlockEvent));
}

TEST_F(LiveEventEligibilityHandlerTest, SingleBirdKindsReadOnlyTheirOwnKindsEvent) {
    // The bird is a guest only, so the first expectation also shows that a guest bird satisfies a
    // single-bird requirement.
    Status.GuestBirdsId = Ids({"PinkBird"});
    LiveEventEligibilityTestsEv::GamePlayFeatherMeterEventConfiguration meter;
    meter.BirdIdentifier = "PinkBird";
    Run(LiveEventEligibilityTestsType::GamePlayFeatherMeter, meter);
    // The meter's configuration is a single-bird configuration too, but not of that kind.
    EXPECT_TRUE(IsEligible(LiveEventEligibilityTestsType::GamePlayFeatherMeter));
    // The bird is available, but no event of this kind runs; the feather-meter event must not
    // stand in for it.
    EXPECT_FALSE(IsEligible(LiveEventEligibilityTestsType::GameplaySingleBirdEvent));

    LiveEventEligibilityTestsEv::GameplayGoldenPigEventConfiguration pig;
    // Differs from the guest bird's id only in letter case, so the event is found and the
    // comparison is what fails.
    pig.BirdIdentifier = "pinkbird";
    Run(LiveEventEligibilityTestsType::GameplayGoldenPigEvent, pig);
    EXPECT_FALSE(IsEligible(LiveEventEligibilityTestsType::GameplayGoldenPigEvent));
}

TEST_F(LiveEventEligibilityHandlerTest, PowerGrindLooksAtEveryRunningEvent) {
    LiveEventEligibilityTestsEv::PowerGrindEventConfiguration high;
    high.MinimumSagaLevel = 40;
    LiveEventEligibilityTestsEv::PowerGrindEventConfiguration low;
    low.MinimumSagaLevel = 30;
    Run(LiveEventEligibilityTestsType::PowerGrind, high);
    Status.LastLevelUnlocked = 30;
    // Level 30 is below the 40 of the only running event.
    EXPECT_FALSE(IsEligible(LiveEventEligibilityTestsType::PowerGrind));
    Run(LiveEventEligibilityTestsType::PowerGrind, low);
    // The event added second asks for 30. The first still fails, so true means that the search
    // went on past it.
    EXPECT_TRUE(IsEligible(LiveEventEligibilityTestsType::PowerGrind));
    // One below the lower of the two minimums, so both events turn the player down.
    Status.LastLevelUnlocked = 29;
    EXPECT_FALSE(IsEligible(LiveEventEligibilityTestsType::PowerGrind));
}

TEST_F(LiveEventEligibilityHandlerTest, TowerHatSetKindsNeedTheEventTheTowerAndTheHatSet) {
    // The same set twice, as when two parts of it are owned; the repeat must not disturb the
    // match.
    Status.HatSetsIds = Ids({"PirateSet", "PirateSet"});
    LiveEventEligibilityTestsEv::TOFCostumeEventConfiguration tof;
    tof.SetHatSetId("PirateSet");
    Run(LiveEventEligibilityTestsType::TOFCostumeEvent, tof);
    // The event runs and the hat set is owned, so the locked feature alone causes the false.
    EXPECT_FALSE(IsEligible(LiveEventEligibilityTestsType::TOFCostumeEvent));
    // One entry shows that the feature was asked about once, after the event was found.
    EXPECT_THAT(m_unlocks->Asked, ::testing::ElementsAre(LiveEventEligibilityTestsFeature::RezidEdUrereru));

    m_unlocks->Unlocked.insert(LiveEventEligibilityTestsFeature::RezidEdUrereru);
    EXPECT_TRUE(IsEligible(LiveEventEligibilityTestsType::TOFCostumeEvent));

    LiveEventEligibilityTestsEv::GameplayTOFEvolutionEventConfiguration evolution;
    // The event runs and the feature is now unlocked, which leaves the missing hat set as the only
    // reason for false.
    evolution.SetHatSetId("KnightSet");
    Run(LiveEventEligibilityTestsType::GameplayTOFEvolutionEvent, evolution);
    EXPECT_FALSE(IsEligible(LiveEventEligibilityTestsType::GameplayTOFEvolutionEvent));
    // Without a running event the tower is not asked.
    m_unlocks->Asked.clear();
    EXPECT_FALSE(IsEligible(LiveEventEligibilityTestsType::GameplayTOFCostumeEvent));
    EXPECT_TRUE(m_unlocks->Asked.empty());
}

TEST_F(LiveEventEligibilityHandlerTest, EachHatSetKindReadsTheHatSetOfItsOwnKindsEvent) {
    // Unlocked from the start, so that only the hat sets can decide the results below.
    m_unlocks->Unlocked.insert(LiveEventEligibilityTestsFeature::RezidEdUrereru);
    Status.HatSetsIds = Ids({"CostumeSet", "TowerSet", "EvolutionSet"});
    LiveEventEligibilityTestsEv::GameplayCostumeEventConfiguration costume;
    costume.SetHatSetId("CostumeSet");
    Run(LiveEventEligibilityTestsType::GameplayCostumeEvent, costume);
    LiveEventEligibilityTestsEv::GameplayTOFCostumeEventConfiguration tower;
    tower.SetHatSetId("TowerSet");
    Run(LiveEventEligibilityTestsType::GameplayTOFCostumeEvent, tower);
    LiveEventEligibilityTestsEv::GameplayTOFEvolutionEventConfiguration evolution;
    evolution.SetHatSetId("EvolutionSet");
    Run(LiveEventEligibilityTestsType::GameplayTOFEvolutionEvent, evolution);

    // Every set is owned and every event names a different one; the next step tells whether each
    // kind reads its own.
    for (LiveEventEligibilityTestsType type :
         {LiveEventEligibilityTestsType::GameplayCostumeEvent, LiveEventEligibilityTestsType::GameplayTOFCostumeEvent,
          LiveEventEligibilityTestsType::GameplayTOFEvolutionEvent}) {
        EXPECT_TRUE(IsEligible(type)) << ToString(type);
    }
    // Owning one kind's hat set says nothing about another kind's event.
    Status.HatSetsIds->erase(Status.HatSetsIds->begin());
    EXPECT_FALSE(IsEligible(LiveEventEligibilityTestsType::GameplayCostumeEvent));
    EXPECT_TRUE(IsEligible(LiveEventEligibilityTestsType::GameplayTOFCostumeEvent));
}

TEST_F(LiveEventEligibilityHandlerTest, FeatureListsStopAtTheFirstLockedFeature) {
    m_unlocks->Unlocked = {LiveEventEligibilityTestsFeature::DailyChallenge};
    // The first feature of the list is unlocked and the second locked, so the list as a whole
    // fails, while the kind below needs only the first.
    EXPECT_FALSE(IsEligible(LiveEventEligibilityTestsType::CurrencyEvent));
    EXPECT_TRUE(IsEligible(LiveEventEligibilityTestsType::GruntharEvent));
    m_unlocks->Unlocked = {LiveEventEligibilityTestsFeature::RezidEdUrereru};
    // Drops the questions recorded by the two calls above, so that the list checked below comes
    // from a single call.
    m_unlocks->Asked.clear();
    EXPECT_FALSE(IsEligible(LiveEventEligibilityTestsType::CurrencyEvent));
    // The locked feature comes first this time; the unlocked second one is not asked about.
    EXPECT_THAT(m_unlocks->Asked, ::testing::ElementsAre(LiveEventEligibilityTestsFeature::DailyChallenge));
    m_unlocks->Unlocked = {LiveEventEligibilityTestsFeature::DailyChallenge,
                           LiveEventEligibilityTestsFeature::RezidEdUrereru};
    EXPECT_TRUE(IsEligible(LiveEventEligibilityTestsType::CurrencyEvent));
    EXPECT_TRUE(IsEligible(LiveEventEligibilityTestsType::TowerMania));
    // Neither `Arena` nor `AquilorsBootcamp` is in the unlocked set, so these two single-feature
    // kinds fail.
    EXPECT_FALSE(IsEligible(LiveEventEligibilityTestsType::ArenaCoinRush));
    EXPECT_FALSE(IsEligible(LiveEventEligibilityTestsType::AQBCoinRushEvent));
}

TEST_F(LiveEventEligibilityHandlerTest, StatusListsAreSharedWhileItsFlagsAreTakenAtConstruction) {
    // Kept for the whole test, unlike the handlers made by the fixture's IsEligible, so that
    // changes after construction can be observed.
    LiveEventEligibilityHandler handler = Handler();
    EXPECT_FALSE(handler.IsEligible(LiveEventEligibilityTestsType::ExtraBirdChallenge));
    // Changes the vector that the handler's copies point to, so they see the new bird. The flag
    // set next lives in `Status` alone.
    Status.GuestBirdsId->push_back("PinkBird");
    Status.HasHatchlingHatched = true;
    EXPECT_TRUE(handler.IsEligible(LiveEventEligibilityTestsType::ExtraBirdChallenge));
    EXPECT_TRUE(handler.IsEligible(LiveEventEligibilityTestsType::GameplayGuestBirdsEvent));
    // The kept handler still holds the flag as it was, false; the line below asks a new handler,
    // which copied it as true.
    EXPECT_FALSE(handler.IsEligible(LiveEventEligibilityTestsType::HatchlingFever));
    EXPECT_TRUE(IsEligible(LiveEventEligibilityTestsType::HatchlingFever));
}

TEST_F(LiveEventEligibilityHandlerTest, NullStatusListsReadAsEmpty) {
    Status.BirdsIds = nullptr;
    Status.GuestBirdsId = nullptr;
    LiveEventEligibilityTestsEv::PickYourFlockEventConfiguration configuration;
    // With a count of 0 the two null lists give 0 >= 0, which is true; the check has to treat them
    // as empty and not dereference them.
    configuration.BirdCount = 0;
    Run(LiveEventEligibilityTestsType::PickYourFlockEvent, configuration);
    EXPECT_TRUE(IsEligible(LiveEventEligibilityTestsType::PickYourFlockEvent));
    // An empty guest list means not eligible, and a null one has to give the same answer.
    EXPECT_FALSE(IsEligible(LiveEventEligibilityTestsType::ExtraBirdChallenge));
}

}  // namespace
}  // namespace Brask::Tezra::Events
