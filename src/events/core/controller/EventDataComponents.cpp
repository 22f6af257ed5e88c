/*
 * Fills the table of event data classes by pairing each component class with the event kinds that
 * use it. The work sits behind a once flag, so any number of callers on any thread lead to one
 * completed registration. The entries are in the table only after the call returns, so it has to
 * run before data of these kinds is looked up.
 */
#include "events/core/controller/EventDataComponents.h"

#include <mutex>

#include "player/sections/events/core/EventDataClassMapping.h"
#include "player/sections/events/core/EventDataClasses.h"

namespace Brask::Tezra::Events {

void RegisterEventDataComponents() {
    static std::once_flag once;
    // A caller that arrives during the first run waits until it has finished. If the lambda
    // throws, the flag stays unset and the next call starts again from the first class.
    std::call_once(once, [] {
        using GameServer::Common::Models::Events::EventType;
        using DailyChallenge::LiveEvents::GruntharEvent::Data::GruntharEventData;
        using RezidEdUrereru::LiveEvents::JackpotEggShards::Event::JackpotEggShardsEventData;
        // Taken by value because the elements of an initializer list are const: the copy can be
        // moved into the table, the element itself cannot.
        for (EventDataClass dataClass : {
                 // A class may serve several kinds; GameplayCostumeEvent and GamePlayFeatherMeter,
                 // for example, both get ReplayableGameplayChallengeEventData. A new kind with the
                 // same saved state needs only its name in such a list.
                 MakeEventDataClass<TofCostumeEventData>("TofCostumeEventData", {EventType::TOFCostumeEvent}),
                 MakeEventDataClass<GameplayChallengeTofCostumeEventData>(
                     "GameplayChallengeTofCostumeEventData",
                     {EventType::GameplayTOFCostumeEvent, EventType::GameplayTOFEvolutionEvent}),
                 MakeEventDataClass<ReplayableGameplayChallengeEventData>(
                     "ReplayableGameplayChallengeEventData",
                     {EventType::GameplayCostumeEvent, EventType::GameplaySingleBirdEvent,
                      EventType::GameplayGuestBirdsEvent, EventType::GamePlayFeatherMeter}),
                 MakeEventDataClass<JetpackRunEventData>("JetpackRunEventData", {EventType::JetpackRun}),
                 MakeEventDataClass<GameplayChallengeEventData>("GameplayChallengeEventData",
                                                                {EventType::TenthAnniversaryEvent}),
                 MakeEventDataClass<Currency::CurrencyEventData>("CurrencyEventData", {EventType::CurrencyEvent}),
                 MakeEventDataClass<GruntharEventData>("GruntharEventData", {EventType::GruntharEvent}),
                 MakeEventDataClass<AQBCoinRushEventData>("AQBCoinRushEventData", {EventType::AQBCoinRushEvent}),
                 MakeEventDataClass<TowerMania::Data::TowerManiaEventData>("TowerManiaEventData",
                                                                           {EventType::TowerMania}),
                 MakeEventDataClass<ArenaCoinRushEventData>("ArenaCoinRushEventData", {EventType::ArenaCoinRush}),
                 MakeEventDataClass<GoldenPigChallengeEventData>("GoldenPigChallengeEventData",
                                                                 {EventType::GameplayGoldenPigEvent}),
                 MakeEventDataClass<PowerGrindEventData>("PowerGrindEventData", {EventType::PowerGrind}),
                 MakeEventDataClass<JackpotEggShardsEventData>("JackpotEggShardsEventData",
                                                               {EventType::JackpotEggShards}),
                 MakeEventDataClass<ClanClimb::ClanClimbEventData>("ClanClimbEventData", {EventType::ClanClimbEvent}),
             })
            EventDataClasses::Register(std::move(dataClass));
    });
}

}  // namespace Brask::Tezra::Events
