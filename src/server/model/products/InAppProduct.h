/*
 * Defines the data records for in-app products, purchases, promo codes and billing, with the
 * requests and responses that carry them. The records hold no logic beyond a static JsonFields,
 * which passes each member to a visitor under its key and serves both reading and writing.
 * InAppProduct is embedded by value in the configuration, the recorded purchase and the consume
 * response, so a change to its fields reaches all three. Optional members can tell "not given"
 * from a default value; plain members can't.
 */
#pragma once
// The game server's catalogue of in-app products, the purchases it records
// and its promo codes.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "commons/data_access/RepositoryItemBase.h"
#include "runtime/Enum.h"
#include "runtime/json/JsonFwd.h"
#include "server/model/resources/ResourceQuantity.h"
#include "runtime/time/DateTime.h"
#include "server/model/rewards/Reward.h"
#include "server/model/tournaments/ScoreTournamentShopItem.h"

namespace Brask::Tezra::GameServer::Common::Models::Products {

// The explicit numbers keep existing values fixed when an enumerator is added or moved.
enum class IapSource : int32_t { None = 0, GemShop = 1, FoodShop = 2, Offers = 3 };
// Names the same enumerators as the enum; keep the two in step.
TEZRA_ENUM(IapSource, None, GemShop, FoodShop, Offers)

// How a product is delivered; the first two name the state of a consumable
// of the billing wallet.
enum class ProductType : int32_t { Undefined = 0, VantorConsumable = 1, VantorConsumed = 2, Client = 3 };
TEZRA_ENUM(ProductType, Undefined, VantorConsumable, VantorConsumed, Client)

// A catalogue entry keyed by the server's product id. In JSON the source
// appears under "IapSource" and again under "Source" with the same value;
// either key is read.
class InAppProduct : public ::Brask::Commons::System::DataAccess::RepositoryItemBase<int32_t> {
public:
    std::optional<std::string> StoreProductId;
    std::optional<std::string> ConfigName;
    // The member shares its type's name, so the type has to be qualified with Products:: here.
    Products::IapSource IapSource = Products::IapSource::None;
    // What the purchase deposits.
    std::vector<Brask::Game::Commons::Resources::ResourceQuantity> ResourceQuantities;
    // Deprecated: superseded by ResourceQuantities.
    std::optional<std::vector<Tournaments::SeasonShop::PlayerScoreTournamentShopItem>> Rewards;
    ProductType Type = ProductType::Undefined;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        // The list below names no inherited field, so without this call the base's fields would be
        // missing from the JSON.
        RepositoryItemBase<int32_t>::JsonFields(v, s);
        v("StoreProductId", s.StoreProductId);
        v("ConfigName", s.ConfigName);
        v("IapSource", s.IapSource);
        // Visited after "IapSource" and bound to the same member, so this key prevails if an input
        // has both with different values: GemShop there and Offers here leaves Offers.
        v("Source", s.IapSource);
        v("ResourceQuantities", s.ResourceQuantities);
        // The deprecated list is still read and written. Its elements are shop items, unlike the
        // Reward elements of PromoCode::Rewards.
        v("Rewards", s.Rewards);
        v("Type", s.Type);
    }
};
TEZRA_JSON_RECORD(InAppProduct);

// The configuration record that lists the in-app products on sale.
struct InAppProductConfig {
    std::vector<InAppProduct> Products;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Products", s.Products);
    }
};
TEZRA_JSON_RECORD(InAppProductConfig);

// Product is a copy held by value, so later changes to a catalogue entry don't alter a recorded
// purchase. IapId stands outside it and is there even when Product is absent.
struct PurchasedProduct {
    int32_t IapId = 0;
    std::optional<std::string> PlayerId;
    std::optional<InAppProduct> Product;
    Runtime::DateTime TransactionDate;
    std::optional<std::string> VoucherId;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("IapId", s.IapId);
        v("PlayerId", s.PlayerId);
        v("Product", s.Product);
        v("TransactionDate", s.TransactionDate);
        v("VoucherId", s.VoucherId);
    }
};
TEZRA_JSON_RECORD(PurchasedProduct);

enum class PromoCodeClaimStatus : int32_t { Claimed = 0, CannotClaim = 1, CodeExpired = 2, InvalidCode = 3 };
TEZRA_ENUM(PromoCodeClaimStatus, Claimed, CannotClaim, CodeExpired, InvalidCode)

struct PromoCode {
    int32_t Id = 0;
    // The code the player types.
    std::optional<std::string> Name;
    std::optional<std::vector<Models::Rewards::Reward>> Rewards;
    // When the code can be redeemed.
    Runtime::DateTime StartTime;
    // Both limits are plain values, so a code without an end can't be expressed by leaving the
    // time out.
    Runtime::DateTime EndTime;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Id", s.Id);
        v("Name", s.Name);
        v("Rewards", s.Rewards);
        v("StartTime", s.StartTime);
        v("EndTime", s.EndTime);
    }
};
TEZRA_JSON_RECORD(PromoCode);

// Defines a code.
struct PromoCodeRequest {
    // PromoCode without its Id, so whoever defines a code can't choose the id through this record.
    // The two structs share no base; a field meant for both has to be added to each.
    std::optional<std::string> Name;
    std::optional<std::vector<Models::Rewards::Reward>> Rewards;
    Runtime::DateTime StartTime;
    Runtime::DateTime EndTime;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Name", s.Name);
        v("Rewards", s.Rewards);
        v("StartTime", s.StartTime);
        v("EndTime", s.EndTime);
    }
};
TEZRA_JSON_RECORD(PromoCodeRequest);

// One redemption.
struct PromoCodeClaim {
    // Id and name of the code are stored in the claim itself, so it can be read without the
    // PromoCode.
    int32_t CodeId = 0;
    std::optional<std::string> CodeName;
    std::optional<std::string> PlayerId;
    Runtime::DateTime ClaimTime;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("CodeId", s.CodeId);
        v("CodeName", s.CodeName);
        v("PlayerId", s.PlayerId);
        v("ClaimTime", s.ClaimTime);
    }
};
TEZRA_JSON_RECORD(PromoCodeClaim);

struct PromoCodeClaimResponse {
    // The default is the success value, so a refusal has to set Status explicitly.
    PromoCodeClaimStatus Status = PromoCodeClaimStatus::Claimed;
    // Nothing here ties this to Status, so test it before use even when Status is Claimed.
    std::optional<PromoCode> ClaimedCode;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Status", s.Status);
        v("ClaimedCode", s.ClaimedCode);
    }
};
TEZRA_JSON_RECORD(PromoCodeClaimResponse);

}  // namespace Brask::Tezra::GameServer::Common::Models::Products

namespace Brask::Tezra::GameServer::Common::Models::Billing {

// One purchase recorded with the billing service.
struct BillingProduct {
    // The ids here are text, whereas InAppProduct is keyed by an int32_t, so ProductId can't be
    // compared with that key directly.
    std::optional<std::string> BillingId;
    std::optional<std::string> ProductId;
    std::optional<std::string> PlayerId;
    Runtime::DateTime TransactionDate;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("BillingId", s.BillingId);
        v("ProductId", s.ProductId);
        v("PlayerId", s.PlayerId);
        v("TransactionDate", s.TransactionDate);
    }
};
TEZRA_JSON_RECORD(BillingProduct);

}  // namespace Brask::Tezra::GameServer::Common::Models::Billing

namespace Brask::Tezra::GameServer::Common::Http::Products {

using Models::Products::IapSource;
using Models::Products::InAppProduct;

struct GetProductsRequest {
    // An absent source differs from IapSource::None: the first names no source, the second names
    // None. The JSON key is "Source" alone, without the second key that InAppProduct has.
    std::optional<IapSource> Source;
    // The configuration group.
    std::optional<std::string> IapConfig;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Source", s.Source);
        v("IapConfig", s.IapConfig);
    }
};
TEZRA_JSON_RECORD(GetProductsRequest);

struct ConsumeProductRequest {
    std::optional<std::string> Config;
    // The voucher to consume.
    std::optional<std::string> VoucherId;
    // Optional, so that "not stated" and 0 stay apart.
    std::optional<int32_t> ExpectedFood;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Config", s.Config);
        v("VoucherId", s.VoucherId);
        v("ExpectedFood", s.ExpectedFood);
    }
};
TEZRA_JSON_RECORD(ConsumeProductRequest);

// Differs from ConsumeProductRequest in naming a purchase under "PurchaseId" instead of a voucher
// under "VoucherId". Neither record lists the other's key, so JSON made for one loses its
// identifier when read as the other.
struct ConsumeProductRequestV2 {
    std::optional<std::string> Config;
    // The purchase to consume.
    std::optional<std::string> PurchaseId;
    std::optional<int32_t> ExpectedFood;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Config", s.Config);
        v("PurchaseId", s.PurchaseId);
        v("ExpectedFood", s.ExpectedFood);
    }
};
TEZRA_JSON_RECORD(ConsumeProductRequestV2);

struct ConsumeProductResponse {
    std::optional<InAppProduct> ConsumedProduct;
    std::optional<std::string> VoucherId;
    // The player's hatchling food afterwards.
    int32_t UpdateHatchlingFood = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ConsumedProduct", s.ConsumedProduct);
        v("VoucherId", s.VoucherId);
        // A balance, not a difference: 40 food before and 10 gained gives 50 here, so a caller
        // replaces its figure instead of adding to it.
        v("UpdateHatchlingFood", s.UpdateHatchlingFood);
    }
};
TEZRA_JSON_RECORD(ConsumeProductResponse);

// The map holds one time per product id, so two purchases of the same product can't both appear;
// GetBillingPurchasesResponseV2 can hold them.
struct GetBillingPurchasesResponse {
    // Product id to the time of its purchase.
    std::map<std::string, Runtime::DateTime> Products;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Products", s.Products);
    }
};
TEZRA_JSON_RECORD(GetBillingPurchasesResponse);

// A product bought twice is one entry with two times. The key "Products" is the same as in the
// first form but its values are lists, so the reader has to know which form it is getting.
struct GetBillingPurchasesResponseV2 {
    // Product id to the times of its purchases, in the server's order.
    std::map<std::string, std::vector<Runtime::DateTime>> Products;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Products", s.Products);
    }
};
TEZRA_JSON_RECORD(GetBillingPurchasesResponseV2);

// Has no purchase time; that comes back in InsertBillingPurchasesResponse.
struct InsertBillingPurchasesRequest {
    std::optional<std::string> PlayerId;
    std::optional<std::string> BillingId;
    std::optional<std::string> ProductId;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("PlayerId", s.PlayerId);
        v("BillingId", s.BillingId);
        v("ProductId", s.ProductId);
    }
};
TEZRA_JSON_RECORD(InsertBillingPurchasesRequest);

// TransactionDate, joined with the three ids of the request, completes the four fields of a
// BillingProduct.
struct InsertBillingPurchasesResponse {
    std::optional<std::string> BillingId;
    Runtime::DateTime TransactionDate;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("BillingId", s.BillingId);
        v("TransactionDate", s.TransactionDate);
    }
};
TEZRA_JSON_RECORD(InsertBillingPurchasesResponse);

}  // namespace Brask::Tezra::GameServer::Common::Http::Products
