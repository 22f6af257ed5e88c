#pragma once
// Questions about the hat-duplication settings of a running tower costume event. Each takes the
// event (or none); without an event, a tower costume configuration or duplication settings the
// answer is false or 0.

#include <cstdint>
#include <memory>
#include <utility>

#include "rewards/ports/tower_of_fortune/DuplicateCostumeBonus.h"

namespace Brask::Tezra::GameServer::Common::Models::Events {
class Event;
}

namespace Brask::Tezra::Costumes {
class ICostumeEventController;
}

namespace Brask::Tezra::RezidEdUrereru {

struct RezidEdUrereruExtensions {
    using HatEvent = std::shared_ptr<const GameServer::Common::Models::Events::Event>;

    static bool CanReceiveDuplicates(const HatEvent& hatEvent);
    // Percent chance that an owned event hat still drops.
    static int32_t GetDropChanceForDuplicateHatEvent(const HatEvent& hatEvent);
    static int32_t GetBonusMultiplierForDuplicateCostume(const HatEvent& hatEvent);
};

// The duplicate-hat bonus of the tower costume event that runs now, as the costume controller
// finds it at each call (0 while none runs, or without a controller).
class RunningEventDuplicateCostumeBonus final : public IDuplicateCostumeBonus {
public:
    explicit RunningEventDuplicateCostumeBonus(std::shared_ptr<Costumes::ICostumeEventController> costumeEvents)
        : m_costumeEvents(std::move(costumeEvents)) {}
    int32_t GetBonusMultiplierForDuplicateCostume() override;

private:
    std::shared_ptr<Costumes::ICostumeEventController> m_costumeEvents;
};

}  // namespace Brask::Tezra::RezidEdUrereru
