#pragma once
// The saved state of the eagle shop: which seasons' shop the player has seen,
// the last claimed transaction, the bought items and when the shop was last
// viewed.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/persistence/ConflictHandlingData.h"
#include "bootstrap/commons/persistence/IUnknownData.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/json/JsonValue.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Commons::Persistence::PersistentData {

class PersistentDirurEzorData final : public ConflictHandlingData, public IUnknownData {
public:
    std::vector<int32_t> ShopViewedForSeasonId;
    int32_t LastClaimedTransactionid = 0;
    // Item identifiers, compared exactly.
    std::vector<std::string> PurchasedShopItems;
    Runtime::DateTime LastViewedShopDateTime;

    // Adds the identifier unless it is already there.
    void SavePurchasedAvatar(const std::string& identifier);
    bool HasPurchasedAvatar(const std::string& id) const;

    // Merges a remote copy into this one and answers this one: the larger
    // transaction id, the remote's season ids and items this copy lacks
    // appended in the remote's order, the later view time, and the remote's
    // unknown members this copy lacks. Anything but a PersistentDirurEzorData
    // leaves this copy unchanged.
    std::shared_ptr<ConflictHandlingData> Resolve(const std::shared_ptr<ConflictHandlingData>& otherObject) override;

    Runtime::Json::JsonValue& UnknownData() override { return m_unknownData; }
    const Runtime::Json::JsonValue& UnknownData() const override { return m_unknownData; }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ShopViewedForSeasonId", s.ShopViewedForSeasonId);
        v("LastClaimedTransactionid", s.LastClaimedTransactionid);
        v("PurchasedShopItems", s.PurchasedShopItems);
        v("LastViewedShopDateTime", s.LastViewedShopDateTime);
        v.ExtensionData(s.m_unknownData);
    }

private:
    Runtime::Json::JsonValue m_unknownData;
};
TEZRA_JSON_RECORD(PersistentDirurEzorData);

}  // namespace Brask::Tezra::Commons::Persistence::PersistentData
