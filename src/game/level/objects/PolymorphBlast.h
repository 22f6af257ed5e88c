#pragma once
// The polymorph blast a pig throws: a bird entering its trigger is removed and replaced by a
// random object that keeps flying with the bird's velocity. The entries are tried in order, each
// against one roll in [0, 1000): the first whose threshold is above the roll is spawned; when none
// is, the bird just vanishes. An inflated orange bird is first given back its own body.
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/Ref.h"

namespace Engine {
class GameObject;
}

namespace Brask::Tezra::Run {

class Shootable;
class Throwable;

struct PolymorphBlastAssetToSpawn {
    Engine::Ref<Engine::GameObject> m_assetToSpawn;
    // Chosen when the roll is below this, in thousandths.
    int32_t m_probabilityXInThousand = 0;

    Engine::GameObject* AssetToSpawn() const { return m_assetToSpawn.Get(); }
    int32_t ProbabilityXInThousand() const noexcept { return m_probabilityXInThousand; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_assetToSpawn", s.m_assetToSpawn);
        v("m_probabilityXInThousand", s.m_probabilityXInThousand);
    }
};

class PolymorphBlast : public KXBehaviour, public Engine::ICollisionHandler2D {
public:
    void OnTriggerEnter2D(Engine::Collider2D& other) override;

    // The entry a roll in [0, 1000) picks, or null.
    const PolymorphBlastAssetToSpawn* Pick(int32_t roll) const;

    std::vector<PolymorphBlastAssetToSpawn> m_assetsToSpawn;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_assetsToSpawn", s.m_assetsToSpawn);
    }

protected:
    void Awake() override;

private:
    void SpawnReplacement(Shootable* bird, Engine::Vector2 velocity);

    Engine::Ref<Throwable> m_throwable;
};

}  // namespace Brask::Tezra::Run
