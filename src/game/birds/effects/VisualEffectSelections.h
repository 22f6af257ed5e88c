#pragma once
// Effects that play together (VisualEffectPackage) and the weighted random picks of a package or of
// a single effect among the entries allowed at an intensity.
//
// A weighted pick keeps the entries whose required intensity is at most the intensity, in array
// order, draws r uniformly from [0, sum of their weights) from the engine's global random source,
// and answers the entry after which the running sum of weights first exceeds r; none when no entry
// qualifies (a sum of 0 draws nothing).
//
// Main thread only.

#include <cstdint>
#include <optional>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/Random.h"
#include "engine/scene/Ref.h"
#include "game/birds/effects/VisualEffect.h"

namespace Brask::Tezra::Gameplay::VFX {

// Effect templates that play together, in array order.
class VisualEffectPackage : public KXBehaviour {
public:
    std::vector<Engine::Ref<VisualEffect>> m_effects;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_effects", s.m_effects);
    }
};

struct VisualEffectPackageSelectionEntry {
    Engine::Ref<VisualEffectPackage> m_package;
    int32_t m_weight = 0;
    float m_requiredIntensity = 0.0f;
};

struct VisualEffectSelectionEntry {
    Engine::Ref<VisualEffect> m_effect;
    int32_t m_weight = 0;
    float m_requiredIntensity = 0.0f;
};

// The index of the entry a weighted pick at `intensity` answers, or none. Any record with
// m_weight and m_requiredIntensity.
template <class Entry>
std::optional<size_t> RandomWeightedIndex(const std::vector<Entry>& entries, float intensity) {
    int64_t total = 0;
    for (const Entry& entry : entries) {
        if (entry.m_requiredIntensity <= intensity) total += entry.m_weight;
    }
    if (total <= 0) return std::nullopt;
    const int64_t r = Engine::Random::Range(0, static_cast<int32_t>(total));
    int64_t running = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].m_requiredIntensity > intensity) continue;
        running += entries[i].m_weight;
        if (running > r) return i;
    }
    return std::nullopt;
}

class VisualEffectPackageSelection {
public:
    std::vector<VisualEffectPackageSelectionEntry> m_packageEntries;

    // The first entry's package; none without entries.
    VisualEffectPackage* GetDefaultPackage() const;
    VisualEffectPackage* GetRandomWeightedPackage(float intensity) const;
    // Throws ArgumentOutOfRangeException for an index outside the entries.
    VisualEffectPackage* GetPackageByIndex(int32_t index) const;
};

class VisualEffectSelection {
public:
    std::vector<VisualEffectSelectionEntry> m_effectEntries;

    VisualEffect* GetRandomWeightedEffect(float intensity) const;
};

}  // namespace Brask::Tezra::Gameplay::VFX
