#pragma once
// The things the bird meets on the jetpack course. Every scrolling object is a
// JetpackRunLevelItem placed from its LevelItemData. An obstacle stands at one of three depths
// (a top one is the bottom art flipped), carries decorative variations on its slots and may move
// with an obstacle behaviour (bob, sway about a "SwayPivot" child, or both) that starts and grows
// with distance. A pickup is the apple, shown taken or not. Every random choice of an item comes
// from its own ItemSeed, so a rebuilt course looks and moves the same.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "pet/jetpack/JetpackRunContract.h"
#include "pet/jetpack/JetpackRunLevelItemData.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Brask::Tezra::Pet::Jetpack {

class JetpackRunObstacleVariation;

class IJetpackRunItemSpawner {
public:
    virtual ~IJetpackRunItemSpawner() = default;
    // The spawner's world position.
    virtual Engine::Vector3 SpawnPosition() const = 0;
};

class IJetpackRunObstacleSpawner : public IJetpackRunItemSpawner {
public:
    virtual bool HasObstacleVariations() const = 0;
    virtual int32_t ObstacleVariationTypeCount() const = 0;
    virtual int32_t MinVariationsPerObstacle() const = 0;
    virtual int32_t MaxVariationsPerObstacle() const = 0;
    virtual JetpackRunObstacleVariation* GetObstacleVariation(int32_t variationTypeIndex) = 0;
    virtual void RecycleObstacleVariation(JetpackRunObstacleVariation* variation) = 0;
};

// The base of every scrolling object of the course.
class JetpackRunLevelItem : public Engine::Behaviour {
public:
    std::shared_ptr<LevelItemData> ItemData;
    // How far past the despawner's x the item's origin may go before it is removed.
    float m_despawnOffset = 0.0f;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_despawnOffset", s.m_despawnOffset);
    }

    // Stores the data and activates the object.
    virtual void SpawnItem(IJetpackRunItemSpawner& spawner, std::shared_ptr<LevelItemData> itemData,
                           const RunState& runState);
    // Moves left by the frame's scrolled distance.
    virtual void UpdateItem(const RunState& runState);
    virtual void DespawnItem();
    virtual void RecycleItem() {}
};

// Per-obstacle values of a behaviour; missing keys read 0 (or none).
class ObstacleState {
public:
    int32_t GetInt(const std::string& key) const;
    float GetFloat(const std::string& key) const;
    Engine::Transform* GetTransform(const std::string& key) const;
    void SetInt(const std::string& key, int32_t value);
    void SetFloat(const std::string& key, float value);
    void SetTransform(const std::string& key, Engine::Transform* value);

private:
    std::unique_ptr<std::map<std::string, int32_t>> m_intState;
    std::unique_ptr<std::map<std::string, float>> m_floatState;
    std::unique_ptr<std::map<std::string, Engine::Ref<Engine::Transform>>> m_transformState;
};

class JetpackRunObstacle;

// How obstacles move; one asset serves every obstacle of a run.
class JetpackRunObstacleBehaviour {
public:
    virtual ~JetpackRunObstacleBehaviour() = default;
    virtual void InitializeBehaviour(JetpackRunObstacle& obstacle, ObstacleState& state) = 0;
    virtual void UpdateBehaviour(JetpackRunObstacle& obstacle, const RunState& runState, ObstacleState& state) = 0;
};

// Speeds in radians per unit of run distance, amounts in world units, start and ramp-up in run
// distance.
struct ObstacleBobSettings {
    float MinBobSpeed = 0.0f;
    float MaxBobSpeed = 0.0f;
    float MinBobAmmount = 0.0f;
    float MaxBobAmmount = 0.0f;
    float BobStartDistance = 0.0f;
    float BobRampUpDistance = 0.0f;
};

// Amounts in degrees.
struct ObstacleSwaySettings {
    float MinSwaySpeed = 0.0f;
    float MaxSwaySpeed = 0.0f;
    float MinSwayAmmount = 0.0f;
    float MaxSwayAmmount = 0.0f;
    float SwayStartDistance = 0.0f;
    float SwayRampUpDistance = 0.0f;
};

class ObstacleBobBehaviour final : public JetpackRunObstacleBehaviour, public ObstacleBobSettings {
public:
    void InitializeBehaviour(JetpackRunObstacle& obstacle, ObstacleState& state) override;
    void UpdateBehaviour(JetpackRunObstacle& obstacle, const RunState& runState, ObstacleState& state) override;
};

class ObstacleSwayBehaviour final : public JetpackRunObstacleBehaviour, public ObstacleSwaySettings {
public:
    void InitializeBehaviour(JetpackRunObstacle& obstacle, ObstacleState& state) override;
    void UpdateBehaviour(JetpackRunObstacle& obstacle, const RunState& runState, ObstacleState& state) override;
};

class ObstacleSwayAndBobBehaviour final : public JetpackRunObstacleBehaviour,
                                          public ObstacleSwaySettings,
                                          public ObstacleBobSettings {
public:
    void InitializeBehaviour(JetpackRunObstacle& obstacle, ObstacleState& state) override;
    void UpdateBehaviour(JetpackRunObstacle& obstacle, const RunState& runState, ObstacleState& state) override;
};

enum class SlotOrientation : int32_t { None = 0, Left = 1, Right = 2 };
enum class SlotLayerAvailibility : int32_t {
    None = 0,
    InFrontOfFrontLayer = 1,
    BehindFrontLayer = 2,
    InFrontOfMiddleLayer = 4,
    BehindMiddleLayer = 8,
    InFrontOfBackLayer = 16,
    BehindBackLayer = 32,
};
enum class SlotOffset : int32_t { InFront = 0, Behind = 1 };

// A place on an obstacle that can carry a decoration. Both fields are flag combinations.
class JetpackRunObstacleVariationSlot final : public Engine::Behaviour {
public:
    int32_t m_orientation = 0;
    int32_t m_layerAvailibility = 0;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_orientation", s.m_orientation);
        v("m_layerAvailibility", s.m_layerAvailibility);
    }

    int32_t Orientation() const { return m_orientation; }
    int32_t LayerAvailibility() const { return m_layerAvailibility; }
    bool IsValidSlot(ObstacleLayer layer) const;
    std::vector<SlotOrientation> GetValidSlotOrientations() const;
    std::vector<SlotOffset> GetValidSlotOffsets(ObstacleLayer layer) const;
};

class JetpackRunObstacleVariation final : public Engine::Behaviour {
public:
    // Its template's index in the theme.
    int32_t VariationTypeIndex = 0;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("VariationTypeIndex", s.VariationTypeIndex);
    }
};

class JetpackRunObstacle final : public JetpackRunLevelItem {
public:
    static constexpr float OBSTACLE_LAYER_Z[] = {300.0f, 400.0f, 500.0f};

    std::vector<Engine::Ref<JetpackRunObstacleVariationSlot>> m_variationSlots;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        JetpackRunLevelItem::SceneFields(v, s);
        v("m_variationSlots", s.m_variationSlots);
    }

    // The spawner's entry: placement, variations, then the behaviour (may be null) set up and
    // applied once.
    void SpawnItem(IJetpackRunObstacleSpawner& spawner, std::shared_ptr<LevelItemData> itemData,
                   JetpackRunObstacleBehaviour* behaviour, const RunState& runState);
    void SpawnItem(IJetpackRunItemSpawner& spawner, std::shared_ptr<LevelItemData> itemData,
                   const RunState& runState) override;
    void UpdateItem(const RunState& runState) override;
    void DespawnItem() override;
    // Gives its variations back before it goes to the pool.
    using JetpackRunLevelItem::RecycleItem;
    void RecycleItem(IJetpackRunObstacleSpawner& spawner);

    const ObstacleData* GetObstacleData() const { return dynamic_cast<const ObstacleData*>(ItemData.get()); }
    const std::vector<Engine::Ref<JetpackRunObstacleVariation>>& Variations() const { return m_variations; }

private:
    void AttachVariations(IJetpackRunObstacleSpawner& spawner, const ObstacleData& data);

    std::vector<Engine::Ref<JetpackRunObstacleVariation>> m_variations;
    JetpackRunObstacleBehaviour* m_behaviour = nullptr;
    std::unique_ptr<ObstacleState> m_behaviourState;
};

class JetpackRunPickup final : public JetpackRunLevelItem {
public:
    static constexpr float PICKUP_Z = 295.0f;

    Engine::Ref<Engine::GameObject> m_unconsumedState;
    Engine::Ref<Engine::GameObject> m_consumedState;
    Engine::Ref<Engine::GameObject> m_consumeEffect;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        JetpackRunLevelItem::SceneFields(v, s);
        v("m_unconsumedState", s.m_unconsumedState);
        v("m_consumedState", s.m_consumedState);
        v("m_consumeEffect", s.m_consumeEffect);
    }

    void SpawnItem(IJetpackRunItemSpawner& spawner, std::shared_ptr<LevelItemData> itemData,
                   const RunState& runState) override;
    // Takes the apple; a taken one stays as it is.
    void Consume();

    PickupData* GetPickupData() const { return dynamic_cast<PickupData*>(ItemData.get()); }
    bool IsConsumed() const;
};

}  // namespace Brask::Tezra::Pet::Jetpack
