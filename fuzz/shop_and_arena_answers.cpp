// The shop, arena and key-exchange answers of the game server: the first
// byte picks the record. An item list must come out of the reward completion
// with every item either rewarded or without an exchange resource.

#include "Fail.h"
#include "FuzzInput.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "server/client/gateway/ShopClients.h"
#include "server/model/blueprints/EncryptedBlueprintRepositories.h"
#include "server/model/common/GameServerJsonSettings.h"
#include "server/ports/competitive/ArenaRecords.h"
#include "server/ports/store/ShopRecords.h"

namespace Clients = Brask::Tezra::Gateway::Clients;
namespace Arena = Brask::Tezra::Competitive::Arena;
namespace Shop = Brask::Tezra::Shop;
using Brask::Tezra::GameServer::Common::WireJsonSettings;

namespace {

template <class T>
void ReadJson(std::string_view text) {
    try {
        const T value = Runtime::Json::Deserialize<T>(text, WireJsonSettings);
        Runtime::Json::Serialize(value, WireJsonSettings);
    } catch (const Runtime::Exception&) {
    }
}

void ReadItems(std::string_view text) {
    std::vector<Shop::ShopItem> items;
    try {
        items = Runtime::Json::Deserialize<std::vector<Shop::ShopItem>>(text, WireJsonSettings);
    } catch (const Runtime::Exception&) {
        return;
    }
    Clients::ShopPurchaseClientBase::EnsureExchangeRewardQuantitySet(items);
    for (const auto& item : items) {
        if (!item.HasReward() && item.ExchangeResourceQuantity) Fuzz::Fail("an item with an exchange resource kept no reward");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    switch (input.TakeByte() % 6) {
        case 0: ReadItems(input.Rest()); break;
        case 1: ReadJson<Shop::ShopPurchaseResponse>(input.Rest()); break;
        case 2: ReadJson<std::optional<Arena::MatchResult>>(input.Rest()); break;
        case 3: ReadJson<Arena::StreakStatusResponse>(input.Rest()); break;
        case 4: ReadJson<Arena::PlayerArenaCoinBoost>(input.Rest()); break;
        default: ReadJson<Brask::Tezra::GameServer::Common::Blueprints::AesKeyDetails>(input.Rest()); break;
    }
    return 0;
}
