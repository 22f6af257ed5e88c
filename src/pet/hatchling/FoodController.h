#pragma once
// The player's pet food: the amount the player holds, the day's list of free food the game server
// hands out per source (runs, gachas, events), which of it a feature may still give away,
// claiming handed-out entries, and buying food for gems. The list is hidden while the last
// exchange with the server about it failed, so no feature gives away daily food it cannot claim.
//
// One for the application. Main thread only; server answers are stored before the returned task
// completes, so a caller that waits on it sees the new state. The request key and the purchase
// token of a purchase are run-time values that are never logged.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "backend/ports/pet/PetSessionData.h"
#include "game/ports/pet/RunPackPetServices.h"
#include "pet/HatchlingAdapter.h"
#include "pet/HatchlingFood.h"
#include "rewards/ports/pet/GachaFoodDrop.h"
#include "rewards/ports/pet/HatchlingAdapter.h"
#include "server/client/rest/PetServices.h"

namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Platform {
class IInternetChecker;
}

namespace Brask::Tezra::Hatchling {

struct FoodControllerServices {
    // Taken at each call: the pet's game-server service.
    std::function<std::shared_ptr<Online::IHatchlingService>()> HatchlingService;
    std::shared_ptr<GameStates::IEventManager> EventManager;
    // The tuning's daily-food group, read at each request.
    std::function<std::string()> FoodGroup;
    // The login session's request key, read when a purchase is signed.
    std::function<std::string()> RequestKey;
};

class FoodController final : public std::enable_shared_from_this<FoodController>,
                             public Pet::IFoodController,
                             public IFoodClaims,
                             public Pet::IHatchlingFood,
                             public Pet::IHatchlingRunFood,
                             public Pet::IRunFoodController,
                             public IFoodProvider,
                             public IGachaFoodDrop {
public:
    using Interfaces = std::tuple<Pet::IFoodController, IFoodClaims, Pet::IHatchlingFood, Pet::IHatchlingRunFood,
                                  Pet::IRunFoodController, IFoodProvider, IGachaFoodDrop>;
    using ClaimResponse = GameServer::Common::Http::Hatchlings::ClaimDailyFoodResponse;
    using BuyResponse = GameServer::Common::Http::Hatchlings::BuyHatchlingFoodResponse;
    using Conversion = GameServer::Common::Models::Hatchlings::HatchlingFoodConversion;

    // A null checker is refused (ArgumentNullException naming "internetConnectionChecker").
    FoodController(std::shared_ptr<Platform::IInternetChecker> internetConnectionChecker,
                   FoodControllerServices services);

    // The amount last set; -1 until the first arrives.
    int32_t PlayerFood() const override { return m_playerFood; }
    int32_t GetCurrentFood() override { return m_playerFood; }
    // When the amount changes, visual updates are on and not disabled for this call, sends
    // UpdateFoodVisually(old, new) first, then stores the amount.
    void UpdatePlayerFood(int32_t food, bool disableVisualUpdate) override;
    bool UpdateFoodVisuallyEnabled() const { return m_updateFoodVisuallyEnabled; }
    void SetUpdateFoodVisuallyEnabled(bool enabled) { m_updateFoodVisuallyEnabled = enabled; }

    // Stores the list and counts the server as reached.
    void UpdateDailyFood(const std::optional<DailyFoodList>& dailyFood) override;
    // The stored list while the last exchange succeeded, else none.
    std::optional<DailyFoodList> DailyFood() const override;
    std::optional<DailyFoodList> DailyFood() override { return std::as_const(*this).DailyFood(); }
    std::optional<Runtime::DateTime> DailyFoodDate() override;
    bool IsFoodGiveawayDisabled() const override;

    // Fetches the day's list: stored on success, hidden on failure.
    Online::RestTask<DailyFoodList> FetchDailyFoodList();
    Runtime::Task<void> GetDailyFoodList() override;
    // Asks the checker (2 seconds) whether the server is reachable; the answer gates the list.
    Runtime::Task<void> CheckInternetConnection() override;

    // The first unclaimed entry of the source, or none.
    std::optional<FoodEntry> GetFoodBySource(FoodSource source) const override;
    std::optional<FoodEntry> GetFoodEntry(FoodSource source) override { return GetFoodBySource(source); }
    // Every unclaimed entry of the source in list order.
    std::vector<FoodEntry> GetAllFoodBySource(FoodSource source) const override;
    // Unclaimed entries in list order until their amounts reach `requestedAmount` (the sum may fall
    // short); none and 0 for a request below 1 or without a list.
    std::vector<FoodEntry> GetFoodBySource(FoodSource source, int32_t requestedAmount,
                                           int32_t& returnedAmount) override;
    // Over all entries of the source, claimed or not.
    int32_t GetTodayTotalFoodAmountBySource(FoodSource source) const;
    // Over the unclaimed entries of the source.
    int32_t GetTodayAvailableFoodAmountBySource(FoodSource source) const;

    // Claims entries: on success the answer's list replaces the stored one and its food becomes
    // the player's; on failure the list is hidden.
    Online::RestTask<ClaimResponse> ClaimFood(std::vector<Runtime::Guid> ids);
    Online::RestTask<ClaimResponse> ClaimFood(Runtime::Guid id) { return ClaimFood(std::vector<Runtime::Guid>{id}); }
    // The same through the task-based call; a failed call changes nothing and answers false.
    Runtime::Task<bool> TryClaimFoodAsync(std::vector<Runtime::Guid> ids) override;
    Runtime::Task<bool> TryClaimFoodAsync(Runtime::Guid id) {
        return TryClaimFoodAsync(std::vector<Runtime::Guid>{id});
    }

    // Buys the conversion's food for its gems with the server's purchase token: signed with the
    // request key and the token; `gems` is the balance before the purchase. On success the
    // answer's food becomes the player's; on failure (a key that cannot sign counts) the list is
    // hidden and the failed answer is returned.
    Online::RestTask<BuyResponse> BuyHatchlingFood(const Conversion& conversion, int32_t gems,
                                                   const std::string& purchaseToken);

private:
    GameServer::Common::Http::Hatchlings::HatchlingPlayerData PlayerData() const;
    std::shared_ptr<Online::IHatchlingService> Service() const;

    std::shared_ptr<Platform::IInternetChecker> m_internetConnectionChecker;
    FoodControllerServices m_services;
    bool m_isConnectedToInternet = false;
    std::optional<DailyFoodList> m_dailyFood;
    bool m_updateFoodVisuallyEnabled = false;
    int32_t m_playerFood = -1;
};

}  // namespace Brask::Tezra::Hatchling
