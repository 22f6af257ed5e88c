/*
 * Runs the small props that react to taps, timers or dragging. The tap-driven ones subscribe to a
 * TapInteractor in Start and hold the connection as a member; their handler changes the prop and
 * then, for most of them, sends an event on the bus. The skating pig and the fish count down
 * timers in Update and post their sounds straight to the level audio service. The helpers at the
 * top share the view test and the conversion from pointer to world position, both through the main
 * camera.
 */
#include "game/objects/props/AmbientProps.h"

#include <algorithm>
#include <cmath>

#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/math/Mathf.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Collider.h"
#include "engine/ui/Input.h"
#include "game/birds/TapInteractor.h"
#include "game/objects/ports/BusSubscriptions.h"
#include "game/objects/ports/LevelObjectPorts.h"

namespace Brask::Tezra::Run {

namespace {

// In the main camera's view, without margin.
bool InMainCameraView(Engine::Vector3 position) {
    Engine::Camera* camera = Engine::Camera::Main();
    if (camera == nullptr) return false;
    const Engine::Vector3 viewport = camera->WorldToViewportPoint(position);
    // A point in view has viewport x and y from 0 to 1, edges included; z must be positive because
    // a point behind the camera can also project into that range.
    return viewport.z > 0.0f && viewport.x >= 0.0f && viewport.x <= 1.0f && viewport.y >= 0.0f && viewport.y <= 1.0f;
}

bool IsApplicationQuitting() {
    Engine::EngineLoop* loop = Engine::EngineLoop::Current();
    // No engine loop at all counts as quitting too.
    return loop == nullptr || !loop->IsRunning();
}

// The pointer's world point at the depth (z) of `depthOf`, through the main camera.
Engine::Vector3 PointerWorldPosition(float depthZ) {
    Engine::Camera* camera = Engine::Camera::Main();
    const Engine::Vector3 mouse = Engine::Input::MousePosition();
    if (camera == nullptr) return Engine::Vector3(mouse.x, mouse.y, depthZ);
    // The z passed in is a distance from the camera, not a world depth: with the camera at z -10
    // and a wanted depth of 2 it is 12. This holds for a camera that looks along +z.
    return camera->ScreenToWorldPoint(Engine::Vector3(mouse.x, mouse.y, depthZ - camera->Transform()->Position().z));
}

// One reference for all lanterns. It reads as null once the root object is gone, which makes the
// next Lantern::Start create a new one.
Engine::Ref<Engine::GameObject>& LanternRootObject() {
    static Engine::Ref<Engine::GameObject> root;
    return root;
}

}  // namespace

// --- ArrowBoard ---

void ArrowBoard::Start() {
    for (const auto& arrow : m_arrows) {
        if (Engine::GameObject* object = arrow.Get()) object->SetActive(false);
    }
    m_tapInteractor = GameObject()->AddComponent<TapInteractor>();
    m_tapConnection = m_tapInteractor->Interact().Subscribe([this] { ShootArrow(); });
}

void ArrowBoard::ShootArrow() {
    if (m_arrows.empty()) return;
    // m_arrows is public and may have become shorter since the last shot, so the index is checked
    // before use.
    if (m_arrowIndex >= m_arrows.size()) m_arrowIndex = 0;
    Engine::GameObject* arrow = m_arrows[m_arrowIndex].Get();
    // The index moves on before the null test, so an entry whose object is gone costs one tap and
    // does not block the board. With three arrows the taps use 0, 1, 2, 0.
    m_arrowIndex = (m_arrowIndex + 1) % m_arrows.size();
    if (arrow == nullptr) return;
    arrow->Transform()->SetPosition(PointerWorldPosition(Transform()->Position().z));
    arrow->SetActive(true);
    if (auto* smoke = arrow->GetComponentInChildren<Engine::ParticleSystem>()) smoke->Play();
    if (auto* tween = arrow->GetComponentInChildren<Engine::RotationTween>()) {
        // A reused arrow has already played its tween, so it is rewound first.
        tween->ResetToBeginning();
        tween->PlayForward();
    }
    BusSubscriptions::Send(FireArrowEventArgs(arrow));
}

// --- BouncingMat ---

void BouncingMat::Start() {
    m_tapInteractor = GameObject()->AddComponent<TapInteractor>();
    m_tapConnection = m_tapInteractor->Interact().Subscribe([this] { Bounce(); });
}

void BouncingMat::Update() {
    if (m_counter > 0.0f) m_counter -= Engine::Time::DeltaTime();
}

void BouncingMat::Bounce() {
    // With m_minDelay at 1, taps at 0, 0.6 and 1.1 seconds send the event for the first and the
    // third. The counter starts at 0, so the first tap is never held back.
    if (m_counter > 0.0f) return;
    BusSubscriptions::Send(BounceMatEventArgs(GameObject()));
    m_counter = m_minDelay;
}

// --- Lantern ---

Engine::Transform* Lantern::LanternRoot() {
    Engine::GameObject* root = LanternRootObject().Get();
    return root != nullptr ? root->Transform() : nullptr;
}

void Lantern::ResetForTests() { LanternRootObject() = nullptr; }

void Lantern::Start() {
    if (LanternRootObject().Get() == nullptr) {
        Engine::GameObject* root = Engine::GameObject::Create("LanternRoot");
        root->Transform()->SetPosition(Engine::Vector3());
        LanternRootObject() = root;
    }
    // The tap target is an object of its own under the shared root, not a child of the lantern, so
    // it has to be placed at the lantern's world position by hand.
    Engine::GameObject* target = Engine::GameObject::Create(GameObject()->Name() + " Tap");
    target->Transform()->SetParent(LanternRoot(), false);
    target->Transform()->SetPosition(Transform()->Position());
    m_tapTarget = target;
    m_tapInteractor = target->AddComponent<TapInteractor>();
    m_tapConnection = m_tapInteractor->Interact().Subscribe([this] { Toggle(); });
    // The first child is taken as the glow. A lantern without children ignores taps, because
    // Toggle returns when there is no glow.
    if (Transform()->ChildCount() > 0) m_glowObject = Transform()->GetChild(0)->GameObject();
    auto* area = target->AddComponent<Engine::BoxCollider2D>();
    area->SetIsTrigger(true);
    area->SetSize(Engine::Vector2(4.0f, 4.0f));
    // With the offset, the 4 by 4 area reaches 2 units to either side of the lantern and from its
    // position down to 4 units below it.
    area->SetOffset(Engine::Vector2(0.0f, -2.0f));
}

void Lantern::Toggle() {
    Engine::GameObject* glow = m_glowObject.Get();
    if (glow == nullptr || IsApplicationQuitting()) return;
    // The state changes before the event is built, so Lit carries the new state; the first toggle
    // sends false.
    m_lit = !m_lit;
    glow->SetActive(m_lit);
    BusSubscriptions::Send(LanternToggleEventArgs{m_lit, GameObject()});
}

void Lantern::OnDestroy() {
    if (!IsApplicationQuitting()) m_tapConnection.Disconnect();
}

// --- PlayEffectOnTap ---

void PlayEffectOnTap::Start() {
    // Unlike the board and the mat, this adds no TapInteractor: one must already be on the object,
    // or taps do nothing.
    if (auto* tap = GetComponent<TapInteractor>()) m_tapConnection = tap->Interact().Subscribe([this] { Play(); });
}

void PlayEffectOnTap::Play() {
    BusSubscriptions::Send(TapEffectEventArgs{this, PointerWorldPosition(Transform()->Position().z)});
}

// --- IceSkatingPig ---

void IceSkatingPig::Start() {
    m_animator = GetComponentInChildren<Engine::Animator>();
    // The animation callbacks sit beside the spawned visual's animator.
    m_spawnedPig = m_animator ? m_animator->GameObject() : GameObject();
    m_tapInteractor = GetComponent<TapInteractor>();
    if (TapInteractor* tap = m_tapInteractor.Get()) {
        m_tapConnection = tap->Interact().Subscribe([this] { Tap(); });
    }
    ResetRandomJumpTimer();
}

void IceSkatingPig::ResetRandomJumpTimer() {
    m_randomJumpTimer = Engine::Random::Range(m_minTimeToRandomJump, m_maxTimeToRandomJump);
}

void IceSkatingPig::Post(const char* eventName, int32_t action) const {
    auto audio = ::ServiceLocator<Audio::ILevelAudio>::Service();
    if (audio) audio->PostEvent(eventName, m_spawnedPig.Get(), static_cast<Audio::AudioAction>(action));
}

bool IceSkatingPig::SpawnedPigVisible() const {
    Engine::GameObject* pig = m_spawnedPig.Get();
    return pig != nullptr && InMainCameraView(pig->Transform()->Position());
}

// Three cases: on screen the timers run, on leaving the view everything is reset and the skating
// sound stops, on entering it the sound starts. While the pig stays out of view no timer moves.
void IceSkatingPig::Update() {
    const float dt = Engine::Time::DeltaTime();
    const bool visible = SpawnedPigVisible();
    if (m_onScreen && visible) {
        if (m_tapTimer > 0.0f) m_tapTimer -= dt;
        if (m_tapTimer <= 0.0f) {
            // The random timer only runs once the cooldown is over, and every jump sets both. With
            // the defaults, random jumps therefore come about 6.1 to 11.1 seconds after the
            // previous jump.
            if (m_randomJumpTimer > 0.0f) m_randomJumpTimer -= dt;
            if (m_randomJumpTimer <= 0.0f) Jump();
        }
        if (m_landTimer > 0.0f) m_landTimer -= dt;
        // m_inAir makes the landing happen once per jump; without it the skating sound would be
        // posted again in every frame on the ground.
        if (m_landTimer <= 0.0f && m_inAir) {
            Post("Chapter/IceSkatePig/Skate", static_cast<int32_t>(Audio::AudioAction::Play));
            m_inAir = false;
        }
    } else if (m_onScreen) {
        Post("Chapter/IceSkatePig/Skate", static_cast<int32_t>(Audio::AudioAction::Stop));
        m_inAir = false;
        m_onScreen = false;
        m_landTimer = 0.0f;
        m_tapTimer = 0.0f;
        ResetRandomJumpTimer();
    } else if (visible) {
        Post("Chapter/IceSkatePig/Skate", static_cast<int32_t>(Audio::AudioAction::Play));
        m_onScreen = true;
    }
}

void IceSkatingPig::Tap() {
    // The cooldown is set by random jumps as well, so a tap just after one is ignored.
    if (m_tapTimer <= 0.0f) Jump();
}

void IceSkatingPig::Jump() {
    if (Engine::Animator* animator = m_animator.Get()) animator->SetTrigger("Jump");
    Post("Chapter/IceSkatePig/Jump", static_cast<int32_t>(Audio::AudioAction::Play));
    Post("Chapter/IceSkatePig/Skate", static_cast<int32_t>(Audio::AudioAction::Stop));
    m_inAir = true;
    // The time in the air in seconds, after which Update resumes the skating sound that is stopped
    // here.
    m_landTimer = 0.75f;
    ResetRandomJumpTimer();
    m_tapTimer = m_tapCooldownTime;
}

// --- JumpingFish ---

void JumpingFish::Start() {
    // The pool is the box collider on the parent. Without one the fish never jumps.
    if (Engine::Transform* parent = Transform()->Parent())
        m_waterCollider = parent->GameObject()->GetComponent<Engine::BoxCollider2D>();
    m_counter = Engine::Random::Range(m_minWait, m_maxWait);
}

void JumpingFish::Update() {
    m_counter -= Engine::Time::DeltaTime();
    // The counter goes on falling below 0 during a search, so the flag is what keeps a second
    // coroutine from starting.
    if (m_counter <= 0.0f && !m_isAttemptingJump) AttemptJump();
}

void JumpingFish::AttemptJump() {
    m_isAttemptingJump = true;
    Engine::BoxCollider2D* water = m_waterCollider.Get();
    Engine::Camera* camera = Engine::Camera::Main();
    if (water == nullptr || camera == nullptr) {
        m_isAttemptingJump = false;
        return;
    }
    const float waterZ = water->Transform()->Position().z;
    const Engine::Vector3 eye = camera->Transform()->Position();
    // Half the height of the view at the water's depth. With a field of view of 60 degrees and the
    // water 10 units ahead this is tan(30°) * 10, about 5.77. Water behind the camera gives a
    // negative size, which ends in the empty rectangle rejected below.
    const float halfHeight = std::tan(camera->FieldOfView() * 0.5f * Engine::Mathf::Deg2Rad) * (waterZ - eye.z);
    const float halfWidth = halfHeight * camera->Aspect();
    const Engine::Bounds bounds = water->Bounds();
    const Engine::Vector2 min(std::max(eye.x - halfWidth, bounds.Min().x),
                              std::max(eye.y - halfHeight, bounds.Min().y));
    const Engine::Vector2 max(std::min(eye.x + halfWidth, bounds.Max().x),
                              std::min(eye.y + halfHeight, bounds.Max().y));
    if (min.x >= max.x || min.y >= max.y) {
        m_isAttemptingJump = false;  // nothing of the pool in view: tried again next frame
        return;
    }
    StartCoroutine(SearchSpot(min, max, waterZ));
}

// Tries one random point per frame until one has no "NoSplash" collider on it. The rectangle is
// the one in view when the search began; it does not follow the camera.
Engine::Routine JumpingFish::SearchSpot(Engine::Vector2 min, Engine::Vector2 max, float waterZ) {
    while (true) {
        const Engine::Vector2 point(Engine::Random::Range(min.x, max.x), Engine::Random::Range(min.y, max.y));
        bool blocked = false;
        for (Engine::Collider2D* collider : Engine::Physics2D::OverlapPointAll(point, Engine::Physics2D::kAllLayers)) {
            if (collider->GameObject()->CompareTag("NoSplash")) blocked = true;
        }
        // The yield comes before the result is used, so even a free first point leads to a jump
        // one frame later.
        co_yield nullptr;
        if (!blocked) {
            JumpAt(Engine::Vector3(point.x, point.y, waterZ));
            co_return;
        }
    }
}

void JumpingFish::JumpAt(Engine::Vector3 point) {
    if (Engine::GameObject* splash = m_splashObject.Get()) {
        splash->Transform()->SetPosition(point);
        auto audio = ::ServiceLocator<Audio::ILevelAudio>::Service();
        // The camera may have moved since the rectangle was computed, so the view is tested again
        // and a splash outside it is silent.
        if (audio && InMainCameraView(point)) audio->PostEvent("Chapter/PoolSplash", splash, Audio::AudioAction::Play);
    }
    // Both are set even without a splash object, so that the next wait can begin.
    m_isAttemptingJump = false;
    m_counter = Engine::Random::Range(m_minWait, m_maxWait);
}

// --- TouchMovable ---

void TouchMovable::Start() {
    // A click area set in the scene takes precedence over the object's own collider.
    if (!m_clickArea) m_clickArea = GetComponent<Engine::Collider>();
}

void TouchMovable::Update() {
    Engine::Camera* camera = Engine::Camera::Main();
    if (Engine::Input::GetButtonDown("Fire1") && camera != nullptr) {
        float distance = 0.0f;
        Engine::Collider* area = m_clickArea.Get();
        if (area != nullptr && area->Raycast(camera->ScreenPointToRay(Engine::Input::MousePosition()), distance)) {
            StartFollowTouch();
        }
    }
    // Releasing the button ends the drag wherever the pointer is, and comes before the move, so
    // the object stays put in that frame.
    if (Engine::Input::GetButtonUp("Fire1")) StopFollowTouch();
    if (m_isFollowingTouch && camera != nullptr) {
        const Engine::Vector3 mouse = Engine::Input::MousePosition();
        // The distance used brings the object to the plane z = 0, whatever its depth was, and its
        // origin jumps to the pointer.
        Transform()->SetPosition(
            camera->ScreenToWorldPoint(Engine::Vector3(mouse.x, mouse.y, -camera->Transform()->Position().z)));
    }
}

}  // namespace Brask::Tezra::Run
