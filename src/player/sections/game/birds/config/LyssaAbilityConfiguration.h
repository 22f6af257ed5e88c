#pragma once
// The configuration of the absorb-and-shoot bird's ability, with its built-in defaults. The
// ability template carries one; the master configuration's override (BirdAbilityConfiguration)
// replaces it as a whole. Members read by their field names; a missing sequence reads as empty and
// a missing outline override as disabled.

#include <string>
#include <vector>

#include "bootstrap/ports/level/LevelJson.h"
#include "engine/math/Vector.h"
#include "player/sections/game/run/DestructibleKinds.h"

namespace Brask::Tezra::Birds::Abilities::Lyssa {

// A material's factor for a force an ability exerts on a destructible.
struct DestructiblePowerScale {
    Run::DestructibleMaterial materialType = Run::DestructibleMaterial::Wood;
    float powerScale = 1.0f;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("materialType", s.materialType);
        v("powerScale", s.powerScale);
    }
};

// When enabled, its points replace the outline of the trigger it configures.
struct PolygonColliderOverride {
    bool isEnabled = false;
    std::vector<Engine::Vector2> colliderPoints;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("isEnabled", s.isEnabled);
        v("colliderPoints", s.colliderPoints);
    }
};

}  // namespace Brask::Tezra::Birds::Abilities::Lyssa

namespace Brask::Tezra::Birds::Abilities::Lyssa::Absorb {

struct AbsorbConfiguration {
    float duration = 1.0f;  // seconds of the absorb window
    float force = 70.0f;    // pull speed, units per second, before the power scale
    std::vector<DestructiblePowerScale> forceScales;
    float flyingSpeedScaleWhileAbsorbing = 0.6f;
    float flyingSpeedScaleAfterAbsorbing = 0.6f;
    PolygonColliderOverride absorbActivationColliderOverride;
    PolygonColliderOverride absorbAreaColliderOverride;
    float minDistanceToAbsorbObjects = 1.5f;          // units
    float startScalingRadius = 16.0f;                 // units
    float notEatenObjectsCollisionIgnoreTime = 2.0f;  // seconds
    float maxAbsorbScalingSpeed = 2.0f;               // scale units per second

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("duration", s.duration);
        v("force", s.force);
        v("forceScales", s.forceScales);
        v("flyingSpeedScaleWhileAbsorbing", s.flyingSpeedScaleWhileAbsorbing);
        v("flyingSpeedScaleAfterAbsorbing", s.flyingSpeedScaleAfterAbsorbing);
        v("absorbActivationColliderOverride", s.absorbActivationColliderOverride);
        v("absorbAreaColliderOverride", s.absorbAreaColliderOverride);
        v("minDistanceToAbsorbObjects", s.minDistanceToAbsorbObjects);
        v("startScalingRadius", s.startScalingRadius);
        v("notEatenObjectsCollisionIgnoreTime", s.notEatenObjectsCollisionIgnoreTime);
        v("maxAbsorbScalingSpeed", s.maxAbsorbScalingSpeed);
    }
};

}  // namespace Brask::Tezra::Birds::Abilities::Lyssa::Absorb

namespace Brask::Tezra::Birds::Abilities::Lyssa::Shoot {

struct ShootingSettings {
    float force = 0.0f;  // bullet speed, units per second, before the power scale
    float angle = 0.0f;  // degrees: the full width of the random spread
    bool enableFlyingSpeedScale = false;
    float flyingSpeedScale = 0.3f;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("force", s.force);
        v("angle", s.angle);
        v("enableFlyingSpeedScale", s.enableFlyingSpeedScale);
        v("flyingSpeedScale", s.flyingSpeedScale);
    }
};

// A standard block fired in place of an absorbed block of the material; prefabName is a resource
// key of shipped content.
struct DestructibleBulletReplacement {
    Run::DestructibleMaterial destructibleMaterial = Run::DestructibleMaterial::Wood;
    std::string prefabName;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("destructibleMaterial", s.destructibleMaterial);
        v("prefabName", s.prefabName);
    }
};

struct ShootingPhaseConfiguration {
    ShootingSettings settingsByTap{55.0f, 10.0f, false, 0.3f};
    ShootingSettings settingsByCollision{30.0f, 30.0f, false, 0.3f};
    float activationByCollisionGracePeriod = 0.4f;  // seconds
    float maxDuration = 0.6f;                       // seconds of a whole volley
    float maxDelayBetweenObjects = 0.1f;            // seconds
    int32_t maxShootableBlocks = 15;
    std::vector<DestructiblePowerScale> forceScales;
    float recoilStartingSpeed = 12.0f;            // units per second
    float recoilAdditionalSpeed = 1.0f;           // units per second
    float nonShotObjectsDestructionDelay = 1.5f;  // seconds
    std::vector<Run::DestructibleType> nonShootableDestructibleTypes{
        Run::DestructibleType::NoScore, Run::DestructibleType::Roof, Run::DestructibleType::GeyserPlug,
        Run::DestructibleType::Balloon};
    std::vector<DestructibleBulletReplacement> destructibleBulletReplacements{
        {Run::DestructibleMaterial::Ice, "Block_Ice_10"},
        {Run::DestructibleMaterial::Rock, "Block_Rock_10"},
        {Run::DestructibleMaterial::Wood, "Block_Wood_10"}};
    int32_t numberOfShotsToWaitBetweenVisualEffects = 2;
    int32_t numberOfTapsAllowedToShoot = 2;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("settingsByTap", s.settingsByTap);
        v("settingsByCollision", s.settingsByCollision);
        v("activationByCollisionGracePeriod", s.activationByCollisionGracePeriod);
        v("maxDuration", s.maxDuration);
        v("maxDelayBetweenObjects", s.maxDelayBetweenObjects);
        v("maxShootableBlocks", s.maxShootableBlocks);
        v("forceScales", s.forceScales);
        v("recoilStartingSpeed", s.recoilStartingSpeed);
        v("recoilAdditionalSpeed", s.recoilAdditionalSpeed);
        v("nonShotObjectsDestructionDelay", s.nonShotObjectsDestructionDelay);
        v("nonShootableDestructibleTypes", s.nonShootableDestructibleTypes);
        v("destructibleBulletReplacements", s.destructibleBulletReplacements);
        v("numberOfShotsToWaitBetweenVisualEffects", s.numberOfShotsToWaitBetweenVisualEffects);
        v("numberOfTapsAllowedToShoot", s.numberOfTapsAllowedToShoot);
    }
};

}  // namespace Brask::Tezra::Birds::Abilities::Lyssa::Shoot

namespace Brask::Tezra::Birds::Abilities::Lyssa {

struct LyssaAbilityConfiguration {
    Absorb::AbsorbConfiguration absorbConfiguration;
    Shoot::ShootingPhaseConfiguration shootingConfiguration;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("absorbConfiguration", s.absorbConfiguration);
        v("shootingConfiguration", s.shootingConfiguration);
    }
};

}  // namespace Brask::Tezra::Birds::Abilities::Lyssa
