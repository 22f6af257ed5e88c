#pragma once
// The device's own record of the player's spending, kept next to the save and never synchronised
// with the cloud: the money spent as the game server last reported it, what this device spent
// since, the largest purchase seen and the last day counted as played.

#include "runtime/json/JsonFwd.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Player {

struct PrivateProfileLocalCache {
    float LastRemoteMoneySpent = 0.0f;
    float LocalMoneySpentDelta = 0.0f;
    float MaxPurchaseSeen = 0.0f;
    // 2005-01-01 00:00:00: never.
    Runtime::DateTime LastSeenDate = DefaultLastSeenDate();

    static Runtime::DateTime DefaultLastSeenDate();
    float MoneySpent() const { return LastRemoteMoneySpent + LocalMoneySpentDelta; }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("LastRemoteMoneySpent", s.LastRemoteMoneySpent);
        v("LocalMoneySpentDelta", s.LocalMoneySpentDelta);
        v("MaxPurchaseSeen", s.MaxPurchaseSeen);
        v("LastSeenDate", s.LastSeenDate);
    }
};
TEZRA_JSON_RECORD(PrivateProfileLocalCache);

}  // namespace Brask::Tezra::Player
