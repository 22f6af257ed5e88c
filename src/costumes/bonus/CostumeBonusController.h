#pragma once
// The score multiplier of a hat part: its tier's, or, while events are counted and a running live
// event boosts its set, the sum of the boosting events' multipliers (the first running Tower of
// Fortune costume event naming the set, plus the first running evolution costume multiplier event
// listing it). Each calculator answers for one kind of event.
//
// Main thread only.

#include <memory>
#include <string>

#include "flock/costumes/CostumeTiers.h"
#include "rewards/ports/events/EventServices.h"
#include "ui/ports/costumes/CostumePartId.h"

namespace Brask::Tezra::Costumes {

class EvolutionController;
class CostumeTierProvider;

class GameplayToFEventMultiplierCalculator {
public:
    GameplayToFEventMultiplierCalculator(std::shared_ptr<EvolutionController> evolution,
                                         std::shared_ptr<Events::IEventController> events);
    virtual ~GameplayToFEventMultiplierCalculator() = default;
    // The event's temporary multiplier (by the owned evolution for an evolution event), plus the
    // bird's duplicate picks times the duplication bonus; false without an event for the set.
    virtual bool TryGetMultiplier(const CostumePartId& partId, const Events::LiveEventPtr& event, float& multiplier);

private:
    std::shared_ptr<EvolutionController> m_evolution;
    std::shared_ptr<Events::IEventController> m_events;
};

class EvolutionCostumeEventMultiplierCalculator {
public:
    explicit EvolutionCostumeEventMultiplierCalculator(std::shared_ptr<EvolutionController> evolution);
    virtual ~EvolutionCostumeEventMultiplierCalculator() = default;
    virtual bool TryGetMultiplier(const CostumePartId& partId, const Events::LiveEventPtr& event, float& multiplier);

private:
    std::shared_ptr<EvolutionController> m_evolution;
};

class CostumeBonusController {
public:
    CostumeBonusController(std::shared_ptr<CostumeTierController> tierController,
                           std::shared_ptr<Events::IEventController> events,
                           std::shared_ptr<CostumeTierProvider> tierProvider,
                           std::shared_ptr<GameplayToFEventMultiplierCalculator> tofCalculator,
                           std::shared_ptr<EvolutionCostumeEventMultiplierCalculator> evolutionCalculator);

    // 0 for an empty set id.
    float GetScoreMultiplier(const CostumePartId& partId, bool includeEvent);
    bool TryGetActiveEventsMultiplier(const CostumePartId& partId, float& multiplier);
    bool IsScoreBoosted(const CostumePartId& partId);
    float GetTierMultiplier(const CostumePartId& partId);
    // The first running event of its kind for the part's set, or null.
    Events::LiveEventPtr TryGetRunningToFCostumeEvent(const CostumePartId& partId);
    Events::LiveEventPtr TryGetRunningCostumeBoostEvent(const CostumePartId& partId);

private:
    std::shared_ptr<CostumeTierController> m_tierController;
    std::shared_ptr<Events::IEventController> m_events;
    std::shared_ptr<CostumeTierProvider> m_tierProvider;
    std::shared_ptr<GameplayToFEventMultiplierCalculator> m_tofCalculator;
    std::shared_ptr<EvolutionCostumeEventMultiplierCalculator> m_evolutionCalculator;
};

}  // namespace Brask::Tezra::Costumes
