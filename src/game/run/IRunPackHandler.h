#pragma once
// The run's handler of gift packs: it spawns packs at the rooms' pickup
// slots and tells when a gift spawned, a pack was collected or pet food was
// found. Declared here for the test run's handler (game/birds/RunRecords.h);
// the run builds the real handler.

#include <string>

#include "runtime/Event.h"
#include "server/model/hatchlings/HatchlingState.h"

namespace Brask::Tezra::Run {

// A pet food find: the hatchling's daily food entry.
using PetFoodEntry = GameServer::Common::Models::Hatchlings::HatchlingDailyFoodEntry;

class IRunPackHandler {
public:
    virtual ~IRunPackHandler() = default;
    virtual Runtime::EventSource<>& GiftSpawned() = 0;
    virtual Runtime::EventSource<const std::string&>& PackCollected() = 0;
    virtual Runtime::EventSource<const PetFoodEntry&>& FoodCollected() = 0;
    virtual void RegisterHandlers() = 0;
    virtual void RemoveHandlers() = 0;
};

}  // namespace Brask::Tezra::Run
