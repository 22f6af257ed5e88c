/*
 * Tests the info popup launcher and the shop item repository through fakes that keep each request
 * they get. The launcher test follows one launch into the popup request and the stored flag, then
 * repeats it with no popups. The repository test reads twice through the same objects, first with
 * no event and then with a shop event added, and compares what the client was asked with what came
 * back.
 */
#include <gtest/gtest.h>

#include <exception>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "costumes/costume_chest/shop/CostumeChestShopServices.h"
#include "costumes/costume_chest/tests/CostumeChestShopTestSupport.h"
#include "costumes/tests/CostumeTestSupport.h"
#include "server/client/gateway/ShopClients.h"
#include "server/model/events/CostumeEventConfigurations.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::CostumeChest {
namespace {

namespace ServicesTestsEvents = GameServer::Common::Models::Events;

class ServicesTestsPopups final : public Social::IMoreInfoPopups {
public:
    Runtime::Task<void> ShowAsync(Social::MoreInfoPopupRequest request) override {
        requests.push_back(request);
        return Runtime::CompletedTask();
    }
    std::vector<Social::MoreInfoPopupRequest> requests;
};

// Flags live in a plain map that the test can read directly, next to what the code under test
// reads through the interface.
class ServicesTestsFlags final : public Commons::Repositories::IRepository<bool> {
public:
    void SetValue(const std::string& key, bool value) override { values[key] = value; }
    // Indexing the map inserts false for an unknown key, so a flag that was not set reads as false
    // instead of throwing.
    bool GetValue(const std::string& key) override { return values[key]; }
    std::map<std::string, bool> values;
};

class ServicesTestsShopClient final : public Gateway::Clients::IShopClient {
public:
    Runtime::Task<std::vector<Shop::ShopItem>> GetShopItemsAsync(Runtime::Guid shopId) override {
        // Ids are kept in call order, so the test can tell both whether the server was asked and
        // for which shop.
        asked.push_back(shopId);
        return Runtime::FromResult(items);
    }
    std::vector<Shop::ShopItem> items;
    std::vector<Runtime::Guid> asked;
};

TEST(CostumeChestShopInfoPopupLauncherFactoryTest, ShowsTheShopInfoAsThePlayerOpenedItAndSetsTheSharedSeenFlag) {
    auto popups = std::make_shared<ServicesTestsPopups>();
    auto flags = std::make_shared<ServicesTestsFlags>();
    CostumeChestShopInfoPopupLauncherFactory factory(popups, flags);
    // Read before the launch, so the later true can only come from launching.
    EXPECT_FALSE(factory.CreateRepository()->Get());

    // The argument false comes back as FirstTime in the request, which is checked below.
    EXPECT_TRUE(factory.Create()->Launch(false).IsCompletedSuccessfully());
    ASSERT_EQ(popups->requests.size(), 1u);
    const Social::MoreInfoPopupRequest& request = popups->requests.front();
    EXPECT_EQ(request.Type, Social::InfoPopupType::CostumeChestShopInfo);
    EXPECT_EQ(request.HeaderKey, "SeasonalGacha-Store-Info-Title");
    EXPECT_EQ(request.AnalyticsName, "costume_chest_shop_ftue");
    EXPECT_FALSE(request.FirstTime);
    EXPECT_TRUE(flags->values.at("hasSeenCostumeChestInfoPopupFeature"));
    // The repository made here is a new one, so the flag it reports must come from the shared
    // store and not from an object kept since the first read.
    EXPECT_TRUE(factory.CreateRepository()->Get());

    // Without the popups a launch ends faulted rather than silently.
    TestSupport::ExpectLoggedErrors unobserved("more-info popups");
    // The factory is a temporary that is gone after this statement, so only the task is left to
    // inspect. The flags are real, which leaves the null popups as the difference from the launch
    // above.
    Runtime::Task<void> launch = CostumeChestShopInfoPopupLauncherFactory(nullptr, flags).Create()->Launch(false);
    ASSERT_TRUE(launch.IsFaulted());
    EXPECT_THROW(std::rethrow_exception(launch.Exception()), Runtime::Exception);
}

TEST(CostumeChestShopItemRepositoryTest, ReadsTheRunningShopEventsItemsAndLeavesOutThoseWithoutRewardOrPrice) {
    auto client = std::make_shared<ServicesTestsShopClient>();
    auto events = std::make_shared<Costumes::Testing::LiveEvents>();
    CostumeChestShopItemRepository repository(client, events);

    // No shop event: no items, and the server is not asked.
    EXPECT_TRUE(repository.GetAllAsync().Result().empty());
    EXPECT_TRUE(client->asked.empty());

    auto configuration = std::make_shared<ServicesTestsEvents::CostumeShopEventConfiguration>();
    configuration->ShopId = Runtime::Guid::NewGuid();
    // The repository already holds this event source, so adding to it is enough and the same
    // repository can be read again.
    events->events.push_back(
        Costumes::Testing::MakeEvent(ServicesTestsEvents::EventType::CostumeShopEvent, configuration));
    ShopTesting::ShopTestItems items;
    // All three start as complete hats. One then loses its price and another its reward, so each
    // is left out for a single reason.
    Shop::ShopItem sold = items.Hat("Pirate", "Red");
    Shop::ShopItem priceless = items.Hat("Pirate", "Blue");
    priceless.PriceResourceQuantity.reset();
    Shop::ShopItem rewardless = items.Hat("Pirate", "Yellow");
    rewardless.ExchangeRewardQuantity = {};
    client->items = {sold, priceless, rewardless};

    std::vector<Shop::ShopItem> read = repository.GetAllAsync().Result();
    // The count covers both reads, so one request means that the first read, without an event,
    // sent none.
    ASSERT_EQ(client->asked.size(), 1u);
    EXPECT_EQ(client->asked.front(), configuration->ShopId);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read.front().Id, sold.Id);
}

}  // namespace
}  // namespace Brask::Tezra::CostumeChest
