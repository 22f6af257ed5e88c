#pragma once
// Where the backend session controller hands the pet's session data: the player's hatchling of
// the refresh answer, and the pet food and daily food of the launch answer. The hatchling
// subsystem implements them; until it does, stand-ins answer
// (backend/session/BackendSessionStandIns.h).

#include <cstdint>
#include <optional>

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
    virtual ~IFoodController() = default;
    virtual void UpdatePlayerFood(int32_t food, bool updateVisuals) = 0;
    virtual void UpdateDailyFood(
        const std::optional<GameServer::Common::Http::Hatchlings::HatchlingDailyFoodResponse>& dailyFood) = 0;
};

}  // namespace Brask::Tezra::Pet
