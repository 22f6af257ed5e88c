#pragma once
// What the event-run providers read of the live events core, which builds on
// the game module: the definition of an event run, the set-up the run event
// generator hands the providers, the state of a bracket round, and the
// analytics of event runs. Declared here; the live events core fills them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rewards/ports/events/EventServices.h"  // the live events analytics
#include "runtime/Guid.h"
#include "runtime/time/DateTime.h"
#include "server/model/events/EventType.h"
#include "server/model/events/GameplayModifierType.h"
#include "server/model/players/PlayerProfile.h"

namespace Brask::Tezra::Events {

struct EventDefinition {
    std::string EventId;
    std::vector<std::string> Themes;
    bool SpellsAllowed = false;
    bool CardsRefillAllowed = false;
    std::vector<GameServer::Common::Models::Events::GameplayModifierType> GameplayModifiers;
    bool RestartAllowed = false;
    bool ShuffleAllowed = false;
    bool PickYourFlock = false;
    int32_t PickYourFlockAmount = 0;
    // The seeds every device derives the event run's terrain and content from.
    int32_t BaseSeed = 0;
    std::vector<int32_t> TerrainSeeds;
    std::vector<int32_t> ContentSeeds;
};

// Birds to pick before the run: 0 when pick-your-flock is off.
inline int32_t GetPickYourFlockAmount(const EventDefinition& definition) {
    return definition.PickYourFlock ? definition.PickYourFlockAmount : 0;
}

struct RunEventSetupData {
    std::shared_ptr<const EventDefinition> eventDefinition;
    std::vector<int32_t> terrainSeeds;
    std::vector<int32_t> contentSeeds;
};

// A bracket tournament round being played.
struct BracketTournamentRunEventState {
    std::string EventId;
    Runtime::Guid RunTicket;
    std::shared_ptr<const GameServer::Common::Models::Players::PlayerProfile> OpponentProfile;
    int32_t OpponentScore = 0;
};

}  // namespace Brask::Tezra::Events
