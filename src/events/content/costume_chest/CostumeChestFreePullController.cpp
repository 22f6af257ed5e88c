/*
 * Decides from the server clock and the player's stored claim whether a costume chest event offers
 * a free pull, and records the claims. The stored section holds one claim date, one count and one
 * event id, shared by all events. MarkAsClaimed writes the date and count but not the id, which
 * GetNumberOfUsedPulls sets when it meets another event. GetClaim and RestoreClaim copy all three
 * out and back.
 */
#include "events/content/costume_chest/CostumeChestFreePullController.h"

#include <cmath>
#include <string>
#include <utility>

#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "engine/Debug.h"
#include "player/sections/events/core/EventsPersistentData.h"
#include "runtime/Exception.h"
#include "runtime/time/TimeSpan.h"
#include "server/model/events/CostumeEventConfigurations.h"

namespace Brask::Tezra::Events::CostumeChest {

using FreePullChestConfiguration = GameServer::Common::Models::Events::CostumeChestEventConfiguration;

CostumeChestFreePullController::CostumeChestFreePullController(
    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime, std::shared_ptr<DataProvider> costumeChestData)
    : m_serverTime(std::move(serverTime)), m_costumeChestData(std::move(costumeChestData)) {
    if (!m_serverTime) throw Runtime::ArgumentNullException("m_serverTime");
    if (!m_costumeChestData) throw Runtime::ArgumentNullException("costumeChestData");
}

// Fetched from the provider on each call and not kept, so callers work on the section it holds at
// that moment. The methods that read or write claims throw while there is none.
std::shared_ptr<PersistentCostumeChestData> CostumeChestFreePullController::Data() const {
    std::shared_ptr<PersistentCostumeChestData> data = m_costumeChestData->Value();
    if (!data) throw Runtime::InvalidOperationException("The player document has no costume chest section yet");
    return data;
}

Runtime::DateTime CostumeChestFreePullController::LastFreePullDate(
    const GameServer::Common::Models::Events::Event& event) {
    std::shared_ptr<FreePullChestConfiguration> configuration;
    // An event that is already typed carries its configuration; any other has it read through
    // TryGetConfiguration.
    if (const auto* typed =
            dynamic_cast<const GameServer::Common::Models::Events::TypedEvent<FreePullChestConfiguration>*>(&event)) {
        configuration = typed->Configuration();
    } else {
        event.TryGetConfiguration(event, configuration);
    }
    if (!configuration) {
        Engine::Debug::LogError("The costume chest event " + event.Id().ToString() +
                                " has no configuration; it offers no free pull after its start.");
        // With the start as the last date, HasFreePull is false as soon as the start has passed.
        return event.StartDate;
    }
    // Keeps the time of day: a start on 1 March at 10:00 with 3 days gives 4 March at 10:00, and
    // that moment itself still counts.
    return event.StartDate.AddDays(configuration->DailyFreeRollsCount);
}

bool CostumeChestFreePullController::HasFreePull(const GameServer::Common::Models::Events::Event& event) {
    const Runtime::DateTime now = m_serverTime->Now();
    if (now > LastFreePullDate(event)) return false;
    // Read after the date check, so an event past its days answers false even without a player
    // section.
    const Runtime::DateTime lastClaim = Data()->LastClaimDate;
    // Compares calendar days, not 24 hours: after a claim at 23:00, the next pull comes six hours
    // later, at 05:00.
    if (lastClaim.Year() == now.Year() && lastClaim.Month() == now.Month() && lastClaim.Day() == now.Day())
        return false;
    // A new day's pull comes at 05:00.
    return now.Hour() > 4;
}

bool CostumeChestFreePullController::IsGoingToHaveFreePullTomorrow(
    const GameServer::Common::Models::Events::Event& event) {
    // Looks only at the event's days, exactly 24 hours ahead; neither claims nor the 05:00 rule
    // play a part.
    return !(m_serverTime->Now().AddDays(1) > LastFreePullDate(event));
}

int32_t CostumeChestFreePullController::GetPullNumber(const GameServer::Common::Models::Events::Event& event) {
    const float days = static_cast<float>((m_serverTime->Now() - event.StartDate).TotalDays());
    // 1.5 days after the start gives 2, while exactly 24 hours still gives 1.
    return static_cast<int32_t>(std::ceil(days));
}

void CostumeChestFreePullController::MarkAsClaimed() {
    std::shared_ptr<PersistentCostumeChestData> data = Data();
    data->LastClaimDate = m_serverTime->Now();
    ++data->NumberOfClaims;
}

int32_t CostumeChestFreePullController::GetNumberOfUsedPulls(const GameServer::Common::Models::Events::Event& event) {
    std::shared_ptr<PersistentCostumeChestData> data = Data();
    const std::string eventId = event.Id().ToString();
    if (data->EventId && *data->EventId == eventId) return data->NumberOfClaims;
    data->EventId = eventId;
    data->NumberOfClaims = 0;
    return 0;
}

CostumeChestFreePullClaim CostumeChestFreePullController::GetClaim() {
    std::shared_ptr<PersistentCostumeChestData> data = Data();
    return {data->LastClaimDate, data->NumberOfClaims, data->EventId};
}

// Puts back a claim taken earlier with GetClaim, undoing a MarkAsClaimed in between. The three
// fields go together, since the count belongs to the recorded event.
void CostumeChestFreePullController::RestoreClaim(const CostumeChestFreePullClaim& claim) {
    std::shared_ptr<PersistentCostumeChestData> data = Data();
    data->LastClaimDate = claim.LastClaimDate;
    data->NumberOfClaims = claim.NumberOfClaims;
    data->EventId = claim.EventId;
}

}  // namespace Brask::Tezra::Events::CostumeChest
