/*
 * Turns game events into visual effects. Handlers subscribed in Awake pick a template and a place
 * and call SpawnEffect, which only queues a request and returns its record; LateUpdate then works
 * the queue off within a time budget, so a handler can still set parent, tint, direction or
 * callback on the record after queueing. Spawn takes an instance from the pool when the template's
 * name is known there and makes a new one otherwise. The first room's load fills the pool through
 * PrepareEffects. A few effects, such as the water trail, are made at once and bypass the queue.
 */
#include "game/orchestration/effects/VisualEffectSpawner.h"

#include <algorithm>
#include <exception>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"
#include "game/birds/Shootable.h"
#include "game/birds/ShootableEvents.h"
#include "game/birds/abilities/Battlecry.h"
#include "game/birds/abilities/SnotShooter.h"
#include "game/birds/abilities/lyssa/ShootingPhase.h"
#include "game/birds/effects/BirdSparklesFactory.h"
#include "game/birds/effects/VisualEffectSelections.h"
#include "game/birds/effects/VisualEffectTemplates.h"
#include "game/deck/hand/HandEvents.h"
#include "game/deck/views/CardVisual.h"
#include "game/birds/spells/PigInflater.h"
#include "game/birds/spells/ShootableSpell.h"
#include "game/run/pigs/AnimationCallbacks.h"
#include "game/level/objects/LevelObjectMarkers.h"
#include "game/deck/VisualEffectRuleBreaking.h"
#include "game/level/SlingshotEvents.h"
#include "game/level/construction/ConstructionEvents.h"
#include "game/objects/hazards/Water.h"
#include "game/objects/props/AmbientProps.h"
#include "game/run/slides/Slides.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/objects/pigs/FunctionalPig.h"
#include "game/objects/pigs/Pig.h"
#include "game/objects/pigs/TeleporterPig.h"
#include "game/objects/props/CharacterProps.h"
#include "game/objects/props/Throwable.h"
#include "game/ports/saga/MapChapterLighting.h"
#include "game/orchestration/effects/SmallEffectComponents.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/run/Destructible.h"
#include "game/run/DestructibleEvents.h"
#include "game/run/IRoom.h"
#include "player/sections/flock/cards/Card.h"
#include "runtime/Exception.h"
#include "ui/core/UI.h"
#include "ui/ports/game/FastForwardEvent.h"
#include "ui/widgets/SharedWidgetComponents.h"
#include "ui/widgets/SmallWidgetComponents.h"

namespace Brask::Tezra::Run {

// RequiresParent remembers that a parent was asked for, because the reference alone cannot tell a
// parent destroyed since from none at all; Spawn drops the request in the first case and places it
// freely in the second.
void QueuedVisualEffect::SetParent(Engine::Transform* parent) {
    m_parent = parent;
    RequiresParent = parent != nullptr;
}

// Each handler captures this, so the subscriptions must not outlive the spawner; OnDestroy clears
// them.
void VisualEffectSpawner::Awake() {
    m_subscriptions.Add<DestructibleDiedEventArgs>([this](const auto& e) { OnDestructibleDied(e); });
    m_subscriptions.Add<DestructibleChangedDamagedStateEventArgs>(
        [this](const auto& e) { OnDestructibleChangedDamageState(e); });
    m_subscriptions.Add<ExplosionEventArgs>([this](const auto& e) { OnExplosion(e); });
    m_subscriptions.Add<ShootableFiredEventArgs>([this](const auto& e) { OnShootableFired(e); });
    m_subscriptions.Add<ShootableImpactEventArgs>([this](const auto& e) { OnShootableImpact(e); });
    m_subscriptions.Add<ShootableDiedEventArgs>([this](const auto& e) { OnShootableDied(e); });
    m_subscriptions.Add<ShootableAttachedEventArgs>([this](const auto& e) { OnShootableAttached(e); });
    m_subscriptions.Add<ShootableDetachedEventArgs>([this](const auto& e) { OnShootableDetached(e); });
    m_subscriptions.Add<ShootableAbilityEnded>([this](const auto& e) { OnShootableAbilityEnded(e); });
    m_subscriptions.Add<WaterEnteredEventArgs>([this](const auto& e) { OnBodyEnteredWater(e); });
    m_subscriptions.Add<WaterExitEventArgs>([this](const auto& e) { OnBodyExitWater(e); });
    m_subscriptions.Add<GameStates::FastForwardEventArgs>([this](const auto& e) { OnFastForward(e); });
    m_subscriptions.Add<GameStates::GameRoomEventArgs>([this](const auto& e) { OnRoomEvent(e); });
    m_subscriptions.Add<SpellProjectileEventArgs>([this](const auto& e) { OnSpellProjectileEvent(e); });
    m_subscriptions.Add<SlimeSlideEnteredEventArgs>([this](const auto& e) { OnSlimeSlideEntered(e); });
    m_subscriptions.Add<SnowSlideEventArgs>([this](const auto& e) { OnSnowSlideEntered(e); });
    m_subscriptions.Add<Level::TowerConstructionEvent>([this](const auto& e) { OnTowerConstructionEvent(e); });
    m_subscriptions.Add<CharacterPropEventArgs>([this](const auto& e) { OnCharacterPropEvent(e); });
    m_subscriptions.Add<ThrowableThrownEventArgs>([this](const auto& e) { OnThrowableThrown(e); });
    m_subscriptions.Add<ThrowableDestroyedEventArgs>([this](const auto& e) { OnThrowableDestroyed(e); });
    m_subscriptions.Add<PigStartedTeleportingEventArgs>([this](const auto& e) { OnPigStartedTeleporting(e); });
    m_subscriptions.Add<PigFinishedTeleportingEventArgs>([this](const auto& e) { OnPigFinishedTeleporting(e); });
    m_subscriptions.Add<BossWasShownEventArgs>([this](const auto& e) { OnBossWasShown(e); });
    m_subscriptions.Add<Saga::AllChaptersLoadedAndInitializedEvent>([this](const auto& e) { OnAllChaptersLoaded(e); });
    m_subscriptions.Add<GravityPigZoneBodyEnteredEventArgs>([this](const auto& e) { OnGravityPigZoneBodyEntered(e); });
    m_subscriptions.Add<LanternToggleEventArgs>([this](const auto& e) { OnLanternToggle(e); });
    m_subscriptions.Add<BodyWasPushedByBattlecryEventArgs>([this](const auto& e) { OnBodyWasPushedByBattlecry(e); });
    m_subscriptions.Add<SnotBombExplodedEventArgs>([this](const auto& e) { OnSnotBombExploded(e); });
    m_subscriptions.Add<Birds::Abilities::Lyssa::Shoot::LyssaShootingEffectRequestEventArgs>(
        [this](const auto& e) { OnLyssaShootingEventRequested(e); });
    m_subscriptions.Add<TapEffectEventArgs>([this](const auto& e) { OnTapEffect(e); });
    m_subscriptions.Add<AnimationCallbackEffectEventArgs>([this](const auto& e) { OnAnimationCallbackEffect(e); });
    m_subscriptions.Add<SpellTriggeredEventArgs>([this](const auto& e) { OnSpellTriggered(e); });
    m_subscriptions.Add<PigInflaterVanishEventArgs>([this](const auto& e) { OnPigInflaterVanish(e); });
    m_subscriptions.Add<ActivateSlingshotEventArgs>([this](const auto& e) { OnSlingshotActivated(e); });
    m_subscriptions.Add<CardSelectedEventArgs>([this](const auto& e) { OnCardSelected(e); });
    StartCoroutine(InitializeSparklesFactory());
}

void VisualEffectSpawner::OnDestroy() { m_subscriptions.Clear(); }

// The effect appears at the earliest in the next ProcessQueue call. A null template still yields a
// record, so callers can chain SetParent or set fields without a test; ProcessQueue throws such a
// record away.
QueuedVisualEffectPtr VisualEffectSpawner::SpawnEffect(VisualEffect* effect, Engine::Vector3 position,
                                                       Engine::Quaternion instigatorRotation) {
    // An empty reference spawns nothing; the record is still handed back for the caller to fill.
    auto request = std::make_shared<QueuedVisualEffect>();
    request->VisualEffectTemplate = effect;
    request->Pos = position;
    // The instigator's rotation counts only for templates that ask to inherit it; the others start
    // unrotated.
    request->Rot = effect != nullptr && effect->m_inheritRotation ? instigatorRotation : Engine::Quaternion::Identity();
    request->FrameNumberWhenQueued = Engine::Time::FrameCount();
    // Before a camera transform is known this passes null, which leaves RequiresParent false, and
    // the effect plays unparented in the world instead of being dropped.
    if (effect != nullptr && effect->m_childToCamera) request->SetParent(m_cameraTransform.Get());
    m_queuedVisualEffects.push_back(request);
    return request;
}

std::vector<QueuedVisualEffectPtr> VisualEffectSpawner::SpawnEffectPackage(const VisualEffectPackagePtr& package,
                                                                           Engine::Vector3 position,
                                                                           Engine::Quaternion instigatorRotation,
                                                                           Engine::Color tint) {
    if (!package) return {};
    return SpawnEffects(package->m_effects, position, instigatorRotation, tint);
}

// The result has one record per entry, in the same order, empty references included.
std::vector<QueuedVisualEffectPtr> VisualEffectSpawner::SpawnEffects(
    const std::vector<Engine::Ref<VisualEffect>>& effects, Engine::Vector3 position,
    Engine::Quaternion instigatorRotation, Engine::Color tint) {
    std::vector<QueuedVisualEffectPtr> records;
    for (const auto& effect : effects) {
        records.push_back(SpawnEffect(effect.Get(), position, instigatorRotation));
        records.back()->Tint = tint;
    }
    return records;
}

QueuedVisualEffectPtr VisualEffectSpawner::SpawnHudEffect(VisualEffect* effect) {
    QueuedVisualEffectPtr record = SpawnEffect(effect, Engine::Vector3{}, Engine::Quaternion::Identity());
    record->OnSpawned = &VisualEffectSpawner::ShowInHudPanel;
    return record;
}

void VisualEffectSpawner::ShowInHudPanel(VisualEffect* instance) {
    UI::GUISpellEffectPanel* panel = nullptr;
    // Covers the case where Create returns null without throwing; an exception replaces it with
    // its own message.
    std::string reason = "the panel destroyed itself while waking";
    try {
        panel = UI::UI::Create<UI::GUISpellEffectPanel>();
    } catch (const std::exception&) {
        reason = Runtime::MessageOf(std::current_exception());
    }
    if (panel == nullptr) {
        Engine::Debug::LogError("The HUD effect \"" + instance->GameObject()->Name() +
                                "\" could not be shown: no spell effect panel could be made: " + reason);
        // Left alone it would play in the world at the origin.
        Engine::Object::Destroy(instance->GameObject());
        return;
    }
    panel->Init(instance);
}

// Runs as a coroutine so that the initialization does not hold up the frame: it looks at the task
// once per frame until it is done. A failed task is logged, and the spawner goes on with its other
// effects.
Engine::Routine VisualEffectSpawner::InitializeSparklesFactory() {
    m_birdSparklesFactory = ::ServiceLocator<Gameplay::VFX::BirdSparklesFactory>::Service();
    if (!m_birdSparklesFactory) co_return;
    Runtime::Task<void> initialization = m_birdSparklesFactory->Initialize();
    while (!initialization.IsCompleted()) co_yield nullptr;
    if (!initialization.IsFaulted()) co_return;
    try {
        std::rethrow_exception(initialization.Exception());
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError("The bird sparkles could not be initialized: " + error.ToString());
    }
}

// The answer matters to OnShootableFired, which falls back to a level package when no sparkle was
// made. A bird without a card has no template identifier to look up and gets none.
bool VisualEffectSpawner::TryAddSparkle(Shootable* bird) {
    if (!m_birdSparklesFactory || bird == nullptr || !bird->Card) return false;
    return m_birdSparklesFactory->Create(bird->Card->CardTemplateIdentifier(), bird->Transform()) != nullptr;
}

// Finds the sparkle by its object name, so the objects the factory makes must be called that;
// inactive children are searched too, and only the first match goes.
void VisualEffectSpawner::RemoveSparkle(Shootable* bird) {
    if (bird == nullptr) return;
    for (Engine::Transform* child : bird->GetComponentsInChildren<Engine::Transform>(true)) {
        if (child->GameObject()->Name() == "sparkle") {
            Engine::Object::Destroy(child->GameObject());
            return;
        }
    }
}

void VisualEffectSpawner::LateUpdate() { ProcessQueue(); }

// Works from the front, so older requests come first. With ten waiting and the budget used up
// after six, six are erased and four stay for the next late update, where their age is checked
// again.
void VisualEffectSpawner::ProcessQueue() {
    std::erase_if(m_queuedVisualEffects,
                  [](const QueuedVisualEffectPtr& r) { return r == nullptr || !r->VisualEffectTemplate; });
    m_spawnStopWatch.Reset();
    m_spawnStopWatch.Start();
    size_t handled = 0;
    // Spawning may queue more requests (an OnSpawned callback); index, not iterators.
    while (handled < m_queuedVisualEffects.size()) {
        if (m_spawnStopWatch.ElapsedMilliseconds() >= kSpawnBudgetMilliseconds) break;
        // A copy of the pointer, not a reference into the vector: a callback that queues more can
        // make the vector reallocate.
        QueuedVisualEffectPtr request = m_queuedVisualEffects[handled];
        ++handled;
        Spawn(*request);
    }
    m_spawnStopWatch.Stop();
    // Requests that Spawn turned down go as well; they are not tried again. Those added by
    // callbacks sit behind the old ones and stay if the loop did not reach them.
    m_queuedVisualEffects.erase(m_queuedVisualEffects.begin(),
                                m_queuedVisualEffects.begin() + static_cast<std::ptrdiff_t>(handled));
}

// False means that the request is dropped: too old, its parent gone, its template gone, or no
// instance to be had. The age test comes first, so an effect held back by the budget does not show
// up long after its cause.
bool VisualEffectSpawner::Spawn(const QueuedVisualEffect& request) {
    if (Engine::Time::FrameCount() - request.FrameNumberWhenQueued > kMaximumFramesQueued) return false;
    Engine::Transform* parent = request.Parent();
    if (request.RequiresParent && parent == nullptr) return false;
    VisualEffect* effectTemplate = request.VisualEffectTemplate.Get();
    if (effectTemplate == nullptr) return false;
    const std::string& name = effectTemplate->GameObject()->Name();
    VisualEffect* instance = nullptr;
    // The pool goes by the template's object name, so two templates of the same name share one set
    // of instances.
    const bool pooled = m_effectPool.Contains(name);
    if (pooled) {
        // A known name never falls through to Instantiate: when the pool gives nothing, the effect
        // is left out.
        if (!m_effectPool.TryGetEffect(name, instance)) return false;
        instance->Transform()->SetPositionAndRotation(request.Pos, request.Rot);
    } else {
        Engine::GameObject* object =
            Engine::Object::Instantiate(effectTemplate->GameObject(), request.Pos, request.Rot);
        instance = object->GetComponent<VisualEffect>();
        if (instance == nullptr) return false;
    }
    // Replaces the rotation given by Rot; used for thrown objects, whose effects point along the
    // forward direction of the event.
    if (request.SetForward) {
        instance->Transform()->SetRotation(Engine::Quaternion::LookRotation(request.Forward));
    }
    if (parent != nullptr) {
        // A new instance moves to the parent's own origin, so request.Pos no longer counts. A
        // pooled one is not moved in the hierarchy and is tied to the parent through a
        // FakeParenter instead.
        if (!pooled) {
            instance->Transform()->SetParent(parent, true);
            instance->Transform()->SetLocalPosition(Engine::Vector3{});
        } else if (!m_effectsWithFakeParenter.contains(instance)) {
            auto* follower = instance->GameObject()->AddComponent<UI::FakeParenter>();
            instance->Transform()->SetPosition(parent->Position());
            follower->Init(instance->GameObject(), parent->GameObject());
            m_effectsWithFakeParenter.insert(instance);
        }
    }
    // Templates are kept inactive, so the instance has to be switched on before it can play.
    instance->GameObject()->SetActive(true);
    instance->SetTint(request.Tint);
    // Comes after activation and hands over the bird whose aborted shot removes the effect; until
    // then the effect has no owner to compare with.
    if (request.IsSlingshotEffect) {
        if (auto* hudEffect = instance->GetComponent<PullingSlingshotSpellGUIEffect>()) {
            hudEffect->Init(request.Shootable.Get());
        }
    }
    instance->Play();
    // Last, so that the callback gets an active, tinted and playing instance; it may destroy it,
    // as ShowInHudPanel does when no panel can be made.
    if (request.OnSpawned) request.OnSpawned(instance);
    return true;
}

// The count is per effect, not per package: a package of three effects with a count of 5 asks for
// 15 instances.
void VisualEffectSpawner::AddToPool(const VisualEffectPackagePtr& package, int32_t count) {
    if (!package) return;
    for (const auto& effect : package->m_effects) m_effectPool.CreateAndAddEffectToPool(effect.Get(), count);
}

void VisualEffectSpawner::AddToPool(const VisualEffectPackageSelection& selection, int32_t count) {
    for (const auto& entry : selection.m_packages) AddToPool(entry.m_package, count);
}

// Makes one inactive copy below a shared root that is created on first use. The copy is not
// entered in the pool, so this alone does not make Spawn reuse an instance of the effect.
void VisualEffectSpawner::CreateBlueprint(const VisualEffect* effect) {
    if (effect == nullptr) return;
    if (!m_effectBlueprintRoot) {
        m_effectBlueprintRoot = Engine::GameObject::Create(kBlueprintRootName);
        m_effectBlueprintRoot->Transform()->SetPosition({-1000.0f, 0.0f, 0.0f});
    }
    Engine::GameObject* blueprint =
        Engine::Object::Instantiate(effect->GameObject(), Engine::Vector3{}, Engine::Quaternion::Identity());
    blueprint->SetActive(false);
    blueprint->Transform()->SetParent(m_effectBlueprintRoot->Transform(), true);
}

void VisualEffectSpawner::CreateBlueprint(const VisualEffectPackagePtr& package) {
    if (!package) return;
    for (const auto& effect : package->m_effects) CreateBlueprint(effect.Get());
}

// Called when the first room of a run has loaded. The first group is served from the pool, with
// the given number of instances per effect; the second group gets one inactive blueprint per
// effect and is otherwise instantiated for each request.
void VisualEffectSpawner::PrepareEffects() {
    AddToPool(m_explosionPackage, 5);
    AddToPool(m_woodBlockDamagedPackage, 5);
    AddToPool(m_woodBlockDiedEffectPackages, 5);
    AddToPool(m_iceBlockDamagedPackage, 5);
    AddToPool(m_iceBlockDiedEffectPackages, 5);
    AddToPool(m_rockBlockDamagedPackage, 5);
    AddToPool(m_rockBlockDiedEffectPackages, 5);
    AddToPool(m_pigDamagedPackage, 5);
    AddToPool(m_shootableImpactPackage, 5);
    AddToPool(m_shootableDiedPackage, 5);
    m_effectPool.CreateAndAddEffectToPool(m_bodyPushedByBattlecryEffect.Get(), 20);
    m_effectPool.CreateAndAddEffectToPool(m_bodyEnteredSlimeSlideEffect.Get(), 20);
    m_effectPool.CreateAndAddEffectToPool(m_bodyEnteredSnowSlideEffect.Get(), 10);
    m_effectPool.CreateAndAddEffectToPool(m_bodyEnteredWaterEffect.Get(), 10);
    m_effectPool.CreateAndAddEffectToPool(m_pellowPoppedEffect.Get(), 5);

    for (const auto& entry : m_towerConstructionEffectSelection.m_effects) CreateBlueprint(entry.m_effect.Get());
    for (const auto& entry : m_pigDiedEffectsPackages.m_packages) CreateBlueprint(entry.m_package);
    CreateBlueprint(m_shootableFiredPackage);
    for (const auto& package : m_shootableFiredLevelPackages) CreateBlueprint(package);
    CreateBlueprint(m_shootableAttachedPackage);
    CreateBlueprint(m_shootableDetachedPackage);
    CreateBlueprint(m_vcrLine.Get());
    CreateBlueprint(m_lanternSmoke.Get());
}

// The bird must not be null. Parents are set after queueing, which works because nothing is
// spawned before the queue is processed; a parented effect is lost if the bird is destroyed before
// that.
void VisualEffectSpawner::SpawnBirdPackage(const VisualEffectPackagePtr& package, Shootable* bird, bool parented) {
    Engine::Transform* transform = bird->Transform();
    for (const auto& record :
         SpawnEffectPackage(package, transform->Position(), transform->Rotation(), bird->Color())) {
        if (parented) record->SetParent(transform);
    }
}

// When the loader returns no template for the path, nothing is queued; the callers pass a bird's
// path without testing it.
void VisualEffectSpawner::SpawnBirdEffect(const std::string& path, const std::string& what, Shootable* bird) {
    if (VisualEffect* effect = Gameplay::VFX::LoadVisualEffectTemplate(path, what)) {
        SpawnEffect(effect, bird->Transform()->Position(), Engine::Quaternion::Identity());
    }
}

// A custom package on the object wins over the choice by type. Objects that died by falling get no
// effect, whatever their type.
void VisualEffectSpawner::OnDestructibleDied(const DestructibleDiedEventArgs& e) {
    Destructible* destructible = e.Sender;
    if (destructible == nullptr || e.DeathFromFalling) return;
    Engine::Transform* spawnPoint = destructible->VisualEffectSpawnPoint();
    // Only the place comes from the spawn point; the rotation is the object's own.
    const Engine::Vector3 position = (spawnPoint != nullptr ? spawnPoint : destructible->Transform())->Position();
    const Engine::Quaternion rotation = destructible->Transform()->Rotation();
    const Engine::Color noTint{0.0f, 0.0f, 0.0f, 0.0f};
    if (const auto* custom = Gameplay::VFX::LoadVisualEffectPackageTemplate(destructible->CustomDeathEffectPackage(),
                                                                            "custom death effect package")) {
        SpawnEffects(custom->m_effects, position, rotation, destructible->Color());
        return;
    }
    switch (e.Type) {
        case DestructibleType::Roof:
            SpawnEffectPackage(m_roofDiedPackage, position, rotation, noTint);
            return;
        case DestructibleType::Pig: {
            const auto* pig = destructible->GetComponent<Pig>();
            if (pig == nullptr) return;
            // A pig that was inflated at least once gets the default package; otherwise the damage
            // of the killing blow takes part in the draw.
            const VisualEffectPackagePtr package = pig->NumberOfTimesInflated() != 0
                                                       ? m_pigDiedEffectsPackages.DefaultPackage()
                                                       : m_pigDiedEffectsPackages.Draw(e.DamageOnKillingBlow);
            SpawnEffectPackage(package, position, rotation, noTint);
            return;
        }
        case DestructibleType::Default: {
            // Wood is the fallback here: every material other than rock and ice draws from its
            // packages.
            const VisualEffectPackageSelection& selection =
                e.Material == DestructibleMaterial::Rock  ? m_rockBlockDiedEffectPackages
                : e.Material == DestructibleMaterial::Ice ? m_iceBlockDiedEffectPackages
                                                          : m_woodBlockDiedEffectPackages;
            SpawnEffectPackage(selection.Draw(e.DamageOnKillingBlow), position, rotation, destructible->Color());
            return;
        }
        default:
            return;
    }
}

// Only pigs and default blocks show damage; roofs and other types fall through without an effect.
void VisualEffectSpawner::OnDestructibleChangedDamageState(const DestructibleChangedDamagedStateEventArgs& e) {
    Destructible* destructible = e.Sender;
    if (destructible == nullptr) return;
    const Engine::Vector3 position = destructible->Transform()->Position();
    const Engine::Quaternion rotation = destructible->Transform()->Rotation();
    if (destructible->DestructibleType() == DestructibleType::Pig) {
        SpawnEffectPackage(m_pigDamagedPackage, position, rotation);
    } else if (destructible->DestructibleType() == DestructibleType::Default) {
        const DestructibleMaterial material = destructible->DestructibleMaterial();
        const VisualEffectPackagePtr& package = material == DestructibleMaterial::Rock  ? m_rockBlockDamagedPackage
                                                : material == DestructibleMaterial::Ice ? m_iceBlockDamagedPackage
                                                                                        : m_woodBlockDamagedPackage;
        SpawnEffectPackage(package, position, rotation, destructible->Color());
    }
}

void VisualEffectSpawner::OnExplosion(const ExplosionEventArgs& e) {
    const Explosion* explosion = e.Explosion;
    if (explosion == nullptr || !explosion->SpawnDefaultEffect()) return;
    // OnRoomEvent offers only m_explosionPackage for replacement, so small explosions look the
    // same in event runs.
    const VisualEffectPackagePtr& package = explosion->UseSmallEffect() ? m_smallExplosionPackage : m_explosionPackage;
    SpawnEffectPackage(package, explosion->Transform()->Position(), explosion->Transform()->Rotation());
}

// A sparkle takes the place of the level package. Birds that drop no feathers get at most a
// sparkle and their custom fire effect.
void VisualEffectSpawner::OnShootableFired(const ShootableFiredEventArgs& e) {
    Shootable* bird = e.Shootable;
    if (bird == nullptr) return;
    if (bird->m_isDroppingFeathers) {
        SpawnBirdPackage(m_shootableFiredPackage, bird, true);
        const bool sparkled = TryAddSparkle(bird);
        const int32_t level = bird->Card ? bird->Card->Level() : 1;
        if (!sparkled && level >= 2 && !m_shootableFiredLevelPackages.empty()) {
            // Level 2 uses index 0, and levels beyond the list use the last entry: with three
            // packages, level 5 gives min(3, 2) = 2. The test for level 2 or more above keeps the
            // subtraction from going negative and wrapping in size_t.
            const size_t index = std::min(static_cast<size_t>(level - 2), m_shootableFiredLevelPackages.size() - 1);
            SpawnBirdPackage(m_shootableFiredLevelPackages[index], bird, true);
        }
    } else {
        TryAddSparkle(bird);
    }
    SpawnBirdEffect(bird->m_customSlingshotFireEffect, "slingshot fire effect", bird);
}

// Later impacts are ignored, so the sparkle ends and the feathers fly at the first hit only. A
// custom package replaces the standard one and is shown even for birds that drop no feathers.
void VisualEffectSpawner::OnShootableImpact(const ShootableImpactEventArgs& e) {
    Shootable* bird = e.Shootable;
    if (bird == nullptr || !e.IsFirstImpactWithDamageCollider) return;
    RemoveSparkle(bird);
    Engine::Transform* transform = bird->Transform();
    if (const auto* custom = Gameplay::VFX::LoadVisualEffectPackageTemplate(bird->m_customImpactEffectPackage,
                                                                            "custom impact effect package")) {
        for (const auto& record :
             SpawnEffects(custom->m_effects, transform->Position(), transform->Rotation(), bird->Color())) {
            record->SetParent(transform);
        }
    } else if (bird->m_isDroppingFeathers) {
        SpawnBirdPackage(m_shootableImpactPackage, bird, true);
    }
}

void VisualEffectSpawner::OnShootableDied(const ShootableDiedEventArgs& e) {
    if (e.Shootable != nullptr && e.Shootable->m_isDroppingFeathers) {
        // Not parented: a dead bird may be gone by the time the queue is processed, and Spawn
        // would then drop the effect.
        SpawnBirdPackage(m_shootableDiedPackage, e.Shootable, false);
    }
}

void VisualEffectSpawner::OnShootableAttached(const ShootableAttachedEventArgs& e) {
    Shootable* bird = e.Shootable;
    if (bird == nullptr) return;
    // Left in the world at the bird's place, unlike the fired and impact effects, which travel
    // with the bird.
    if (bird->m_isDroppingFeathers) SpawnBirdPackage(m_shootableAttachedPackage, bird, false);
    SpawnBirdEffect(bird->m_customSlingshotAttachEffect, "slingshot attach effect", bird);
}

void VisualEffectSpawner::OnShootableDetached(const ShootableDetachedEventArgs& e) {
    if (e.Shootable != nullptr && e.Shootable->m_isDroppingFeathers) {
        SpawnBirdPackage(m_shootableDetachedPackage, e.Shootable, false);
    }
}

// Applies to one kind of bird only, picked by its card's identifier; a bird without a card is
// passed over.
void VisualEffectSpawner::OnShootableAbilityEnded(const ShootableAbilityEnded& e) {
    if (e.Shootable == nullptr || !e.Shootable->Card || e.Shootable->Card->CardTemplateIdentifier() != "OrangeBird") {
        return;
    }
    SpawnEffect(m_pellowPoppedEffect.Get(), e.Shootable->Transform()->Position(), Engine::Quaternion::Identity());
}

void VisualEffectSpawner::OnBodyEnteredWater(const WaterEnteredEventArgs& e) {
    if (e.Collider == nullptr) return;
    Engine::Rigidbody2D* body = e.Collider->AttachedRigidbody();
    if (body == nullptr) return;
    // The limits below are squares too: 100 stands for a speed of 10 and 50 for about 7.1. A bird
    // at 12 (144) gets trail and splash, one at 8 (64) only the splash, one at 5 (25) nothing.
    const float squaredSpeed = body->Velocity().SqrMagnitude();
    const Engine::Vector3 position = e.Collider->Transform()->Position();
    if (squaredSpeed > 100.0f && e.Shootable != nullptr && m_shootableEnteredWaterEffect) {
        // One trail per bird, however many of its colliders enter the water.
        const bool hasTrail = std::any_of(m_waterEntryTrails.begin(), m_waterEntryTrails.end(),
                                          [&](const auto& entry) { return entry.first.Get() == e.Shootable; });
        if (!hasTrail) {
            // Made at once and not queued, because the instance is needed here to set its
            // collision plane and to stop it in OnBodyExitWater.
            Engine::GameObject* trail = Engine::Object::Instantiate(m_shootableEnteredWaterEffect->GameObject(),
                                                                    position, Engine::Quaternion::Identity());
            trail->Transform()->SetParent(body->Transform(), true);
            if (auto* particles = trail->GetComponent<Engine::ParticleSystem>();
                particles != nullptr && e.Water != nullptr) {
                particles->SetCollisionPlane(0, e.Water->SurfaceTransform());
            }
            trail->SetActive(true);  // templates are kept inactive
            m_waterEntryTrails.emplace_back(e.Shootable, trail->GetComponent<VisualEffect>());
        }
    }
    if (squaredSpeed > 50.0f) SpawnEffect(m_bodyEnteredWaterEffect.Get(), position, Engine::Quaternion::Identity());
}

void VisualEffectSpawner::OnBodyExitWater(const WaterExitEventArgs& e) {
    if (e.Collider != nullptr) {
        Engine::Rigidbody2D* body = e.Collider->AttachedRigidbody();
        if (body != nullptr && body->Velocity().SqrMagnitude() > 50.0f) {
            SpawnEffect(m_bodyExitWaterEffect.Get(), e.Collider->Transform()->Position(),
                        Engine::Quaternion::Identity());
        }
    }
    // Stops the trail at any speed, even when the event has no collider.
    for (const auto& [bird, trail] : m_waterEntryTrails) {
        // Without the null test on e.Shootable, an event for some other body would match entries
        // whose bird is already destroyed, since both sides are null then.
        if (bird.Get() == e.Shootable && e.Shootable != nullptr && trail) trail->Stop();
    }
}

void VisualEffectSpawner::OnFastForward(const GameStates::FastForwardEventArgs& e) {
    if (e.Active) {
        Engine::Camera* camera = Engine::Camera::Main();
        if (!m_vcrLine || camera == nullptr) return;
        // Four separate requests; each instance is recorded by OnVCRLineSpawned when it appears,
        // and that list is what the end of fast-forward destroys.
        for (int32_t i = 0; i < 4; ++i) {
            auto record =
                SpawnEffect(m_vcrLine.Get(), camera->Transform()->Position(), m_vcrLine->Transform()->Rotation());
            auto previous = record->OnSpawned;
            record->OnSpawned = [this, previous](VisualEffect* instance) {
                if (previous) previous(instance);
                OnVCRLineSpawned(instance);
            };
        }
        return;
    }
    for (const auto& line : m_vcrLines) {
        if (line) Engine::Object::Destroy(line.Get());
    }
    m_vcrLines.clear();
}

// SpellProjectile sends Destroyed before it destroys its object, which is why the transform can
// still be read for the destroy effect.
void VisualEffectSpawner::OnSpellProjectileEvent(const SpellProjectileEventArgs& e) {
    SpellProjectile* projectile = e.SpellProjectile;
    if (projectile == nullptr || e.SceneObject() == nullptr) return;
    VisualEffect* effect =
        e.EventType == SpellProjectileEventType::Spawned ? projectile->SpawnEffect() : projectile->DestroyEffect();
    if (effect == nullptr) return;
    Engine::Transform* transform = e.SceneObject()->Transform();
    SpawnEffect(effect, transform->Position(), transform->Rotation());
}

// Has no speed limit, unlike water and snow. The 2D contact point is put at depth 0.
void VisualEffectSpawner::OnSlimeSlideEntered(const SlimeSlideEnteredEventArgs& e) {
    SpawnEffect(m_bodyEnteredSlimeSlideEffect.Get(), {e.ContactPoint.point.x, e.ContactPoint.point.y, 0.0f},
                Engine::Quaternion::Identity());
}

void VisualEffectSpawner::OnSnowSlideEntered(const SnowSlideEventArgs& e) {
    // Same limit as for the water splash, but on the relative velocity of the collision; exactly
    // 50 gives nothing.
    if (e.Collision == nullptr || e.Collision->relativeVelocity.SqrMagnitude() <= 50.0f) return;
    if (e.ContactPoints == nullptr || e.ContactPoints->empty()) return;
    const Engine::Vector2 point = e.ContactPoints->front().point;
    SpawnEffect(m_bodyEnteredSnowSlideEffect.Get(), {point.x, point.y, 0.0f}, Engine::Quaternion::Identity());
}

void VisualEffectSpawner::OnTowerConstructionEvent(const Level::TowerConstructionEvent& e) {
    if (e.SceneObject() == nullptr) return;
    Engine::Transform* transform = e.SceneObject()->Transform();
    SpawnEffect(m_towerConstructionEffectSelection.Draw(0.0f), transform->Position(), transform->Rotation());
}

// Smoke comes only when the lantern goes out, 3 units below the object's origin along the world's
// y axis.
void VisualEffectSpawner::OnLanternToggle(const LanternToggleEventArgs& e) {
    if (e.Lit || e.SceneObject == nullptr) return;
    Engine::Transform* transform = e.SceneObject->Transform();
    SpawnEffect(m_lanternSmoke.Get(), transform->Position() + Engine::Vector3{0.0f, -3.0f, 0.0f},
                transform->Rotation());
}

void VisualEffectSpawner::OnCharacterPropEvent(const CharacterPropEventArgs& e) {
    if (e.Type != CharacterPropEventType::Disable || e.CharacterProp == nullptr) return;
    Engine::Transform* prop = e.CharacterProp->Transform();
    SpawnEffect(e.CharacterProp->DisableEffect(), prop->Position(), prop->Rotation());
}

// The forward direction overrides the rotation passed here, as Spawn turns the instance with
// LookRotation. A null effect ends early, so no record is queued.
void VisualEffectSpawner::SpawnThrowableEffect(Throwable* throwable, VisualEffect* effect, Engine::Vector3 forward) {
    if (throwable == nullptr || effect == nullptr) return;
    auto record = SpawnEffect(effect, throwable->Transform()->Position(), throwable->Transform()->Rotation());
    record->SetForward = true;
    record->Forward = forward;
}

void VisualEffectSpawner::OnThrowableThrown(const ThrowableThrownEventArgs& e) {
    if (e.Throwable != nullptr) SpawnThrowableEffect(e.Throwable, e.Throwable->ThrowEffect(), e.Forward);
}

void VisualEffectSpawner::OnThrowableDestroyed(const ThrowableDestroyedEventArgs& e) {
    if (e.Throwable != nullptr) SpawnThrowableEffect(e.Throwable, e.Throwable->DestroyedEffect(), e.Forward);
}

// Not parented, so it stays at the place the pig leaves; the finishing effect below is parented
// and moves with the pig.
void VisualEffectSpawner::OnPigStartedTeleporting(const PigStartedTeleportingEventArgs& e) {
    if (e.TeleporterPig == nullptr) return;
    Engine::Transform* pig = e.TeleporterPig->Transform();
    SpawnEffect(e.TeleporterPig->TeleportStartEffectTemplate(), pig->Position(), pig->Rotation());
}

void VisualEffectSpawner::OnPigFinishedTeleporting(const PigFinishedTeleportingEventArgs& e) {
    if (e.TeleporterPig == nullptr) return;
    Engine::Transform* pig = e.TeleporterPig->Transform();
    SpawnEffect(e.TeleporterPig->TeleportFinishedEffectTemplate(), pig->Position(), pig->Rotation())->SetParent(pig);
}

void VisualEffectSpawner::OnBossWasShown(const BossWasShownEventArgs& e) {
    if (e.Boss == nullptr) return;
    SpawnEffect(e.Boss->AppearEffect(), e.Boss->Transform()->Position(), Engine::Quaternion::Identity());
}

// Gives camera-bound effects a parent as soon as the chapters are loaded; OnRoomEvent takes the
// camera again for a run. With no main camera the old transform is kept.
void VisualEffectSpawner::OnAllChaptersLoaded(const Saga::AllChaptersLoadedAndInitializedEvent&) {
    if (Engine::Camera* camera = Engine::Camera::Main()) m_cameraTransform = camera->Transform();
}

// Bypasses the queue, so neither the time budget nor the age limit can leave it out.
void VisualEffectSpawner::OnGravityPigZoneBodyEntered(const GravityPigZoneBodyEnteredEventArgs& e) {
    // Made at once as the body's child; the effect plays by itself.
    if (e.Body == nullptr || !m_bodyEnteredGravityPigZoneEffect) return;
    Engine::Transform* body = e.Body->Transform();
    Engine::GameObject* effect = Engine::Object::Instantiate(m_bodyEnteredGravityPigZoneEffect->GameObject(),
                                                             body->Position(), Engine::Quaternion::Identity());
    effect->Transform()->SetParent(body, true);
    effect->SetActive(true);  // templates are kept inactive
}

void VisualEffectSpawner::OnBodyWasPushedByBattlecry(const BodyWasPushedByBattlecryEventArgs& e) {
    if (e.Body == nullptr) return;
    Engine::Transform* body = e.Body->Transform();
    SpawnEffect(m_bodyPushedByBattlecryEffect.Get(), body->Position(), body->Rotation());
}

void VisualEffectSpawner::OnSnotBombExploded(const SnotBombExplodedEventArgs& e) {
    if (e.SnotBomb == nullptr) return;
    // Any size other than Large takes the small splat.
    VisualEffect* splat =
        e.SnotBomb->BombSize() == SnotBomb::Size::Large ? m_snotSplatLargeEffect.Get() : m_snotSplatSmallEffect.Get();
    SpawnEffect(splat, e.SnotBomb->Transform()->Position(), Engine::Quaternion::Identity());
}

void VisualEffectSpawner::OnLyssaShootingEventRequested(
    const Birds::Abilities::Lyssa::Shoot::LyssaShootingEffectRequestEventArgs& e) {
    Engine::Transform* parent = e.EffectParent;
    if (parent == nullptr) return;
    // The parent serves as starting place and as anchor: if it is destroyed before the queue is
    // processed, the effect is dropped.
    SpawnEffect(m_lyssaShootingEffect.Get(), parent->Position(), parent->Rotation())->SetParent(parent);
}

// The tapped object names a separate package object; if that one has no package component, nothing
// is shown.
void VisualEffectSpawner::OnTapEffect(const TapEffectEventArgs& e) {
    if (e.PlayEffectOnTap == nullptr) return;
    Engine::GameObject* packageObject = e.PlayEffectOnTap->EffectPackage();
    if (packageObject == nullptr) return;
    if (const auto* package = packageObject->GetComponent<Gameplay::VFX::VisualEffectPackage>()) {
        SpawnEffects(package->m_effects, e.Position, Engine::Quaternion::Identity(), {0.0f, 0.0f, 0.0f, 0.0f});
    }
}

void VisualEffectSpawner::OnAnimationCallbackEffect(const AnimationCallbackEffectEventArgs& e) {
    if (e.SceneObject() == nullptr || e.VisualEffect == nullptr) return;
    Engine::Transform* transform = e.SceneObject()->Transform();
    SpawnEffect(e.VisualEffect, transform->Position(), transform->Rotation());
}

// The three effects are independent, and a spell may have any mix of them. The positioned one uses
// a place the spell works out itself but keeps the spell's rotation; the HUD one has no place in
// the world.
void VisualEffectSpawner::OnSpellTriggered(const SpellTriggeredEventArgs& e) {
    ShootableSpell* spell = e.ShootableSpell;
    if (spell == nullptr) return;
    Engine::Transform* transform = spell->Transform();
    if (VisualEffect* world = spell->WorldEffect()) SpawnEffect(world, transform->Position(), transform->Rotation());
    if (VisualEffect* positioned = spell->PositionedWorldEffect()) {
        SpawnEffect(positioned, spell->GetPositionedWorldEffectPosition(), transform->Rotation());
    }
    if (VisualEffect* hud = spell->TriggerSpellHudEffect()) SpawnHudEffect(hud);
}

void VisualEffectSpawner::OnPigInflaterVanish(const PigInflaterVanishEventArgs& e) {
    if (e.PigInflater == nullptr || e.SceneObject() == nullptr) return;
    VisualEffect* vanish = e.PigInflater->VanishEffect();
    if (vanish == nullptr) return;
    Engine::Transform* transform = e.SceneObject()->Transform();
    SpawnEffect(vanish, transform->Position(), transform->Rotation());
}

// Only birds that carry a spell with a pulling effect react. The flag and the bird set on the
// record make Spawn call Init on the effect, so that an aborted shot of this same bird removes it.
void VisualEffectSpawner::OnSlingshotActivated(const ActivateSlingshotEventArgs& e) {
    if (e.Shootable == nullptr) return;
    const auto* spell = e.Shootable->GetComponent<ShootableSpell>();
    if (spell == nullptr || spell->PullingSlingshotHudEffect() == nullptr) return;
    QueuedVisualEffectPtr record = SpawnHudEffect(spell->PullingSlingshotHudEffect());
    record->IsSlingshotEffect = true;
    record->Shootable = e.Shootable;
}

// A selection without a click shows nothing. The effect appears at the card, though its path comes
// from the bird.
void VisualEffectSpawner::OnCardSelected(const CardSelectedEventArgs& e) {
    if (!e.WasClicked || e.Shootable == nullptr || e.CardVisual == nullptr) return;
    VisualEffect* effect =
        Gameplay::VFX::LoadVisualEffectTemplate(e.Shootable->m_cardSelectedEffect, "card selected effect");
    if (effect != nullptr) SpawnEffect(effect, e.CardVisual->Transform()->Position(), Engine::Quaternion::Identity());
}

// Runs after Spawn has activated the instance. Taking the camera as parent keeps the line with the
// camera as it moves, and the random offset between -2 and 2 spreads the lines apart.
void VisualEffectSpawner::OnVCRLineSpawned(VisualEffect* instance) {
    m_vcrLines.emplace_back(instance->GameObject());
    if (Engine::Camera* main = Engine::Camera::Main()) instance->Transform()->SetParent(main->Transform(), true);
    instance->Transform()->Translate({-1.0f, Engine::Random::Range(-2.0f, 2.0f), 6.0f});
    instance->Transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});
}

void VisualEffectSpawner::OnRoomEvent(const GameStates::GameRoomEventArgs& e) {
    // Done for each room event and before PrepareEffects below, so that a replaced explosion
    // package is the one that goes into the pool. For a run that is not an event run the cast
    // gives null, and that null is passed on.
    if (auto replacement = ::ServiceLocator<VisualEffectRuleBreaking>::Service(); replacement && m_explosionPackage) {
        auto eventRun = std::dynamic_pointer_cast<GameStates::StartEventRunInfo>(e.StartRunInfo);
        replacement->ReplaceTemplate(eventRun.get(), m_explosionPackage);
    }
    // Only the first room's load gets past this, so later rooms do not fill the pool again.
    if (e.EventType != GameStates::GameRoomEventType::RoomFundamentalsLoaded || e.Room == nullptr ||
        e.Room->RoomIndex() != 0) {
        return;
    }
    if (Engine::Camera* camera = Engine::Camera::Main()) m_cameraTransform = camera->Transform();
    PrepareEffects();
}

}  // namespace Brask::Tezra::Run
