/*
 * Caches what the game server says about pet food: the player's amount, the day's list and a flag
 * that gates the list. Queries read the list through DailyFood(), so clearing the flag hides it
 * everywhere without dropping it, and setting the flag shows the same list again. Requests capture
 * the controller weakly: if it is destroyed before the answer arrives, nothing is stored, but the
 * caller still gets the answer. That needs the controller to be owned by a shared_ptr, or the weak
 * pointer is empty from the start.
 */
#include "pet/hatchling/FoodController.h"

#include "bootstrap/commons/async/BraskTaskExtensions.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "platform/connectivity/InternetChecker.h"
#include "rewards/ports/profile/InfoBarEvents.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Hatchling {

namespace Http = GameServer::Common::Http::Hatchlings;

namespace {

// Wraps a local failure in an already completed task, so the caller handles it through the same
// response type as a failure from the server.
template <class T>
Online::RestTask<T> Failed(std::string message) {
    Online::HttpResponse<T> response;
    Online::DetailedErrorResponse error;
    error.message = std::move(message);
    response.Error = std::move(error);
    return BraskTask<Online::HttpResponse<T>>::FromResult(std::move(response));
}

}  // namespace

FoodController::FoodController(std::shared_ptr<Platform::IInternetChecker> internetConnectionChecker,
                               FoodControllerServices services)
    : m_internetConnectionChecker(std::move(internetConnectionChecker)), m_services(std::move(services)) {
    if (!m_internetConnectionChecker) throw Runtime::ArgumentNullException("internetConnectionChecker");
}

// Fetch, claim and purchase through RestTask are plain functions, so this exception reaches their
// caller directly and not through the returned task.
std::shared_ptr<Online::IHatchlingService> FoodController::Service() const {
    auto service = m_services.HatchlingService ? m_services.HatchlingService() : nullptr;
    if (!service) throw Runtime::InvalidOperationException("The hatchling service is not available.");
    return service;
}

Http::HatchlingPlayerData FoodController::PlayerData() const {
    Http::HatchlingPlayerData data;
    data.DailyFoodGroup = m_services.FoodGroup ? m_services.FoodGroup() : std::string("default");
    return data;
}

// Going from 30 to 45 sends {30, 45} while PlayerFood() still answers 30. Suppressing the event
// never suppresses the store, so the next event starts from the right old amount.
void FoodController::UpdatePlayerFood(int32_t food, bool disableVisualUpdate) {
    // Listeners of the event still read the old amount.
    if (food != m_playerFood && m_updateFoodVisuallyEnabled && !disableVisualUpdate && m_services.EventManager)
        m_services.EventManager->Send(Profile::UpdateFoodVisually{m_playerFood, food});
    m_playerFood = food;
}

// An empty optional also counts as a successful exchange; DailyFood() then answers none because
// there is no list, not because it is hidden.
void FoodController::UpdateDailyFood(const std::optional<DailyFoodList>& dailyFood) {
    m_dailyFood = dailyFood;
    m_isConnectedToInternet = true;
}

std::optional<FoodController::DailyFoodList> FoodController::DailyFood() const {
    if (!m_isConnectedToInternet) return std::nullopt;
    return m_dailyFood;
}

std::optional<Runtime::DateTime> FoodController::DailyFoodDate() {
    const auto daily = DailyFood();
    if (!daily) return std::nullopt;
    return daily->Date;
}

bool FoodController::IsFoodGiveawayDisabled() const {
    const auto daily = DailyFood();
    return daily && daily->DisableFoodGiveaway;
}

Online::RestTask<FoodController::DailyFoodList> FoodController::FetchDailyFoodList() {
    std::weak_ptr<FoodController> weak = weak_from_this();
    return Service()->GetDailyFoodList(PlayerData())->ContinueWith([weak](const Online::RestTask<DailyFoodList>& task) {
        if (auto self = weak.lock()) {
            if (task->Result().IsSuccessful()) self->UpdateDailyFood(task->Result().Response);
            else self->m_isConnectedToInternet = false;
        }
        return task->Result();
    });
}

// The response is dropped here, so a caller learns of a failed answer only by finding DailyFood()
// empty.
Runtime::Task<void> FoodController::GetDailyFoodList() { co_await BraskTaskExtensions::ToTask(FetchDailyFoodList()); }

Runtime::Task<void> FoodController::CheckInternetConnection() {
    // The local copy keeps the checker alive during the wait even if the controller is destroyed
    // meanwhile.
    auto checker = m_internetConnectionChecker;
    std::weak_ptr<FoodController> weak = weak_from_this();
    const bool connected = co_await checker->IsConnectedAsync(2.0f);
    // A positive answer shows the last stored list again without fetching it, so the list can be
    // older than the check.
    if (auto self = weak.lock()) self->m_isConnectedToInternet = connected;
}

std::optional<FoodController::FoodEntry> FoodController::GetFoodBySource(FoodSource source) const {
    const auto daily = DailyFood();
    if (!daily) return std::nullopt;
    for (const FoodEntry& entry : daily->Entries)
        if (entry.Source == source && !entry.Claimed) return entry;
    return std::nullopt;
}

std::vector<FoodController::FoodEntry> FoodController::GetAllFoodBySource(FoodSource source) const {
    std::vector<FoodEntry> found;
    const auto daily = DailyFood();
    if (!daily) return found;
    for (const FoodEntry& entry : daily->Entries)
        if (entry.Source == source && !entry.Claimed) found.push_back(entry);
    return found;
}

// Entries are taken whole, so the sum can exceed the request. With unclaimed amounts 3, 4 and 5
// and a request for 5, the first gives 3, the second brings it to 7 and the loop stops, returning
// two entries and 7. Nothing is marked as claimed, so the same call repeated gives the same
// entries.
std::vector<FoodController::FoodEntry> FoodController::GetFoodBySource(FoodSource source, int32_t requestedAmount,
                                                                       int32_t& returnedAmount) {
    returnedAmount = 0;
    std::vector<FoodEntry> taken;
    if (requestedAmount < 1) return taken;
    for (const FoodEntry& entry : GetAllFoodBySource(source)) {
        if (returnedAmount >= requestedAmount) break;
        taken.push_back(entry);
        returnedAmount += entry.Amount;
    }
    return taken;
}

int32_t FoodController::GetTodayTotalFoodAmountBySource(FoodSource source) const {
    int32_t total = 0;
    const auto daily = DailyFood();
    if (!daily) return total;
    for (const FoodEntry& entry : daily->Entries)
        if (entry.Source == source) total += entry.Amount;
    return total;
}

// With one claimed entry of 3 and one unclaimed of 4, this answers 4 and the total above answers
// 7. Both answer 0 while the list is hidden.
int32_t FoodController::GetTodayAvailableFoodAmountBySource(FoodSource source) const {
    int32_t total = 0;
    for (const FoodEntry& entry : GetAllFoodBySource(source)) total += entry.Amount;
    return total;
}

Online::RestTask<FoodController::ClaimResponse> FoodController::ClaimFood(std::vector<Runtime::Guid> ids) {
    std::weak_ptr<FoodController> weak = weak_from_this();
    return Service()
        ->ClaimFood(std::move(ids), PlayerData())
        ->ContinueWith([weak](const Online::RestTask<ClaimResponse>& task) {
            if (auto self = weak.lock()) {
                const auto& answer = task->Result();
                if (answer.IsSuccessful()) {
                    // The new list is stored before UpdatePlayerFood sends its event, so a
                    // listener sees the new list beside the old amount. If an earlier failure had
                    // hidden the list, it stays hidden until the flag is set below.
                    self->m_dailyFood = answer.Response.DailyFood;
                    self->UpdatePlayerFood(answer.Response.UpdatedPlayerFood, false);
                    self->m_isConnectedToInternet = true;
                } else {
                    self->m_isConnectedToInternet = false;
                }
            }
            return task->Result();
        });
}

Runtime::Task<bool> FoodController::TryClaimFoodAsync(std::vector<Runtime::Guid> ids) {
    // Held in a local so the service outlives the wait.
    auto service = Service();
    std::weak_ptr<FoodController> weak = weak_from_this();
    const auto answer = co_await service->ClaimFoodAsync(std::move(ids), PlayerData());
    if (!answer.IsSuccessful()) co_return false;
    if (auto self = weak.lock()) {
        self->m_dailyFood = answer.Response.DailyFood;
        self->UpdatePlayerFood(answer.Response.UpdatedPlayerFood, false);
        self->m_isConnectedToInternet = true;
    }
    // True means the server accepted the claim, even if the controller was gone by then and stored
    // nothing.
    co_return true;
}

Online::RestTask<FoodController::BuyResponse> FoodController::BuyHatchlingFood(const Conversion& conversion,
                                                                               int32_t gems,
                                                                               const std::string& purchaseToken) {
    // Fetched before signing, so a missing service throws before the request key is read.
    auto service = Service();
    Http::BuyHatchlingFoodRequest request;
    try {
        request.Create(1, conversion.Food, conversion.Cost, gems, m_services.RequestKey ? m_services.RequestKey() : "",
                       purchaseToken);
    } catch (const Runtime::FormatException&) {
        // Neither the key nor the token goes into the message.
        m_isConnectedToInternet = false;
        return Failed<BuyResponse>("The food purchase could not be signed.");
    }
    std::weak_ptr<FoodController> weak = weak_from_this();
    // A successful purchase updates only the amount: it carries no daily list and leaves the flag
    // alone, so a hidden list stays hidden.
    return service->BuyHatchlingFood(request)->ContinueWith([weak](const Online::RestTask<BuyResponse>& task) {
        if (auto self = weak.lock()) {
            if (task->Result().IsSuccessful())
                self->UpdatePlayerFood(task->Result().Response.UpdatedHatchlingFood, false);
            else self->m_isConnectedToInternet = false;
        }
        return task->Result();
    });
}

}  // namespace Brask::Tezra::Hatchling
