#pragma once
// The magic duck spell: once its countdown after the launch has run out it hides, stops, and
// drops a random number of ducks one per interval at random free spawn points of the scene's
// spawn points handler (each point used once; ducks without a free point are counted, not made),
// then its shootable dies. The handler, which the run state prepares per room, stands above the
// room's towers and keeps those of its child points with free space below them.
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "bootstrap/ports/gamestates/GameBaseEventArgs.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "game/birds/spells/ShootableSpell.h"
#include "game/objects/ports/BusSubscriptions.h"

namespace Engine {
class Transform;
}

namespace Brask::Tezra::Run {

// A duck came out (the scene object: the duck's).
class DuckSpawnedEventArgs : public GameStates::GameBaseEventArgs {
public:
    using GameBaseEventArgs::GameBaseEventArgs;
};

// The marker of a room's terrain that fixes where the duck spawn points stand (registered as
// "CustomMagicDuckSpawnerPosition"); its position and local scale are what the handler takes.
class SpawnerPosition : public KXBehaviour {};

class MagicDuckSpawnPointsHandler : public KXBehaviour {
public:
    static constexpr const char* kMagicDuck = "MagicDuck";
    static constexpr const char* kMissingMarkerError =
        "You need to actually put a CustomMagicDuckSpawnerPosition in the terrain if you check the "
        "HasCustomMagicDuckSpawnerPosition checkbox";

    // Prepares the spawn points when the duck is available.
    void InitSpawner();
    // A test run, or the player's progress lists the spell among its unlocked spells, or the spell
    // collection has it unlocked.
    static bool IsMagicDuckPossibleToGet();
    // Places the handler (the room's marker, else above its towers) and keeps the child points whose
    // downward ray of m_duckSpawnPointsYOffest meets no solid collider.
    void Init();

    Engine::Vector3 EffectPosition() const noexcept { return m_effectPosition; }
    const std::vector<Engine::Ref<Engine::Transform>>& SpawnPoints() const noexcept { return m_spawnPoints; }

    float m_duckSpawnPointsYOffest = 0.0f;
    float m_widthFactor = 0.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_duckSpawnPointsYOffest", s.m_duckSpawnPointsYOffest);
        v("m_widthFactor", s.m_widthFactor);
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Place();

    Engine::Vector3 m_effectPosition;
    std::vector<Engine::Ref<Engine::Transform>> m_spawnPoints;
    BusSubscriptions m_subscriptions;
};

enum class MagicDuckState : int32_t { None = 0, Fired = 1, Spawning = 2 };

class MagicDuck : public ShootableSpell {
public:
    static constexpr float kUhohDelay = 1.0f;

    Engine::Vector3 GetPositionedWorldEffectPosition() override;

    MagicDuckState State() const noexcept { return m_state; }
    int32_t NumDucksToSpawn() const noexcept { return m_numDucksToSpawn; }

    Engine::Ref<Engine::GameObject> m_duckPrefab;
    int32_t m_maxNumberOfDucks = 0;
    int32_t m_minNumberOfDucks = 0;
    float m_spawnIntervall = 0.0f;
    float m_minMaxVerticalPower = 0.0f;
    float m_minMaxHorizontalPower = 0.0f;
    float m_minMaxTorquePower = 0.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        SpellFields(v, s);
        v("m_duckPrefab", s.m_duckPrefab);
        v("m_maxNumberOfDucks", s.m_maxNumberOfDucks);
        v("m_minNumberOfDucks", s.m_minNumberOfDucks);
        v("m_spawnIntervall", s.m_spawnIntervall);
        v("m_minMaxVerticalPower", s.m_minMaxVerticalPower);
        v("m_minMaxHorizontalPower", s.m_minMaxHorizontalPower);
        v("m_minMaxTorquePower", s.m_minMaxTorquePower);
    }

protected:
    void Start() override;
    void Update() override;

private:
    void Trigger();
    void SpawnDuck(Engine::Vector3 position) const;

    float m_spawnTimer = 0.0f;
    int32_t m_numDucksToSpawn = 0;
    std::vector<Engine::Vector3> m_duckSpawnPointsList;
    MagicDuckState m_state = MagicDuckState::None;

    // The scene's handler, shared by every duck spell.
    static Engine::Ref<MagicDuckSpawnPointsHandler> sm_spawnPointsHandler;
};

}  // namespace Brask::Tezra::Run
