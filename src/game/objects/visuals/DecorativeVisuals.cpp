/*
 * Animates three kinds of level decoration with coroutines and per-frame updates. The statue
 * visual takes its pose and colour from the level's statue in Init, then plays activation, firing
 * and cooldown as nested coroutines that carry a projectile to the head and back, announcing each
 * flight on the bus. The Santa spawner clones a template at intervals and gives each clone a
 * coroutine that moves and finally destroys it. The snot component swaps a collider's physics
 * material, scrolls a texture and puts the physics material back when destroyed. Scene objects are
 * fetched from their references at use and checked for null.
 */
#include "game/objects/visuals/DecorativeVisuals.h"

#include <algorithm>

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Input.h"
#include "game/level/objects/PigStatue.h"
#include "game/objects/ports/BusSubscriptions.h"
#include "game/run/blocks/RoomBlocks.h"

namespace Brask::Tezra::Run {

namespace {

// The colour's channels without its alpha; `keep` keeps its own alpha.
Engine::Color WithAlphaOf(Engine::Color colour, const Engine::Color& keep) {
    colour.a = keep.a;
    return colour;
}

// Depth-first in child order: a child and its whole subtree come before the next sibling, and the
// first match wins when names repeat. The start node itself is not tested.
Engine::Transform* FindDescendant(Engine::Transform* node, const std::string& name) {
    for (int32_t i = 0; i < node->ChildCount(); ++i) {
        Engine::Transform* child = node->GetChild(i);
        if (child->GameObject()->Name() == name) return child;
        if (Engine::Transform* found = FindDescendant(child, name)) return found;
    }
    return nullptr;
}

}  // namespace

// --- PigStatueVisual ---

void PigStatueVisual::Init(const PigStatue& statue) {
    // TargetPosition reads this for the projectile's resting place; without Init it falls back to
    // this object's own position.
    m_projectileTarget = statue.m_projectileTarget;
    Engine::Transform* statueHead = statue.m_head.Get();
    if (Engine::GameObject* head = m_head.Get(); head != nullptr && statueHead != nullptr) {
        head->Transform()->SetPositionAndRotation(statueHead->Position(), statueHead->Rotation());
    }
    if (Engine::GameObject* body = m_body.Get()) body->Transform()->SetRotation(statue.BodyRotation());
    // A head whose right axis points to negative x has turned past 90 degrees, which would leave
    // its art upside down; negating the y scale turns it upright. The flip works on the present
    // scale, so Init is to be called once per visual.
    if (Engine::GameObject* headRoot = m_headRoot.Get();
        headRoot != nullptr && statueHead != nullptr && statueHead->Right().x < 0.0f) {
        Engine::Vector3 scale = headRoot->Transform()->LocalScale();
        scale.y = -scale.y;
        headRoot->Transform()->SetLocalScale(scale);
    }
    if (Engine::GameObject* crystal = m_crystal.Get(); crystal != nullptr && statue.m_activator) {
        crystal->Transform()->SetPositionAndRotation(statue.m_activator->Position(), statue.m_activator->Rotation());
    }
    // The colour id is an index into m_colors. With 4 colours, ids 0 to 3 tint the statue, while
    // -1 or 4 leaves the authored colours alone.
    if (statue.m_colorId >= 0 && static_cast<size_t>(statue.m_colorId) < m_colors.size()) {
        const Engine::Color colour = m_colors[static_cast<size_t>(statue.m_colorId)];
        // Each renderer keeps its own alpha, so translucent layers stay translucent under the
        // shared tint.
        for (const auto& sprite : {m_crystalSprite, m_pigSprite, m_pigSpriteShine, m_pigSpriteShine2}) {
            if (Engine::SpriteRenderer* renderer = sprite.Get()) {
                renderer->SetColor(WithAlphaOf(colour, renderer->Color()));
            }
        }
        for (const auto& glow : m_glowParticles) {
            if (Engine::ParticleSystem* particles = glow.Get()) {
                particles->SetStartColor(WithAlphaOf(colour, particles->StartColor()));
            }
        }
    }
    m_wasInitialized = true;
    // Group A is the look at rest; Sequence swaps it for group B while it runs.
    ToggleGroup(true);
}

// Gathers the projectile's particle systems, on which EnableProjectile and DisableProjectile work;
// until then both loop over an empty list and do nothing. The projectile then waits at the target,
// already emitting.
void PigStatueVisual::Start() {
    m_animator = GetComponentInChildren<Engine::Animator>();
    if (Engine::GameObject* projectile = m_projectile.Get()) {
        for (auto* particles : projectile->GetComponentsInChildren<Engine::ParticleSystem>()) {
            m_projectileParticles.emplace_back(particles);
        }
        for (auto* trail : projectile->GetComponentsInChildren<Engine::TrailRenderer>()) {
            m_projectileTrails.emplace_back(trail);
        }
    }
    SetProjectilePosition(TargetPosition());
    EnableProjectile();
}

void PigStatueVisual::ToggleGroup(bool status) {
    for (const auto& entry : m_toggleGroupA) {
        if (Engine::GameObject* object = entry.Get()) object->SetActive(status);
    }
    for (const auto& entry : m_toggleGroupB) {
        if (Engine::GameObject* object = entry.Get()) object->SetActive(!status);
    }
}

void PigStatueVisual::EnableProjectile() {
    for (const auto& entry : m_projectileParticles) {
        if (Engine::ParticleSystem* particles = entry.Get()) {
            // DisableProjectile leaves emission off, and Play alone would not turn it on again.
            particles->SetEmissionEnabled(true);
            particles->Stop();
            particles->Play();
        }
    }
}

// Ends emission without stopping the systems, so particles already in the air can live out their
// time.
void PigStatueVisual::DisableProjectile() {
    for (const auto& entry : m_projectileParticles) {
        if (Engine::ParticleSystem* particles = entry.Get()) particles->SetEmissionEnabled(false);
    }
}

void PigStatueVisual::TriggerFireAnimation() {
    if (Engine::Animator* animator = m_animator.Get()) animator->SetTrigger("FireStart");
}

// Read anew on each call, so a flight follows a target that moves while it is under way.
Engine::Vector3 PigStatueVisual::TargetPosition() const {
    Engine::Transform* target = m_projectileTarget.Get();
    return target != nullptr ? target->Position() : Transform()->Position();
}

// Uses this visual's own head object, which Init lined up with the statue's.
Engine::Vector3 PigStatueVisual::HeadPosition() const {
    Engine::GameObject* head = m_head.Get();
    return head != nullptr ? head->Transform()->Position() : Transform()->Position();
}

void PigStatueVisual::SetProjectilePosition(Engine::Vector3 position) {
    if (Engine::GameObject* projectile = m_projectile.Get()) projectile->Transform()->SetPosition(position);
}

// Exactly one of the two flags is set: enter when a flight begins, exit when it arrives.
void PigStatueVisual::Announce(bool enter) const {
    PigStatueEventArgs args(m_projectile.Get());
    args.TriggerEnter = enter;
    args.TriggerExit = !enter;
    BusSubscriptions::Send(args);
}

// Returns without waiting for the phases. It does not look at IsRunningSequence, so the caller has
// to, lest two sequences move one projectile.
void PigStatueVisual::StartSequence(float activationTime, float waitBeforeFire, float fireTime, float waitAfterFire,
                                    float cooldownTime) {
    StartCoroutine(Sequence(activationTime, waitBeforeFire, fireTime, waitAfterFire, cooldownTime));
}

// Yielding a nested routine holds this one until the inner one ends, so the phases do not overlap.
// The running flag drops only once the cooldown is over and group A is back.
Engine::Routine PigStatueVisual::Sequence(float activationTime, float waitBeforeFire, float fireTime,
                                          float waitAfterFire, float cooldownTime) {
    m_isRunningSequence = true;
    ToggleGroup(false);
    Engine::Routine activation = ActivationSequence(activationTime);
    co_yield std::move(activation);
    // FireSequence takes fireTime first, unlike the order of this method's parameters; all are
    // floats, so a swapped pair would still compile.
    Engine::Routine fire = FireSequence(fireTime, waitBeforeFire, waitAfterFire);
    co_yield std::move(fire);
    Engine::Routine cooldown = CooldownSequence(cooldownTime);
    co_yield std::move(cooldown);
    ToggleGroup(true);
    m_isRunningSequence = false;
}

// Moves the projectile along a straight line from target to head and adds the X, Y and depth
// curves, read at the same t. With a duration of 2 s and 0.5 s elapsed, t is 0.25 and the base
// point lies a quarter of the way. A duration of 0 skips the loop, and with it the division, and
// goes straight to the arrival.
Engine::Routine PigStatueVisual::ActivationSequence(float duration) {
    if (Engine::ParticleSystem* particles = m_crystalTriggerParticles.Get()) particles->Play(true);
    Announce(true);
    SetProjectilePosition(TargetPosition());
    EnableProjectile();
    float elapsed = 0.0f;
    while (elapsed < duration) {
        const float t = elapsed / duration;
        const float clamped = std::clamp(t, 0.0f, 1.0f);
        const Engine::Vector3 from = TargetPosition();
        const Engine::Vector3 base = from + (HeadPosition() - from) * clamped;
        SetProjectilePosition(base + Engine::Vector3(m_projectileOffsetX * m_projectileXCurve.Evaluate(t),
                                                     m_projectileOffsetY * m_projectileYCurve.Evaluate(t),
                                                     -m_projectileDepth * m_projectileDepthCurve.Evaluate(t)));
        // Time is added after the move, so the first frame draws t = 0 and the last falls just
        // short of the head; CooldownSequence later sets the exact head position.
        elapsed += Engine::Time::DeltaTime();
        co_yield nullptr;
    }
    if (Engine::ParticleSystem* particles = m_headTriggerParticles.Get()) particles->Play(true);
    Announce(false);
    DisableProjectile();
}

// Spans waitBeforeFire + fireTime + waitAfterFire, so 0.5, 2 and 1 give about 3.5 s, rounded up to
// whole frames. The FireStart trigger is not set here; TriggerFireAnimation does that separately.
Engine::Routine PigStatueVisual::FireSequence(float fireTime, float waitBeforeFire, float waitAfterFire) {
    if (Engine::Animator* animator = m_animator.Get()) animator->SetTrigger("Activate");
    co_yield Engine::WaitForSeconds(waitBeforeFire);
    float elapsed = 0.0f;
    while (elapsed < fireTime) {
        elapsed += Engine::Time::DeltaTime();
        co_yield nullptr;
    }
    if (Engine::Animator* animator = m_animator.Get()) animator->SetTrigger("FireEnds");
    co_yield Engine::WaitForSeconds(waitAfterFire);
}

// Plays the flight backwards: u falls from 1 towards 0, so 0.5 s into a 2 s cooldown u is 0.75 and
// the projectile is still three quarters of the way to the head. Only the depth curve applies, so
// the return has no sideways or vertical swing.
Engine::Routine PigStatueVisual::CooldownSequence(float duration) {
    if (Engine::ParticleSystem* particles = m_headTriggerParticles.Get()) particles->Play(true);
    Announce(true);
    SetProjectilePosition(HeadPosition());
    EnableProjectile();
    float elapsed = 0.0f;
    while (elapsed < duration) {
        const float u = 1.0f - elapsed / duration;
        const Engine::Vector3 from = TargetPosition();
        const Engine::Vector3 base = from + (HeadPosition() - from) * std::clamp(u, 0.0f, 1.0f);
        SetProjectilePosition(base +
                              Engine::Vector3(0.0f, 0.0f, -m_projectileDepth * m_projectileDepthCurve.Evaluate(u)));
        elapsed += Engine::Time::DeltaTime();
        co_yield nullptr;
    }
    if (Engine::ParticleSystem* particles = m_crystalTriggerParticles.Get()) particles->Play(true);
    Announce(false);
    // Unlike the activation, the cooldown ends with emission on, so the projectile goes on glowing
    // at the target until the next sequence.
    EnableProjectile();
}

// --- Santapig ---

void Santapig::Start() { StartCoroutine(SpawnWithInterval()); }

void Santapig::Update() {
    // SpawnWithInterval keeps its timer in a local variable, so a Santa made by key does not delay
    // the next regular one.
    if (Engine::Input::GetKeyDown(Engine::KeyCode::Space)) NewSanta(false);
}

Engine::Routine Santapig::SpawnWithInterval() {
    // One Santa per interval, for as long as the spawner lives.
    while (true) {
        // The wait comes before the spawn, so the first Santa appears after one full interval.
        // m_spawnInterval has to be above 0, as the inner loop holds the only yield.
        float elapsed = 0.0f;
        while (elapsed < m_spawnInterval) {
            elapsed += Engine::Time::DeltaTime();
            co_yield nullptr;
        }
        NewSanta();
    }
}

// Returns null and counts nothing when the template is unset, no spawns exist or the chosen spawn
// has lost its transform. m_santaCount is a running total: a Santa's destruction does not lower
// it.
Engine::GameObject* Santapig::NewSanta(bool announceAudio) {
    Engine::GameObject* santaTemplate = m_spawnObject.Get();
    if (santaTemplate == nullptr || m_santaSpawns.empty()) return nullptr;
    // The bound passed is the size itself, so the integer Range must exclude it: with 3 spawns the
    // index is 0, 1 or 2.
    const SantaSpawn& spawn =
        m_santaSpawns[static_cast<size_t>(Engine::Random::Range(0, static_cast<int32_t>(m_santaSpawns.size())))];
    Engine::Transform* at = spawn.spawnTransform.Get();
    if (at == nullptr) return nullptr;
    Engine::GameObject* santa = Engine::Object::Instantiate(santaTemplate, at->Position(), at->Rotation());
    // Makes the clone appear even when the template is kept inactive.
    santa->SetActive(true);
    ++m_santaCount;
    Engine::Transform* audioNode = FindDescendant(santa->Transform(), "SantaPigAudio");
    Engine::GameObject* audio = audioNode != nullptr ? audioNode->GameObject() : nullptr;
    if (announceAudio) BusSubscriptions::Send(SantaPigAudioEventArgs{audio, false});
    // Flips the first child and not the root, so MoveSanta goes on translating an unflipped
    // object.
    if (spawn.mirrorImage && santa->Transform()->ChildCount() > 0) {
        Engine::Transform* visual = santa->Transform()->GetChild(0);
        Engine::Vector3 scale = visual->LocalScale();
        scale.y = -scale.y;
        visual->SetLocalScale(scale);
    }
    StartCoroutine(MoveSanta(santa, audio, m_duration));
    return santa;
}

// Holds Refs because the Santa may be destroyed elsewhere between frames, in which case the
// coroutine just ends. The step is per frame but the duration is in seconds: at speed 2, a 2 s
// flight covers about 240 units at 60 frames a second and 120 at 30.
Engine::Routine Santapig::MoveSanta(Engine::Ref<Engine::GameObject> santa, Engine::Ref<Engine::GameObject> audio,
                                    float duration) {
    float elapsed = 0.0f;
    while (elapsed < duration) {
        Engine::GameObject* moving = santa.Get();
        if (moving == nullptr) co_return;
        moving->Transform()->Translate(Engine::Vector3(m_speed, 0.0f, 0.0f));
        elapsed += Engine::Time::DeltaTime();
        BusSubscriptions::Send(SantaPigAudioEventArgs{audio.Get(), true});
        co_yield nullptr;
    }
    if (Engine::GameObject* done = santa.Get()) Engine::Object::Destroy(done);
}

// --- ProceduralSnot ---

bool ProceduralSnot::IsOnBlock() const { return GetComponent<Block>() != nullptr; }

// Leaves early where a part is missing. With a collider but no renderer or material, only the
// physics material is swapped: m_initialized stays false, so Update does nothing, while OnDestroy
// still gives the old physics material back.
void ProceduralSnot::Initialize(std::shared_ptr<Engine::PhysicsMaterial2D> slimyMaterial,
                                std::shared_ptr<Engine::Material> snotMaterial, float textureScale) {
    auto* collider = GetComponent<Engine::Collider2D>();
    if (collider == nullptr) return;
    m_collider = collider;
    // Has to be read before the swap below, or OnDestroy would put the slimy material back.
    m_defaultPhysicsMaterial = collider->SharedMaterial();
    collider->SetSharedMaterial(std::move(slimyMaterial));
    m_renderer = collider->GameObject()->GetComponentInChildren<Engine::Renderer>();
    Engine::Renderer* renderer = m_renderer.Get();
    if (renderer == nullptr) return;
    // A block keeps its own material and gets the shader variant on top; other objects take
    // snotMaterial instead of theirs.
    if (IsOnBlock()) {
        if (auto material = renderer->Material()) material->EnableKeyword(SNOT_SHADER_VARIANT);
    } else if (snotMaterial) {
        renderer->SetMaterial(snotMaterial);
    }
    std::shared_ptr<Engine::Material> material = renderer->Material();
    if (!material) return;
    // The base scale comes from snotMaterial even on a block. A base of (2, 2) and a textureScale
    // of 0.5 give (1, 1).
    const Engine::Vector2 baseScale =
        snotMaterial ? snotMaterial->GetTextureScale(NOISE_TEXTURE_UNIFORM) : Engine::Vector2(1.0f, 1.0f);
    material->SetTextureScale(NOISE_TEXTURE_UNIFORM, baseScale * textureScale);
    // A random start keeps neighbouring patches from showing the same pattern.
    material->SetTextureOffset(NOISE_TEXTURE_UNIFORM,
                               Engine::Vector2(Engine::Random::Range(0.0f, 1.0f), Engine::Random::Range(0.0f, 1.0f)));
    m_initialized = true;
}

void ProceduralSnot::Update() {
    Engine::Renderer* renderer = m_renderer.Get();
    if (!m_initialized || renderer == nullptr) return;
    std::shared_ptr<Engine::Material> material = renderer->Material();
    if (!material) return;
    // Raising a texture offset moves the picture the other way, so this drips towards world down
    // however the object is turned. Upright, a speed of 0.02 over 0.5 s adds (0, 0.01); with up
    // along positive x it adds (-0.01, 0).
    const float step = Engine::Time::DeltaTime() * m_dripSpeed;
    const Engine::Vector3 up = Transform()->Up();
    material->SetTextureOffset(NOISE_TEXTURE_UNIFORM, material->GetTextureOffset(NOISE_TEXTURE_UNIFORM) +
                                                          Engine::Vector2(-step * up.x, step * up.y));
}

void ProceduralSnot::OnDestroy() {
    // With no collider Initialize changed nothing, so there is nothing to undo.
    if (!m_collider) return;
    if (IsOnBlock()) {
        if (Engine::Renderer* renderer = m_renderer.Get()) {
            if (auto material = renderer->Material()) material->DisableKeyword(SNOT_SHADER_VARIANT);
        }
    }
    if (Engine::Collider2D* collider = m_collider.Get()) collider->SetSharedMaterial(m_defaultPhysicsMaterial);
}

}  // namespace Brask::Tezra::Run
