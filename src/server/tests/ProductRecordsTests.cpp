// Product, billing and promo-code records on the wire.

#include <gtest/gtest.h>

#include <string>

#include "runtime/json/JsonRecord.h"
#include "server/model/common/GameServerJsonSettings.h"
#include "server/model/products/InAppProduct.h"
#include "server/model/tournaments/ScoreTournamentShopItem.h"

namespace {

using namespace Brask::Tezra::GameServer::Common;
using namespace Brask::Tezra::GameServer::Common::Models::Products;

// One member stands behind two keys. The text read here has just "Source", which must fill
// IapSource, and writing repeats the value under both keys so that readers of either name are
// served.
TEST(ProductRecordsTest, SourceIsASecondNameOfIapSource) {
    const auto product = Runtime::Json::Deserialize<InAppProduct>(R"({"Id":7,"Source":"FoodShop"})", WireJsonSettings);
    EXPECT_EQ(product.IapSource, IapSource::FoodShop);
    EXPECT_EQ(product.Id(), 7);
    const std::string text = Runtime::Json::Serialize(product, WireJsonSettings);
    EXPECT_NE(text.find("\"IapSource\":\"FoodShop\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"Source\":\"FoodShop\""), std::string::npos) << text;
}

TEST(ProductRecordsTest, PurchaseListsAndAbsentCode) {
    const auto purchases = Runtime::Json::Deserialize<Http::Products::GetBillingPurchasesResponseV2>(
        R"({"Products":{"gems":["2024-01-02T00:00:00Z","2024-01-01T00:00:00Z"]}})", WireJsonSettings);
    ASSERT_EQ(purchases.Products.size(), 1u);
    const auto& times = purchases.Products.at("gems");
    ASSERT_EQ(times.size(), 2u);
    // The later date was sent first and must stay first: the list keeps the order of the text and
    // is not sorted.
    EXPECT_GT(times[0], times[1]);

    // With only the status set, the claim's other members have no key in the text.
    PromoCodeClaimResponse claim;
    claim.Status = PromoCodeClaimStatus::InvalidCode;
    EXPECT_EQ(Runtime::Json::Serialize(claim, WireJsonSettings), R"({"Status":"InvalidCode"})");
}

TEST(ProductRecordsTest, ProductCarriesItsResourcesAndTheOldRewards) {
    const InAppProduct fresh;
    // The two lists start out differently. Resources are an empty list, written as "[]", while the
    // old rewards are absent altogether and get no key.
    EXPECT_TRUE(fresh.ResourceQuantities.empty());
    EXPECT_FALSE(fresh.Rewards);
    EXPECT_EQ(Runtime::Json::Serialize(fresh, WireJsonSettings),
              R"({"Id":0,"CreatedAt":"0001-01-01T00:00:00","IapSource":"None","Source":"None",)"
              R"("ResourceQuantities":[],"Type":"Undefined"})");

    // ReadInto fills a record that already holds data, unlike Deserialize, which returns a new
    // one. The stale entry is there to show what happens to old list content.
    InAppProduct seeded;
    seeded.ResourceQuantities.push_back({"Stale", 1});
    Runtime::Json::ReadInto(
        nlohmann::ordered_json::parse(R"({"ResourceQuantities":[{"ResourceId":"HardCurrency","Quantity":500},)"
                                      R"({"ResourceId":"HatchlingFood","Quantity":3}],)"
                                      R"("Rewards":[{"Id":4,"Name":"Gems","Quantity":500,)"
                                      R"("CurrentSeasonPurchaseCount":2}],"Type":"Client"})"),
        seeded, WireJsonSettings);
    // The list from the JSON replaces the one the record held.
    ASSERT_EQ(seeded.ResourceQuantities.size(), 2u);
    EXPECT_EQ(seeded.ResourceQuantities[0], (Brask::Game::Commons::Resources::ResourceQuantity{"HardCurrency", 500}));
    EXPECT_EQ(seeded.ResourceQuantities[1].ResourceId, "HatchlingFood");
    ASSERT_TRUE(seeded.Rewards);
    // The size is checked before front() is used, which has no defined result on an empty list.
    ASSERT_EQ(seeded.Rewards->size(), 1u);
    EXPECT_EQ(seeded.Rewards->front().Id(), 4);
    EXPECT_EQ(seeded.Rewards->front().Quantity, 500);
    EXPECT_EQ(seeded.Rewards->front().CurrentSeasonPurchaseCount, 2);
    EXPECT_EQ(seeded.Type, ProductType::Client);

    // A full round trip: the rewards must survive writing as well as reading, down to the purchase
    // count inside them.
    const auto back =
        Runtime::Json::Deserialize<InAppProduct>(Runtime::Json::Serialize(seeded, WireJsonSettings), WireJsonSettings);
    EXPECT_EQ(back.ResourceQuantities, seeded.ResourceQuantities);
    ASSERT_TRUE(back.Rewards);
    EXPECT_EQ(back.Rewards->front().CurrentSeasonPurchaseCount, 2);
}

TEST(ProductRecordsTest, ProductsRequestLeavesOutAnAbsentSource) {
    using Http::Products::GetProductsRequest;
    GetProductsRequest request;
    // An absent source must stay out of the request. Written as "None" it would be a value of its
    // own, as in the product above.
    EXPECT_EQ(Runtime::Json::Serialize(request, WireJsonSettings), "{}");
    request.Source = IapSource::GemShop;
    request.IapConfig = "default";
    EXPECT_EQ(Runtime::Json::Serialize(request, WireJsonSettings), R"({"Source":"GemShop","IapConfig":"default"})");
    // Enum values are written by name but also read from numbers: 3 is Offers. Reordering the enum
    // would therefore change the meaning of such requests.
    EXPECT_EQ(Runtime::Json::Deserialize<GetProductsRequest>(R"({"Source":3})", WireJsonSettings).Source,
              IapSource::Offers);
}

}  // namespace
