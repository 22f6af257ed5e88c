#pragma once
// The effect model the visual effect spawner draws from: packages of effect templates spawned
// together and weighted selections of packages or of single effects, which the spawner holds by
// value; their draws are the weighted picks of effects/VisualEffectSelections.h, and the pool of
// ready instances is the effects' own VisualEffectPool.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/birds/BirdEffectContracts.h"
#include "game/birds/effects/VisualEffectPool.h"

namespace Brask::Tezra::Run {

// Effect templates spawned together, in array order, under the name of the package template they
// come from (rule-breaking overrides name the package to swap by it).
struct VisualEffectPackage {
    std::vector<Engine::Ref<VisualEffect>> m_effects;
    std::string m_name;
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

using Gameplay::VFX::VisualEffectPool;

}  // namespace Brask::Tezra::Run
