/*
 * Checks when camera shakes may start, which of two requests wins, and how a shake fades and ends.
 * The fixture puts the shake and its event listener on the main camera, with a look-at target as
 * the camera's child. Shakes are refused until a shot is fired, so most tests send that event
 * first, then start shakes directly or through the bus and read the amplitude as time passes.
 */
#include "game/birds/BirdEffectContracts.h"
#include "game/birds/ShootableEvents.h"
#include "game/birds/abilities/dive/EarthquakeController.h"
#include "game/level/SlingshotEvents.h"
#include "game/level/objects/LevelObjectMarkers.h"
#include "game/objects/cameras/CameraShake.h"
#include "game/objects/tests/LevelVisualsTestSupport.h"

namespace Brask::Tezra::Run::Testing {
namespace {

using Gameplay::VFX::CameraShakeType;

class CameraShakeTest : public LevelVisualsTest {
protected:
    CameraShakeTest() {
        Engine::Camera* main = MakeMainCamera({0.0f, 0.0f, 0.0f});
        Engine::GameObject* target = Engine::GameObject::Create("LookAt");
        target->Transform()->SetParent(main->Transform(), false);
        // Straight ahead of the camera; the delay test reads this local position to see whether
        // the view is moving.
        target->Transform()->SetLocalPosition({0.0f, 0.0f, 10.0f});
        lookAt = target->Transform();
        shake = main->GameObject()->AddComponent<CameraShake>();
        shake->m_lookAtTarget = lookAt;
        listener = main->GameObject()->AddComponent<CameraShakeEventListener>();
        // One frame lets the new components start before a test sends events or asks for shakes.
        Frames(1);
    }
    void AllowShakes() { bus->Send(FireSlingshotEventArgs{}); }

    Engine::Transform* lookAt = nullptr;
    CameraShake* shake = nullptr;
    CameraShakeEventListener* listener = nullptr;
};

// The rotation speed tells which type is running: 300 for the heavy shake, 200 for the medium one.
// The medium shake starts at 2, so it is refused at 2.4 and accepted at 1.8.
TEST_F(CameraShakeTest, AWeakerTypeWaitsUntilTheRunningAmplitudeHasFallenBelowIt) {
    AllowShakes();
    shake->StartCameraShake(CameraShakeType::ShortHeavy, 0.0f);
    Seconds(0.2);  // 3 - 3 x 0.2 = 2.4
    shake->StartCameraShake(CameraShakeType::ShortMedium, 0.0f);
    EXPECT_FLOAT_EQ(shake->RotationSpeed(), 300.0f);
    EXPECT_NEAR(shake->Amplitude(), 2.4f, 0.01f);
    Seconds(0.2);  // 1.8
    shake->StartCameraShake(CameraShakeType::ShortMedium, 0.0f);
    EXPECT_FLOAT_EQ(shake->Amplitude(), 2.0f);
    EXPECT_FLOAT_EQ(shake->RotationSpeed(), 200.0f);
}

TEST_F(CameraShakeTest, ShakesEndByAmplitudeOrByDuration) {
    AllowShakes();
    shake->StartCameraShake(CameraShakeType::ShortLight, 0.0f);
    // The amplitude is now about 1 - 3 x 0.3 = 0.1, still above the cut-off of 0.05.
    Seconds(0.3);
    EXPECT_GT(shake->Amplitude(), 0.05f);
    Frames(2);  // 1 - 3 t falls below 0.05 after 0.317 s
    EXPECT_FLOAT_EQ(shake->Amplitude(), 0.0f);
    // The end of a shake also puts the camera back, so no offset is left behind.
    EXPECT_EQ(shake->Transform()->LocalPosition(), Engine::Vector3());

    shake->StartCameraShake(CameraShakeType::LongMedium, 0.0f);
    // This type fades slowly and still stands at 0.6 shortly before 4 s. Its drop to zero just
    // after that comes from its duration, not from the cut-off.
    Seconds(3.98);
    EXPECT_NEAR(shake->Amplitude(), 0.6f, 0.005f);
    Seconds(0.04);
    EXPECT_FLOAT_EQ(shake->Amplitude(), 0.0f);
}

TEST_F(CameraShakeTest, NothingShakesBeforeTheFirstShotOrWhileAiming) {
    shake->StartCameraShake(CameraShakeType::ShortHeavy, 0.0f);
    EXPECT_FLOAT_EQ(shake->Amplitude(), 0.0f);
    AllowShakes();
    // While the slingshot is being aimed, all three ways in are closed: a direct request, the
    // slingshot's own shake and an earthquake event. One amplitude check covers them together.
    bus->Send(ActivateSlingshotEventArgs{});
    shake->StartCameraShake(CameraShakeType::ShortHeavy, 0.0f);
    shake->StartSlingshotCameraShake(0.0f, 1.0f);
    bus->Send(Gameplay::Abilities::Dive::Earthquake::Events::EarthQuakeForceEventArgs{});
    EXPECT_FLOAT_EQ(shake->Amplitude(), 0.0f);
    // Letting go of the slingshot lifts the block without another shot, and the same earthquake
    // event now gets through.
    bus->Send(DeactivateSlingshotEventArgs{});
    bus->Send(Gameplay::Abilities::Dive::Earthquake::Events::EarthQuakeForceEventArgs{});
    EXPECT_FLOAT_EQ(shake->Amplitude(), 1.0f);
    EXPECT_FLOAT_EQ(shake->Frequency(), 20.0f);
}

TEST_F(CameraShakeTest, ADelayedShakeHoldsStillUntilItsDelayEnds) {
    AllowShakes();
    shake->StartCameraShake(CameraShakeType::ShortMedium, 0.5f);
    const Engine::Vector3 before = lookAt->LocalPosition();
    Seconds(0.4);
    EXPECT_EQ(lookAt->LocalPosition(), before);
    // The amplitude is set on request but does not fade during the delay, so a waiting shake keeps
    // its full strength against other requests.
    EXPECT_FLOAT_EQ(shake->Amplitude(), 2.0f);
    // 0.6 s in all, so the shake has been running for about 0.1 s.
    Seconds(0.2);
    EXPECT_NE(lookAt->LocalPosition(), before);
    EXPECT_LT(shake->Amplitude(), 2.0f);
}

TEST_F(CameraShakeTest, AStrongerRequestReplacesADelayedOne) {
    AllowShakes();
    shake->StartCameraShake(CameraShakeType::ShortLight, 1.0f);
    Seconds(0.2);
    // Its amplitude of 2 beats the waiting shake's 1, and its own delay replaces what was left of
    // the old one.
    shake->StartCameraShake(CameraShakeType::LongHeavy, 0.3f);
    EXPECT_FLOAT_EQ(shake->Amplitude(), 2.0f);
    EXPECT_FLOAT_EQ(shake->Delay(), 0.3f);
    // This type also starts at 2. An equal request does not replace the current one, or the delay
    // would now be 0.
    shake->StartCameraShake(CameraShakeType::ShortMedium, 0.0f);  // not stronger
    EXPECT_FLOAT_EQ(shake->Delay(), 0.3f);
}

TEST_F(CameraShakeTest, ListenerStartsTheShakesThatExplosionsAndEffectsAskFor) {
    AllowShakes();
    auto* explosion = Engine::GameObject::Create("Explosion")->AddComponent<Explosion>();
    bus->Send(ExplosionEventArgs{explosion});  // None
    EXPECT_FLOAT_EQ(shake->Amplitude(), 0.0f);
    explosion->m_cameraShake = CameraShakeType::LongHeavy;
    bus->Send(ExplosionEventArgs{explosion});
    EXPECT_FLOAT_EQ(shake->Amplitude(), 2.0f);
    auto* effect = Engine::GameObject::Create("Effect")->AddComponent<VisualEffect>();
    // No time passes between the requests, so this one has to be stronger than the explosion's 2
    // to be taken; the heavy type brings 3.
    effect->m_cameraShake = CameraShakeType::ShortHeavy;
    effect->m_cameraShakeDelay = 0.25f;
    VisualEffectPlayEventArgs played;
    played.Set(effect, "", false);
    bus->Send(played);
    EXPECT_FLOAT_EQ(shake->Amplitude(), 3.0f);
    EXPECT_FLOAT_EQ(shake->Delay(), 0.25f);
}

// No shot is fired and no shake requested here: the direction, an angle in degrees, changes with
// every frame even at rest.
TEST_F(CameraShakeTest, AnIdleShakeDrawsANewDirectionEveryFrame) {
    const float first = shake->CurrentRotation();
    Frames(1);
    const float second = shake->CurrentRotation();
    Frames(1);
    EXPECT_NE(first, second);
    EXPECT_NE(second, shake->CurrentRotation());
    EXPECT_GE(shake->CurrentRotation(), 0.0f);
    EXPECT_LE(shake->CurrentRotation(), 360.0f);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
