/*
 * Records the eagle shop's purchases and merges a remote copy of the shop's state into the local
 * one. Resolve works in place: lists only grow, the transaction id and view time only move
 * forward, and the remote copy is only read. The answer is the shared pointer that already owns
 * this record, so callers must hold it by one.
 */
#include "bootstrap/commons/persistence/PersistentDirurEzorData.h"

#include <algorithm>

#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::Commons::Persistence::PersistentData {

namespace {

// Entries already in `into` keep their places. The search also sees entries appended a moment ago,
// so a repeat in `from` is added once: {1, 2} with {2, 3, 3} gives {1, 2, 3}.
template <class T>
void AppendMissing(std::vector<T>& into, const std::vector<T>& from) {
    for (const T& entry : from) {
        if (std::find(into.begin(), into.end(), entry) == into.end()) into.push_back(entry);
    }
}

}  // namespace

void PersistentDirurEzorData::SavePurchasedAvatar(const std::string& identifier) {
    if (!HasPurchasedAvatar(identifier)) PurchasedShopItems.push_back(identifier);
}

bool PersistentDirurEzorData::HasPurchasedAvatar(const std::string& id) const {
    return std::find(PurchasedShopItems.begin(), PurchasedShopItems.end(), id) != PurchasedShopItems.end();
}

std::shared_ptr<ConflictHandlingData> PersistentDirurEzorData::Resolve(
    const std::shared_ptr<ConflictHandlingData>& otherObject) {
    auto other = std::dynamic_pointer_cast<PersistentDirurEzorData>(otherObject);
    // A null remote or one of another type casts to null, and a record merged with itself has
    // nothing to gain.
    if (!other || other.get() == this) return Self();

    LastClaimedTransactionid = std::max(LastClaimedTransactionid, other->LastClaimedTransactionid);
    AppendMissing(ShopViewedForSeasonId, other->ShopViewedForSeasonId);
    AppendMissing(PurchasedShopItems, other->PurchasedShopItems);
    if (other->LastViewedShopDateTime > LastViewedShopDateTime) LastViewedShopDateTime = other->LastViewedShopDateTime;

    // Members a newer client wrote into the remote copy would otherwise be
    // lost with it; on a key both copies keep, this copy's value stays.
    const nlohmann::ordered_json& theirs = other->m_unknownData.Get();
    if (theirs.is_object()) {
        nlohmann::ordered_json& ours = m_unknownData.Get();
        // A store that kept nothing is null and has to be an object before members are added by
        // key.
        if (!ours.is_object()) ours = nlohmann::ordered_json::object();
        for (const auto& [key, value] : theirs.items()) {
            if (!ours.contains(key)) ours[key] = value;
        }
    }
    return Self();
}

TEZRA_JSON_RECORD_IMPL(PersistentDirurEzorData)

}  // namespace Brask::Tezra::Commons::Persistence::PersistentData
