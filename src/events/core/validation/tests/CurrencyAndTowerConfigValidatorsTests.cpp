/*
 * Checks the messages for currency event, tower mania and jackpot egg shards configurations. Most
 * tests fill in only the section they are about and filter the messages by its prefix, since the
 * untouched sections give findings of their own. The harness also records a tag for each reward
 * handed on for validation, which shows which rewards were reached and under what path. Some tests
 * change the configuration and validate again with the same harness, so both carry state from one
 * step to the next.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "events/core/validation/CurrencyEventConfigValidator.h"
#include "events/core/validation/tests/ValidationTestSupport.h"
#include "server/model/common/GameServerJsonSettings.h"
#include "tower_of_fortune/repository/IReadOnlyRezidEdUrereruRepository.h"

namespace {

using namespace Brask::Tezra::Events::Validation::Testing;
using Brask::Tezra::GameServer::Events::Commons::ConfigValidators::CurrencyEventConfigValidator;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
namespace CurrencyAndTowerConfigValidatorsTestsRw = Brask::Tezra::GameServer::Common::Models::Rewards;

// Only the findings under the prefix: the rest of a configuration is left
// at its (invalid) defaults.
std::vector<std::string> CurrencyAndTowerConfigValidatorsTestsUnder(const std::vector<std::string>& messages,
                                                                    std::string_view prefix) {
    // The order of the messages is kept, so callers can compare the result with ElementsAre.
    std::vector<std::string> kept;
    for (const std::string& message : messages) {
        // The match must be at the start of the message. The prefix \"Shop\" therefore keeps
        // \"Shop.Items[1].Prices : ...\" as well as \"Shop : ...\".
        if (message.rfind(prefix, 0) == 0) kept.push_back(message);
    }
    return kept;
}

// Makes an item that passes each shop check: a reward, one positive price and a purchase limit of
// 0. The limit may be 0 but not negative. Tests vary the id and then break single fields.
Ev::CurrencyShopItemConfiguration CurrencyAndTowerConfigValidatorsTestsItem(int32_t id) {
    return Ev::CurrencyShopItemConfiguration{
        id,
        CurrencyAndTowerConfigValidatorsTestsRw::Reward{
            CurrencyAndTowerConfigValidatorsTestsRw::RewardType::HardCurrency, 1, {}},
        std::vector<int32_t>{5}, 0};
}

TEST(CurrencyEventConfigValidatorTest, ShopItemsNeedUniqueIdsAndPositivePrices) {
    Harness harness;
    Ev::CurrencyEventConfiguration configuration;
    Ev::CurrencyShopConfiguration shop;
    // Two items share id 2. The finding names no index, because it is about the list as a whole.
    shop.Items = {CurrencyAndTowerConfigValidatorsTestsItem(1), CurrencyAndTowerConfigValidatorsTestsItem(2),
                  CurrencyAndTowerConfigValidatorsTestsItem(2)};
    // Two of the three prices are not above 0, yet the item gives one finding, not one for each
    // price.
    shop.Items[1].Prices = {5, 0, -1};
    shop.Items[2].PurchaseLimit = -1;
    // Six digits in mixed case and eight digits are both accepted, so the four colours add nothing
    // to the expected list.
    shop.ItemBackgroundHexColor = shop.LabelBackgroundHexColor = "#A1b2C3";
    shop.ItemBackgroundPurchasedHexColor = shop.LabelBackgroundPurchasedHexColor = "#A1B2C3D4";
    configuration.Shop = shop;
    EXPECT_THAT(CurrencyAndTowerConfigValidatorsTestsUnder(
                    harness.Validate(Ev::EventType::CurrencyEvent, configuration), "Shop"),
                ElementsAre("Shop.Items.Id : All the Items must have a unique Items.Id.",
                            "Shop.Items[1].Prices : All Prices must be > 0.",
                            "Shop.Items[2].PurchaseLimit : PurchaseLimit can't be negative."));
    // The rewards of all three items are handed on, in list order, even for the items that have
    // findings of their own.
    EXPECT_THAT(harness.Rewards->Tags,
                ElementsAre("Shop.Items[0].Reward", "Shop.Items[1].Reward", "Shop.Items[2].Reward"));

    // An empty item list ends the shop checks: the colour emptied on the next line is not
    // reported.
    configuration.Shop->Items.clear();
    configuration.Shop->ItemBackgroundHexColor = "";
    EXPECT_THAT(CurrencyAndTowerConfigValidatorsTestsUnder(
                    harness.Validate(Ev::EventType::CurrencyEvent, configuration), "Shop"),
                ElementsAre("Shop.Items : Items can't be null or empty."));
    // A missing shop is a single finding, and none of the checks on its contents run.
    configuration.Shop.reset();
    EXPECT_THAT(CurrencyAndTowerConfigValidatorsTestsUnder(
                    harness.Validate(Ev::EventType::CurrencyEvent, configuration), "Shop"),
                ElementsAre("Shop : Field can't be null."));
}

// An absent price list is a finding of its own; a present empty one passes.
TEST(CurrencyEventConfigValidatorTest, AnItemWithoutPricesMustDefineThem) {
    // Reads an item from JSON, the way an absent price list can be told from an empty one.
    auto read = [](std::string_view json) {
        auto item = Runtime::Json::Deserialize<Ev::CurrencyShopItemConfiguration>(
            json, Brask::Tezra::GameServer::Common::EventPayloadJsonSettings);
        // The JSON texts name no reward, so a valid one is put in to keep the items alike in all
        // but their prices.
        item.Reward = CurrencyAndTowerConfigValidatorsTestsItem(0).Reward;
        return item;
    };
    Harness harness;
    Ev::CurrencyEventConfiguration configuration;
    Ev::CurrencyShopConfiguration shop;
    // The list covers the three cases: present but empty, absent, and null. Absent and null get
    // the same message, at indexes 1 and 2.
    shop.Items = {read(R"({"Id":1,"Prices":[]})"), read(R"({"Id":2})"), read(R"({"Id":3,"Prices":null})")};
    configuration.Shop = shop;
    // This shop sets no colours. The prefix \"Shop.Items\" leaves their findings out, since
    // \"Shop.ItemBackgroundHexColor\" differs from it right after \"Shop.Item\".
    EXPECT_THAT(CurrencyAndTowerConfigValidatorsTestsUnder(
                    harness.Validate(Ev::EventType::CurrencyEvent, configuration), "Shop.Items"),
                ElementsAre("Shop.Items[1].Prices : Must have price defined!",
                            "Shop.Items[2].Prices : Must have price defined!"));
}

TEST(CurrencyEventConfigValidatorTest, HexColours) {
    // A colour is # with six or eight hex digits in either case. One line break at the end is let
    // through as well.
    for (const char* good : {"#A1b2C3", "#A1B2C3D4", "#A1B2C3\n", "#a1b2c3d4\n"}) {
        EXPECT_TRUE(CurrencyEventConfigValidator::IsHexColor(good)) << good;
    }
    // In order: no #, five digits, seven digits, letters beyond F, a leading space, two line
    // breaks, and a trailing space. Only the single final line break is tolerated, no other white
    // space.
    for (const char* bad : {"A1B2C3", "#A1B2C", "#A1B2C3D", "#GGGGGG", " #A1B2C3", "#A1B2C3\n\n", "#A1B2C3 "}) {
        EXPECT_FALSE(CurrencyEventConfigValidator::IsHexColor(bad)) << bad;
    }
    Harness harness;
    Ev::CurrencyEventConfiguration configuration;
    Ev::CurrencyShopConfiguration shop;
    // With an item in the list the checks go on to the colours. The one with bad digits is
    // reported as invalid, and the one never set is reported as empty, so a colour gets one
    // message or the other and not both.
    shop.Items = {CurrencyAndTowerConfigValidatorsTestsItem(1)};
    shop.ItemBackgroundHexColor = "#GGGGGG";
    shop.LabelBackgroundHexColor = "#A1B2C3";
    shop.ItemBackgroundPurchasedHexColor = "#A1B2C3";
    configuration.Shop = shop;
    EXPECT_THAT(CurrencyAndTowerConfigValidatorsTestsUnder(
                    harness.Validate(Ev::EventType::CurrencyEvent, configuration), "Shop"),
                ElementsAre("Shop.ItemBackgroundHexColor : Shop.ItemBackgroundHexColor must be a valid hex color "
                            "starting with # .",
                            "Shop.LabelBackgroundPurchasedHexColor : Shop.LabelBackgroundPurchasedHexColor can't be "
                            "empty."));
}

TEST(CurrencyEventConfigValidatorTest, LocalisationRateAndReplacementInOrder) {
    Harness harness;
    Ev::CurrencyEventConfiguration configuration;
    // Zero is refused, as the rate must be above it. Most other fields keep their defaults, so one
    // run passes through each of the checks listed below.
    configuration.CurrencyToFallbackConversionRate = 0.0f;
    const auto messages = harness.Validate(Ev::EventType::CurrencyEvent, configuration);
    // The order is part of the expectation, and so are the uneven prefixes: the localisation keys
    // carry the configuration's name, the rate that of the validator, and the last message has no
    // prefix at all. A null replacement reward does not keep the missing list from being reported
    // too.
    const std::vector<std::string> expectedTail = {
        "CurrencyEventConfiguration.CurrencyNameLocalization : CurrencyNameLocalization can't be empty.",
        "CurrencyEventConfiguration.HeaderLocalizationKey : HeaderLocalizationKey can't be empty.",
        "CurrencyEventConfiguration.ShopDescriptionLocalizationKey : ShopDescriptionLocalizationKey can't be empty.",
        "CurrencyEventConfigValidator : CurrencyToFallbackConversionRate must be greater than zero.",
        "reward : ReplacementReward.cannot be null.",
        "ReplacementConfigurations can not be null.",  // the configuration names no list
    };
    // The size is asserted first because the lines below read element 0 and step past it, which an
    // empty list would not allow.
    ASSERT_EQ(messages.size(), expectedTail.size() + 1);
    EXPECT_EQ(messages[0], "Shop : Field can't be null.");
    EXPECT_EQ(std::vector<std::string>(messages.begin() + 1, messages.end()), expectedTail);
}

// Only the floor and the reward vary between drops; the two numbers in the middle stay the same
// and cause no jackpot finding. An empty optional gives a drop without a reward.
Ev::TowerMania::TowerManiaDropInfo CurrencyAndTowerConfigValidatorsTestsDrop(
    int32_t floor, std::optional<CurrencyAndTowerConfigValidatorsTestsRw::Reward> reward) {
    return Ev::TowerMania::TowerManiaDropInfo{floor, 1, 50, std::move(reward)};
}

TEST(TowerManiaEventConfigValidatorTest, JackpotDropsGiveOneErrorPerRule) {
    Harness harness;
    Ev::TowerManiaEventConfiguration configuration;
    // 500000 is the highest quantity allowed, and one more is refused further down. Floors 5 and
    // 60 are likewise the first and last of the permitted floors.
    const CurrencyAndTowerConfigValidatorsTestsRw::Reward pearls{
        CurrencyAndTowerConfigValidatorsTestsRw::RewardType::BlackPearl, 500000, {}};
    configuration.JackpotDropInfo = {CurrencyAndTowerConfigValidatorsTestsDrop(5, pearls),
                                     CurrencyAndTowerConfigValidatorsTestsDrop(60, pearls)};
    EXPECT_THAT(CurrencyAndTowerConfigValidatorsTestsUnder(harness.Validate(Ev::EventType::TowerMania, configuration),
                                                           "JackpotDropInfo"),
                IsEmpty());
    EXPECT_THAT(harness.Rewards->Tags, ElementsAre("JackpotDropInfo[0].reward", "JackpotDropInfo[1].reward"));

    CurrencyAndTowerConfigValidatorsTestsRw::Reward tooMany = pearls;
    tooMany.Quantity = 500001;
    const CurrencyAndTowerConfigValidatorsTestsRw::Reward featherWithoutBird{
        CurrencyAndTowerConfigValidatorsTestsRw::RewardType::Feathers, 1, {}};
    // Floor 7 is not in the list of permitted floors and 61 lies past its end, but both together
    // give one floor error. The drop without a reward causes the null error and the type error
    // too, since pearls and feathers are accepted types. The feathers name no bird, and 500001 is
    // one over the limit.
    configuration.JackpotDropInfo = {CurrencyAndTowerConfigValidatorsTestsDrop(7, tooMany),
                                     CurrencyAndTowerConfigValidatorsTestsDrop(61, std::nullopt),
                                     CurrencyAndTowerConfigValidatorsTestsDrop(5, featherWithoutBird)};
    // Cleared so that the tags checked at the end come from the second run alone.
    harness.Rewards->Tags.clear();
    EXPECT_THAT(CurrencyAndTowerConfigValidatorsTestsUnder(harness.Validate(Ev::EventType::TowerMania, configuration),
                                                           "JackpotDropInfo"),
                ElementsAre("JackpotDropInfo : JackpotDropInfo should contain valid jackpot floors which are : "
                            "5,10,15,20,25,30,35,40,45,50,55,60",
                            "JackpotDropInfo : JackpotDropInfo reward is null",
                            "JackpotDropInfo : JackpotDropInfo reward type should be Feathers, RainbowFeathers or "
                            "BlackPearls",
                            "JackpotDropInfo : JackpotDropInfo feather rewards should have RewardData with the BirdId",
                            "JackpotDropInfo : JackpotDropInfo RewardQuantity should be a value from 1 to 500000"));
    // Index 1 is absent because that drop has no reward to hand on. The other tags keep their
    // places in the list, so the last one is 2 and not 1.
    EXPECT_THAT(harness.Rewards->Tags, ElementsAre("JackpotDropInfo[0].reward", "JackpotDropInfo[2].reward"));
}

TEST(TowerManiaEventConfigValidatorTest, ReplacementNeedsEveryTierAndAnAcceptedReward) {
    namespace C = Brask::Tezra::GameServer::Common::Models::Costumes;
    Harness harness;
    Ev::TowerManiaEventConfiguration configuration;
    const CurrencyAndTowerConfigValidatorsTestsRw::Reward feathers{
        CurrencyAndTowerConfigValidatorsTestsRw::RewardType::Feathers, 3, {"DarEzid"}};
    // Lists six tiers and leaves out Vaunty, the one tier the check still needs.
    for (C::CostumeTierId tier : {C::CostumeTierId::Common, C::CostumeTierId::Uncommon, C::CostumeTierId::Rare,
                                  C::CostumeTierId::Magical, C::CostumeTierId::Exotic, C::CostumeTierId::Legendary}) {
        configuration.JackpotReplacement.push_back({tier, feathers});
    }
    const auto withoutVaunty = harness.Validate(Ev::EventType::TowerMania, configuration);
    EXPECT_THAT(CurrencyAndTowerConfigValidatorsTestsUnder(withoutVaunty, "JackpotReplacement"),
                ElementsAre("JackpotReplacement : JackpotReplacement should contain all tiers"));
    // No replacement reward: its type error, and the shared replacement checks still run.
    EXPECT_THAT(withoutVaunty, Contains("ReplacementReward : ReplacementReward reward type should be Feathers, "
                                        "RainbowFeathers or BlackPearls"));
    EXPECT_THAT(withoutVaunty, Contains("ReplacementConfigurations can not be null."));

    // Vaunty completes the tiers, so that error goes away. Its bird x is not a known one, while
    // DarEzid in the other six entries is, so a single bird error remains.
    configuration.JackpotReplacement.push_back(
        {C::CostumeTierId::Vaunty, CurrencyAndTowerConfigValidatorsTestsRw::Reward{
                                       CurrencyAndTowerConfigValidatorsTestsRw::RewardType::Feathers, 3, {"x"}}});
    // With a reward but still no replacement configurations, the type error disappears and the
    // complaint about the configurations changes to another text.
    configuration.SetReplacementReward(feathers);
    const auto messages = harness.Validate(Ev::EventType::TowerMania, configuration);
    EXPECT_THAT(CurrencyAndTowerConfigValidatorsTestsUnder(messages, "JackpotReplacement"),
                ElementsAre("JackpotReplacement : JackpotReplacement feather rewards RewardData has invalid BirdId"));
    EXPECT_THAT(messages, Contains("ReplacementConfigurations : ReplacementConfigurations is invalid event though a "
                                   "replacement reward is present"));
    // The separator in the prefix matters: \"ReplacementReward : \" matches the findings on the
    // reward itself and nothing else that merely begins with the same word.
    EXPECT_THAT(messages, Not(Contains(::testing::StartsWith("ReplacementReward : "))));
}

// Knows one tower configuration id, \"default\", so that any other id counts as not existing.
class CurrencyAndTowerConfigValidatorsTestsTowers final
    : public Brask::Tezra::TowerOfFortune::IReadOnlyRezidEdUrereruRepository {
public:
    std::vector<std::string> GetAllIds() override { return {"default"}; }
};

TEST(JackpotEggShardsEventConfigValidatorTest, DropsGraceAndTowerConfiguration) {
    Harness harness;
    // The pointer is converted to the interface type before the call, so Add receives it as the
    // interface and not as this test's class. It must be added before the first validation that
    // needs it.
    harness.Add(std::shared_ptr<Brask::Tezra::TowerOfFortune::IReadOnlyRezidEdUrereruRepository>(
        std::make_shared<CurrencyAndTowerConfigValidatorsTestsTowers>()));
    Ev::JackpotEggShardsEventConfiguration configuration;
    configuration.EggId = "egg";
    configuration.ShardsAmount = 1;
    // In each entry the first number is the floor and the last the rarity. Floor 3 appears twice
    // and 61 is above 60. Rarity 11 is the highest that passes, and 12 is one too many.
    configuration.DropInfo = {{3, 50, 1, 0}, {3, 50, 1, 11}, {61, 50, 1, 12}};
    configuration.TOFDataDrivenConfigId = "missing";
    Ev::Event event = MakeEvent(Ev::EventType::JackpotEggShards, configuration);
    // 24 hours are 86400 seconds, so this is one second short.
    event.GracePeriod = TimeSpan::FromSeconds(86399);
    // No prefix filter is needed here: the remaining fields are valid, so the whole result is the
    // list of broken rules. One event can break all of them at once, as no finding stops the later
    // checks.
    EXPECT_THAT(harness.Validate(event),
                ElementsAre("TOFDataDrivenConfigId : TOFDataDrivenConfigId should be an existing Tower Of Fortune "
                            "config ID, if set.",
                            "GracePeriod : GracePeriod should be at least 24 hours.",
                            "DropInfo.Floor : DropInfo.Floor should be unique.",
                            "DropInfo.Floor : DropInfo.Floor should be between 1 and 60.",
                            "DropInfo.Rarity : DropInfo.Rarity should be between 0 and 11."));
    configuration.DropInfo = {{3, 50, 1, 0}};
    // An empty id counts as not set and is not looked up among the known ones.
    configuration.TOFDataDrivenConfigId = "";
    // Validates by kind and configuration, so the event with the short grace period above plays no
    // part.
    EXPECT_THAT(harness.Validate(Ev::EventType::JackpotEggShards, configuration), IsEmpty());
}

}  // namespace
