/*
 * Tests the pig mediator's timers and song cues, the idle pulse and the tracker of shootables. For
 * the mediator, Place builds a room whose delays never come due, a test shortens the ones it
 * needs, and Activate sends the room event on which the mediator gathers its pigs and draws its
 * delays. After that, frames of 0.02 s run the timers, and the pigs' states or animator values
 * show who was picked.
 */
#include <gtest/gtest.h>

#include "game/level/objects/LevelObjectMarkers.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/run/ShootableTracker.h"
#include "game/run/pigs/PigBehaviourMediator.h"
#include "game/run/pigs/PigIdleBehaviour.h"
#include "game/run/pigs/PigSong.h"
#include "game/run/pigs/tests/PigTestSupport.h"

namespace Brask::Tezra::Run::Testing {
namespace {

TEST(PigCountTableTest, AnEntryPerPigCountTheLastForLargerRoomsAndZeroWhenEmpty) {
    const std::vector<float> table{8.0f, 6.0f, 4.0f};
    struct Case {
        std::vector<float> table;
        int32_t pigs;
        float expected;
    };
    // Two pigs read index 1, which is 6. Five pigs would need index 4, which a table of three
    // lacks, so the last entry, 4, is used, as it is for a count of 0.
    for (const Case& c : {Case{table, 1, 8.0f}, Case{table, 2, 6.0f}, Case{table, 3, 4.0f}, Case{table, 5, 4.0f},
                          Case{table, 0, 4.0f}, Case{{}, 2, 0.0f}}) {
        EXPECT_EQ(LookupByPigCount(c.table, c.pigs), c.expected) << c.pigs << " pigs";
    }
}

class MediatorTest : public PigTest {
protected:
    PigBehaviourMediator* mediator = nullptr;
    std::vector<AIControllerPig*> pigs;

    // `count` quiet pigs (not scanning) and a mediator on the room whose delays are never due
    // unless a test sets them; the room is activated by Activate.
    void Place(int32_t count) {
        mediator = pigRoom->GameObject()->AddComponent<PigBehaviourMediator>();
        // One entry is enough for any number of pigs, since larger rooms use the last one. Using
        // the same table as minimum and maximum leaves the draw no spread, so due times can be
        // worked out exactly.
        const std::vector<float> never{1000.0f};
        mediator->m_minDelayUntilRandomAnimationArray = mediator->m_maxDelayUntilRandomAnimationArray = never;
        mediator->m_minDelayUntilTalkingAnimationArray = mediator->m_maxDelayUntilTalkingAnimationArray = never;
        mediator->m_minDelayUntilSleepingArray = mediator->m_maxDelayUntilSleepingArray = never;
        mediator->m_minDelayUntilJumpingArray = mediator->m_maxDelayUntilJumpingArray = never;
        for (int32_t i = 0; i < count; ++i) {
            pigs.push_back(MakePig({static_cast<float>(i) * 4.0f, 0.0f, 0.0f},
                                   [](AIControllerPig& pig, Engine::GameObject&) { pig.m_POIScanningActive = false; }));
        }
    }
    void Activate() {
        bus->Send(GameStates::GameRoomEventArgs(GameStates::GameRoomEventType::RoomActivated, pigRoom, nullptr));
    }
    int32_t CountIn(AIState state) const {
        return static_cast<int32_t>(
            std::count_if(pigs.begin(), pigs.end(), [state](auto* p) { return p->State() == state; }));
    }
};

// Each parameter pairs a number of pigs with the table entry expected for it: 2 pigs find their
// own entry, while 5 are past the end of the table and get its last.
class DelayTableTest : public MediatorTest, public ::testing::WithParamInterface<std::pair<int32_t, float>> {};

TEST_P(DelayTableTest, TheDelaysAreDrawnFromTheEntriesOfTheRoomsPigCount) {
    const auto [count, expected] = GetParam();
    Place(count);
    const std::vector<float> table{8.0f, 6.0f, 4.0f};
    mediator->m_minDelayUntilRandomAnimationArray = mediator->m_maxDelayUntilRandomAnimationArray = table;
    mediator->m_minDelayUntilTalkingAnimationArray = mediator->m_maxDelayUntilTalkingAnimationArray = table;
    mediator->m_minDelayUntilSleepingArray = table;
    mediator->m_maxDelayUntilSleepingArray = table;
    mediator->m_minDelayUntilJumpingArray = table;
    // An empty table looks up as 0, so here the maximum lies below the minimum. The drawn delay
    // may then fall anywhere from 0 to the expected entry, which is why jumping is checked by
    // bounds and not by a value.
    mediator->m_maxDelayUntilJumpingArray = {};
    Frames(1);
    Activate();
    EXPECT_EQ(mediator->PigCount(), static_cast<size_t>(count));
    // The table's entries lie 2 s apart; a frame's time may already have run off the countdowns.
    EXPECT_NEAR(mediator->TimeUntilRandomAnimation(), expected, 0.1f);
    EXPECT_NEAR(mediator->TimeUntilTalkingAnimation(), expected, 0.1f);
    EXPECT_NEAR(mediator->TimeUntilSleeping(), expected, 0.1f);
    EXPECT_LE(mediator->TimeUntilJumping(), expected);
    EXPECT_GE(mediator->TimeUntilJumping(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Pigs, DelayTableTest, ::testing::Values(std::pair{2, 6.0f}, std::pair{5, 4.0f}));

TEST_F(MediatorTest, ARandomAnimationPushesTheTalkingAnimationAtLeastThreeSecondsAway) {
    Place(1);
    mediator->m_minDelayUntilRandomAnimationArray = mediator->m_maxDelayUntilRandomAnimationArray = {0.5f};
    mediator->m_minDelayUntilTalkingAnimationArray = mediator->m_maxDelayUntilTalkingAnimationArray = {1.0f};
    Frames(1);
    Activate();
    // 26 frames are 0.52 s, just past the random animation's 0.5 s. The talking delay of 1 s would
    // have about 0.48 s left by now, but the animation lifts it to 3 s or more, while the random
    // delay starts afresh at 0.5 s.
    Frames(26);
    EXPECT_EQ(pigs[0]->State(), AIState::Busy);
    EXPECT_GE(mediator->TimeUntilTalkingAnimation(), 3.0f);
    EXPECT_NEAR(mediator->TimeUntilRandomAnimation(), 0.5f, 0.03f);
}

TEST_F(MediatorTest, PigsThatAreBusyOrScaredAreNeverPicked) {
    Place(2);
    // Both pigs leave the Safe state before activation, one through a jump and the other by being
    // set to Scared, so no timer that comes due finds a pig to pick.
    pigs[0]->Jump();
    pigs[1]->Jump();
    Frames(1);
    pigs[1]->SetState(AIState::Scared);
    const std::vector<float> soon{0.1f};
    mediator->m_minDelayUntilRandomAnimationArray = mediator->m_maxDelayUntilRandomAnimationArray = soon;
    mediator->m_minDelayUntilTalkingAnimationArray = mediator->m_maxDelayUntilTalkingAnimationArray = soon;
    mediator->m_minDelayUntilSleepingArray = mediator->m_maxDelayUntilSleepingArray = soon;
    mediator->m_minDelayUntilJumpingArray = mediator->m_maxDelayUntilJumpingArray = soon;
    mediator->m_minTimeSleeping = mediator->m_maxTimeSleeping = 0.2f;
    mediator->m_minTimeJumping = mediator->m_maxTimeJumping = 0.2f;
    Activate();
    Frames(250);  // a talking pick would have made a pig busy for 3 s only
    EXPECT_EQ(pigs[0]->State(), AIState::Busy);
    EXPECT_EQ(pigs[1]->State(), AIState::Scared);
}

TEST_F(MediatorTest, APigSleepsForTheSleepingPeriodAndAPeriodOfZeroNeverEnds) {
    Place(1);
    mediator->m_minDelayUntilSleepingArray = mediator->m_maxDelayUntilSleepingArray = {0.5f};
    mediator->m_minTimeSleeping = mediator->m_maxTimeSleeping = 1.0f;
    Frames(1);
    Activate();
    // Sleep comes at 0.5 s and these frames reach 0.54 s. The next 50 reach 1.54 s, past the end
    // of the 1 s sleep. The following delay counts from waking, so the pig sleeps again at about 2
    // s, before the check at 2.04 s.
    Frames(27);
    EXPECT_EQ(pigs[0]->State(), AIState::Sleeping);
    Frames(50);
    EXPECT_EQ(pigs[0]->State(), AIState::Safe);
    Frames(25);
    EXPECT_EQ(pigs[0]->State(), AIState::Sleeping);

    // The sleep in progress keeps the period it was given at its start and still ends after 1 s.
    // The zero takes effect with the next sleep, which outlasts the 10 s that are then waited.
    mediator->m_minTimeSleeping = mediator->m_maxTimeSleeping = 0.0f;
    Frames(50);
    EXPECT_EQ(pigs[0]->State(), AIState::Safe);
    Frames(25);
    EXPECT_EQ(pigs[0]->State(), AIState::Sleeping);
    Frames(500);
    EXPECT_EQ(pigs[0]->State(), AIState::Sleeping);
}

TEST_F(MediatorTest, ThePigSongMakesOnlySafePigsOfTheCurrentRoomSing) {
    Place(2);
    Frames(1);
    Activate();
    // The second pig is made busy, so the cue passes it by and its event type stays 0, while the
    // first, still Safe, sings.
    pigs[1]->GetBusy();
    bus->Send(PigSongKickInEventArgs{PigSongVocals::Ho});
    Frames(1);
    const auto sing2 = static_cast<int32_t>(FunctionalPigsBehaviour::Sing2);
    EXPECT_EQ(pigs[0]->Handler()->Animator()->GetInteger("FunctionalEvent_Type"), sing2);
    EXPECT_EQ(pigs[1]->Handler()->Animator()->GetInteger("FunctionalEvent_Type"), 0);

    // Waits until the first song has ended and the value is back at 0; otherwise a leftover could
    // not be told from a new cue. The current room is then another one, so the next cue leaves
    // this room's pigs silent.
    Frames(60);
    EXPECT_EQ(pigs[0]->Handler()->Animator()->GetInteger("FunctionalEvent_Type"), 0);
    currentRoom.room = &room;
    bus->Send(PigSongKickInEventArgs{PigSongVocals::Ha});
    Frames(1);
    EXPECT_EQ(pigs[0]->Handler()->Animator()->GetInteger("FunctionalEvent_Type"), 0);
}

using IdleAndTrackerTest = PigTest;

TEST_F(IdleAndTrackerTest, AnIdlePigsPointPulsesAlongItsCurveWhileNeutral) {
    Engine::GameObject* pig = InRoom("Pig", {}, false);
    auto* poi = pig->AddComponent<AIPointOfInterest>();
    auto* idle = pig->AddComponent<PigIdleBehaviour>();
    // Power rises from 0 to 10 in 1 s, so 25 frames (0.5 s) give about 5. After 30 more the time
    // has passed the last key and started again at 0, which leaves the power below 2.
    idle->m_POIPowerCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 10.0f);
    pig->SetActive(true);
    EXPECT_EQ(idle->CurrentTime(), 0.0f);
    Frames(25);
    EXPECT_NEAR(poi->Power(), 5.0f, 0.5f);
    EXPECT_EQ(poi->Radius(), 20.0f);
    Frames(30);
    EXPECT_LT(poi->Power(), 2.0f);
    // Any type but None stops the pulse, so the power keeps its last value.
    poi->m_type = AIPointOfInterestType::Joy;
    const float held = poi->Power();
    Frames(10);
    EXPECT_EQ(poi->Power(), held);
}

TEST_F(IdleAndTrackerTest, ATrackerThatIgnoresUnfiredBirdsTracksABirdOnceFiredOncePerEnteringCollider) {
    auto* tracker = InRoom("Tracker", {})->AddComponent<ShootableTracker>();
    tracker->m_ignoreNonFired = true;
    Shootable* bird = MakeBird();
    Engine::GameObject* part = Engine::GameObject::Create("Part");
    part->Transform()->SetParent(bird->Transform(), false);
    auto* partCollider = part->AddComponent<Engine::CircleCollider2D>();
    part->AddComponent<SoftBodyPart>();
    auto* own = bird->GetComponent<Engine::Collider2D>();

    tracker->OnTriggerEnter2D(*own);
    EXPECT_EQ(tracker->Count(), 0);
    bird->SetIsFired(true);
    tracker->OnTriggerEnter2D(*own);
    // The part collider enters twice and both entries count, so with the bird's own collider the
    // total is 3. The entry made before the bird was fired left nothing behind.
    tracker->OnTriggerEnter2D(*partCollider);
    tracker->OnTriggerEnter2D(*partCollider);
    EXPECT_EQ(tracker->Count(), 3);
    EXPECT_EQ(tracker->GetFirstShootable(), bird);
    // Leaving through a part takes off one entry, from 3 to 2. Leaving through the bird's own
    // collider takes off both that remain, and the tracker no longer reports a bird.
    tracker->OnTriggerExit2D(*partCollider);
    EXPECT_EQ(tracker->Count(), 2);
    tracker->OnTriggerExit2D(*own);
    EXPECT_EQ(tracker->Count(), 0);
    EXPECT_EQ(tracker->GetFirstShootable(), nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
