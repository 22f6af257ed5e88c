// The absorb-and-shoot bird's shared parts: power scales, the destructometer icon, the rotator,
// the one-body slow motion, the scaler and the animation layers.
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "engine/physics/Physics2D.h"
#include "game/birds/DestructometerCardIcon.h"
#include "game/birds/tests/LyssaTestSupport.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Run::Testing {
namespace {

using Lyssa::DestructiblePowerScale;
using Lyssa::DestructiblePowerScaleProvider;

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

using LyssaSupportTest = LyssaTest;

// The lookup finds the material through the target's object, so a Block gives the same answer as
// the Destructible beside it. A material without an entry, a bird and a null component give the
// neutral 1.
TEST_F(LyssaSupportTest, PowerScalesAreChosenByTheTargetsMaterialAndDefaultToOne) {
    // The ice entry names no scale and keeps the struct's default; wood, in contrast, has no entry
    // at all.
    DestructiblePowerScaleProvider provider(
        {DestructiblePowerScale{DestructibleMaterial::Rock, 0.5f}, DestructiblePowerScale{DestructibleMaterial::Ice}});
    Engine::GameObject* rock = MakeBody("Rock", {5.0f, 0.0f}, {.material = DestructibleMaterial::Rock, .block = true});
    Engine::GameObject* wood = MakeBody("Wood", {8.0f, 0.0f}, {.material = DestructibleMaterial::Wood, .block = true});
    Engine::GameObject* ice = MakeBody("Ice", {11.0f, 0.0f}, {.material = DestructibleMaterial::Ice});
    Shootable* plainBird = MakeBird();
    EXPECT_FLOAT_EQ(provider.GetPowerScale(rock->GetComponent<Destructible>()), 0.5f);
    EXPECT_FLOAT_EQ(provider.GetPowerScale(rock->GetComponent<Block>()), 0.5f);  // found on the target's object
    EXPECT_FLOAT_EQ(provider.GetPowerScale(wood->GetComponent<Destructible>()), 1.0f);
    EXPECT_FLOAT_EQ(provider.GetPowerScale(ice->GetComponent<Destructible>()), 1.0f);  // entry without a value
    EXPECT_FLOAT_EQ(provider.GetPowerScale(plainBird), 1.0f);
    EXPECT_FLOAT_EQ(provider.GetPowerScale(static_cast<const Engine::Component*>(nullptr)), 1.0f);
    // Two entries for one material would leave the choice between 0.5 and 2 open, so the
    // constructor throws instead of keeping the first or the last.
    EXPECT_THROW(DestructiblePowerScaleProvider({DestructiblePowerScale{DestructibleMaterial::Rock, 0.5f},
                                                 DestructiblePowerScale{DestructibleMaterial::Rock, 2.0f}}),
                 Runtime::ArgumentException);
}

TEST_F(LyssaSupportTest, TheAlternativeDestructometerIconShowsOnlyWhenTheSwitchIsOnAtItsCreation) {
    auto configuration = std::make_shared<FakeConfigurationDataProvider<Gameplay::DestructometerConfiguration>>();
    using Provider = Commons::Configuration::IConfigurationDataProvider<Gameplay::DestructometerConfiguration>;
    // The off pass registers no provider, so a missing service also has to hide the icon; the on
    // pass registers one whose switch is on. Both are in place before the icon is created, because
    // the initializer reads them then.
    for (const bool on : {false, true}) {
        ::ServiceLocator<Provider>::SetService(on ? configuration : nullptr);
        configuration->value.ActivateAlternativeCardIcon = on;
        Engine::GameObject* icon = Engine::GameObject::Create("AlternativeIcon");
        icon->AddComponent<Gameplay::DestructometerCardIconInitializer>();
        EXPECT_EQ(icon->ActiveSelf(), on);
        configuration->value.ActivateAlternativeCardIcon = !on;  // later changes wait for the next creation
        Frames(1);
        EXPECT_EQ(icon->ActiveSelf(), on);
    }
    ::ServiceLocator<Provider>::SetService(nullptr);
}

// The result is in degrees from the positive x axis, counter-clockwise positive. Length plays no
// part: (0, 2) gives 90. The lower half is negative, so (-1, -1) gives -135 and not 225, and the
// zero vector gives 0.
TEST_F(LyssaSupportTest, TheRotatorTurnsTheBodyToTheSignedAngleOfTheDirection) {
    Shootable* target = MakeBird();
    Lyssa::RigidbodyRotator rotator(target->Rigidbody2D());
    const struct {
        Engine::Vector2 direction;
        float degrees;
    } cases[] = {{{1.0f, 0.0f}, 0.0f},  {{0.0f, 2.0f}, 90.0f},     {{-1.0f, 0.0f}, 180.0f}, {{0.0f, -1.0f}, -90.0f},
                 {{1.0f, 1.0f}, 45.0f}, {{-1.0f, -1.0f}, -135.0f}, {{0.0f, 0.0f}, 0.0f}};
    for (const auto& c : cases) {
        // Starting from 33, which none of the cases expects, shows that the rotator writes an
        // angle even for the zero vector instead of leaving the old one.
        target->Rigidbody2D()->SetRotation(33.0f);
        rotator.RotateTowards(c.direction);
        EXPECT_NEAR(target->Rigidbody2D()->Rotation(), c.degrees, 1e-3f) << c.direction.x << "," << c.direction.y;
    }
}

// Slowing by a factor s multiplies velocity by s and gravity by s squared, so the body follows the
// same path in more time.
TEST_F(LyssaSupportTest, SlowMotionScalesOneBodyAndGivesBackTheTrackedUnscaledSpeed) {
    Engine::Physics2D::SetGravity({0.0f, -10.0f});
    Shootable* slowed = MakeBird();
    Engine::Rigidbody2D* body = slowed->Rigidbody2D();
    body->SetGravityScale(1.0f);
    auto* slow = slowed->GameObject()->AddComponent<Lyssa::SlowMotionRigidbody>();
    EXPECT_FALSE(slow->Enabled());
    body->SetGravityScale(2.0f);  // a zone changed it after the component came
    body->SetVelocity({20.0f, 0.0f});
    slow->Activate(0.6f);
    EXPECT_NEAR(body->Velocity().Magnitude(), 12.0f, 1e-4f);
    // The base is the scale 1 noted when the component was added, not the current 2: 1 * 0.6 * 0.6
    // = 0.36, where the current value would give 0.72.
    EXPECT_NEAR(body->GravityScale(), 0.36f, 1e-6f);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);  // the game's time is untouched
    Frames(25);                                  // 0.5 s of fixed steps
    const Engine::Vector2 direction = body->Velocity().Normalized();
    slow->Deactivate(true);
    // Over 0.5 s the slowed body gains -10 * 0.36 * 0.5 = -1.8 vertically beside its 12 sideways.
    // Divided by 0.6 that is (20, -3), a speed of about 20.22, which deactivation has to restore.
    const float expectedSpeed = Engine::Vector2(20.0f, -10.0f * 0.6f * 0.5f).Magnitude();
    EXPECT_NEAR(body->Velocity().Magnitude(), expectedSpeed, 0.05f);
    EXPECT_NEAR(Engine::Vector2::Dot(body->Velocity().Normalized(), direction), 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(body->GravityScale(), 1.0f);  // the value at creation
    body->SetVelocity({1.0f, 0.0f});
    body->SetGravityScale(3.0f);
    // The 1 and 3 set just before would be overwritten if a second Deactivate restored anything.
    slow->Deactivate(true);  // already off: nothing
    EXPECT_EQ(body->Velocity().x, 1.0f);
    EXPECT_EQ(body->GravityScale(), 3.0f);
    slow->Activate(0.5f);
    body->SetVelocity({4.0f, 0.0f});
    slow->Deactivate(false);  // keeps the velocity it has
    EXPECT_EQ(body->Velocity().x, 4.0f);
}

TEST_F(LyssaSupportTest, TheScalerMovesAtItsSpeedAndCallsBackOnceWhenItGetsThere) {
    Engine::GameObject* object = Engine::GameObject::Create("Scaled");
    auto* scaler = object->AddComponent<Lyssa::TransformScaler>();
    scaler->Initialize(2.0f);
    int32_t calls = 0;
    // The object already has its starting scale, so there is no distance to cover; the callback
    // runs inside the call and the component stays disabled.
    scaler->SetTargetScale(scaler->StartingScale, false, [&] { ++calls; });
    EXPECT_EQ(calls, 1);  // already there: at once
    EXPECT_FALSE(scaler->Enabled());
    int32_t dropped = 0;
    scaler->SetTargetScale(Engine::Vector3(), false, [&] { ++dropped; });
    scaler->SetTargetScale(Engine::Vector3(), false, [&] { ++calls; });  // replaces the pending callback
    EXPECT_TRUE(scaler->Enabled());
    Frames(5);  // 0.1 s at 2 per second
    // Speed is measured along the scale vector, not per axis: from (1, 1, 1) to zero is a way of
    // 1.732, and 5 frames of 0.02 s at 2 per second cover 0.2 of it.
    const float moved = (Engine::Vector3::One() - object->Transform()->LocalScale()).Magnitude();
    EXPECT_NEAR(moved, 0.2f, 1e-4f);
    // The remaining 1.532 needs 39 frames at 0.04 each, so about twenty more run after arrival and
    // would expose a callback that fires again.
    Frames(60);
    EXPECT_EQ(object->Transform()->LocalScale().SqrMagnitude(), 0.0f);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(dropped, 0);
    EXPECT_FALSE(scaler->Enabled());
    scaler->SetTargetScale({3.0f, 3.0f, 3.0f}, true);
    EXPECT_EQ(object->Transform()->LocalScale().x, 3.0f);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing

namespace Brask::Tezra::Run::Testing {
namespace {

TEST_F(LyssaSupportTest, TheVisualControllerMovesTheBirdBetweenItsLayersAndSetsItsAnimationStates) {
    // Both animators share this controller but hold their own parameter values: the bird's uses
    // Absorb, ReadyToShoot and Shoot, the effect's uses IsActive. Layer 0 is Bird and layer 1 is
    // Ability.
    auto controller = Engine::RuntimeAnimatorController::Parse(R"({
      "parameters": [{"name": "Absorb", "type": "Bool"}, {"name": "ReadyToShoot", "type": "Bool"},
                     {"name": "Shoot", "type": "Bool"}, {"name": "IsActive", "type": "Bool"}],
      "layers": [{"name": "Bird", "states": [{"name": "Fly"}]}, {"name": "Ability", "states": [{"name": "Absorb"}]}]
    })",
                                                               "Lyssa");
    Engine::Animator* birdAnimator = nullptr;
    // The visual is attached while the bird is being built. The controller under test is not
    // handed this animator, so it has to find it from the bird passed to Initialize.
    Shootable* target = MakeBird({0.0f, 0.0f, 0.0f}, 1.0f, [&](Shootable& shootable) {
        Engine::GameObject* visual = Engine::GameObject::Create("Visual");
        visual->Transform()->SetParent(shootable.Transform(), false);
        birdAnimator = visual->AddComponent<Engine::Animator>();
        birdAnimator->SetController(controller);
    });
    Engine::GameObject* effect = Engine::GameObject::Create("AbsorbEffect");
    auto* effectAnimator = effect->AddComponent<Engine::Animator>();
    effectAnimator->SetController(controller);
    auto* visuals = Engine::GameObject::Create("Ability")->AddComponent<Lyssa::LyssaAbilityVisualController>();
    // Set before Initialize, which switches the effect's object off until the first absorb.
    visuals->m_absorbAnimator = effectAnimator;
    visuals->Initialize(target);
    EXPECT_FALSE(effect->ActiveSelf());
    auto layers = [&] { return std::pair(birdAnimator->GetLayerWeight(0), birdAnimator->GetLayerWeight(1)); };

    visuals->PlayAbsorbAnimation();
    EXPECT_TRUE(effect->ActiveSelf());
    EXPECT_TRUE(effectAnimator->GetBool("IsActive"));
    EXPECT_TRUE(birdAnimator->GetBool("Absorb"));
    EXPECT_EQ(layers(), std::pair(0.0f, 1.0f));
    visuals->StopAbsorbAnimation();
    EXPECT_FALSE(effectAnimator->GetBool("IsActive"));
    EXPECT_TRUE(effect->ActiveSelf());  // once shown it stays; its parameter turns it off
    EXPECT_FALSE(birdAnimator->GetBool("Absorb"));
    visuals->PlayReadyToShootAnimation();
    EXPECT_TRUE(birdAnimator->GetBool("ReadyToShoot"));
    // Shooting clears ReadyToShoot as it sets Shoot, and the Ability layer keeps the full weight
    // until StopShootAnimation hands it back to Bird.
    visuals->PlayShootAnimation();
    EXPECT_FALSE(birdAnimator->GetBool("ReadyToShoot"));
    EXPECT_TRUE(birdAnimator->GetBool("Shoot"));
    EXPECT_EQ(layers(), std::pair(0.0f, 1.0f));
    visuals->StopShootAnimation();
    EXPECT_FALSE(birdAnimator->GetBool("Shoot"));
    EXPECT_EQ(layers(), std::pair(1.0f, 0.0f));
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
