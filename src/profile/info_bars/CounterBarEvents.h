#pragma once
// What the counter bars announce: the change they start counting (the new
// amount minus the start, negative for a spend), a burst of particles they
// emit, and the amount a bar starts with at Init. Plain records on the event
// bus.

#include <cstdint>

namespace Brask::Tezra::Profile::InfoBars {

struct GemsCounterChangeEventArgs {
    int32_t GemsGained = 0;
};
struct PearlsCounterChangeEventArgs {
    int32_t PearlsGained = 0;
};
struct FoodCounterChangeEventArgs {
    int32_t FoodGained = 0;
};
struct FreeBirdTokenCounterChangeEventArgs {
    int32_t TicketsGained = 0;
};
struct TOFEntryTicketsCounterChangeEventArgs {
    int32_t TicketsGained = 0;
};
struct TOFExpressTicketCounterChangeEventArgs {
    int32_t TicketsGained = 0;
};

struct TicketsCounterChangeEventArgs {
    int32_t TicketsGained = 0;
};

struct GemsParticlesEmitEventArgs {
    int32_t Amount = 0;
};
struct PearlsParticlesEmitEventArgs {
    int32_t Amount = 0;
};
struct FoodParticlesEmitEventArgs {
    int32_t Amount = 0;
};
struct FreeBirdTokenParticlesEmitEventArgs {
    int32_t Amount = 0;
};
struct TOFEntryTicketParticlesEmitEventArgs {
    int32_t Amount = 0;
};
struct TOFExpressTicketParticlesEmitEventArgs {
    int32_t Amount = 0;
};

struct TicketsParticlesEmitEventArgs {
    int32_t Amount = 0;
};

// Sent by a bar's Init with the amount it starts with, whatever its resource.
struct WalletGUIInitiatedEventArgs {
    int32_t Gems = 0;
};

}  // namespace Brask::Tezra::Profile::InfoBars
