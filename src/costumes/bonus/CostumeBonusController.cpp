/*
 * Works out the score multiplier of a hat part, either from running live events or from its tier.
 * GetScoreMultiplier asks TryGetActiveEventsMultiplier first, which finds one matching event of
 * either kind and hands it to the calculator for that kind; when neither applies, the tier's
 * multiplier is used. The calculators answer with a bool plus an out value, where true means that
 * the event covers the part's set, not that the number is above 0. Results are not cached here, so
 * they follow the running events and owned evolutions at the moment of the call.
 */
#include "costumes/bonus/CostumeBonusController.h"

#include <algorithm>
#include <utility>

#include "costumes/evolution/EvolutionController.h"
#include "costumes/tiers/CostumeTierProvider.h"
#include "runtime/Exception.h"
#include "server/model/events/EventConfigurationRecords.h"
#include "server/model/events/EventConfigurations.h"
#include "server/model/events/GameplayEventConfigurations.h"
#include "server/model/events/IEventConfiguration.h"

namespace Brask::Tezra::Costumes {

namespace EventModels = GameServer::Common::Models::Events;
using GameServer::Common::Models::Costumes::CostumeEvolutionTier;

namespace {

// Matches the tier exactly: Upgraded with 0.1, 0.2 and 0.4 gives 0.2. A value outside the three
// tiers falls out of the switch and throws rather than being scored as some tier.
float ByEvolution(CostumeEvolutionTier tier, float basic, float upgraded, float final) {
    switch (tier) {
        case CostumeEvolutionTier::Basic:
            return basic;
        case CostumeEvolutionTier::Upgraded:
            return upgraded;
        case CostumeEvolutionTier::Final:
            return final;
    }
    throw Runtime::ArgumentOutOfRangeException("tier");
}

}  // namespace

GameplayToFEventMultiplierCalculator::GameplayToFEventMultiplierCalculator(
    std::shared_ptr<EvolutionController> evolution, std::shared_ptr<Events::IEventController> events)
    : m_evolution(std::move(evolution)), m_events(std::move(events)) {}

bool GameplayToFEventMultiplierCalculator::TryGetMultiplier(const CostumePartId& partId,
                                                            const Events::LiveEventPtr& event, float& multiplier) {
    // Cleared before the checks, so the caller reads 0 whenever the result is false.
    multiplier = 0.0f;
    if (!event || !event->Is<EventModels::ITOFCostumeEventConfiguration>()) return false;
    std::shared_ptr<EventModels::ITOFCostumeEventConfiguration> configuration =
        event->ToEvent<EventModels::ITOFCostumeEventConfiguration>().Configuration();
    if (!configuration || configuration->HatSetId() != partId.SetId) return false;

    // An evolution event has one multiplier per tier, so it is read through its own configuration
    // type; the other events that pass the checks above have a single one. The owned tier starts
    // at Basic, which is what counts when there is no evolution controller.
    if (event->Type == EventModels::EventType::GameplayTOFEvolutionEvent) {
        auto evolution = event->ToEvent<EventModels::GameplayTOFEvolutionEventConfiguration>().Configuration();
        CostumeEvolutionTier owned = CostumeEvolutionTier::Basic;
        if (m_evolution) m_evolution->TryGetOwnedEvolution(partId, owned);
        // A null evolution configuration counts as 0 but does not end the method: duplicate picks
        // can still add to it.
        multiplier = evolution
                         ? ByEvolution(owned, evolution->BasicTemporaryMultiplier,
                                       evolution->UpgradedTemporaryMultiplier, evolution->FinalTemporaryMultiplier)
                         : 0.0f;
    } else {
        multiplier = configuration->TemporaryMultiplier();
    }

    const auto& duplication = configuration->HatDuplicationInfo();
    // Duplicates count per bird, so a part without a bird id gets no bonus. With a temporary
    // multiplier of 0.5, 3 picks of the bird and a bonus of 0.1, the result is 0.5 + 3 * 0.1 =
    // 0.8.
    if (duplication && duplication->CanReceiveDuplicates && !partId.BirdId.empty() && m_events) {
        std::shared_ptr<Events::ITofCostumeEventData> data = m_events->GetTofCostumeEventData(*event);
        if (data) {
            auto& picks = data->PickCountData();
            // A lookup with find leaves the pick counts unchanged for a bird that has none.
            auto found = picks.find(partId.BirdId);
            if (found != picks.end())
                multiplier += static_cast<float>(found->second * duplication->DuplicationMultiplierBonus);
        }
    }
    // True even when the sum is 0, because the event does cover the set.
    return true;
}

EvolutionCostumeEventMultiplierCalculator::EvolutionCostumeEventMultiplierCalculator(
    std::shared_ptr<EvolutionController> evolution)
    : m_evolution(std::move(evolution)) {}

bool EvolutionCostumeEventMultiplierCalculator::TryGetMultiplier(const CostumePartId& partId,
                                                                 const Events::LiveEventPtr& event, float& multiplier) {
    multiplier = 0.0f;
    if (!event || !event->Is<EventModels::EvolutionCostumeMultiplierEventConfiguration>()) return false;
    auto configuration = event->ToEvent<EventModels::EvolutionCostumeMultiplierEventConfiguration>().Configuration();
    // This kind of event boosts a list of sets, so the part's set has to be found in it; an empty
    // list matches nothing.
    if (!configuration || std::find(configuration->HatSetIds.begin(), configuration->HatSetIds.end(), partId.SetId) ==
                              configuration->HatSetIds.end())
        return false;
    CostumeEvolutionTier owned = CostumeEvolutionTier::Basic;
    if (m_evolution) m_evolution->TryGetOwnedEvolution(partId, owned);
    multiplier = ByEvolution(owned, configuration->BasicTemporaryMultiplier, configuration->UpgradedTemporaryMultiplier,
                             configuration->FinalTemporaryMultiplier);
    return true;
}

// The event controller may be null, which means no running events. The tier controller and tier
// provider are dereferenced unchecked, and so are the calculators once an event is found, so those
// four must be set.
CostumeBonusController::CostumeBonusController(
    std::shared_ptr<CostumeTierController> tierController, std::shared_ptr<Events::IEventController> events,
    std::shared_ptr<CostumeTierProvider> tierProvider,
    std::shared_ptr<GameplayToFEventMultiplierCalculator> tofCalculator,
    std::shared_ptr<EvolutionCostumeEventMultiplierCalculator> evolutionCalculator)
    : m_tierController(std::move(tierController)),
      m_events(std::move(events)),
      m_tierProvider(std::move(tierProvider)),
      m_tofCalculator(std::move(tofCalculator)),
      m_evolutionCalculator(std::move(evolutionCalculator)) {}

// Events replace the tier's multiplier instead of adding to it. With a tier at 0.2 and events at
// 0.5 and 0.3, the result is 0.8 with includeEvent and 0.2 without. A matching event worth 0 also
// hides the tier.
float CostumeBonusController::GetScoreMultiplier(const CostumePartId& partId, bool includeEvent) {
    if (partId.SetId.empty()) return 0.0f;
    float events = 0.0f;
    if (includeEvent && TryGetActiveEventsMultiplier(partId, events)) return events;
    return GetTierMultiplier(partId);
}

// Goes from set id to tier id to tier, so the bird plays no part. The empty set id is filtered in
// GetScoreMultiplier, not here.
float CostumeBonusController::GetTierMultiplier(const CostumePartId& partId) {
    return m_tierProvider->GetCostumeTier(m_tierController->GetTierIdByCostumeName(partId.SetId)).Multiplier;
}

Events::LiveEventPtr CostumeBonusController::TryGetRunningToFCostumeEvent(const CostumePartId& partId) {
    if (!m_events) return nullptr;
    for (const Events::LiveEventPtr& event : m_events->GetRunningEvents<EventModels::ITOFCostumeEventConfiguration>()) {
        auto configuration = event->ToEvent<EventModels::ITOFCostumeEventConfiguration>().Configuration();
        // Events without a configuration are skipped. If several name the same set, the order of
        // GetRunningEvents decides which one counts.
        if (configuration && configuration->HatSetId() == partId.SetId) return event;
    }
    return nullptr;
}

Events::LiveEventPtr CostumeBonusController::TryGetRunningCostumeBoostEvent(const CostumePartId& partId) {
    if (!m_events) return nullptr;
    using Boost = EventModels::EvolutionCostumeMultiplierEventConfiguration;
    for (const Events::LiveEventPtr& event : m_events->GetRunningEvents<Boost>()) {
        auto configuration = event->ToEvent<Boost>().Configuration();
        if (configuration && std::find(configuration->HatSetIds.begin(), configuration->HatSetIds.end(),
                                       partId.SetId) != configuration->HatSetIds.end())
            return event;
    }
    return nullptr;
}

// Adds up at most one event of each kind. The flag is kept apart from the sum so that a matching
// event worth 0 still counts as active.
bool CostumeBonusController::TryGetActiveEventsMultiplier(const CostumePartId& partId, float& multiplier) {
    multiplier = 0.0f;
    bool found = false;
    float part = 0.0f;
    if (Events::LiveEventPtr tof = TryGetRunningToFCostumeEvent(partId);
        tof && m_tofCalculator->TryGetMultiplier(partId, tof, part)) {
        multiplier += part;
        found = true;
    }
    // The variable part is reused from the step above; the calculator resets it first, so the
    // earlier value is not added twice.
    if (Events::LiveEventPtr boost = TryGetRunningCostumeBoostEvent(partId);
        boost && m_evolutionCalculator->TryGetMultiplier(partId, boost, part)) {
        multiplier += part;
        found = true;
    }
    return found;
}

// Looks at events alone: a part with a high tier multiplier and no matching event is not boosted.
bool CostumeBonusController::IsScoreBoosted(const CostumePartId& partId) {
    float multiplier = 0.0f;
    return TryGetActiveEventsMultiplier(partId, multiplier);
}

}  // namespace Brask::Tezra::Costumes
