/*
 * Holds the player's pet record and answers questions about it from that record and the server
 * clock. Server operations run through one helper that writes a successful answer into the record
 * or the food controller before the caller's task completes. Each record update also copies level
 * and state to the device preferences and announces a multiplier change. Score queries multiply
 * the pet's own value by the fever, which is looked up afresh at each call. Consumed store
 * products arrive as events and can change the food amount without a request from here.
 */
#include "pet/hatchling/HatchlingController.h"

#include <algorithm>
#include <limits>

#include "backend/partners/ports/MilestoneEvents.h"
#include "bootstrap/commons/async/BraskTaskExtensions.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/PlayerPrefs.h"
#include "pet/hatchling/FoodController.h"
#include "pet/hatchling/HatchlingPreferences.h"
#include "rewards/ports/events/EventServices.h"
#include "runtime/Exception.h"
#include "runtime/Numeric.h"
#include "server/model/events/EventConfigurations.h"
#include "server/model/hatchlings/HatchlingStateHelper.h"
#include "server/model/rewards/RewardType.h"
#include "store/billing/ServerProducts.h"

namespace Brask::Tezra::Hatchling {

namespace Http = GameServer::Common::Http::Hatchlings;
using GameServer::Common::Models::Hatchlings::HatchlingStateHelper;
using State = HatchlingController::State;

namespace {

// Relies on the order of the enum: everything from Hungry to Dying counts as living, so a state
// added between them becomes living too.
bool IsLiving(State state) { return state >= State::Hungry && state <= State::Dying; }

// Stores a successful answer through `store` before the returned task completes.
template <class T, class F>
Online::RestTask<T> StoreOnSuccess(const Online::RestTask<T>& task, std::weak_ptr<HatchlingController> weak, F store) {
    // The weak pointer lets the controller go away while a request is running: the answer is then
    // handed on without being stored. A failed answer also passes through and leaves the record as
    // it was.
    return task->ContinueWith([weak, store](const Online::RestTask<T>& done) {
        if (auto self = weak.lock(); self && done->Result().IsSuccessful()) store(*self, done->Result().Response);
        return done->Result();
    });
}

}  // namespace

HatchlingController::HatchlingController(std::shared_ptr<Commons::ServerTime::IServerTime> time,
                                         std::shared_ptr<FoodController> foodController,
                                         HatchlingControllerServices services)
    : m_time(std::move(time)), m_foodController(std::move(foodController)), m_services(std::move(services)) {
    // Checked before the handler is registered. A constructor that throws gets no destructor call,
    // so a later check would leave a handler pointing at a dead object.
    if (!m_foodController) throw Runtime::ArgumentNullException("foodController");
    m_foodController->SetUpdateFoodVisuallyEnabled(true);
    if (m_services.EventManager)
        m_consumedHandler = m_services.EventManager->RegisterHandler<Payment::OnConsumedBackendProductEventArgs>(
            [this](const Payment::OnConsumedBackendProductEventArgs& args) { OnConsumedBackendProduct(args); });
}

HatchlingController::~HatchlingController() {
    // The application keeps the controller to its end; a shorter-lived one (tests) stops hearing.
    if (m_services.EventManager)
        m_services.EventManager->RemoveHandler<Payment::OnConsumedBackendProductEventArgs>(m_consumedHandler);
}

// Fetched anew for each operation. A missing service throws at the call itself in the operations
// that return a RestTask, so their callers get an exception and not a failed answer.
std::shared_ptr<Online::IHatchlingService> HatchlingController::Service() const {
    auto service = m_services.HatchlingService ? m_services.HatchlingService() : nullptr;
    if (!service) throw Runtime::InvalidOperationException("The hatchling service is not available.");
    return service;
}

// Reads the state the server sent with the record, not the one derived from the clock, so it can
// differ from GetHatchlingState() once time has moved on.
bool HatchlingController::HasHatchling() { return m_playerHatchling && IsLiving(m_playerHatchling->State); }

int32_t HatchlingController::HatchlingLevel() const {
    if (!m_playerHatchling || m_playerHatchling->State == State::Dead) return -1;
    return m_playerHatchling->Level;
}

// The clock is read even without a record, for which the helper gets a null pointer. The result
// overwrites the last known state, so this query is not free of side effects.
State HatchlingController::GetHatchlingState() {
    const State state =
        HatchlingStateHelper::GetHatchlingState(m_playerHatchling ? &*m_playerHatchling : nullptr, m_time->Now());
    SetLastHatchlingState(state);
    return state;
}

int32_t HatchlingController::GetRawHatchlingScoreMultiplier() {
    if (!m_playerHatchling) return 0;
    return HatchlingStateHelper::GetHatchlingScoreMultiplier(&*m_playerHatchling, m_time->Now());
}

// The local shared pointer keeps the event fetcher alive while the helper uses it as a raw
// pointer. No fetcher gives 1, which leaves scores unchanged.
int32_t HatchlingController::FeverMultiplier() {
    auto events = m_services.Events ? m_services.Events() : nullptr;
    return HatchlingExtensions::GetHatchlingFeverMultiplier(events.get());
}

// A raw multiplier of 10 under a fever of 2 gives 20.
int32_t HatchlingController::HatchlingScoreMultiplier() {
    if (!m_playerHatchling) return 0;
    return GetRawHatchlingScoreMultiplier() * FeverMultiplier();
}

// Both parts are needed: a fever of 3 over a pet that adds 0 still gives nothing.
bool HatchlingController::IsGettingFeverMultiplier() { return FeverMultiplier() > 1 && HatchlingScoreMultiplier() > 0; }

// A dead pet has level -1; both table lookups then clamp to the first entry and the delta is 0,
// unlike the 1 given without a record.
int32_t HatchlingController::GetScoreMultiplierDelta() {
    if (!m_playerHatchling) return 1;
    return HatchlingScoreMultiplierProvider::GetDifferenceFromPreviousLevel(HatchlingLevel(), FeverMultiplier(),
                                                                            m_playerHatchling->Config.HatchlingLevels);
}

int32_t HatchlingController::GetFlockSize() { return m_services.FlockSize ? m_services.FlockSize() : 0; }

HatchlingController::Status HatchlingController::GetPlayerHatchlingStatus() {
    Status status;
    // An id of -1 means no known pet. It stays so offline even if a record is held, and the
    // death-view methods ignore it.
    status.Id = -1;
    // This branch has to come before GetHatchlingState(), which would overwrite the stored state
    // with one worked out from an unsynced clock.
    if (!m_time->IsSyncedWithServer()) {
        // The living states depend on the clock, so offline they read as unknown.
        const State stored = LastHatchlingState();
        status.State = IsLiving(stored) ? State::Unknown : stored;
        status.Level = LastHatchlingLevel();
        return status;
    }
    if (!m_playerHatchling) {
        status.State = State::None;
        return status;
    }
    const Record& record = *m_playerHatchling;
    status.Id = record.Id;
    status.Level = record.Level;
    status.State = GetHatchlingState();
    status.ScoreMultiplier = GetRawHatchlingScoreMultiplier();
    // Despite its name, TimeTillNextStateChange holds a moment, not a span. Hungry and Sad both
    // give the start of the grace period.
    switch (status.State) {
        case State::Hatching:
            status.TimeTillNextStateChange = record.DazozEndTime;
            break;
        case State::Hungry:
        case State::Sad:
            status.TimeTillNextStateChange = record.GracePeriodStartTime;
            break;
        case State::Fed:
            status.TimeTillNextStateChange = record.FeedAgainTime;
            break;
        case State::Dying:
            status.TimeTillNextStateChange = record.DeathTime;
            break;
        case State::Hatchable:
        case State::Dead:
            // No timed change lies ahead in these states, so the latest possible moment stands for
            // "not by itself".
            status.TimeTillNextStateChange = Runtime::DateTime::MaxValue();
            break;
        default:
            break;
    }
    return status;
}

// Gives the start of the grace period, not DeathTime, which the status reports only once the pet
// is Dying.
std::optional<Runtime::DateTime> HatchlingController::GetHatchlingDyingTime() const {
    if (!m_playerHatchling) return std::nullopt;
    return m_playerHatchling->GracePeriodStartTime;
}

// Holding exactly the needed amount is enough: 3 food feeds a pet that needs 3. The pet's state is
// not looked at, so callers that care check it themselves.
bool HatchlingController::CanFeedHatchling() const {
    return m_playerHatchling && m_foodController->PlayerFood() >= m_playerHatchling->FoodNeeded;
}

int32_t HatchlingController::PlayerFood() const { return m_foodController->PlayerFood(); }

bool HatchlingController::HasPlayerSeenHatchlingDeath(int32_t hatchlingId) {
    // Without a pet there is no death left to show, so the answer is "seen".
    if (hatchlingId == -1) return true;
    const std::string text = Engine::PlayerPrefs::GetString(HATCHLING_DEATH_VIEWS);
    if (text.empty()) return false;
    const auto ids = ParseDeathViews(text);
    if (!ids) {
        // Not a list this client wrote: start it afresh.
        Engine::PlayerPrefs::DeleteKey(HATCHLING_DEATH_VIEWS);
        Engine::PlayerPrefs::Save();
        return false;
    }
    return std::find(ids->begin(), ids->end(), hatchlingId) != ids->end();
}

// Appends to the stored text instead of replacing it, so deaths of earlier pets stay marked.
// Saving at once keeps the mark if the application ends soon after.
void HatchlingController::SetPlayerHasSeenHatchlingDeath(int32_t hatchlingId) {
    if (hatchlingId == -1) return;
    Engine::PlayerPrefs::SetString(HATCHLING_DEATH_VIEWS,
                                   AppendDeathView(Engine::PlayerPrefs::GetString(HATCHLING_DEATH_VIEWS), hatchlingId));
    Engine::PlayerPrefs::Save();
}

// Gives level 1 on a device where no level was ever stored.
int32_t HatchlingController::LastHatchlingLevel() const { return Engine::PlayerPrefs::GetInt(LAST_HATCHLING_LEVEL, 1); }
void HatchlingController::SetLastHatchlingLevel(int32_t level) {
    Engine::PlayerPrefs::SetInt(LAST_HATCHLING_LEVEL, level);
}
State HatchlingController::LastHatchlingState() const {
    return StoredHatchlingState(Engine::PlayerPrefs::GetInt(LAST_HATCHLING_STATE, 0));
}
void HatchlingController::SetLastHatchlingState(State state) {
    Engine::PlayerPrefs::SetInt(LAST_HATCHLING_STATE, static_cast<int32_t>(state));
}

// The single place where the record changes. Clearing it leaves the last level and state in the
// preferences, so the offline status still describes the previous pet. The event goes out last, so
// a handler that asks for the multiplier gets the new record's value, and it is sent for a cleared
// record too.
void HatchlingController::UpdatePlayerHatchling(const std::optional<Record>& hatchling) {
    m_playerHatchling = hatchling;
    if (m_playerHatchling) {
        SetLastHatchlingLevel(m_playerHatchling->Level);
        SetLastHatchlingState(m_playerHatchling->State);
    }
    if (m_services.EventManager) m_services.EventManager->Send(HatchlingScoreMultiplierUpdatedEvent{});
}

// The record goes first, so the multiplier event is sent before the food amount changes; a handler
// of that event should not count on the new food.
void HatchlingController::UpdateOnFeed(const Http::FeedHatchlingResponse& response) {
    UpdatePlayerHatchling(response.Hatchling);
    m_foodController->UpdatePlayerFood(response.UpdatedHatchlingFood, false);
}

void HatchlingController::UpdateOnFinishSpawning(const Http::FinishSpawnHatchlingResponse& response) {
    UpdatePlayerHatchling(response.Hatchling);
    m_foodController->UpdatePlayerFood(response.PlayerHatchlingFood, false);
}

void HatchlingController::UpdateOnLevelUp(const Http::LevelUpHatchlingResponse& response) {
    UpdatePlayerHatchling(response.Hatchling);
}

// The controller has to be owned by a shared_ptr for this. Otherwise weak_from_this() is empty and
// answers are handed on but never stored.
Online::RestTask<HatchlingController::Record> HatchlingController::GetPlayerHatchling(bool triggeredByUser) {
    return StoreOnSuccess(Service()->GetPlayerHatchling(triggeredByUser), weak_from_this(),
                          [](HatchlingController& self, const Record& record) { self.UpdatePlayerHatchling(record); });
}

// Only the food amount changes here; the record stays and no multiplier event is sent.
Online::RestTask<int32_t> HatchlingController::GetHatchlingFood() {
    return StoreOnSuccess(Service()->GetHatchlingFood(), weak_from_this(), [](HatchlingController& self, int32_t food) {
        self.m_foodController->UpdatePlayerFood(food, false);
    });
}

// The status may belong to any player, so it is handed on and never stored as the local pet.
Online::RestTask<HatchlingController::Status> HatchlingController::GetPlayerHatchlingStatus(Runtime::Guid playerId) {
    return Service()->GetPlayerHatchlingStatus(playerId);
}

// The id is taken by value because the coroutine still needs it after the caller's string may be
// gone.
Runtime::Task<Online::HttpResponse<HatchlingController::Status>> HatchlingController::GetPlayerHatchlingStatusAsync(
    std::string playerId) {
    Runtime::Guid id;
    // A malformed id becomes an error answer without reaching the service, so callers handle it
    // like a failed request.
    if (!Runtime::Guid::TryParse(playerId, id)) {
        Online::HttpResponse<Status> refused;
        Online::DetailedErrorResponse error;
        error.message = "The player id \"" + playerId + "\" is not a valid id.";
        refused.Error = std::move(error);
        co_return refused;
    }
    co_return co_await BraskTaskExtensions::ToTask(GetPlayerHatchlingStatus(id));
}

Online::RestTask<HatchlingController::Record> HatchlingController::StartHatching(const std::string& name) {
    // Read at the moment of hatching, so the current tuning decides; "default" is sent when no
    // source was supplied.
    const std::string config = m_services.HatchlingConfig ? m_services.HatchlingConfig() : std::string("default");
    return StoreOnSuccess(Service()->StartHatching(name, config), weak_from_this(),
                          [](HatchlingController& self, const Record& record) { self.UpdatePlayerHatchling(record); });
}

// The answer carries both the new record and the food amount, and both are stored.
Online::RestTask<Http::FinishSpawnHatchlingResponse> HatchlingController::FinishHatching(int32_t id, bool speedup) {
    return StoreOnSuccess(Service()->FinishHatching(id, speedup), weak_from_this(),
                          [](HatchlingController& self, const Http::FinishSpawnHatchlingResponse& response) {
                              self.UpdateOnFinishSpawning(response);
                          });
}

Online::RestTask<Http::FeedHatchlingResponse> HatchlingController::Feed(int32_t id) {
    return StoreOnSuccess(
        Service()->Feed(id), weak_from_this(),
        [](HatchlingController& self, const Http::FeedHatchlingResponse& response) { self.UpdateOnFeed(response); });
}

Online::RestTask<Http::LevelUpHatchlingResponse> HatchlingController::LevelUp(int32_t id, int32_t level, bool speedup) {
    return StoreOnSuccess(Service()->LevelUp(id, level, speedup), weak_from_this(),
                          [](HatchlingController& self, const Http::LevelUpHatchlingResponse& response) {
                              self.UpdatePlayerHatchling(response.Hatchling);
                          });
}

Online::RestTask<std::string> HatchlingController::RequestHatchlingFoodPurchase() {
    return Service()->RequestHatchlingPurchase();
}

// The rewards only decide whether food was part of the product. With food rewards of 5 and 10 the
// sum is 15, but the amount passed on is the one in the server's response, not 15 added to the
// local count.
void HatchlingController::OnConsumedBackendProduct(const Payment::OnConsumedBackendProductEventArgs& args) {
    const auto& product = args.Response.ConsumedProduct;
    if (!product || !product->Rewards) return;
    // Summed in 64 bits so that several large quantities cannot overflow.
    int64_t food = 0;
    for (const auto& reward : *product->Rewards)
        if (reward.Type == GameServer::Common::Models::Rewards::RewardType::Food) food += reward.Quantity;
    if (food > 0) m_foodController->UpdatePlayerFood(args.Response.UpdateHatchlingFood, false);
}

int32_t HatchlingExtensions::GetScoreMultiplier(const std::optional<HatchlingController::Status>& response,
                                                Events::IEventFetcher* events) {
    if (!response) return 0;
    return response->ScoreMultiplier * GetHatchlingFeverMultiplier(events);
}

// At 10 gems per meal with 5 feedings required and 2 done, the price is 10 * 3 = 30. More feedings
// than required would make it negative and end at 0; a product too large for the return type ends
// at its maximum instead of wrapping.
int32_t HatchlingExtensions::GetLevelUpCost(const HatchlingController::Record& response) {
    const int64_t missing =
        static_cast<int64_t>(response.TotalFeedCountForLevel) - static_cast<int64_t>(response.TimesFedForLevel);
    const int64_t cost = static_cast<int64_t>(response.Config.GemCostPerMeal) * missing;
    return static_cast<int32_t>(std::clamp<int64_t>(cost, 0, std::numeric_limits<int32_t>::max()));
}

int32_t HatchlingExtensions::GetHatchlingFeverMultiplier(Events::IEventFetcher* events) {
    using Fever = GameServer::Common::Models::Events::HatchlingFeverEventConfiguration;
    if (!events) return 1;
    const auto running = events->GetRunningEvents<Fever>();
    // Only the first running fever counts; several at once are not multiplied together.
    if (running.empty() || !running.front()) return 1;
    std::shared_ptr<Fever> config;
    try {
        if (!running.front()->TryGetConfiguration(*running.front(), config) || !config) return 1;
    } catch (const Runtime::Exception&) {
        // A configuration that cannot be read raises nothing.
        return 1;
    }
    return GetHatchlingFeverMultiplier(*config);
}

int32_t HatchlingExtensions::GetHatchlingFeverMultiplier(
    const GameServer::Common::Models::Events::HatchlingFeverEventConfiguration& configuration) {
    // Ties go to the even number: 2.5 becomes 2 and 3.5 becomes 4. A setting of 0.5 becomes 0 and
    // wipes out the pet's multiplier. The clamp precedes the cast because converting an
    // out-of-range double to an integer is undefined.
    const double rounded = Runtime::RoundToEven(static_cast<double>(configuration.ScoreMultiplier));
    return static_cast<int32_t>(std::clamp(rounded, static_cast<double>(std::numeric_limits<int32_t>::min()),
                                           static_cast<double>(std::numeric_limits<int32_t>::max())));
}

// With three levels, level 5 gives index 4, clamped to 2, and level 0 gives the first entry. The
// subtraction is done in 64 bits so that the lowest level value cannot overflow.
int32_t HatchlingScoreMultiplierProvider::GetScoreMultiplier(int32_t hatchlingLevel, const Levels& levels) {
    if (levels.empty()) return 0;
    const int64_t index =
        std::clamp<int64_t>(static_cast<int64_t>(hatchlingLevel) - 1, 0, static_cast<int64_t>(levels.size()) - 1);
    return levels[static_cast<size_t>(index)].ScoreMultiplier;
}

int32_t HatchlingScoreMultiplierProvider::GetDifferenceFromPreviousLevel(int32_t hatchlingLevel,
                                                                         int32_t feverEventMultiplier,
                                                                         const Levels& levels) {
    // Level 1 has no predecessor. Without this case level 0 would clamp to the same entry and the
    // difference would be 0. With multipliers 10, 15 and 25 and a fever of 2, level 1 gives 20,
    // level 3 gives 2 * (25 - 15) = 20, and level 4 gives 0.
    if (hatchlingLevel == 1) return feverEventMultiplier * GetScoreMultiplier(1, levels);
    return feverEventMultiplier *
           (GetScoreMultiplier(hatchlingLevel, levels) - GetScoreMultiplier(hatchlingLevel - 1, levels));
}

}  // namespace Brask::Tezra::Hatchling
