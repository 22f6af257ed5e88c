#pragma once
// The run's gift packs: when a room activates (until a pack is collected in the run) it may place
// a food pack for the pet or a gacha gift pack on one of the room's pickup slots, and it tells the
// run when a gift spawned, a pack was collected and which food came with it. The run makes it at
// set-up and calls RemoveHandlers when it tears down, which destroys every pack still placed.
// RunPackIdentifiers maps a pack identifier to its reward type.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/scene/Ref.h"
#include "game/run/IRunPackHandler.h"
#include "player/sections/game/run/RunType.h"

namespace Brask::Frameworks::Assets {
class IAssetLoader;
}
namespace Brask::Tezra::Player {
class IGameDataProvider;
}
namespace Brask::Tezra::Pet {
class IHatchlingRunFood;
class IRunFoodController;
}  // namespace Brask::Tezra::Pet
namespace Brask::Tezra::GameStates {
struct GameRoomEventArgs;
}

namespace Brask::Tezra::Run {

class Pickup;
class PickupSlot;
struct StartRunInfo;

class RunPackIdentifiers {
public:
    static constexpr const char* FoodPack = "FoodPack";
    static constexpr const char* GachaGiftPack = "GachaGiftPack";
    static constexpr const char* FoodPackTemplate = "FoodGiftPack";
    static constexpr const char* GachaGiftPackTemplate = "SuperGachaGiftPack";

    // The reward type's value: 27 (Food) or 14 (PremiumGacha); ArgumentOutOfRangeException
    // ("giftId") for any other identifier.
    static int32_t PackIdToRewardType(const std::string& giftId);
};

class RunPackHandler final : public IRunPackHandler {
public:
    RunPackHandler(std::shared_ptr<Pet::IHatchlingRunFood> hatchlingController,
                   std::shared_ptr<Player::IGameDataProvider> gameDataProvider,
                   std::shared_ptr<Pet::IRunFoodController> foodController,
                   std::shared_ptr<GameStates::IEventManager> eventManager,
                   std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> assetLoader);
    ~RunPackHandler() override;

    Runtime::EventSource<>& GiftSpawned() override { return m_giftSpawned; }
    Runtime::EventSource<const std::string&>& PackCollected() override { return m_packCollected; }
    Runtime::EventSource<const PetFoodEntry&>& FoodCollected() override { return m_foodCollected; }
    void RegisterHandlers() override;
    void RemoveHandlers() override;

    // The weighted draw of a room index over `rooms` rooms (weights 100, 70, 49, ...), for a draw
    // in [0, sum of weights].
    static int32_t WeightedRoomIndex(int32_t rooms, float draw);
    int32_t IndexForRoomToSpawnPackIn() const noexcept { return m_indexForRoomToSpawnPackIn; }
    const std::optional<PetFoodEntry>& Food() const noexcept { return m_food; }
    bool PackAlreadyCollected() const noexcept { return m_packAlreadyCollected; }
    // The pickups placed and not yet collected.
    std::vector<Pickup*> PlacedPacks() const;

private:
    void OnRoomEvent(const GameStates::GameRoomEventArgs& args);
    bool ShouldSpawnFood(const StartRunInfo& info);
    bool ShouldSpawnGacha(const StartRunInfo& info, bool roomUsesGacha) const;
    void SpawnPack(PickupSlot& slot, const std::string& templateName, const std::string& packId);
    void OnPackCollected(Pickup* pickup);

    std::shared_ptr<Pet::IHatchlingRunFood> m_hatchlingController;
    std::shared_ptr<Player::IGameDataProvider> m_gameDataProvider;
    std::shared_ptr<Pet::IRunFoodController> m_foodController;
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader> m_assetLoader;
    std::vector<std::pair<Engine::Ref<Pickup>, std::string>> m_packMap;
    std::optional<PetFoodEntry> m_food;
    bool m_packAlreadyCollected = false;
    int32_t m_indexForRoomToSpawnPackIn = 0;
    GameStates::EventHandlerKey m_roomKey = 0;
    bool m_registered = false;
    Runtime::Event<> m_giftSpawned;
    Runtime::Event<const std::string&> m_packCollected;
    Runtime::Event<const PetFoodEntry&> m_foodCollected;
    // The no-op handlers the two events start with.
    Runtime::Connection m_packCollectedNoop;
    Runtime::Connection m_foodCollectedNoop;
};

}  // namespace Brask::Tezra::Run
