#pragma once
// The offers of the master configuration (section "OfferData"): the global switches and the four
// template lists. A template describes one offer: identity, time window, required progress,
// trigger conditions, caps, texts and art, and the products sold with their rewards. The record
// is never written by the client; readers take the current record from its provider at each use.
//
// The template `Id`s are unique across the four lists; the order of GetAllOfferTemplates is the
// order of all templates everywhere.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/platform/PlatformAvailability.h"
#include "player/config/TuningRecords.h"
#include "runtime/Enum.h"
#include "runtime/time/DateTime.h"
#include "server/model/rewards/RewardType.h"
#include "ui/ports/costumes/CostumePartId.h"

namespace Brask::Tezra::Offers {

enum class OfferType : int32_t { NormalOffer = 0, SetOffer = 1 };
TEZRA_ENUM(OfferType, NormalOffer, SetOffer)

enum class OfferContentLayoutType : int32_t { Default = 0, GemOffer = 1 };
TEZRA_ENUM(OfferContentLayoutType, Default, GemOffer)

// What triggers an offer. GemLetter1 and GemLetter2 hold nothing back; a number without a member
// holds nothing back either.
enum class OfferCondition : int32_t {
    CompletedGruntharPanic = 0,
    Startup = 1,
    CompleteDailyChallenge = 2,
    UnlockedWrenna = 3,
    UnlockedQuilla = 4,
    UnlockedDunmor = 5,
    UnlockedBrumble = 6,
    OneHatLeftOfTier3 = 7,
    OneHatLeftOfTier4 = 8,
    UnlockedTrivo = 9,
    UnlockedZipp = 10,
    GemLetter1 = 11,
    GemLetter2 = 12,
    StarvingHatchling = 13,
    HatEvolution = 14,
    NoGems = 15,
    NoEnergy = 16,
    NewBirdInTheFlock = 17,
    SuccessfulBossCompletion = 18,
    NewChapterUnlocked = 19,
    LevelFailed = 20,
    WatchedVideoAd = 21,
};
TEZRA_ENUM(OfferCondition, CompletedGruntharPanic, Startup, CompleteDailyChallenge, UnlockedWrenna, UnlockedQuilla,
           UnlockedDunmor, UnlockedBrumble, OneHatLeftOfTier3, OneHatLeftOfTier4, UnlockedTrivo, UnlockedZipp,
           GemLetter1, GemLetter2, StarvingHatchling, HatEvolution, NoGems, NoEnergy, NewBirdInTheFlock,
           SuccessfulBossCompletion, NewChapterUnlocked, LevelFailed, WatchedVideoAd)

// A tint: red, green, blue and alpha from 0 to 1.
struct OfferColor {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    bool operator==(const OfferColor&) const = default;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("r", s.r);
        v("g", s.g);
        v("b", s.b);
        v("a", s.a);
    }
};

// One reward of a set product, or a set's completion prize.
struct OfferFeature {
    GameServer::Common::Models::Rewards::RewardType FeatureBonus =
        static_cast<GameServer::Common::Models::Rewards::RewardType>(0);
    std::string Identifier;
    int32_t Amount = 0;
    bool IgnoreAddonVisually = false;
    bool HavePurchaseCap = false;
    bool IsKeyReward = false;
    Costumes::CostumePartId CostumePartId;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("FeatureBonus", s.FeatureBonus);
        v("Identifier", s.Identifier);
        v("Amount", s.Amount);
        v("IgnoreAddonVisually", s.IgnoreAddonVisually);
        v("HavePurchaseCap", s.HavePurchaseCap);
        v("IsKeyReward", s.IsKeyReward);
        v("CostumePartId", s.CostumePartId);
    }
};

// A product sold by an offer: its id inside the offer and the store product bought.
struct OfferProduct {
    std::string Id;
    std::string ProductId;
    int32_t PrimaryGemAmount = 0;
    bool MustBeAbleToGrantFeatures = false;
    std::vector<OfferFeature> FeaturesGranted;
    // Rewards in the reward factory's record form.
    std::vector<Configuration::RewardDictionary> RewardsData;
    int32_t ValueAmount = 0;
    OfferColor BackgroundColorTint;
    OfferColor DecorationColorTint;
    int32_t LoyaltyPoints = 0;
    bool AllowPaymentWithAds = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Id", s.Id);
        v("PrimaryGemAmount", s.PrimaryGemAmount);
        v("MustBeAbleToGrantFeatures", s.MustBeAbleToGrantFeatures);
        v("FeaturesGranted", s.FeaturesGranted);
        v("RewardsData", s.RewardsData);
        v("ProductId", s.ProductId);
        v("ValueAmount", s.ValueAmount);
        v("BackgroundColorTint", s.BackgroundColorTint);
        v("DecorationColorTint", s.DecorationColorTint);
        v("LoyaltyPoints", s.LoyaltyPoints);
        v("AllowPaymentWithAds", s.AllowPaymentWithAds);
    }
};

class OfferTemplateBase {
public:
    virtual ~OfferTemplateBase() = default;

    Bootstrap::PlatformAvailability platformsOfferWillBeAvailableFor = Bootstrap::PlatformAvailability::All;
    std::string Id;
    // The minimum date: no bound.
    Runtime::DateTime AvailabilityStartDate;
    // The minimum date: no bound.
    Runtime::DateTime AvailabilityEndDate;
    int32_t LevelStartIndex = 0;
    std::optional<int32_t> LevelInterval = 1;
    int32_t LevelEndIndex = 0;
    // Minutes.
    int32_t Duration = 0;
    bool Hidden = false;
    std::string OfferTitleLocalization;
    std::string OfferPrizeLocalization;
    std::string OfferPrizeWinningTitleLocalization;
    std::string OfferPrizeWinningMessageLocalization;
    std::string OfferTopMessageLocalization;
    std::string OfferButtonImageSpriteName;
    std::string OfferIcon;
    std::optional<std::vector<OfferCondition>> Conditions;
    std::optional<int32_t> ProcentageToHappen;
    OfferColor BackgroundColorTint{0.204f, 1.0f, 1.0f, 1.0f};
    std::string BackgroundTexture;
    std::string AdvisorText;
    Configuration::ProductArtId ArtId = Configuration::ProductArtId::FeatureOffer;
    int32_t RequiredLevel = 0;
    int32_t RequiredStarRank = 0;
    int32_t RequiredWatchedAds = 0;
    std::optional<bool> OverrideForCustomFormat;
    std::optional<float> OfferValue = 0.0f;
    std::optional<int32_t> TimesOfferCanBePurchasedTotal;
    std::optional<int32_t> OfferLifetimeCounter;
    Offers::OfferType OfferType = Offers::OfferType::NormalOffer;
    bool ShowTimerLabel = true;
    std::string DecoLeftTexture;
    std::string DecoRightTexture;
    bool ShowDefaultDecoAnimation = true;
    // Replacements of hat rewards the player already owns: "RewardType", optional "CostumePartId",
    // "ReplacementRewardType", "ReplacementAmount", "ReplacementIdentifier".
    std::vector<Configuration::RewardDictionary> ReplacementData;

    // Whether `condition` is among the listed conditions.
    bool Lists(OfferCondition condition) const;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("platformsOfferWillBeAvailableFor", s.platformsOfferWillBeAvailableFor);
        v("Id", s.Id);
        v("AvailabilityStartDate", s.AvailabilityStartDate);
        v("AvailabilityEndDate", s.AvailabilityEndDate);
        v("LevelStartIndex", s.LevelStartIndex);
        v("LevelInterval", s.LevelInterval);
        v("LevelEndIndex", s.LevelEndIndex);
        v("Duration", s.Duration);
        v("Hidden", s.Hidden);
        v("OfferTitleLocalization", s.OfferTitleLocalization);
        v("OfferPrizeLocalization", s.OfferPrizeLocalization);
        v("OfferPrizeWinningTitleLocalization", s.OfferPrizeWinningTitleLocalization);
        v("OfferPrizeWinningMessageLocalization", s.OfferPrizeWinningMessageLocalization);
        v("OfferTopMessageLocalization", s.OfferTopMessageLocalization);
        v("OfferButtonImageSpriteName", s.OfferButtonImageSpriteName);
        v("OfferIcon", s.OfferIcon);
        v("Conditions", s.Conditions);
        v("ProcentageToHappen", s.ProcentageToHappen);
        v("BackgroundColorTint", s.BackgroundColorTint);
        v("BackgroundTexture", s.BackgroundTexture);
        v("AdvisorText", s.AdvisorText);
        v("ArtId", s.ArtId);
        v("RequiredLevel", s.RequiredLevel);
        v("RequiredStarRank", s.RequiredStarRank);
        v("RequiredWatchedAds", s.RequiredWatchedAds);
        v("OverrideForCustomFormat", s.OverrideForCustomFormat);
        v("OfferValue", s.OfferValue);
        v("TimesOfferCanBePurchasedTotal", s.TimesOfferCanBePurchasedTotal);
        v("OfferLifetimeCounter", s.OfferLifetimeCounter);
        v("OfferType", s.OfferType);
        v("ShowTimerLabel", s.ShowTimerLabel);
        v("DecoLeftTexture", s.DecoLeftTexture);
        v("DecoRightTexture", s.DecoRightTexture);
        v("ShowDefaultDecoAnimation", s.ShowDefaultDecoAnimation);
        v("ReplacementData", s.ReplacementData);
    }

protected:
    OfferTemplateBase() = default;
    OfferTemplateBase(const OfferTemplateBase&) = default;
    OfferTemplateBase& operator=(const OfferTemplateBase&) = default;
};

// A single-product offer.
class OfferTemplate final : public OfferTemplateBase {
public:
    Offers::OfferProduct OfferProduct;
    Offers::OfferContentLayoutType OfferContentLayoutType = Offers::OfferContentLayoutType::Default;
    std::string KeyRewardType;

    OfferTemplate() = default;

    const std::string& ProductId() const { return OfferProduct.ProductId; }
    int32_t PrimaryGemAmount() const { return OfferProduct.PrimaryGemAmount; }
    int32_t ValueAmount() const { return OfferProduct.ValueAmount; }
    int32_t LoyaltyPoints() const { return OfferProduct.LoyaltyPoints; }
    // The product's own list.
    std::vector<Configuration::RewardDictionary>& RewardsData() { return OfferProduct.RewardsData; }
    const std::vector<Configuration::RewardDictionary>& RewardsData() const { return OfferProduct.RewardsData; }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        OfferTemplateBase::JsonFields(v, s);
        v("OfferProduct", s.OfferProduct);
        v("OfferContentLayoutType", s.OfferContentLayoutType);
        v("KeyRewardType", s.KeyRewardType);
    }
};

// An offer set: several products and a prize for buying them all.
class OfferSetTemplate final : public OfferTemplateBase {
public:
    OfferSetTemplate();

    OfferFeature CompletionPrize;
    // In display and chain order.
    std::vector<OfferProduct> Products;
    std::string HeroImageTexture;
    std::string OfferInfoLocalization;
    std::string InfoPopupName;
    std::string InfoPopupTitle;
    std::string InfoPopupAnalyticsEvent;
    bool IsChoiceOffer = false;
    bool IsChainedOffer = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        OfferTemplateBase::JsonFields(v, s);
        v("CompletionPrize", s.CompletionPrize);
        v("Products", s.Products);
        v("HeroImageTexture", s.HeroImageTexture);
        v("OfferInfoLocalization", s.OfferInfoLocalization);
        v("InfoPopupName", s.InfoPopupName);
        v("InfoPopupTitle", s.InfoPopupTitle);
        v("InfoPopupAnalyticsEvent", s.InfoPopupAnalyticsEvent);
        v("IsChoiceOffer", s.IsChoiceOffer);
        v("IsChainedOffer", s.IsChainedOffer);
    }
};

struct OfferDataConfiguration {
    // Built-in templates: eight single offers and one set.
    OfferDataConfiguration();

    // No offer is activated or added while set.
    bool HideAllOffers = true;
    bool UseNewOfferPopup = true;
    bool UseNewTripleOfferPopup = true;
    // One multi-offer button on the start screen in place of the promoted and the regular one.
    bool UseMultiOfferPopup = false;
    // Activation calls per application run that may start offers.
    int32_t MaximumOffersPerSession = 2147483647;
    std::vector<std::shared_ptr<OfferTemplate>> OfferTemplates;
    std::vector<std::shared_ptr<OfferSetTemplate>> OfferSetTemplates;
    std::vector<std::shared_ptr<OfferTemplate>> AdditionalOfferTemplates;
    std::vector<std::shared_ptr<OfferSetTemplate>> AdditionalOfferSetTemplates;

    // The four lists in this order: templates, set templates, additional templates, additional
    // set templates. Empty entries are left out.
    std::vector<std::shared_ptr<OfferTemplateBase>> GetAllOfferTemplates() const;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("HideAllOffers", s.HideAllOffers);
        v("UseNewOfferPopup", s.UseNewOfferPopup);
        v("UseNewTripleOfferPopup", s.UseNewTripleOfferPopup);
        v("UseMultiOfferPopup", s.UseMultiOfferPopup);
        v("MaximumOffersPerSession", s.MaximumOffersPerSession);
        v("OfferTemplates", s.OfferTemplates);
        v("OfferSetTemplates", s.OfferSetTemplates);
        v("AdditionalOfferTemplates", s.AdditionalOfferTemplates);
        v("AdditionalOfferSetTemplates", s.AdditionalOfferSetTemplates);
    }
};

}  // namespace Brask::Tezra::Offers
