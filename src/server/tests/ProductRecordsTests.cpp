// Product, billing and promo-code records on the wire.

#include <gtest/gtest.h>

#include <string>

#include "runtime/json/JsonRecord.h"
#include "server/model/common/GameServerJsonSettings.h"
#include "server/model/products/InAppProduct.h"

namespace {

using namespace Brask::Tezra::GameServer::Common;
using namespace Brask::Tezra::GameServer::Common::Models::Products;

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
    EXPECT_GT(times[0], times[1]);

    PromoCodeClaimResponse claim;
    claim.Status = PromoCodeClaimStatus::InvalidCode;
    EXPECT_EQ(Runtime::Json::Serialize(claim, WireJsonSettings), R"({"Status":"InvalidCode"})");
}

}  // namespace
