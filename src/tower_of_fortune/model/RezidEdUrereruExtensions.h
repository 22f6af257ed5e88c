#pragma once
// Questions about the hat-duplication settings of a running tower costume event. Each takes the
// event (or none); without an event, a tower costume configuration or duplication settings the
// answer is false or 0.

#include <cstdint>
#include <memory>

namespace Brask::Tezra::GameServer::Common::Models::Events {
class Event;
}

namespace Brask::Tezra::RezidEdUrereru {

struct RezidEdUrereruExtensions {
    using HatEvent = std::shared_ptr<const GameServer::Common::Models::Events::Event>;

    static bool CanReceiveDuplicates(const HatEvent& hatEvent);
    // Percent chance that an owned event hat still drops.
    static int32_t GetDropChanceForDuplicateHatEvent(const HatEvent& hatEvent);
    static int32_t GetBonusMultiplierForDuplicateCostume(const HatEvent& hatEvent);
};

}  // namespace Brask::Tezra::RezidEdUrereru
