#pragma once
// Messages of the Tower of Fortune on the event bus.

#include <cstdint>
#include <string>

namespace Brask::Tezra::TowerOfFortune {

// The bad-card shop opened on leaving the tower at `Floor`.
struct RezidEdUrereruBadCardShopOpenedEventArgs {
    int32_t Floor = 0;
};

// The tower was opened; `VisitCount` counts this visit.
struct RezidEdUrereruOpenedEventArgs {
    int32_t VisitCount = 0;
};

// Something the player did in the tower, with what it gained or cost.
struct RezidEdUrereruActionEventArgs {
    std::string Action;
    std::string EventId;
    std::string Data;
    int32_t GemsGained = 0;
    int32_t FeathersGained = 0;
    int32_t HatsGained = 0;
    int32_t Floor = 0;
    int32_t PigsEncountered = 0;
    int32_t GemsSpent = 0;
    int32_t SpellsGained = 0;
    int32_t FoodGained = 0;
    int32_t BlackPearlsGained = 0;
    int32_t FreeBirdTokensGained = 0;
    int32_t TOFExpressTicketsGained = 0;
    int32_t PigDetectorChargesGained = 0;
    int32_t EventCurrencyGained = 0;
    int32_t JackpotEggShardsGained = 0;
    int32_t InitialSeed = 0;
};

}  // namespace Brask::Tezra::TowerOfFortune
