// The launched bird: aiming from touches and the pad, the fire warm-up, firing, room completion,
// impacts and the overkill rule, the flight limits, lava and death.
#include <gtest/gtest.h>

#include "engine/ui/Input.h"
#include "game/birds/ShootableEvents.h"
#include "game/birds/tests/BirdTestSupport.h"
#include "game/level/SlingshotEvents.h"
#include "game/level/objects/LevelObjectMarkers.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/objects/props/CharacterProps.h"
#include "game/ports/audio/AudioServices.h"
#include "game/run/Destructible.h"
#include "ui/ports/shell/OutInput.h"

namespace Brask::Tezra::Run::Testing {
namespace {

using Engine::Vector2;
using Engine::Vector3;
using StartScreen::OnOutInputEvent;
using StartScreen::OutInputType;

// Applies the run's hit formula to a fired bird that touches it.
class FakeDestructible final : public Destructible {
public:
    float health = 10.0f;
    float armor = 0.0f;
    // Stays at -1 until a fired bird hits, which tells "not hit" apart from a hit of zero damage.
    float lastDamage = -1.0f;

    void OnCollisionEnter2D(const Engine::Collision2D& collision) override {
        Engine::GameObject* other = collision.gameObject.Get();
        Shootable* bird = other != nullptr ? other->GetComponent<Shootable>() : nullptr;
        // Other objects, and birds that still wait to be launched, do no damage.
        if (bird == nullptr || !bird->IsFired()) return;
        // Uses the velocity cached before the contact, because the collision may already have
        // changed the body's own. For example, mass 3 at speed 20 with factor 2 gives 3 * 20 * 0.1
        // * 2 = 12.
        float damage = bird->Rigidbody2D()->Mass() * bird->CachedVelocity().Magnitude() * 0.1f *
                       bird->GetDamageFactor(m_destructibleMaterial);
        lastDamage = damage;
        float dealt = damage - armor;
        // The bird is told before health is reduced, since the argument already subtracts the
        // damage: health 1 and 12 dealt passes -11. Swapping this line with the next would
        // subtract it twice. The comparison is strict, so a hit that leaves exactly 0 doesn't
        // report a kill.
        if (dealt > 0.0f && health - dealt < 0.0f) bird->AfterImpactAndKillEffects(health - dealt, damage, this);
        if (dealt > 0.0f) health -= dealt;
    }
};

class ShootableTest : public BirdTest {
protected:
    // Handlers run before Send returns, so a test can check the effect of a pad event without
    // stepping a frame.
    void Pad(OutInputType type) { bus->Send(OnOutInputEvent{type}); }

    // A bird in flight at `position` with `velocity` (no gravity).
    Shootable* Flying(Vector3 position, Vector2 velocity, const std::function<void(Shootable&)>& configure = {}) {
        // The configure callback goes to MakeBird, so the settings are in place before the flight
        // starts. InitAfterSpawnedInMidair then puts the bird in its fired state without a
        // slingshot, which FakeDestructible requires before it reacts.
        Shootable* bird = MakeBird(position, 1.0f, configure);
        bird->InitAfterSpawnedInMidair(velocity);
        return bird;
    }

    // Screen point of a world point in the z = 0 plane.
    Vector2 ScreenOf(Vector3 world) {
        // Scripted touches are given in screen coordinates; the depth that the camera returns as z
        // is dropped.
        Vector3 screen = mainCamera->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
};

TEST_F(ShootableTest, AnAPressWithinTheWarmUpDoesNotFireAndOneAfterItDoes) {
    Slingshot* slingshot = MakeSlingshot();
    Shootable* bird = MakeBird();
    Load(slingshot, bird);
    auto fired = Record<ShootableFiredEventArgs>();
    Pad(OutInputType::InputPressLeft);  // switches pad aiming on; the next frame starts the pull
    EXPECT_TRUE(bird->IsAiming());
    // The press only switches aiming on. The slingshot is activated by the bird's next frame
    // update, so a frame must pass before the pull counts.
    EXPECT_FALSE(slingshot->IsActivated);
    Frames(1);
    EXPECT_TRUE(slingshot->IsActivated);
    Frames(5);  // 0.1 s into the pull, far enough back to fire
    // Makes sure the pull is already long enough, so that the warm-up is the only thing left to
    // hold back the press below.
    ASSERT_TRUE(slingshot->CanFire(true));
    Pad(OutInputType::InputShortPressA);
    EXPECT_TRUE(fired->empty());
    // A frame lasts 0.02 s, so 5 + 6 frames make 0.22 s since the pull began, just beyond the 0.2
    // s warm-up.
    Frames(6);  // past 0.2 s
    Pad(OutInputType::InputShortPressA);
    ASSERT_EQ(fired->size(), 1u);
    EXPECT_TRUE(bird->IsFired());
    // Once fired, the body is dynamic, which hands its movement over to the physics simulation.
    EXPECT_EQ(bird->Rigidbody2D()->BodyType(), Engine::RigidbodyType2D::Dynamic);
}

TEST_F(ShootableTest, TheShotsEventsGoOutInOrder) {
    Slingshot* slingshot = MakeSlingshot();
    Shootable* bird = MakeBird();
    Load(slingshot, bird);
    Order<PullingSlingshotEventArgs>("pulling");
    Order<ActivateSlingshotEventArgs>("activate");
    Order<FireSlingshotEventArgs>("fire slingshot");
    Order<ShootableFiredEventArgs>("fired");
    // The bird's own signals write to the same list as the bus events, so the order between the
    // two kinds is checked too.
    Runtime::Connection pulled = bird->SlinghsotPulled().Subscribe([this] { order.push_back("pulled"); });
    Runtime::Connection shot = bird->ShootableFired().Subscribe([this] { order.push_back("shootable fired"); });
    Pad(OutInputType::InputPressLeft);
    Frames(1);
    // The comparison below takes the first three entries, and an iterator past the end would be
    // undefined. Further entries are allowed.
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ((std::vector<std::string>(order.begin(), order.begin() + 3)),
              (std::vector<std::string>{"pulling", "activate", "pulled"}));
    // 15 frames are 0.3 s, which is past the warm-up, so the next press fires.
    Frames(15);
    // Drops what the pull has recorded, so that the shot's events can be compared as a complete
    // list.
    order.clear();
    Pad(OutInputType::InputShortPressA);
    EXPECT_EQ(order, (std::vector<std::string>{"fire slingshot", "fired", "shootable fired"}));
}

TEST_F(ShootableTest, WithThreeTouchesTheAimFollowsTheOneNearestThePreviousAimPoint) {
    Slingshot* slingshot = MakeSlingshot();
    Shootable* bird = MakeBird();
    Load(slingshot, bird);
    Engine::ScriptedInput input;
    int32_t frame = Engine::ScriptedInput::NextFrame();
    input.PointerDown(frame, ScreenOf(bird->Transform()->Position()));  // the press on the click area
    StepTo(frame);
    ASSERT_TRUE(slingshot->IsActivated);
    // Read before the new touches arrive, because it is the point their distances are measured
    // from.
    Vector3 previous = bird->WorldAimPoint();
    // The nearest touch is the middle one, one unit from the previous aim point. Picking simply
    // the first or the last finger would give a different result.
    const Vector3 touches[] = {{-8.0f, 0.0f, 0.0f}, {previous.x - 1.0f, previous.y, 0.0f}, {6.0f, 9.0f, 0.0f}};
    for (int32_t finger = 0; finger < 3; ++finger) input.PointerDown(frame + 1, ScreenOf(touches[finger]), finger);
    StepTo(frame + 1);
    // The tolerance covers rounding on the way from world to screen and back.
    EXPECT_NEAR(bird->WorldAimPoint().x, touches[1].x, 1e-3f);
    EXPECT_NEAR(bird->WorldAimPoint().y, touches[1].y, 1e-3f);
    // The nearest is measured from the latest aim point: moving the first touch next to it wins.
    input.PointerMove(frame + 2, ScreenOf({touches[1].x - 0.5f, touches[1].y, 0.0f}), 0);
    // The finger that won the last frame moves far away, so holding on to that finger instead of
    // measuring again would fail.
    input.PointerMove(frame + 2, ScreenOf({-20.0f, -20.0f, 0.0f}), 1);
    StepTo(frame + 2);
    EXPECT_NEAR(bird->WorldAimPoint().x, touches[1].x - 0.5f, 1e-3f);
    // A drag far away leaves the bird on the pull-back circle.
    EXPECT_LE(Vector3::Distance(bird->Transform()->Position(), slingshot->AimPoint()->Position()), 5.0f + 1e-3f);
}

TEST_F(ShootableTest, PadStepsMoveThePullPointWithinTheClampsAndXOrYHeldBlocksThem) {
    Slingshot* slingshot = MakeSlingshot();
    Shootable* bird = MakeBird();
    Load(slingshot, bird);
    Vector3 start = bird->BirdPosition();
    auto offset = [&] { return bird->BirdPosition() - start; };

    // Vertical steps are ignored until the slingshot is activated, whereas the horizontal step
    // below both starts the aiming and moves the pull point.
    Pad(OutInputType::InputPressUp);  // needs an activated slingshot
    EXPECT_EQ(offset(), Vector3::Zero());
    Pad(OutInputType::InputHoldPressLeft);  // starts aiming and steps 10 along the bird's x axis
    EXPECT_TRUE(bird->IsAiming());
    EXPECT_NEAR(offset().x, -10.0f, 1e-4f);
    // A press moves 30 where a hold moves 10, and the steps add up: -10 + 30 = 20.
    Pad(OutInputType::InputPressRight);
    EXPECT_NEAR(offset().x, 20.0f, 1e-4f);

    // Activated directly, without running a frame, which is enough to unlock the vertical steps.
    slingshot->Activate();
    struct Step {
        OutInputType type;
        float dy;
    };
    // Up lowers the pull point and down raises it. A press moves 30 and a hold 15, unlike the 10
    // of a horizontal hold.
    const Step steps[] = {{OutInputType::InputPressUp, -30.0f},
                          {OutInputType::InputPressDown, 30.0f},
                          {OutInputType::InputHoldPressUp, -15.0f},
                          {OutInputType::InputHoldPressDown, 15.0f}};
    for (const Step& step : steps) {
        // Offsets accumulate from step to step, so each step is measured from where the one before
        // it ended.
        float before = offset().y;
        Pad(step.type);
        EXPECT_NEAR(offset().y - before, step.dy, 1e-4f) << static_cast<int32_t>(step.type);
    }

    for (auto [held, released] : {std::pair{OutInputType::InputHoldPressX, OutInputType::InputPressXUp},
                                  std::pair{OutInputType::InputHoldPressY, OutInputType::InputPressYUp}}) {
        // Either button blocks both axes while it is held. The block must end with its own release
        // event, after which a left press moves the usual 30 again.
        Pad(held);
        Vector3 before = bird->BirdPosition();
        Pad(OutInputType::InputPressLeft);
        Pad(OutInputType::InputPressUp);
        EXPECT_EQ(bird->BirdPosition(), before);
        Pad(released);
        Pad(OutInputType::InputPressLeft);
        EXPECT_NEAR(bird->BirdPosition().x, before.x - 30.0f, 1e-4f);
    }

    Vector3 origin = slingshot->Transform()->Position();
    // The limits are measured from the slingshot and not from the bird's start: 2500 to either
    // side and 15000 up or down. The two calls reach all four of them.
    EXPECT_EQ(bird->SetBirdPositionOffset(1e6f, -1e6f), Vector3(origin.x + 2500.0f, origin.y - 15000.0f, 0.0f));
    EXPECT_EQ(bird->SetBirdPositionOffset(-1e7f, 1e7f), Vector3(origin.x - 2500.0f, origin.y + 15000.0f, 0.0f));
}

TEST_F(ShootableTest, ACancelledTouchAbortsThePullAndClearsPadAiming) {
    Slingshot* slingshot = MakeSlingshot();
    Shootable* bird = MakeBird();
    Load(slingshot, bird);
    Pad(OutInputType::InputPressLeft);
    Frames(3);
    ASSERT_TRUE(slingshot->IsActivated);
    // Recording starts after the pull is under way, so only what the cancellation sends is
    // counted.
    auto aborted = Record<ShootableAbortedFireAttemptEventArgs>();
    auto deactivated = Record<DeactivateSlingshotEventArgs>();
    Engine::ScriptedInput input;
    int32_t frame = Engine::ScriptedInput::NextFrame();
    input.PointerDown(frame, {10.0f, 10.0f}, 0);
    // The pull was started with the pad, yet cancelling a touch ends it: the cancellation isn't
    // tied to the finger that began the aim.
    input.PointerCancel(frame + 1, 0);
    StepTo(frame + 1);
    EXPECT_EQ(aborted->size(), 1u);
    ASSERT_FALSE(deactivated->empty());
    // The abort is reported as the player's own doing, so listeners can tell it from other
    // deactivations.
    EXPECT_TRUE(deactivated->front().PlayerManuallyDeactivated);
    EXPECT_FALSE(bird->IsAiming());
    EXPECT_FALSE(slingshot->IsActivated);
    EXPECT_EQ(bird->Slingshot(), slingshot);  // still attached
}

TEST_F(ShootableTest, ARoomCompletionKillsAFiredBirdButNotAnUnfiredOne) {
    Slingshot* slingshot = MakeSlingshot();
    Shootable* fired = MakeBird();
    Load(slingshot, fired);
    // The same call is made twice, with only the activation in between, which shows that the
    // activation is what permits the shot.
    slingshot->StretchAndFire();
    ASSERT_FALSE(fired->IsFired());  // not activated: the stretch alone does not fire
    slingshot->Activate();
    slingshot->StretchAndFire();
    ASSERT_TRUE(fired->IsFired());
    Shootable* waiting = MakeBird();
    Load(slingshot, waiting);
    auto deaths = Record<ShootableDiedEventArgs>();
    // These references give null once their object is destroyed. The raw pointers would dangle
    // after the frame below and couldn't be compared meaningfully.
    Engine::Ref<Shootable> firedRef(fired);
    Engine::Ref<Shootable> waitingRef(waiting);
    bus->Send(GameStates::GameRoomEventArgs(GameStates::GameRoomEventType::RoomCompleted, &room, nullptr));
    // Runs one frame before the references are checked, so that the destruction of the dead bird
    // has taken effect.
    Frames(1);
    ASSERT_EQ(deaths->size(), 1u);
    // The death isn't silent, so listeners can treat it like an ordinary one.
    EXPECT_FALSE(deaths->front().SilentDeath);
    EXPECT_EQ(firedRef.Get(), nullptr);
    EXPECT_NE(waitingRef.Get(), nullptr);
    EXPECT_EQ(slingshot->AttachedShootable(), nullptr);  // the room's end detaches it
}

TEST_F(ShootableTest, AtLaunchTheCostumePartsFallAway) {
    Slingshot* slingshot = MakeSlingshot();
    Shootable* bird = MakeBird();
    Engine::GameObject* hat = Engine::GameObject::Create("Hat");
    hat->Transform()->SetParent(bird->Transform(), false);
    // The bird keeps its own list of costume objects, and at launch these are the ones it lets go.
    bird->AddLoadedCustomizations({hat});
    Load(slingshot, bird);
    slingshot->Activate();
    slingshot->StretchAndFire();
    ASSERT_TRUE(bird->IsFired());
    // The part moves to the room's root, so it no longer follows the bird and isn't destroyed
    // along with it.
    EXPECT_EQ(hat->Transform()->Parent(), room.root->Transform());
    EXPECT_NE(hat->GetComponent<FallDownAndDestroy>(), nullptr);
    // The list is emptied at launch, because the parts now have a life of their own and the bird
    // must not keep pointers to them.
    EXPECT_TRUE(bird->LoadedCustomizations().empty());
}

TEST_F(ShootableTest, ImpactDamageFollowsMassSpeedAndMaterialAndAnOverkillPassesThroughTheBlock) {
    Engine::GameObject* block = Engine::GameObject::Create("Block");
    // The block is 1 wide, so it spans x from 4.5 to 5.5.
    block->Transform()->SetPosition({5.0f, 0.0f, 0.0f});
    block->AddComponent<Engine::BoxCollider2D>()->SetSize({1.0f, 4.0f});
    auto* destructible = block->AddComponent<FakeDestructible>();
    destructible->m_destructibleMaterial = DestructibleMaterial::Ice;
    destructible->health = 1.0f;
    auto impacts = Record<ShootableImpactEventArgs>();
    Shootable* bird = Flying({0.0f, 0.0f, 0.0f}, {20.0f, 0.0f}, [](Shootable& s) {
        // The two multipliers do separate jobs: the damage one doubles the force on ice, the
        // velocity one scales how much speed is kept after a kill.
        s.m_damageFactors->m_iceMultiplier = 2.0f;
        s.m_velocityFactors.m_iceMultiplier = 1.0f;
    });
    // Set before the first frame, so the heavier mass already counts in the impact.
    bird->Rigidbody2D()->SetMass(3.0f);
    std::vector<float> hits;
    Runtime::Connection hit =
        bird->DestructibleHit().Subscribe([&](Destructible*, float force) { hits.push_back(force); });
    Frames(30);
    ASSERT_FALSE(impacts->empty());
    // Without gravity the bird arrives at its launch speed, so the expected value is exact but for
    // rounding.
    EXPECT_NEAR(impacts->front().ImpactVelocity, 20.0f, 1e-3f);
    EXPECT_TRUE(impacts->front().IsFirstImpactWithDamageCollider);
    EXPECT_NEAR(destructible->lastDamage, 3.0f * 20.0f * 0.1f * 2.0f, 1e-3f);
    // The bird passes through the whole block, yet the hit is signalled once.
    ASSERT_EQ(hits.size(), 1u);
    // Overkill -11 of 12: k = 11 / 3 / 12 * 17.5 > 1, so the full pre-impact speed stays.
    EXPECT_NEAR(bird->Rigidbody2D()->Velocity().x, 20.0f, 1e-3f);
    EXPECT_GT(bird->Transform()->Position().x, 6.0f);  // through the block
}

TEST_F(ShootableTest, TheOverkillLeavesAtMostThePreImpactVelocity) {
    struct Case {
        // What is left of the health after the kill, so the overkill is a negative number.
        float remainingHealth;
        float extraMultiplier;
        // The share of the cached velocity that the bird should keep, from 0 to 1.
        float keptShare;
    };
    // mass 1, force 10, velocity factor 1: k = -remaining / 10 * 17.5.
    const Case cases[] = {
        {-0.2f, 0.0f, 0.35f}, {-0.2f, 2.0f, 0.7f},  // the extra multiplier applies above 1
        {-0.2f, 1.0f, 0.35f},                       // ... and only above 1
        {-0.5f, 2.0f, 1.0f},                        // capped after the multiplier
        {-5.0f, 0.0f, 1.0f},
    };
    // Worked through: 0.2 / 10 * 17.5 = 0.35, doubled to 0.7 by a multiplier of 2. An overkill of
    // 0.5 gives 0.875, doubled to 1.75 and cut to 1. An overkill of 5 gives 8.75 and is cut to 1
    // without a multiplier.
    for (const Case& c : cases) {
        Shootable* bird = Flying({0.0f, 0.0f, 0.0f}, {8.0f, -6.0f}, [&](Shootable& s) {
            s.m_velocityFactors.m_woodMultiplier = 1.0f;
            s.m_additionalCollisionMultiplier = c.extraMultiplier;
        });
        Frames(1);  // caches the velocity of this frame
        Engine::GameObject* block = Engine::GameObject::Create("Block");
        // The block has no collider, so no physical contact changes the velocity. Only the direct
        // call below does.
        auto* destructible = block->AddComponent<FakeDestructible>();
        bird->AfterImpactAndKillEffects(c.remainingHealth, 10.0f, destructible);
        Vector2 velocity = bird->Rigidbody2D()->Velocity();
        EXPECT_NEAR(velocity.x, 8.0f * c.keptShare, 1e-4f) << c.remainingHealth << " " << c.extraMultiplier;
        // Both components shrink by the same share, so the bird slows down but keeps its
        // direction.
        EXPECT_NEAR(velocity.y, -6.0f * c.keptShare, 1e-4f);
        Engine::Object::Destroy(bird->GameObject());
        // Both objects go, and a frame passes, so that one case leaves nothing behind for the
        // next.
        Engine::Object::Destroy(block);
        Frames(1);
    }
}

TEST_F(ShootableTest, ABirdHittingOnlyNoDamageCollidersNeverCountsADamageContact) {
    Engine::GameObject* block = Engine::GameObject::Create("Glass");
    block->Transform()->SetPosition({3.0f, 0.0f, 0.0f});
    block->AddComponent<Engine::BoxCollider2D>()->SetSize({1.0f, 4.0f});
    // This marker alone makes the difference: the collider itself stops and reports the bird like
    // any other.
    block->AddComponent<NoDamageCollider>();
    auto impacts = Record<ShootableImpactEventArgs>();
    auto damageContacts = Record<CollidedWithDamageColliderEventArgs>();
    Shootable* bird = Flying({0.0f, 0.0f, 0.0f}, {10.0f, 0.0f});
    int32_t firstDamage = 0;
    Runtime::Connection first = bird->OnFirstDamageCollision().Subscribe([&] { ++firstDamage; });
    Frames(30);
    ASSERT_FALSE(impacts->empty());
    EXPECT_TRUE(impacts->front().WithNoDamageCollider);
    // The first impact of the flight still isn't the first damage impact, because the two are
    // tracked separately.
    EXPECT_FALSE(impacts->front().IsFirstImpactWithDamageCollider);
    // Contact of any kind sets the first flag; the second one waits for a collider that can take
    // damage.
    EXPECT_TRUE(bird->HasCollided);
    EXPECT_FALSE(bird->HasCollidedWithDamageCollider);
    EXPECT_TRUE(damageContacts->empty());
    EXPECT_EQ(firstDamage, 0);
}

TEST_F(ShootableTest, ABirdLyingStillDiesAfterFiveSecondsUnlessItMovesFastEnough) {
    struct Case {
        float speed;
        bool dies;
    };
    // The speed limit lies between 0.2 and 0.2425. Birds at or above the latter don't count as
    // lying still.
    const Case cases[] = {{0.2f, true}, {0.2425f, false}, {0.3f, false}};
    for (const Case& c : cases) {
        // A fresh recorder for each case starts its count at zero.
        auto deaths = Record<ShootableDiedEventArgs>();
        Shootable* bird = Flying({0.0f, 0.0f, 0.0f}, {c.speed, 0.0f});
        Frames(245);  // 4.9 s
        EXPECT_TRUE(deaths->empty()) << c.speed;
        // 245 + 10 frames are 5.1 s, so the two checks lie just before and just after the five
        // seconds.
        Frames(10);
        EXPECT_EQ(deaths->size(), c.dies ? 1u : 0u) << c.speed;
        // A bird that died is already gone and its pointer must not be used, so only survivors are
        // removed here.
        if (!c.dies) Engine::Object::Destroy(bird->GameObject());
        Frames(1);
    }
}

TEST_F(ShootableTest, InLavaWithoutSwimmingLifeRunsSixTimesAsFast) {
    auto deaths = Record<ShootableDiedEventArgs>();
    // A speed of 1 is above the limit for lying still, which would otherwise end the bird after
    // five seconds and hide the effect of the lava.
    Shootable* bird = Flying({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f});
    // Sets the flag directly instead of calling OnEnterLava, so the bird is in lava without
    // swimming.
    bird->IsInLava = true;
    Frames(320);  // 6.4 s
    EXPECT_TRUE(deaths->empty());
    // 320 frames * 0.02 s * 6 = 38.4 on the life timer. After 20 more frames it would stand at
    // 40.8, so the life limit is passed in between.
    EXPECT_GT(bird->LifeTimer(), 38.0f);
    Frames(20);  // 6.8 s
    EXPECT_EQ(deaths->size(), 1u);
}

TEST_F(ShootableTest, EnteringAndLeavingLavaScalesTheVelocity) {
    Shootable* bird = Flying({0.0f, 0.0f, 0.0f}, {10.0f, 0.0f});
    bird->OnEnterLava(0.5f, nullptr);
    EXPECT_TRUE(bird->IsSwimmingInLava);
    EXPECT_NEAR(bird->Rigidbody2D()->Velocity().x, 5.0f, 1e-4f);
    EXPECT_FLOAT_EQ(bird->Rigidbody2D()->GravityScale(), 0.5f);
    // Without this guard the speed would be halved again to 2.5, and overlapping lava areas would
    // brake the bird repeatedly.
    bird->OnEnterLava(0.5f, nullptr);  // already swimming: ignored
    EXPECT_NEAR(bird->Rigidbody2D()->Velocity().x, 5.0f, 1e-4f);
    // Leaving multiplies the current speed, 5 * 1.8 = 9, and doesn't bring back the 10 from
    // before. The gravity scale does return to its old value.
    bird->OnExitLava();
    EXPECT_NEAR(bird->Rigidbody2D()->Velocity().x, 9.0f, 1e-4f);  // 0.5 x 1.8
    EXPECT_FLOAT_EQ(bird->Rigidbody2D()->GravityScale(), 1.0f);
    bird->OnEnterLava(0.5f, nullptr);
    // Entering again gives 9 * 0.5 = 4.5. Cancelling ends the swim without the boost of a normal
    // exit, which would make it 8.1.
    bird->CancelLavaSwim();
    EXPECT_FALSE(bird->IsSwimmingInLava);
    EXPECT_NEAR(bird->Rigidbody2D()->Velocity().x, 4.5f, 1e-4f);  // cancelling keeps the velocity
}

TEST_F(ShootableTest, FallingIntoTheAbyssGivesOneAbyssAndOneDeathEvenWhenLifeRunsOutTooAndHandlersDieAgain) {
    auto abyss = Record<ShootableFallingIntoAbyssEventArgs>();
    auto deaths = Record<ShootableDiedEventArgs>();
    // This handler calls Die from inside the death event. The bird must therefore be marked dead
    // before it sends the event, or the calls would repeat without end.
    bus->RegisterHandler<ShootableDiedEventArgs>(std::function<void(const ShootableDiedEventArgs&)>(
        [](const ShootableDiedEventArgs& e) { e.Shootable->Die(true); }));
    // Two ends fall into the same frame: the bird is already below the abyss limit, and a life of
    // 0.01 s is shorter than one frame of 0.02 s.
    Shootable* bird = Flying({0.0f, -61.0f, 0.0f}, {0.0f, -5.0f}, [](Shootable& s) { s.m_maxLifeTime = 0.01f; });
    bird->Die(false);  // two deaths in one frame
    Frames(3);
    EXPECT_EQ(abyss->size(), 0u);  // the first death already ended it
    EXPECT_EQ(deaths->size(), 1u);

    // The same bird without the direct call to Die, so this time the fall is noticed first.
    Shootable* second = Flying({0.0f, -61.0f, 0.0f}, {0.0f, -5.0f}, [](Shootable& s) { s.m_maxLifeTime = 0.01f; });
    (void)second;
    Frames(3);
    EXPECT_EQ(abyss->size(), 1u);
    // The recorder still holds the first bird's death, so 2 means one death for each bird.
    EXPECT_EQ(deaths->size(), 2u);
}

TEST_F(ShootableTest, ASpellNeverFallsIntoTheAbyssAndNoRoomMeansNoDeath) {
    auto deaths = Record<ShootableDiedEventArgs>();
    // Starts at the depth where the birds of the test above fall into the abyss, so the spell flag
    // is what spares it.
    Shootable* spell = Flying({0.0f, -61.0f, 0.0f}, {1.0f, 0.0f}, [](Shootable& s) { s.IsSpell = true; });
    Frames(5);
    EXPECT_TRUE(deaths->empty());
    // Dying needs a current room. Without one the call does nothing at all: no event is sent and
    // the bird isn't marked dead either, so it can still die later.
    run.room = nullptr;
    spell->Die(false);
    Frames(1);
    EXPECT_TRUE(deaths->empty());
    EXPECT_FALSE(spell->IsDead());
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing

namespace Brask::Tezra::Run::Testing {
namespace {

TEST_F(ShootableTest, ACopiedBirdKeepsItsSettingsAndFactorsInAnObjectOfItsOwn) {
    Shootable* original = MakeBird({0.0f, 0.0f, 0.0f}, 1.0f, [](Shootable& s) {
        s.m_damageFactors->m_rockMultiplier = 3.0f;
        s.m_velocityFactors.m_metalMultiplier = 0.5f;
        s.m_abilityId = "Plain";
        s.m_fireWarmUpTime = 0.3f;
        s.m_customSlingshotFireEffect = "Effects/DarEzidFire";
    });
    Engine::GameObject* copyObject = Engine::Object::Instantiate(original->GameObject());
    auto* copy = copyObject->GetComponent<Shootable>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetDamageFactor(DestructibleMaterial::Rock), 3.0f);
    EXPECT_EQ(copy->GetVelocityFactor(DestructibleMaterial::Metal), 0.5f);
    // A boss has no velocity factor of its own and reads the one for meat, which wasn't configured
    // here and is 0.
    EXPECT_EQ(copy->GetVelocityFactor(DestructibleMaterial::Boss), 0.0f);  // the meat factor
    // A value outside the enum gives the neutral factor 1, so an unknown material leaves the
    // damage unchanged.
    EXPECT_EQ(copy->GetDamageFactor(static_cast<DestructibleMaterial>(42)), 1.0f);
    EXPECT_EQ(copy->m_abilityId, "Plain");
    EXPECT_EQ(copy->m_fireWarmUpTime, 0.3f);
    EXPECT_EQ(copy->m_customSlingshotFireEffect, "Effects/DarEzidFire");
    // The damage factors are held through a pointer. If copying the bird copied just that pointer,
    // this change would reach the original too, and its factor would no longer be 3.
    copy->DamageFactors().m_rockMultiplier = 5.0f;
    EXPECT_EQ(original->GetDamageFactor(DestructibleMaterial::Rock), 3.0f);
    copy->ResetDamageFactors();  // the same object: the change in place stays
    EXPECT_EQ(copy->GetDamageFactor(DestructibleMaterial::Rock), 5.0f);
}

TEST_F(ShootableTest, OnlyTheFirstContactCanBeAHeadshotAndTheMixerPresetGoesOffThere) {
    // Both calls go into one list, so the final comparison checks their number and order together.
    struct Presets final : Audio::IMixerPresets {
        std::vector<std::string> calls;
        void AddPreset(const std::string& name, int32_t) override { calls.push_back("add " + name); }
        void RemovePreset(const std::string& name) override { calls.push_back("remove " + name); }
    };
    auto presets = std::make_shared<Presets>();
    ::ServiceLocator<Audio::IMixerPresets>::SetService(presets);
    Engine::GameObject* pig = Engine::GameObject::Create("Pig");
    pig->Transform()->SetPosition({4.0f, 0.0f, 0.0f});
    pig->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.5f);
    // This component is what makes the object count for a headshot; the wall below has none.
    pig->AddComponent<Grubling>();
    Engine::GameObject* wall = Engine::GameObject::Create("Wall");
    wall->Transform()->SetPosition({-4.0f, 0.0f, 0.0f});
    wall->AddComponent<Engine::BoxCollider2D>()->SetSize({1.0f, 10.0f});
    auto impacts = Record<ShootableImpactEventArgs>();
    Slingshot* slingshot = MakeSlingshot();
    // The bird starts far to the left, so that the real shot needed to switch the preset on
    // touches neither the pig nor the wall.
    Shootable* bird = MakeBird({-20.0f, 0.0f, 0.0f}, 1.0f, [](Shootable& s) {
        s.m_enableMidAirMixerPreset = true;
        s.m_midAirMixerPreset = "MidAir";
    });
    Load(slingshot, bird);
    slingshot->Activate();
    slingshot->StretchAndFire();
    ASSERT_TRUE(bird->IsFired());
    bird->Transform()->SetPosition({0.0f, 0.0f, 0.0f});
    // The body is moved together with the transform so that the two agree; the velocity then
    // replaces the one from the shot and aims straight at the pig.
    bird->Rigidbody2D()->SetPosition({0.0f, 0.0f});
    bird->Rigidbody2D()->SetVelocity({10.0f, 0.0f});
    Frames(20);  // into the pig
    // Sends the same bird back the other way, so the wall becomes a later contact of the same
    // flight.
    bird->Rigidbody2D()->SetVelocity({-20.0f, 0.0f});
    Frames(30);  // then into the wall
    ASSERT_GE(impacts->size(), 2u);
    EXPECT_TRUE((*impacts)[0].IsHeadshot);
    EXPECT_FALSE((*impacts)[1].IsHeadshot);
    // The preset is removed once, at the first contact. The hit on the wall doesn't remove it
    // again.
    EXPECT_EQ(presets->calls, (std::vector<std::string>{"add MidAir", "remove MidAir"}));
    ::ServiceLocator<Audio::IMixerPresets>::SetService(nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
