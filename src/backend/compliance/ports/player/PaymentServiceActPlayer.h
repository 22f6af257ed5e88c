#pragma once
// The player's wallet and the conversion flag of the Payment Services Act as
// the act's flows read and change them. The player state implements both
// with its saved sections (the wallet section and the player progress); the
// declarations live here because the player state sits above the backend
// services.

#include <cstdint>

namespace Brask::Tezra::Player {

class IWallet {
public:
    virtual ~IWallet() = default;
    virtual int32_t GetGems() const = 0;
    virtual void SetGems(int32_t value) = 0;
    // The part of the gems that was bought.
    virtual int32_t GetPaidGems() const = 0;
    virtual void SetPaidGems(int32_t value) = 0;
    virtual int32_t GetSecondaryCurrency() const = 0;
    virtual void SetSecondaryCurrency(int32_t value) = 0;
    virtual int32_t GetFreeBirdTokens() const = 0;
    virtual void SetFreeBirdTokens(int32_t value) = 0;
    virtual int32_t GetTOFExpressTickets() const = 0;
    virtual void SetTOFExpressTickets(int32_t value) = 0;
    virtual int32_t GetTOFEntryTickets() const = 0;
    virtual void SetTOFEntryTickets(int32_t value) = 0;
    virtual int32_t GetArenaTickets() const = 0;
    virtual void SetArenaTickets(int32_t value) = 0;
};

class IPaymentServiceActPlayerState {
public:
    virtual ~IPaymentServiceActPlayerState() = default;
    virtual bool GetIsPsaConverted() const = 0;
    virtual void SetIsPsaConverted(bool value) = 0;
};

}  // namespace Brask::Tezra::Player
