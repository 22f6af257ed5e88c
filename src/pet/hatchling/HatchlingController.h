#pragma once
// The client's model of the player's pet bird. It keeps the pet record the game server sent last,
// derives the pet's state from it and the server clock, gives the score multiplier the pet adds
// to runs (scaled by a running hatchling fever), keeps the last known level and state in the
// device preferences for the offline status, remembers which dead pets the player has watched
// die, and wraps the pet's game-server operations so that every successful answer is stored
// before the returned task completes. Food amounts go to the food controller.
//
// One for the application. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "backend/ports/pet/PetSessionData.h"
#include "flock/ports/pet/HatchlingScoreMultiplier.h"
#include "game/deck/ports/pet/HatchlingScoreMultiplier.h"
#include "pet/HatchlingProvider.h"
#include "server/client/rest/PetServices.h"
#include "server/model/hatchlings/HatchlingRequests.h"
#include "ui/ports/hatchlings/HatchlingFever.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Events {
class IEventFetcher;
}
namespace Brask::Tezra::GameServer::Common::Models::Events {
class HatchlingFeverEventConfiguration;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Payment {
struct OnConsumedBackendProductEventArgs;
}

namespace Brask::Tezra::Hatchling {

class FoodController;

struct HatchlingControllerServices {
    // Taken at each call: the pet's game-server service and the running live events.
    std::function<std::shared_ptr<Online::IHatchlingService>()> HatchlingService;
    std::function<std::shared_ptr<Events::IEventFetcher>()> Events;
    std::shared_ptr<GameStates::IEventManager> EventManager;
    // The tuning's pet configuration group, read when an egg is named.
    std::function<std::string()> HatchlingConfig;
    // The cards of the selected deck the player owns.
    std::function<int32_t()> FlockSize;
};

class HatchlingController final : public std::enable_shared_from_this<HatchlingController>,
                                  public Pet::IHatchlingSessionData,
                                  public Pet::IHatchlingStatusSource,
                                  public Hatchlings::IHatchlingScoreMultiplierProvider,
                                  public Hatchlings::IHatchlingController,
                                  public Hatchlings::IHatchlingFeverEvents,
                                  public Hatchlings::IHatchlingFeverQuery,
                                  public Hatchlings::IHatchlingProvider,
                                  public Hatchlings::IHatchlingLevelProvider {
public:
    using Interfaces = std::tuple<Pet::IHatchlingSessionData, Pet::IHatchlingStatusSource,
                                  Hatchlings::IHatchlingScoreMultiplierProvider, Hatchlings::IHatchlingController,
                                  Hatchlings::IHatchlingFeverEvents, Hatchlings::IHatchlingFeverQuery,
                                  Hatchlings::IHatchlingProvider, Hatchlings::IHatchlingLevelProvider>;
    using Record = GameServer::Common::Models::Hatchlings::PlayerHatchlingResponse;
    using State = GameServer::Common::Models::Hatchlings::HatchlingState;
    using Status = GameServer::Common::Http::Hatchlings::HatchlingStatusResponse;

    // A null food controller is refused (ArgumentNullException naming "foodController"). Switches
    // the food controller's visual updates on and starts hearing consumed server products.
    HatchlingController(std::shared_ptr<Commons::ServerTime::IServerTime> time,
                        std::shared_ptr<FoodController> foodController, HatchlingControllerServices services);
    ~HatchlingController() override;

    // Local queries.
    std::optional<Record> PlayerHatchling() override { return m_playerHatchling; }
    // A record is stored and its stored state is a living one.
    bool HasHatchling() override;
    // The record's level; -1 without a record or for a dead pet.
    int32_t HatchlingLevel() const;
    int32_t GetLocalPlayerHatchlingLevel() const override { return HatchlingLevel(); }
    // The state at server time now; also stored as "LastHatchlingState".
    State GetHatchlingState();
    // The pet's own multiplier now, without the fever; 0 without a record.
    int32_t GetRawHatchlingScoreMultiplier();
    // Raw times the fever; 0 without a record.
    int32_t HatchlingScoreMultiplier() override;
    int32_t GetBonusScoreMultiplier() override { return FeverMultiplier(); }
    int32_t HatchlingFeverMultiplier() override { return FeverMultiplier(); }
    bool IsGettingFeverMultiplier() override;
    // What the current level adds over the previous one, fever included; 1 without a record.
    int32_t GetScoreMultiplierDelta() override;
    int32_t GetFlockSize() override;
    // For display; offline it comes from the device preferences.
    Status GetPlayerHatchlingStatus();
    std::optional<Runtime::DateTime> GetHatchlingDyingTime() const;
    bool CanFeedHatchling() const;
    bool HasPlayerSeenHatchlingDeath(int32_t hatchlingId);
    void SetPlayerHasSeenHatchlingDeath(int32_t hatchlingId);
    int32_t PlayerFood() const;
    std::shared_ptr<FoodController> Food() const { return m_foodController; }

    int32_t LastHatchlingLevel() const;
    void SetLastHatchlingLevel(int32_t level);
    // Unknown for a stored number that names no state.
    State LastHatchlingState() const;
    void SetLastHatchlingState(State state);

    // Record updates; each sends HatchlingScoreMultiplierUpdatedEvent.
    void UpdatePlayerHatchling(const std::optional<Record>& hatchling) override;
    void UpdateOnFeed(const GameServer::Common::Http::Hatchlings::FeedHatchlingResponse& response);
    void UpdateOnFinishSpawning(const GameServer::Common::Http::Hatchlings::FinishSpawnHatchlingResponse& response);
    void UpdateOnLevelUp(const GameServer::Common::Http::Hatchlings::LevelUpHatchlingResponse& response);

    // Server operations: the answer is handed on unchanged, a successful one stored first.
    Online::RestTask<Record> GetPlayerHatchling(bool triggeredByUser);
    Online::RestTask<int32_t> GetHatchlingFood();
    Online::RestTask<Status> GetPlayerHatchlingStatus(Runtime::Guid playerId);
    Runtime::Task<Online::HttpResponse<Status>> GetPlayerHatchlingStatusAsync(std::string playerId) override;
    Online::RestTask<Record> StartHatching(const std::string& name);
    Online::RestTask<GameServer::Common::Http::Hatchlings::FinishSpawnHatchlingResponse> FinishHatching(int32_t id,
                                                                                                        bool speedup);
    Online::RestTask<GameServer::Common::Http::Hatchlings::FeedHatchlingResponse> Feed(int32_t id);
    Online::RestTask<GameServer::Common::Http::Hatchlings::LevelUpHatchlingResponse> LevelUp(int32_t id, int32_t level,
                                                                                             bool speedup);
    // The server's token for one gem food purchase.
    Online::RestTask<std::string> RequestHatchlingFoodPurchase();

private:
    int32_t FeverMultiplier();
    std::shared_ptr<Online::IHatchlingService> Service() const;
    void OnConsumedBackendProduct(const Payment::OnConsumedBackendProductEventArgs& args);

    std::shared_ptr<Commons::ServerTime::IServerTime> m_time;
    std::shared_ptr<FoodController> m_foodController;
    HatchlingControllerServices m_services;
    std::optional<Record> m_playerHatchling;
    uint64_t m_consumedHandler = 0;
};

// Helpers over pet records and statuses.
class HatchlingExtensions final {
public:
    // 0 for no status, else its multiplier times the fever.
    static int32_t GetScoreMultiplier(const std::optional<HatchlingController::Status>& response,
                                      Events::IEventFetcher* events);
    // The gem price of skipping the feedings still missing on the level; never below 0.
    static int32_t GetLevelUpCost(const HatchlingController::Record& response);
    // The first running hatchling fever's multiplier, rounded half to even; 1 while none runs.
    static int32_t GetHatchlingFeverMultiplier(Events::IEventFetcher* events);
    static int32_t GetHatchlingFeverMultiplier(
        const GameServer::Common::Models::Events::HatchlingFeverEventConfiguration& configuration);
};

// The level table's multipliers (level n at index n - 1).
class HatchlingScoreMultiplierProvider final {
public:
    using Levels = std::vector<GameServer::Common::Models::Configs::HatchlingLevel>;
    // The entry of the level, clamped into the table; 0 for an empty table.
    static int32_t GetScoreMultiplier(int32_t hatchlingLevel, const Levels& levels);
    // What the level adds over the previous one, times the fever; 0 below level 1 and past the table.
    static int32_t GetDifferenceFromPreviousLevel(int32_t hatchlingLevel, int32_t feverEventMultiplier,
                                                  const Levels& levels);
};

}  // namespace Brask::Tezra::Hatchling
