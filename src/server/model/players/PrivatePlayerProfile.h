#pragma once
// The purchase profile of a player, sent only to its owner with the launch
// session. Amounts are in the store's price units as the server totals them.

#include <optional>
#include <string>

#include "runtime/json/JsonFwd.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::GameServer::Common::Models::Players {

struct PrivatePlayerProfile {
    double MoneySpent = 0.0;
    float MaxPurchasePrice = 0.0f;
    std::string LastPurchasedProductId;
    Runtime::DateTime RegistrationDate;
    Runtime::DateTime LastSeen;
    Runtime::DateTime LastPurchaseDate;
    // Absent while the server has no prediction for this player.
    std::optional<float> BundlePricePrediction;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("MoneySpent", s.MoneySpent);
        v("MaxPurchasePrice", s.MaxPurchasePrice);
        v("LastPurchasedProductId", s.LastPurchasedProductId);
        v("RegistrationDate", s.RegistrationDate);
        v("LastSeen", s.LastSeen);
        v("LastPurchaseDate", s.LastPurchaseDate);
        v("BundlePricePrediction", s.BundlePricePrediction);
    }
};
TEZRA_JSON_RECORD(PrivatePlayerProfile);

}  // namespace Brask::Tezra::GameServer::Common::Models::Players
