#pragma once
// Steers the pick on chosen floors. The touched card has already been exchanged for a random
// visible one; the fiddler then decides the class of the outcome and moves a card of that class
// to the touched position:
//   - a tower costume event's hat on the floor is handed out with its drop chance (the event's
//     duplicate chance for a hat the player has or already won; 0 while no such event runs);
//   - a floor of a configured fixed pig chance, and the floors right before and right after a
//     jackpot floor and the first-time floors, give the pig, the lucky draw or an ordinary card
//     by the pig chance and the lucky draw's share of it;
//   - any other floor is left as it is.
// The hat roll is drawn at every call; a second roll only on the steered floors. Rolls are
// NextDouble() x 99 + 1 of the run's source, single precision.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "tower_of_fortune/model/cards/CardSelection.h"

namespace Brask::Tezra::Commons::System {
class IRandom;
}
namespace Brask::Tezra::Player {
class PlayerProgress;
}

namespace Brask::Tezra::RezidEdUrereru {

class ICostumeStatusHandler;
class ITowerCostumeEventHats;
struct RezidEdUrereruConfiguration;

class ProbabilityFiddler {
public:
    using ProgressProvider = Brask::Tezra::Commons::Persistence::IPersistentDataProvider<Player::PlayerProgress>;
    using Log = std::function<void(const std::string&)>;

    ProbabilityFiddler(std::shared_ptr<ITowerCostumeEventHats> costumeController,
                       std::shared_ptr<ICostumeStatusHandler> costumeStatus, std::shared_ptr<ProgressProvider> progress,
                       std::shared_ptr<const RezidEdUrereruConfiguration> config,
                       std::shared_ptr<Brask::Tezra::Commons::System::IRandom> random, Log log);

    // Rearranges the run's hand `outcome` points at; the caller reads the selected card again.
    // A jackpot period of 0 has no floors around a jackpot floor.
    void Fiddle(const CardSelectionContext& outcome, float jackpotFloorsPassed);

    // The three-way rule: the pig up to `pigChance`, the lucky draw up to `pigChance` plus its
    // share, else an ordinary card. 0 for the pig, 1 for the best, 2 for the ordinary card.
    int32_t Classify(float pigChance, float roll) const;
    // In [min, max).
    float RandomRange(float min, float max);

private:
    std::shared_ptr<ITowerCostumeEventHats> m_costumeController;
    std::shared_ptr<ICostumeStatusHandler> m_costumeStatus;
    std::shared_ptr<ProgressProvider> m_progress;
    std::shared_ptr<const RezidEdUrereruConfiguration> m_config;
    std::shared_ptr<Brask::Tezra::Commons::System::IRandom> m_random;
    Log m_log;
};

}  // namespace Brask::Tezra::RezidEdUrereru
