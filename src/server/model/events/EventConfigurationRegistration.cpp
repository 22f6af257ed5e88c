/*
 * Fills an EventConfigurationRegistry with the pairing of event kinds and configuration classes.
 * RegisterEventConfigurations issues one Register call per kind, and each call stores the parse
 * and serialize functions and a default-built prototype for that class.
 * RegisterDefaultEventConfigurations runs the same list against the shared default registry behind
 * a once flag. Lookups by kind succeed only after one of these has run on the registry in
 * question.
 */
#include "server/model/events/EventConfigurationRegistration.h"

#include <mutex>

#include "server/model/events/CostumeEventConfigurations.h"
#include "server/model/events/EventConfigurationRegistry.h"
#include "server/model/events/EventConfigurations.h"
#include "server/model/events/GameplayEventConfigurations.h"
#include "server/model/events/LeaderboardEventConfigurations.h"
#include "server/model/events/PowerGrindEventConfiguration.h"
#include "server/model/events/bracket_tournament/BracketTournamentEventConfiguration.h"

namespace Brask::Tezra::GameServer::Common::Models::Events {

// Works on any registry that has none of these kinds yet. A duplicate makes Register throw at that
// line and leaves the earlier bindings in place, so a second call on the same registry throws at
// FeatherFrenzyEvent, the first entry.
void RegisterEventConfigurations(EventConfigurationRegistry& registry) {
    // The order of these calls is visible to callers: GetEventTypes walks the entries in
    // registration order, so moving a line changes the sequence it yields.
    registry.Register<FeatherFrenzyEventConfiguration>(EventType::FeatherFrenzyEvent);
    registry.Register<SuperStreakEventConfiguration>(EventType::SuperStreakEvent);
    registry.Register<BigDayEventConfiguration>(EventType::BigDayEvent);
    registry.Register<TOFCostumeEventConfiguration>(EventType::TOFCostumeEvent);
    registry.Register<GameplayTOFCostumeEventConfiguration>(EventType::GameplayTOFCostumeEvent);
    registry.Register<GameplayCostumeEventConfiguration>(EventType::GameplayCostumeEvent);
    registry.Register<BlackPearlPartyEventConfiguration>(EventType::BlackPearlParty);
    registry.Register<HatchlingFeverEventConfiguration>(EventType::HatchlingFever);
    registry.Register<FeatherSwapEventConfiguration>(EventType::FeatherSwapEvent);
    registry.Register<GameplaySingleBirdEventConfiguration>(EventType::GameplaySingleBirdEvent);
    registry.Register<JetpackRunEventConfiguration>(EventType::JetpackRun);
    registry.Register<BossSwapEventConfiguration>(EventType::BossSwapEvent);
    registry.Register<BracketTournamentEventConfiguration>(EventType::BracketTournament);
    registry.Register<BringTheAngerEventConfiguration>(EventType::BringTheAngerEvent);
    registry.Register<PickYourFlockEventConfiguration>(EventType::PickYourFlockEvent);
    registry.Register<ExtraBirdChallengeEventConfiguration>(EventType::ExtraBirdChallenge);
    registry.Register<TenthAnniversaryEventConfiguration>(EventType::TenthAnniversaryEvent);
    registry.Register<MiniMetaEventConfiguration>(EventType::MiniMetaEvent);
    // CurrencyEvent and RewardReplacement are bound to classes that share
    // RewardReplacementMembers, so a search for IRewardReplacementConfiguration yields both, this
    // one first.
    registry.Register<CurrencyEventConfiguration>(EventType::CurrencyEvent);
    registry.Register<GameplayTOFEvolutionEventConfiguration>(EventType::GameplayTOFEvolutionEvent);
    registry.Register<GameplayGuestBirdsEventConfiguration>(EventType::GameplayGuestBirdsEvent);
    registry.Register<GruntharEventConfiguration>(EventType::GruntharEvent);
    registry.Register<AqbCoinRushEventConfiguration>(EventType::AQBCoinRushEvent);
    registry.Register<BirdFeverEventConfiguration>(EventType::BirdFever);
    registry.Register<TowerManiaEventConfiguration>(EventType::TowerMania);
    registry.Register<GamePlayFeatherMeterEventConfiguration>(EventType::GamePlayFeatherMeter);
    registry.Register<ArenaCoinRushConfiguration>(EventType::ArenaCoinRush);
    registry.Register<GameplayGoldenPigEventConfiguration>(EventType::GameplayGoldenPigEvent);
    registry.Register<EvolutionCostumeMultiplierEventConfiguration>(EventType::EvolutionCostumeMultiplierEvent);
    registry.Register<RuleBreakingEventConfiguration>(EventType::RuleBreakingEvent);
    registry.Register<CostumeChestEventConfiguration>(EventType::CostumeChestEvent);
    registry.Register<CostumeShopEventConfiguration>(EventType::CostumeShopEvent);
    registry.Register<GruntharPanicMultiplierEventConfiguration>(EventType::GruntharPanicMultiplierEvent);
    registry.Register<PowerGrindEventConfiguration>(EventType::PowerGrind);
    registry.Register<JackpotEggShardsEventConfiguration>(EventType::JackpotEggShards);
    registry.Register<RuleBreakingExtraCardEventConfiguration>(EventType::RuleBreakingExtraCardEvent);
    registry.Register<ClanClimbEventConfiguration>(EventType::ClanClimbEvent);
    registry.Register<RewardReplacementEventConfiguration>(EventType::RewardReplacement);
}

// May be called repeatedly, which RegisterEventConfigurations on its own does not allow for one
// registry.
void RegisterDefaultEventConfigurations() {
    // Shared by all callers because it is static; a flag local to each call would run the list
    // again and hit the duplicate check.
    static std::once_flag once;
    // Threads that arrive during the first run wait here until it ends, so a normal return means
    // the default table is filled.
    std::call_once(once, [] { RegisterEventConfigurations(EventConfigurationRegistry::Default()); });
}

}  // namespace Brask::Tezra::GameServer::Common::Models::Events
