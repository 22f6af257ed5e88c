/*
 * Exercises the product cache and the voucher consumption of ServerProductController against a
 * scripted backend. A fixture wires the controller to a fake service, an event bus and a tweak
 * configuration that the tests keep handles to, so they can change answers between calls. The fake
 * logs its requests as text and returns finished tasks, which lets results, callbacks and events
 * be checked right after a call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/tests/EventBusTestSupport.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "player/config/TweakDataConfiguration.h"
#include "store/billing/PurchaseOutcomeEvents.h"
#include "store/billing/ServerProducts.h"

namespace Brask::Tezra::Payment {
namespace {

using ServerProductsTestsStrings = std::vector<std::string>;
using ServerProductsTestsRewardType = GameServer::Common::Models::Rewards::RewardType;
using ServerProductsTestsReward = GameServer::Common::Models::Tournaments::SeasonShop::PlayerScoreTournamentShopItem;

class FakeProductService final : public Online::IProductService {
public:
    Online::RestTask<std::vector<InAppProduct>> FetchProducts(IapSource source, std::string config) override {
        // The source is logged as its number, so a FoodShop fetch with the config "default" reads
        // "fetch 2 default".
        requests.push_back("fetch " + std::to_string(static_cast<int>(source)) + " " + config);
        return BraskTask<Online::HttpResponse<std::vector<InAppProduct>>>::FromResult(listAnswer);
    }
    Online::RestTask<ConsumeProductResponse> ConsumeProduct(std::string voucherId, std::string config) override {
        requests.push_back("consume " + voucherId + " " + config);
        return BraskTask<Online::HttpResponse<ConsumeProductResponse>>::FromResult(consumeAnswer);
    }
    ServerProductsTestsStrings requests;
    Online::HttpResponse<std::vector<InAppProduct>> listAnswer;
    Online::HttpResponse<ConsumeProductResponse> consumeAnswer;
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

InAppProduct ServerProductsTestsProduct(std::string id, IapSource source,
                                        std::vector<std::pair<ServerProductsTestsRewardType, int32_t>> rewards = {}) {
    InAppProduct product;
    product.StoreProductId = std::move(id);
    product.IapSource = source;
    // Without rewards the optional list stays unset rather than empty; the "bare" product below
    // covers that case.
    if (!rewards.empty()) {
        product.Rewards.emplace();
        for (auto [type, quantity] : rewards) {
            ServerProductsTestsReward reward;
            reward.Type = type;
            reward.Quantity = quantity;
            product.Rewards->push_back(reward);
        }
    }
    return product;
}

Online::DetailedErrorResponse Error() {
    Online::DetailedErrorResponse error;
    error.message = "down";
    return error;
}

// The controller is declared last because members are initialised in declaration order and it is
// built from the three fakes above it.
struct ServerProductsFixture {
    std::shared_ptr<FakeProductService> service = std::make_shared<FakeProductService>();
    std::shared_ptr<BackendTests::TestEventManager> bus = std::make_shared<BackendTests::TestEventManager>();
    std::shared_ptr<FakeConfigurationDataProvider<Configuration::TweakDataConfiguration>> tweak =
        std::make_shared<FakeConfigurationDataProvider<Configuration::TweakDataConfiguration>>();
    ServerProductController controller{service, bus, tweak};
};

ServerProductsTestsStrings ServerProductsTestsIds(const std::vector<InAppProduct>& products) {
    ServerProductsTestsStrings ids;
    for (const auto& product : products) ids.push_back(product.StoreProductId.value_or("?"));
    return ids;
}

TEST(ServerProductControllerTest, AFilledCacheAnswersEverySourceWithoutARequest) {
    ServerProductsFixture f;
    // Unfilled: a failed fetch leaves it empty and the next one asks again.
    f.service->listAnswer.Error = Error();
    EXPECT_FALSE(f.controller.FetchProducts(IapSource::FoodShop)->Result().IsSuccessful());
    f.service->listAnswer.Error.reset();
    f.service->listAnswer.Response = {ServerProductsTestsProduct("food.1", IapSource::FoodShop)};
    EXPECT_EQ(ServerProductsTestsIds(f.controller.FetchProducts(IapSource::FoodShop)->Result().Response),
              ServerProductsTestsStrings{"food.1"});
    // Two identical requests: the failed answer did not count as a filled cache. The config is
    // "default" as long as the test sets no other in the tweak data.
    EXPECT_EQ(f.service->requests, (ServerProductsTestsStrings{"fetch 2 default", "fetch 2 default"}));

    // The launch answer's products join; a known id keeps the cached entry.
    InAppProduct changed = ServerProductsTestsProduct("food.1", IapSource::GemShop);
    // The cached food.1 has source FoodShop and the new one GemShop. Had the new one won, the
    // FoodShop list below would be empty and the GemShop list would hold both ids.
    f.controller.UpdateProducts({changed, ServerProductsTestsProduct("gems.1", IapSource::GemShop)});
    auto cached = f.controller.FetchProducts(IapSource::GemShop);
    // Once the cache is filled, a fetch returns its whole content whatever source is asked for;
    // filtering by source is left to GetStoreProducts.
    EXPECT_EQ(ServerProductsTestsIds(cached->Result().Response), (ServerProductsTestsStrings{"food.1", "gems.1"}));
    EXPECT_EQ(f.service->requests.size(), 2u);
    EXPECT_EQ(ServerProductsTestsIds(f.controller.GetStoreProducts(IapSource::FoodShop)),
              ServerProductsTestsStrings{"food.1"});
    EXPECT_EQ(ServerProductsTestsIds(f.controller.GetStoreProducts(IapSource::GemShop)),
              ServerProductsTestsStrings{"gems.1"});
}

TEST(ServerProductControllerTest, FoodAmountsSumTheFoodRewards) {
    ServerProductsFixture f;
    f.controller.UpdateProducts(
        {ServerProductsTestsProduct("food.15", IapSource::FoodShop,
                                    {{ServerProductsTestsRewardType::Food, 5},
                                     {ServerProductsTestsRewardType::Food, 10},
                                     {ServerProductsTestsRewardType::HardCurrency, 30}}),
         ServerProductsTestsProduct("gems", IapSource::GemShop, {{ServerProductsTestsRewardType::HardCurrency, 30}}),
         ServerProductsTestsProduct("bare", IapSource::GemShop)});
    // 5 + 10 = 15: both food rewards count, the 30 of hard currency does not.
    EXPECT_EQ(f.controller.GetFoodAmount("food.15"), 15);
    EXPECT_TRUE(f.controller.IsFoodProduct("food.15"));
    // Three ways to have no food: rewards of another type, no reward list, and an id that is not
    // cached. They give 0 rather than an error.
    for (const char* id : {"gems", "bare", "not.cached"}) {
        EXPECT_EQ(f.controller.GetFoodAmount(id), 0) << id;
        EXPECT_FALSE(f.controller.IsFoodProduct(id)) << id;
    }
    // A voucher can be processed when its product is cached, with or without rewards.
    EXPECT_TRUE(f.controller.CanProcess(Voucher{"V", "bare"}));
    EXPECT_FALSE(f.controller.CanProcess(Voucher{"V", "not.cached"}));
}

TEST(ServerProductControllerTest, AConsumedProductIsAnnouncedBeforeItsSuccess) {
    ServerProductsFixture f;
    f.tweak->value.HatchlingIapConfig = "pets";
    auto consumed = f.bus->Record<OnConsumedBackendProductEventArgs>();
    ServerProductsTestsStrings calls;
    f.service->consumeAnswer.Response.UpdateHatchlingFood = 40;
    // The callback writes down how many events were recorded when it ran. "success after 1"
    // therefore proves the event went out first; the other order would give "success after 0". The
    // cache is empty here, so consuming does not depend on the product being cached.
    f.controller.ProcessOutstandingVoucher(
        Voucher{"V1", "food.1"}, [&] { calls.push_back("success after " + std::to_string(consumed->size())); },
        [&] { calls.push_back("fail"); });
    // The response still holds the 40 from before, so it is the error alone that turns the second
    // consumption into a failure.
    f.service->consumeAnswer.Error = Error();
    f.controller.ConsumeProduct(
        "V2", [&] { calls.push_back("success"); }, [&] { calls.push_back("fail"); });
    EXPECT_EQ(calls, (ServerProductsTestsStrings{"success after 1", "fail"}));
    ASSERT_EQ(consumed->size(), 1u) << "a failed consumption sends nothing";
    EXPECT_EQ((*consumed)[0].Response.UpdateHatchlingFood, 40);
    EXPECT_EQ(f.service->requests, (ServerProductsTestsStrings{"consume V1 pets", "consume V2 pets"}));
}

}  // namespace
}  // namespace Brask::Tezra::Payment
