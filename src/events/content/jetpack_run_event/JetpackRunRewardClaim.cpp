/*
 * Both public calls pass through ClaimOneAtATimeAsync, which waits for the semaphore and then runs
 * ClaimNowAsync. That sends the food of the first record the controller lists, then goes through
 * the ended ones, where tickets may be converted too. Food is subtracted after the server call has
 * succeeded and converted tickets are cleared after the reward is given out, so a failure on the
 * way leaves the count for a later claim.
 */
#include "events/content/jetpack_run_event/JetpackRunRewardClaim.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/Debug.h"
#include "events/content/event_tickets/ConvertEventTickets.h"
#include "events/core/controller/EventController.h"
#include "events/core/controller/EventDataComponents.h"
#include "player/controller/PlayerDataController.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "server/client/gateway/EventClients.h"
#include "server/model/events/LeaderboardEventConfigurations.h"

namespace Brask::Tezra::Events::JetpackRunEvent {

namespace {

using ::Brask::Tezra::GameServer::Common::Models::Events::EventType;
using ::Brask::Tezra::GameServer::Common::Models::Events::JetpackRunEventConfiguration;

// Frees the claim's slot however the claim ends.
class JetpackRunRewardClaimSlot {
public:
    // Does not wait itself: the caller must already hold the slot, or the release would let a
    // second claim in.
    explicit JetpackRunRewardClaimSlot(Runtime::AsyncSemaphore& semaphore) : m_semaphore(semaphore) {}
    ~JetpackRunRewardClaimSlot() { m_semaphore.Release(); }
    // A copy would release the same slot twice.
    JetpackRunRewardClaimSlot(const JetpackRunRewardClaimSlot&) = delete;
    JetpackRunRewardClaimSlot& operator=(const JetpackRunRewardClaimSlot&) = delete;

private:
    Runtime::AsyncSemaphore& m_semaphore;
};

}  // namespace

JetpackRunRewardClaim::JetpackRunRewardClaim(
    std::shared_ptr<EventController> eventController, ClientGetter client,
    std::shared_ptr<Player::IPlayerDataStorageController> dataController,
    std::shared_ptr<EventTickets::IConvertEventTicketsPresenterFactory> conversions)
    : m_eventController(std::move(eventController)),
      m_client(std::move(client)),
      m_dataController(std::move(dataController)),
      m_conversions(std::move(conversions)) {
    // The one dependency that is required; the other three may be null and are checked where they
    // are used.
    if (!m_dataController) throw Runtime::ArgumentNullException("m_dataController");
}

Runtime::Task<void> JetpackRunRewardClaim::ClaimRewardsAsync(bool shouldConvertTickets) {
    return ClaimOneAtATimeAsync(shouldConvertTickets);
}

Runtime::Task<void> JetpackRunRewardClaim::ClaimFoodAsync() { return ClaimOneAtATimeAsync(false); }

Runtime::Task<void> JetpackRunRewardClaim::ClaimOneAtATimeAsync(bool shouldConvertTickets) {
    // The claim stays alive while it runs; nothing it owns refers back to the frame.
    std::shared_ptr<JetpackRunRewardClaim> self = shared_from_this();
    co_await self->m_oneAtATime.WaitAsync();
    // Made only after the wait has succeeded, so there is always a slot to give back. Declared
    // after self, it is destroyed first, while the semaphore inside the claim is still alive.
    JetpackRunRewardClaimSlot slot(self->m_oneAtATime);
    co_await self->ClaimNowAsync(shouldConvertTickets);
}

Runtime::Task<void> JetpackRunRewardClaim::ClaimNowAsync(bool shouldConvertTickets) {
    if (!m_eventController) co_return;
    bool handled = false;
    {
        auto records = m_eventController->GetEventDataComponents<JetpackRunEventData>(EventType::JetpackRun);
        if (!records.empty()) {
            auto first = records.begin();
            // Food only: tickets are converted just for the ended records below.
            co_await ClaimFoodOfAsync(first->first, first->second);
            handled = true;
        }
    }
    auto ended = m_eventController
                     ->GetEndedOrInGracePeriodEventDataComponents<JetpackRunEventData, JetpackRunEventConfiguration>(
                         EventType::JetpackRun);
    for (const auto& [eventId, eventData] : ended) {
        co_await ClaimFoodOfAsync(eventId, eventData);
        if (shouldConvertTickets) {
            co_await ConvertTicketsAsync(eventData);
            // A record whose tickets could not be converted keeps them and stays.
            if (eventData->Tickets() == 0) m_eventController->UpdateDeletionDate<JetpackRunEventData>(eventId);
        }
        handled = true;
    }
    // A record counts as handled even if its food call failed, so this save still happens.
    if (handled) m_dataController->SaveToLocalStorage();
}

// Holds the record by shared pointer across the server call, so it stays alive whatever the
// controller does meanwhile.
Runtime::Task<void> JetpackRunRewardClaim::ClaimFoodOfAsync(Runtime::Guid eventId,
                                                            std::shared_ptr<JetpackRunEventData> eventData) {
    // Fixed before the call, so that the same number is sent and subtracted. With 7 sent and 2
    // picked up meanwhile, 9 - 7 leaves 2; the result never goes below 0.
    const int32_t amount = eventData->FoodRewardAmount;
    if (amount < 1) co_return;
    std::shared_ptr<Gateway::Clients::IJetpackRunClient> client = m_client ? m_client() : nullptr;
    if (!client) co_return;
    try {
        co_await client->ClaimApplesAsync(Events::EventId{eventId}, amount);
    } catch (...) {
        // Sent again by the next claim.
        co_return;
    }
    // Only what was sent: pickups counted during the call stay for the next claim.
    eventData->FoodRewardAmount = std::max(0, eventData->FoodRewardAmount - amount);
}

Runtime::Task<void> JetpackRunRewardClaim::ConvertTicketsAsync(std::shared_ptr<JetpackRunEventData> eventData) {
    const int32_t tickets = eventData->Tickets();
    // With no replacement reward set, the tickets are dropped without one. The count of 0 also
    // lets the caller update the record's deletion date.
    if (!eventData->TicketReplacementRewardQuantity) {
        eventData->SetTickets(0);
        co_return;
    }
    if (tickets < 1) {
        // Nothing to convert (a conversion of 0 would fail the whole claim).
        eventData->SetTickets(0);
        co_return;
    }
    if (!m_conversions) {
        ::Engine::Debug::LogError("The jetpack run's " + std::to_string(tickets) +
                                  " leftover tickets are kept: nothing converts tickets here.");
        co_return;
    }
    GameServer::Common::Models::Rewards::RewardQuantity quantity = *eventData->TicketReplacementRewardQuantity;
    // Works on a local copy: a reward of 50 with 3 tickets becomes 150, and the record keeps 50
    // per ticket.
    quantity.Quantity *= tickets;
    std::shared_ptr<EventTickets::IConvertEventTicketsPresenter> presenter = m_conversions->Create(
        EventType::JetpackRun, quantity, GameServer::Common::Models::Rewards::RewardSource::JetpackRun, tickets);
    // If either call throws, the tickets keep their count and the failure ends the whole claim.
    co_await presenter->ShowAsync();
    co_await presenter->GiveOutRewardsAsync();
    // Converted once: a later claim must not hand the same tickets out again.
    eventData->SetTickets(0);
    // Saved at once, because a failure on a later record would skip the save at the end of
    // ClaimNowAsync.
    m_dataController->SaveToLocalStorage();
}

}  // namespace Brask::Tezra::Events::JetpackRunEvent
