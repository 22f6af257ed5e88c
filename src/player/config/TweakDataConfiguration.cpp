/*
 * Fills the tuning section with its built-in values. Small builders in the unnamed namespace turn
 * table rows into records, so that a row states little more than what differs from the defaults,
 * and larger functions collect the rows into lists. The constructor puts those lists into members,
 * and its body then adds what needs a deployment address or repeated calls. Some links between the
 * tables are text ids, such as a product id that stands both in the Base filter and in the value
 * multipliers, and the compiler does not check them.
 */
#include "player/config/TweakDataConfiguration.h"

#include <initializer_list>

#include "player/config/DeploymentAddresses.h"
#include "player/config/RewardDictionaries.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Configuration {

namespace {

using Rewards::CostumeOfTier;
using Rewards::CostumePart;
using Rewards::Feathers;
using Rewards::Of;
using Rewards::Spell;
using Type = TEZRAIAPType;
using Art = ProductArtId;
using Group = ProductDisplayGroup;

LoyaltyElementData Tier(int32_t points, std::vector<RewardDictionary> rewards) {
    return LoyaltyElementData{0, points, std::move(rewards)};
}

// Makes separate equal entries instead of one with a larger amount: five times 20000
// RainbowFeathers is 100000 in total, held as five rewards. The count must not be negative, since
// the cast would turn -1 into a huge size.
std::vector<RewardDictionary> Times(int32_t count, const RewardDictionary& reward) {
    return std::vector<RewardDictionary>(static_cast<size_t>(count), reward);
}

// Thresholds rise from 5 to 9600000, and nothing here sorts them, so a new tier has to be written
// at its place. From 300000 on each threshold doubles the one before, while the total reward stays
// at 5 x 20000 = 100000 RainbowFeathers for three tiers and then at 5 x 30000 = 150000 for the
// last three.
std::vector<LoyaltyElementData> LoyaltyTiers() {
    return {
        Tier(5, {Of("BlackPearl", 20), Feathers("DarEzid", 100), Feathers("ZoruDevu", 100), Spell("MagicDuck", 3)}),
        Tier(100, {Of("BlackPearl", 50), Feathers("VudariZizu", 1000), Spell("Blizzard", 3)}),
        Tier(200, {Of("BlackPearl", 100), Feathers("ZoruDevu", 1000), Spell("Chili", 3)}),
        Tier(500, {Of("BlackPearl", 100), Feathers("PurpleBird", 1500), Of("ArenaTicket", 3), Spell("PigInflater", 3)}),
        Tier(1000, {Of("BlackPearl", 250), Feathers("DarEzid", 1500), Feathers("BrumbleBird", 1500),
                    Feathers("RadirEvar", 1500), Spell("AquilorCaller", 3)}),
        Tier(1500, {Feathers("VudariZizu", 1500), Feathers("DazizOvev", 1500), Feathers("ZoruDevu", 1500)}),
        Tier(2000, {Of("BlackPearl", 1000), Feathers("PurpleBird", 2000), Feathers("RadirEvar", 2000),
                    Spell("PigInflater", 3)}),
        Tier(4000, {Of("BlackPearl", 5000), Of("ArenaTicket", 10), Spell("AquilorCaller", 3)}),
        Tier(6000, {Feathers("DarEzid", 5000), Feathers("ZoruDevu", 5000), Feathers("BrumbleBird", 5000),
                    Feathers("DazizOvev", 5000)}),
        Tier(10000, {Of("BlackPearl", 2500), Feathers("VudariZizu", 5000), Feathers("PurpleBird", 5000),
                     Feathers("RadirEvar", 5000)}),
        Tier(20000, {Feathers("DarEzid", 10000), Of("ArenaTicket", 10), CostumePart("Mythic", "DarEzid")}),
        Tier(30000, {Feathers("ZoruDevu", 15000), Of("ArenaTicket", 10), CostumePart("Mythic", "ZoruDevu")}),
        Tier(40000, {Feathers("VudariZizu", 20000), Of("ArenaTicket", 10), CostumePart("Mythic", "VudariZizu")}),
        Tier(60000, {Feathers("DazizOvev", 25000), Of("ArenaTicket", 10), CostumePart("Mythic", "DazizOvev")}),
        Tier(80000, {Feathers("PurpleBird", 30000), Of("ArenaTicket", 10), CostumePart("Mythic", "PurpleBird")}),
        Tier(100000, {Feathers("RadirEvar", 40000), Of("ArenaTicket", 10), CostumePart("Mythic", "RadirEvar")}),
        Tier(120000, {Feathers("BrumbleBird", 50000), Of("ArenaTicket", 10), CostumePart("Mythic", "BrumbleBird")}),
        Tier(150000, {Feathers("DarEzid", 40000), Feathers("VudariZizu", 30000), Feathers("ZoruDevu", 35000),
                      Feathers("PurpleBird", 20000), Feathers("DazizOvev", 25000)}),
        Tier(300000, Times(5, Of("RainbowFeathers", 20000))),
        Tier(600000, Times(5, Of("RainbowFeathers", 20000))),
        Tier(1200000, Times(5, Of("RainbowFeathers", 20000))),
        Tier(2400000, Times(5, Of("RainbowFeathers", 30000))),
        Tier(4800000, Times(5, Of("RainbowFeathers", 30000))),
        Tier(9600000, Times(5, Of("RainbowFeathers", 30000))),
    };
}

// The three bundles (BoundleID 0, 1, 2) of one consumable.
void AddBundles(std::vector<ConsumableShopItemData>& items, const std::string& name, const std::string& visual,
                std::initializer_list<int32_t> amounts, std::initializer_list<int32_t> prices,
                std::initializer_list<int32_t> discounts) {
    // The loop runs over exactly three positions and begin()[bundle] has no bounds check, so each
    // of the three lists must hold at least three values.
    for (int32_t bundle = 0; bundle < 3; ++bundle) {
        // The record wants price, discount, amount, while the parameters come as amounts, prices,
        // discounts. For the tickets, bundle 2 becomes price 899, discount 20 and amount 35. The
        // price is taken as listed and the discount is not applied to it.
        items.push_back(ConsumableShopItemData{name, bundle, visual, prices.begin()[bundle], discounts.begin()[bundle],
                                               amounts.begin()[bundle], false});
    }
}

// Assigns by member name, so that a member added to ProductMetaData can't shift the others. What
// is not set here keeps its default, which means no gems, rewards or loyalty points until a caller
// adds them.
ProductMetaData Product(std::string id, Type type, Art art, Group group) {
    ProductMetaData product;
    product.Id = std::move(id);
    product.Type = type;
    product.ArtId = art;
    product.DisplayGroup = group;
    return product;
}

// Keeps the regular content and the first-purchase extra apart: "gems.size.1" has 80 in Gems,
// while its extra 10 HardCurrency and 750 feathers go to FirstPurchaseRewardData and RewardsData
// stays empty.
ProductMetaData GemsProduct(std::string id, Art art, int32_t gems, std::vector<RewardDictionary> firstPurchase,
                            int32_t loyaltyPoints) {
    ProductMetaData product = Product(std::move(id), Type::GemsPurchase, art, Group::Shop);
    product.Gems = gems;
    product.FirstPurchaseRewardData = std::move(firstPurchase);
    product.LoyaltyPoints = loyaltyPoints;
    return product;
}

// Puts the content into SubscriptionRewardData and leaves Gems at 0, so that one builder serves a
// letter of 70 HardCurrency and one of 1700 RainbowFeathers. Both share the texts and the 200
// loyalty points set here.
ProductMetaData LetterProduct(std::string id, Art art, RewardDictionary subscription) {
    ProductMetaData product = Product(std::move(id), Type::Subscription, art, Group::Shop);
    product.SubscriptionRewardData = std::move(subscription);
    product.UITag = "Shop-Item-Gem-Letter-Description2";
    product.GemCurrencyLocalizationKey = "Shop-Item-Gem-Letter-Description1";
    product.LoyaltyPoints = 200;
    return product;
}

// Unlike GemsProduct this fills RewardsData, next to the gems: "com.brask.quon.shoppack.299" holds
// 300 gems plus one BirdKey and three MagicDuck spells, and 100 loyalty points.
ProductMetaData BundleProduct(std::string id, Art art, std::string uiTag, int32_t gems,
                              std::vector<RewardDictionary> rewards, int32_t loyaltyPoints) {
    ProductMetaData product = Product(std::move(id), Type::Bundle, art, Group::Shop);
    product.UITag = std::move(uiTag);
    product.Gems = gems;
    product.RewardsData = std::move(rewards);
    product.LoyaltyPoints = loyaltyPoints;
    return product;
}

ProductMetaData ClanChest(std::string id, int32_t secondaryCurrency) {
    ProductMetaData product = Product(std::move(id), Type::SecondaryCurrencyPurchase, Art::BlackBox, Group::ClanChests);
    product.SecondaryCurrency = secondaryCurrency;
    return product;
}

// The group is a parameter because "gems.size.3" is a food purchase too but goes to Offer, not to
// FoodShop.
ProductMetaData Food(std::string id, Art art, Group group) {
    ProductMetaData product = Product(std::move(id), Type::FoodPurchase, art, group);
    // Not a usable amount: the smallest and the largest pack both hold -1, so the size can't be
    // read from the product.
    product.Food = -1;
    return product;
}

ProductMetaData FeatureOffer(std::string id, Art art = Art::FeatureOffer) {
    return Product(std::move(id), Type::FeatureOffer, art, Group::Offer);
}

// Differs from LetterProduct in that the 70 goes to Gems, SubscriptionRewardData stays empty and
// no loyalty points are given.
ProductMetaData OfferGemLetter(std::string id) {
    ProductMetaData product = Product(std::move(id), Type::Subscription, Art::OfferGemLetter, Group::Offer);
    product.Gems = 70;
    product.Metadata = {{"CooldownMode", "AtSpecificTime"}, {"CooldownSpecificTime", "5:0"}};
    return product;
}

// Builds one product list in stages and keeps the order in which the rows stand: the first table,
// korrin, the bundles, chests and food, the numbered packs, the offer letters, more offers and the
// season pass.
ProductFilter BaseProductFilter() {
    std::vector<ProductMetaData> products = {
        Product("com.brask.quon.piggybank.s", Type::PiggyBankPurchase, Art::PileOfGems, Group::PiggyBank),
        Product("com.brask.quon.piggybank", Type::PiggyBankPurchase, Art::PileOfGems, Group::PiggyBank),
        GemsProduct("gems.size.1", Art::PileOfGems, 80, {Of("HardCurrency", 10), Feathers("DarEzid", 750)}, 5),
        GemsProduct("gems.size.7", Art::PouchOfGems, 400, {Of("HardCurrency", 60), Feathers("DarEzid", 3500)}, 25),
        LetterProduct("com.brask.quon.gemletter.999", Art::GemLetter, Of("HardCurrency", 70)),
        LetterProduct("com.brask.quon.featherletter.999", Art::RainbowFeathersLetter, Of("RainbowFeathers", 1700)),
        GemsProduct("gems.size.4", Art::BagOfGems, 800, {Of("HardCurrency", 120), Of("RainbowFeathers", 2800)}, 60),
        GemsProduct("gems.size.8", Art::SacksOfGems, 1600, {Of("HardCurrency", 240), Of("RainbowFeathers", 5600)}, 140),
        GemsProduct("gems.size.9", Art::ChestOfGems, 2000, {Of("HardCurrency", 400), Of("RainbowFeathers", 6000)}, 210),
        GemsProduct("gems.size.6", Art::BarrelOfGems, 5500,
                    {Of("HardCurrency", 1500), Of("RainbowFeathers", 6300), Of("BlackPearl", 2100)}, 750),
        GemsProduct("gems.size.10", Art::CartOfGems, 13000,
                    {Of("HardCurrency", 4000), Of("RainbowFeathers", 12500), Of("BlackPearl", 4200)}, 1500),
        Product("bird.pack.bonus", Type::BonusBirdPack, Art::PileOfGems, Group::Hidden),
        FeatureOffer("com.brask.quon.splendidoffer.all"),
        FeatureOffer("bird.pack.2"),
        FeatureOffer("bird.pack.7"),
        FeatureOffer("bird.pack.9"),
        FeatureOffer("bird.pack.10"),
        FeatureOffer("com.brask.quon.offerpack.xs"),
        FeatureOffer("com.brask.quon.offerpack.s", Art::OfferSetS),
        FeatureOffer("com.brask.quon.offerpack.l", Art::OfferSetL),
        FeatureOffer("com.brask.quon.offerpack.xl"),
        FeatureOffer("com.brask.quon.offerpack.xxl"),
        FeatureOffer("gems.size.11"),
    };
    ProductMetaData korrin = Product("com.brask.quon.korrin", Type::ProjectKorrin, Art::ProjectKorrin, Group::Shop);
    korrin.Gems = 80;
    korrin.LoyaltyPoints = 25;
    products.push_back(korrin);
    // The loop keeps the temporary vector alive until it ends, and the non-const reference lets
    // each product be moved out of it instead of copied again.
    for (ProductMetaData& bundle : std::vector<ProductMetaData>{
             BundleProduct("com.brask.quon.shoppack.299", Art::KorrinsStarterBundle, "Korrins_Bundle", 300,
                           {Of("BirdKey", 1), Spell("MagicDuck", 3)}, 100),
             BundleProduct("com.brask.quon.shoppack.699", Art::TrivoBundle, "TrivoBundle", 800,
                           {Spell("Blizzard", 3), Of("BirdKey", 1)}, 140),
             BundleProduct("com.brask.quon.pack.1399", Art::ZippsBundle, "ZippsBundle", 1600,
                           {Spell("MagicDuck", 3), Of("ExtraBirdKey", 1)}, 280),
             BundleProduct("com.brask.quon.shoppack.2099", Art::WrennasBundle, "WrennasBundle", 2400,
                           {Spell("Chili", 3), Feathers("DazizOvev", 2000)}, 420),
             BundleProduct("pack.3999", Art::DunmorsBundle, "DunmorsBundle", 5500,
                           {Spell("AquilorCaller", 3), Of("RainbowFeathers", 3000)}, 800),
             BundleProduct("com.brask.quon.shoppack.10999", Art::BrumblesBundle, "BrumblesBundle", 14000,
                           {Spell("AquilorCaller", 3), Of("RainbowFeathers", 5000)}, 2000),
             ClanChest("clanchest.s", 400),
             ClanChest("clanchest.m", 1250),
             ClanChest("clanchest.l", 3000),
             Food("foodpack.s", Art::HatchlingFoodS, Group::FoodShop),
             Food("foodpack.m", Art::HatchlingFoodM, Group::FoodShop),
             Food("foodpack.l", Art::HatchlingFoodL, Group::FoodShop),
             Food("foodpack.xl", Art::HatchlingFoodXL, Group::FoodShop),
             Food("foodpack.xxl", Art::HatchlingFoodXXL, Group::FoodShop),
             Food("gems.size.3", Art::FeatureOffer, Group::Offer),
         }) {
        products.push_back(std::move(bundle));
    }
    for (const char* id : {"pack.099",  "pack.199",  "pack.299",  "pack.499",  "pack.699",  "pack.999",  "pack.1199",
                           "pack.1499", "pack.1999", "pack.2499", "pack.2999", "pack.3499", "pack.3999", "pack.4499",
                           "pack.4999", "pack.5999", "pack.6999", "pack.7999", "pack.8999", "pack.9999"}) {
        products.push_back(FeatureOffer(id));
    }
    products.push_back(OfferGemLetter("com.brask.quon.gemletter.399"));
    products.push_back(OfferGemLetter("com.brask.quon.gemletter.999"));
    for (const char* id : {"offer.pack.3999", "FoodOffer.999", "FoodOffer.1999", "FoodOffer.2999", "FoodOffer.3999",
                           "FoodOffer.4999", "FoodOffer.6999", "FoodOffer.9999"}) {
        products.push_back(FeatureOffer(id));
    }
    ProductMetaData seasonPass = Product("com.brask.quon.seasonpass", Type::SeasonPass, Art::SeasonPass, Group::Shop);
    seasonPass.RewardsData = {Of("SeasonPass", 1)};
    products.push_back(seasonPass);
    return ProductFilter{"Base", {}, std::move(products)};
}

// Called once for Android and once for iOS, so the two lists start equal but are separate and can
// be changed apart.
std::vector<ScheduledNotification> ScheduledNotifications() {
    // Switches both flags on for every row; the exceptions follow below the table. The "Nudge" row
    // shows how the numbers read: a delay of 10080 minutes, which is 7 days, and one resend with
    // another 10080 minutes between.
    auto entry = [](std::string id, std::string text, int32_t delay, int32_t resends, int32_t between) {
        return ScheduledNotification{std::move(id), std::move(text), delay, resends, between, true, true};
    };
    std::vector<ScheduledNotification> notifications = {
        entry("FreeGacha", "Local-Notification14", 0, 0, 0),
        entry("DailyChallengeRefresh", "Local-Notification15", 180, 0, 0),
        entry("DailyQuestRefresh", "Local-Notification16", 60, 0, 0),
        entry("DailyGemLetter", "Local-Notification17", 10, 1, 180),
        entry("ArenaTournamentStart", "Local-Notification18", 0, 1, 240),
        entry("ArenaTicketAvailable", "Local-Notification19", 0, 0, 0),
        entry("ArenaTournamentEnding", "Local-Notification20", -60, 0, 0),
        entry("RezidEdUrereru", "Local-Notification21", 30, 1, 360),
        entry("Nudge", "Local-Notification22", 10080, 1, 10080),
        entry("LivesRefilled", "Local-Notification2", 0, 0, 0),
        entry("StarvingHatchling", "Local-Notification24", 0, 0, 0),
        entry("DailyLoginBonus", "Daily-Login-Local-Notification", 0, 0, 0),
        entry("SagaEnergyFull", "Local-Notification-SagaEnergy", 0, 0, 0),
    };
    // Entries are addressed by position, counted from 0, so a row added or moved above them would
    // make these two lines change a different notification.
    notifications[4].Enabled = false;              // ArenaTournamentStart
    notifications[6].AdjustForQuietHours = false;  // ArenaTournamentEnding
    return notifications;
}

// Makes a single comparison and leaves the last member empty. It holds only the operator and the
// reference value; the id it is about stands beside it in the table, so LTEQ with 3 next to the
// crash counter accepts 0 to 3.
Operation Compare(OperationType type, int32_t refValue) { return Operation{refValue, type, {}}; }

}  // namespace

// The two bird-back configurations differ in one value, the spell chance: 0.1 for the default and
// 0.0 for event runs. Keys such as "ReloadRoom" and the product ids in the multiplier table are
// plain text and have to match their counterparts letter by letter. In the rate-app events nullopt
// means that no criterion is attached, which is not the same as a criterion that compares with 0.
// Members are initialised in the order of their declaration in the class, whatever the order of
// this list.
TweakDataConfiguration::TweakDataConfiguration()
    : MoreGachaGiftsProbability{{Run::RunType::Normal, 0.1f},    {Run::RunType::Boss, 0.4f},
                                {Run::RunType::Daily, 0.5f},     {Run::RunType::DailyBoss, 0.5f},
                                {Run::RunType::DailyPro, 0.75f}, {Run::RunType::DailyProBoss, 0.75f}},
      DefaultBirdBackConfig{false, true, false, 2.0f, 70000, 0.1f, true, 0},
      DefaultEventRunBirdBackConfig{false, true, false, 2.0f, 70000, 0.0f, true, 0},
      AqbDailyExtraCardRewardReplacement(Rewards::FeathersBy("BirdOfTheDay", 400)),
      AqbClanBattleExtraCardRewardReplacement(Of("Feathers", 400)),
      ShopProductFilters{BaseProductFilter()},
      ProductIdValueMultiplier{{"com.brask.quon.shoppack.699", 2},
                               {"com.brask.quon.pack.1399", 2},
                               {"com.brask.quon.shoppack.2099", 2},
                               {"com.brask.quon.shoppack.3499", 2},
                               {"com.brask.quon.shoppack.5499", 2},
                               {"com.brask.quon.shoppack.10999", 2},
                               {"com.brask.quon.shoppack.499", 2},
                               {"com.brask.quon.shoppack.299", 2},
                               {"pack.3999", 2}},
      LoyaltyProgramRewards(LoyaltyTiers()),
      JackpotRewards{
          {"Egg1",
           {0, {CostumeOfTier(10), Of("RainbowFeathers", 65000), Of("BlackPearl", 5000), Spell("AquilorCaller", 10)}}},
          {"Egg2",
           {0, {CostumeOfTier(10), Of("RainbowFeathers", 60000), Of("BlackPearl", 2500), Spell("AquilorCaller", 5)}}},
          {"Egg3", {0, {CostumeOfTier(10), Of("RainbowFeathers", 55000), Of("BlackPearl", 1000)}}},
          {"Egg4", {0, {CostumeOfTier(10), Of("RainbowFeathers", 50000)}}},
      },
      FreeUsageConfigurations{{"ShuffleDeck", {false, 1.0}},
                              {"ReloadRoom", {false, 2.0}},
                              {"RestartArenaMatch", {false, 2.0}},
                              {"AQBMatch", {true, 8.0}}},
      TransmogAnnouncementEndDate(2020, 4, 1),
      HatchlingFoodConversions{{10, 80}, {100, 800}, {260, 2000}, {600, 5500}, {1400, 13000}},
      ScheduledNotificationsAndroid(ScheduledNotifications()),
      ScheduledNotificationsIOS(ScheduledNotifications()),
      AppRateSignificantEvents{{"daily_win", Compare(OperationType::EQ, 0)},
                               {"grx_win", Compare(OperationType::EQ, 0)},
                               {"arena_win", std::nullopt},
                               {"tower_collect", std::nullopt}},
      AppRatePlayerCriteria{{"PlayerPrefs.Int.NumberOfCrashesReported", Compare(OperationType::LTEQ, 3)}} {
    // Read once at construction, so a later change of the deployment addresses does not reach an
    // existing object. Both texts below start with "/", so the host has to come without a trailing
    // one.
    const std::string webHost = DeploymentAddresses::Current().WebHost;
    TermsAndConditionsFallbackURL = webHost + "/privacyweb/index.html?locale=en";
    BraskCodeOfConductUrl = webHost + "/player-code-of-conduct/";

    // AddBundles appends, so the call order is the order of the items: these calls add three for
    // tickets and five times three, 15, for spells.
    AddBundles(TicketShopItems, "TicketBundle", "ticket", {3, 10, 35}, {99, 299, 899}, {0, 10, 20});
    // Prices and discounts are listed separately and agree only roughly. Three cost 80, so 18
    // would cost 480, and 25 percent off gives the listed 360; nine would cost 240, and 10 percent
    // off gives 216 where 220 is listed.
    AddBundles(SpellShopItems, "MagicDuck", "ftue_spell_duck", {3, 9, 18}, {80, 220, 360}, {0, 10, 25});
    AddBundles(SpellShopItems, "Blizzard", "ftue_spell_freezer", {3, 9, 18}, {80, 220, 360}, {0, 10, 25});
    AddBundles(SpellShopItems, "Chili", "ftue_spell_chilipepper", {3, 9, 18}, {120, 330, 540}, {0, 10, 25});
    AddBundles(SpellShopItems, "PigInflater", "ftue_spell_inflater", {3, 9, 18}, {160, 440, 720}, {0, 10, 25});
    AddBundles(SpellShopItems, "AquilorCaller", "ftue_spell_eagle_tin", {3, 6, 9}, {300, 540, 680}, {0, 10, 25});
}

TEZRA_JSON_RECORD_IMPL(TweakDataConfiguration)

}  // namespace Brask::Tezra::Configuration
