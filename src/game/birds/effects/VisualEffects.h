#pragma once
// The effect model the visual effect spawner draws from: packages of effect templates spawned
// together, weighted selections of packages or of single effects, and the pool of ready
// instances for the frequent effects.
//
// A weighted draw keeps the entries whose required intensity is at most the given intensity,
// draws r uniformly from [0, sum of their weights) and answers the first entry at which the
// running sum of weights exceeds r; nothing when no entry is left.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/birds/BirdEffectContracts.h"

namespace Brask::Tezra::Run {

// Effect templates spawned together, in array order.
struct VisualEffectPackage {
    std::vector<Engine::Ref<VisualEffect>> m_effects;
};
using VisualEffectPackagePtr = std::shared_ptr<VisualEffectPackage>;

struct WeightedVisualEffectPackage {
    VisualEffectPackagePtr m_package;
    int32_t m_weight = 1;
    float m_requiredIntensity = 0.0f;
};

struct WeightedVisualEffect {
    Engine::Ref<VisualEffect> m_effect;
    int32_t m_weight = 1;
    float m_requiredIntensity = 0.0f;
};

class VisualEffectPackageSelection {
public:
    std::vector<WeightedVisualEffectPackage> m_packages;

    // The first entry's package; none without entries.
    VisualEffectPackagePtr DefaultPackage() const;
    VisualEffectPackagePtr Draw(float intensity) const;
};

class VisualEffectSelection {
public:
    std::vector<WeightedVisualEffect> m_effects;

    VisualEffect* Draw(float intensity) const;
};

// Ready instances per template object name. An instance is free while its scene object is
// inactive; the pool never grows past what Add made.
class VisualEffectPool {
public:
    // Templates whose name contains this are never pooled.
    static constexpr const char* kExcludedNamePart = "FlyingTowardsCamera";

    // Makes `count` inactive instances of `effectTemplate` unless its name is already pooled or
    // excluded. Answers whether instances were made.
    bool Add(const VisualEffect* effectTemplate, int32_t count);
    bool Contains(const std::string& templateName) const { return m_instances.contains(templateName); }
    // A free instance of the template name, or none.
    VisualEffect* TryGetEffect(const std::string& templateName) const;
    const std::vector<Engine::Ref<VisualEffect>>* Instances(const std::string& templateName) const;

private:
    std::map<std::string, std::vector<Engine::Ref<VisualEffect>>> m_instances;
};

}  // namespace Brask::Tezra::Run
