// The shop, daily-deal, arena (matches, streaks, coin boosts, seasons, weekly trainings,
// start-up, leagues), key-exchange and purchase-history answers of the game server: the
// first byte picks the record. The reward completion of an item list must give
// every reward-less item with an exchange resource that resource's reward and
// leave every other item as it was.

#include "Fail.h"
#include "FuzzInput.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "server/client/gateway/ShopClients.h"
#include "server/model/blueprints/EncryptedBlueprintRepositories.h"
#include "server/model/common/GameServerJsonSettings.h"
#include "server/model/dailydeals/DailyDealRecords.h"
#include "server/ports/competitive/ArenaRecords.h"
#include "server/ports/store/ShopRecords.h"

namespace Clients = Brask::Tezra::Gateway::Clients;
namespace Arena = Brask::Tezra::Competitive::Arena;
namespace Shop = Brask::Tezra::Shop;
namespace DailyDeals = Brask::Tezra::DailyDeals::Common;
using Brask::Tezra::GameServer::Common::WireJsonSettings;

namespace {

// Reads one JSON answer as the record its first byte selects and, when the reading succeeds,
// writes the record out again. ReadJson does this for the plain records and accepts a runtime
// exception from either direction. Item lists go to ReadItems instead, which also runs the reward
// completion and compares every item with a copy taken beforehand. Both use the same wire
// settings.
template <class T>
void ReadJson(std::string_view text) {
    try {
        const T value = Runtime::Json::Deserialize<T>(text, WireJsonSettings);
        // The text is dropped; writing only has to finish or raise a runtime exception, which is
        // why it stands inside the try.
        Runtime::Json::Serialize(value, WireJsonSettings);
    } catch (const Runtime::Exception&) {
    }
}

// Parses the list, completes it in place and sorts each item by its earlier state: either nothing
// may change in its reward, or the reward must equal the one built from its exchange resource.
void ReadItems(std::string_view text) {
    std::vector<Shop::ShopItem> items;
    try {
        items = Runtime::Json::Deserialize<std::vector<Shop::ShopItem>>(text, WireJsonSettings);
    } catch (const Runtime::Exception&) {
        return;
    }
    // The completion edits the list itself, so the earlier state has to be copied first.
    const std::vector<Shop::ShopItem> before = items;
    Clients::ShopPurchaseClientBase::EnsureExchangeRewardQuantitySet(items);
    // Items are paired by index, which relies on the completion keeping the list's length and
    // order.
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& was = before[i];
        const auto& item = items[i];
        // The order of the tests matters: the optional quantity is known to be present before its
        // ResourceId is read. An empty id counts as no exchange resource.
        if (was.HasReward() || !was.ExchangeResourceQuantity || was.ExchangeResourceQuantity->ResourceId.empty()) {
            if (!(item.ExchangeRewardQuantity == was.ExchangeRewardQuantity)) Fuzz::Fail("a settled reward changed");
        } else if (!(item.ExchangeRewardQuantity == Brask::Tezra::GameServer::Common::Models::Rewards::RewardQuantity(
                                                        Brask::Tezra::GameServer::Common::Models::Rewards::RewardId(
                                                            was.ExchangeResourceQuantity->ResourceId),
                                                        was.ExchangeResourceQuantity->Quantity))) {
            // For example, an item without a reward whose exchange resource is "gems" with
            // quantity 5 must now hold the reward "gems" with quantity 5.
            Fuzz::Fail("a reward-less item did not get the reward of its exchange resource");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    // Byte 20 gives 20 % 18 = 2 and so a match result. A new case needs a larger modulus, which
    // also changes the record that bytes from 18 up select.
    switch (input.TakeByte() % 18) {
        case 0:
            ReadItems(input.Rest());
            break;
        case 1:
            ReadJson<Shop::ShopPurchaseResponse>(input.Rest());
            break;
        case 2:
            ReadJson<std::optional<Arena::MatchResult>>(input.Rest());
            break;
        case 3:
            ReadJson<Arena::StreakStatusResponse>(input.Rest());
            break;
        case 4:
            ReadJson<Arena::PlayerArenaCoinBoost>(input.Rest());
            break;
        case 5:
            ReadJson<Brask::Tezra::GameServer::Common::Blueprints::AesKeyDetails>(input.Rest());
            break;
        case 6:
            ReadJson<DailyDeals::DailyDealsResponse>(input.Rest());
            break;
        case 7:
            ReadJson<DailyDeals::DailyDealClaimResponse>(input.Rest());
            break;
        case 8:
            ReadJson<std::vector<DailyDeals::DailyDealConfiguration>>(input.Rest());
            break;
        case 9:
            ReadJson<Arena::SeasonInfoResponse>(input.Rest());
            break;
        case 10:
            ReadJson<Arena::PlayerSeasonResult>(input.Rest());
            break;
        case 11:
            ReadJson<Arena::WeeklyTrainingInfoResponse>(input.Rest());
            break;
        case 12:
            ReadJson<Arena::PlayerWeeklyTrainingResult>(input.Rest());
            break;
        case 13:
            ReadJson<Arena::ArenaStartupData>(input.Rest());
            break;
        case 14:
            ReadJson<Arena::ClaimSeasonResponse>(input.Rest());
            break;
        case 15:
            ReadJson<Arena::ArenaLeagueResponse>(input.Rest());
            break;
        case 16:
            ReadJson<Arena::ArenaSeasonalLeagueRewards>(input.Rest());
            break;
        // Only remainder 17 arrives here.
        default:
            ReadJson<Brask::Tezra::GameServer::Common::Http::Products::GetBillingPurchasesResponseV2>(input.Rest());
            break;
    }
    return 0;
}
