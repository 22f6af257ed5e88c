#pragma once
// Messages of the Tower of Fortune on the event bus.

#include <cstdint>
#include <string>
#include <utility>

namespace Brask::Tezra::TowerOfFortune {

// The bad-card shop opened on leaving the tower at `Floor`.
struct RezidEdUrereruBadCardShopOpenedEventArgs {
    int32_t Floor = 0;
};

// The tower was opened; `VisitCount` counts this visit.
struct RezidEdUrereruOpenedEventArgs {
    int32_t VisitCount = 0;
};

// Something the player did in the tower, with the run's statistics at that moment. `Action` is
// "gained_reward", "encountered_pig", "continue", "video_continue", "forfeit", "collect",
// "autoplay_enabled" or "autoplay_disabled". `EventId` names the running tower costume event as
// "{hat set id}_{event id}" (empty without one); `Data` is the Base64 of the tower configuration's
// JSON on a collect from a high enough floor, else empty.
struct RezidEdUrereruActionEventArgs {
    RezidEdUrereruActionEventArgs() = default;
    // The analytics call's argument order, which differs from the members' order.
    RezidEdUrereruActionEventArgs(std::string action, int32_t gemsGained, int32_t feathersGained, int32_t hatsGained,
                                  int32_t spellsGained, int32_t foodGained, int32_t floor, int32_t pigsEncountered,
                                  int32_t gemsSpent, int32_t blackPearlsGained, int32_t freeBirdTokensGained,
                                  int32_t tofExpressTicketsGained, int32_t pigDetectorChargesGained,
                                  int32_t eventCurrencyGained, int32_t jackpotEggShardsGained, std::string eventId,
                                  std::string data, int32_t initialSeed)
        : Action(std::move(action)),
          GemsGained(gemsGained),
          FeathersGained(feathersGained),
          HatsGained(hatsGained),
          Floor(floor),
          PigsEncountered(pigsEncountered),
          GemsSpent(gemsSpent),
          SpellsGained(spellsGained),
          FoodGained(foodGained),
          BlackPearlsGained(blackPearlsGained),
          FreeBirdTokensGained(freeBirdTokensGained),
          TOFExpressTicketsGained(tofExpressTicketsGained),
          PigDetectorChargesGained(pigDetectorChargesGained),
          EventCurrencyGained(eventCurrencyGained),
          JackpotEggShardsGained(jackpotEggShardsGained),
          EventId(std::move(eventId)),
          Data(std::move(data)),
          InitialSeed(initialSeed) {}

    std::string Action;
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
    std::string EventId;
    std::string Data;
    int32_t InitialSeed = 0;
};

// A sound cue of a revealed reward of tier 1 or more: "Rare", "Magical", "Epic" or "Legendary".
struct CardRewardTiersAudioEventArgs {
    std::string EventName;
};

}  // namespace Brask::Tezra::TowerOfFortune
