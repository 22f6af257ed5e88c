/*
 * Declares plain data records and enumerations with no behaviour beyond a JsonFields template,
 * which hands the fields of a record to a visitor under their JSON keys. The records nest: a
 * ProductFilter holds conditions and products, and products, loyalty tiers and jackpots hold
 * reward dictionaries. The built-in tuning values create many of these records with positional
 * braces, so the order of the members matters as much as the key texts do.
 */
#pragma once
// The records held by the record-valued keys of the tuning section and the enumerations they
// use: loyalty tiers, consumable shop items, shop product filters, scheduled notifications,
// jackpot rewards, get-bird-back settings, free usages, pet food conversions, gacha gift chances
// and the rate-app criteria. The features that read them (billing, shop, notifications, gacha,
// run help, rate-app) take them from here.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "player/sections/game/run/RunType.h"
#include "bootstrap/platform/PlatformAvailability.h"
#include "platform/rate_app/RateApplicationCriteria.h"
#include "runtime/Enum.h"
#include "runtime/OrderedDictionary.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/json/JsonValue.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Configuration {

// A reward as the reward factory reads it: "RewardType" (a reward type's member name), "Amount"
// and, where the reward needs them, "Identifier", "Tier", "FeatherProviderMode", "CostumePartId".
using RewardDictionary = Runtime::OrderedDictionary<std::string, Runtime::Json::JsonValue>;

enum class ConditionType : int32_t {
    Spender = 0,
    OfferAvailable = 1,
    OfferClaimed = 2,
    MostExpensivePurchaseGreaterOrEqual = 3,
};
// The macro's list is typed by hand and does not follow the enum, so a new member has to be
// entered in both places.
TEZRA_ENUM(ConditionType, Spender, OfferAvailable, OfferClaimed, MostExpensivePurchaseGreaterOrEqual)

enum class TEZRAIAPType : int32_t {
    GemsPurchase = 0,
    SuperFanBundle = 1,
    EarlyBird = 2,
    BonusBirdPack = 3,
    Bundle = 4,
    Subscription = 5,
    ProjectKorrin = 6,
    FeatureOffer = 7,
    SecondaryCurrencyPurchase = 8,
    FoodPurchase = 9,
    PiggyBankPurchase = 10,
    LegacyBundle = 11,
    SeasonPass = 12,
    // Last and not zero, so a product whose type was never set counts as GemsPurchase and not as
    // Unknown.
    Unknown = 13,
};
TEZRA_ENUM(TEZRAIAPType, GemsPurchase, SuperFanBundle, EarlyBird, BonusBirdPack, Bundle, Subscription, ProjectKorrin,
           FeatureOffer, SecondaryCurrencyPurchase, FoodPurchase, PiggyBankPurchase, LegacyBundle, SeasonPass, Unknown)

// The art template of a shop item.
enum class ProductArtId : int32_t {
    // These values are implicit and follow position, from 0 here to 47 for NoAdsOffer. A member
    // put in the middle moves every later number by one, while one added at the end leaves the
    // rest alone.
    PileOfGems,
    PouchOfGems,
    BagOfGems,
    SacksOfGems,
    ChestOfGems,
    BarrelOfGems,
    CartOfGems,
    PrinceBundle,
    PrinceBundleWithHeart,
    RodeBundleChest,
    RodeBundleBarrel,
    RodeBundleCart,
    RodeBundle,
    TrivoBundle,
    ZippsBundle,
    WrennasBundle,
    QuillasBundle,
    BrumblesBundle,
    BlackBox,
    GemLetter,
    ProjectKorrin,
    FeatureOffer,
    First100Levels,
    First100LevelsB,
    KorrinsBundle,
    DunmorsBundle,
    HatchlingFoodS,
    HatchlingFoodM,
    HatchlingFoodL,
    HatchlingFoodXL,
    HatchlingFoodXXL,
    OfferSetS,
    OfferSetM,
    OfferSetL,
    OfferGemLetter,
    GoldCartOfGems,
    KorrinsStarterBundle,
    GemLetterCollect,
    SeasonPass,
    RainbowFeathersLetter,
    RainbowFeathersLetterCollect,
    OfferRainbowFeathersLetter,
    OfferRuleBreaking,
    CartOfGemsGolden,
    CartOfGemsVaunty,
    LyssaBundle,
    AquilorBundle,
    NoAdsOffer,
};
TEZRA_ENUM(ProductArtId, PileOfGems, PouchOfGems, BagOfGems, SacksOfGems, ChestOfGems, BarrelOfGems, CartOfGems,
           PrinceBundle, PrinceBundleWithHeart, RodeBundleChest, RodeBundleBarrel, RodeBundleCart, RodeBundle,
           TrivoBundle, ZippsBundle, WrennasBundle, QuillasBundle, BrumblesBundle, BlackBox, GemLetter, ProjectKorrin,
           FeatureOffer, First100Levels, First100LevelsB, KorrinsBundle, DunmorsBundle, HatchlingFoodS, HatchlingFoodM,
           HatchlingFoodL, HatchlingFoodXL, HatchlingFoodXXL, OfferSetS, OfferSetM, OfferSetL, OfferGemLetter,
           GoldCartOfGems, KorrinsStarterBundle, GemLetterCollect, SeasonPass, RainbowFeathersLetter,
           RainbowFeathersLetterCollect, OfferRainbowFeathersLetter, OfferRuleBreaking, CartOfGemsGolden,
           CartOfGemsVaunty, LyssaBundle, AquilorBundle, NoAdsOffer)

enum class ProductDisplayGroup : int32_t {
    // Zero, and the default of ProductMetaData::DisplayGroup, so a product is hidden until a group
    // is given.
    Hidden = 0,
    Shop = 1,
    Offer = 2,
    PromotionalCode = 3,
    ClanChests = 4,
    FoodShop = 5,
    PiggyBank = 6,
};
TEZRA_ENUM(ProductDisplayGroup, Hidden, Shop, Offer, PromotionalCode, ClanChests, FoodShop, PiggyBank)

// When a purchase is followed by a cloud save.
enum class PurchaseCloudSyncFlag : int32_t {
    NeverSync = 0,
    FacebookConnectionOnlySync = 1,
    AlwaysSync = 2,
    SyncIfConnectedToExternalNetwork = 3,
};
TEZRA_ENUM(PurchaseCloudSyncFlag, NeverSync, FacebookConnectionOnlySync, AlwaysSync, SyncIfConnectedToExternalNetwork)

// When iOS asks before downloading the remaining assets.
enum class IosDownloadPromptVisibility : int32_t { None = 0, Startup = 1, FtueEnd = 2 };
TEZRA_ENUM(IosDownloadPromptVisibility, None, Startup, FtueEnd)

// Where other players' public data is loaded from.
enum class UserPublicDataSource : int32_t { VantorWithTezraServerFallback = 0, TezraServerOnly = 1, VantorOnly = 2 };
TEZRA_ENUM(UserPublicDataSource, VantorWithTezraServerFallback, TezraServerOnly, VantorOnly)

// The node kinds of a rate-app criteria expression (the platform's criteria language).
using OperationType = Platform::OperationType;

// The features that may be used for free once per cooldown; the keys of FreeUsageConfigurations.
enum class FreeUsageFeature : int32_t { ShuffleDeck = 0, ReloadRoom = 1, RestartArenaMatch = 2, AQBMatch = 3 };
// The built-in FreeUsageConfigurations table writes these names as text keys, such as
// "ShuffleDeck", so renaming a member here does not rename its entry there.
TEZRA_ENUM(FreeUsageFeature, ShuffleDeck, ReloadRoom, RestartArenaMatch, AQBMatch)

struct LoyaltyElementData {
    // The built-in tiers all carry 0 here, so this field does not tell them apart.
    int32_t LoyaltyDataIndex = 0;
    int32_t RequiredLoyaltyPoints = 0;
    std::vector<RewardDictionary> RewardsData;

    // Self is a template parameter so that one field list serves both const and mutable records.
    // The visitor is called once per field in this order, and each key text is the name used in
    // the JSON, so changing a key cuts the tie to existing documents while renaming the C++ member
    // alone does not. The other records in this header follow the same pattern.
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("LoyaltyDataIndex", s.LoyaltyDataIndex);
        v("RequiredLoyaltyPoints", s.RequiredLoyaltyPoints);
        v("RewardsData", s.RewardsData);
    }
};

// One bundle of a consumable in the ticket or spell shop.
struct ConsumableShopItemData {
    std::string Name;
    // The built-in bundles number 0, 1 and 2 within one Name, so the number repeats across
    // consumables and only the two together pick out an entry. The spelling is also the JSON key
    // below.
    int32_t BoundleID = 0;
    std::string VisualIdentifier;
    int32_t Price = 0;
    int32_t DiscountPercentage = 0;
    int32_t Amount = 0;
    bool Popular = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Name", s.Name);
        v("BoundleID", s.BoundleID);
        v("VisualIdentifier", s.VisualIdentifier);
        v("Price", s.Price);
        v("DiscountPercentage", s.DiscountPercentage);
        v("Amount", s.Amount);
        v("Popular", s.Popular);
    }
};

struct FulfillmentCondition {
    // The type is written with its namespace because the member has the same name and hides the
    // enum inside the struct.
    Configuration::ConditionType ConditionType = Configuration::ConditionType::Spender;
    std::string Value;
    // Three states: without a value, false and true. It starts without one, so a condition that
    // never mentioned the flag differs from one that asks for false.
    std::optional<bool> Flag;
    float FloatValue = 0.0f;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ConditionType", s.ConditionType);
        v("Value", s.Value);
        v("Flag", s.Flag);
        v("FloatValue", s.FloatValue);
    }
};

// One store product as the shop shows it.
struct ProductMetaData {
    std::string Id;
    int32_t Gems = 0;
    int32_t SecondaryCurrency = 0;
    std::vector<RewardDictionary> RewardsData;
    std::vector<RewardDictionary> FirstPurchaseRewardData;
    // One dictionary, not a list, and empty unless set. A Subscription product need not fill it:
    // the built-in offer letters put 70 in Gems instead.
    RewardDictionary SubscriptionRewardData;
    TEZRAIAPType Type = TEZRAIAPType::GemsPurchase;
    ProductArtId ArtId = ProductArtId::PileOfGems;
    std::string UITag;
    ProductDisplayGroup DisplayGroup = ProductDisplayGroup::Hidden;
    std::string GemCurrencyLocalizationKey;
    int32_t LoyaltyPoints = 0;
    // Signed, and the built-in food products hold -1, so this can't be summed or shown as an
    // amount without checking the sign.
    int32_t Food = 0;
    Runtime::OrderedDictionary<std::string, std::string> Metadata;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Id", s.Id);
        v("Gems", s.Gems);
        v("SecondaryCurrency", s.SecondaryCurrency);
        v("RewardsData", s.RewardsData);
        v("FirstPurchaseRewardData", s.FirstPurchaseRewardData);
        v("SubscriptionRewardData", s.SubscriptionRewardData);
        v("Type", s.Type);
        v("ArtId", s.ArtId);
        v("UITag", s.UITag);
        v("DisplayGroup", s.DisplayGroup);
        v("GemCurrencyLocalizationKey", s.GemCurrencyLocalizationKey);
        v("LoyaltyPoints", s.LoyaltyPoints);
        v("Food", s.Food);
        v("Metadata", s.Metadata);
    }
};

// The products the shop offers to the players who meet all of its conditions.
struct ProductFilter {
    std::string Id;
    // All conditions must be met, so an empty list, as in the built-in "Base" filter, admits every
    // player.
    std::vector<FulfillmentCondition> FulfillmentConditions;
    std::vector<ProductMetaData> ProductMetaDatas;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Id", s.Id);
        v("FulfillmentConditions", s.FulfillmentConditions);
        v("ProductMetaDatas", s.ProductMetaDatas);
    }
};

struct ScheduledNotification {
    std::string Id;
    // A localisation key.
    std::string Text;
    // May be negative: the built-in ArenaTournamentEnding entry uses -60.
    int32_t DelayInMinutes = 0;
    // Goes together with MinutesBetweenResend: the built-in entries that resend 0 times also leave
    // the gap at 0, and DailyGemLetter uses 1 and 180.
    int32_t TimesToResend = 0;
    int32_t MinutesBetweenResend = 0;
    bool AdjustForQuietHours = false;
    // Off by default, so a record that leaves this out stays disabled.
    bool Enabled = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Id", s.Id);
        v("Text", s.Text);
        v("DelayInMinutes", s.DelayInMinutes);
        v("TimesToResend", s.TimesToResend);
        v("MinutesBetweenResend", s.MinutesBetweenResend);
        v("AdjustForQuietHours", s.AdjustForQuietHours);
        v("Enabled", s.Enabled);
    }
};

struct CloudNotification {
    std::string LocalizationKey;
    Runtime::DateTime NotificationTime;
    Bootstrap::PlatformAvailability Platform = Bootstrap::PlatformAvailability::All;
    bool AdjustForQuietHours = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("LocalizationKey", s.LocalizationKey);
        v("NotificationTime", s.NotificationTime);
        v("Platform", s.Platform);
        v("AdjustForQuietHours", s.AdjustForQuietHours);
    }
};

struct JackpotRewardConfiguration {
    int32_t Weight = 0;
    std::vector<RewardDictionary> Rewards;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Weight", s.Weight);
        v("Rewards", s.Rewards);
    }
};

// The built-in values fill this record by position, as in {false, true, false, 2.0f, 70000, 0.1f,
// true, 0}. Swapping two neighbouring bools would still compile and quietly exchange their values,
// so new members belong at the end, where existing initialisers leave them at their default.
struct GetBirdBackConfig {
    bool OnManyFailedAttemptsConstantExtraCardLimit = false;
    bool OnlyGetOneBirdBackPerShootableThrown = false;
    bool PreventProgressOnSecondBirdBack = false;
    float GetBirdBackMultiplier = 0.0f;
    int32_t GetBirdBackLimit = 0;
    float ChanceToGetSpellFromExtraCard = 0.0f;
    bool CanSpawnDestructoMeterPig = false;
    int32_t EnableDestructometerFromSagaLevel = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("OnManyFailedAttemptsConstantExtraCardLimit", s.OnManyFailedAttemptsConstantExtraCardLimit);
        v("OnlyGetOneBirdBackPerShootableThrown", s.OnlyGetOneBirdBackPerShootableThrown);
        v("PreventProgressOnSecondBirdBack", s.PreventProgressOnSecondBirdBack);
        v("GetBirdBackMultiplier", s.GetBirdBackMultiplier);
        v("GetBirdBackLimit", s.GetBirdBackLimit);
        v("ChanceToGetSpellFromExtraCard", s.ChanceToGetSpellFromExtraCard);
        v("CanSpawnDestructoMeterPig", s.CanSpawnDestructoMeterPig);
        v("EnableDestructometerFromSagaLevel", s.EnableDestructometerFromSagaLevel);
    }
};

struct FreeUsageConfiguration {
    bool Enabled = false;
    double CooldownInHours = 0.0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Enabled", s.Enabled);
        v("CooldownInHours", s.CooldownInHours);
    }
};

// The pairs do not share one rate. In the built-in table 10 food cost 80, which is 8 each, 260
// cost 2000, about 7.7 each, and 600 cost 5500, about 9.2 each, so a cost can't be computed from
// another entry.
struct HatchlingFoodConversion {
    int32_t Food = 0;
    int32_t Cost = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Food", s.Food);
        v("Cost", s.Cost);
    }
};

// Each run type has its own chance between 0 and 1, not a share of one total: the built-in values
// of 0.1, 0.4, 0.5, 0.5, 0.75 and 0.75 add up to 3.
struct GachaGiftProbabilityPerLevelType {
    Run::RunType RunType = Run::RunType::Normal;
    float Probability = 0.0f;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("RunType", s.RunType);
        v("Probability", s.Probability);
    }
};

// A node of a rate-app criteria expression.
using Operation = Platform::SimpleExpressionLanguage::Operation;

using SignificantEvent = Platform::RateApplicationSignificantEvent;
using IdWithCriteria = Platform::RateApplicationIdWithCriteria;

}  // namespace Brask::Tezra::Configuration
