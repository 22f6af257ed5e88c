/*
 * Checks the meter by sending events on the bus and comparing progress, limit and recorded
 * announcements. The fixture wires a fake room, run and dealer together and starts recording
 * before a logic exists; a test then makes a logic, opens throws with Throw, sets the multiplier
 * with Hit and adds points with Destroy. At a multiplier of 1 a block is worth 1000 points, so 70
 * blocks fill the default limit. Further tests cover the static help functions, the component's
 * ownership of its logic and the choice of configuration.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/birds/ShootableEvents.h"
#include "game/birds/tests/BirdTestSupport.h"
#include "game/deck/dealers/CardDealer.h"
#include "game/deck/tests/DeckTestSupport.h"
#include "game/level/LevelDefinitions.h"
#include "game/level/Objective.h"
#include "game/orchestration/getbirdback/GetBirdBack.h"
#include "game/orchestration/getbirdback/GetBirdBackEvents.h"
#include "game/orchestration/modifiers/RunModifiers.h"
#include "game/run/DestructibleEvents.h"
#include "game/run/RoomEvents.h"
#include "game/run/RunEvents.h"
#include "game/run/ScoreEvents.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/PlayerStateViews.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Run::Testing {
namespace {

// The values are positional and must follow the record's member order. The tests build on one bird
// back per throw, a limit of 70000 and a growth factor of 2.
Configuration::GetBirdBackConfig Defaults() { return {false, true, false, 2.0f, 70000, 0.1f, true, 0}; }

// Its fields are public so that a test can change the room's answers between two events.
class FillRoom final : public FakeRoom {
public:
    float fill = 0.0f;
    Tezra::Run::RoomState state = Tezra::Run::RoomState::Running;
    float DestructometerFillOnCompletingRoom() const override { return fill; }
    Tezra::Run::RoomState RoomState() const override { return state; }
};

class MeterRun final : public FakeRun {
public:
    IRoom* room = nullptr;
    bool lastRoom = false;
    bool outOfCards = false;
    bool constantLimits = false;
    IRoom* CurrentRoom() const override { return room; }
    bool IsAtLastRoom() const override { return lastRoom; }
    bool IsOutOfCards() const override { return outOfCards; }
    void SetIsUsingConstantDestructoMeterLimits(bool value) override { constantLimits = value; }
};

struct PrimaryObjective final : IObjective {
    bool primary = true;
    bool IsPrimary() const override { return primary; }
};

class GetBirdBackTest : public BirdTest {
protected:
    GetBirdBackTest() {
        meterRun.room = &fillRoom;
        meterRun.Dealer = dealer.get();
        progress = Record<GetBirdBackProgressEventArgs>();
        birdsBack = Record<GotBirdBackEventArgs>();
        summed = Record<GetBirdBackSummedProgressEventArgs>();
    }

    // The run multiplier is lowered from its default of 6 to 1 to keep the arithmetic in whole
    // thousands. It matters from the next Hit; until then the logic uses its initial factor of 1.
    // When a test assigns a second logic over the first, the new one registers before the old one
    // is destroyed, but no event is sent in that time.
    std::unique_ptr<GetBirdBackLogic> Make(Configuration::GetBirdBackConfig config = Defaults(), bool help = false) {
        auto logic = std::make_unique<GetBirdBackLogic>(config, &meterRun, nullptr, bus, help);
        logic->RunGetBirdBackMultiplier = 1.0f;
        return logic;
    }
    void Destroy(int32_t blocks) {
        for (int32_t i = 0; i < blocks; ++i) bus->Send(DestructibleDiedEventArgs{});
    }
    // Without a shootable this only marks the start of a throw: it clears the filled flag and
    // stores the current fraction, leaving the multiplier alone.
    void Throw() { bus->Send(ShootableFiredEventArgs{}); }
    // A bird's first damaging impact: from now on its destructions count with the run's multiplier.
    void Hit() {
        ShootableImpactEventArgs impact;
        impact.Shootable = MakeBird();
        impact.IsFirstImpactWithDamageCollider = true;
        bus->Send(impact);
    }
    // AttemptBirdBack redraws only from a non-empty discard pile, so a test that expects a card
    // calls this first.
    void Discard(int32_t cards) {
        std::vector<std::shared_ptr<Cards::Card>> discard;
        for (int32_t i = 0; i < cards; ++i) discard.push_back(Cardgame::Testing::MakeCard("DarEzid"));
        dealer->Initialize({}, discard, 3, &meterRun);
    }

    MeterRun meterRun;
    FillRoom fillRoom;
    std::unique_ptr<Cardgame::ShuffleCardDealer> dealer =
        std::make_unique<Cardgame::ShuffleCardDealer>(bus.get(), nullptr);
    std::shared_ptr<std::vector<GetBirdBackProgressEventArgs>> progress;
    std::shared_ptr<std::vector<GotBirdBackEventArgs>> birdsBack;
    std::shared_ptr<std::vector<GetBirdBackSummedProgressEventArgs>> summed;
};

TEST_F(GetBirdBackTest, TheFirstBirdBackNeedsTheLimitAndTheNextTwiceAsMuch) {
    Discard(3);
    auto flairs = Record<FlairEventArgs>();
    auto logic = Make();
    logic->RunGetBirdBackMultiplier = 6.0f;
    Throw();
    Hit();
    Destroy(1);
    EXPECT_EQ(logic->GetBirdBackProgress, 6000);  // floor(1000 x 1 x 6)
    // Changed before the next Hit, since the multiplier is read at the impact.
    logic->RunGetBirdBackMultiplier = 1.0f;
    Throw();
    Hit();
    // 6000 + 63 x 1000 = 69000, one block short.
    Destroy(63);
    EXPECT_TRUE(birdsBack->empty());
    Destroy(1);  // 70000
    ASSERT_EQ(birdsBack->size(), 1u);
    ASSERT_TRUE(birdsBack->front().RedrawnCard);
    EXPECT_EQ(birdsBack->front().RedrawnCard->CardTemplateIdentifier(), "DarEzid");
    ASSERT_EQ(flairs->size(), 1u);
    EXPECT_EQ(flairs->front().Type, FlairType::GotBirdBack);
    EXPECT_FLOAT_EQ(flairs->front().Delay, 1.0f);
    EXPECT_EQ(logic->GetBirdBackProgress, 0);
    EXPECT_EQ(logic->GetBirdBackLimit, 140000);
    EXPECT_FLOAT_EQ(progress->back().FractionComplete, 0.0f);

    // A new throw clears the filled flag; otherwise blocks would stop counting once the fraction
    // passed 6000/70000, where the last throw began.
    Throw();
    Destroy(139);
    EXPECT_EQ(birdsBack->size(), 1u);
    Destroy(1);
    EXPECT_EQ(birdsBack->size(), 2u);
    EXPECT_EQ(logic->GetBirdBackLimit, 280000);
}

TEST_F(GetBirdBackTest, ABlockCountsWithTheDestructometerFactorOfTheBirdsCardLevel) {
    Flock::CardsConfiguration levels;
    levels.CardLevelDescriptions = {{1, 0, 1.0f}, {2, 100, 2.2f}, {3, 350, 2.5f}};
    auto logic = Make();
    logic->RunGetBirdBackMultiplier = 6.0f;
    struct Case {
        int32_t maximumLevel;
        int32_t tokens;
        bool withCard;
        int32_t points;  // floor(1000 x card factor x 6)
    };
    // With 100 tokens the factor is 2.2, so 1000 x 2.2 x 6 = 13200; without a card the factor is 1
    // and the run multiplier alone gives 6000.
    for (const Case& c : std::vector<Case>{{1, 0, true, 6000},
                                           {5, 100, true, 13200},
                                           {5, 350, true, 15000},
                                           {60, 350, true, 15000},
                                           {52, 100350, true, 15600},  // level 52: 2.5 + 2 x 0.05
                                           {5, 350, false, 6000}}) {
        ShootableImpactEventArgs impact;
        impact.Shootable = MakeBird();
        if (c.withCard) {
            impact.Shootable->Card =
                std::make_shared<Cards::Card>(Cardgame::Testing::MakeTemplate("DarEzid", Cardgame::Testing::Kind::Bird),
                                              c.maximumLevel, c.tokens, &levels);
        }
        impact.IsFirstImpactWithDamageCollider = true;
        bus->Send(impact);
        const int32_t before = logic->GetBirdBackProgress;
        Destroy(1);
        // The factors are multiplied in single precision and the points are floored, so a result
        // may land one below the exact product.
        EXPECT_NEAR(logic->GetBirdBackProgress - before, c.points, 1) << c.maximumLevel << " " << c.tokens;
        // Emptied after each case: the six cases add up to 70800, which would fill the meter in
        // the last one and reset it in the middle of the measurement.
        logic->GetBirdBackProgress = 0;
    }
}

TEST_F(GetBirdBackTest, AFullMeterWithinAThrowRefillsOnlyUpToTheFractionTheThrowBeganWith) {
    Discard(3);
    auto logic = Make();
    // No Hit is needed, as the multiplier starts at 1: 35 x 1000 of 70000.
    Destroy(35);  // half full before the throw
    Throw();      // the throw begins at 0.5
    Destroy(35);
    ASSERT_EQ(birdsBack->size(), 1u);
    // The new limit is 140000: 0.5 of it is 70000 points.
    Destroy(70);
    EXPECT_EQ(logic->GetBirdBackProgress, 70000);
    // The first of the five is accepted because 70000 of 140000 equals the starting fraction and
    // does not exceed it; the other four are refused at 71000.
    Destroy(5);  // past the fraction: no longer counted
    EXPECT_EQ(logic->GetBirdBackProgress, 71000);
    EXPECT_EQ(birdsBack->size(), 1u);

    auto strict = Configuration::GetBirdBackConfig(Defaults());
    strict.PreventProgressOnSecondBirdBack = true;
    logic = Make(strict);
    Throw();
    Destroy(70);
    // The strict option refuses these at once, though the emptied meter stands exactly at the
    // throw's starting fraction of 0.
    Destroy(3);
    EXPECT_EQ(logic->GetBirdBackProgress, 0);  // nothing more in this throw
    // The refusal lasts until the next throw clears the flag.
    Throw();
    Destroy(3);
    EXPECT_EQ(logic->GetBirdBackProgress, 3000);
}

TEST_F(GetBirdBackTest, AnOverfillRaisesTheSumByExactlyOneAndAnEmptyPileStillGrowsTheLimit) {
    // Discard is not called, so the fill finds no card to redraw.
    auto logic = Make();
    logic->RunGetBirdBackMultiplier = 50.0f;  // 50000 per block
    Throw();
    Hit();
    Destroy(1);
    const float before = logic->SummedBirdBackProgress();
    // 100000 points against 70000: the sum takes just the 20000 that still fitted, and the 30000
    // left over are lost.
    Destroy(1);
    EXPECT_NEAR(logic->SummedBirdBackProgress(), 1.0f, 1e-6f);
    EXPECT_NEAR(logic->SummedBirdBackProgress() - before, 20000.0f / 70000.0f, 1e-6f);
    EXPECT_TRUE(birdsBack->empty());  // nothing on the discard pile
    EXPECT_EQ(logic->GetBirdBackProgress, 0);
    EXPECT_EQ(logic->GetBirdBackLimit, 140000);
}

TEST_F(GetBirdBackTest, WhileDisabledNothingIsGivenAndFractionsAboveOneAreReported) {
    Discard(3);
    auto logic = Make();
    bus->Send(GameStates::DisableDestructoMeterEvent{});
    EXPECT_TRUE(logic->IsDisabled);
    Throw();
    // All 71 count in one throw, because a disabled meter returns before it sets the filled flag.
    Destroy(71);
    EXPECT_TRUE(birdsBack->empty());
    EXPECT_EQ(logic->GetBirdBackProgress, 71000);
    EXPECT_EQ(logic->GetBirdBackLimit, 70000);
    EXPECT_GT(progress->back().FractionComplete, 1.0f);
    // The 71st block finds no room left and adds 0; the tolerance covers the rounding of 70 float
    // additions.
    EXPECT_NEAR(logic->SummedBirdBackProgress(), 1.0f, 1e-4f);  // no more than one full meter
}

TEST_F(GetBirdBackTest, APrimaryObjectiveSetsTheRoomsFillAndAFullOneGivesABirdBack) {
    Discard(1);
    auto logic = Make();
    PrimaryObjective primary;
    PrimaryObjective secondary;
    secondary.primary = false;
    fillRoom.fill = 0.5f;
    bus->Send(RoomObjectiveCompletedEventArgs{&secondary, &fillRoom});
    EXPECT_EQ(logic->GetBirdBackProgress, 0);
    bus->Send(RoomObjectiveCompletedEventArgs{&primary, &fillRoom});
    EXPECT_EQ(logic->GetBirdBackProgress, 35000);
    EXPECT_FLOAT_EQ(summed->back().Progress, 0.5f);
    // Negative leaves the meter alone, whereas 0 would empty it.
    fillRoom.fill = -1.0f;
    bus->Send(RoomObjectiveCompletedEventArgs{&primary, &fillRoom});
    EXPECT_EQ(logic->GetBirdBackProgress, 35000);
    fillRoom.fill = 1.0f;
    bus->Send(RoomObjectiveCompletedEventArgs{&primary, &fillRoom});
    EXPECT_EQ(birdsBack->size(), 1u);
    EXPECT_EQ(logic->GetBirdBackLimit, 140000);

    // Halves round to even: 0.5 of 3 is 1.5, which gives 2; 0.5 of 5 gives 2.
    auto tiny = Configuration::GetBirdBackConfig(Defaults());
    // The results stay under their limits, so no bird back resets them before the check. Rounding
    // halves away from zero would give 3 for the limit of 5.
    for (auto [limit, expected] : std::vector<std::pair<int32_t, int32_t>>{{3, 2}, {5, 2}}) {
        tiny.GetBirdBackLimit = limit;
        logic = Make(tiny);
        fillRoom.fill = 0.5f;
        bus->Send(RoomObjectiveCompletedEventArgs{&primary, &fillRoom});
        EXPECT_EQ(logic->GetBirdBackProgress, expected) << limit;
    }
}

TEST_F(GetBirdBackTest, TheLastRoomCompletedCountsNothingAndAnInvalidLimitFallsBack) {
    auto logic = Make();
    // Both conditions are needed: the last room still counts points until it is completed.
    meterRun.lastRoom = true;
    fillRoom.state = Tezra::Run::RoomState::Completed;
    Destroy(2);
    EXPECT_EQ(logic->GetBirdBackProgress, 0);

    ::TestSupport::ExpectLoggedErrors expected("GetBirdBackLimit");
    auto broken = Configuration::GetBirdBackConfig(Defaults());
    broken.GetBirdBackLimit = 0;
    broken.GetBirdBackMultiplier = 0.0f;
    logic = Make(broken);
    EXPECT_EQ(logic->GetBirdBackLimit, GetBirdBackLogic::kDefaultGetBirdBackLimit);
    // Undone here, or the block below would be ignored like the two above.
    meterRun.lastRoom = false;
    fillRoom.state = Tezra::Run::RoomState::Running;
    // One block is worth 70 x 1000 points and fills the fallback limit by itself.
    logic->RunGetBirdBackMultiplier = 70.0f;
    Throw();
    Hit();
    Destroy(1);
    EXPECT_EQ(logic->GetBirdBackLimit, 1);  // a zero growth factor still leaves a usable limit
    EXPECT_EQ(expected.Count(), 1);
}

TEST_F(GetBirdBackTest, HelpLimitsAreReadByDifficultyAndPastTheEndNeed666Failures) {
    const std::vector<int32_t> limits{0, 1, 2, 4, 6, 12, 25};
    for (auto [difficulty, fails] :
         std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {3, 4}, {6, 25}, {7, 666}, {-1, 666}}) {
        EXPECT_EQ(GetBirdBack::GetNumberOfFailsBeforeGettingHelp(limits, difficulty), fails) << difficulty;
    }
    // Ignores the level's ID, so the level below needs no ID of its own.
    struct Progress final : Player::ILevelProgress {
        bool completed = false;
        int32_t failed = 0;
        bool HasCompletedLevel(const std::string&) override { return completed; }
        int32_t NumberOfTimesLevelFailed(const std::string&) override { return failed; }
        int32_t GetLevelPlayerIsAt() override { return 0; }
    } player;
    Level::LevelDefinition level;
    level.m_numberOfFailsBeforeGettingExtraTNT = 3;  // four failures
    player.failed = 4;
    EXPECT_TRUE(GetBirdBack::PlayerShouldGetFailedRunAttemptsHelp(player, limits, level));
    player.failed = 3;
    EXPECT_FALSE(GetBirdBack::PlayerShouldGetFailedRunAttemptsHelp(player, limits, level));
    player.failed = 9;
    // Nine failures are more than enough, so the refusal comes from the completed level alone.
    player.completed = true;
    EXPECT_FALSE(GetBirdBack::PlayerShouldGetFailedRunAttemptsHelp(player, limits, level));

    // With help and the constant-limit option the limit stops growing from the run's start.
    auto constant = Configuration::GetBirdBackConfig(Defaults());
    constant.OnManyFailedAttemptsConstantExtraCardLimit = true;
    auto logic = Make(constant, true);
    // The growth factor changes in the run-start handler, so without this event the limit would
    // double to 140000.
    bus->Send(RunStartedEventArgs{});
    EXPECT_TRUE(meterRun.constantLimits);
    Throw();
    Destroy(70);
    EXPECT_EQ(logic->GetBirdBackLimit, 70000);
}

TEST_F(GetBirdBackTest, AnUntouchedBirdWithoutItsAbilityEarnsOneDestructometerPig) {
    auto logic = Make();
    EXPECT_FALSE(logic->RequestPossibleDestructoMeterPigTemplate());
    Shootable* bird = MakeBird();
    // The bird has neither collided nor used its ability, so its death counts as a wasted throw.
    bus->Send(ShootableDiedEventArgs{{bird}, false});
    EXPECT_EQ(logic->NumberOfBirdFailThrows(), 1);
    meterRun.lastRoom = true;  // the last room with cards left gets none
    // A refusal is not counted, so the same wasted throw still earns a pig once the run is not in
    // its last room.
    EXPECT_FALSE(logic->RequestPossibleDestructoMeterPigTemplate());
    meterRun.lastRoom = false;
    EXPECT_TRUE(logic->RequestPossibleDestructoMeterPigTemplate());
    EXPECT_FALSE(logic->RequestPossibleDestructoMeterPigTemplate());

    // A reload puts back the wasted throws and the meter of the room's start.
    bus->Send(GameStates::RoomSnapshotEventArgs{GameStates::RoomSnapshotEventArgs::Action::TakePreConstruction});
    bus->Send(GameStates::RoomSnapshotEventArgs{GameStates::RoomSnapshotEventArgs::Action::TakePostConstruction});
    Shootable* another = MakeBird();
    bus->Send(ShootableDiedEventArgs{{another}, false});
    Throw();
    Destroy(10);
    bus->Send(GameStates::RoomSnapshotEventArgs{GameStates::RoomSnapshotEventArgs::Action::RestorePreConstruction});
    bus->Send(GameStates::RoomSnapshotEventArgs{GameStates::RoomSnapshotEventArgs::Action::RestorePostConstruction});
    EXPECT_EQ(logic->NumberOfBirdFailThrows(), 1);
    EXPECT_EQ(logic->GetBirdBackProgress, 0);
    EXPECT_TRUE(progress->back().RunStarting);
    // 1 - 1 leaves nothing to pay out; with the second bird still counted, 2 - 1 would grant a
    // pig.
    EXPECT_FALSE(logic->RequestPossibleDestructoMeterPigTemplate());
}

TEST_F(GetBirdBackTest, TheComponentReplacesAndDisposesItsLogic) {
    Engine::GameObject* object = Engine::GameObject::Create("Run");
    auto* component = object->AddComponent<GetBirdBack>();
    component->Init(&meterRun);
    ASSERT_NE(component->Logic(), nullptr);
    // The second Init destroys the first logic, whose handlers would otherwise send a second
    // progress event for the same block.
    component->Init(&meterRun);
    component->SetRunGetBirdBackMultiplier(1.0f);
    Destroy(1);
    EXPECT_EQ(progress->size(), 1u);  // only the live logic heard it
    Engine::Object::Destroy(object);
    // The destruction takes effect with the frame; OnDestroy then drops the logic and its
    // handlers.
    Frames(1);
    Destroy(1);
    EXPECT_EQ(progress->size(), 1u);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing

namespace Brask::Tezra::Run::Testing {
namespace {

TEST(GetBirdBackConfigTest, EventRunsTakeTheirTypesOverrideElseTheEventDefaultAndOtherRunsTheirRunTypes) {
    Configuration::TweakDataConfiguration tweak;
    // The limit serves as a label that shows which configuration was chosen.
    auto marked = [](int32_t limit) {
        Configuration::GetBirdBackConfig config;
        config.GetBirdBackLimit = limit;
        return config;
    };
    tweak.DefaultBirdBackConfig = marked(1);
    tweak.DefaultEventRunBirdBackConfig = marked(2);
    tweak.RunTypeBirdBackConfigOverride.insert_or_assign("ScoreLevel", marked(3));
    tweak.EventRunBirdBackConfigOverride.insert_or_assign("ScoreEvent", marked(4));
    struct Case {
        RunType type;
        std::optional<std::string> eventType;
        int32_t limit;
    };
    // Streak has no entry of its own and so shares the event default with the run that names no
    // type.
    for (const Case& c : std::vector<Case>{{RunType::Normal, std::nullopt, 1},
                                           {RunType::ScoreLevel, std::nullopt, 3},
                                           {RunType::Event, std::string("ScoreEvent"), 4},
                                           {RunType::Event, std::string("Streak"), 2},
                                           {RunType::Event, std::nullopt, 2}}) {
        EXPECT_EQ(GetBirdBack::ChooseConfig(tweak, c.type, c.eventType).GetBirdBackLimit, c.limit)
            << ToString(c.type) << " " << c.eventType.value_or("-");
    }
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
