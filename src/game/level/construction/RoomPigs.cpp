// The pig placement of the room loader: which pigs go where, the golden pig booster, the enforced
// pig and the gacha gift, and the routine that places one pig every 0.1 s of game time.
#include <algorithm>

#include "bootstrap/commons/engine/CoroutineHelper.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/level/ChapterDefinition.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/birds/BossStates.h"
#include "game/birds/RunConfig.h"
#include "game/level/construction/ConstructionEvents.h"
#include "game/level/construction/Placement.h"
#include "game/level/construction/RoomLoader.h"
#include "game/level/construction/SlotFilling.h"
#include "game/level/construction/Slots.h"
#include "game/run/blocks/RoomBlocks.h"
#include "game/level/construction/Tower.h"
#include "game/objects/pigs/LevelObjectContracts.h"
#include "game/objects/props/CharacterProps.h"
#include "game/ports/saga/BoosterProvider.h"
#include "game/run/IRoom.h"
#include "game/run/IRun.h"
#include "game/run/RunProgress.h"
#include "player/config/TweakDataConfiguration.h"

namespace Brask::Tezra::Level {

// Settles the room's whole pig plan in this call, gacha answer included, and hands the placing to
// PlacePigs, which spreads it over later frames. A room without a definition asks for 0 random
// pigs, and the room's own pig list wins over the general one.
void RandomizedLevelLoader::SpawnPigs(Run::IRoom& room, bool& gachaPlaced) {
    const int32_t roomIndex = room.RoomIndex();
    std::string pigList = PigListName();
    const RoomDefinition* definition = RoomAt(roomIndex);
    if (definition != nullptr && !definition->m_pigList.empty()) pigList = definition->m_pigList;
    std::vector<TowerSpawnData> towers = m_towerSlotRandomizer->GetTowerToSpawnForRoom(roomIndex);
    const int32_t requested = definition != nullptr ? definition->m_numOfPig : 0;
    const bool easy = m_currentRun != nullptr && m_currentRun->IsUsingEasyPigList();
    std::vector<GameStates::PigSlotAndIdPair> random = m_randomizePigSlots->GenerateListOfRandomPigGUIDs(
        pigList, requested, towers, m_pigsSpawnedInLevel, easy, roomIndex);
    // Pigs fixed by the towers go in first and keep their slots; a random pig only gets a slot no
    // earlier pair holds. With fixed pigs in slots A and B and random ones for B and C, the result
    // is A and B fixed, C random.
    std::vector<GameStates::PigSlotAndIdPair> pairs = RandomizePigSlots::GeneratePigGUIDsFromOverridingConfig(towers);
    for (const auto& pair : random) {
        const bool fixed =
            std::any_of(pairs.begin(), pairs.end(), [&pair](const auto& f) { return f.Slot == pair.Slot; });
        if (!fixed) pairs.push_back(pair);
    }
    // Runs after the merge, so a fixed pair with an empty ID still keeps a random pig out of its
    // slot, and that slot stays without a pig.
    std::erase_if(pairs, [](const GameStates::PigSlotAndIdPair& pair) { return pair.ID.empty(); });
    if (roomIndex == 0 && m_services.Boosters != nullptr &&
        m_services.Boosters->IsAvailable(Saga::Booster::GoldenPig)) {
        pairs = GetUpdatedListWithForcedGoldenPig(std::move(pairs));
    }
    // Recorded before placement: the list holds the planned pairs, not the enforced pig that may
    // replace one. The next room's random draw receives it.
    m_pigsSpawnedInLevel.insert(m_pigsSpawnedInLevel.end(), pairs.begin(), pairs.end());
    Engine::GameObject* enforced =
        m_currentRun != nullptr ? m_currentRun->RequestPossibleEnforcedPigTemplate() : nullptr;
    gachaPlaced = DecideGacha(room, enforced);
    Commons::CoroutineHelper::RunCoroutine(
        PlacePigs(&room, room.SceneObject(), std::move(pairs), std::move(towers), enforced));
    // The routine has its own vector of tower records by now, so this must stay below the move
    // into PlacePigs.
    m_towerSlotRandomizer->Clear();
}

// Answers true at most once per run, because success sets the run's flag that the first check
// reads. It needs a difficulty spike level with an enforced pig, or the config's force setting.
// Missing tuning data counts as gachas enabled.
bool RandomizedLevelLoader::DecideGacha(Run::IRoom& room, Engine::GameObject* enforced) {
    const bool useGachas = m_services.Towers.Tuning == nullptr || m_services.Towers.Tuning->UseGachas;
    if (!useGachas || m_currentRun == nullptr || m_currentRun->HasSpawnedGachaInRun()) return false;
    const bool forced = m_config->ForceSpawnPremiumGacha;
    if (!((m_currentLevelDefinition->m_difficultySpikeFlag && enforced != nullptr) || forced)) return false;
    const float draw = m_services.GachaDraw ? m_services.GachaDraw() : Engine::Random::Range(0.0f, 1.0f);
    // Unforced, a draw of 0.2 passes and 0.21 fails, about one in five. Forced, the limit is 1.0,
    // which no draw in [0, 1] exceeds, so only a completed level still refuses.
    if (draw > (forced ? 1.0f : 0.2f) || m_config->HasCompletedLevel) return false;
    room.SetUseGachaGiftPacket(true);
    m_currentRun->SetHasSpawnedGachaInRun(true);
    return true;
}

// Takes its lists by value because it outlives the call that started it. The room is a raw
// pointer, so its scene object is checked before each pig.
Engine::Routine RandomizedLevelLoader::PlacePigs(Run::IRoom* room, Engine::Ref<Engine::GameObject> roomObject,
                                                 std::vector<GameStates::PigSlotAndIdPair> pairs,
                                                 std::vector<TowerSpawnData> towers,
                                                 Engine::Ref<Engine::GameObject> enforced) {
    // A room that had no scene object to begin with must not be taken for a destroyed one, so the
    // check is switched off for it.
    const bool watchRoom = roomObject.Get() != nullptr;
    // The weak pointer lives in the routine's own frame and can be tested after the loader is
    // gone. Each yield is followed by this test before any member is touched.
    std::weak_ptr<const bool> alive = m_alive;
    co_yield nullptr;
    if (alive.expired()) co_return;
    // Counts the slot pairs alone. With 4 pairs and 2 tower pigs this reports 4, while the
    // completed event reports 6 if all are placed.
    Send(PigConstructionStartedEventArgs{static_cast<int32_t>(pairs.size())});
    // Shared by both loops through a reference: the first pig that the enforced one may replace
    // clears it, so at most one is swapped.
    bool replace = enforced.Get() != nullptr;
    PigCounts counts;
    for (const GameStates::PigSlotAndIdPair& pair : pairs) {
        if (watchRoom && roomObject.Get() == nullptr) break;
        if (pair.Slot != nullptr) {
            try {
                InstantiatePig(pair.ID, *room, enforced.Get(), pair.Slot->Transform(), counts, replace, nullptr,
                               nullptr);
            } catch (const std::exception& error) {
                Engine::Debug::LogException(error);
            }
        }
        co_yield Engine::WaitForSeconds(0.1f);
        if (alive.expired()) co_return;
    }
    for (const TowerSpawnData& record : towers) {
        if (record.Data == nullptr || record.Transform == nullptr) continue;
        for (const PigData& fixed : record.Data->m_pigsData) {
            if (watchRoom && roomObject.Get() == nullptr) break;
            // A copy, so the boss GUID and health set below do not leak into the tower's shared
            // data.
            PigData data = fixed;
            if (m_services.Bosses != nullptr && m_services.Bosses->IsBossPig(data.m_GUID)) {
                try {
                    data.m_GUID = m_services.Bosses->GetGuidForActiveBoss();
                } catch (const std::exception& error) {
                    Engine::Debug::LogException(error);
                }
                if (m_currentLevelDefinition->m_bossHasHealthOverride) {
                    data.m_healthOverride = m_currentLevelDefinition->m_bossHealthOverride;
                }
            }
            Run::Tower* tower = record.Transform->GameObject()->GetComponentInChildren<Run::Tower>(true);
            Engine::Transform* parent = tower != nullptr ? tower->Transform() : record.Transform;
            try {
                InstantiatePig(data.m_GUID, *room, enforced.Get(), parent, counts, replace, tower, &data);
            } catch (const std::exception& error) {
                Engine::Debug::LogException(error);
            }
            co_yield Engine::WaitForSeconds(0.1f);
            if (alive.expired()) co_return;
        }
    }
    // Also reached when the room disappeared and the loops broke off, so whoever polls
    // ContentSpawned does not wait forever.
    Send(ConstructionCompletedEventArgs{counts.count, counts.count - counts.golden});
    m_contentSpawned = true;
}

// Errors pass to the caller's catch. The counters rise near the end, so a pig that fails before
// then is not counted.
Run::Pig* RandomizedLevelLoader::InstantiatePig(const std::string& guid, Run::IRoom& room, Engine::GameObject* enforced,
                                                Engine::Transform* parent, PigCounts& counts, bool& replace,
                                                Run::Tower* tower, const PigData* pigData) {
    Engine::GameObject* prefab = PigUtil::LoadPigPrefab(guid);
    if (replace && enforced != nullptr && prefab != nullptr) {
        auto* loaded = prefab->GetComponent<Run::Pig>();
        auto* wanted = enforced->GetComponent<Run::Pig>();
        // The enforced pig takes the place of a Grubling at least as large as itself. For a
        // smaller one the loaded prefab stays and the swap remains open for later pigs.
        if (loaded != nullptr && wanted != nullptr && loaded->m_pigSize >= wanted->m_pigSize &&
            loaded->GetPigType() == Run::PigType::Grubling) {
            prefab = enforced;
            replace = false;
        }
    }
    Run::Pig* pig = PigUtil::InstantiatePig(prefab, parent, pigData);
    PigUtil::SetOverrideHealthOnPig(pig, pigData);
    // A connected position at FarAwayDistance or beyond means no link. Slot pigs come without pig
    // data and skip this too.
    if (pigData != nullptr && pigData->m_connectedBlockPosition.Magnitude() < PigUtil::FarAwayDistance) {
        if (auto* quantum = pig->GetComponent<Run::QuantumPig>()) {
            Run::Tower* linkTower = tower != nullptr ? tower : parent->GameObject()->GetComponentInParent<Run::Tower>();
            // The room's TNT boxes: the blocks in its TNT slots.
            std::vector<Run::RoomItem*> roomTnt;
            if (room.Transform() != nullptr) {
                for (TNTSlot* slot : room.Transform()->GameObject()->GetComponentsInChildren<TNTSlot>(false)) {
                    auto* box = slot->GameObject()->GetComponentInChildren<Run::Block>(false);
                    if (box != nullptr && box->GetComponent<Run::TNTBlock>() != nullptr) roomTnt.push_back(box);
                }
            }
            if (linkTower != nullptr) {
                quantum->CreateLinkedObjectComponent(
                    BlockUtil::GetClosedLinkedObject(pigData->m_connectedBlockPosition, roomTnt, *linkTower));
            }
        }
    }
    pig->Init(&room);
    room.AddPig(pig);
    const bool golden = pig->GetPigType() == Run::PigType::Golden;
    if (m_runProgress != nullptr) {
        m_runProgress->AddPigNameInRun(pig->GameObject()->Name());
        if (golden) m_runProgress->IncrementGoldenPigsSpawned();
    }
    ++counts.count;
    if (golden) ++counts.golden;
    // Running totals that include this pig: a normal, a golden and a normal pig send 1 and 1, 2
    // and 1, then 3 and 2.
    Send(PigSpawnedEventArgs{pig, counts.count, counts.count - counts.golden});
    return pig;
}

}  // namespace Brask::Tezra::Level
