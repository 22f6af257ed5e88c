#pragma once
// The level data records: a level (LevelDefinition) with one RoomDefinition
// per room; a room names its terrain, the terrain's tower slots
// (TerrainSlots of Slot), its tower filters (RoomFilter), its pig and TNT
// counts, an optional room event and its foregrounds. The chapter record is
// in bootstrap/ports/level/. The JSON form: objects keyed by the field
// names, enumerations as numbers; every array may be missing or null. Texts
// that may be absent are empty when absent.
//
// Sharing: a level built over another (LevelDefinition::ShareRooms) shares
// the room list, the pickups and the difficulty range of the other; a cloned
// Slot shares its pigSlots map. Deep copies go through LevelDefinitionCloner.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/system/MinMax.h"
#include "bootstrap/ports/level/ChapterDefinition.h"
#include "engine/math/Vector.h"
#include "player/sections/game/run/RunType.h"
#include "player/sections/saga/ILevelResources.h"
#include "runtime/Enum.h"
#include "runtime/json/JsonFwd.h"
#include "server/model/runs/RoomEventConfig.h"

namespace Brask::Tezra::Level {

using Commons::System::MinMax;
using Levels::LevelPickup;
using Levels::LevelPickupType;
using Run::RunType;
using BossType = GameServer::Common::Models::Shared::BossType;

// There is no value 2; a stored 2 is kept as it is.
enum class TowerType : int32_t {
    Small = 0,
    Medium = 1,
    Floating = 3,
    NoTower = 4,
    Large = 5,
    UnderWater = 6,
    ExtraSmall = 7,
    ExtraLarge = 8,
};
TEZRA_ENUM(TowerType, Small, Medium, Floating, NoTower, Large, UnderWater, ExtraSmall, ExtraLarge)

enum class FloatingTowerTag : int32_t { Random = 0, NoPigs = 1, AllPigs = 2 };
TEZRA_ENUM(FloatingTowerTag, Random, NoPigs, AllPigs)

// One tower slot of a terrain.
struct Slot {
    std::string m_name;
    TowerType m_type = TowerType::Small;
    bool m_useSpecials = false;
    // A fixed tower; empty: one from the tower list.
    std::string m_towerGUID;
    std::vector<std::string> m_tagFilter;
    std::vector<std::string> m_excludedTagFilter;
    std::string m_pigList;
    bool m_disableSlot = false;
    bool m_noPigs = false;
    bool m_excludeRingOfFire = false;
    // Pig slot name to the pig GUIDs fixed for it; shared by clones.
    std::shared_ptr<std::map<std::string, std::vector<std::string>>> pigSlots =
        std::make_shared<std::map<std::string, std::vector<std::string>>>();

    // A copy with lists of its own that shares pigSlots.
    Slot Clone() const { return *this; }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("m_name", s.m_name);
        v("m_type", s.m_type);
        v("m_useSpecials", s.m_useSpecials);
        v("m_towerGUID", s.m_towerGUID);
        v("m_tagFilter", s.m_tagFilter);
        v("m_excludedTagFilter", s.m_excludedTagFilter);
        v("m_pigList", s.m_pigList);
        v("m_disableSlot", s.m_disableSlot);
        v("m_noPigs", s.m_noPigs);
        v("m_excludeRingOfFire", s.m_excludeRingOfFire);
        v("pigSlots", s.pigSlots);
    }
};

struct TerrainSlots {
    std::vector<Slot> m_slots;

    TerrainSlots() = default;
    explicit TerrainSlots(std::vector<Slot> slots) : m_slots(std::move(slots)) {}
    // A clone of every slot, in order.
    TerrainSlots Clone() const;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("m_slots", s.m_slots);
    }
};

struct RoomFilter {
    // None at first; a clone keeps none as none.
    std::optional<std::vector<std::string>> Tags;
    std::optional<std::vector<std::string>> ExcludedTags;
    Level::FloatingTowerTag FloatingTowerTag = Level::FloatingTowerTag::Random;
    bool RingOfFire = false;

    RoomFilter Clone() const { return *this; }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Tags", s.Tags);
        v("ExcludedTags", s.ExcludedTags);
        v("FloatingTowerTag", s.FloatingTowerTag);
        v("RingOfFire", s.RingOfFire);
    }
};

struct RoomDefinition {
    std::string m_terrain;
    std::string m_pigList;
    // Used only when neither bound is 0; otherwise the level's.
    MinMax m_difficulty;
    int32_t MaxFloatingTowersCount = -1;
    int32_t m_numOfPig = 0;
    int32_t m_numOfTNT = 0;
    TerrainSlots m_terrainSlots;
    RoomFilter m_roomFilters;
    std::string m_roomEventGUID;
    Engine::Vector3 m_roomEventPosition;
    std::string m_slingshotForegroundGUID;
    std::string m_castleForegroundGUID;
    std::string m_overviewForegroundGUID;
    // The tutorial plan started when the room is loaded; empty: none.
    std::string m_roomLoadedActions;
    bool m_useOverviewCameraForRoomPresentation = false;
    float m_destructometerFillOnCompletingRoom = -1.0f;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("m_terrain", s.m_terrain);
        v("m_pigList", s.m_pigList);
        v("m_difficulty", s.m_difficulty);
        v("MaxFloatingTowersCount", s.MaxFloatingTowersCount);
        v("m_numOfPig", s.m_numOfPig);
        v("m_numOfTNT", s.m_numOfTNT);
        v("m_terrainSlots", s.m_terrainSlots);
        v("m_roomFilters", s.m_roomFilters);
        v("m_roomEventGUID", s.m_roomEventGUID);
        v("m_roomEventPosition", s.m_roomEventPosition);
        v("m_slingshotForegroundGUID", s.m_slingshotForegroundGUID);
        v("m_castleForegroundGUID", s.m_castleForegroundGUID);
        v("m_overviewForegroundGUID", s.m_overviewForegroundGUID);
        v("m_roomLoadedActions", s.m_roomLoadedActions);
        v("m_useOverviewCameraForRoomPresentation", s.m_useOverviewCameraForRoomPresentation);
        v("m_destructometerFillOnCompletingRoom", s.m_destructometerFillOnCompletingRoom);
    }
};

// A terrain with its slots, as a theme lists it.
struct TerrainDefinition {
    std::string TerrainId;
    Level::TerrainSlots TerrainSlots;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("TerrainId", s.TerrainId);
        v("TerrainSlots", s.TerrainSlots);
    }
};

struct LevelDefinition {
    // Picks the constructor that builds a level over another one's rooms.
    struct ShareRooms {};

    LevelDefinition() = default;
    // Shares the other's room list, pickups and difficulty range; copies the
    // identity, kinds, looks, help and scoring facts (see the source), and
    // leaves the rest at the defaults.
    LevelDefinition(const LevelDefinition& other, ShareRooms);
    // A plain copy keeps every field (the lists held by pointer are shared).
    LevelDefinition(const LevelDefinition&) = default;
    LevelDefinition& operator=(const LevelDefinition&) = default;
    LevelDefinition(LevelDefinition&&) = default;
    LevelDefinition& operator=(LevelDefinition&&) = default;

    // The asset's object name ("Level001"); not part of the stored level.
    std::string Name;
    std::string ID;
    RunType m_runType = RunType::Normal;
    BossType m_bossType = BossType::None;
    std::string m_backgroundGUID;
    // A background given by resource path at run time; not stored.
    std::optional<std::string> m_backgroundResourcePath;
    std::string m_skyGUID;
    std::shared_ptr<MinMax> m_difficulty = std::make_shared<MinMax>();
    std::string m_pigList;
    std::string m_easyPigList;
    int32_t MaxFloatingTowerCount = -1;
    int32_t m_targetScore = 10000;
    int32_t m_minCardLevel = 0;
    int32_t m_huntObjectTarget = 0;
    int32_t m_minHuntObjectsPerRoom = 0;
    int32_t m_maxHuntObjectsPerRoom = 0;
    float m_getBirdBackMultiplier = 1.0f;
    int32_t m_numberOfFailsBeforeGettingExtraTNT = 10;
    bool m_difficultySpikeFlag = false;
    std::string m_characterAtWorldMapPointGUID;
    std::string m_prioritizedExtraCardIdentifier;
    int32_t m_recommendedFlockPower = 0;
    std::shared_ptr<std::vector<RoomDefinition>> m_roomDefinitions = std::make_shared<std::vector<RoomDefinition>>();
    bool m_bossHasHealthOverride = false;
    float m_bossHealthOverride = 0.0f;
    std::string m_runCompletedActions;
    std::string m_runLoadedActions;
    std::string m_preLevelPopupActions;
    std::shared_ptr<std::vector<LevelPickup>> m_pickups = std::make_shared<std::vector<LevelPickup>>();

    int32_t NumRooms() const { return static_cast<int32_t>(m_roomDefinitions->size()); }
    bool IsGateLevel() const { return m_minCardLevel > 0; }
    bool IsBossLevel() const { return m_bossType != BossType::None || m_runType == RunType::Boss; }
    // A Token pickup with an empty value and count 500.
    void AddDefaultPickUp();
    // ArgumentOutOfRangeException for an index outside the list.
    void RemovePickUp(int32_t index);
    // A new room with 9 pigs.
    void AddRoom();
    // At the index, or at the end when the index is beyond it.
    void InsertRoom(int32_t index, RoomDefinition room);
    void RemoveRoom(int32_t index);
    // `to` counts after the room is taken out.
    void MoveRoom(int32_t from, int32_t to);

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ID", s.ID);
        v("m_runType", s.m_runType);
        v("m_bossType", s.m_bossType);
        v("m_backgroundGUID", s.m_backgroundGUID);
        v("m_skyGUID", s.m_skyGUID);
        v("m_difficulty", s.m_difficulty);
        v("m_pigList", s.m_pigList);
        v("m_easyPigList", s.m_easyPigList);
        v("MaxFloatingTowerCount", s.MaxFloatingTowerCount);
        v("m_targetScore", s.m_targetScore);
        v("m_minCardLevel", s.m_minCardLevel);
        v("m_huntObjectTarget", s.m_huntObjectTarget);
        v("m_minHuntObjectsPerRoom", s.m_minHuntObjectsPerRoom);
        v("m_maxHuntObjectsPerRoom", s.m_maxHuntObjectsPerRoom);
        v("m_getBirdBackMultiplier", s.m_getBirdBackMultiplier);
        v("m_numberOfFailsBeforeGettingExtraTNT", s.m_numberOfFailsBeforeGettingExtraTNT);
        v("m_difficultySpikeFlag", s.m_difficultySpikeFlag);
        v("m_characterAtWorldMapPointGUID", s.m_characterAtWorldMapPointGUID);
        v("m_prioritizedExtraCardIdentifier", s.m_prioritizedExtraCardIdentifier);
        v("m_recommendedFlockPower", s.m_recommendedFlockPower);
        v("m_roomDefinitions", s.m_roomDefinitions);
        v("m_bossHasHealthOverride", s.m_bossHasHealthOverride);
        v("m_bossHealthOverride", s.m_bossHealthOverride);
        v("m_runCompletedActions", s.m_runCompletedActions);
        v("m_runLoadedActions", s.m_runLoadedActions);
        v("m_preLevelPopupActions", s.m_preLevelPopupActions);
        v("m_pickups", s.m_pickups);
    }
};
TEZRA_JSON_RECORD(LevelDefinition);

// A list of levels in the stored level form, as downloaded level overrides
// bring them: {"Levels": [<level>, ...]}.
struct LevelDefinitionCollection {
    std::vector<LevelDefinition> Levels;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Levels", s.Levels);
    }
};
TEZRA_JSON_RECORD(LevelDefinitionCollection);

class LevelDefinitionCloner {
public:
    // A deep copy through the JSON form: what the stored form lacks (the
    // run-time background path, the object name) is not carried.
    static std::shared_ptr<LevelDefinition> Clone(const LevelDefinition& definition);
};

// The level text assets: the stored JSON form of one level.
class LevelDefinitionJson {
public:
    // Raises the JSON reader's error for text that is not a level.
    static LevelDefinition Read(std::string_view text);
    // A level list; raises the JSON reader's error for text that is not one.
    static LevelDefinitionCollection ReadCollection(std::string_view text);
    static std::string Write(const LevelDefinition& definition);
};

class RunTypeExtensions {
public:
    // Daily, DailyBoss, DailyPro and DailyProBoss.
    static bool IsDailyChallenge(RunType runType);
};

}  // namespace Brask::Tezra::Level
