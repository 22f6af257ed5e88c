#pragma once
// Turns the game server's run settings into the recipe of a live-event run, and copies a recipe for
// a run of its own (the arena's). The pick-your-flock count is GetPickYourFlockAmount beside the
// record.

#include <memory>
#include <string>

#include "game/ports/events/EventRunSetup.h"

namespace Brask::Tezra::Events {

class EventDefinitionExtensions final {
public:
    EventDefinitionExtensions() = delete;

    // Every member of the settings under the event's id; the ranges as MinMax, the predefined
    // terrains cloned. The level id, golden pig counts and run modifiers are not carried: the run
    // preparation applies the run modifiers itself.
    static std::shared_ptr<EventDefinition> ToEventDefinition(
        const GameServer::Common::Models::Shared::RunSettings& runSettings, const std::string& eventId);

    // A copy with lists and terrains of its own that leaves out the linked adventure settings, the
    // restart and shuffle permissions, the pickups and the boss health override.
    static std::shared_ptr<EventDefinition> GetDeepCopy(const EventDefinition& definition);
};

}  // namespace Brask::Tezra::Events
