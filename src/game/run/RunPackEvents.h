#pragma once
// What the run's gift packs announce on the event bus.

namespace Brask::Tezra::Run {

class Pickup;

// A gift pack's pickup was collected.
struct GiftPackCollectedEventArgs {
    Tezra::Run::Pickup* Pickup = nullptr;
};

}  // namespace Brask::Tezra::Run
