/*
 * Reconciles two copies of the offer record into one when they conflict. Resolve starts from this
 * copy and folds the other in by offer id, with a rule per kind of data: the earlier date, the
 * larger count, and a logical OR for flags. An id found on one side alone is kept. The merged set
 * states are finally written back over this record's own entries.
 */
#include "player/sections/store/offers/PersistentActiveOffersData.h"

#include <algorithm>

#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Store::Offers {

std::shared_ptr<Commons::Persistence::ConflictHandlingData> PersistentActiveOffersData::Resolve(
    const std::shared_ptr<ConflictHandlingData>& otherObject) {
    // A null argument or a record of another type cannot be merged, so this record stands.
    auto other = std::dynamic_pointer_cast<PersistentActiveOffersData>(otherObject);
    if (!other) return Self();

    auto merged = std::make_shared<PersistentActiveOffersData>();
    merged->ActiveOffersData = ActiveOffersData;
    for (const auto& [id, remoteDate] : other->ActiveOffersData) {
        auto local = merged->ActiveOffersData.find(id);
        if (local == merged->ActiveOffersData.end()) {
            merged->ActiveOffersData.insert_or_assign(id, remoteDate);
            continue;
        }
        Runtime::DateTime mine;
        Runtime::DateTime theirs;
        // Both texts must parse, otherwise the local one stays as it is. 12:30 here against 12:20
        // there gives 12:20, so merging cannot lengthen an offer.
        if (Runtime::DateTime::TryParse(local->second, mine) && Runtime::DateTime::TryParse(remoteDate, theirs))
            local->second = std::min(mine, theirs).ToString(EndDateFormat);
    }

    merged->OffersSeenData = OffersSeenData;
    for (const auto& [id, seen] : other->OffersSeenData) {
        auto local = merged->OffersSeenData.find(id);
        if (local == merged->OffersSeenData.end()) merged->OffersSeenData.insert_or_assign(id, seen);
        else local->second = local->second || seen;
    }

    // Counts only ever grow: the larger of the two, per key.
    auto mergeCounts = [](Runtime::OrderedDictionary<std::string, int32_t>& into,
                          const Runtime::OrderedDictionary<std::string, int32_t>& from) {
        // Takes the maximum instead of the sum, since both copies may include the same claims: 2
        // here and 3 there give 3, not 5.
        for (const auto& [id, count] : from) {
            auto local = into.find(id);
            if (local == into.end()) into.insert_or_assign(id, count);
            else local->second = std::max(local->second, count);
        }
    };
    merged->OffersClaimedData = OffersClaimedData;
    mergeCounts(merged->OffersClaimedData, other->OffersClaimedData);
    merged->OffersLifeTimeClaimCap = OffersLifeTimeClaimCap;
    mergeCounts(merged->OffersLifeTimeClaimCap, other->OffersLifeTimeClaimCap);

    // A bought product stays bought: the longer flag list, each flag local OR remote.
    merged->OfferSetData = OfferSetData;
    for (const OfferSetState& remote : other->OfferSetData) {
        auto local = std::find_if(merged->OfferSetData.begin(), merged->OfferSetData.end(),
                                  [&](const OfferSetState& mine) { return mine.OfferId == remote.OfferId; });
        if (local == merged->OfferSetData.end()) {
            merged->OfferSetData.push_back(remote);
            continue;
        }
        // Grown first so that the loop below stays in range. Local {true, false} with remote
        // {false, false, true} becomes {true, false, true}; local flags beyond the remote list
        // keep their value.
        if (local->Claimed.size() < remote.Claimed.size()) local->Claimed.resize(remote.Claimed.size(), false);
        for (size_t i = 0; i < remote.Claimed.size(); ++i) local->Claimed[i] = local->Claimed[i] || remote.Claimed[i];
        local->PrizeClaimed = local->PrizeClaimed || remote.PrizeClaimed;
    }
    // The local entries are changed in place too.
    for (const OfferSetState& state : merged->OfferSetData) {
        auto own = std::find_if(OfferSetData.begin(), OfferSetData.end(),
                                [&](const OfferSetState& mine) { return mine.OfferId == state.OfferId; });
        // Sets that came from the other record alone have no match here and are found only in the
        // merged result.
        if (own != OfferSetData.end()) *own = state;
    }

    merged->m_unknownData = m_unknownData;
    merged->KeepUnknownMembersOf(otherObject);
    return merged;
}

}  // namespace Brask::Tezra::Store::Offers
