/*
 * Answers questions about a currency event's shop without keeping state: each result is worked out
 * from the arguments, and a missing event gives an empty list or false instead of an error. The
 * list from GetEventShopHats can be passed to MatchingHatInShopItems to look for one hat.
 */
#include "store/shop/EventShopHelper.h"

#include <algorithm>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "player/sections/events/core/config/EventCurrencyConfiguration.h"
#include "server/model/events/EventConfigurations.h"

using ::Brask::Tezra::Costumes::CostumePartId;
namespace EventShopHelperModels = ::Brask::Tezra::GameServer::Common::Models;

std::vector<CostumePartId> EventShopHelper::GetEventShopHats(
    const ::Brask::Tezra::Events::LiveEventPtr& currencyEvent) {
    std::vector<CostumePartId> hats;
    if (!currencyEvent) return hats;
    auto configuration =
        currencyEvent->ToEvent<EventShopHelperModels::Events::CurrencyEventConfiguration>().Configuration();
    if (!configuration || !configuration->Shop) return hats;
    for (const auto& item : configuration->Shop->Items) {
        if (!item.Reward || item.Reward->Type != EventShopHelperModels::Rewards::RewardType::Costume) continue;
        const std::vector<std::string>& data = item.Reward->RewardData;
        // Guards the two reads below; further data entries are ignored.
        if (data.size() < 2) continue;
        hats.emplace_back(data[0], data[1]);
    }
    return hats;
}

bool EventShopHelper::MatchingHatInShopItems(const std::vector<CostumePartId>& hats, const CostumePartId& hat) {
    // Validity is asked of the list's entries, not of the hat looked for. An empty list gives
    // false.
    return std::any_of(hats.begin(), hats.end(), [&hat](const CostumePartId& entry) {
        return entry.IsValid() && entry.SetId == hat.SetId && entry.BirdId == hat.BirdId;
    });
}

bool EventShopHelper::IsShopOpen(::Brask::Tezra::Commons::ServerTime::IServerTime& serverTime,
                                 EventCurrencyConfigurationProvider& configuration,
                                 const ::Brask::Tezra::Events::LiveEventPtr& currencyEvent) {
    if (!currencyEvent) return false;
    if (!configuration.GetConfiguration().AllowCurrencyEvent) return false;
    // With an end at 12:00 and a grace period of two hours, the shop is open up to and including
    // 10:00.
    return serverTime.Now() <= currencyEvent->EndDate - currencyEvent->GracePeriod;
}
