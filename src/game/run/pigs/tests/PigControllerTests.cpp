/*
 * Runs a pig's AI controller through real frames and checks which point of interest it picks,
 * which state it enters and which integers reach its animator. A test builds its pig with MakePig,
 * whose callback sets fields before the pig wakes, and places points in the fixture's room. It
 * then steps Frames, at 0.02 s a frame, and reads the result. Many checks sit just before and just
 * after an expected change, so the frame counts are part of what is tested.
 */
#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "game/birds/TapInteractor.h"
#include "game/run/pigs/tests/PigTestSupport.h"

namespace Brask::Tezra::Run::Testing {
namespace {

using PigControllerTest = PigTest;

// Reads the reaction the animator was told to play, which can differ from the type of the point
// that caused it.
int32_t ShownType(const AIControllerPig* pig) { return pig->Handler()->Animator()->GetInteger("POI_Type"); }

struct ThreatCase {
    float power;
    AIPointOfInterestType shown;
    AIState state;
};

// The pig's courage is 50 in both cases: power 40 falls below it and gives Joy and Busy, power 60
// exceeds it and gives Terror and Scared.
class CourageTest : public PigTest, public ::testing::WithParamInterface<ThreatCase> {};

TEST_P(CourageTest, AThreatWeakerThanTheCourageIsLaughedAt) {
    const ThreatCase c = GetParam();
    AIControllerPig* pig =
        MakePig({}, [](AIControllerPig& controller, Engine::GameObject&) { controller.m_courage = 50.0f; });
    AIPointOfInterest* threat = MakePoint({5.0f, 0.0f, 0.0f}, AIPointOfInterestType::Terror, c.power);
    Frames(20);
    // The threat stays the current point even when it is laughed at; courage changes the reaction,
    // not the choice of point.
    EXPECT_EQ(pig->CurrentPOI(), threat);
    EXPECT_EQ(ShownType(pig), static_cast<int32_t>(c.shown));
    EXPECT_EQ(pig->State(), c.state);
    // The pig is at the origin and the threat at x = 5, so the direction has to point almost
    // wholly along +x.
    EXPECT_GT(pig->Handler()->TargetPOIDirection().x, 0.9f);
}

INSTANTIATE_TEST_SUITE_P(Power, CourageTest,
                         ::testing::Values(ThreatCase{40.0f, AIPointOfInterestType::Joy, AIState::Busy},
                                           ThreatCase{60.0f, AIPointOfInterestType::Terror, AIState::Scared}));

TEST_F(PigControllerTest, TheScanSkipsPointsOutOfReachOrWithoutPowerAndGivesTiesToTheLaterPoint) {
    AIControllerPig* pig = MakePig();
    // Each of these three points fails for one reason: no power, a radius of 0 at distance 3, and
    // a radius of 20 at distance 30. The last two have power 90, so only their reach can rule them
    // out.
    MakePoint({3.0f, 0.0f, 0.0f}, AIPointOfInterestType::Anger, 0.0f);
    MakePoint({3.0f, 0.0f, 0.0f}, AIPointOfInterestType::Anger, 90.0f, 0.0f);
    MakePoint({30.0f, 0.0f, 0.0f}, AIPointOfInterestType::Anger, 90.0f, 20.0f);
    Frames(20);
    EXPECT_EQ(pig->CurrentPOI(), nullptr);
    EXPECT_EQ(pig->State(), AIState::Safe);

    // Both points have power 10 and lie 3 units from the pig on opposite sides, so neither power
    // nor distance can decide between them and the order of creation does.
    MakePoint({3.0f, 0.0f, 0.0f}, AIPointOfInterestType::Sadness, 10.0f);
    AIPointOfInterest* later = MakePoint({-3.0f, 0.0f, 0.0f}, AIPointOfInterestType::Joy, 10.0f);
    Frames(20);
    EXPECT_EQ(pig->CurrentPOI(), later);
    EXPECT_EQ(pig->State(), AIState::Busy);
}

struct FlightCase {
    float speed;
    AIPointOfInterestType inside;
    float power;
    AIState state;
};

class FlightTest : public PigTest, public ::testing::WithParamInterface<FlightCase> {};

// The courage of 1000 is far above the marker's power of 100, so the Scared case holds only if
// courage is not applied to the pig's own marker.
TEST_P(FlightTest, AFlyingPigFrightensItselfWhateverItsCourage) {
    const FlightCase c = GetParam();
    AIControllerPig* pig =
        MakePig({}, [](AIControllerPig& controller, Engine::GameObject&) { controller.m_courage = 1000.0f; });
    Frames(2);
    pig->GetComponent<Engine::Rigidbody2D>()->SetVelocity({c.speed, 0.0f});
    Frames(20);
    // MakePig adds only the outside point, so the inside one has to come from the pig's own
    // components; the lines below dereference it.
    ASSERT_NE(pig->InsidePOI(), nullptr);
    EXPECT_EQ(pig->InsidePOI()->Type(), c.inside);
    EXPECT_EQ(pig->InsidePOI()->Power(), c.power);
    EXPECT_EQ(pig->State(), c.state);
    // Only the frightened pig has to be looking at its own marker. The slower cases leave the
    // current point unchecked.
    if (c.state == AIState::Scared) {
        EXPECT_EQ(pig->CurrentPOI(), pig->InsidePOI());
    }
}

// One speed from each band: 12 gives a Terror marker that scares, 7 a Sadness marker of power 1
// that leaves the pig Safe, and 3 no marker at all.
INSTANTIATE_TEST_SUITE_P(Speed, FlightTest,
                         ::testing::Values(FlightCase{12.0f, AIPointOfInterestType::Terror, 100.0f, AIState::Scared},
                                           FlightCase{7.0f, AIPointOfInterestType::Sadness, 1.0f, AIState::Safe},
                                           FlightCase{3.0f, AIPointOfInterestType::None, 0.0f, AIState::Safe}));

TEST_F(PigControllerTest, AFlyingPigIsFrightenedByItsOwnMarkerAfterLaughingAtAWeakerThreatInTheSameScan) {
    // The threat has to be made before the pig to come first in the list. Its power of 40 is under
    // the courage of 50, so the scan meets a laugh first and must still end on the pig's own
    // Terror marker. At speed 12 the pig covers about 4.8 units in 20 frames, well within the
    // point's default radius of 50.
    MakePoint({5.0f, 0.0f, 0.0f}, AIPointOfInterestType::Terror, 40.0f);  // listed before the pig's marker
    AIControllerPig* pig =
        MakePig({}, [](AIControllerPig& controller, Engine::GameObject&) { controller.m_courage = 50.0f; });
    Frames(2);
    pig->GetComponent<Engine::Rigidbody2D>()->SetVelocity({12.0f, 0.0f});
    Frames(20);
    ASSERT_EQ(pig->CurrentPOI(), pig->InsidePOI());
    EXPECT_EQ(ShownType(pig), static_cast<int32_t>(AIPointOfInterestType::Terror));
    EXPECT_EQ(pig->State(), AIState::Scared);
}

TEST_F(PigControllerTest, ASleepingPigThrownFastWakesWithoutAFearMarkerInThatFrame) {
    AIControllerPig* pig = MakePig();
    Frames(2);
    pig->FallAsleep();
    Frames(2);
    EXPECT_EQ(pig->State(), AIState::Sleeping);
    EXPECT_EQ(pig->Handler()->Animator()->GetInteger("FunctionalEvent_Type"),
              static_cast<int32_t>(FunctionalPigsBehaviour::Sleep));
    pig->GetComponent<Engine::Rigidbody2D>()->SetVelocity({12.0f, 0.0f});
    // Waking and marking happen in consecutive frames, so they are stepped one at a time. The
    // first frame ends the sleep with the marker still empty, and the second raises Terror.
    Frames(1);
    EXPECT_EQ(pig->State(), AIState::Safe);
    EXPECT_EQ(pig->InsidePOI()->Type(), AIPointOfInterestType::None);
    EXPECT_EQ(pig->InsidePOI()->Power(), 0.0f);
    Frames(1);
    EXPECT_EQ(pig->InsidePOI()->Type(), AIPointOfInterestType::Terror);
}

TEST_F(PigControllerTest, TheHurtReactionNeedsMoreThanTheThresholdAndWaitsForItsCooldown) {
    AIControllerPig* pig = MakePig();
    Frames(2);
    auto* destructible = pig->GetComponent<Destructible>();
    int32_t hurts = 0;
    const int32_t hurt = static_cast<int32_t>(FunctionalPigsBehaviour::Hurt);
    // Steps one frame, counts a Hurt event if the animator holds one, then clears the event so
    // that the same reaction is not counted again by the next call.
    auto count = [&] {
        Frames(1);
        if (pig->Handler()->Animator()->GetInteger("FunctionalEvent_Type") == hurt) ++hurts;
        pig->Handler()->ResetFunctionalPigsBehaviour();
    };
    // One point of damage gives no reaction while two points do, so the threshold lies between
    // them.
    destructible->DealDamage(1.0f, true);
    count();
    EXPECT_EQ(hurts, 0);
    destructible->DealDamage(2.0f, true);
    count();
    Frames(10);  // 0.2 s
    // This hit is counted 11 frames (0.22 s) after the first reaction and is swallowed by the
    // cooldown. The next one is counted 42 frames (0.84 s) after it and reacts again.
    destructible->DealDamage(2.0f, true);
    count();
    EXPECT_EQ(hurts, 1);
    Frames(30);
    destructible->DealDamage(2.0f, true);
    count();
    EXPECT_EQ(hurts, 2);
    // MakePig gives the outside point a power of 0, so the 8 comes from the hurt reaction, and the
    // point is set to expire.
    EXPECT_EQ(pig->OutsidePOI()->Power(), 8.0f);
    EXPECT_TRUE(pig->OutsidePOI()->WillReset());
}

TEST_F(PigControllerTest, ATapPlaysTheRandomAnimationWhileBusyButNotWithinItsCooldown) {
    TapInteractor* tap = nullptr;
    // The interactor is added in the callback, so it is already on the pig when the pig wakes.
    AIControllerPig* pig = MakePig(
        {}, [&tap](AIControllerPig&, Engine::GameObject& object) { tap = object.AddComponent<TapInteractor>(); });
    Frames(2);
    pig->GetBusy();
    tap->Tap({pig->Transform()});
    EXPECT_EQ(pig->State(), AIState::Busy);
    EXPECT_EQ(pig->Handler()->Animator()->GetInteger("POI_Type"), 0);
    Frames(145);  // 2.9 s: still cooling down
    // If this call restarted the busy time, the pig would still be Busy 10 frames later, at 3.1 s.
    // It is Safe by then, so the call was ignored.
    pig->PlayRandomAnimation(true);
    EXPECT_EQ(pig->State(), AIState::Busy);
    Frames(10);
    EXPECT_EQ(pig->State(), AIState::Safe);

    pig->PlayRandomAnimation(false);
    EXPECT_EQ(pig->State(), AIState::Busy);
    pig->FallAsleep();
    // 200 frames are 4 s, longer than the busy spell above, so it is the sleep that makes the pig
    // ignore the request.
    Frames(200);
    pig->PlayRandomAnimation(true);
    EXPECT_EQ(pig->State(), AIState::Sleeping);
}

TEST_F(PigControllerTest, APowerAsksThroughItsViewForAThrowAndSeesTheNap) {
    AIControllerPig* pig = MakePig();
    IPigAIState* view = pig->GetComponent<IPigAIState>();
    // The cast converts the controller to its interface base before comparing, which shows that
    // the lookup found this controller and not another component.
    ASSERT_EQ(view, static_cast<IPigAIState*>(pig));
    Frames(2);
    view->SetFunctionalBehaviour(PigFunctionalBehaviour::Throw);
    Frames(1);
    EXPECT_EQ(pig->Handler()->Animator()->GetInteger("FunctionalEvent_Type"),
              static_cast<int32_t>(FunctionalPigsBehaviour::Throw));
    EXPECT_FALSE(view->IsSleeping());
    // No frame runs between these calls, so falling asleep and resetting must both show in the
    // state at once.
    view->FallAsleep();
    EXPECT_TRUE(view->IsSleeping());
    view->ResetBehaviour();
    EXPECT_FALSE(view->IsSleeping());
}

TEST_F(PigControllerTest, AJumpingPigStaysBusyUntilReset) {
    AIControllerPig* pig = MakePig();
    Frames(2);
    pig->Jump();
    // 300 frames are 6 s, about twice as long as the random animation keeps a pig busy, so the
    // jump is shown not to time out within that span.
    Frames(300);
    EXPECT_EQ(pig->State(), AIState::Busy);
    pig->ResetBehaviour();
    EXPECT_EQ(pig->State(), AIState::Safe);
}

TEST_F(PigControllerTest, TurningUpsideDownAndBackIsAnnouncedOnce) {
    AIControllerPig* pig = MakePig();
    Engine::Animator* animator = nullptr;
    Frames(2);
    animator = pig->Handler()->Animator();
    pig->Transform()->SetRotation(Engine::Quaternion::Euler(0.0f, 0.0f, 180.0f));
    Frames(1);
    EXPECT_FALSE(pig->IsStandingUpRight());
    EXPECT_EQ(animator->GetInteger("FunctionalEvent_Type"),
              static_cast<int32_t>(FunctionalPigsBehaviour::WentUpsideDown));
    // Clearing the event and then waiting 5 frames shows that it is sent when the orientation
    // changes, not in every frame spent upside down.
    pig->Handler()->ResetFunctionalPigsBehaviour();
    Frames(5);
    EXPECT_EQ(animator->GetInteger("FunctionalEvent_Type"), 0);
    // 355 degrees is 5 degrees short of a full turn, so the upright check has to accept angles
    // just below 360 as well as those near 0.
    pig->Transform()->SetRotation(Engine::Quaternion::Euler(0.0f, 0.0f, 355.0f));
    Frames(1);
    EXPECT_TRUE(pig->IsStandingUpRight());
    EXPECT_EQ(animator->GetInteger("FunctionalEvent_Type"), static_cast<int32_t>(FunctionalPigsBehaviour::WentUpright));
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
