#pragma once
// The events that make the info bars count a currency up. Owned by the player
// profile and info bars subsystem, which hears them and takes these
// declarations over (the gem update is the wallet's own, in the player
// state).

#include <cstdint>
#include <optional>

#include "player/account/Wallets.h"

namespace Brask::Tezra::Profile {

using Core::Player::Wallets::UpdateGemsVisually;
using Core::Player::Wallets::UpdateVisuallyMode;

struct UpdateArenaTicketsVisually {};
// The counter bars' display events: `To` the new amount, or with `Mode` Relative the change to add
// to the amount the bar shows; an absent `From` counts from the amount the bar shows.
struct UpdateFreeBirdTokenVisually {
    int32_t To = 0;
    std::optional<int32_t> From;
    UpdateVisuallyMode Mode = UpdateVisuallyMode::Absolute;

    UpdateFreeBirdTokenVisually() = default;
    UpdateFreeBirdTokenVisually(int32_t from, int32_t to) : To(to), From(from) {}
    UpdateFreeBirdTokenVisually(int32_t to, UpdateVisuallyMode mode) : To(to), Mode(mode) {}
};
struct UpdateTOFExpressTicketVisually {
    int32_t To = 0;
    std::optional<int32_t> From;
    UpdateVisuallyMode Mode = UpdateVisuallyMode::Absolute;

    UpdateTOFExpressTicketVisually() = default;
    UpdateTOFExpressTicketVisually(int32_t from, int32_t to) : To(to), From(from) {}
    UpdateTOFExpressTicketVisually(int32_t to, UpdateVisuallyMode mode) : To(to), Mode(mode) {}
};
struct UpdateTOFEntryTicketsVisually {
    int32_t To = 0;
    std::optional<int32_t> From;
    UpdateVisuallyMode Mode = UpdateVisuallyMode::Absolute;

    UpdateTOFEntryTicketsVisually() = default;
    UpdateTOFEntryTicketsVisually(int32_t from, int32_t to) : To(to), From(from) {}
    UpdateTOFEntryTicketsVisually(int32_t to, UpdateVisuallyMode mode) : To(to), Mode(mode) {}
};
struct UpdateSagaEnergyVisually {};
struct UpdateFoodVisually {
    int32_t To = 0;
    std::optional<int32_t> From;
    UpdateVisuallyMode Mode = UpdateVisuallyMode::Absolute;

    UpdateFoodVisually() = default;
    UpdateFoodVisually(int32_t from, int32_t to) : To(to), From(from) {}
    UpdateFoodVisually(int32_t to, UpdateVisuallyMode mode) : To(to), Mode(mode) {}
};

}  // namespace Brask::Tezra::Profile
