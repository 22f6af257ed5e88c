#pragma once
// The player's offers (section "PD_OfferData"). Only the member the player
// state reads is declared so far, its entries kept as read; the rest are kept
// and written back, and a merge keeps the local copy.

#include <string>

#include "bootstrap/commons/persistence/PersistedRecord.h"
#include "runtime/OrderedDictionary.h"
#include "runtime/json/JsonValue.h"

namespace Brask::Tezra::Store::Offers {

class PersistentActiveOffersData final : public Commons::Persistence::PersistedRecord {
public:
    // Claimed offers by offer key.
    Runtime::OrderedDictionary<std::string, Runtime::Json::JsonValue> OffersClaimedData;

    std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>& otherObject) override {
        return KeepLocal(otherObject);
    }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("OffersClaimedData", s.OffersClaimedData);
        v.ExtensionData(s.m_unknownData);
    }
};

}  // namespace Brask::Tezra::Store::Offers
