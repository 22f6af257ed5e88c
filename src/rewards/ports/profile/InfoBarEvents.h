#pragma once
// The events that make the info bars count a currency up. Owned by the player
// profile and info bars subsystem, which hears them and takes these
// declarations over (the gem update is the wallet's own, in the player
// state).

#include <cstdint>

#include "player/account/Wallets.h"

namespace Brask::Tezra::Profile {

using Core::Player::Wallets::UpdateGemsVisually;

struct UpdateArenaTicketsVisually {};
struct UpdateFreeBirdTokenVisually {
    int32_t From = 0;
    int32_t To = 0;
};
struct UpdateTOFExpressTicketVisually {
    int32_t From = 0;
    int32_t To = 0;
};
struct UpdateTOFEntryTicketsVisually {
    int32_t From = 0;
    int32_t To = 0;
};
struct UpdateSagaEnergyVisually {};
struct UpdateFoodVisually {
    int32_t From = 0;
    int32_t To = 0;
};

}  // namespace Brask::Tezra::Profile
