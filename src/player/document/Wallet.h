#pragma once
// The player's currencies and tickets (section "PD_Wallet").

#include <cstdint>
#include <memory>

#include "backend/compliance/ports/player/PaymentServiceActPlayer.h"
#include "bootstrap/commons/persistence/PersistedRecord.h"

namespace Brask::Tezra::Player {

// IWallet is declared with the Payment Services Act that reads it.

class Wallet final : public Commons::Persistence::PersistedRecord, public IWallet {
public:
    // All gems the player holds, paid ones included.
    int32_t Gems = 0;
    // The part of Gems that was bought; the rest are free gems.
    int32_t PaidGems = 0;
    // Black pearls.
    int32_t SecondaryCurrency = 0;
    int32_t FreeBirdTokens = 0;
    int32_t TOFExpressTickets = 0;
    int32_t TOFEntryTickets = 0;
    int32_t ArenaTickets = 0;

    int32_t GetBlackPearlCount() const { return SecondaryCurrency; }

    // A new wallet holding the larger of each amount, with the kept members
    // of both copies (this one's first).
    std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>& otherObject) override;

    int32_t GetGems() const override { return Gems; }
    void SetGems(int32_t value) override { Gems = value; }
    int32_t GetPaidGems() const override { return PaidGems; }
    void SetPaidGems(int32_t value) override { PaidGems = value; }
    int32_t GetSecondaryCurrency() const override { return SecondaryCurrency; }
    void SetSecondaryCurrency(int32_t value) override { SecondaryCurrency = value; }
    int32_t GetFreeBirdTokens() const override { return FreeBirdTokens; }
    void SetFreeBirdTokens(int32_t value) override { FreeBirdTokens = value; }
    int32_t GetTOFExpressTickets() const override { return TOFExpressTickets; }
    void SetTOFExpressTickets(int32_t value) override { TOFExpressTickets = value; }
    int32_t GetTOFEntryTickets() const override { return TOFEntryTickets; }
    void SetTOFEntryTickets(int32_t value) override { TOFEntryTickets = value; }
    int32_t GetArenaTickets() const override { return ArenaTickets; }
    void SetArenaTickets(int32_t value) override { ArenaTickets = value; }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Gems", s.Gems);
        v("PaidGems", s.PaidGems);
        v("SecondaryCurrency", s.SecondaryCurrency);
        v("FreeBirdTokens", s.FreeBirdTokens);
        v("TOFExpressTickets", s.TOFExpressTickets);
        v("TOFEntryTickets", s.TOFEntryTickets);
        v("ArenaTickets", s.ArenaTickets);
        v.ExtensionData(s.m_unknownData);
    }
};

}  // namespace Brask::Tezra::Player
