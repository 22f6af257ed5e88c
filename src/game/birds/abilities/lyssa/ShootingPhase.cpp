/*
 * Fires the absorbed bodies one after another. A tap or a collision phase picks the settings and a
 * direction provider, then yields the shared ShootingAbilityPhase routine, which prepares the bird
 * and in turn yields the Shooter's volley. The state of that shared phase lets just one of the two
 * triggers start a volley. The tap calculator is shared too: the tap phase writes the position and
 * the tap provider reads it for each bullet, so a later tap turns the rest of the volley.
 */
#include "game/birds/abilities/lyssa/ShootingPhase.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "commons/system/ServiceLocator.h"
#include "engine/Random.h"
#include "engine/math/Bounds.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Input.h"
#include "game/birds/abilities/lyssa/AbsorbPhase.h"
#include "game/birds/abilities/lyssa/Bullets.h"
#include "game/level/SlingshotEvents.h"
#include "game/orchestration/events/GameEvents.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Birds::Abilities::Lyssa::Shoot {

namespace {

constexpr float kMinLength = 0.00001f;
constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;

// Returns zero for a vector too short to have a direction, so callers get no force or recoil from
// it.
Engine::Vector2 NormalizedOrZero(Engine::Vector2 vector) {
    return vector.Magnitude() > kMinLength ? vector.Normalized() : Engine::Vector2();
}

// Positive degrees turn counterclockwise: (1, 0) by 90 degrees becomes (0, 1).
Engine::Vector2 Rotated(Engine::Vector2 vector, float degrees) {
    const float radians = degrees * kDegreesToRadians;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {vector.x * c - vector.y * s, vector.x * s + vector.y * c};
}

// Reduces a box to one radius: a box 4 wide and 2 high gives 2.
float LargerHalfExtent(const Engine::Bounds& bounds) { return std::max(bounds.Extents().x, bounds.Extents().y); }

}  // namespace

TapPositionCalculator::TapPositionCalculator(Engine::Rigidbody2D* shooterRigidbody, Engine::Camera* camera)
    : m_shooterRigidbody(shooterRigidbody), m_camera(camera) {}

// If the camera or the body is gone, the previous tap position stays in force.
void TapPositionCalculator::CalculateTapPosition() {
    Engine::Camera* camera = m_camera.Get();
    Engine::Rigidbody2D* body = m_shooterRigidbody.Get();
    if (camera == nullptr || body == nullptr) return;
    const Engine::Vector3 pointer = Engine::Input::MousePosition();
    // The body's depth in camera space, needed so that the screen point is projected onto the
    // plane the bird flies in and not onto the camera itself.
    const float depth = camera->Transform()->InverseTransformPoint(body->Transform()->Position()).z;
    const Engine::Vector3 world = camera->ScreenToWorldPoint(Engine::Vector3(pointer.x, pointer.y, depth));
    m_lastTapPosition = Engine::Vector2(world.x, world.y);
}

// CalculateTapPosition must have succeeded at least once before this call; there is no default
// position to fall back on.
Engine::Vector2 TapPositionCalculator::GetLastCalculatedPosition() const {
    if (!m_lastTapPosition) throw Runtime::InvalidOperationException("Tap position hasn't been calculated yet");
    return *m_lastTapPosition;
}

TapDirectionProvider::TapDirectionProvider(Engine::Rigidbody2D* shooterRigidbody,
                                           std::shared_ptr<ITapPositionCalculator> calculator)
    : m_shooterRigidbody(shooterRigidbody), m_tapPositionCalculator(std::move(calculator)) {}

// Computed anew on each call, since both the bird and the tapped point can move between two
// bullets. A tap right on the bird, or a missing body, gives zero.
Engine::Vector2 TapDirectionProvider::Get() {
    Engine::Rigidbody2D* body = m_shooterRigidbody.Get();
    if (body == nullptr) return {};
    return NormalizedOrZero(m_tapPositionCalculator->GetLastCalculatedPosition() - body->Position());
}

ShootingDirectionProviderFactory::ShootingDirectionProviderFactory(
    Engine::Rigidbody2D* rigidbody, std::shared_ptr<ITapPositionCalculator> tapPositionCalculator)
    : m_rigidbody(rigidbody), m_tapPositionCalculator(std::move(tapPositionCalculator)) {}

std::shared_ptr<IShootingDirectionProvider> ShootingDirectionProviderFactory::CreateTapProvider() const {
    return std::make_shared<TapDirectionProvider>(m_rigidbody.Get(), m_tapPositionCalculator);
}

// The velocity is read now and handed over as a fixed vector, so later changes of course do not
// affect the shots.
std::shared_ptr<IShootingDirectionProvider> ShootingDirectionProviderFactory::CreateRigidbodyVelocityProvider() const {
    Engine::Rigidbody2D* body = m_rigidbody.Get();
    return std::make_shared<VectorDirectionProvider>(body != nullptr ? NormalizedOrZero(body->Velocity())
                                                                     : Engine::Vector2());
}

ShootingEffectSpawner::ShootingEffectSpawner(Engine::Transform* effectParent,
                                             const ShootingPhaseConfiguration& configuration)
    : m_effectParent(effectParent), m_configuration(configuration) {}

// Spaces the effects out with a countdown. With a setting of 2 and the counter at 0, the first
// shot requests an effect, the next two only count down, and the fourth requests again.
void ShootingEffectSpawner::RegisterShot() {
    if (m_shotsUntilNextEffect > 0) {
        --m_shotsUntilNextEffect;
        return;
    }
    if (auto events = ::ServiceLocator<GameStates::IEventManager>::Service()) {
        events->Send(LyssaShootingEffectRequestEventArgs{m_effectParent.Get()});
    }
    m_shotsUntilNextEffect = m_configuration.numberOfShotsToWaitBetweenVisualEffects;
}

// The power scale provider is built from forceScales, so a material listed twice there makes this
// constructor throw ArgumentException.
Shooter::Shooter(Engine::Rigidbody2D* shooterRigidbody, std::shared_ptr<Absorb::AbsorbedBodyContainer> container,
                 const ShootingPhaseConfiguration& configuration, std::shared_ptr<ShootingEffectSpawner> effectSpawner)
    : m_shooterRigidbody(shooterRigidbody),
      m_shooterCollider(shooterRigidbody != nullptr ? shooterRigidbody->GetComponent<Engine::Collider2D>() : nullptr),
      m_absorbedBodyContainer(std::move(container)),
      m_configuration(configuration),
      m_rigidbodyRotator(shooterRigidbody),
      m_powerScaleProvider(configuration.forceScales),
      m_effectSpawner(std::move(effectSpawner)) {}

bool Shooter::CanShoot() const { return m_absorbedBodyContainer->HasBullets(); }

// Spreads the volley over maxDuration, but never waits longer than maxDelayBetweenObjects. With
// limits of 1 s and 0.2 s, 10 bullets are 0.1 s apart and 3 bullets 0.2 s. Counts below 2 are
// treated as 1, which also avoids a division by zero.
float Shooter::DelayBetweenBullets(int32_t bulletsCount) const {
    const int32_t n = bulletsCount < 2 ? 1 : bulletsCount;
    return std::min(m_configuration.maxDelayBetweenObjects, m_configuration.maxDuration / static_cast<float>(n));
}

// The parameters are taken by value because the coroutine outlives the call; references could
// dangle after the first suspension. The Shooter itself must also live until the routine ends.
Engine::Routine Shooter::Shoot(ShootingSettings settings,
                               std::shared_ptr<IShootingDirectionProvider> directionProvider) {
    int32_t shotIndex = 0;
    // The delay and the collider list are fixed before the first bullet is requested, so every
    // shot of the volley uses the same spacing and ignores the same colliders.
    const float delay = DelayBetweenBullets(m_absorbedBodyContainer->BulletsCount());
    const std::vector<Engine::Ref<Engine::Collider2D>> collidersToIgnore =
        m_absorbedBodyContainer->GetShootableColliders();
    while (m_absorbedBodyContainer->HasBullets()) {
        std::shared_ptr<Bullet> bullet = m_absorbedBodyContainer->RequestBullet();
        // Asked for each bullet, which is what lets a new tap redirect a volley in progress.
        const Engine::Vector2 direction = directionProvider->Get();
        ShootBullet(*bullet, direction, settings, shotIndex, collidersToIgnore);
        ++shotIndex;
        Engine::WaitForSeconds wait(delay);
        // The wait follows the last bullet as well, so 10 bullets at 0.1 s keep the routine
        // running for about 1 s.
        co_yield wait;
    }
}

// The random spread bends only the force. The bird's rotation, the bullet's starting point and the
// recoil use the exact direction.
void Shooter::ShootBullet(Bullet& bullet, Engine::Vector2 direction, const ShootingSettings& settings,
                          int32_t shotIndex, const std::vector<Engine::Ref<Engine::Collider2D>>& collidersToIgnore) {
    Engine::Rigidbody2D* bird = m_shooterRigidbody.Get();
    m_rigidbodyRotator.RotateTowards(direction);
    // An angle of 30 gives a deviation between -15 and 15 degrees.
    const float spread = Engine::Random::Range(-settings.angle / 2.0f, settings.angle / 2.0f);
    // Including the mass makes the force per unit of mass depend only on the material scale and
    // the configured force: scale 1.5, mass 2 and force 10 give 30, or 15 per unit of mass.
    const Engine::Vector2 force =
        NormalizedOrZero(Rotated(direction, spread)) *
        (m_powerScaleProvider.GetPowerScale(bullet.Destructible()) * bullet.Mass() * settings.force);
    Engine::Bounds bulletBounds;
    bool first = true;
    for (Engine::Collider2D* collider : bullet.Colliders()) {
        // The first collider seeds the box, so the default-constructed bounds never count. If the
        // bullet has no colliders, the flag stays true and the bullet adds nothing to the reach.
        if (first) bulletBounds = collider->Bounds();
        else bulletBounds.Encapsulate(collider->Bounds());
        first = false;
    }
    const Engine::Collider2D* birdCollider = m_shooterCollider.Get();
    // Distance from the bird's centre to the bullet's starting point. A bird 1 by 1 and a bullet 2
    // by 1 give 0.5 + 1 = 1.5.
    const float reach = (birdCollider != nullptr ? LargerHalfExtent(birdCollider->Bounds()) : 0.0f) +
                        (first ? 0.0f : LargerHalfExtent(bulletBounds));
    const Engine::Vector2 birdPosition = bird != nullptr ? bird->Position() : Engine::Vector2();
    bullet.Shoot(birdPosition + direction * reach, force, collidersToIgnore);
    if (bird != nullptr) {
        const Engine::Vector2 recoil = NormalizedOrZero(direction);
        // The first shot replaces the flight velocity, and later ones add to whatever the bird has
        // by then. Shooting along (1, 0) with speeds 4 and 1, the bird gets (-4, 0), then (-5, 0)
        // if nothing else acts on it.
        if (shotIndex == 0) bird->SetVelocity(Engine::Vector2() - recoil * m_configuration.recoilStartingSpeed);
        else bird->SetVelocity(bird->Velocity() - recoil * m_configuration.recoilAdditionalSpeed);
    }
    if (m_effectSpawner) m_effectSpawner->RegisterShot();
}

void ShootingVisualsActivator::Awake() {
    auto events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!events) return;
    // The handlers capture a Ref and not a raw pointer, so an event that arrives after this object
    // is destroyed does nothing.
    Engine::Ref<ShootingVisualsActivator> self(this);
    m_roomHandler = events->RegisterHandler<GameStates::GameRoomEventArgs>(
        std::function<void(const GameStates::GameRoomEventArgs&)>([self](const GameStates::GameRoomEventArgs& args) {
            if (ShootingVisualsActivator* activator = self.Get();
                activator != nullptr && args.EventType == GameStates::GameRoomEventType::RoomActivated) {
                activator->DestroyWhenShown();
            }
        }));
    m_fireHandler = events->RegisterHandler<Run::FireSlingshotEventArgs>(
        std::function<void(const Run::FireSlingshotEventArgs&)>([self](const Run::FireSlingshotEventArgs&) {
            if (ShootingVisualsActivator* activator = self.Get()) activator->DestroyWhenShown();
        }));
    // Set only once both handlers are registered, so OnDestroy never removes handlers that Awake
    // did not obtain.
    m_subscribed = true;
}

void ShootingVisualsActivator::OnDestroy() {
    if (!m_subscribed) return;
    m_subscribed = false;
    if (auto events = ::ServiceLocator<GameStates::IEventManager>::Service()) {
        events->RemoveHandler<GameStates::GameRoomEventArgs>(m_roomHandler);
        events->RemoveHandler<Run::FireSlingshotEventArgs>(m_fireHandler);
    }
}

// A hidden crosshair, as Initialize leaves it, survives both events. Only one that Activate has
// shown is removed when a room is activated or the slingshot fires again.
void ShootingVisualsActivator::DestroyWhenShown() {
    if (GameObject()->ActiveSelf()) Engine::Object::Destroy(GameObject());
}

void ShootingVisualsActivator::Initialize() { GameObject()->SetActive(false); }

void ShootingVisualsActivator::Activate(Engine::Vector3 position) {
    // Detached so that the crosshair stays at the tapped point instead of following its parent.
    // From then on no parent takes it down, which is why the event handlers destroy it.
    Transform()->SetParent(nullptr, true);
    GameObject()->SetActive(true);
    if (Engine::Transform* crosshair = m_crosshairParent.Get()) {
        crosshair->SetPosition(Engine::Vector3(position.x, position.y, 0.0f));
    }
    if (Engine::ParticleSystem* particles = m_crosshairParticles.Get()) {
        // Clearing first restarts the effect from nothing when a later tap moves the crosshair.
        particles->Clear();
        particles->Play();
    }
}

ShootingAbilityPhase::ShootingAbilityPhase(const ShootingPhaseConfiguration& configuration,
                                           std::shared_ptr<Shooter> shooter, Engine::Rigidbody2D* shooterRigidbody,
                                           SlowMotionRigidbody* slowMotionShootable, Absorb::Absorber* absorber,
                                           LyssaAbilityVisualController* visualController,
                                           ILyssaAbilityAudioController* audioController)
    : m_configuration(configuration),
      m_shooter(std::move(shooter)),
      m_shooterRigidbody(shooterRigidbody),
      m_slowMotionShootable(slowMotionShootable),
      m_absorber(absorber),
      m_visualController(visualController),
      m_audioController(audioController) {}

bool ShootingAbilityPhase::CanShoot() const { return m_shooter->CanShoot(); }

// Runs the whole shooting phase: prepare the bird, fire, wait, clean up. The rotation freeze and
// the slow motion are undone only at the end, so the routine has to run to completion.
Engine::Routine ShootingAbilityPhase::Activate(ShootingSettings settings,
                                               std::shared_ptr<IShootingDirectionProvider> directionProvider) {
    if (m_state != State::NotConsumed) {
        throw Runtime::InvalidOperationException(
            Runtime::Format("Can't activate shooting in state {0}", ToString(m_state)));
    }
    if (ILyssaAbilityAudioController* audio = m_audioController.Get()) audio->PlayShootAudio();
    // Set before the first suspension, so another activation during the volley is rejected by the
    // check above.
    m_state = State::Active;
    // Keeps physics from spinning the bird while the Shooter sets its angle for each shot.
    if (Engine::Rigidbody2D* body = m_shooterRigidbody.Get()) body->SetFreezeRotation(true);
    if (settings.enableFlyingSpeedScale) {
        // Starts before the first shot, so the tracked velocity is the one from before any recoil.
        if (SlowMotionRigidbody* slow = m_slowMotionShootable.Get()) slow->Activate(settings.flyingSpeedScale);
    }
    if (LyssaAbilityVisualController* visuals = m_visualController.Get()) visuals->PlayShootAnimation();
    Engine::Routine volley = m_shooter->Shoot(settings, directionProvider);
    co_yield std::move(volley);
    if (LyssaAbilityVisualController* visuals = m_visualController.Get()) visuals->StopShootAnimation();
    // The phase stays Active through this delay although the volley is over; absorbed bodies that
    // were not shot are destroyed after it.
    Engine::WaitForSeconds wait(m_configuration.nonShotObjectsDestructionDelay);
    co_yield wait;
    if (Absorb::Absorber* absorber = m_absorber.Get()) absorber->DestroyAbsorbedBodies();
    if (settings.enableFlyingSpeedScale) {
        // The speed comes from the tracked velocity, which recoil does not touch. Recoil therefore
        // decides only the direction in which the bird leaves the slow motion.
        if (SlowMotionRigidbody* slow = m_slowMotionShootable.Get()) slow->Deactivate(true);
    }
    if (Engine::Rigidbody2D* body = m_shooterRigidbody.Get()) body->SetFreezeRotation(false);
    m_state = State::Consumed;
}

ShootingByTapAbilityPhase::ShootingByTapAbilityPhase(std::shared_ptr<ShootingAbilityPhase> shooting,
                                                     const ShootingPhaseConfiguration& configuration,
                                                     std::shared_ptr<ShootingDirectionProviderFactory> factory,
                                                     ShootingVisualsActivator* visualsActivator,
                                                     std::shared_ptr<ITapPositionCalculator> tapPositionCalculator)
    : m_shooting(std::move(shooting)),
      m_configuration(configuration),
      m_shootingDirectionProviderFactory(std::move(factory)),
      m_visualsActivator(visualsActivator),
      m_tapPositionCalculator(std::move(tapPositionCalculator)) {}

bool ShootingByTapAbilityPhase::CanActivate() const { return m_shooting->CanActivate(); }

// m_activated tells a tap volley from a collision volley, whose direction is fixed. The bullet
// check stops the crosshair from moving once nothing is left to aim, even though the phase is
// still Active.
bool ShootingByTapAbilityPhase::CanUpdateTapPosition() const {
    return m_activated && m_shooting->IsActiveState() && m_shooting->CanShoot();
}

void ShootingByTapAbilityPhase::UpdateTapPosition() {
    m_tapPositionCalculator->CalculateTapPosition();
    const Engine::Vector2 tapped = m_tapPositionCalculator->GetLastCalculatedPosition();
    if (ShootingVisualsActivator* crosshair = m_visualsActivator.Get()) {
        crosshair->Activate(Engine::Vector3(tapped.x, tapped.y, 0.0f));
    }
}

Engine::Routine ShootingByTapAbilityPhase::Activate() {
    m_activated = true;
    const ShootingSettings settings = m_configuration.settingsByTap;
    // Has to come before the volley, because the tap provider throws if no position has been
    // calculated.
    UpdateTapPosition();
    Engine::Routine volley = m_shooting->Activate(settings, m_shootingDirectionProviderFactory->CreateTapProvider());
    co_yield std::move(volley);
}

ShootingByCollisionAbilityPhase::ShootingByCollisionAbilityPhase(
    std::shared_ptr<ShootingAbilityPhase> shooting, const ShootingPhaseConfiguration& configuration,
    std::shared_ptr<ShootingDirectionProviderFactory> factory)
    : m_shooting(std::move(shooting)),
      m_configuration(configuration),
      m_shootingDirectionProviderFactory(std::move(factory)) {}

// The flag blocks further collisions while a grace period is running.
bool ShootingByCollisionAbilityPhase::CanActivate() const { return !m_isActivating && m_shooting->CanActivate(); }

// Only the wait is covered by the flag. It is cleared afterwards so that the CanActivate check in
// Activate can pass.
Engine::Routine ShootingByCollisionAbilityPhase::GracePeriod() {
    if (m_isActivating) {
        throw Runtime::InvalidOperationException("Can't activate shooting by collision while activating");
    }
    m_isActivating = true;
    Engine::WaitForSeconds wait(m_configuration.activationByCollisionGracePeriod);
    co_yield wait;
    m_isActivating = false;
}

Engine::Routine ShootingByCollisionAbilityPhase::Activate() {
    // Read before the grace wait, so the shots follow the course the bird had then and not the one
    // it has after bouncing.
    std::shared_ptr<IShootingDirectionProvider> direction =
        m_shootingDirectionProviderFactory->CreateRigidbodyVelocityProvider();
    Engine::Routine grace = GracePeriod();
    co_yield std::move(grace);
    // A tap may have started the shared phase during the wait. The collision then gives up
    // quietly; going on would make the shared Activate throw.
    if (!CanActivate()) co_return;
    Engine::Routine volley = m_shooting->Activate(m_configuration.settingsByCollision, direction);
    co_yield std::move(volley);
}

}  // namespace Brask::Tezra::Birds::Abilities::Lyssa::Shoot
