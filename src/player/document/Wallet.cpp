/*
 * Merges two wallets amount by amount into a fresh copy, leaving both inputs unchanged.
 */
#include "player/document/Wallet.h"

#include <algorithm>

namespace Brask::Tezra::Player {

std::shared_ptr<Commons::Persistence::ConflictHandlingData> Wallet::Resolve(
    const std::shared_ptr<ConflictHandlingData>& otherObject) {
    auto remote = std::dynamic_pointer_cast<Wallet>(otherObject);
    // Made before the type check, so even a mismatched record yields a separate copy.
    auto merged = std::make_shared<Wallet>(*this);
    if (!remote) return merged;
    merged->Gems = std::max(Gems, remote->Gems);
    // Amounts are picked independently: Gems 100 and PaidGems 20 here with 80 and 50 remotely
    // gives 100 and 50. PaidGems still cannot exceed Gems if neither copy broke that.
    merged->PaidGems = std::max(PaidGems, remote->PaidGems);
    merged->SecondaryCurrency = std::max(SecondaryCurrency, remote->SecondaryCurrency);
    merged->FreeBirdTokens = std::max(FreeBirdTokens, remote->FreeBirdTokens);
    merged->TOFExpressTickets = std::max(TOFExpressTickets, remote->TOFExpressTickets);
    merged->TOFEntryTickets = std::max(TOFEntryTickets, remote->TOFEntryTickets);
    merged->ArenaTickets = std::max(ArenaTickets, remote->ArenaTickets);
    KeepUnknownMembersOf(merged->m_unknownData, remote->m_unknownData);
    return merged;
}

}  // namespace Brask::Tezra::Player
