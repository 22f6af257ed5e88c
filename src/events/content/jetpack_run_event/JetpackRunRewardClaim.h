#pragma once
// The jetpack run's reward claim: sends the pet food its records counted to the game server and,
// when asked, turns the leftover tickets of events that have ended (or are in their grace
// period) into the event's replacement reward. The start screen, the event button and the
// online refresh all claim through one instance, which runs one claim at a time: a claim asked
// for while another runs waits for it and then finds the food already sent.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>

#include "backend/ports/events/JetpackRunFoodClaim.h"
#include "runtime/Guid.h"
#include "runtime/tasks/AsyncSemaphore.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Gateway::Clients {
class IJetpackRunClient;
}
namespace Brask::Tezra::Player {
class IPlayerDataStorageController;
}

namespace Brask::Tezra::Events {
class EventController;
class JetpackRunEventData;
}  // namespace Brask::Tezra::Events

namespace Brask::Tezra::Events::EventTickets {
class IConvertEventTicketsPresenterFactory;
}

namespace Brask::Tezra::Events::JetpackRunEvent {

class JetpackRunRewardClaim final : public IJetpackRunFoodClaim,
                                    public std::enable_shared_from_this<JetpackRunRewardClaim> {
public:
    // The game server's client is asked for at each claim (the gateway may replace it).
    using ClientGetter = std::function<std::shared_ptr<Gateway::Clients::IJetpackRunClient>()>;

    // ArgumentNullException "m_dataController" without the storage controller.
    JetpackRunRewardClaim(std::shared_ptr<EventController> eventController, ClientGetter client,
                          std::shared_ptr<Player::IPlayerDataStorageController> dataController,
                          std::shared_ptr<EventTickets::IConvertEventTicketsPresenterFactory> conversions);

    // Claims the food of every record, converting the tickets of ended events when asked; saves
    // when a record was handled. A failed food call is dropped (the count stays for the next
    // claim); any other failure ends the task with it, before the save.
    Runtime::Task<void> ClaimRewardsAsync(bool shouldConvertTickets);
    // Food only: the records keep their tickets and stay.
    Runtime::Task<void> ClaimFoodAsync() override;

private:
    Runtime::Task<void> ClaimOneAtATimeAsync(bool shouldConvertTickets);
    Runtime::Task<void> ClaimNowAsync(bool shouldConvertTickets);
    Runtime::Task<void> ClaimFoodOfAsync(Runtime::Guid eventId, std::shared_ptr<JetpackRunEventData> eventData);
    Runtime::Task<void> ConvertTicketsAsync(std::shared_ptr<JetpackRunEventData> eventData);

    std::shared_ptr<EventController> m_eventController;
    ClientGetter m_client;
    std::shared_ptr<Player::IPlayerDataStorageController> m_dataController;
    std::shared_ptr<EventTickets::IConvertEventTicketsPresenterFactory> m_conversions;
    Runtime::AsyncSemaphore m_oneAtATime{1};
};

}  // namespace Brask::Tezra::Events::JetpackRunEvent
