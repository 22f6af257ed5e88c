// The slingshot: when a pull may fire, the launch it gives, its release pose, the shot's event and
// counters, trace dots and the on-screen notice.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/rendering/Renderer.h"
#include "game/birds/ShootableEvents.h"
#include "game/birds/spells/ShootableSpell.h"
#include "game/birds/tests/BirdTestSupport.h"
#include "game/level/SlingshotEvents.h"
#include "game/orchestration/events/GameEvents.h"

namespace Brask::Tezra::Run::Testing {
namespace {

using Engine::Vector3;

// Follows a shot from the pull to its traces. A test loads a bird into a slingshot whose aim point
// is (0, 5), moves the bird to set the pull, activates the slingshot and fires. It then reads the
// bird's velocity, the slingshot's state and the recorded events. The order matters: the bird must
// be attached before it is moved, and its position at the moment of firing sets direction and
// strength. The run and the event bus are shared with the slingshot, so counters and flags set on
// them beforehand show up in the shot.
class SlingshotTest : public BirdTest {
protected:
    // Activates the loaded slingshot with the bird at `position` and fires it at once.
    void FireFrom(Slingshot* slingshot, Shootable* bird, Vector3 position) {
        bird->Transform()->SetPosition(position);
        slingshot->Activate();
        bird->TryToFire();
    }
};

// A pull must be at least two units long in x and y and must not lie forward of the aim point. At
// (-1.99, 5) the squared distance is 3.96, just under 4. At (0.5, -10) it is 225.25, but the
// positive x rules it out.
TEST_F(SlingshotTest, APullMustReachTwoUnitsBehindTheAimPoint) {
    Slingshot* slingshot = MakeSlingshot();
    Shootable* bird = MakeBird();
    Load(slingshot, bird);
    struct Case {
        Vector3 position;
        bool canFire;
    };
    // The aim point is (0, 5).
    const Case cases[] = {
        {{-2.0f, 5.0f, 0.0f}, true},    // squared distance exactly 4
        {{-1.99f, 5.0f, 0.0f}, false},  // just short
        {{0.0f, 3.0f, 0.0f}, true},     // straight below, two units
        {{0.5f, -10.0f, 0.0f}, false},  // far, but forward of the aim point
        {{-2.0f, 5.0f, 30.0f}, true},   // depth does not count
    };
    for (const Case& c : cases) {
        bird->Transform()->SetPosition(c.position);
        EXPECT_EQ(slingshot->CanFire(false), c.canFire) << c.position.x << "," << c.position.y;
    }
    // The last position tried could fire, so the refusal comes from the missing bird alone.
    slingshot->DetachShootable();
    EXPECT_FALSE(slingshot->CanFire(false));
}

// Speed is min(pull / 5, 1) x multiplier x 20. A pull of 2.5 with multiplier 2 gives 0.5 x 2 x 20
// = 20, and a full pull with 1.5 gives 30. The masses differ between the cases to show that a
// heavy bird leaves no slower.
TEST_F(SlingshotTest, TheLaunchSpeedIsPullTimesMultiplierTimesPowerWhateverTheMass) {
    struct Case {
        float mass;
        float multiplier;
        float pullDistance;
        float speed;
    };
    // Pull-back distance 5, power 20.
    const Case cases[] = {
        {1.0f, 1.0f, 10.0f, 20.0f},  // beyond the pull-back distance: factor 1, never more
        {4.0f, 1.0f, 10.0f, 20.0f},
        {4.0f, 2.0f, 2.5f, 20.0f},  // factor 0.5
        {0.5f, 1.5f, 5.0f, 30.0f},
    };
    for (const Case& c : cases) {
        Slingshot* slingshot = MakeSlingshot();
        Shootable* bird =
            MakeBird({-20.0f, 0.0f, 0.0f}, c.mass, [&](Shootable& s) { s.m_slingshotPowerMultiplier = c.multiplier; });
        Load(slingshot, bird);
        // Placed here already, so that the pull factor can be checked before the shot is made.
        bird->Transform()->SetPosition({-c.pullDistance, 5.0f, 0.0f});
        EXPECT_LE(slingshot->GetPullFactor(), 1.0f);
        auto shots = Record<FireSlingshotEventArgs>();
        FireFrom(slingshot, bird, {-c.pullDistance, 5.0f, 0.0f});
        ASSERT_EQ(shots->size(), 1u);
        Engine::Vector2 velocity = bird->Rigidbody2D()->Velocity();
        EXPECT_NEAR(velocity.x, c.speed, 1e-3f) << c.mass;
        EXPECT_NEAR(velocity.y, 0.0f, 1e-4f);
        EXPECT_NEAR(shots->front().Velocity().x, c.speed, 1e-3f);
        EXPECT_EQ(shots->front().Velocity().z, 0.0f);
        EXPECT_EQ(shots->front().Shootable, bird);
        // Firing empties the slingshot but remembers the bird as the last one fired.
        EXPECT_EQ(slingshot->AttachedShootable(), nullptr);
        EXPECT_EQ(slingshot->LastFiredShootable(), bird);
        // Clears the scene before the next case. The frame afterwards lets the destruction take
        // effect.
        Engine::Object::Destroy(slingshot->GameObject());
        Engine::Object::Destroy(bird->GameObject());
        Frames(1);
    }
}

// Each pose is reached from Idle through its own trigger, so the state the animator ends up in
// tells which trigger was set. The side poses need a force steeper than 45 degrees: from (-2, 1)
// it is (2, 4), about 63 degrees, while (3, 3) from (-3, 2) still gives the plain release.
TEST_F(SlingshotTest, TheReleasePoseFollowsTheForceDirection) {
    const char* controllerText = R"({
        "parameters": [{"name": "Release", "type": "Trigger"}, {"name": "ReleaseLeft", "type": "Trigger"},
                       {"name": "ReleaseRight", "type": "Trigger"}, {"name": "x", "type": "Float"},
                       {"name": "y", "type": "Float"}],
        "clips": [{"name": "Clip", "length": 10, "loop": true}],
        "layers": [{"name": "Base Layer", "defaultState": "Idle",
                    "states": [{"name": "Idle", "clip": "Clip"}, {"name": "Release", "clip": "Clip"},
                               {"name": "ReleaseLeft", "clip": "Clip"}, {"name": "ReleaseRight", "clip": "Clip"}],
                    "transitions": [
                        {"from": "Idle", "to": "Release", "conditions": [{"parameter": "Release", "mode": "If"}]},
                        {"from": "Idle", "to": "ReleaseLeft", "conditions": [{"parameter": "ReleaseLeft", "mode": "If"}]},
                        {"from": "Idle", "to": "ReleaseRight", "conditions": [{"parameter": "ReleaseRight", "mode": "If"}]}]}]
    })";
    auto controller = Engine::RuntimeAnimatorController::Parse(controllerText, "Fork");
    struct Case {
        Vector3 pullFrom;  // the force points from here to the aim point (0, 5)
        const char* state;
    };
    const Case cases[] = {
        {{-4.0f, 5.0f, 0.0f}, "Release"},       // along +x
        {{-2.0f, 1.0f, 0.0f}, "ReleaseLeft"},   // up, steeper than 45 degrees
        {{-2.0f, 9.0f, 0.0f}, "ReleaseRight"},  // down, steeper than 45 degrees
        {{-3.0f, 2.0f, 0.0f}, "Release"},       // exactly 45 degrees up
        {{-3.0f, 8.0f, 0.0f}, "Release"},       // exactly 45 degrees down
    };
    for (const Case& c : cases) {
        Slingshot* slingshot = MakeSlingshot();
        Engine::GameObject* fork = Engine::GameObject::Create("Fork");
        // The animator sits on a child and no field points to it, so the slingshot has to find it
        // below itself.
        fork->Transform()->SetParent(slingshot->Transform(), false);
        auto* animator = fork->AddComponent<Engine::Animator>();
        animator->SetController(controller);
        Shootable* bird = MakeBird();
        Load(slingshot, bird);
        FireFrom(slingshot, bird, c.pullFrom);
        // Gives the animator time to take the trigger and leave Idle.
        Frames(2);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(c.state)) << c.state << " " << c.pullFrom.y;
        Engine::Object::Destroy(slingshot->GameObject());
        Frames(1);
    }
}

// The event reports 3 and 1, the counters as they stood before this shot, so it does not include
// itself. The exemption is copied into the event and then cleared on the slingshot, so it covers a
// single shot.
TEST_F(SlingshotTest, TheShotCarriesTheCountsBeforeItAndMarksANonSpellShot) {
    run.progress.NumberOfBirdsUsed = 3;
    run.progress.NumberOfSpellsUsed = 1;
    Slingshot* slingshot = MakeSlingshot();
    slingshot->m_exemptFromShootablesFired = true;
    Shootable* bird = MakeBird();
    Load(slingshot, bird);
    auto shots = Record<FireSlingshotEventArgs>();
    FireFrom(slingshot, bird, {-4.0f, 5.0f, 0.0f});
    ASSERT_EQ(shots->size(), 1u);
    EXPECT_EQ(shots->front().NumberOfBirdsUsed, 3);
    EXPECT_EQ(shots->front().NumberOfSpellsUsed, 1);
    EXPECT_TRUE(shots->front().ExemptFromShootablesFiredCount);
    EXPECT_EQ(shots->front().Sender, slingshot->GameObject());
    EXPECT_TRUE(run.hasFiredNonSpell);
    EXPECT_FALSE(slingshot->m_exemptFromShootablesFired);  // cleared for the next shot
}

// Dots fall at 0.1 s and 0.2 s, so 0.24 s leaves two. The spell needs both its flag and its
// component here, and its shot neither adds dots nor sets the run's non-spell flag.
TEST_F(SlingshotTest, ABirdLeavesTraceDotsAndASpellLeavesNoneNorMarksTheRun) {
    Engine::GameObject* dot = Engine::GameObject::Create("Dot");
    dot->SetActive(false);
    Slingshot* slingshot = MakeSlingshot();
    slingshot->m_shootableTracerDotPrefab = dot;
    Shootable* bird = MakeBird();
    Load(slingshot, bird);
    FireFrom(slingshot, bird, {-4.0f, 5.0f, 0.0f});
    Frames(12);  // 0.24 s at one dot every 0.1 s
    EXPECT_EQ(slingshot->TraceDotCount(), 2u);

    Shootable* spell = MakeBird({-20.0f, 0.0f, 0.0f}, 1.0f, [](Shootable& s) {
        s.IsSpell = true;
        s.GameObject()->AddComponent<ShootableSpell>();
    });
    Load(slingshot, spell);
    EXPECT_TRUE(slingshot->AttachedShootableIsASpell);
    // The first bird's shot set this flag, so it is reset to show that the spell leaves it alone.
    run.hasFiredNonSpell = false;
    FireFrom(slingshot, spell, {-4.0f, 5.0f, 0.0f});
    EXPECT_FALSE(run.hasFiredNonSpell);
    EXPECT_FALSE(slingshot->AttachedShootableIsASpell);
    // Counted after the spell is fired, so the difference covers just the 12 frames that follow.
    size_t before = slingshot->TraceDotCount();
    Frames(12);
    // The first bird's routine goes on until it collides; the spell adds nothing of its own.
    EXPECT_EQ(slingshot->TraceDotCount(), before + 2u);
}

// The first state found counts as a change, so three notices arrive: visible, hidden, visible.
// Each stretch lasts three frames, and a notice sent every frame would give nine.
TEST_F(SlingshotTest, TheOnScreenNoticeGoesOutOnlyWhenTheStateChanges) {
    Slingshot* slingshot = MakeSlingshot();
    auto* renderer = slingshot->GameObject()->AddComponent<Engine::Renderer>();
    renderer->SetLocalBounds(Engine::Bounds({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}));
    auto notices = Record<SlingshotOnScreenEventArgs>();
    Frames(3);
    slingshot->Transform()->SetPosition({500.0f, 0.0f, 0.0f});
    Frames(3);
    slingshot->Transform()->SetPosition({0.0f, 0.0f, 0.0f});
    Frames(3);
    ASSERT_EQ(notices->size(), 3u);
    EXPECT_TRUE((*notices)[0].IsOnScreen);
    EXPECT_FALSE((*notices)[1].IsOnScreen);
    EXPECT_TRUE((*notices)[2].IsOnScreen);
}

// The listeners are registered after the first bird is loaded, so its own attachment is missing
// from the order. Attaching it again adds nothing.
TEST_F(SlingshotTest, AttachingAnotherShootableDetachesTheFirstBeforeTheNewOneIsAttached) {
    Slingshot* slingshot = MakeSlingshot();
    Shootable* first = MakeBird();
    Shootable* second = MakeBird();
    Load(slingshot, first);
    Order<ShootableDetachedEventArgs>("detached");
    Order<ShootableAttachedEventArgs>("attached");
    slingshot->AttachShootable(first);  // the same one: nothing
    slingshot->AttachShootable(second);
    // Allows 0.4 s for the second bird to become attached.
    Frames(20);
    EXPECT_EQ(order, (std::vector<std::string>{"detached", "attached"}));
    EXPECT_EQ(first->Slingshot(), nullptr);
    EXPECT_EQ(second->Slingshot(), slingshot);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing

namespace Brask::Tezra::Run::Testing {
namespace {

// The curve is read in the slingshot's local space. With the slingshot at x = 10, a world x of 10
// is local 0, where the line from 1 to 3 has reached 2, so y = 0.5 is raised to 2. World x = 5 is
// local -5, where the lowest y is 1.
TEST_F(SlingshotTest, TheStickKeepsTheShootableAboveItsCurve) {
    Slingshot* slingshot = MakeSlingshot();
    slingshot->Transform()->SetPosition({10.0f, 0.0f, 0.0f});
    slingshot->m_stickObstructionCurve = Engine::AnimationCurve::Linear(-5.0f, 1.0f, 5.0f, 3.0f);
    struct Case {
        Vector3 requested;
        Vector3 adjusted;
    };
    // Local x -5..5 maps to a lowest local y of 1..3.
    const Case cases[] = {
        {{10.0f, 5.0f, 0.0f}, {10.0f, 5.0f, 0.0f}},  // above: unchanged
        {{10.0f, 0.5f, 2.0f}, {10.0f, 2.0f, 2.0f}},  // below: raised, depth kept
        {{5.0f, -4.0f, 0.0f}, {5.0f, 1.0f, 0.0f}},
        {{10.0f, 2.0f, 0.0f}, {10.0f, 2.0f, 0.0f}},  // on the curve: raised to it
    };
    for (const Case& c : cases) {
        Vector3 adjusted = slingshot->GetAdjustedShootablePosition(c.requested);
        EXPECT_NEAR(adjusted.x, c.adjusted.x, 1e-4f);
        EXPECT_NEAR(adjusted.y, c.adjusted.y, 1e-4f) << c.requested.y;
        EXPECT_NEAR(adjusted.z, c.adjusted.z, 1e-4f);
    }
}

// After 0.12 s there is one dot, and the ability adds its marker as the second. The trace then
// starts afresh and drops one more dot in the next 0.12 s. Had the old routine gone on as well,
// its dot due at 0.2 s would make four.
TEST_F(SlingshotTest, AnAbilityLeavesItsMarkerAndRestartsTheTraceOfTheLastShot) {
    Engine::GameObject* dot = Engine::GameObject::Create("Dot");
    dot->SetActive(false);
    Engine::GameObject* marker = Engine::GameObject::Create("Marker");
    marker->SetActive(false);
    Slingshot* slingshot = MakeSlingshot();
    slingshot->m_shootableTracerDotPrefab = dot;
    slingshot->m_shootableAbilityIndicatorPrefab = marker;
    Shootable* bird = MakeBird();
    Load(slingshot, bird);
    slingshot->Activate();
    slingshot->StretchAndFire();
    Frames(6);
    ASSERT_EQ(slingshot->TraceDotCount(), 1u);
    ShootableAbilityTriggeredEventArgs triggered;
    // The event names the bird last fired, the one whose trace is running.
    triggered.Shootable = bird;
    bus->Send(triggered);
    EXPECT_EQ(slingshot->TraceDotCount(), 2u);  // the marker joins the dots
    Frames(6);
    EXPECT_EQ(slingshot->TraceDotCount(), 3u);  // one routine again, not two
    // Activating a room clears dots and marker alike.
    bus->Send(GameStates::GameRoomEventArgs(GameStates::GameRoomEventType::RoomActivated, &room, nullptr));
    Frames(1);
    EXPECT_EQ(slingshot->TraceDotCount(), 0u);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
