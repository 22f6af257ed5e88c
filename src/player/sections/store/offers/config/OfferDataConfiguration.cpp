/*
 * Supplies the built-in offers and presents single offers and sets as one list. The constructor
 * fills OfferTemplates from rows of positional values, which Make turns into templates, and builds
 * one set by hand with Feature and SetProduct. Rewards of single offers are JSON dictionaries,
 * while set products carry typed OfferFeature values. GetAllOfferTemplates then joins the two
 * default lists with the two additional ones, and OfferFactory searches the result in that order.
 */
#include "player/sections/store/offers/config/OfferDataConfiguration.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

namespace Brask::Tezra::Offers {

namespace {

using Rewards = GameServer::Common::Models::Rewards::RewardType;

// Identifier is left out entirely when none is given: Reward("FreeGacha", 1) has two entries,
// Reward("Feathers", 250, "DarEzid") has three.
Configuration::RewardDictionary Reward(const char* type, int32_t amount, const char* identifier = nullptr) {
    Configuration::RewardDictionary record;
    record.insert_or_assign("RewardType", Runtime::Json::JsonValue(nlohmann::ordered_json(type)));
    record.insert_or_assign("Amount", Runtime::Json::JsonValue(nlohmann::ordered_json(amount)));
    if (identifier) record.insert_or_assign("Identifier", Runtime::Json::JsonValue(nlohmann::ordered_json(identifier)));
    return record;
}

// Filled by position from the rows in the constructor, so the field order is part of their
// meaning. In KickstarterBundle, 14, 14, 8, 30 become requiredLevel, start, interval and duration.
// Swapping two neighbouring int32_t fields would still compile and silently change the offers; a
// new field needs a value at the same place in each row.
struct SingleDefaults {
    const char* id;
    const char* productId;
    int32_t gems;
    int32_t loyalty;
    std::vector<Configuration::RewardDictionary> rewards;
    int32_t requiredLevel;
    int32_t start;
    int32_t interval;
    // Minutes, counted from the moment the offer is first initialised.
    int32_t duration;
    bool hidden;
    // std::nullopt means no limit per activation; 1 allows one claim until the offer's state is
    // deleted.
    std::optional<int32_t> timesPerActivation;
    std::optional<std::vector<OfferCondition>> conditions;
    std::optional<int32_t> chance;
    const char* title;
    const char* top;
    // May be null, unlike the id and the product id.
    const char* icon;
    std::optional<OfferColor> tint;
};

// Takes its argument by value so that the reward and condition lists can be moved into the
// template.
std::shared_ptr<OfferTemplate> Make(SingleDefaults d) {
    auto t = std::make_shared<OfferTemplate>();
    t->Id = d.id;
    t->OfferProduct.ProductId = d.productId;
    t->OfferProduct.PrimaryGemAmount = d.gems;
    t->OfferProduct.LoyaltyPoints = d.loyalty;
    t->OfferProduct.RewardsData = std::move(d.rewards);
    t->RequiredLevel = d.requiredLevel;
    t->LevelStartIndex = d.start;
    t->LevelInterval = d.interval;
    t->Duration = d.duration;
    t->Hidden = d.hidden;
    t->TimesOfferCanBePurchasedTotal = d.timesPerActivation;
    t->Conditions = std::move(d.conditions);
    t->ProcentageToHappen = d.chance;
    t->OfferTitleLocalization = d.title;
    t->OfferTopMessageLocalization = d.top;
    // A null icon or an unset tint leaves the value the template was constructed with.
    if (d.icon) t->OfferIcon = d.icon;
    if (d.tint) t->BackgroundColorTint = *d.tint;
    return t;
}

OfferFeature Feature(Rewards type, int32_t amount) {
    OfferFeature feature;
    feature.FeatureBonus = type;
    feature.Amount = amount;
    return feature;
}

// The two ids serve different purposes: OfferSet::CanClaim and Claim look a product up by `id`,
// which must therefore be unique within its set, while `productId` names the store product and may
// be shared with other offers, as "pack.999" is.
OfferProduct SetProduct(const char* id, const char* productId, int32_t gems, std::vector<OfferFeature> features,
                        OfferColor background, OfferColor decoration) {
    OfferProduct product;
    product.Id = id;
    product.ProductId = productId;
    product.PrimaryGemAmount = gems;
    product.FeaturesGranted = std::move(features);
    product.BackgroundColorTint = background;
    product.DecorationColorTint = decoration;
    return product;
}

}  // namespace

// A template without a condition list lists nothing, so the answer is false for any condition.
bool OfferTemplateBase::Lists(OfferCondition condition) const {
    return Conditions && std::find(Conditions->begin(), Conditions->end(), condition) != Conditions->end();
}

OfferSetTemplate::OfferSetTemplate() {
    // Both assignments replace values inherited from the base. The type is what makes OfferFactory
    // build an OfferSet; it is written as Offers::OfferType because the member of the same name
    // hides the enum here.
    ArtId = Configuration::ProductArtId::OfferSetS;
    OfferType = Offers::OfferType::SetOffer;
}

OfferDataConfiguration::OfferDataConfiguration() {
    using C = OfferCondition;
    // Built apart from its row because it needs one more entry than Reward writes. PigPopperBundle
    // uses it.
    auto feathers = Reward("Feathers", 2000, "PurpleBird");
    feathers.insert_or_assign("FeatherProviderMode", Runtime::Json::JsonValue(nlohmann::ordered_json("BirdOfTheDay")));
    // One record per bird, six in all, which makes 72000 feathers for the GRX offer.
    std::vector<Configuration::RewardDictionary> grx;
    for (const char* bird : {"DarEzid", "RadirEvar", "VudariZizu", "DazizOvev", "BrumbleBird", "PurpleBird"})
        grx.push_back(Reward("Feathers", 12000, bird));

    // The order counts: when a predicate accepts several templates, OfferFactory takes the first.
    // The first two rows have no conditions, so Lists is false for them; the others name at least
    // one. Hatchling_Starving_Offer grants gems and loyalty points with an empty reward list.
    OfferTemplates = {
        Make({"KickstarterBundle",
              "com.brask.quon.offerpack.xs",
              150,
              100,
              {Reward("FreeGacha", 1), Reward("Feathers", 250, "DarEzid"), Reward("Spell", 3, "MagicDuck")},
              14,
              14,
              8,
              30,
              false,
              1,
              std::nullopt,
              std::nullopt,
              "Kickstarter-Bundle-Header",
              "Super-Fan-Package-Popup-Message",
              "OfferIcon_Bag",
              std::nullopt}),
        Make({"PigPopperBundle",
              "pack.999",
              850,
              250,
              {Reward("BlackPearl", 250), feathers, Reward("Spell", 3, "Chili")},
              35,
              35,
              15,
              30,
              false,
              1,
              std::nullopt,
              std::nullopt,
              "Pig-Popper-Bundle-Header",
              "Pig-Popper-Bundle-Message",
              nullptr,
              std::nullopt}),
        Make({"Arena_Triggered_Offer_GLU17_XL",
              "com.brask.quon.offerpack.xl",
              700,
              1000,
              {Reward("Feathers", 6000, "RadirEvar"), Reward("Feathers", 6000, "BrumbleBird"),
               Reward("Feathers", 6000, "VudariZizu"), Reward("LegendaryGacha", 1), Reward("ArenaTicket", 20)},
              4,
              9999,
              1,
              30,
              true,
              std::nullopt,
              std::vector<C>{C::Startup},
              50,
              "Winning-Streak-Complete-Title",
              "Daily-Challenge-Completed-Advisor-Message1",
              nullptr,
              OfferColor{1.0f, 0.44f, 0.0f, 1.0f}}),
        Make({"Super_Whale_Offer",
              "com.brask.quon.offerpack.l",
              500,
              500,
              {Reward("RainbowFeathers", 6000), Reward("LegendaryGacha", 1)},
              4,
              0,
              1,
              30,
              false,
              std::nullopt,
              std::vector<C>{C::Startup},
              5,
              "Super-Whale-Offer-Header",
              "Super-Whale-Offer-Description",
              nullptr,
              OfferColor{0.76f, 0.2f, 1.0f, 1.0f}}),
        Make({"0.99_Triggered_Offer",
              "com.brask.quon.offerpack.xs",
              150,
              10,
              {Reward("FreeGacha", 1), Reward("Feathers", 250, "DarEzid"), Reward("Spell", 3, "MagicDuck")},
              4,
              0,
              1,
              15,
              true,
              std::nullopt,
              std::vector<C>{C::Startup},
              4,
              "Template-Offer-Title",
              "Template-Offer-Text",
              nullptr,
              OfferColor{0.2f, 0.52f, 1.0f, 1.0f}}),
        Make({"DC_Triggered_Offer_GLU17_S",
              "gems.size.11",
              175,
              20,
              {Reward("RainbowFeathers", 500), Reward("PremiumGacha", 1), Reward("BlackPearl", 50)},
              4,
              0,
              1,
              30,
              false,
              1,
              std::vector<C>{C::CompleteDailyChallenge},
              50,
              "Daily-Challenge-Completed-Advisor-Message1",
              "Offer-Rode-Slinger-Message",
              nullptr,
              OfferColor{0.2f, 1.0f, 1.0f, 1.0f}}),
        Make({"GRX_Triggered_Offer_GLU18_20_XL", "com.brask.quon.offerpack.xl", 2000, 1000, grx, 4, 0, 1, 30, false,
              std::nullopt, std::vector<C>{C::CompletedGruntharPanic}, 50, "Offer-Rode-Slinger-Header",
              "Offer-Rode-Slinger-Message", nullptr, OfferColor{0.0f, 0.83f, 0.0f, 1.0f}}),
        Make({"Hatchling_Starving_Offer",
              "gems.size.3",
              125,
              75,
              {},
              4,
              0,
              1,
              15,
              false,
              std::nullopt,
              std::vector<C>{C::Startup, C::StarvingHatchling},
              50,
              "Hatchling-Feed",
              "Hatchling-Shop-SubHeader",
              nullptr,
              OfferColor{0.2f, 0.52f, 1.0f, 1.0f}}),
    };

    // Written out field by field because Make produces single offers only. The constructor has
    // already set the type and the art.
    auto set = std::make_shared<OfferSetTemplate>();
    set->Id = "TriggeredTrippleOffer_Spender";
    set->Hidden = true;
    set->LevelStartIndex = 0;
    set->Duration = 15;
    set->TimesOfferCanBePurchasedTotal = 1;
    set->RequiredLevel = 4;
    set->ProcentageToHappen = 1;
    set->Conditions = std::vector<C>{C::Startup};
    set->BackgroundColorTint = OfferColor{0.0f, 0.0f, 0.83f, 1.0f};
    set->OfferTitleLocalization = "Promotion-Package-Title";
    set->OfferPrizeLocalization = "Triple-Offer-Jackpot";
    set->OfferPrizeWinningTitleLocalization = "Daily-Challenge-Completed-Advisor-Message1";
    set->OfferPrizeWinningMessageLocalization = "Triple-Offer-Complete";
    // Becomes claimable once the flags of the three products below are set, as
    // OfferSet::IsPrizeClaimable checks.
    set->CompletionPrize = Feature(Rewards::RainbowFeathers, 10000);
    // A new state for this set starts as {false, false, false}, in this order. Saved flags are
    // matched by position, so putting a product in front would pass the first one's purchase on to
    // the newcomer. The ids must stay distinct, because a lookup stops at the first match.
    set->Products = {
        SetProduct("TriggeredTrippleOffer_Spender_1", "pack.999", 150,
                   {Feature(Rewards::RainbowFeathers, 3000), Feature(Rewards::PremiumGacha, 1)},
                   {0.7647059f, 0.3333333f, 0.0f, 1.0f}, {0.9333333f, 0.5411765f, 0.2392157f, 1.0f}),
        SetProduct("TriggeredTrippleOffer_Spender_2", "pack.2999", 500,
                   {Feature(Rewards::RainbowFeathers, 10000), Feature(Rewards::BlackPearl, 500)},
                   {0.4705882f, 0.5921569f, 0.6392157f, 1.0f}, {0.9764706f, 0.9960784f, 1.0f, 1.0f}),
        SetProduct("TriggeredTrippleOffer_Spender_3", "pack.9999", 1600,
                   {Feature(Rewards::RainbowFeathers, 35000), Feature(Rewards::LegendaryGacha, 1)},
                   {0.8313726f, 0.5607843f, 0.0f, 1.0f}, {1.0f, 0.8823529f, 0.0f, 1.0f}),
    };
    OfferSetTemplates = {set};
}

// Returns shared pointers to the same templates, not copies. Repeated Ids are not removed; as the
// built-in lists come first, a lookup that keeps the first match prefers them over the additional
// ones.
std::vector<std::shared_ptr<OfferTemplateBase>> OfferDataConfiguration::GetAllOfferTemplates() const {
    std::vector<std::shared_ptr<OfferTemplateBase>> all;
    // Generic because the lists hold different template types, each converted to the base pointer
    // on push_back. Null entries are skipped, which lets OfferFactory dereference the results
    // unchecked.
    auto add = [&](const auto& list) {
        for (const auto& entry : list)
            if (entry) all.push_back(entry);
    };
    add(OfferTemplates);
    add(OfferSetTemplates);
    add(AdditionalOfferTemplates);
    add(AdditionalOfferSetTemplates);
    return all;
}

}  // namespace Brask::Tezra::Offers
