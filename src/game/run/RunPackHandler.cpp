/*
 * Places gift packs in rooms and announces their collection. When a room activates and no pack has
 * been collected yet, OnRoomEvent picks a random pickup slot and tries food first, then a gacha
 * pack. SpawnPack builds the chosen template at the slot and records the pickup with its pack id
 * in m_packMap. The pickup's callback leads to OnPackCollected, which looks up that id and raises
 * the collection events. RegisterHandlers must be called before any room event is heard, and
 * RemoveHandlers also destroys the packs still placed.
 */
#include "game/run/RunPackHandler.h"

#include <algorithm>

#include "commons/assets/Asset.h"
#include "commons/assets/IAssetLoader.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/birds/RunRecords.h"
#include "game/level/LevelDefinitions.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/orchestration/room/Pickup.h"
#include "game/ports/pet/RunPackPetServices.h"
#include "game/run/IRoom.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/sections/events/core/config/DailyChallengeConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Run {

namespace {

// Compared with TotalLevelNumber in ShouldSpawnFood; it has nothing to do with the equal number
// that PackIdToRewardType returns.
constexpr int32_t kNoFoodLevel = 14;

bool IsFoodRunType(RunType type) {
    switch (type) {
        case RunType::Normal:
        case RunType::SpellTutorial:
        case RunType::Boss:
        case RunType::Daily:
        case RunType::DailyBoss:
        case RunType::ScoreLevel:
        case RunType::DailyPro:
        case RunType::DailyProBoss:
            return true;
        // A run type added later gives no food until it is listed here. None, which RunTypeOf
        // returns for a missing level definition, also ends here.
        default:
            return false;
    }
}

bool IsDailyChallenge(RunType type) {
    return type == RunType::Daily || type == RunType::DailyBoss || type == RunType::DailyPro ||
           type == RunType::DailyProBoss;
}

RunType RunTypeOf(const StartRunInfo& info) {
    return info.LevelDefinition ? info.LevelDefinition->m_runType : RunType::None;
}

}  // namespace

// Knows just the two pack ids that OnRoomEvent hands to SpawnPack; a new pack needs a branch here
// or this throws.
int32_t RunPackIdentifiers::PackIdToRewardType(const std::string& giftId) {
    if (giftId == FoodPack) return 27;
    if (giftId == GachaGiftPack) return 14;
    throw Runtime::ArgumentOutOfRangeException("giftId", "Run pack identifier " + giftId + " not supported!");
}

RunPackHandler::RunPackHandler(std::shared_ptr<Pet::IHatchlingRunFood> hatchlingController,
                               std::shared_ptr<Player::IGameDataProvider> gameDataProvider,
                               std::shared_ptr<Pet::IRunFoodController> foodController,
                               std::shared_ptr<GameStates::IEventManager> eventManager,
                               std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> assetLoader)
    : m_hatchlingController(std::move(hatchlingController)),
      m_gameDataProvider(std::move(gameDataProvider)),
      m_foodController(std::move(foodController)),
      m_eventManager(std::move(eventManager)),
      m_assetLoader(std::move(assetLoader)) {
    // OnPackCollected raises these two events without asking HasSubscribers, unlike SpawnPack with
    // m_giftSpawned; the empty subscribers give each of them one from the start.
    m_packCollectedNoop = m_packCollected.Subscribe([](const std::string&) {});
    m_foodCollectedNoop = m_foodCollected.Subscribe([](const PetFoodEntry&) {});
}

RunPackHandler::~RunPackHandler() {
    if (m_registered && m_eventManager) m_eventManager->RemoveHandler<GameStates::GameRoomEventArgs>(m_roomKey);
}

void RunPackHandler::RegisterHandlers() {
    // A second call would overwrite m_roomKey, and the first registration could no longer be
    // removed.
    if (m_registered || !m_eventManager) return;
    m_roomKey = m_eventManager->RegisterHandler<GameStates::GameRoomEventArgs>(
        std::function<void(const GameStates::GameRoomEventArgs&)>(
            [this](const GameStates::GameRoomEventArgs& e) { OnRoomEvent(e); }));
    m_registered = true;
}

void RunPackHandler::RemoveHandlers() {
    if (m_registered && m_eventManager) m_eventManager->RemoveHandler<GameStates::GameRoomEventArgs>(m_roomKey);
    m_registered = false;
    // The map is emptied before the objects are destroyed, so PlacedPacks already returns nothing
    // while they go. Pickups that no longer resolve are skipped.
    for (auto& [pickup, id] : std::exchange(m_packMap, {})) {
        if (Pickup* placed = pickup.Get()) Engine::Object::Destroy(placed->GameObject());
    }
}

std::vector<Pickup*> RunPackHandler::PlacedPacks() const {
    std::vector<Pickup*> placed;
    for (const auto& [pickup, id] : m_packMap) {
        if (Pickup* live = pickup.Get()) placed.push_back(live);
    }
    return placed;
}

// Walks the running sum of weights that shrink by 0.7 per room until it reaches the draw. For
// three rooms the weights are 100, 70 and 49, so draws run from 0 to 219; a draw of 150 passes 100
// and stops at 170, giving index 1. The caller must sum the same series for its upper bound.
int32_t RunPackHandler::WeightedRoomIndex(int32_t rooms, float draw) {
    float running = 0.0f;
    float weight = 100.0f;
    for (int32_t index = 0; index < rooms; ++index) {
        running += weight;
        if (running >= draw) return index;
        weight *= 0.7f;
    }
    // Reached with no rooms, or when the draw lies above the final sum.
    return 0;
}

void RunPackHandler::OnRoomEvent(const GameStates::GameRoomEventArgs& args) {
    if (args.EventType != GameStates::GameRoomEventType::RoomActivated || m_packAlreadyCollected) return;
    if (args.Room == nullptr || !args.StartRunInfo) return;
    const StartRunInfo& info = *args.StartRunInfo;
    if (args.Room->RoomIndex() == 0) {
        const int32_t rooms = info.LevelDefinition ? info.LevelDefinition->NumRooms() : 0;
        float sum = 0.0f;
        float weight = 100.0f;
        for (int32_t index = 0; index < rooms; ++index, weight *= 0.7f) sum += weight;
        m_indexForRoomToSpawnPackIn = WeightedRoomIndex(rooms, Engine::Random::Range(0.0f, sum));
    }
    Engine::GameObject* root = args.Room->RootSceneObject();
    if (root == nullptr) return;
    auto slots = root->GetComponentsInChildren<PickupSlot>();
    if (slots.empty()) return;
    // The integer range must exclude its upper bound for this index to stay inside the list; the
    // empty list was turned away above.
    PickupSlot* slot = slots[static_cast<size_t>(Engine::Random::Range(0, static_cast<int32_t>(slots.size())))];
    // Food wins over gacha. The gacha check runs only when food is refused, which includes a
    // failed drop roll.
    if (ShouldSpawnFood(info)) {
        SpawnPack(*slot, RunPackIdentifiers::FoodPackTemplate, RunPackIdentifiers::FoodPack);
    } else if (ShouldSpawnGacha(info, args.Room->UseGachaGiftPacket())) {
        SpawnPack(*slot, RunPackIdentifiers::GachaGiftPackTemplate, RunPackIdentifiers::GachaGiftPack);
    }
}

bool RunPackHandler::ShouldSpawnFood(const StartRunInfo& info) {
    // Food drawn for an earlier room is kept and offered again without a new roll, and before the
    // level and run type checks below.
    if (m_food) return true;
    if (info.TotalLevelNumber == kNoFoodLevel) return false;
    if (!m_hatchlingController || m_hatchlingController->IsFoodGiveawayDisabled()) return false;
    if (!IsFoodRunType(RunTypeOf(info))) return false;
    auto tweak = m_gameDataProvider ? m_gameDataProvider->TweakData() : nullptr;
    const int32_t dropRate = tweak ? tweak->HatchlingRunsDropRate : 100;
    // With a rate of 30, rolls 0 to 29 pass and 30 to 99 fail. Missing tuning data means 100, so
    // each roll passes.
    if (Engine::Random::Range(0, 100) < dropRate && m_foodController) {
        m_food = m_foodController->GetFoodEntry(GameServer::Common::Models::Hatchlings::HatchlingFoodSource::Run);
    }
    // A passed roll can still end in no food, since the controller may return an empty entry.
    return m_food.has_value();
}

bool RunPackHandler::ShouldSpawnGacha(const StartRunInfo& info, bool roomUsesGacha) const {
    auto tweak = m_gameDataProvider ? m_gameDataProvider->TweakData() : nullptr;
    const bool useGachas = tweak ? tweak->UseGachas : true;
    if (!useGachas || !roomUsesGacha) return false;
    // Outside the daily challenge the tuning switch and the room's own flag are enough.
    if (!IsDailyChallenge(RunTypeOf(info))) return true;
    // The daily challenge's configuration, or its defaults (no chests).
    auto daily = m_gameDataProvider ? m_gameDataProvider->DailyChallengeConfiguration() : nullptr;
    return daily ? !daily->IsSpawnOfChestDisabled : !Events::DailyChallengeConfiguration().IsSpawnOfChestDisabled;
}

void RunPackHandler::SpawnPack(PickupSlot& slot, const std::string& templateName, const std::string& packId) {
    auto text = m_assetLoader ? m_assetLoader->Load<Brask::Frameworks::Assets::TextAsset>(templateName) : nullptr;
    // On this and the next early return nothing is added to m_packMap and no spawn is announced.
    if (!text) {
        Engine::Debug::LogError("[RunPackHandler] The pack template " + templateName + " could not be loaded");
        return;
    }
    Engine::GameObject* object = Engine::Templates::InstantiateText(text->Text(), templateName);
    if (object == nullptr) return;
    object->Transform()->SetPosition(slot.Transform()->Position());
    object->Transform()->SetRotation(slot.Transform()->Rotation());
    Pickup* pickup = object->GetComponent<Pickup>();
    // The template may come without a Pickup; one is added because collection is reported through
    // it.
    if (pickup == nullptr) pickup = object->AddComponent<Pickup>();
    pickup->SetIsFlying(slot.IsFlying());
    // The callback holds this, so the handler has to outlive the pickups it placed.
    pickup->OnCollected = [this](Pickup* collected) { OnPackCollected(collected); };
    m_packMap.emplace_back(pickup, packId);
    if (m_giftSpawned.HasSubscribers()) m_giftSpawned.Raise();
}

void RunPackHandler::OnPackCollected(Pickup* pickup) {
    // Set even for a pickup missing from the map; while it is set, OnRoomEvent places no further
    // pack.
    m_packAlreadyCollected = true;
    auto entry = std::find_if(m_packMap.begin(), m_packMap.end(),
                              [pickup](const auto& placed) { return placed.first.Get() == pickup; });
    if (entry == m_packMap.end()) return;
    // Copied because erasing the entry invalidates it. The entry goes before the events are
    // raised, so a subscriber calling PlacedPacks no longer sees the collected pack.
    const std::string packId = entry->second;
    m_packMap.erase(entry);
    m_packCollected.Raise(packId);
    if (m_food) m_foodCollected.Raise(*m_food);
}

}  // namespace Brask::Tezra::Run
