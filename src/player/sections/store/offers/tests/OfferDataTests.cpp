/*
 * Checks the offer configuration and the saved offer record as data: built-in templates, reading
 * from JSON, merging two saved records and writing one back. Configurations are compared through
 * the ids of GetAllOfferTemplates, which shows content and order at once. Records are parsed from
 * JSON text, merged with Resolve, then examined field by field or as JSON again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "player/sections/store/offers/PersistentActiveOffersData.h"
#include "player/sections/store/offers/config/OfferDataConfiguration.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::Offers {
namespace {

using Json = nlohmann::ordered_json;
using Store::Offers::OfferSetState;
using Store::Offers::PersistentActiveOffersData;

// Ids in the order of GetAllOfferTemplates. Entries are dereferenced unchecked, which relies on
// that method leaving out empty ones.
std::vector<std::string> Ids(const OfferDataConfiguration& configuration) {
    std::vector<std::string> ids;
    for (const auto& offerTemplate : configuration.GetAllOfferTemplates()) ids.push_back(offerTemplate->Id);
    return ids;
}

// Uses a default-constructed configuration, so a change to the built-in templates has to be
// matched here.
TEST(OfferDataConfigurationTest, BuiltInTemplatesInListOrderAndHiddenByDefault) {
    OfferDataConfiguration configuration;
    EXPECT_TRUE(configuration.HideAllOffers);
    EXPECT_EQ(configuration.MaximumOffersPerSession, 2147483647);
    EXPECT_EQ(Ids(configuration),
              (std::vector<std::string>{"KickstarterBundle", "PigPopperBundle", "Arena_Triggered_Offer_GLU17_XL",
                                        "Super_Whale_Offer", "0.99_Triggered_Offer", "DC_Triggered_Offer_GLU17_S",
                                        "GRX_Triggered_Offer_GLU18_20_XL", "Hatchling_Starving_Offer",
                                        "TriggeredTrippleOffer_Spender"}));
    const auto& set = *configuration.OfferSetTemplates.front();
    EXPECT_EQ(set.OfferType, OfferType::SetOffer);
    std::vector<std::string> products;
    for (const auto& product : set.Products) products.push_back(product.ProductId);
    EXPECT_EQ(products, (std::vector<std::string>{"pack.999", "pack.2999", "pack.9999"}));

    const auto& kickstarter = *configuration.OfferTemplates.front();
    EXPECT_EQ(kickstarter.LevelStartIndex, 14);
    EXPECT_EQ(kickstarter.LevelInterval, 8);
    EXPECT_EQ(kickstarter.TimesOfferCanBePurchasedTotal, 1);
    EXPECT_EQ(kickstarter.OfferIcon, "OfferIcon_Bag");
    // An assertion rather than an expectation, since the next line indexes into the list.
    ASSERT_EQ(kickstarter.RewardsData().size(), 3u);
    EXPECT_EQ(kickstarter.RewardsData()[1].at("Identifier").Get(), Json("DarEzid"));

    // The additional set is added before the additional single offer, yet must come out after it:
    // position follows the list, not the time of adding.
    configuration.AdditionalOfferSetTemplates.push_back(std::make_shared<OfferSetTemplate>());
    configuration.AdditionalOfferSetTemplates.back()->Id = "Extra";
    configuration.AdditionalOfferTemplates.push_back(std::make_shared<OfferTemplate>());
    configuration.AdditionalOfferTemplates.back()->Id = "ExtraSingle";
    auto all = Ids(configuration);
    EXPECT_EQ(all[all.size() - 2], "ExtraSingle");
    EXPECT_EQ(all.back(), "Extra");

    configuration.OfferTemplates.clear();
    configuration.OfferSetTemplates.clear();
    configuration.AdditionalOfferTemplates.clear();
    configuration.AdditionalOfferSetTemplates.clear();
    EXPECT_TRUE(configuration.GetAllOfferTemplates().empty());
}

// Growth through the accessor shows in the product, and equal addresses rule out a second list
// kept in step.
TEST(OfferDataConfigurationTest, TemplateProductRewardsAreOneList) {
    OfferTemplate offerTemplate;
    offerTemplate.RewardsData().emplace_back();
    EXPECT_EQ(offerTemplate.OfferProduct.RewardsData.size(), 1u);
    EXPECT_EQ(&offerTemplate.RewardsData(), &offerTemplate.OfferProduct.RewardsData);
}

// Delivered lists replace the built-in ones: the ids afterwards are exactly "A" and "S", with none
// of the nine defaults left.
TEST(OfferDataConfigurationTest, ReadsDeliveredTemplatesAndKeepsUnknownConditionNumbers) {
    auto configuration = Runtime::Json::FromJson<OfferDataConfiguration>(Json::parse(R"({
        "HideAllOffers": false,
        "OfferTemplates": [{"Id": "A", "Conditions": [1, 11, 99], "LevelInterval": 0, "ProcentageToHappen": 30,
                            "OfferProduct": {"ProductId": "p", "RewardsData": [{"RewardType": "Feathers", "Amount": 5}]}}],
        "OfferSetTemplates": [{"Id": "S", "IsChainedOffer": true, "Products": [{"Id": "S1"}, {"Id": "S2"}]}]
    })"));
    EXPECT_FALSE(configuration.HideAllOffers);
    ASSERT_EQ(Ids(configuration), (std::vector<std::string>{"A", "S"}));
    const auto& single = *configuration.OfferTemplates.front();
    EXPECT_TRUE(single.Lists(OfferCondition::Startup));
    // 99 has no enum member but survives reading as a number, so a condition this client does not
    // know does not spoil the template.
    EXPECT_TRUE(single.Lists(static_cast<OfferCondition>(99)));
    EXPECT_FALSE(single.Lists(OfferCondition::NoGems));
    // A delivered 0 must stay distinct from an absent key, for which the member's initial value is
    // 1.
    EXPECT_EQ(single.LevelInterval, 0);
    EXPECT_EQ(single.ProcentageToHappen, 30);
    EXPECT_EQ(single.ProductId(), "p");
    ASSERT_EQ(single.RewardsData().size(), 1u);
    const auto& set = *configuration.OfferSetTemplates.front();
    // The text gives no OfferType, so the value set when the template is constructed must survive
    // reading.
    EXPECT_EQ(set.OfferType, OfferType::SetOffer);
    EXPECT_TRUE(set.IsChainedOffer);
    EXPECT_EQ(set.Products.size(), 2u);
}

// Shared ownership because Resolve takes and returns shared pointers. Keys may be left out of the
// text, as the shorter records below do.
std::shared_ptr<PersistentActiveOffersData> Section(const char* text) {
    return std::make_shared<PersistentActiveOffersData>(
        Runtime::Json::FromJson<PersistentActiveOffersData>(Json::parse(text)));
}

// Local and remote disagree on purpose, so each field shows its own rule: end dates stay local,
// seen and claimed flags are joined by "or", and counts take the larger value. Ids known to one
// side only are kept.
TEST(PersistentActiveOffersDataTest, MergeNeverLosesProgress) {
    auto local = Section(R"({
        "ActiveOffersData": {"o": "2027-01-01T12:00:00", "bad": "soon"},
        "OffersSeenData": {"o": false, "p": true},
        "OffersClaimedData": {"o": 1},
        "OffersLifeTimeClaimCap": {"a": 2},
        "OfferSetData": [{"OfferId": "set", "Claimed": [true, false, true], "PrizeClaimed": false}],
        "Mine": 1
    })");
    auto remote = Section(R"({
        "ActiveOffersData": {"o": "2027-01-01T12:30:00", "bad": "2027-01-01T10:00:00", "r": "2027-01-02T00:00:00"},
        "OffersSeenData": {"o": true},
        "OffersClaimedData": {"o": 2, "r": 1},
        "OffersLifeTimeClaimCap": {"a": 1, "b": 1},
        "OfferSetData": [{"OfferId": "set", "Claimed": [false, true], "PrizeClaimed": true},
                         {"OfferId": "remoteSet", "Claimed": [true]}],
        "Theirs": 2
    })");
    // Resolve returns a more general pointer; a failed cast gives null and stops the test at the
    // assertion.
    auto merged = std::dynamic_pointer_cast<PersistentActiveOffersData>(local->Resolve(remote));
    ASSERT_TRUE(merged);
    // The local end date holds against the remote 12:30, and the next line shows that even
    // unreadable local text is not replaced by a readable remote date.
    EXPECT_EQ(merged->ActiveOffersData.at("o"), "2027-01-01T12:00:00");
    EXPECT_EQ(merged->ActiveOffersData.at("bad"), "soon");
    EXPECT_EQ(merged->ActiveOffersData.at("r"), "2027-01-02T00:00:00");
    EXPECT_TRUE(merged->OffersSeenData.at("o"));
    EXPECT_TRUE(merged->OffersSeenData.at("p"));
    // The larger of 1 and 2, not their sum 3, so purchases known to both sides are not counted
    // twice.
    EXPECT_EQ(merged->OffersClaimedData.at("o"), 2);
    EXPECT_EQ(merged->OffersClaimedData.at("r"), 1);
    EXPECT_EQ(merged->OffersLifeTimeClaimCap.at("a"), 2);
    EXPECT_EQ(merged->OffersLifeTimeClaimCap.at("b"), 1);
    ASSERT_EQ(merged->OfferSetData.size(), 2u);
    // Flags are joined by position: true/false, false/true, and a third that only the local list
    // has, giving three times true.
    EXPECT_EQ(merged->OfferSetData[0].Claimed, (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(merged->OfferSetData[0].PrizeClaimed);
    EXPECT_EQ(merged->OfferSetData[1].OfferId, "remoteSet");
    // The local record shows the merged flags too, so after Resolve it no longer serves as a
    // picture of the state before the merge.
    EXPECT_EQ(local->OfferSetData[0].Claimed, merged->OfferSetData[0].Claimed);

    // "Mine" and "Theirs" are not fields of the record. Keys it does not know are carried through
    // the merge from both sides and written out again.
    const Json written = Runtime::Json::ToJson(*merged);
    EXPECT_EQ(written.at("Mine"), 1);
    EXPECT_EQ(written.at("Theirs"), 2);

    // A longer remote list adds its flags.
    auto shortLocal = Section(R"({"OfferSetData": [{"OfferId": "set", "Claimed": [true]}]})");
    auto longRemote = Section(R"({"OfferSetData": [{"OfferId": "set", "Claimed": [false, true]}]})");
    auto grown = std::dynamic_pointer_cast<PersistentActiveOffersData>(shortLocal->Resolve(longRemote));
    // The first flag stays true against a remote false, and the second comes from the remote list
    // alone.
    EXPECT_EQ(grown->OfferSetData[0].Claimed, (std::vector<bool>{true, true}));
}

// Reading and writing must give back the same document, including the unknown key "Later". The
// comparison uses ordered_json, which also compares key order, so the fields must be written in
// the order shown, with the unknown key last.
TEST(PersistentActiveOffersDataTest, RoundTripKeepsSavedForm) {
    const Json text = Json::parse(R"({"ActiveOffersData":{"o":"2027-01-01T12:00:00"},"OffersSeenData":{"o":true},
        "OffersClaimedData":{"o":1},"OffersLifeTimeClaimCap":{"o":3},
        "OfferSetData":[{"OfferId":"s","Claimed":[true,false],"PrizeClaimed":false}],"Later":{"x":1}})");
    EXPECT_EQ(Runtime::Json::ToJson(Runtime::Json::FromJson<PersistentActiveOffersData>(text)), text);
}

}  // namespace
}  // namespace Brask::Tezra::Offers
