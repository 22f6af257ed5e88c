#include "pet/HatchlingAdapter.h"

#include "bootstrap/commons/time/IServerTime.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"

namespace Brask::Tezra::Hatchling {

HatchlingAdapter::HatchlingAdapter(HatchlingGetter hatchlingGetter, FoodGetter foodGetter,
                                   std::shared_ptr<Commons::ServerTime::IServerTime> serverTime)
    : m_hatchlingGetter(std::move(hatchlingGetter)),
      m_foodGetter(std::move(foodGetter)),
      m_serverTime(std::move(serverTime)) {}

Runtime::Task<void> HatchlingAdapter::Claim(FoodGetter foodGetter, std::vector<Runtime::Guid> ids,
                                            std::function<void(bool)> onDone) {
    bool success = false;
    try {
        auto food = foodGetter();
        if (!food) throw Runtime::InvalidOperationException("There is no food controller.");
        success = co_await food->TryClaimFoodAsync(std::move(ids));
    } catch (...) {
        success = false;
    }
    // A failure inside the callback is the fire-and-forget runner's to report.
    if (onDone) onDone(success);
}

void HatchlingAdapter::ClaimFoodsAsync(std::vector<Runtime::Guid> ids, std::function<void(bool)> onDone) {
    Runtime::Forget(Claim(m_foodGetter, std::move(ids), std::move(onDone)));
}

void HatchlingAdapter::ClaimFoodAsync(Runtime::Guid id, std::function<void(bool)> onDone) {
    ClaimFoodsAsync({id}, std::move(onDone));
}

Runtime::Task<void> HatchlingAdapter::CheckDailyFoodAsync(bool, bool overrideDateCheck) {
    auto hatchling = m_hatchlingGetter ? m_hatchlingGetter() : nullptr;
    if (!hatchling || !hatchling->HasHatchling()) co_return;
    auto food = m_foodGetter ? m_foodGetter() : nullptr;
    if (!food) co_return;
    const auto stored = food->DailyFoodDate();
    const bool stale = !stored || m_serverTime->Now().Date() > stored->Date();
    if (!stale && !overrideDateCheck) co_return;
    try {
        auto refresh = food->GetDailyFoodList();
        co_await refresh;
    } catch (...) {
        // The list is stored or marked unavailable by the food controller, and a refresh that
        // could not start leaves the stale list to the next check; this check is done.
    }
}

}  // namespace Brask::Tezra::Hatchling
