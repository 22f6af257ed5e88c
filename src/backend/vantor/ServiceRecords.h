/*
 * Describes the JSON bodies exchanged with the service as plain structs, grouped by endpoint
 * namespace. A serialised struct lists its members in a static JsonFields template, which a
 * visitor walks with key and member; records derived from Product or Wallet reuse the base's list.
 * Responses that keep the raw HTTP answer derive from ResponseBase, while GetWalletResponse,
 * ConsumeProductResponse and GetCatalogResponse do not. Lists and shared pointers start empty or
 * null and enums at their zero value, so a default is no proof that data arrived. WalletExtensions
 * joins wallet and catalogue records by Guid.
 */
#pragma once
// The request and response records of the backend-services platform's
// endpoints (see VantorOptions.h). Plain data: every member is serialised
// under its own name; apart from the UTC offset of an application
// environment, the count of consumable purchases and the filter request's
// constructor they have no behaviour.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/Enum.h"
#include "runtime/Guid.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/json/JsonValue.h"
#include "runtime/time/TimeSpan.h"

namespace Runtime::Net {
// Declared only: a shared_ptr to it needs no full type here, so users of the records are spared
// the HTTP headers.
class HttpResponseMessage;
}

namespace Brask::Commons::Vantor {

// The base of the records that arrive as an HTTP answer; the message is not
// part of the serialised record.
struct ResponseBase {
    // Pure virtual, so a bare ResponseBase can't be created, yet it still needs a body because the
    // destructor of each derived record calls it.
    virtual ~ResponseBase() = 0;
    // Null until something sets it; shared, so copies of a response refer to the same message. The
    // type is written with its namespace because the member has the same name.
    std::shared_ptr<Runtime::Net::HttpResponseMessage> HttpResponseMessage;
};
// A pure virtual function can't be given its body inside the class; inline allows this one to
// appear in each source that includes the header.
inline ResponseBase::~ResponseBase() = default;

using AnyDictionary = std::unordered_map<std::string, Runtime::Json::JsonValue>;

}  // namespace Brask::Commons::Vantor

namespace Brask::Commons::Vantor::Session::LoginPlayer {

// The client application and its device.
struct AppEnv {
    std::string BuildId;
    std::string ClientVersion;
    std::string Definition;
    std::string DeviceType;
    std::string DistChannel;
    std::string DeviceAccountId;
    std::string InstallationId;
    std::string Locale;
    std::string OsVersion;
    std::string Os;
    // The device's offset from UTC, in seconds.
    int32_t UtcOffsetInSeconds = 0;

    // The pattern repeated through the header: each call hands the visitor one key and one member.
    // Self is deduced, so the same list takes a const record as well as a mutable one. A member
    // missing from the list stays out of the JSON without any compile error.
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("BuildId", s.BuildId);
        v("ClientVersion", s.ClientVersion);
        v("Definition", s.Definition);
        v("DeviceType", s.DeviceType);
        v("DistChannel", s.DistChannel);
        v("DeviceAccountId", s.DeviceAccountId);
        v("InstallationId", s.InstallationId);
        v("Locale", s.Locale);
        v("OsVersion", s.OsVersion);
        v("Os", s.Os);
        // The raw seconds go to the visitor, not the rounded offset: 20800 stays 20800, while
        // GetUtcOffsetInMinutes makes 345 of it.
        v("UtcOffsetInSeconds", s.UtcOffsetInSeconds);
    }
};
// Needs its TEZRA_JSON_RECORD_IMPL counterpart in ServiceRecords.cpp, in the same namespace. The
// other uses of the macro are paired in the same way.
TEZRA_JSON_RECORD(AppEnv);

struct AppEnvExtensions {
    static constexpr int32_t FifteenMinutesInSeconds = 900;
    // Time zones run from UTC-12 to UTC+14, hence the uneven limits: 12 * 60 = 720 and 14 * 60 =
    // 840. Both limits themselves are accepted.
    static constexpr int32_t TwelveHoursInMinutes = 720;
    static constexpr int32_t FourteenHoursInMinutes = 840;

    // The offset in whole quarter hours (truncated toward zero), in minutes;
    // outside -720..840 an ArgumentException("Invalid UTC offset.", "appEnv").
    static int32_t GetUtcOffsetInMinutes(const AppEnv& appEnv);
    static Runtime::TimeSpan GetUtcOffset(const AppEnv& appEnv);
};

struct Network {
    std::string Credentials;
    std::string Type;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Credentials", s.Credentials);
        v("Type", s.Type);
    }
};
TEZRA_JSON_RECORD(Network);

struct LoginPlayerRequest {
    std::string VantorSdkVersion;
    std::string ApiKey;
    // Null until set. The namespace in front of the type is required, as the member takes over the
    // plain name AppEnv inside the struct.
    std::shared_ptr<LoginPlayer::AppEnv> AppEnv;
    std::shared_ptr<LoginPlayer::Network> Network;
    // Off by default: a login that may register a new player has to ask for it.
    bool RegisterIfNotFound = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("VantorSdkVersion", s.VantorSdkVersion);
        v("ApiKey", s.ApiKey);
        v("AppEnv", s.AppEnv);
        v("Network", s.Network);
        v("RegisterIfNotFound", s.RegisterIfNotFound);
    }
};
TEZRA_JSON_RECORD(LoginPlayerRequest);

// Both dictionaries hold free-form JSON values, so readers must check the kind of each value.
// Being unordered maps, they give no stable order when walked.
struct PlayerData {
    AnyDictionary Private;
    AnyDictionary Public;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Private", s.Private);
        v("Public", s.Public);
    }
};
TEZRA_JSON_RECORD(PlayerData);

struct PlayerInfo {
    int32_t Migrated = 0;
    std::string GameServerNetworkId;
    std::string BraskAccountNetworkId;
    std::string FanId;
    int64_t Created = 0;
    std::string Gender;
    bool Banned = false;
    std::string DummyNetworkId;
    int64_t Modified = 0;
    // A 64-bit number here, while IVantorSession::CustomerId returns text, so passing it on takes
    // a conversion.
    int64_t CustomerId = 0;
    std::string GoogleNetworkId;
    std::string FacebookNetworkId;
    std::string Birthday;
    std::string GameCenterNetworkId;
    std::shared_ptr<LoginPlayer::PlayerData> Data;
    std::string Id;
    AnyDictionary NetworksInfo;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Migrated", s.Migrated);
        v("GameServerNetworkId", s.GameServerNetworkId);
        v("BraskAccountNetworkId", s.BraskAccountNetworkId);
        v("FanId", s.FanId);
        v("Created", s.Created);
        v("Gender", s.Gender);
        v("Banned", s.Banned);
        v("DummyNetworkId", s.DummyNetworkId);
        v("Modified", s.Modified);
        v("CustomerId", s.CustomerId);
        v("GoogleNetworkId", s.GoogleNetworkId);
        v("FacebookNetworkId", s.FacebookNetworkId);
        v("Birthday", s.Birthday);
        v("GameCenterNetworkId", s.GameCenterNetworkId);
        v("Data", s.Data);
        v("Id", s.Id);
        v("NetworksInfo", s.NetworksInfo);
    }
};
TEZRA_JSON_RECORD(PlayerInfo);

// The virtual destructor in the base stops this from being an aggregate, so its members are set
// one by one and not through a brace list. That holds for the other ResponseBase records too.
struct LoginPlayerResponse : ResponseBase {
    std::string RefreshToken;
    // The session interface treats the access token as a secret that is never logged; a dump of
    // this whole record would reveal it, and the refresh token with it.
    std::string AccessToken;
    bool SdkDebugLoggingEnabled = false;
    std::vector<int32_t> Segments;
    // Null until filled, so check it before reaching for the player's Id.
    std::shared_ptr<LoginPlayer::PlayerInfo> Player;
    int32_t SessionId = 0;
    int32_t AccessTokenExpiresIn = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("RefreshToken", s.RefreshToken);
        v("AccessToken", s.AccessToken);
        v("SdkDebugLoggingEnabled", s.SdkDebugLoggingEnabled);
        v("Segments", s.Segments);
        v("Player", s.Player);
        v("SessionId", s.SessionId);
        v("AccessTokenExpiresIn", s.AccessTokenExpiresIn);
    }
};
TEZRA_JSON_RECORD(LoginPlayerResponse);

}  // namespace Brask::Commons::Vantor::Session::LoginPlayer

namespace Brask::Commons::Vantor::Session::DeletePlayer {

struct DeletePlayerRequest {
    std::string PlayerId;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("PlayerId", s.PlayerId);
    }
};
TEZRA_JSON_RECORD(DeletePlayerRequest);

// Carries nothing of its own: the outcome can be read only from the HttpResponseMessage in the
// base. The empty JsonFields gives it the same shape as the other records.
struct DeletePlayerResponse : ResponseBase {
    template <class V, class Self>
    static void JsonFields(V&, Self&) {}
};

}  // namespace Brask::Commons::Vantor::Session::DeletePlayer

namespace Brask::Commons::Vantor::Session::Authenticate {

struct AuthenticateRequest {
    std::string ApiKey;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ApiKey", s.ApiKey);
    }
};
TEZRA_JSON_RECORD(AuthenticateRequest);

struct AuthenticateResponse : ResponseBase {
    std::string AppToken;
    // 64 bits wide, where LoginPlayerResponse::AccessTokenExpiresIn has 32, so copying it there
    // could cut the value.
    int64_t Expires = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("AppToken", s.AppToken);
        v("Expires", s.Expires);
    }
};
TEZRA_JSON_RECORD(AuthenticateResponse);

}  // namespace Brask::Commons::Vantor::Session::Authenticate

namespace Brask::Commons::Vantor::Segmentation {

struct Criteria {
    std::string Op;
    std::string Ref;
    std::string Type;
    std::vector<std::string> Values;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Op", s.Op);
        v("Ref", s.Ref);
        v("Type", s.Type);
        v("Values", s.Values);
    }
};
TEZRA_JSON_RECORD(Criteria);

struct CriteriaExpression {
    // The type is qualified because the member is also called Criteria. An expression holds a flat
    // list; it can't contain further expressions.
    std::vector<Segmentation::Criteria> Criteria;
    std::string Op;
    std::string Type;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Criteria", s.Criteria);
        v("Op", s.Op);
        v("Type", s.Type);
    }
};
TEZRA_JSON_RECORD(CriteriaExpression);

struct SegmentationRule {
    std::string Id;
    std::string AppId;
    bool Enabled = false;
    // May be null, and Enabled starts as false, so a rule that was never filled is off and has no
    // condition.
    std::shared_ptr<CriteriaExpression> Expression;
    std::string Name;
    std::string Type;
    std::vector<std::string> Labels;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Id", s.Id);
        v("AppId", s.AppId);
        v("Enabled", s.Enabled);
        v("Expression", s.Expression);
        v("Name", s.Name);
        v("Type", s.Type);
        v("Labels", s.Labels);
    }
};
TEZRA_JSON_RECORD(SegmentationRule);

}  // namespace Brask::Commons::Vantor::Segmentation

namespace Brask::Commons::Vantor::Segmentation::MatchPlayerProfile {

struct MatchPlayerProfileRequest {
    std::string PlayerId;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("PlayerId", s.PlayerId);
    }
};
TEZRA_JSON_RECORD(MatchPlayerProfileRequest);

struct MatchPlayerProfileResponse : ResponseBase {
    // Whole rules, not just their ids. An empty list is also the starting state, so it doesn't
    // show on its own whether an answer was read.
    std::vector<SegmentationRule> Rules;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Rules", s.Rules);
    }
};
TEZRA_JSON_RECORD(MatchPlayerProfileResponse);

}  // namespace Brask::Commons::Vantor::Segmentation::MatchPlayerProfile

namespace Brask::Commons::Vantor::Segmentation::DeleteRule {

struct DeleteRuleRequest {
    std::string RuleId;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("RuleId", s.RuleId);
    }
};
TEZRA_JSON_RECORD(DeleteRuleRequest);

struct DeleteRuleResponse : ResponseBase {
    template <class V, class Self>
    static void JsonFields(V&, Self&) {}
};

}  // namespace Brask::Commons::Vantor::Segmentation::DeleteRule

namespace Brask::Commons::Vantor::Payment {

enum class ConsumeProductStatus : int32_t {
    OK = 0,
    ALREADY_CONSUMED = 1,
    ITEM_NOT_FOUND = 2,
    INSUFFICIENT_ITEMS = 3,
    NOT_CONSUMABLE = 4
};
// The macro repeats the member names in the order of the enum, as do the ones below; a new member
// has to be added in both places.
TEZRA_ENUM(ConsumeProductStatus, OK, ALREADY_CONSUMED, ITEM_NOT_FOUND, INSUFFICIENT_ITEMS, NOT_CONSUMABLE)

enum class ProductState : int32_t { AVAILABLE = 0, CONSUMED = 1, EXPIRED = 2, CANCELLED = 3, ACQUIRED = 4 };
TEZRA_ENUM(ProductState, AVAILABLE, CONSUMED, EXPIRED, CANCELLED, ACQUIRED)

enum class ProductType : int32_t { CONSUMABLE = 0, NON_CONSUMABLE = 1, SUBSCRIPTION = 2 };
TEZRA_ENUM(ProductType, CONSUMABLE, NON_CONSUMABLE, SUBSCRIPTION)

enum class Store : int32_t { GOOGLEPLAY = 0, ITUNES = 1, AMAZON = 2, MICROSOFT = 3, SIMULATOR = 4 };
TEZRA_ENUM(Store, GOOGLEPLAY, ITUNES, AMAZON, MICROSOFT, SIMULATOR)

enum class TransactionType : int32_t {
    // The only type that TimesConsumablePurchased counts; RESTORE and ACQUIRE entries leave its
    // result unchanged.
    PURCHASE = 0,
    DONATE = 1,
    CONSUME = 2,
    RESTORE = 3,
    CANCEL = 4,
    // Windows headers define DELETE as a macro, so this header can't follow such an include unless
    // the macro is undefined first.
    DELETE = 5,
    MIGRATE = 6,
    ACQUIRE = 7,
    SUBSCRIPTION_UPDATE = 8
};
TEZRA_ENUM(TransactionType, PURCHASE, DONATE, CONSUME, RESTORE, CANCEL, DELETE, MIGRATE, ACQUIRE, SUBSCRIPTION_UPDATE)

struct Price {
    std::string Currency;
    int32_t Value = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Currency", s.Currency);
        v("Value", s.Value);
    }
};
TEZRA_JSON_RECORD(Price);

// The base of the three kinds of owned product.
struct Product {
    // Product has no virtual destructor, so a Consumable or other derived record must not be
    // deleted through a Product pointer.
    Runtime::Guid StoreProductId;
    std::shared_ptr<Payment::Price> UsdPrice;
    std::string ReceiptId;
    std::string StoreProductName;
    std::shared_ptr<Payment::Price> Price;
    std::string StoreId;
    std::string ProductName;
    ProductState State = ProductState::AVAILABLE;
    int64_t Created = 0;
    int64_t Purchased = 0;
    std::string OriginalStoreId;
    // Not tied to the derived struct: a fresh Subscription or NonConsumable also starts as
    // CONSUMABLE until the field is filled.
    ProductType Type = ProductType::CONSUMABLE;
    Payment::Store Store = Payment::Store::GOOGLEPLAY;
    // The catalogue's virtual product.
    Runtime::Guid ProductId;

    // Has its own name, since each derived record defines a JsonFields that would hide one
    // inherited from here. The derived lists call it first, which puts the shared members ahead of
    // their own.
    template <class V, class Self>
    static void ProductFields(V& v, Self& s) {
        v("StoreProductId", s.StoreProductId);
        v("UsdPrice", s.UsdPrice);
        v("ReceiptId", s.ReceiptId);
        v("StoreProductName", s.StoreProductName);
        v("Price", s.Price);
        v("StoreId", s.StoreId);
        v("ProductName", s.ProductName);
        v("State", s.State);
        v("Created", s.Created);
        v("Purchased", s.Purchased);
        v("OriginalStoreId", s.OriginalStoreId);
        v("Type", s.Type);
        v("Store", s.Store);
        v("ProductId", s.ProductId);
    }
};

struct Item {
    int32_t Amount = 0;
    // Nothing here keeps Used at or below Amount, so code that subtracts them has to allow for a
    // negative result.
    int32_t Used = 0;
    std::string Name;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Amount", s.Amount);
        v("Used", s.Used);
        v("Name", s.Name);
    }
};
TEZRA_JSON_RECORD(Item);

struct Consumable : Product {
    std::vector<Item> Items;
    // The purchase.
    Runtime::Guid Id;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        // Leaving this out would drop the shared members, ProductId among them, and purchases
        // could no longer be matched to a catalogue product.
        ProductFields(v, s);
        v("Items", s.Items);
        v("Id", s.Id);
    }
};
TEZRA_JSON_RECORD(Consumable);

struct NonConsumable : Product {
    // Text, where a Consumable has a Guid; it can't be compared directly with
    // Transaction::PurchaseId.
    std::string Id;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        ProductFields(v, s);
        v("Id", s.Id);
    }
};
TEZRA_JSON_RECORD(NonConsumable);

struct Period {
    std::string Start;
    std::string End;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Start", s.Start);
        v("End", s.End);
    }
};
TEZRA_JSON_RECORD(Period);

// Not a Product, though many names match: State, Created and Purchased are text here, but an enum
// and 64-bit numbers there.
struct PeriodInfo {
    std::string StoreId;
    std::string ReceiptId;
    std::shared_ptr<Payment::Price> UsdPrice;
    std::shared_ptr<Payment::Price> Price;
    std::string Created;
    std::shared_ptr<Payment::Period> Period;
    std::string State;
    std::string Purchased;
    std::string OriginalStoreId;
    std::string Id;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("StoreId", s.StoreId);
        v("ReceiptId", s.ReceiptId);
        v("UsdPrice", s.UsdPrice);
        v("Price", s.Price);
        v("Created", s.Created);
        v("Period", s.Period);
        v("State", s.State);
        v("Purchased", s.Purchased);
        v("OriginalStoreId", s.OriginalStoreId);
        v("Id", s.Id);
    }
};
TEZRA_JSON_RECORD(PeriodInfo);

struct Subscription : Product {
    // A subscription has no Id of its own; each period in the list carries one.
    std::vector<PeriodInfo> Periods;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        ProductFields(v, s);
        v("Periods", s.Periods);
    }
};
TEZRA_JSON_RECORD(Subscription);

struct ConsumedItem {
    // Plain text; inside this struct the name Item no longer means the Payment::Item record.
    std::string Item;
    int32_t Amount = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Item", s.Item);
        v("Amount", s.Amount);
    }
};
TEZRA_JSON_RECORD(ConsumedItem);

struct Transaction {
    int64_t Created = 0;
    TransactionType Type = TransactionType::PURCHASE;
    std::string AuthorEmail;
    // Matched against the Id of a Consumable to count purchases. For example, three PURCHASE
    // entries pointing to a product's only consumable make TimesConsumablePurchased return 3; the
    // transaction's own Id plays no part.
    Runtime::Guid PurchaseId;
    std::string Data;
    Runtime::Guid Id;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Created", s.Created);
        v("Type", s.Type);
        v("AuthorEmail", s.AuthorEmail);
        v("PurchaseId", s.PurchaseId);
        v("Data", s.Data);
        v("Id", s.Id);
    }
};
TEZRA_JSON_RECORD(Transaction);

// A list that may be absent in a received wallet.
template <class T>
using OptionalList = std::optional<std::vector<T>>;

struct Wallet {
    // Absent and empty are different states, so test the optional before reading the list;
    // dereferencing an absent one is undefined behaviour.
    OptionalList<NonConsumable> NonConsumables;
    OptionalList<Consumable> Consumables;
    OptionalList<Transaction> Transactions;
    OptionalList<Subscription> Subscriptions;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("NonConsumables", s.NonConsumables);
        v("Consumables", s.Consumables);
        v("Transactions", s.Transactions);
        v("Subscriptions", s.Subscriptions);
    }
};
TEZRA_JSON_RECORD(Wallet);

}  // namespace Brask::Commons::Vantor::Payment

namespace Brask::Commons::Vantor::Payment::GetWallet {

// The same members as Payment::Wallet.
struct GetWalletResponse : Wallet {};
// Inherits JsonFields, so a member added to Wallet appears here too, yet the macro names this type
// separately. It derives from Wallet and not from ResponseBase, so it keeps no HTTP message.
TEZRA_JSON_RECORD(GetWalletResponse);

}  // namespace Brask::Commons::Vantor::Payment::GetWallet

namespace Brask::Commons::Vantor::Payment::ConsumeProduct {

struct ConsumeProductRequest {
    Runtime::Guid PurchaseId;
    std::string Item;
    // Optional, so a request without a count can be told from one with a count of 0.
    std::optional<int32_t> Count;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("PurchaseId", s.PurchaseId);
        v("Item", s.Item);
        v("Count", s.Count);
    }
};
TEZRA_JSON_RECORD(ConsumeProductRequest);

struct ConsumeProductResponse {
    // Starts as OK, so a response that was never filled reads as a success; look at it only once
    // the body has been parsed.
    ConsumeProductStatus Status = ConsumeProductStatus::OK;
    // Null until filled; its lists are optional as well, so two checks come before a list can be
    // read.
    std::shared_ptr<Payment::Wallet> Wallet;
    std::vector<ConsumedItem> ConsumedItems;
    std::string ErrorReason;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Status", s.Status);
        v("Wallet", s.Wallet);
        v("ConsumedItems", s.ConsumedItems);
        v("ErrorReason", s.ErrorReason);
    }
};
TEZRA_JSON_RECORD(ConsumeProductResponse);

}  // namespace Brask::Commons::Vantor::Payment::ConsumeProduct

namespace Brask::Commons::Vantor::Moderator::Filter {

enum class ContentType : int32_t { Username = 0, Chat = 1 };
TEZRA_ENUM(ContentType, Username, Chat)

struct FilterRequest {
    // The content type is kept as its member name ("Username" or "Chat").
    FilterRequest(std::string text, Filter::ContentType contentType, std::string filterPolicy);

    // The constructor above is the only one besides copy and move, so the record can't be created
    // empty and then filled by a visitor.
    std::string Text;
    // Hides the enum of the same name inside the struct, which is why the constructor parameter is
    // spelled Filter::ContentType.
    std::string ContentType;
    std::string FilterPolicy;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Text", s.Text);
        v("ContentType", s.ContentType);
        v("FilterPolicy", s.FilterPolicy);
    }
};

struct FilterResponse : ResponseBase {
    // False until an answer sets it, so text counts as rejected when the response was not filled.
    bool Valid = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Valid", s.Valid);
    }
};
TEZRA_JSON_RECORD(FilterResponse);

}  // namespace Brask::Commons::Vantor::Moderator::Filter

namespace Brask::Commons::Vantor::Catalog2 {

// The catalogue's own price, apart from Payment::Price.
struct Price {
    std::string Currency;
    int32_t Value = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Currency", s.Currency);
        v("Value", s.Value);
    }
};
TEZRA_JSON_RECORD(Price);

struct StoreProduct {
    std::string Status;
    std::string Json;
    std::string SubscriptionGroupName;
    std::string Type;
    std::string Id;
    // The unqualified name means Catalog2::Price here, not Payment::Price. Null until set.
    std::shared_ptr<Price> DefaultPrice;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Status", s.Status);
        v("Json", s.Json);
        v("SubscriptionGroupName", s.SubscriptionGroupName);
        v("Type", s.Type);
        v("Id", s.Id);
        v("DefaultPrice", s.DefaultPrice);
    }
};
TEZRA_JSON_RECORD(StoreProduct);

// The catalogue's own product, apart from Payment::Product.
struct Product {
    std::string Name;
    std::string Created;
    std::string LastModified;
    std::shared_ptr<Catalog2::StoreProduct> StoreProduct;
    std::string SubscriptionGroupName;
    std::string StoreType;
    std::string Type;
    std::string Id;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Name", s.Name);
        v("Created", s.Created);
        v("LastModified", s.LastModified);
        v("StoreProduct", s.StoreProduct);
        v("SubscriptionGroupName", s.SubscriptionGroupName);
        v("StoreType", s.StoreType);
        v("Type", s.Type);
        v("Id", s.Id);
    }
};
TEZRA_JSON_RECORD(Product);

struct Property {
    std::string Type;
    std::string Id;
    std::string Value;
    std::string Name;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Type", s.Type);
        v("Id", s.Id);
        v("Value", s.Value);
        v("Name", s.Name);
    }
};
TEZRA_JSON_RECORD(Property);

struct VirtualProduct {
    std::string ApCatalogProductId;
    // One slot per store, with iTunes and Google Play at the end of the struct; any of them can be
    // null, so test before use.
    std::shared_ptr<Product> SimulatorStoreProduct;
    std::string Name;
    int64_t Created = 0;
    bool Enabled = false;
    std::vector<Property> Properties;
    std::vector<std::string> RuleIds;
    bool Charity = false;
    std::string Type;
    // The key that an owned product's ProductId refers to; TimesConsumablePurchased compares the
    // two.
    Runtime::Guid Id;
    std::string Description;
    std::shared_ptr<Product> ITunesStoreProduct;
    std::shared_ptr<Product> GooglePlayStoreProduct;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ApCatalogProductId", s.ApCatalogProductId);
        v("SimulatorStoreProduct", s.SimulatorStoreProduct);
        v("Name", s.Name);
        v("Created", s.Created);
        v("Enabled", s.Enabled);
        v("Properties", s.Properties);
        v("RuleIds", s.RuleIds);
        v("Charity", s.Charity);
        v("Type", s.Type);
        v("Id", s.Id);
        v("Description", s.Description);
        v("ITunesStoreProduct", s.ITunesStoreProduct);
        v("GooglePlayStoreProduct", s.GooglePlayStoreProduct);
    }
};
TEZRA_JSON_RECORD(VirtualProduct);

}  // namespace Brask::Commons::Vantor::Catalog2

namespace Brask::Commons::Vantor::Catalog2::GetCatalog {

struct GetCatalogResponse {
    std::vector<VirtualProduct> VirtualProducts;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("VirtualProducts", s.VirtualProducts);
    }
};
TEZRA_JSON_RECORD(GetCatalogResponse);

}  // namespace Brask::Commons::Vantor::Catalog2::GetCatalog

namespace Brask::Commons::Vantor::Payment {

// Payment is opened again here because the signature uses GetWalletResponse and VirtualProduct,
// which are declared further down than Wallet. The wallet is a pointer and may be null; the
// product is a reference and must exist.
struct WalletExtensions {
    // How often the wallet's consumables of the catalogue product were bought:
    // the PURCHASE transactions of each of them. 0 without a wallet, without
    // consumables or without a transaction list.
    static int32_t TimesConsumablePurchased(const GetWallet::GetWalletResponse* wallet,
                                            const Catalog2::VirtualProduct& product);
};

}  // namespace Brask::Commons::Vantor::Payment

namespace Brask::Commons::Vantor::Orvelle {

// Uploading, getting or deleting an asset and asking for tag details start with this tag; creating
// or deleting a tag names it through Name, which starts empty.
struct TagNames {
    // Every request with a Tag carries it unless the caller sets another.
    static constexpr const char* DefaultAssetsTag = "default_assets_tag";
};

// UploadAssetResponse and GetAssetResponse repeat these seven members without sharing a base, so a
// change here has to be made there by hand.
struct AssetMetadata {
    int64_t Id = 0;
    std::string Hash;
    int64_t Modified = 0;
    std::string Name;
    std::string Note;
    int64_t Size = 0;
    std::string Url;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Id", s.Id);
        v("Hash", s.Hash);
        v("Modified", s.Modified);
        v("Name", s.Name);
        v("Note", s.Note);
        v("Size", s.Size);
        v("Url", s.Url);
    }
};
TEZRA_JSON_RECORD(AssetMetadata);

}  // namespace Brask::Commons::Vantor::Orvelle

namespace Brask::Commons::Vantor::Orvelle::UploadAsset {

struct UploadAssetRequest {
    // The raw content, held in memory as a whole; copying the request copies it, so pass it by
    // reference or move it.
    std::vector<uint8_t> File;
    // Not computed from File here; the caller supplies it.
    std::string Hash;
    std::string Name;
    std::string Note;
    std::string Tag = TagNames::DefaultAssetsTag;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("File", s.File);
        v("Hash", s.Hash);
        v("Name", s.Name);
        v("Note", s.Note);
        v("Tag", s.Tag);
    }
};
TEZRA_JSON_RECORD(UploadAssetRequest);

}  // namespace Brask::Commons::Vantor::Orvelle::UploadAsset

namespace Brask::Commons::Vantor::Orvelle::UploadAsset {

struct UploadAssetResponse : ResponseBase {
    int64_t Id = 0;
    std::string Hash;
    std::string Name;
    int64_t Modified = 0;
    std::string Note;
    std::string Url;
    int64_t Size = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Id", s.Id);
        v("Hash", s.Hash);
        v("Name", s.Name);
        v("Modified", s.Modified);
        v("Note", s.Note);
        v("Url", s.Url);
        v("Size", s.Size);
    }
};
TEZRA_JSON_RECORD(UploadAssetResponse);

}  // namespace Brask::Commons::Vantor::Orvelle::UploadAsset

namespace Brask::Commons::Vantor::Orvelle::GetTagDetails {

struct GetTagDetailsRequest {
    std::string Tag = TagNames::DefaultAssetsTag;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Tag", s.Tag);
    }
};
TEZRA_JSON_RECORD(GetTagDetailsRequest);

}  // namespace Brask::Commons::Vantor::Orvelle::GetTagDetails

namespace Brask::Commons::Vantor::Orvelle::GetTagDetails {

struct GetTagDetailsResponse : ResponseBase {
    bool Locked = false;
    std::string HumanReadableName;
    std::string Name;
    std::string RuleId;
    // RuleId and RuleIds are separate members, and nothing here makes the one follow the other.
    std::vector<std::string> RuleIds;
    std::vector<Orvelle::AssetMetadata> Assets;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Locked", s.Locked);
        v("HumanReadableName", s.HumanReadableName);
        v("Name", s.Name);
        v("RuleId", s.RuleId);
        v("RuleIds", s.RuleIds);
        v("Assets", s.Assets);
    }
};
TEZRA_JSON_RECORD(GetTagDetailsResponse);

}  // namespace Brask::Commons::Vantor::Orvelle::GetTagDetails

namespace Brask::Commons::Vantor::Orvelle::GetAsset {

struct GetAssetRequest {
    // No asset is chosen by default: the 0 has to be replaced, while Tag may keep its starting
    // value.
    int64_t Id = 0;
    std::string Tag = TagNames::DefaultAssetsTag;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Id", s.Id);
        v("Tag", s.Tag);
    }
};
TEZRA_JSON_RECORD(GetAssetRequest);

}  // namespace Brask::Commons::Vantor::Orvelle::GetAsset

namespace Brask::Commons::Vantor::Orvelle::GetAsset {

struct GetAssetResponse : ResponseBase {
    int64_t Id = 0;
    std::string Hash;
    int64_t Modified = 0;
    std::string Name;
    std::string Note;
    int64_t Size = 0;
    // The answer describes the asset and gives a Url; the content is not part of this record, in
    // contrast to File in the upload request.
    std::string Url;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Id", s.Id);
        v("Hash", s.Hash);
        v("Modified", s.Modified);
        v("Name", s.Name);
        v("Note", s.Note);
        v("Size", s.Size);
        v("Url", s.Url);
    }
};
TEZRA_JSON_RECORD(GetAssetResponse);

}  // namespace Brask::Commons::Vantor::Orvelle::GetAsset

namespace Brask::Commons::Vantor::Orvelle::DeleteTag {

struct DeleteTagRequest {
    // Starts empty, unlike the Tag of the asset requests, so the tag to delete has to be named by
    // the caller.
    std::string Name;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Name", s.Name);
    }
};
TEZRA_JSON_RECORD(DeleteTagRequest);

}  // namespace Brask::Commons::Vantor::Orvelle::DeleteTag

namespace Brask::Commons::Vantor::Orvelle::DeleteTag {

struct DeleteTagResponse : ResponseBase {
    template <class V, class Self>
    static void JsonFields(V&, Self&) {}
};

}  // namespace Brask::Commons::Vantor::Orvelle::DeleteTag

namespace Brask::Commons::Vantor::Orvelle::DeleteAsset {

struct DeleteAssetRequest {
    int64_t Id = 0;
    std::string Tag = TagNames::DefaultAssetsTag;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Id", s.Id);
        v("Tag", s.Tag);
    }
};
TEZRA_JSON_RECORD(DeleteAssetRequest);

}  // namespace Brask::Commons::Vantor::Orvelle::DeleteAsset

namespace Brask::Commons::Vantor::Orvelle::DeleteAsset {

struct DeleteAssetResponse : ResponseBase {
    template <class V, class Self>
    static void JsonFields(V&, Self&) {}
};

}  // namespace Brask::Commons::Vantor::Orvelle::DeleteAsset

namespace Brask::Commons::Vantor::Orvelle::CreateTag {

struct CreateTagRequest {
    std::string RuleId;
    std::string Name;
    std::vector<std::string> RuleIds;
    std::string HumanReadableName;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("RuleId", s.RuleId);
        v("Name", s.Name);
        v("RuleIds", s.RuleIds);
        v("HumanReadableName", s.HumanReadableName);
    }
};
TEZRA_JSON_RECORD(CreateTagRequest);

}  // namespace Brask::Commons::Vantor::Orvelle::CreateTag

namespace Brask::Commons::Vantor::Orvelle::CreateTag {

// Returns no tag fields, so the created tag's details are not available from this record.
struct CreateTagResponse : ResponseBase {
    template <class V, class Self>
    static void JsonFields(V&, Self&) {}
};

}  // namespace Brask::Commons::Vantor::Orvelle::CreateTag
