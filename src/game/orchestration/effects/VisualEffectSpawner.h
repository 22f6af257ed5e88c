#pragma once
// VisualEffectSpawner: the scene component that turns gameplay events into visual effects in the
// world. No handler instantiates anything: each puts spawn requests on a queue, and the late phase
// of the frame spawns them under a budget of 16 ms of wall-clock time (Engine::Stopwatch). A request
// that waited more than 10 frames, or whose required parent is gone, is dropped. Frequent effects
// come from a pool filled at the first room; a pooled template without a free instance drops the
// request (the pool never grows). A pooled instance is never re-parented: at its first use with a
// parent it gets a follower (FakeParenter) bound to that parent, and keeps that binding for later
// uses, which only place it at the request's position and rotation. At creation it takes the bird
// sparkles factory from the service locator and waits for its initialisation once (a failure is
// logged and not retried); sparkles come only from that factory. A HUD effect is spawned like any
// other and then handed to a HUD spell-effect panel made from the UI's template; when no panel can
// be made the error is logged and the instance destroyed, so it never lingers at the world origin.
// The effects that birds and blocks name for themselves (the card-selected, slingshot attach and
// fire effects, the impact and death packages) are template paths, loaded once and shared
// (VisualEffectTemplates.h); one that cannot be loaded is logged and counts as not set.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "game/objects/ports/BusSubscriptions.h"
#include "engine/Stopwatch.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "game/birds/effects/VisualEffects.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Brask::Tezra::GameStates {
struct FastForwardEventArgs;
struct GameRoomEventArgs;
}  // namespace Brask::Tezra::GameStates

namespace Brask::Tezra::Level {
struct TowerConstructionEvent;
}  // namespace Brask::Tezra::Level

namespace Brask::Tezra::Saga {
struct AllChaptersLoadedAndInitializedEvent;
}  // namespace Brask::Tezra::Saga

namespace Brask::Tezra::Gameplay::VFX {
class BirdSparklesFactory;
}  // namespace Brask::Tezra::Gameplay::VFX

namespace Brask::Tezra::Birds::Abilities::Lyssa::Shoot {
struct LyssaShootingEffectRequestEventArgs;
}  // namespace Brask::Tezra::Birds::Abilities::Lyssa::Shoot

namespace Brask::Tezra::Run {

class Shootable;
struct DestructibleDiedEventArgs;
struct DestructibleChangedDamagedStateEventArgs;
struct ExplosionEventArgs;
struct ShootableFiredEventArgs;
struct ShootableImpactEventArgs;
struct ShootableDiedEventArgs;
struct ShootableAttachedEventArgs;
struct ShootableDetachedEventArgs;
struct ShootableAbilityEnded;
struct WaterEnteredEventArgs;
struct WaterExitEventArgs;
class SpellProjectileEventArgs;
class Throwable;
class PigStartedTeleportingEventArgs;
class PigFinishedTeleportingEventArgs;
struct SlimeSlideEnteredEventArgs;
struct SnowSlideEventArgs;
struct LanternToggleEventArgs;
struct CharacterPropEventArgs;
struct ThrowableThrownEventArgs;
struct ThrowableDestroyedEventArgs;
struct BossWasShownEventArgs;
struct GravityPigZoneBodyEnteredEventArgs;
struct BodyWasPushedByBattlecryEventArgs;
struct SnotBombExplodedEventArgs;
struct TapEffectEventArgs;
struct AnimationCallbackEffectEventArgs;
struct SpellTriggeredEventArgs;
struct ActivateSlingshotEventArgs;
class PigInflaterVanishEventArgs;
struct CardSelectedEventArgs;

// One spawn request.
class QueuedVisualEffect {
public:
    Engine::Ref<VisualEffect> VisualEffectTemplate;
    Engine::Color Tint{0.0f, 0.0f, 0.0f, 0.0f};
    bool IsSlingshotEffect = false;
    Engine::Ref<Tezra::Run::Shootable> Shootable;
    Engine::Vector3 Pos;
    Engine::Quaternion Rot = Engine::Quaternion::Identity();
    bool SetForward = false;
    Engine::Vector3 Forward;
    bool RequiresParent = false;
    std::function<void(VisualEffect*)> OnSpawned;
    int32_t FrameNumberWhenQueued = 0;

    Engine::Transform* Parent() const { return m_parent.Get(); }
    // Also sets RequiresParent: true for a parent, false for none.
    void SetParent(Engine::Transform* parent);

private:
    Engine::Ref<Engine::Transform> m_parent;
};
using QueuedVisualEffectPtr = std::shared_ptr<QueuedVisualEffect>;

class VisualEffectSpawner : public KXBehaviour {
public:
    static constexpr double kSpawnBudgetMilliseconds = 16.0;
    static constexpr int32_t kMaximumFramesQueued = 10;
    static constexpr const char* kBlueprintRootName = "EffectBlueprints";

    VisualEffectPackagePtr m_shootableFiredPackage;
    std::vector<VisualEffectPackagePtr> m_shootableFiredLevelPackages;
    VisualEffectPackagePtr m_shootableImpactPackage;
    VisualEffectPackagePtr m_shootableDiedPackage;
    VisualEffectPackagePtr m_shootableAttachedPackage;
    VisualEffectPackagePtr m_shootableDetachedPackage;
    VisualEffectPackagePtr m_woodBlockDamagedPackage;
    VisualEffectPackageSelection m_woodBlockDiedEffectPackages;
    VisualEffectPackagePtr m_iceBlockDamagedPackage;
    VisualEffectPackageSelection m_iceBlockDiedEffectPackages;
    VisualEffectPackagePtr m_rockBlockDamagedPackage;
    VisualEffectPackageSelection m_rockBlockDiedEffectPackages;
    VisualEffectPackagePtr m_roofDiedPackage;
    VisualEffectPackagePtr m_pigDamagedPackage;
    VisualEffectPackageSelection m_pigDiedEffectsPackages;
    VisualEffectSelection m_towerConstructionEffectSelection;
    VisualEffectPackagePtr m_explosionPackage;
    VisualEffectPackagePtr m_smallExplosionPackage;
    Engine::Ref<VisualEffect> m_lanternSmoke;
    Engine::Ref<VisualEffect> m_vcrLine;
    Engine::Ref<VisualEffect> m_bodyPushedByBattlecryEffect;
    Engine::Ref<VisualEffect> m_bodyEnteredSlimeSlideEffect;
    Engine::Ref<VisualEffect> m_bodyEnteredSnowSlideEffect;
    Engine::Ref<VisualEffect> m_bodyEnteredWaterEffect;
    Engine::Ref<VisualEffect> m_bodyExitWaterEffect;
    Engine::Ref<VisualEffect> m_shootableEnteredWaterEffect;
    Engine::Ref<VisualEffect> m_bodyEnteredGravityPigZoneEffect;
    Engine::Ref<VisualEffect> m_pellowPoppedEffect;
    Engine::Ref<VisualEffect> m_snotSplatLargeEffect;
    Engine::Ref<VisualEffect> m_snotSplatSmallEffect;
    Engine::Ref<VisualEffect> m_lyssaShootingEffect;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_lanternSmoke", s.m_lanternSmoke);
        v("m_vcrLine", s.m_vcrLine);
        v("m_bodyPushedByBattlecryEffect", s.m_bodyPushedByBattlecryEffect);
        v("m_bodyEnteredSlimeSlideEffect", s.m_bodyEnteredSlimeSlideEffect);
        v("m_bodyEnteredSnowSlideEffect", s.m_bodyEnteredSnowSlideEffect);
        v("m_bodyEnteredWaterEffect", s.m_bodyEnteredWaterEffect);
        v("m_bodyExitWaterEffect", s.m_bodyExitWaterEffect);
        v("m_shootableEnteredWaterEffect", s.m_shootableEnteredWaterEffect);
        v("m_bodyEnteredGravityPigZoneEffect", s.m_bodyEnteredGravityPigZoneEffect);
        v("m_pellowPoppedEffect", s.m_pellowPoppedEffect);
        v("m_snotSplatLargeEffect", s.m_snotSplatLargeEffect);
        v("m_snotSplatSmallEffect", s.m_snotSplatSmallEffect);
        v("m_lyssaShootingEffect", s.m_lyssaShootingEffect);
    }

    QueuedVisualEffectPtr SpawnEffect(VisualEffect* effect, Engine::Vector3 position,
                                      Engine::Quaternion instigatorRotation);
    std::vector<QueuedVisualEffectPtr> SpawnEffectPackage(const VisualEffectPackagePtr& package,
                                                          Engine::Vector3 position,
                                                          Engine::Quaternion instigatorRotation,
                                                          Engine::Color tint = {0.0f, 0.0f, 0.0f, 0.0f});
    // Spawns the effect at the origin, unrotated, and shows the instance in a HUD spell-effect panel.
    QueuedVisualEffectPtr SpawnHudEffect(VisualEffect* effect);
    bool TryAddSparkle(Shootable* bird);
    void RemoveSparkle(Shootable* bird);
    // Fills the pool and builds the blueprints.
    void PrepareEffects();

    const std::vector<QueuedVisualEffectPtr>& QueuedVisualEffects() const noexcept { return m_queuedVisualEffects; }
    const VisualEffectPool& EffectPool() const noexcept { return m_effectPool; }
    const std::vector<Engine::Ref<Engine::GameObject>>& VcrLines() const noexcept { return m_vcrLines; }
    Engine::Transform* CameraTransform() const { return m_cameraTransform.Get(); }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    Engine::Routine InitializeSparklesFactory();
    // One request per effect, in order, each with the tint.
    std::vector<QueuedVisualEffectPtr> SpawnEffects(const std::vector<Engine::Ref<VisualEffect>>& effects,
                                                    Engine::Vector3 position, Engine::Quaternion instigatorRotation,
                                                    Engine::Color tint);
    void ProcessQueue();
    // False when the request was dropped.
    bool Spawn(const QueuedVisualEffect& request);
    void CreateBlueprint(const VisualEffect* effect);
    void CreateBlueprint(const VisualEffectPackagePtr& package);
    void AddToPool(const VisualEffectPackagePtr& package, int32_t count);
    void AddToPool(const VisualEffectPackageSelection& selection, int32_t count);
    void SpawnBirdPackage(const VisualEffectPackagePtr& package, Shootable* bird, bool parented);
    // The effect the bird names by template path, at its position, unrotated and unparented.
    void SpawnBirdEffect(const std::string& path, const std::string& what, Shootable* bird);

    void OnDestructibleDied(const DestructibleDiedEventArgs& e);
    void OnDestructibleChangedDamageState(const DestructibleChangedDamagedStateEventArgs& e);
    void OnExplosion(const ExplosionEventArgs& e);
    void OnShootableFired(const ShootableFiredEventArgs& e);
    void OnShootableImpact(const ShootableImpactEventArgs& e);
    void OnShootableDied(const ShootableDiedEventArgs& e);
    void OnShootableAttached(const ShootableAttachedEventArgs& e);
    void OnShootableDetached(const ShootableDetachedEventArgs& e);
    void OnShootableAbilityEnded(const ShootableAbilityEnded& e);
    void OnBodyEnteredWater(const WaterEnteredEventArgs& e);
    void OnBodyExitWater(const WaterExitEventArgs& e);
    void OnFastForward(const GameStates::FastForwardEventArgs& e);
    void OnRoomEvent(const GameStates::GameRoomEventArgs& e);
    void OnSpellProjectileEvent(const SpellProjectileEventArgs& e);
    void OnSlimeSlideEntered(const SlimeSlideEnteredEventArgs& e);
    void OnSnowSlideEntered(const SnowSlideEventArgs& e);
    void OnTowerConstructionEvent(const Level::TowerConstructionEvent& e);
    void OnLanternToggle(const LanternToggleEventArgs& e);
    void OnCharacterPropEvent(const CharacterPropEventArgs& e);
    void OnThrowableThrown(const ThrowableThrownEventArgs& e);
    void OnThrowableDestroyed(const ThrowableDestroyedEventArgs& e);
    void SpawnThrowableEffect(Throwable* throwable, VisualEffect* effect, Engine::Vector3 forward);
    void OnPigStartedTeleporting(const PigStartedTeleportingEventArgs& e);
    void OnPigFinishedTeleporting(const PigFinishedTeleportingEventArgs& e);
    void OnBossWasShown(const BossWasShownEventArgs& e);
    void OnAllChaptersLoaded(const Saga::AllChaptersLoadedAndInitializedEvent& e);
    void OnGravityPigZoneBodyEntered(const GravityPigZoneBodyEnteredEventArgs& e);
    void OnBodyWasPushedByBattlecry(const BodyWasPushedByBattlecryEventArgs& e);
    void OnSnotBombExploded(const SnotBombExplodedEventArgs& e);
    void OnLyssaShootingEventRequested(const Birds::Abilities::Lyssa::Shoot::LyssaShootingEffectRequestEventArgs& e);
    void OnTapEffect(const TapEffectEventArgs& e);
    void OnAnimationCallbackEffect(const AnimationCallbackEffectEventArgs& e);
    void OnSpellTriggered(const SpellTriggeredEventArgs& e);
    void OnPigInflaterVanish(const PigInflaterVanishEventArgs& e);
    void OnSlingshotActivated(const ActivateSlingshotEventArgs& e);
    void OnCardSelected(const CardSelectedEventArgs& e);
    // The one OnSpawned callback of every HUD effect.
    static void ShowInHudPanel(VisualEffect* instance);
    // Puts a fast-forward line in front of the main camera.
    void OnVCRLineSpawned(VisualEffect* instance);

    BusSubscriptions m_subscriptions;
    std::vector<Engine::Ref<Engine::GameObject>> m_vcrLines;
    Engine::Ref<Engine::Transform> m_cameraTransform;
    Engine::Ref<Engine::GameObject> m_effectBlueprintRoot;
    Engine::Stopwatch m_spawnStopWatch;
    VisualEffectPool m_effectPool;
    std::set<const VisualEffect*> m_effectsWithFakeParenter;
    std::vector<QueuedVisualEffectPtr> m_queuedVisualEffects;
    std::vector<std::pair<Engine::Ref<Shootable>, Engine::Ref<VisualEffect>>> m_waterEntryTrails;
    std::shared_ptr<Gameplay::VFX::BirdSparklesFactory> m_birdSparklesFactory;
};

}  // namespace Brask::Tezra::Run
