#pragma once
// The visuals of the pickups that wait on the map between two levels: a caged bird, a jumping
// pickup, a chest, a spell and a feature unlock, all a WorldMapPickup. The pickup point copies the
// template of its pickup's type, initialises it and tells it when the avatar sets off towards it;
// the visual then plays its collection animation and is deactivated (never destroyed). The
// reward itself is the pickup point's business.
//
// The collection animations run on the shared routine helper, so they finish even when the point
// stops its own routines; their shrinking runs on unscaled time, the waits before it and the tap
// cooldowns on game time. They hold the visual by handle and end when it is destroyed.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/routines/Routine.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Ref.h"
#include "game/birds/TapInteractor.h"
#include "player/document/FeatureUnlock.h"
#include "player/sections/saga/ILevelResources.h"
#include "runtime/Event.h"

namespace Engine {
class Animator;
class GameObject;
class Transform;
}  // namespace Engine
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Flock::Birds {
class IBirdCageFactory;
}

namespace Brask::Tezra::Saga {

class ChapterScreenPickupPoint;
class ISagaMapFeatureAccessController;
class IFeatureGateLocator;
struct MovePlayerContext;

// What the visuals reach of the rest of the game; members left empty are taken from the service
// locator (or the map in the scene) when the visual is initialised, the bird's visual template from
// the run deck's shootable visual factory and its cage from a new bird cage factory.
struct WorldMapPickupServices {
    std::shared_ptr<GameStates::IEventManager> Events;
    std::function<void(const std::string& soundEvent)> PostSound;
    std::shared_ptr<ISagaMapFeatureAccessController> FeatureAccess;
    std::shared_ptr<IFeatureGateLocator> FeatureGates;
    // The shootable visual template of a bird id; null when there is none.
    std::function<const Engine::GameObject*(const std::string& birdId)> ShootableVisualTemplate;
    std::shared_ptr<Flock::Birds::IBirdCageFactory> CageFactory;
    // Walks the map's avatar to a point.
    std::function<void(const MovePlayerContext&)> MoveAvatar;

    WorldMapPickupServices Resolved() const;
};

// The feature whose enumeration name is exactly `name`; none for any other text (numbers included).
std::optional<FeatureUnlock::FeatureUnlock> FeatureNamed(const std::string& name);

// The look of one feature on a feature pickup or on the feature-unlock popup.
class FeatureUnlockVisual : public KXBehaviour {
public:
    FeatureUnlock::FeatureUnlock UnlockType = FeatureUnlock::FeatureUnlock::RezidEdUrereru;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("UnlockType", s.UnlockType);
    }
};

class WorldMapPickup : public KXBehaviour {
public:
    // Puts the visual on the point (scale 1, position (0, 0, -1), no rotation) and binds the taps.
    virtual void Initialize(ChapterScreenPickupPoint* pickupPoint, const Levels::LevelPickup& pickup);
    // Shrinks the visual and deactivates it; nothing when it is inactive already.
    virtual void PlayerMovingTowardsPoint();
    // Fires the tap trigger when one is set.
    virtual void OnTap();

    void SetServices(WorldMapPickupServices services) { m_services = std::move(services); }
    const WorldMapPickupServices& Services() const noexcept { return m_services; }
    Engine::Animator* PickupAnimator() const { return m_animator.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_removeAnimationCurve", s.m_removeAnimationCurve);
        v("m_removeAnimationDuration", s.m_removeAnimationDuration);
        v("m_removeDelay", s.m_removeDelay);
        v("m_tapInteractor", s.m_tapInteractor);
        v("m_animator", s.m_animator);
        v("m_tapAnimationName", s.m_tapAnimationName);
    }

    Engine::AnimationCurve m_removeAnimationCurve;
    float m_removeAnimationDuration = 0.0f;
    float m_removeDelay = 1.0f;
    Engine::Ref<Gameplay::TapInteraction::TapInteractor> m_tapInteractor;
    Engine::Ref<Engine::Animator> m_animator;
    std::string m_tapAnimationName;

protected:
    void FireTrigger(const std::string& trigger);
    // Shrinks `target` (the visual or its shadow) along the remove curve over `seconds` of unscaled
    // time, then deactivates the visual the frame after; nothing when the visual is destroyed.
    static Engine::Routine ShrinkThenHide(Engine::Ref<WorldMapPickup> visual, Engine::Ref<Engine::Transform> target,
                                          float seconds);

    WorldMapPickupServices m_services;

private:
    Runtime::Connection m_tapSubscription;
};

// The jump cooldown and the on-pick jump that the caged bird and the jumping pickup share.
class WorldMapJumpingPickup : public WorldMapPickup {
public:
    static constexpr float DefaultTimeFromTapToJump = 0.22f;
    static constexpr float DefaultMoveTowardsCenterTime = 0.3f;

    // The on-pick jump, then the shadow shrinks over the move-towards-centre time.
    void PlayerMovingTowardsPoint() override;
    // Fires the tap trigger and sends JumpEventArgs, outside the cooldown and with a tap trigger set.
    void OnTap() override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        WorldMapPickup::SceneFields(v, s);
        v("m_shadow", s.m_shadow);
        v("m_timeFromTapToJump", s.m_timeFromTapToJump);
        v("m_moveTowardsCenterTime", s.m_moveTowardsCenterTime);
        v("m_onPickJumpAnimationTrigger", s.m_onPickJumpAnimationTrigger);
        v("m_jumpCooldown", s.m_jumpCooldown);
    }

    Engine::Ref<Engine::Transform> m_shadow;
    float m_timeFromTapToJump = DefaultTimeFromTapToJump;
    float m_moveTowardsCenterTime = DefaultMoveTowardsCenterTime;
    std::string m_onPickJumpAnimationTrigger;
    float m_jumpCooldown = 0.0f;

protected:
    void Update() override;
};

// A bird in a cage; the bird is the pickup's Value.
class WorldMapBirdPickup : public WorldMapJumpingPickup {
public:
    void Initialize(ChapterScreenPickupPoint* pickupPoint, const Levels::LevelPickup& pickup) override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        WorldMapJumpingPickup::SceneFields(v, s);
        v("m_birdContainer", s.m_birdContainer);
        v("m_defaultBirdWidth", s.m_defaultBirdWidth);
        v("m_cageRenderQueue", s.m_cageRenderQueue);
        v("m_cageSortingOrder", s.m_cageSortingOrder);
    }

    Engine::Ref<Engine::Transform> m_birdContainer;
    float m_defaultBirdWidth = 0.0f;
    int32_t m_cageRenderQueue = 0;
    int32_t m_cageSortingOrder = 1;

    Engine::GameObject* BirdVisual() const { return m_birdVisual.Get(); }

private:
    Engine::Ref<Engine::GameObject> m_birdVisual;
};

class WorldMapPickupChest : public WorldMapPickup {
public:
    static constexpr float TapCooldownSeconds = 3.0f;
    static constexpr const char* TapTrigger = "ChestJump";
    static constexpr const char* PickTrigger = "ChestHigh";

    void PlayerMovingTowardsPoint() override;
    // "ChestJump" and ChestJumpEventArgs, then 3 s in which taps are ignored.
    void OnTap() override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        WorldMapPickup::SceneFields(v, s);
        v("m_timeFromTapToJump", s.m_timeFromTapToJump);
        v("m_chestParent", s.m_chestParent);
        v("m_shadow", s.m_shadow);
        v("m_moveTowardsCenterTime", s.m_moveTowardsCenterTime);
        v("m_jumpCooldown", s.m_jumpCooldown);
    }

    float m_timeFromTapToJump = WorldMapJumpingPickup::DefaultTimeFromTapToJump;
    Engine::Ref<Engine::Transform> m_chestParent;
    Engine::Ref<Engine::Transform> m_shadow;
    float m_moveTowardsCenterTime = 0.0f;
    float m_jumpCooldown = 0.0f;

protected:
    void Update() override;
};

// One look of a spell pickup.
struct SpellData {
    std::string identifier;
    Engine::Ref<Engine::GameObject> visual;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("identifier", s.identifier);
        v("visual", s.visual);
    }
};

// A copy of a spell pickup's looks points at the copy's own objects.
void CopyField(std::vector<SpellData>& destination, const std::vector<SpellData>& source,
               const Engine::Detail::CloneMap& map);

class WorldMapSpellPickup : public WorldMapPickup {
public:
    static constexpr const char* TapSound = "Interface/BirdKey/KeyJump";

    // Shows the look whose identifier is the pickup's Value (none when nothing matches).
    void Initialize(ChapterScreenPickupPoint* pickupPoint, const Levels::LevelPickup& pickup) override;
    void OnTap() override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        WorldMapPickup::SceneFields(v, s);
        v("m_spellData", s.m_spellData);
        v("m_visualsContainer", s.m_visualsContainer);
    }

    std::vector<SpellData> m_spellData;
    Engine::Ref<Engine::Transform> m_visualsContainer;
};

// A feature unlock. Only a FeatureUnlock pickup naming a feature the map may show is placed and
// bound; it stays on the map when the avatar reaches it. A tap walks the avatar to it once the
// feature's gate is open.
class WorldMapFeaturePickup : public WorldMapPickup {
public:
    static constexpr const char* TapSound = "Interface/BirdKey/KeyJump";

    void Initialize(ChapterScreenPickupPoint* pickupPoint, const Levels::LevelPickup& pickup) override;
    void PlayerMovingTowardsPoint() override {}
    void OnTap() override;

    std::optional<FeatureUnlock::FeatureUnlock> FeatureUnlockType() const noexcept { return m_featureUnlockType; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        WorldMapPickup::SceneFields(v, s);
        v("visuals", s.visuals);
    }

    std::vector<Engine::Ref<FeatureUnlockVisual>> visuals;

private:
    std::shared_ptr<ISagaMapFeatureAccessController> m_mapFeatureAccessController;
    Engine::Ref<ChapterScreenPickupPoint> m_pickupPoint;
    std::optional<FeatureUnlock::FeatureUnlock> m_featureUnlockType;
};

}  // namespace Brask::Tezra::Saga
