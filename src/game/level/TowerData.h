#pragma once
// The tower asset: one JSON object per text asset, with the blocks, props,
// pig slots, fixed pigs, TNT slots and joints of a prebuilt tower. Keys are
// the field names below; unknown keys are ignored, missing ones keep the
// defaults, and every array may be missing or null (no entries). Positions
// are local to the tower's root. Assets are named by GUID (see
// AssetPathFinder). The game reads tower assets and never writes them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "game/level/LevelDefinitions.h"
#include "game/level/PigSpecialCondition.h"
#include "runtime/Enum.h"
#include "runtime/json/JsonFwd.h"

namespace Brask::Frameworks::Assets {
class TextAsset;
}

namespace Engine {
class Transform;
}

namespace Brask::Tezra::Run {
class Tower;
}

namespace Brask::Tezra::Level {

enum class PigSlotSize : int32_t { Small = 0, Medium = 1, Large = 2, Boss = 3 };
TEZRA_ENUM(PigSlotSize, Small, Medium, Large, Boss)

inline constexpr Engine::Quaternion kZeroRotation{0.0f, 0.0f, 0.0f, 0.0f};

struct BlockData {
    std::string m_GUID;
    Engine::Vector3 m_position;
    Engine::Quaternion m_rotation = kZeroRotation;
    bool m_isKinematic = false;
    // 0 keeps the block's own health; any other value replaces it.
    float m_health = 0.0f;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("m_GUID", s.m_GUID);
        v("m_position", s.m_position);
        v("m_rotation", s.m_rotation);
        v("m_isKinematic", s.m_isKinematic);
        v("m_health", s.m_health);
    }
};

struct PigData {
    std::string m_GUID;
    Engine::Vector3 m_position;
    Engine::Quaternion m_rotation = kZeroRotation;
    // Applied when greater than -1.
    float m_healthOverride = -1.0f;
    // A quantum pig's linked item; 10000 or more from the origin: not linked.
    Engine::Vector3 m_connectedBlockPosition;

    bool HasHealthOverride() const { return m_healthOverride > -1.0f; }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("m_GUID", s.m_GUID);
        v("m_position", s.m_position);
        v("m_rotation", s.m_rotation);
        v("m_healthOverride", s.m_healthOverride);
        v("m_connectedBlockPosition", s.m_connectedBlockPosition);
    }
};

struct PigSlotData {
    std::string m_name;
    Engine::Vector3 m_position;
    PigSlotSize m_type = PigSlotSize::Small;
    PigSpecialCondition m_specialCondition = PigSpecialCondition::None;
    bool m_alwaysHasPig = false;
    bool m_isUnderWater = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("m_name", s.m_name);
        v("m_position", s.m_position);
        v("m_type", s.m_type);
        v("m_specialCondition", s.m_specialCondition);
        v("m_alwaysHasPig", s.m_alwaysHasPig);
        v("m_isUnderWater", s.m_isUnderWater);
    }
};

struct PropData {
    std::string m_GUID;
    // Empty: the tower root.
    std::string m_parentName;
    Engine::Vector3 m_parentPosition;
    Engine::Vector3 m_position;
    Engine::Quaternion m_rotation = kZeroRotation;
    // The zero vector keeps the prop's own scale.
    Engine::Vector3 m_scale;
    bool m_isKinematic = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("m_GUID", s.m_GUID);
        v("m_parentName", s.m_parentName);
        v("m_parentPosition", s.m_parentPosition);
        v("m_position", s.m_position);
        v("m_rotation", s.m_rotation);
        v("m_scale", s.m_scale);
        v("m_isKinematic", s.m_isKinematic);
    }
};

struct TNTSlotData {
    std::string m_name;
    Engine::Vector3 m_position;
    Engine::Quaternion m_rotation = kZeroRotation;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("m_name", s.m_name);
        v("m_position", s.m_position);
        v("m_rotation", s.m_rotation);
    }
};

struct TowerJointData {
    // "DistanceJoint", "SpringJoint", "HingeJoint", "SliderJoint" or "FixedJoint"; anything else makes no joint.
    std::string m_jointType;
    std::string m_jointObjectName;
    Engine::Vector3 m_jointObjectPosition;
    bool m_collideConnected = false;
    // Empty: the joint holds the body to a point of the world.
    std::string m_connectedRigidbody;
    Engine::Vector3 m_connectedRigidbodyPosition;
    Engine::Vector2 m_anchor;
    Engine::Vector2 m_connectedAnchor;
    float m_distance = 0.0f;
    float m_dampingRatio = 0.0f;
    float m_frequency = 0.0f;
    bool m_useMotor = false;
    float m_motorSpeed = 0.0f;
    float m_maxMotorTorque = 0.0f;
    bool m_useLimits = false;
    float m_minLimit = 0.0f;
    float m_maxLimit = 0.0f;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("m_jointType", s.m_jointType);
        v("m_jointObjectName", s.m_jointObjectName);
        v("m_jointObjectPosition", s.m_jointObjectPosition);
        v("m_collideConnected", s.m_collideConnected);
        v("m_connectedRigidbody", s.m_connectedRigidbody);
        v("m_connectedRigidbodyPosition", s.m_connectedRigidbodyPosition);
        v("m_anchor", s.m_anchor);
        v("m_connectedAnchor", s.m_connectedAnchor);
        v("m_distance", s.m_distance);
        v("m_dampingRatio", s.m_dampingRatio);
        v("m_frequency", s.m_frequency);
        v("m_useMotor", s.m_useMotor);
        v("m_motorSpeed", s.m_motorSpeed);
        v("m_maxMotorTorque", s.m_maxMotorTorque);
        v("m_useLimits", s.m_useLimits);
        v("m_minLimit", s.m_minLimit);
        v("m_maxLimit", s.m_maxLimit);
    }
};

struct TowerData {
    std::string m_GUID;
    TowerType m_type = TowerType::Small;
    std::vector<int32_t> m_chapters;
    int32_t m_difficulty = 0;
    std::vector<std::string> m_tags;
    std::vector<PigSlotData> m_pigSlots;
    std::vector<PigData> m_pigsData;
    std::vector<BlockData> m_blocks;
    std::vector<PropData> m_props;
    std::vector<TNTSlotData> m_tntSlots;
    std::vector<TowerJointData> m_towerJoints;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("m_GUID", s.m_GUID);
        v("m_type", s.m_type);
        v("m_chapters", s.m_chapters);
        v("m_difficulty", s.m_difficulty);
        v("m_tags", s.m_tags);
        v("m_pigSlots", s.m_pigSlots);
        v("m_pigsData", s.m_pigsData);
        v("m_blocks", s.m_blocks);
        v("m_props", s.m_props);
        v("m_tntSlots", s.m_tntSlots);
        v("m_towerJoints", s.m_towerJoints);
    }
};
TEZRA_JSON_RECORD(TowerData);

// The names that go with the format.
struct SaveLoadConstants {
    static constexpr const char* m_FileEnding = ".txt";
    static constexpr const char* m_FileEndingNoDot = "txt";
    static constexpr const char* m_pigSlotNameStandard = "PigSlot";
    static constexpr const char* m_towerSlotNameStandard = "TowerSlot";
};

class PropUtil;
class SaveLoadJoint;

// Builds a tower from its record under a tower slot of a room: the root with its Tower at once,
// then blocks (lowest first), pig slots and props one a frame, then the joints and the empty TNT
// slots, then IsLoaded. A placement that fails is logged and skipped. The placing runs on the
// shared routine runner. Main thread only.
class TowerLoader {
public:
    explicit TowerLoader(std::string propThemeName);
    ~TowerLoader();
    TowerLoader(const TowerLoader&) = delete;
    TowerLoader& operator=(const TowerLoader&) = delete;

    // The root now, with IsLoaded false; the placing goes on frame by frame (at once with
    // fastLoad).
    Run::Tower* Load(std::shared_ptr<const TowerData> towerData, Engine::Transform* parentTransform, bool fastLoad);
    static Run::Tower* InitTowerBase(const TowerData& towerData, Engine::Transform* parentTransform);
    Engine::Routine SpreadLoadBlocks(std::shared_ptr<const TowerData> data, Engine::Transform* parentTransform,
                                     Engine::Ref<Run::Tower> tower, bool fastLoad);
    void LoadJoints(const TowerData& towerData, Run::Tower& tower);
    static void LoadTNTSlots(const TowerData& towerData, bool fillSlotWithBox, Run::Tower& tower);
    void ApplyJoints(const TowerData& towerData, Run::Tower& tower);
    void InitJointAndTNT(const TowerData& towerData, bool fillSlotWithBox, Run::Tower& tower);
    // Raises "No Tower Slot by that name in this room! " and the room's name when there is none.
    static Engine::Transform* GetTowerSlotTransformForTower(const std::string& slotName,
                                                            Engine::Transform* roomTransform);
    Engine::Routine CachePropSpritesFromAssetBundle();
    void FlushResources();
    PropUtil& Props() noexcept { return *m_propUtil; }

    // The parsed tower. A null asset raises InvalidOperationException "Failed
    // to load Tower text asset!"; text that is not a tower raises the JSON
    // reader's error (an empty text FormatException).
    static TowerData GetTowerData(const std::shared_ptr<const ::Brask::Frameworks::Assets::TextAsset>& towerAsset);
    static TowerData ParseTowerData(std::string_view text);

private:
    std::unique_ptr<SaveLoadJoint> m_saveLoadJoint;
    std::unique_ptr<PropUtil> m_propUtil;
    // Routines started by this object stop once it is gone.
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
};

}  // namespace Brask::Tezra::Level
