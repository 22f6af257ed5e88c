/*
 * Drives one launchable bird from its wait in the slingshot through aiming, launch and flight to
 * its death. Update is the hub: it counts down the attach delay, ages a fired bird through
 * FlightUpdate, and moves a waiting or pulled bird before reading input for it. Mouse, touch and
 * pad input all end in one world aim point, which decides where the bird hangs in the slingshot.
 * Event handlers registered in Awake share this state and must be removed in OnDestroy. Ability
 * work goes to a controller that Awake creates, so the forwarding methods rely on Awake having
 * run.
 */
#include "game/birds/Shootable.h"

#include <algorithm>
#include <limits>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "commons/system/ServiceLocator.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Collider.h"
#include "engine/ui/Input.h"
#include "game/birds/ShootableEvents.h"
#include "game/birds/abilities/Battlecry.h"
#include "game/birds/abilities/ShootableAbility.h"
#include "game/level/Slingshot.h"
#include "game/level/objects/LevelObjectMarkers.h"
#include "game/objects/cameras/AbstractGameCamera.h"
#include "game/objects/props/CharacterProps.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/orchestration/events/PauseEventArgs.h"
#include "game/orchestration/runs/RunStateEvents.h"
#include "game/ports/audio/AudioServices.h"
#include "game/run/Destructible.h"
#include "game/run/IRoom.h"
#include "game/run/IRun.h"
#include "game/run/RunInfo.h"
#include "runtime/Exception.h"
#include "ui/core/UICore.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "ui/widgets/GUICustomRenderQueue.h"

namespace Brask::Tezra::Run {

namespace {

using Gameplay::Abilities::Configuration::AbilitiesConfiguration;
using StartScreen::OutInputType;

// Seconds for which the bird stops turning into its flight path after
// DisablePointInFlyingDirection.
constexpr float kPointInFlyingDirectionPause = 0.4f;
// World units that the pull point moves for each hold event to the left or right, measured along
// the bird's own right axis.
constexpr float kHoldSideStep = 10.0f;

// Gives null both when no RunInfo service is registered and when it has no current run, so callers
// need a single check.
IRun* CurrentRun() {
    auto runInfo = ::ServiceLocator<RunInfo>::Service();
    return runInfo ? runInfo->CurrentRun() : nullptr;
}

// Normalizes without dividing by a length near zero: (3, 4, 0) becomes (0.6, 0.8, 0), while a
// vector of length 1e-5 or less becomes the zero vector.
Engine::Vector3 Unit(Engine::Vector3 vector) {
    float length = vector.Magnitude();
    return length > 1e-5f ? vector / length : Engine::Vector3::Zero();
}

}  // namespace

// Trigger names are hashed once at static initialization, and SetTrigger works with these ids
// instead of strings.
const int32_t Shootable::ImpactParameter = Engine::Animator::StringToHash("Impact");
const int32_t Shootable::SlingshotAbortParameter = Engine::Animator::StringToHash("SlingshotAbort");
const int32_t Shootable::SlingshotFireParameter = Engine::Animator::StringToHash("SlingshotFire");
const int32_t Shootable::SlingshotPullParameter = Engine::Animator::StringToHash("SlingshotPull");

// Looks the visuals up on first use, so it also works before the first Update. The result can
// still be null when no child carries an Animator.
Engine::Animator* Shootable::GetAnimator() {
    if (!m_visualsLookedUp) FindVisuals();
    return m_animator.Get();
}

// A material without a case of its own falls through to 1, which leaves the damage unchanged.
float DamageFactors::For(DestructibleMaterial material) const {
    switch (material) {
        case DestructibleMaterial::Wood:
            return m_woodMultiplier;
        case DestructibleMaterial::Rock:
            return m_rockMultiplier;
        case DestructibleMaterial::Ice:
            return m_iceMultiplier;
        case DestructibleMaterial::StaticBlock:
            return m_staticBlockMultiplier;
        case DestructibleMaterial::Meat:
            return m_meatMultiplier;
        case DestructibleMaterial::Boss:
            return m_bossMultiplier;
        case DestructibleMaterial::Metal:
            return m_metalMultiplier;
    }
    return 1.0f;
}

// Unlike the damage table, bosses have no factor of their own here and share the one for meat.
// Unlisted materials give 1.
float VelocityFactors::For(DestructibleMaterial material) const {
    switch (material) {
        case DestructibleMaterial::Wood:
            return m_woodMultiplier;
        case DestructibleMaterial::Rock:
            return m_rockMultiplier;
        case DestructibleMaterial::Ice:
            return m_iceMultiplier;
        case DestructibleMaterial::StaticBlock:
            return m_staticBlockMultiplier;
        case DestructibleMaterial::Meat:
        case DestructibleMaterial::Boss:
            return m_meatMultiplier;
        case DestructibleMaterial::Metal:
            return m_metalMultiplier;
    }
    return 1.0f;
}

Shootable::Shootable() = default;
Shootable::~Shootable() = default;

Engine::Rigidbody2D* Shootable::Rigidbody2D() const { return KXBehaviour::Rigidbody2D(); }

// Without an event manager the event is dropped silently, so callers send without checking. The
// template is defined in this source file, so only code here can instantiate it for new event
// types.
template <class T>
void Shootable::Send(T event) {
    if (m_eventManager) m_eventManager->Send(event);
}

// Clearing the flag leaves m_wasFired set: that one records that the bird was launched at some
// time, even if its flight was later aborted. Setting it also stamps the frame number that
// WasFiredThisFrame compares.
void Shootable::SetIsFired(bool fired) noexcept {
    m_isFired = fired;
    if (!fired) return;
    m_wasFired = true;
    m_firedFrame = Engine::Time::FrameCount();
}

// Keeps the button press that launches the bird from also triggering its ability in the same
// frame.
bool Shootable::WasFiredThisFrame() const noexcept { return m_isFired && m_firedFrame == Engine::Time::FrameCount(); }

// ---- creation ------------------------------------------------------------------------------

void Shootable::Awake() {
    // Must come first, because both InitializeAbility and RegisterHandlers subscribe through this
    // manager.
    m_eventManager = ::ServiceLocator<GameStates::IEventManager>::Service();
    InitializeAbility();
    Engine::Rigidbody2D* body = Rigidbody2D();
    if (body != nullptr) {
        // Kinematic keeps gravity and forces from moving the bird while it waits. FireSlingshot,
        // InitAfterSpawnedInMidair and ResumeFlight switch it to Dynamic.
        body->SetBodyType(Engine::RigidbodyType2D::Kinematic);
        // Recorded before flight so that ResetMassAndDrag has the starting values to go back to.
        m_originalMass = body->Mass();
        m_originalDrag = body->Drag();
        m_originalAngularDrag = body->AngularDrag();
    }
    m_originalDamageFactors = m_damageFactors;
    while (!m_soundEventPath.empty() && m_soundEventPath.back() == '/') m_soundEventPath.pop_back();
    // The loop above has stripped all trailing slashes, so the path ends in exactly one: both "a"
    // and "a//" become "a/".
    m_soundEventPath += '/';
    RegisterHandlers();
    m_mainCamera = Engine::Camera::Main();
    InitBirdPosition();
}

// Fetches the main camera again whenever the held reference reads null, so a replaced camera is
// picked up. It can still return null, and callers check for that.
Engine::Camera* Shootable::MainCamera() {
    if (m_mainCamera.Get() == nullptr) m_mainCamera = Engine::Camera::Main();
    return m_mainCamera.Get();
}

// Chooses between two kinds of controller: one built around the prefab set on the bird, used when
// the configuration is disabled or has no entry for the ability id, and one whose ability is
// created by type from the configuration.
void Shootable::InitializeAbility() {
    using namespace Gameplay::Abilities;
    // A failed choice aborts the bird's creation; until then (and after it) the bird holds a
    // controller without an ability, so every later forwarded call stays harmless.
    m_shootableAbilitiesController = std::make_unique<ShootableAbilitiesController>(this, nullptr);
    auto provider =
        ::ServiceLocator<Commons::Configuration::IConfigurationDataProvider<AbilitiesConfiguration>>::Service();
    // A missing provider is treated like a default-constructed configuration, so the choice below
    // needs no extra null case.
    AbilitiesConfiguration configuration = provider ? provider->GetConfiguration() : AbilitiesConfiguration{};
    const Configuration::AbilityConfiguration* entry =
        Configuration::AbilitiesConfigurationExtensions::FindAbilityConfiguration(configuration,
                                                                                  AbilityId{m_abilityId});
    // Both conditions matter: an entry that exists is still ignored while the configuration as a
    // whole is disabled.
    if (entry == nullptr || !configuration.IsEnabled) {
        m_shootableAbilitiesController =
            std::make_unique<ShootableAbilitiesController>(this, m_shootableAbilityPrefab.Get());
        m_shootableAbilitiesController->InitializeAbility();
        return;
    }
    AbilityType type{
        Configuration::AbilitiesConfigurationExtensions::GetAbilityTypeById(configuration, AbilityId{m_abilityId})};
    auto owned = std::make_unique<Gameplay::Abilities::AbilitiesController>(
        ::ServiceLocator<AbilitiesFactory>::Service(), type, static_cast<IAbilityOwner*>(this));
    // The raw pointer keeps the derived type at hand after ownership moves to the member. It stays
    // valid as long as that member is not replaced.
    Gameplay::Abilities::AbilitiesController* controller = owned.get();
    // Held before its ability is made: a factory that fails leaves it with its empty ability.
    m_shootableAbilitiesController = std::move(owned);
    controller->InitializeAbility();
    // Turns the controller's own activation signal into a game-wide event. This happens only on
    // the configured path, since the prefab path has already returned.
    m_abilityActivatedConnection = controller->AbilityActivated().Subscribe([this] {
        ShootableAbilityTriggeredEventArgs triggered;
        triggered.Shootable = this;
        Send(triggered);
    });
    if (m_eventManager) {
        auto key = m_eventManager->RegisterHandler<LauncherAttachEventArgs>(
            std::function<void(const LauncherAttachEventArgs&)>([this](const LauncherAttachEventArgs& e) {
                m_shootableAbilitiesController->OnLauncherAttach(e.Launchable);
            }));
        // The remover holds its own copy of the manager handle and the key, so RemoveHandlers can
        // undo this registration together with those made in RegisterHandlers.
        m_removers.push_back([events = m_eventManager, key] { events->RemoveHandler<LauncherAttachEventArgs>(key); });
    }
}

// The handlers capture this, so they must be gone before the bird is. Each registration therefore
// stores its matching remover in m_removers at once, and OnDestroy runs them.
void Shootable::RegisterHandlers() {
    if (!m_eventManager) return;
    // Pairs registration and removal for one event type. New handlers should be added through it,
    // as a direct registration would leave nothing for RemoveHandlers to run.
    auto add = [this]<class T>(std::function<void(const T&)> handler) {
        auto key = m_eventManager->RegisterHandler<T>(std::move(handler));
        m_removers.push_back([events = m_eventManager, key] { events->RemoveHandler<T>(key); });
    };
    add(std::function<void(const GameStates::PauseEventArgs&)>(
        [this](const GameStates::PauseEventArgs& e) { m_isPaused = e.IsPaused; }));
    add(std::function<void(const GameStates::GameRoomEventArgs&)>([this](const GameStates::GameRoomEventArgs& e) {
        OnRoomEvent(static_cast<int32_t>(e.EventType), e.Room != nullptr ? e.Room->RootSceneObject() : nullptr);
    }));
    // When a tutorial action is switched off, a pull in progress is cancelled. A fired bird, or
    // one without a slingshot, is left alone.
    add(std::function<void(const GameStates::TutorialActionToggledEventArgs&)>(
        [this](const GameStates::TutorialActionToggledEventArgs& e) {
            if (!e.Enabled && !m_isFired && m_slingshot.Get() != nullptr) AbortFireAttempt();
        }));
    add(std::function<void(const StartScreen::OnOutInputEvent&)>(
        [this](const StartScreen::OnOutInputEvent& e) { OnInputEvent(e); }));
}

// Clearing the list makes a second call do nothing, so no key is removed twice.
void Shootable::RemoveHandlers() {
    for (auto& remove : m_removers) remove();
    m_removers.clear();
}

void Shootable::OnDestroy() {
    RemoveHandlers();
    // Covers a bird destroyed in mid-air without going through Die, whose mixer preset would
    // otherwise stay applied.
    SetMidAirMixerPreset(false);
}

// Resets the pad's pull point to 100 units left of the bird, at a fixed world height instead of
// one relative to the bird. With the bird at x = 30 and the preference at 0, it becomes (-70, -50,
// 0).
void Shootable::InitBirdPosition() {
    float y = Engine::PlayerPrefs::GetInt(kWorldMapPreference, 0) >= 1 ? -70.0f : -50.0f;
    birdPosition = Engine::Vector3(Transform()->Position().x - 100.0f, y, 0.0f);
}

void Shootable::FindVisuals() {
    // Set before the searches and regardless of their result, so the child hierarchy is searched
    // only once. Visuals added as children later are not picked up by Update or GetAnimator.
    m_visualsLookedUp = true;
    m_animator = GetComponentInChildren<Engine::Animator>();
    _visualPrefabLoader = GetComponentInChildren<VisualTemplateLoader>();
    m_shootableVisuals = GetComponentInChildren<UI::ShootableVisuals>();
}

void Shootable::SetTrigger(int32_t id) {
    // A trigger sent while no animator is held, for example before the first lookup, is dropped
    // and not queued.
    if (Engine::Animator* animator = m_animator.Get()) animator->SetTrigger(id);
}

// ---- frame ---------------------------------------------------------------------------------

void Shootable::Update() {
    if (m_isDead) return;
    if (!m_visualsLookedUp) FindVisuals();
    float deltaTime = Engine::Time::DeltaTime();
    // While the attach delay runs, the rest of the frame is skipped, so the bird cannot be aimed
    // until it has appeared. Losing the slingshot meanwhile cancels the attachment.
    if (m_isAttachingToSlingshot) {
        if (m_slingshot.Get() == nullptr) {
            m_isAttachingToSlingshot = false;
            m_attachToSlingshotTimer = 0.0f;
            return;
        }
        if (m_attachToSlingshotTimer > 0.0f) m_attachToSlingshotTimer -= deltaTime;
        // Tested after the subtraction, so a delay of zero completes in the first Update and a
        // delay of 0.05 s at 0.02 s per frame completes in the third.
        if (m_attachToSlingshotTimer <= 0.0f) CompleteAttachingToSlingshot();
        return;
    }
    if (m_isFired) {
        // False means the flight has ended, and nothing further may run for this bird in the
        // frame.
        if (!FlightUpdate()) return;
        if (Engine::Input::IsGamepadConnected() && Engine::Input::GetGamepadButtonDown(Engine::GamepadButton::A) &&
            !WasFiredThisFrame()) {
            m_shootableAbilitiesController->ActivateAbility();
        }
    }
    Tezra::Run::Slingshot* slingshot = m_slingshot.Get();
    if (slingshot != nullptr && slingshot->ReadyForSlingshotInteraction) {
        // The aim vector has to be refreshed before the position, because
        // UpdatePositionInSlingshot uses it to limit the pull. The warm-up timer runs only while
        // the slingshot is activated.
        if (slingshot->IsActivated) {
            if (m_fireWarmUpTimer > 0.0f) m_fireWarmUpTimer -= deltaTime;
            UpdateAimVector();
        }
        UpdatePositionInSlingshot();
        // Read again because HandleInput uses the slingshot without a null check of its own.
        if (m_slingshot.Get() != nullptr) HandleInput();
    }
    if (m_disablePointInFlyingDirection) {
        m_disablePointInFlyingDirectionTimer -= deltaTime;
        if (m_disablePointInFlyingDirectionTimer <= 0.0f) m_disablePointInFlyingDirection = false;
    }
}

// Acts on the return from a pause, not on its start: a pull that was interrupted by leaving the
// application is put back to rest.
void Shootable::OnApplicationPause(bool paused) {
    if (!paused && !m_isFired && m_slingshot.Get() != nullptr) AbortFireAttempt();
}

// ---- slingshot -----------------------------------------------------------------------------

void Shootable::AttachToSlingshot(Tezra::Run::Slingshot* slingshot) {
    m_isAttachingToSlingshot = true;
    // Physics must not move a bird that this class positions directly from Update.
    if (Engine::Rigidbody2D* body = Rigidbody2D()) body->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    m_slingshot = slingshot;
    // The collider stays off until FlightUpdate turns it on some time after launch.
    ToggleCollider(false);
    Engine::Transform* attach = slingshot->AttachPoint();
    Engine::Vector3 attachPosition = attach != nullptr ? attach->Position() : slingshot->Transform()->Position();
    Engine::Vector3 grip = m_attachPoint.Get() != nullptr ? m_attachPoint->LocalPosition() : Engine::Vector3::Zero();
    // Shifts the bird so that its grip, not its origin, lies on the attach point. With the attach
    // point at (10, 5), a grip of (2, 0) and a scale of 0.5, the bird rests at (9, 5). Only the x
    // scale is used, so this assumes uniform scaling.
    m_positionInSlingshot = attachPosition - grip * Transform()->LocalScale().x;
    Transform()->SetPositionAndRotation(m_positionInSlingshot,
                                        attach != nullptr ? attach->Rotation() : Engine::Quaternion::Identity());
    m_attachToSlingshotTimer = m_attachToSlingshotTime;
}

// Renderers come on only here, after the delay, and the attached event follows, so listeners hear
// of the bird once it is visible and no longer in its attaching state.
void Shootable::CompleteAttachingToSlingshot() {
    ToggleRenderers(true);
    m_isAttachingToSlingshot = false;
    ShootableAttachedEventArgs attached;
    attached.Shootable = this;
    Send(attached);
}

// Listeners get the detached event first and the aborted event second. AbortFireAttempt does
// nothing without a slingshot, so the reference may only be cleared after it.
void Shootable::DetachFromSlingshot() {
    ShootableDetachedEventArgs detached;
    detached.Shootable = this;
    Send(detached);
    ToggleCollider(false);
    ToggleRenderers(false);
    AbortFireAttempt();
    m_slingshot = nullptr;
    m_isAttachingToSlingshot = false;
    m_attachToSlingshotTimer = 0.0f;
}

// Starts a pull, provided the game is running, the room's primary objective is still open and the
// camera allows input. The caller guarantees a slingshot. Releasing the shot is not handled here
// but in TryToFire.
void Shootable::HandleInput() {
    if (m_isPaused || m_inputDisabled) return;
    IRun* run = CurrentRun();
    if (run == nullptr || run->RunState() != RunState::Running) return;
    IRoom* room = run->CurrentRoom();
    if (room == nullptr || room->IsPrimaryObjectiveComplete()) return;
    // One cancelled touch is enough to drop the pull, for instance when the system takes the touch
    // away. This runs ahead of the button check, so it works in frames without a new press.
    for (const Engine::Touch& touch : Engine::Input::Touches()) {
        if (touch.phase == Engine::TouchPhase::Canceled) {
            AbortFireAttempt();
            break;
        }
    }
    // A pad has no press on the bird itself, so being in aim mode counts as the request to pull.
    if (!(Engine::Input::GetButtonDown("Fire1") || isAim)) return;
    if (AbstractGameCamera* camera = run->GameCamera(); camera != nullptr && !camera->IsInputAllowed()) return;
    Tezra::Run::Slingshot* slingshot = m_slingshot.Get();
    // The previous bird's ability must finish before the next pull can begin. The test against
    // this keeps a bird from blocking itself.
    if (Shootable* last = slingshot->LastFiredShootable();
        last != nullptr && last != this && last->IsAbilityInProgress()) {
        return;
    }
    if (isAim) {
        // Aim mode persists over many frames, but the slingshot is to be activated once.
        // StartAiming sets the flag and the first frame that gets here consumes it.
        if (isFirstEnter) {
            isFirstEnter = false;
            m_fireWarmUpTimer = m_fireWarmUpTime;
            ActivateSlingshot();
        }
        return;
    }
    Engine::Camera* camera = MainCamera();
    Engine::BoxCollider* clickArea = m_clickArea.Get();
    if (camera == nullptr || clickArea == nullptr) return;
    float distance = 0.0f;
    // For mouse and touch, the press has to land on the click area; a press elsewhere on the
    // screen starts no pull.
    if (clickArea->Raycast(camera->ScreenPointToRay(Engine::Input::MousePosition()), distance)) {
        // Restarted with every pull, so a press and quick release cannot fire before the warm-up
        // has passed.
        m_fireWarmUpTimer = m_fireWarmUpTime;
        ActivateSlingshot();
    }
}

// Requires a slingshot to be set. Both ways of starting a pull, pad and pointer, meet here.
void Shootable::ActivateSlingshot() {
    m_slingshot->Activate();
    m_slinghsotPulled.Raise();
    SetTrigger(SlingshotPullParameter);
}

// Picks one source in order of priority: the pad's pull point in aim mode with fewer than two
// touches, then the touch nearest the last aim point, then the mouse position.
Engine::Vector3 Shootable::CalculateWorldAimPoint() {
    Engine::Camera* camera = MainCamera();
    std::vector<Engine::Touch> touches = Engine::Input::Touches();
    // The pad's pull point is a world point already: it needs no camera, only the depth of the
    // plane the camera looks at (the z = 0 plane of the world when there is no camera).
    if (isAim && touches.size() < 2) {
        // A pull point at practically zero length is taken as unset and replaced by the bird's
        // position.
        if (birdPosition.SqrMagnitude() < 1e-10f) birdPosition = Transform()->Position();
        return {birdPosition.x, birdPosition.y, camera != nullptr ? -camera->Transform()->Position().z : 0.0f};
    }
    // Without a camera, screen positions cannot be converted, so the last aim point is kept and
    // the bird does not jump.
    if (camera == nullptr) return m_worldAimPoint;
    // Distance from the camera to the world's z = 0 plane: a camera at z = -10 gives a depth of
    // 10.
    float depth = -camera->Transform()->Position().z;
    if (touches.size() >= 2) {
        Engine::Vector3 nearest;
        // With several fingers down, the one closest to the previous aim point is taken as the
        // finger that pulls, so a second finger does not drag the bird across the screen. Infinity
        // lets the first touch always win its comparison.
        float best = std::numeric_limits<float>::infinity();
        for (const Engine::Touch& touch : touches) {
            Engine::Vector3 point = camera->ScreenToWorldPoint({touch.position.x, touch.position.y, depth});
            float distance = (point - m_worldAimPoint).SqrMagnitude();
            if (distance < best) {
                best = distance;
                nearest = point;
            }
        }
        return nearest;
    }
    Engine::Vector3 mouse = Engine::Input::MousePosition();
    return camera->ScreenToWorldPoint({mouse.x, mouse.y, depth});
}

void Shootable::UpdateAimVector() {
    m_worldAimPoint = CalculateWorldAimPoint();
    Engine::Transform* aim = m_slingshot->AimPoint();
    // Points from the slingshot's aim point to the pull point. It is zero when the two coincide or
    // there is no aim point.
    m_aimVector = aim != nullptr ? Unit(m_worldAimPoint - aim->Position()) : Engine::Vector3::Zero();
}

void Shootable::UpdatePositionInSlingshot() {
    Tezra::Run::Slingshot* slingshot = m_slingshot.Get();
    // Until the pull begins the bird is put back at its rest position each frame, which also
    // undoes any drift.
    if (!slingshot->IsActivated || slingshot->AimPoint() == nullptr) {
        Transform()->SetPositionAndRotation(m_positionInSlingshot, Engine::Quaternion::Identity());
        return;
    }
    m_worldAimPoint = CalculateWorldAimPoint();
    Engine::Vector3 aim = slingshot->AimPoint()->Position();
    float distance = Engine::Vector3::Distance(aim, m_worldAimPoint);
    // Limits the pull to the slingshot's reach while keeping its direction. With a reach of 100, a
    // pointer 250 away puts the bird 100 away on the same line; a pointer 60 away is followed
    // exactly. The slingshot may still adjust the result.
    Engine::Vector3 requested =
        distance > slingshot->PullBackDistance() ? aim + m_aimVector * slingshot->PullBackDistance() : m_worldAimPoint;
    Engine::Vector3 target = slingshot->GetAdjustedShootablePosition(requested);
    // Very close to the aim point the direction changes wildly with small movements, so within 2
    // units the bird stays upright.
    Engine::Quaternion targetRotation = distance > 2.0f ? RotationTowardsSlingshot() : Engine::Quaternion::Identity();
    float deltaTime = Engine::Time::DeltaTime();
    // Eases towards the target by a share of the remaining angle: at 0.02 s per frame that is half
    // of it. The cap at 1 prevents overshooting on long frames.
    Engine::Quaternion rotation =
        Engine::Quaternion::Lerp(Transform()->Rotation(), targetRotation, std::min(deltaTime * 25.0f, 1.0f));
    Engine::Vector3 current = Transform()->Position();
    // The same easing for position, with a slower rate: a 0.02 s frame covers 28 percent of the
    // remaining distance.
    Engine::Vector3 position = current + (target - current) * std::clamp(deltaTime * 14.0f, 0.0f, 1.0f);
    Transform()->SetPositionAndRotation(position, rotation);
}

// LookRotation turns the bird's up axis to the aim point, and the added 90 degrees make its right
// axis point there instead. With the aim point straight to the right, up alone needs -90 degrees,
// so the sum is 0 and the bird is unrotated.
Engine::Quaternion Shootable::RotationTowardsSlingshot() const {
    Engine::Vector3 up = m_slingshot->AimPoint()->Position() - Transform()->Position();
    Engine::Vector3 euler = Engine::Quaternion::LookRotation({0.0f, 0.0f, 1.0f}, up).EulerAngles();
    euler.z += 90.0f;
    return Engine::Quaternion::Euler(euler);
}

void Shootable::TryToFire() {
    Tezra::Run::Slingshot* slingshot = m_slingshot.Get();
    // Only a pull in progress fires: the slingshot ignores Fire otherwise, and the bird would fly
    // off its slingshot without a launch.
    if (slingshot == nullptr || !slingshot->IsActivated) return;
    // Too early a release is ignored rather than postponed: the slingshot stays activated and the
    // caller has to try again after the warm-up.
    if (slingshot->CanFire(true) && !(m_fireWarmUpTimer > 0.0f)) FireSlingshot();
}

// Has no checks of its own and relies on TryToFire for them. The body turns Dynamic and the bird
// counts as fired before the slingshot's Fire runs, and the slingshot is forgotten only
// afterwards.
void Shootable::FireSlingshot() {
    if (Engine::Rigidbody2D* body = Rigidbody2D()) body->SetBodyType(Engine::RigidbodyType2D::Dynamic);
    SetIsFired(true);
    m_slingshot->Fire();
    m_slingshot = nullptr;
    ShootableFiredEventArgs fired;
    fired.Shootable = this;
    Send(fired);
    SetMidAirMixerPreset(true);
    m_shootableFired.Raise();
    SetTrigger(SlingshotFireParameter);
    IRun* run = CurrentRun();
    IRoom* room = run != nullptr ? run->CurrentRoom() : nullptr;
    for (const auto& part : m_loadedCustomizations) {
        Engine::GameObject* object = part.Get();
        if (object == nullptr) continue;
        // Loose parts stay behind in the room, keeping their world position, so they no longer
        // follow the bird. Parts already destroyed read as null and are skipped.
        object->Transform()->SetParent(room != nullptr ? room->Transform() : nullptr, true);
        object->AddComponent<FallDownAndDestroy>();
    }
    if (VisualTemplateLoader* loader = _visualPrefabLoader.Get()) loader->UnloadCustomizations(false);
    m_loadedCustomizations.clear();
}

// Returns a pulled bird to rest without detaching it, so a new pull can follow. Without a
// slingshot it does nothing, not even send the event.
void Shootable::AbortFireAttempt() {
    Tezra::Run::Slingshot* slingshot = m_slingshot.Get();
    if (slingshot == nullptr) return;
    ShootableAbortedFireAttemptEventArgs aborted;
    aborted.Shootable = this;
    Send(aborted);
    Transform()->SetPositionAndRotation(m_positionInSlingshot, Engine::Quaternion::Identity());
    if (Engine::Rigidbody2D* body = Rigidbody2D()) {
        // The body is moved along with the transform so that physics and visuals agree on the rest
        // pose.
        body->MovePosition({m_positionInSlingshot.x, m_positionInSlingshot.y});
        body->MoveRotation(0.0f);
    }
    slingshot->Deactivate(true);
    // Comes after the bird is back in place, because the new pull point is derived from the bird's
    // current x.
    InitBirdPosition();
    SetTrigger(SlingshotAbortParameter);
    isAim = false;
}

// ---- pad input -----------------------------------------------------------------------------

bool Shootable::VisualsShown() const {
    if (VisualTemplateLoader* loader = _visualPrefabLoader.Get()) return loader->GetVisualTemplateIsShow();
    if (UI::ShootableVisuals* visuals = m_shootableVisuals.Get()) return visuals->GetIsShow();
    return true;
}

// Only arms the pull; HandleInput activates the slingshot in a later step, once its own conditions
// hold.
void Shootable::StartAiming() {
    isAim = true;
    isFirstEnter = true;
}

void Shootable::OnInputEvent(const StartScreen::OnOutInputEvent& input) {
    int32_t step = Engine::PlayerPrefs::GetInt(kTutorialStepPreference, 0);
    OutInputType type = input.inputType;
    // Tutorial progress filters pad input: step 2 lets only the short B press through, step 6
    // nothing, and step 7 nothing while the advisor is on screen.
    if (step == 2 && type != OutInputType::InputShortPressB) return;
    if (step == 6) return;
    if (step == 7) {
        auto core = ::ServiceLocator<UI::UICore>::Service();
        if (core && core->Advisor() != nullptr && core->Advisor()->GetOnScreenState()) return;
    }
    if (StartScreen::OutInput::GetHasOpenedPanel() || !VisualsShown()) return;
    // The camera flags are updated ahead of the aiming switch, so that holding X or Y blocks
    // aiming with immediate effect and releasing the button lifts the block in the same event.
    switch (type) {
        case OutInputType::InputHoldPressX:
            isCameraZoom = true;
            break;
        case OutInputType::InputPressXUp:
            isCameraZoom = false;
            break;
        case OutInputType::InputHoldPressY:
            isCameraPreview = true;
            break;
        case OutInputType::InputPressYUp:
            isCameraPreview = false;
            break;
        default:
            break;
    }
    if (isCameraZoom || isCameraPreview) return;
    Tezra::Run::Slingshot* slingshot = m_slingshot.Get();
    bool activated = slingshot != nullptr && slingshot->IsActivated;
    // The bird's right axis may point either way once it has rotated, so the step is flipped until
    // its x matches the requested side. A right axis of (-0.6, -0.8) gives (-6, -8), which becomes
    // (6, 8) for a step to the right; the height changes along with it.
    auto sideStep = [this](bool towardsPositiveX) {
        Engine::Vector3 stepVector = Transform()->Right() * kHoldSideStep;
        if ((towardsPositiveX && stepVector.x < 0.0f) || (!towardsPositiveX && stepVector.x > 0.0f)) {
            stepVector = -stepVector;
        }
        birdPosition += stepVector;
        ClampBirdPosition();
    };
    switch (type) {
        // Vertical input is applied with the opposite sign: up subtracts from the pull point's y
        // and down adds to it. It needs an activated slingshot, whereas left and right can also
        // begin the aiming.
        case OutInputType::InputPressUp:
            if (activated) SetBirdPositionOffset(0.0f, -shortPressOffect);
            break;
        case OutInputType::InputPressDown:
            if (activated) SetBirdPositionOffset(0.0f, shortPressOffect);
            break;
        case OutInputType::InputHoldPressUp:
            if (activated) SetBirdPositionOffset(0.0f, -longPressOffect);
            break;
        case OutInputType::InputHoldPressDown:
            if (activated) SetBirdPositionOffset(0.0f, longPressOffect);
            break;
        case OutInputType::InputPressLeft:
            // The first tap only enters aim mode; later taps move the pull point.
            if (!isAim) StartAiming();
            else SetBirdPositionOffset(-shortPressOffect, 0.0f);
            break;
        case OutInputType::InputPressRight:
            if (!isAim) StartAiming();
            else SetBirdPositionOffset(shortPressOffect, 0.0f);
            break;
        case OutInputType::InputHoldPressLeft:
            // A hold, unlike a tap, enters aim mode and moves the pull point in the same event.
            if (!isAim) StartAiming();
            sideStep(false);
            break;
        case OutInputType::InputHoldPressRight:
            if (!isAim) StartAiming();
            sideStep(true);
            break;
        case OutInputType::InputShortPressA:
            if (isAim && activated) TryToFire();
            break;
        case OutInputType::InputShortPressB:
            // Cancelling needs an aim in progress and can be switched off as a whole through
            // IsInTutorialBEnable.
            if (slingshot != nullptr && isAim && IsInTutorialBEnable) {
                isAim = false;
                AbortFireAttempt();
            }
            break;
        default:
            break;
    }
}

// Returns the pull point after clamping, so the change can be smaller than the offset passed in.
Engine::Vector3 Shootable::SetBirdPositionOffset(float x, float y) {
    birdPosition += Engine::Vector3(x, y, 0.0f);
    ClampBirdPosition();
    return birdPosition;
}

void Shootable::ClampBirdPosition() {
    Tezra::Run::Slingshot* slingshot = m_slingshot.Get();
    // The bounds are relative to the slingshot, so without one the pull point is left as it is.
    // With the slingshot at x = 100, x is held between -2400 and 2600.
    if (slingshot == nullptr) return;
    Engine::Vector3 origin = slingshot->Transform()->Position();
    birdPosition.x = std::clamp(birdPosition.x, origin.x - 2500.0f, origin.x + 2500.0f);
    birdPosition.y = std::clamp(birdPosition.y, origin.y - 15000.0f, origin.y + 15000.0f);
}

// ---- parts, colliders and renderers --------------------------------------------------------

void Shootable::AddLoadedCustomizations(const std::vector<Engine::GameObject*>& customizations) {
    for (Engine::GameObject* part : customizations) m_loadedCustomizations.emplace_back(part);
}

void Shootable::ToggleColliderAndRenderers(bool enabled) {
    ToggleCollider(enabled);
    ToggleRenderers(enabled);
}

void Shootable::ToggleCollider(bool enabled) {
    if (Engine::Collider2D* collider = Collider2D()) {
        collider->SetEnabled(enabled);
        // Changes only together with a real collider. FlightUpdate reads it to decide whether
        // standing still counts towards death.
        m_isCollisionEnabled = enabled;
    }
}

void Shootable::ToggleRenderers(bool enabled) {
    for (Engine::Renderer* renderer : GetComponentsInChildren<Engine::Renderer>(true)) renderer->SetEnabled(enabled);
}

void Shootable::SetRotation(float angle) {
    Engine::Vector3 euler = Transform()->EulerAngles();
    Transform()->SetEulerAngles({euler.x, euler.y, angle});
}

void Shootable::SetAbilityDisabledByTutorial(bool value) {
    m_shootableAbilitiesController->SetAbilityDisabledByTutorial(value);
}
bool Shootable::HasAbilityBeenActivated() const { return m_shootableAbilitiesController->HasAbilityBeenActivated(); }
bool Shootable::IsAbilityInProgress() const { return m_shootableAbilitiesController->IsAbilityInProgress(); }

// ---- room and flight -----------------------------------------------------------------------

void Shootable::OnRoomEvent(int32_t eventType, Engine::GameObject* roomRoot) {
    auto type = static_cast<GameStates::GameRoomEventType>(eventType);
    if (type == GameStates::GameRoomEventType::RoomActivated) {
        // The second argument keeps the world position, so the bird does not jump when the newly
        // activated room becomes its parent.
        if (roomRoot != nullptr) Transform()->SetParent(roomRoot->Transform(), true);
        if (auto* battlecry = GetComponentInChildren<Battlecry>(true)) battlecry->ResetClickBattlecry();
    } else if (type == GameStates::GameRoomEventType::RoomCompleted ||
               type == GameStates::GameRoomEventType::RoomReloadRequested) {
        // Tests m_wasFired and not m_isFired, so a bird whose flight was aborted is removed with
        // the room too, while birds still waiting to be launched survive.
        if (m_wasFired) Die(false);
    }
}

// Ages a fired bird by one frame and returns false once an end condition is met, which makes
// Update stop. If Die finds no current room the bird lives on, and the condition is tested again
// next frame.
bool Shootable::FlightUpdate() {
    IRun* run = CurrentRun();
    if (run != nullptr) run->ShootableMoved(this);
    // Spells are exempt from the height limit and end through the other conditions.
    if (Transform()->Position().y < m_autoDestroyHeight && !IsSpell) {
        ShootableFallingIntoAbyssEventArgs falling;
        falling.Shootable = this;
        Send(falling);
        Die(false);
        return false;
    }
    float deltaTime = Engine::Time::DeltaTime();
    // Two clocks with different rules: the life timer can be sped up by lava and SpeedUpDeath and
    // is never reset here, while ResumeFlight sets the flight timer back to zero.
    m_lifeTimer += deltaTime;
    m_flightTimer += deltaTime;
    // Adds to the normal ageing, so a bird in lava that is not swimming ages six times as fast:
    // 0.02 s of play costs it 0.12 s of life.
    if (IsInLava && !IsSwimmingInLava) m_lifeTimer += 5.0f * deltaTime;
    // Runs every frame once the time is reached, so a collider switched off by other code during
    // flight comes back on at the next Update.
    if (m_flightTimer >= m_collisionEnablingTime) ToggleCollider(true);
    Engine::Rigidbody2D* body = Rigidbody2D();
    Engine::Vector2 velocity = body != nullptr ? body->Velocity() : Engine::Vector2::Zero();
    // Impact code uses this copy because the contact has usually changed the body's own velocity
    // by the time a collision is reported.
    m_cachedVelocity = Engine::Vector3(velocity.x, velocity.y, 0.0f);
    if (m_lifeTimer >= m_maxLifeTime || m_flightTimer >= m_maxFlightTime) {
        Die(false);
        return false;
    }
    if (m_isCollisionEnabled) {
        // Slowness must last without a break: one frame at or above the minimum speed resets the
        // timer. It is counted only with collisions on, so a slow start right after launch does
        // not kill the bird.
        if (m_cachedVelocity.Magnitude() < m_minVelocityBeforeDeath) {
            m_stayedStillTimer += deltaTime;
            if (m_stayedStillTimer >= m_maxStayStillTime) {
                Die(false);
                return false;
            }
        } else {
            m_stayedStillTimer = 0.0f;
        }
    }
    return true;
}

void Shootable::FixedUpdate() {
    if (ShouldPointInFlyingDirection()) PointInFlyingDirection();
}

// Steering applies only to free flight: any collision, a bumper or an activated ability ends it
// for good, while the timed pause only suspends it.
bool Shootable::ShouldPointInFlyingDirection() const {
    return m_isFired && m_slingshot.Get() == nullptr && !IsSpell && !HasCollided && !HasAbilityBeenActivated() &&
           !m_disablePointInFlyingDirection;
}

void Shootable::PointInFlyingDirection() {
    Engine::Rigidbody2D* body = Rigidbody2D();
    if (body == nullptr) return;
    Engine::Vector2 velocity = body->Velocity();
    Engine::Vector3 direction = Unit(Engine::Vector3(velocity.x, velocity.y, 0.0f));
    float localUp = Transform()->InverseTransformDirection(direction).y;
    float angle = Engine::Vector3::Angle(Transform()->Right(), direction);
    // Angle is unsigned, so the sign comes from which side of the bird's right axis the flight
    // direction lies on. Flying 30 degrees below that axis gives -30 times the downward factor.
    // Separate factors let the nose drop and rise at different rates.
    float torque = localUp < 0.0f ? -angle * m_lookForwardForceDown : angle * m_lookForwardForceUp;
    // Multiplying by the mass gives heavier birds proportionally more torque.
    body->AddTorque(torque * body->Mass());
}

// Passes a contact of the bird on to collision handlers on a separate ability object. Nothing is
// passed when that object is the bird itself or owns the collider that was touched, since its
// handlers would then get the same contact twice.
template <class Call>
void Shootable::ForwardToAbilityObject(const Engine::Collision2D& collision, Call call) {
    Engine::GameObject* abilityObject = m_shootableAbilitiesController->AbilityObject();
    if (abilityObject == nullptr || abilityObject == GameObject()) return;
    Engine::Collider2D* own = collision.otherCollider.Get();
    if (own != nullptr && own->GameObject() == abilityObject) return;
    // Collected as references before any call, because a handler may destroy components of the
    // same object. Each reference is resolved again just before its turn.
    std::vector<Engine::Ref<Engine::Component>> handlers;
    for (Engine::Component* component : abilityObject->GetComponents<Engine::Component>()) {
        if (dynamic_cast<Engine::ICollisionHandler2D*>(component) != nullptr) handlers.emplace_back(component);
    }
    for (const auto& handler : handlers) {
        Engine::Component* component = handler.Get();
        if (component == nullptr) continue;
        auto* behaviour = dynamic_cast<Engine::Behaviour*>(component);
        // Components that are not Behaviours have no enabled state and are called regardless.
        if (behaviour != nullptr && !behaviour->IsActiveAndEnabled()) continue;
        call(*dynamic_cast<Engine::ICollisionHandler2D*>(component));
    }
}

void Shootable::OnCollisionEnter2D(const Engine::Collision2D& collision) {
    // The bird's own state and events are updated first, so ability handlers already see
    // HasCollided set.
    HandleCollisionEnter(collision);
    ForwardToAbilityObject(collision,
                           [&](Engine::ICollisionHandler2D& handler) { handler.OnCollisionEnter2D(collision); });
}

void Shootable::OnCollisionStay2D(const Engine::Collision2D& collision) {
    ForwardToAbilityObject(collision,
                           [&](Engine::ICollisionHandler2D& handler) { handler.OnCollisionStay2D(collision); });
}

// Sorts a contact into harmless or damaging, informs the ability controller and then sends the
// impact event. Contacts before launch or after death are ignored.
void Shootable::HandleCollisionEnter(const Engine::Collision2D& collision) {
    if (!m_isFired || m_isDead) return;
    Engine::Collider2D* other = collision.collider.Get();
    bool headshot = false;
    if (!HasCollided) {
        // Only the very first contact can be a headshot, so this has to be read before HasCollided
        // is set. A bird that bounces off the ground into a pig scores none.
        headshot = other != nullptr && other->GetComponent<Pig>() != nullptr;
        SetMidAirMixerPreset(false);
    }
    bool noDamage = other != nullptr && other->GetComponent<NoDamageCollider>() != nullptr;
    HasCollided = true;
    bool firstDamage = false;
    if (!noDamage) {
        // Read before the flag is set. It is independent of HasCollided: after touching a
        // no-damage collider, the next damaging contact still counts as the first one.
        firstDamage = !HasCollidedWithDamageCollider;
        HasCollidedWithDamageCollider = true;
        Send(CollidedWithDamageColliderEventArgs{});
        // A damaging hit ends lava swimming, and the flag set above prevents OnEnterLava from
        // starting it again.
        CancelLavaSwim();
        if (firstDamage) m_onFirstDamageCollision.Raise();
        m_shootableAbilitiesController->DisableAbilityBecauseOfCollision(collision);
    } else {
        m_shootableAbilitiesController->CollidedWithNoDamageCollider(collision);
    }
    ShootableImpactEventArgs impact;
    impact.Shootable = this;
    impact.ImpactVelocity = m_cachedVelocity.Magnitude();
    impact.IsFirstImpactWithDamageCollider = firstDamage;
    impact.IsHeadshot = headshot;
    impact.WithNoDamageCollider = noDamage;
    impact.Collider = other;
    Send(impact);
    if (FirstHitCollider.Get() == nullptr) {
        SetTrigger(ImpactParameter);
        FirstHitCollider = other;
    }
    for (CharacterProp* prop : GetComponentsInChildren<CharacterProp>()) prop->Disable();
}

// Sets how much speed the bird keeps after a hit. The constant is negative, so a negative
// remaining health yields a forward speed. With health -4, mass 2, force 100 and factor 1, the
// result is -0.02 * 10 * -1.75 = 0.35, so 35 percent of the speed from before the impact remains.
void Shootable::AfterImpactAndKillEffects(float remainingHealth, float force, Destructible* destructible) {
    Engine::Rigidbody2D* body = Rigidbody2D();
    if (body == nullptr) return;
    float factor = destructible != nullptr ? GetVelocityFactor(destructible->m_destructibleMaterial) : 1.0f;
    float k = factor * (remainingHealth / body->Mass() / force * 10.0f * -1.75f);
    if (m_additionalCollisionMultiplier > 1.0f) k *= m_additionalCollisionMultiplier;
    // Caps the share at 1, so breaking something never makes the bird faster than it was before
    // the hit.
    float keep = std::min(k, 1.0f);
    body->SetVelocity(Engine::Vector2(m_cachedVelocity.x, m_cachedVelocity.y) * keep);
    Engine::Collider2D* own = Collider2D();
    Engine::Collider2D* theirs = destructible != nullptr ? destructible->GetComponent<Engine::Collider2D>() : nullptr;
    // Lets the bird carry on through the object it has just hit instead of colliding with it
    // again.
    if (own != nullptr && theirs != nullptr) Engine::Physics2D::IgnoreCollision(own, theirs, true);
    m_destructibleHit.Raise(destructible, force);
}

// Ends the bird once; later calls return at the first check. Without a current room it does
// nothing, and the bird stays alive.
void Shootable::Die(bool silentDeath) {
    if (m_isDead) return;
    auto runInfo = ::ServiceLocator<RunInfo>::Service();
    if (!runInfo || runInfo->CurrentRoom() == nullptr) return;
    // Set before anyone is notified, so a listener that calls Die again in response cannot cause a
    // second round of events.
    m_isDead = true;
    m_shootableAbilitiesController->ShootableDied(silentDeath);
    ShootableDiedEventArgs died;
    died.Shootable = this;
    died.SilentDeath = silentDeath;
    Send(died);
    SetMidAirMixerPreset(false);
    Engine::Object::Destroy(GameObject());
}

// Meant to be called once per frame, as it adds that frame's time: with a timeScale of 3, a flying
// bird ages four times as fast.
void Shootable::SpeedUpDeath(float timeScale) { m_lifeTimer += Engine::Time::DeltaTime() * timeScale; }

// Puts a bird straight into flight without a slingshot. Collider and renderers come on at once,
// and neither the fired event nor the mid-air preset is triggered.
void Shootable::InitAfterSpawnedInMidair(Engine::Vector2 velocity) {
    ToggleColliderAndRenderers(true);
    if (Engine::Rigidbody2D* body = Rigidbody2D()) {
        body->SetBodyType(Engine::RigidbodyType2D::Dynamic);
        body->SetVelocity(velocity);
    }
    SetIsFired(true);
}

// Freezes the bird where it is. Clearing the fired flag stops the timers and steering, but
// m_wasFired stays set, so the end of the room still removes it.
void Shootable::AbortFlight() {
    if (Engine::Rigidbody2D* body = Rigidbody2D()) {
        body->SetBodyType(Engine::RigidbodyType2D::Kinematic);
        body->SetVelocity(Engine::Vector2::Zero());
        body->SetAngularVelocity(0.0f);
    }
    m_isFired = false;
}

void Shootable::ResumeFlight() {
    if (Engine::Rigidbody2D* body = Rigidbody2D()) body->SetBodyType(Engine::RigidbodyType2D::Dynamic);
    // Also renews the fired frame, so a button press in this same frame does not activate the
    // ability.
    SetIsFired(true);
    // Gives the bird a full flight time again and leaves its collider timing to start over; the
    // life timer keeps what it has accumulated.
    m_flightTimer = 0.0f;
    m_shootableAbilitiesController->ResumeFlight();
}

void Shootable::Stop() {
    if (Engine::Rigidbody2D* body = Rigidbody2D()) body->SetVelocity({0.0f, -0.1f});
}

void Shootable::ResetMassAndDrag() {
    if (Engine::Rigidbody2D* body = Rigidbody2D()) {
        body->SetMass(m_originalMass);
        body->SetDrag(m_originalDrag);
    }
}

// Slows the bird and its fall by the same modifier. A bird that has already hit something damaging
// cannot swim, and one already swimming is not slowed a second time.
void Shootable::OnEnterLava(float speedModifier, Engine::GameObject* explosiveTemplate) {
    if (HasCollidedWithDamageCollider || IsSwimmingInLava) return;
    CurrentLavaSpeedModifier = speedModifier;
    IsSwimmingInLava = true;
    CurrentFireExplosivePrefab = explosiveTemplate;
    if (Engine::Rigidbody2D* body = Rigidbody2D()) {
        body->SetVelocity(body->Velocity() * speedModifier);
        body->SetGravityScale(speedModifier);
    }
    // The fire ring is attached on the first entry only, however often the bird dips into lava.
    if (!m_hasEnteredLavaBefore) FireRingExplosive::AttachToBird(GameObject(), explosiveTemplate, 1.0f);
    m_hasEnteredLavaBefore = true;
}

void Shootable::OnExitLava() {
    if (!IsSwimmingInLava) return;
    IsSwimmingInLava = false;
    if (Engine::Rigidbody2D* body = Rigidbody2D()) {
        body->SetGravityScale(1.0f);
        // Undoes the slowdown except for a tenth: with a modifier of 0.5, a speed of 10 drops to 5
        // on entry and returns to 9 on exit, if nothing else changed it.
        body->SetVelocity(body->Velocity() * (0.9f / CurrentLavaSpeedModifier));
    }
}

// Ends swimming without giving speed back, unlike OnExitLava. Since the flag is cleared, a later
// OnExitLava has no effect.
void Shootable::CancelLavaSwim() {
    if (!IsSwimmingInLava) return;
    IsSwimmingInLava = false;
    if (Engine::Rigidbody2D* body = Rigidbody2D()) body->SetGravityScale(1.0f);
}

void Shootable::ForceAbilityToActivate() {
    // Checked first, so a bird without an ability goes on swimming in lava undisturbed.
    if (m_shootableAbilitiesController->AbilityIsNull()) return;
    CancelLavaSwim();
    m_shootableAbilitiesController->ForceAbilityToActivate();
}

// Counts as a collision but not as a damaging one: steering stops and a headshot is no longer
// possible, while the first damaging hit is still to come.
void Shootable::CollidedWithBumper() {
    HasCollided = true;
    m_shootableAbilitiesController->EnteredBumperTrigger();
}

void Shootable::CollidedWithSlide() { m_shootableAbilitiesController->EnteredSlide(); }
void Shootable::AboutToGetTeleported() { m_shootableAbilitiesController->AboutToGetTeleported(); }
void Shootable::JustGotTeleported(Engine::Vector3 direction) {
    m_shootableAbilitiesController->JustGotTeleported(direction);
}

void Shootable::DisablePointInFlyingDirection() {
    m_disablePointInFlyingDirection = true;
    // A repeated call restarts the pause at its full length instead of adding to it. Update counts
    // it down.
    m_disablePointInFlyingDirectionTimer = kPointInFlyingDirectionPause;
}

// Tracks whether this bird has its preset applied, so adds and removals stay paired even though
// impact, Die and OnDestroy all ask for removal.
void Shootable::SetMidAirMixerPreset(bool enabled) {
    if (!m_enableMidAirMixerPreset || m_midAirMixerPreset.empty() || enabled == m_mixerPresetOn) return;
    auto presets = ::ServiceLocator<Audio::IMixerPresets>::Service();
    if (!presets) return;
    // Changed only after the service was found, so the flag never claims a preset that was not
    // added.
    m_mixerPresetOn = enabled;
    if (enabled) presets->AddPreset(m_midAirMixerPreset, 0);
    else presets->RemovePreset(m_midAirMixerPreset);
}

}  // namespace Brask::Tezra::Run
