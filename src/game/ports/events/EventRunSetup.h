#pragma once
// What the event-run providers read of the live events core, which builds on
// the game module: the definition of an event run, the set-up the run event
// generator hands the providers, the state of a bracket round, and the
// analytics of event runs. Declared here; the live events core fills them.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "bootstrap/commons/system/MinMax.h"
#include "player/sections/events/core/config/EventDefinition.h"
#include "rewards/ports/events/EventServices.h"  // the live events analytics
#include "runtime/Guid.h"
#include "runtime/time/DateTime.h"
#include "server/model/events/EventType.h"
#include "server/model/events/GameplayModifierType.h"
#include "server/model/players/PlayerProfile.h"
#include "server/model/runs/RunSettings.h"

namespace Brask::Tezra::Events {

// Birds to pick before the run: 0 when pick-your-flock is off.
inline int32_t GetPickYourFlockAmount(const EventDefinition& definition) {
    return definition.PickYourFlock ? definition.PickYourFlockAmount : 0;
}

struct RunEventSetupData {
    std::shared_ptr<const EventDefinition> eventDefinition;
    std::vector<int32_t> terrainSeeds;
    std::vector<int32_t> contentSeeds;
};

// A bracket tournament round being played: the opponent's score to beat, the server's ticket of
// the run, and the run the server generated for it.
struct BracketTournamentRunEventState {
    std::string EventId;
    // The tournament configuration's run seeds; empty when it has none.
    std::vector<int32_t> LevelSeeds;
    std::shared_ptr<const GameServer::Common::Models::Players::PlayerProfile> OpponentProfile;
    int32_t OpponentScore = 0;
    Runtime::Guid RunTicket;
    int32_t RoundNumber = 0;
    // UTC; a score after it is not sent.
    Runtime::DateTime RoundEndTime;
    GameServer::Common::Models::Shared::RunSettings RunSettings;
};

}  // namespace Brask::Tezra::Events
