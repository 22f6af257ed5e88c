/*
 * Checks how configured reward records turn into rewards for offers, offer sets and single
 * features. Records are written as JSON and handed over in an offer template; a fake factory
 * builds simple rewards from them and keeps its calls, while fake inventory and food providers
 * decide what is owned and what counts as food. Tests then compare the resulting list as short
 * texts and look into the factory's calls for the source and identifier passed on. The fixture's
 * `services` shares these fakes with the code under test, so changing one between calls changes
 * the next result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "player/ports/store/PaymentProduct.h"
#include "player/sections/store/offers/tests/OfferFakes.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "rewards/ports/flock/CostumePartId.h"
#include "rewards/testing/FakeRewardFactory.h"
#include "store/billing/ServerProducts.h"
#include "store/offers/OfferRewards.h"

#include <nlohmann/json.hpp>

namespace Brask::Tezra::Offers {
namespace {

using Rewards::RewardData;
using Rewards::RewardPtr;
using Rewards::RewardModels::RewardSource;
using Rewards::RewardModels::RewardType;

// The text must be a JSON object; malformed text makes the parse throw and fails the test. The
// parsed value needs its own variable because items() only refers to it and would outlive a
// temporary.
Configuration::RewardDictionary Record(const char* json) {
    Configuration::RewardDictionary record;
    const auto parsed = nlohmann::ordered_json::parse(json);
    for (const auto& [key, value] : parsed.items()) record.insert_or_assign(key, Runtime::Json::JsonValue(value));
    return record;
}

std::string Field(const RewardData& data, const char* key) {
    auto found = data.find(key);
    return found == data.end() ? std::string("<none>") : Rewards::ValueText(found->second);
}

class OfferRewardsTestsReward : public Rewards::BaseReward {
public:
    OfferRewardsTestsReward(Rewards::RewardModels::RewardType type, int32_t amount)
        : BaseReward(type, amount, "name", "description", "art") {}
};

// Adds the costume interface to a plain reward, giving the code under test both the part to look
// up and the hat's own replacement, which may be null.
class OfferRewardsTestsHat final : public OfferRewardsTestsReward, public Rewards::ICostumeReward {
public:
    OfferRewardsTestsHat(Costumes::CostumePartId part, RewardPtr own)
        : OfferRewardsTestsReward(Rewards::RewardModels::RewardType::Costume, 1), m_part(part), m_own(own) {}
    Costumes::CostumePartId CostumePartId() const override { return m_part; }
    RewardPtr ReplacementReward() const override { return m_own; }

private:
    Costumes::CostumePartId m_part;
    RewardPtr m_own;
};

class Inventory final : public Costumes::IReadOnlyCostumeInventoryController {
public:
    // Only the set is compared, so every bird's part of "crown" counts as owned while the flag is
    // on.
    bool IsPartOwned(const Costumes::CostumePartId& part) override { return owned && part.SetId == "crown"; }
    bool IsSetCompleted(const std::string&) override { return false; }
    bool IsSetReleased(const std::string&) override { return true; }
    bool IsAnyCostumeOwnedOfSet(const std::string&) override { return owned; }
    bool owned = true;
};

class Food final : public Payment::IFoodProductProvider {
public:
    int32_t GetFoodAmount(const std::string& productId) override { return productId == "store.food" ? 20 : 0; }
    bool IsFoodProduct(const std::string& productId) override { return productId == "store.food"; }
};

constexpr const char* kCrown = R"({"RewardType": "Costume", "Amount": 1,
                                  "CostumePartId": {"SetId": "crown", "BirdId": "red"}})";

class OfferRewardsTest : public ::testing::Test {
protected:
    // The template is kept in the fixture so that a test can still look at the configured records
    // after rewards were made from them.
    std::shared_ptr<Offer> MakeOffer(std::vector<Configuration::RewardDictionary> rewards,
                                     std::vector<Configuration::RewardDictionary> replacements,
                                     std::string productId = "store.pack") {
        offerTemplate = Tests::SingleTemplate("pack", std::move(productId));
        offerTemplate->RewardsData() = std::move(rewards);
        offerTemplate->ReplacementData = std::move(replacements);
        return Tests::OfferServices{}.Make<Offer>(offerTemplate);
    }
    // Turns each reward into type and amount, such as "Feathers 10", in list order, so one
    // comparison checks content, count and order.
    std::vector<std::string> Describe(const Rewards::RewardList& rewards) {
        std::vector<std::string> texts;
        for (const auto& reward : rewards)
            texts.push_back(Runtime::EnumToString(reward->RewardType()) + " " + std::to_string(reward->Amount()));
        return texts;
    }

    // Makes what a record names; a hat carries the record's part and, when `ownReplacement` is set,
    // that as its own replacement.
    std::shared_ptr<Rewards::Testing::FakeRewardFactory> factory = [this] {
        // The initialiser runs before ownReplacement is constructed, so the lambda only captures
        // `this` and reads that member when a reward is built. Tests can thus set it at any time
        // before the call.
        auto made = std::make_shared<Rewards::Testing::FakeRewardFactory>();
        made->build = [this](const Rewards::Testing::FakeRewardFactory::Call& call) -> RewardPtr {
            // Only calls that pass a data record get a reward; any other entry yields null.
            if (call.entry != Rewards::Testing::FakeRewardFactory::Entry::Data) return nullptr;
            RewardType type{};
            EXPECT_TRUE(Runtime::EnumTryParse(Field(call.data, "RewardType"), type));
            if (type == RewardType::Costume) {
                // Dereferences the lookup without a check, as is done for "Amount" below. Records
                // lacking these keys must have been dropped before they reach the factory.
                auto part = Flock::CostumePartIdDictionary::FromDictionary(
                    Rewards::Unbox<RewardData>(call.data.find("CostumePartId")->second));
                return std::make_shared<OfferRewardsTestsHat>(part, ownReplacement);
            }
            return std::make_shared<OfferRewardsTestsReward>(type,
                                                             Rewards::Unbox<int32_t>(call.data.find("Amount")->second));
        };
        made->buildList = [](const std::vector<RewardData>&, RewardSource) { return Rewards::RewardList(); };
        return made;
    }();
    RewardPtr ownReplacement;
    std::shared_ptr<Inventory> inventory = std::make_shared<Inventory>();
    // Copies the pointers to factory and inventory, so it has to stay below both in the
    // declaration order.
    OfferRewardServices services{factory, inventory, std::make_shared<Food>()};
    std::shared_ptr<OfferTemplate> offerTemplate;
};

TEST_F(OfferRewardsTest, AnOwnedHatIsReplacedByTheFirstMatchingEntryElseItsOwnReplacement) {
    const auto feathers500 =
        Record(R"({"RewardType": "Costume", "ReplacementRewardType": "Feathers", "ReplacementAmount": 500})");
    // The replacement entry names no part, so it matches any costume. The owned crown becomes 500
    // feathers in the same position, and the plain 10 feathers stay untouched.
    auto offer = MakeOffer({Record(kCrown), Record(R"({"RewardType": "Feathers", "Amount": 10})")}, {feathers500});
    EXPECT_EQ(Describe(OfferUtility::CreateOfferRewards(*offer, nullptr, services)),
              (std::vector<std::string>{"Feathers 500", "Feathers 10"}));
    EXPECT_EQ(factory->calls.back().source, RewardSource::FeatureOffer);

    inventory->owned = false;
    EXPECT_EQ(Describe(OfferUtility::CreateOfferRewards(*offer, nullptr, services)),
              (std::vector<std::string>{"Costume 1", "Feathers 10"}))
        << "a hat the player lacks is kept";

    inventory->owned = true;
    ownReplacement = std::make_shared<OfferRewardsTestsReward>(RewardType::HardCurrency, 3);
    // None of these may replace the red crown: the first is for another reward type, the second
    // has a type that can't be parsed, the third lacks the amount, and the fourth names the blue
    // bird's part. With no entry left, the hat's own replacement of 3 HardCurrency is used.
    const std::vector<Configuration::RewardDictionary> passedOver = {
        Record(R"({"RewardType": "Feathers", "ReplacementRewardType": "Feathers", "ReplacementAmount": 1})"),
        Record(R"({"RewardType": "Nope", "ReplacementRewardType": "Feathers", "ReplacementAmount": 1})"),
        Record(R"({"RewardType": "Costume", "ReplacementRewardType": "Feathers"})"),
        Record(R"({"RewardType": "Costume", "CostumePartId": {"SetId": "crown", "BirdId": "blue"},
                   "ReplacementRewardType": "Feathers", "ReplacementAmount": 1})"),
    };
    offer = MakeOffer({Record(kCrown)}, passedOver);
    EXPECT_EQ(Describe(OfferUtility::CreateOfferRewards(*offer, nullptr, services)),
              (std::vector<std::string>{"HardCurrency 3"}));
    // With neither a matching entry nor an own replacement, the hat stays in the list although the
    // player owns it.
    ownReplacement = nullptr;
    EXPECT_EQ(Describe(OfferUtility::CreateOfferRewards(*offer, nullptr, services)),
              (std::vector<std::string>{"Costume 1"}));

    // Here the entry names exactly the hat's part, set and bird, so it applies and gives 7. Its
    // "ReplacementIdentifier" reaches the factory as the plain "Identifier".
    offer = MakeOffer({Record(kCrown)},
                      {Record(R"({"RewardType": "Costume", "CostumePartId": {"SetId": "crown", "BirdId": "red"},
                    "ReplacementRewardType": "HardCurrency", "ReplacementAmount": 7, "ReplacementIdentifier": "x"})")});
    EXPECT_EQ(Describe(OfferUtility::CreateOfferRewards(*offer, nullptr, services)),
              (std::vector<std::string>{"HardCurrency 7"}));
    EXPECT_EQ(Field(factory->calls.back().data, "Identifier"), "x");
}

TEST_F(OfferRewardsTest, TheBoughtProductsIdGoesOnCopiesFoodComesFirstAndUnusableRecordsAreSkipped) {
    // Of the five records only the feathers can be used. The others have an unknown type, a
    // costume without a part, a part without a bird, and a number where the type name belongs;
    // each is skipped without affecting its neighbours.
    auto offer = MakeOffer(
        {Record(R"({"RewardType": "Feathers", "Amount": 10})"), Record(R"({"RewardType": "Nope", "Amount": 1})"),
         Record(R"({"RewardType": "Costume", "Amount": 1})"),
         Record(R"({"RewardType": "Costume", "Amount": 1, "CostumePartId": {"SetId": "crown"}})"),
         Record(R"({"RewardType": 0.5, "Amount": 1})")},
        {}, "store.food");
    Payment::InAppPurchaseProduct::Product info;
    info.ProductId = "store.food";
    const Store::PaymentProduct bought(std::make_shared<Configuration::ProductMetaData>(), info);

    // The food isn't in the records at all: its amount of 20 comes from the food provider for
    // "store.food", and it goes ahead of the configured rewards.
    EXPECT_EQ(Describe(OfferUtility::CreateOfferRewards(*offer, &bought, services)),
              (std::vector<std::string>{"Food 20", "Feathers 10"}));
    // One call for the food and one for the feathers, so the four unusable records were dropped
    // before the factory was asked.
    ASSERT_EQ(factory->calls.size(), 2u);
    for (const auto& call : factory->calls) EXPECT_EQ(Field(call.data, "Identifier"), "store.food");
    // The identifier seen in the calls must have been put into copies. Written into the template's
    // records, it would stay there and turn up in later reward lists.
    for (const auto& record : offerTemplate->RewardsData())
        EXPECT_EQ(record.find("Identifier"), record.end()) << "the configuration keeps its records";

    // The set path takes its records from the chosen product instead of the template. Food still
    // comes first, found through that product's store id, but no bought product is passed, so the
    // feathers record gets no identifier.
    auto set = Tests::SetTemplate("set", {Tests::Product("a", "store.food")});
    set->Products[0].RewardsData = {Record(R"({"RewardType": "Feathers", "Amount": 4})")};
    auto offerSet = Tests::OfferServices{}.Make<OfferSet>(set);
    EXPECT_EQ(Describe(OfferUtility::CreateOfferRewards(*offerSet, set->Products[0], services)),
              (std::vector<std::string>{"Food 20", "Feathers 4"}));
    EXPECT_EQ(Field(factory->calls.back().data, "Identifier"), "<none>");
}

// Covers both steps for a feature: conversion into the same record form the configuration uses,
// and creation of a reward from it, with replacement of owned hats.
TEST_F(OfferRewardsTest, FeaturesBecomeRewardRecords) {
    OfferFeature hat;
    hat.FeatureBonus = RewardType::Costume;
    hat.Amount = 1;
    hat.CostumePartId = Costumes::CostumePartId("crown", "red");
    OfferFeature gems;
    gems.FeatureBonus = RewardType::HardCurrency;
    gems.Amount = 50;
    gems.Identifier = "bonus";
    const auto records = OfferFeatureRewardConverter::ConvertToRewardConfigurations({hat, gems});
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].at("RewardType").Get(), "Costume");
    EXPECT_EQ(records[0].at("CostumePartId").Get(), nlohmann::ordered_json({{"SetId", "crown"}, {"BirdId", "red"}}));
    // An identifier is written only if the feature has one, whereas the gems record below carries
    // a "CostumePartId" even without a part. That key's presence therefore doesn't mark a costume.
    EXPECT_EQ(records[0].find("Identifier"), records[0].end());
    EXPECT_EQ(records[1].at("Amount").Get(), 50);
    EXPECT_EQ(records[1].at("Identifier").Get(), "bonus");
    EXPECT_EQ(records[1].at("CostumePartId").Get(), nlohmann::ordered_json({{"SetId", ""}, {"BirdId", ""}}));

    // The offer has no rewards of its own and serves only to supply the replacement entry for the
    // feature.
    auto offer = MakeOffer({}, {Record(R"({"RewardType": "Costume", "ReplacementRewardType": "Feathers",
                                           "ReplacementAmount": 500})")});
    auto reward = OfferFeatureRewardConverter::CreateReward(hat, offer.get(), services, RewardSource::Bundle);
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->RewardType(), RewardType::Feathers) << "an owned hat feature is replaced too";
    // The fixture is new for each test and the conversion above takes no services, so the first
    // call comes from CreateReward. It shows the caller's source being passed on, in contrast to
    // FeatureOffer for whole offers.
    EXPECT_EQ(factory->calls.front().source, RewardSource::Bundle);
}

}  // namespace
}  // namespace Brask::Tezra::Offers
