#pragma once
// The player's active offers (section "PD_OfferData"), every map keyed by the offer template's Id:
//
// - ActiveOffersData: each active offer's end date, written as "yyyy-MM-ddTHH:mm:ss" (no zone).
// - OffersSeenData: the player saw the offer.
// - OffersClaimedData: claims during the offer's current activation.
// - OffersLifeTimeClaimCap: claims over the player's lifetime; never deleted.
// - OfferSetData: the purchase state of each active offer set.
//
// Members this version does not know are kept through load, save and merge. A merge never lowers
// a count, never turns a bought set product or a taken prize back, and keeps the earlier end date.
//
// Threads: main thread only.

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/persistence/PersistedRecord.h"
#include "runtime/OrderedDictionary.h"

namespace Brask::Tezra::Store::Offers {

// Which products of one offer set were bought, in the template's product order.
struct OfferSetState {
    std::string OfferId;
    std::vector<bool> Claimed;
    bool PrizeClaimed = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("OfferId", s.OfferId);
        v("Claimed", s.Claimed);
        v("PrizeClaimed", s.PrizeClaimed);
    }
};

class PersistentActiveOffersData final : public Commons::Persistence::PersistedRecord {
public:
    // The text form of a saved end date.
    static constexpr const char* EndDateFormat = "s";

    Runtime::OrderedDictionary<std::string, std::string> ActiveOffersData;
    Runtime::OrderedDictionary<std::string, bool> OffersSeenData;
    Runtime::OrderedDictionary<std::string, int32_t> OffersClaimedData;
    Runtime::OrderedDictionary<std::string, int32_t> OffersLifeTimeClaimCap;
    std::vector<OfferSetState> OfferSetData;

    // A new merged record; this one's set entries are changed in place.
    std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>& otherObject) override;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ActiveOffersData", s.ActiveOffersData);
        v("OffersSeenData", s.OffersSeenData);
        v("OffersClaimedData", s.OffersClaimedData);
        v("OffersLifeTimeClaimCap", s.OffersLifeTimeClaimCap);
        v("OfferSetData", s.OfferSetData);
        v.ExtensionData(s.m_unknownData);
    }
};

}  // namespace Brask::Tezra::Store::Offers
