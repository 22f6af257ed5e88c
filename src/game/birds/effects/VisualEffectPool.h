#pragma once
// VisualEffectPool: ready, inactive copies of effect templates, by the name of the template's
// object, so that frequent effects are not created during play. Copies are made up front; the pool
// never grows after an effect was pooled. A handed-out copy is placed, activated and played by the
// caller, and comes back through ReturnEffect (its own Kill, once its particles died out).
//
// Each effect's copies hang under an object named <name>_PoolRoot at the world origin. The pool
// owns them: when it goes, its roots go too, and copies still alive forget it.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/birds/effects/VisualEffect.h"
#include "game/birds/effects/VisualEffectSelections.h"

namespace Engine {
class GameObject;
}

namespace Brask::Tezra::Gameplay::VFX {

struct VisualEffectPoolItem {
    std::vector<Engine::Ref<VisualEffect>> AvailableEffects;
    std::vector<Engine::Ref<VisualEffect>> OccupiedEffects;
};

class VisualEffectPool {
public:
    // Templates whose name contains this are never pooled.
    static constexpr const char* kNeverPooledNamePart = "FlyingTowardsCamera";

    VisualEffectPool() = default;
    VisualEffectPool(const VisualEffectPool&) = delete;
    VisualEffectPool& operator=(const VisualEffectPool&) = delete;
    ~VisualEffectPool();

    // Pools `count` copies of the template; nothing when its name is already pooled (whatever the
    // count now) or is never pooled, or for no template.
    void CreateAndAddEffectToPool(const VisualEffect* visualEffect, int32_t count);
    void CreateAndAddEffectToPool(const std::vector<Engine::Ref<VisualEffectPackage>>& effectPackages, int32_t count);
    void CreateAndAddEffectToPool(const VisualEffectPackage* effectPackage, int32_t count);
    void CreateAndAddEffectToPool(const VisualEffectPackageSelection& packageSelection, int32_t count);
    void CreateAndAddEffectToPool(const VisualEffectSelection& effectSelection, int32_t count);

    bool Contains(const std::string& effectKey) const { return m_effectPool.contains(effectKey); }
    // The last ready copy, moved to the occupied ones and still inactive; false when the key is
    // not pooled or no copy is ready.
    bool TryGetEffect(const std::string& effectKey, VisualEffect*& visualEffect);
    // Deactivates the copy and makes it ready again when it was handed out under the key; a copy
    // that was not handed out joins neither list. A key never pooled is a KeyNotFoundException.
    void ReturnEffect(const std::string& effectKey, VisualEffect* visualEffect);

    // The copies of a key, or none.
    const VisualEffectPoolItem* Item(const std::string& effectKey) const;

private:
    std::unordered_map<std::string, VisualEffectPoolItem> m_effectPool;
    std::vector<Engine::Ref<Engine::GameObject>> m_poolRoots;
};

}  // namespace Brask::Tezra::Gameplay::VFX
