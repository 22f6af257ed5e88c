/*
 * Defines two int32_t enums, each followed by a TEZRA_ENUM line that hands its member names to the
 * runtime's enum support. An enum and its TEZRA_ENUM line have to change together, because the
 * macro sees just the names it is given. The values are spelled out rather than left to counting,
 * so the order of the lines carries no meaning.
 */
#pragma once
// The kinds of live event (each selects one configuration class, see
// EventConfigurationRegistry) and the changes an event can undergo. No kind
// has the value 12; the numbers are the wire format.

#include <cstdint>

#include "runtime/Enum.h"

namespace Brask::Tezra::GameServer::Common::Models::Events {

// The sequence steps from 11 to 13, so a member's position stops matching its number there:
// BracketTournament is the twelfth name, index 11, but has the value 13. Don't renumber or close
// the gap, since stored or sent numbers would then select another kind.
enum class EventType : int32_t {
    FeatherFrenzyEvent = 0,
    SuperStreakEvent = 1,
    BigDayEvent = 2,
    TOFCostumeEvent = 3,
    GameplayTOFCostumeEvent = 4,
    GameplayCostumeEvent = 5,
    BlackPearlParty = 6,
    HatchlingFever = 7,
    FeatherSwapEvent = 8,
    GameplaySingleBirdEvent = 9,
    JetpackRun = 10,
    BossSwapEvent = 11,
    BracketTournament = 13,
    BringTheAngerEvent = 14,
    PickYourFlockEvent = 15,
    ExtraBirdChallenge = 16,
    TenthAnniversaryEvent = 17,
    MiniMetaEvent = 18,
    CurrencyEvent = 19,
    GameplayTOFEvolutionEvent = 20,
    GameplayGuestBirdsEvent = 21,
    GruntharEvent = 22,
    AQBCoinRushEvent = 23,
    BirdFever = 24,
    TowerMania = 25,
    GamePlayFeatherMeter = 26,
    ArenaCoinRush = 27,
    GameplayGoldenPigEvent = 28,
    EvolutionCostumeMultiplierEvent = 29,
    RuleBreakingEvent = 30,
    CostumeChestEvent = 31,
    CostumeShopEvent = 32,
    GruntharPanicMultiplierEvent = 33,
    PowerGrind = 34,
    JackpotEggShards = 35,
    RuleBreakingExtraCardEvent = 36,
    ClanClimbEvent = 37,
    RewardReplacement = 38,
};
// Names without numbers, in enum order.
TEZRA_ENUM(EventType, FeatherFrenzyEvent, SuperStreakEvent, BigDayEvent, TOFCostumeEvent, GameplayTOFCostumeEvent,
           GameplayCostumeEvent, BlackPearlParty, HatchlingFever, FeatherSwapEvent, GameplaySingleBirdEvent, JetpackRun,
           BossSwapEvent, BracketTournament, BringTheAngerEvent, PickYourFlockEvent, ExtraBirdChallenge,
           TenthAnniversaryEvent, MiniMetaEvent, CurrencyEvent, GameplayTOFEvolutionEvent, GameplayGuestBirdsEvent,
           GruntharEvent, AQBCoinRushEvent, BirdFever, TowerMania, GamePlayFeatherMeter, ArenaCoinRush,
           GameplayGoldenPigEvent, EvolutionCostumeMultiplierEvent, RuleBreakingEvent, CostumeChestEvent,
           CostumeShopEvent, GruntharPanicMultiplierEvent, PowerGrind, JackpotEggShards, RuleBreakingExtraCardEvent,
           ClanClimbEvent, RewardReplacement)

enum class EventActionType : int32_t { EventCreated = 0, EventUpdated = 1, EventDeleted = 2 };
// Passes no option, unlike GameplayModifierType, which asks for JsonAsName.
TEZRA_ENUM(EventActionType, EventCreated, EventUpdated, EventDeleted)

}  // namespace Brask::Tezra::GameServer::Common::Models::Events
