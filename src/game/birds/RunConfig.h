#pragma once
// The per-run tuning of room construction (help after repeated failures,
// harder first attempts, gacha gift decisions) and the set of known cards in
// the run's deck; the run's pickup handler that the start information
// carries. The text form of the configuration is the run's
// (game/run/RunConfig.h).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/ports/run/RunServices.h"
#include "game/level/CollectablePickupInfo.h"
#include "player/sections/game/run/RunType.h"

namespace Engine {
class GameObject;
}

namespace Brask::Tezra::Run {

// Every value starts at 0 or false.
struct RunConfig {
    virtual ~RunConfig() = default;

    ::Brask::Tezra::Run::RunType RunType = ::Brask::Tezra::Run::RunType::Normal;
    int32_t DailyChallengeGoldenPigsCount = 0;
    bool UseUniqueTowersPerRoom = false;
    bool ShouldSwitchToEasyPigList = false;
    bool ShouldUseExtraFloatingTowers = false;
    bool ShouldUseFewerFloatingTowers = false;
    bool ShouldLowerDifficulty = false;
    int32_t NumberOfExtraTNTFromFailedRunAttemps = 0;
    bool HasCompletedLevel = false;
    int32_t ExtraGoldenPigsFromFailingLevel = 0;
    int32_t GachaSpawnedInRoom = 0;
    bool ForceSpawnPremiumGacha = false;
    // Which known cards the deck holds; bit 31 (negative) when it holds another.
    int32_t DeckHash = 0;

    // The card identifiers and their bits, in table order.
    static const std::vector<std::pair<std::string, int32_t>>& CardLookup();

    // DeckHash from the whole deck: reset, then each card's identifier added.
    virtual void ApplyDeckConfig(const std::vector<std::string>& cardIdentifiers);
    void ApplyCardAdditive(const std::string& cardIdentifier);
    // The 1-based room number.
    void ApplyGachaSpawned(int32_t roomNumber) { GachaSpawnedInRoom = roomNumber; }
    // The known cards of a hash, in table order; bits without a card (13 to
    // 31) give nothing.
    static std::vector<std::string> GetCardNamesFromDeckHash(int32_t hash);
};

// The run pickups of an event run; the run state spawns them in each loaded
// room.
class IRunPickupHandler {
public:
    virtual ~IRunPickupHandler() = default;
    virtual void SpawnPickups(::Engine::GameObject& roomRoot) = 0;
    // What the run collected and spawned so far, in that order; empty unless overridden.
    virtual const std::vector<CollectablePickupInfo>& CollectedPickups() const { return NoPickups(); }
    virtual const std::vector<CollectablePickupInfo>& AllPickups() const { return NoPickups(); }

private:
    static const std::vector<CollectablePickupInfo>& NoPickups() {
        static const std::vector<CollectablePickupInfo> none;
        return none;
    }
};

}  // namespace Brask::Tezra::Run
