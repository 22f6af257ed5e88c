/*
 * Gathers a snapshot of the player's birds from several services, has the pick-your-flock helper
 * turn it into entries, and copies those into the caller's fields. The run context gates
 * everything: without one nothing is read or added. A missing optional service leaves its part of
 * the snapshot empty, and the helper supplies the defaults.
 */
#include "competitive/pick_your_flock/PickYourFlockAnalytics.h"

#include <utility>

#include "analytics/context/IAnalyticsContextService.h"
#include "bootstrap/ports/flock/FlockPowerCalculators.h"
#include "competitive/pick_your_flock/PickYourFlockAnalyticsHelper.h"
#include "player/controller/PlayerBirdQueries.h"
#include "player/sections/flock/cards/Card.h"
#include "player/sections/flock/cards/GameCardRepository.h"
#include "runtime/Exception.h"
#include "server/model/costumes/BirdId.h"

namespace Brask::Tezra::Competitive {

PickYourFlockRunAnalytics::PickYourFlockRunAnalytics(Services services) : m_services(std::move(services)) {
    // Checked up front because TryAddRunContextData dereferences it untested; the other services
    // are tested where they are used.
    if (!m_services.Contexts) throw Runtime::ArgumentNullException("contexts");
}

void PickYourFlockRunAnalytics::TryAddRunContextData(Analytics::AnalyticsFields& fields) const {
    std::shared_ptr<PickYourFlock::PickYourFlockAnalyticsRunContext> context;
    if (!m_services.Contexts->TryGetContext(context) || !context) return;

    PickYourFlock::PickYourFlockPlayerBirds player;
    std::shared_ptr<Flock::ITotalFlockPowerCalculator> calculator =
        m_services.FlockPower ? m_services.FlockPower->CreateTotalFlockPowerCalculator() : nullptr;
    // Powers need both the card list and a calculator. With either missing the map stays empty.
    if (m_services.Cards && calculator) {
        for (const auto& card : m_services.Cards->GetAllBirdCards()) {
            if (card)
                player.FlockPowerByBird[card->CardTemplateIdentifier()] =
                    calculator->Calculate(card->CardTemplateIdentifier());
        }
    }
    if (m_services.BirdIds) {
        for (const auto& bird : m_services.BirdIds->Get()) player.AllBirds.push_back(bird.Id);
    }
    // The lambda holds its own shared pointer. Without the service IsUnlocked stays an empty
    // function, which AddFlockData tests for.
    if (auto unlocked = m_services.UnlockedBirds) {
        player.IsUnlocked = [unlocked](const std::string& birdId) { return unlocked->UnlockedBird(birdId); };
    }

    PickYourFlock::AnalyticsDictionary data;
    PickYourFlock::PickYourFlockAnalyticsHelper::AddPickYourFlockData(data, player, context->PickedFlock,
                                                                      context->AvailableFlock);
    for (const auto& [key, value] : data) fields.Add(key, value);
}

}  // namespace Brask::Tezra::Competitive
