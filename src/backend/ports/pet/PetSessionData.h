#pragma once
// Where the backend session controller hands the pet's session data: the player's hatchling of
// the refresh answer, and the pet food and daily food of the launch answer. The hatchling
// subsystem implements them (its hatchling and food controllers).

#include <cstdint>
#include <optional>

#include <string>
#include <vector>

#include "runtime/tasks/Task.h"
#include "server/client/http/HttpErrors.h"
#include "server/model/hatchlings/HatchlingRequests.h"
#include "server/model/hatchlings/PlayerHatchlingResponse.h"

namespace Brask::Tezra::Pet {

class IHatchlingSessionData {
public:
    virtual ~IHatchlingSessionData() = default;
    virtual void UpdatePlayerHatchling(
        const std::optional<GameServer::Common::Models::Hatchlings::PlayerHatchlingResponse>& hatchling) = 0;
};

class IFoodController {
public:
    using DailyFoodList = GameServer::Common::Http::Hatchlings::HatchlingDailyFoodResponse;
    using FoodEntry = GameServer::Common::Models::Hatchlings::HatchlingDailyFoodEntry;
    using FoodSource = GameServer::Common::Models::Hatchlings::HatchlingFoodSource;

    virtual ~IFoodController() = default;
    // The food bar animates to the new amount unless `disableVisualUpdate`.
    virtual void UpdatePlayerFood(int32_t food, bool disableVisualUpdate) = 0;
    virtual void UpdateDailyFood(const std::optional<DailyFoodList>& dailyFood) = 0;
    // Today's daily food list, or nothing.
    virtual std::optional<DailyFoodList> DailyFood() const = 0;
    // Every unclaimed entry of the source in list order; empty without a daily list.
    virtual std::vector<FoodEntry> GetAllFoodBySource(FoodSource source) const = 0;
    // The first unclaimed entry of the source, or nothing (also without a daily list).
    virtual std::optional<FoodEntry> GetFoodBySource(FoodSource source) const = 0;
};

// The hatchling controller's read of another player's pet status, as the backend cache fetches it.
class IHatchlingStatusSource {
public:
    virtual ~IHatchlingStatusSource() = default;
    virtual Runtime::Task<Online::HttpResponse<GameServer::Common::Http::Hatchlings::HatchlingStatusResponse>>
    GetPlayerHatchlingStatusAsync(std::string playerId) = 0;
};

}  // namespace Brask::Tezra::Pet
