/*
 * Copies, edits and stores the level records. The editing methods work in place on the pickup and
 * room lists, which a level holds by pointer, so a change also shows in every level that shares
 * those lists. There are two ways to build one level from another: the ShareRooms constructor
 * keeps the lists common, while the cloner goes through the JSON text and ends with lists of its
 * own. Reading and writing use the same level settings, which lets the cloner read back what it
 * has just written.
 */
#include "game/level/LevelDefinitions.h"

#include "bootstrap/ports/level/LevelJson.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::Level {

TEZRA_JSON_RECORD_IMPL(LevelDefinition)
TEZRA_JSON_RECORD_IMPL(LevelDefinitionCollection)

namespace {

// Accepts 0 to count - 1, so an empty list rejects every index. Callers run it before they touch
// the list, which leaves the list unchanged when it throws.
void CheckIndex(int32_t index, size_t count, const char* name) {
    if (index < 0 || static_cast<size_t>(index) >= count) throw Runtime::ArgumentOutOfRangeException(name);
}

}  // namespace

TerrainSlots TerrainSlots::Clone() const {
    TerrainSlots clone;
    clone.m_slots.reserve(m_slots.size());
    for (const Slot& slot : m_slots) clone.m_slots.push_back(slot.Clone());
    return clone;
}

// The difficulty, rooms and pickups are copied as pointers, so AddRoom on the new level also adds
// the room to the other one. The pig list, the floating tower limit, the per-room hunt object
// bounds, the boss health override, the object name and the run-time background path are not taken
// over. A field added to LevelDefinition stays at its default here unless it is also listed.
LevelDefinition::LevelDefinition(const LevelDefinition& other, ShareRooms)
    : ID(other.ID),
      m_runType(other.m_runType),
      m_bossType(other.m_bossType),
      m_backgroundGUID(other.m_backgroundGUID),
      m_skyGUID(other.m_skyGUID),
      m_difficulty(other.m_difficulty),
      m_easyPigList(other.m_easyPigList),
      m_targetScore(other.m_targetScore),
      m_minCardLevel(other.m_minCardLevel),
      m_huntObjectTarget(other.m_huntObjectTarget),
      m_getBirdBackMultiplier(other.m_getBirdBackMultiplier),
      m_numberOfFailsBeforeGettingExtraTNT(other.m_numberOfFailsBeforeGettingExtraTNT),
      m_difficultySpikeFlag(other.m_difficultySpikeFlag),
      m_characterAtWorldMapPointGUID(other.m_characterAtWorldMapPointGUID),
      m_prioritizedExtraCardIdentifier(other.m_prioritizedExtraCardIdentifier),
      m_recommendedFlockPower(other.m_recommendedFlockPower),
      m_roomDefinitions(other.m_roomDefinitions),
      m_runCompletedActions(other.m_runCompletedActions),
      m_runLoadedActions(other.m_runLoadedActions),
      m_preLevelPopupActions(other.m_preLevelPopupActions),
      m_pickups(other.m_pickups) {}

void LevelDefinition::AddDefaultPickUp() { m_pickups->push_back(LevelPickup{LevelPickupType::Token, "", 500}); }

void LevelDefinition::RemovePickUp(int32_t index) {
    CheckIndex(index, m_pickups->size(), "index");
    m_pickups->erase(m_pickups->begin() + index);
}

void LevelDefinition::AddRoom() {
    RoomDefinition room;
    room.m_numOfPig = 9;
    m_roomDefinitions->push_back(std::move(room));
}

// With three rooms, index 1 puts the new room before the second one, while 3 or 7 both append it
// as index 3. Only a negative index throws.
void LevelDefinition::InsertRoom(int32_t index, RoomDefinition room) {
    if (index < 0) throw Runtime::ArgumentOutOfRangeException("index");
    auto& rooms = *m_roomDefinitions;
    if (static_cast<size_t>(index) >= rooms.size()) {
        rooms.push_back(std::move(room));
    } else {
        rooms.insert(rooms.begin() + index, std::move(room));
    }
}

void LevelDefinition::RemoveRoom(int32_t index) {
    CheckIndex(index, m_roomDefinitions->size(), "index");
    m_roomDefinitions->erase(m_roomDefinitions->begin() + index);
}

void LevelDefinition::MoveRoom(int32_t from, int32_t to) {
    auto& rooms = *m_roomDefinitions;
    CheckIndex(from, rooms.size(), "from");
    // After the removal the room may also go at the end.
    CheckIndex(to, rooms.size(), "to");
    // The room is taken out before the erase, which would otherwise destroy it. Moving from 0 to 2
    // in A, B, C leaves B, C after the erase, and inserting at 2 gives B, C, A.
    RoomDefinition room = std::move(rooms[static_cast<size_t>(from)]);
    rooms.erase(rooms.begin() + from);
    rooms.insert(rooms.begin() + to, std::move(room));
}

std::shared_ptr<LevelDefinition> LevelDefinitionCloner::Clone(const LevelDefinition& definition) {
    return std::make_shared<LevelDefinition>(LevelDefinitionJson::Read(LevelDefinitionJson::Write(definition)));
}

LevelDefinition LevelDefinitionJson::Read(std::string_view text) {
    return Runtime::Json::Deserialize<LevelDefinition>(text, LevelJsonSettings());
}

LevelDefinitionCollection LevelDefinitionJson::ReadCollection(std::string_view text) {
    return Runtime::Json::Deserialize<LevelDefinitionCollection>(text, LevelJsonSettings());
}

std::string LevelDefinitionJson::Write(const LevelDefinition& definition) {
    return Runtime::Json::Serialize(definition, LevelJsonSettings());
}

bool RunTypeExtensions::IsDailyChallenge(RunType runType) {
    return runType == RunType::Daily || runType == RunType::DailyBoss || runType == RunType::DailyPro ||
           runType == RunType::DailyProBoss;
}

}  // namespace Brask::Tezra::Level
