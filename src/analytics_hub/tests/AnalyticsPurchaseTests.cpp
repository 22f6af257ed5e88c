// The hub's currency, commerce and progression events.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analytics_hub/apptracker/AppTrackers.h"
#include "analytics_hub/tests/AnalyticsPlayTestSupport.h"
#include "commons/system/ServiceLocator.h"
#include "engine/PlayerPrefs.h"
#include "analytics/events/AnalyticsHubEvents.h"
#include "events/scheduling/LocalEventScheduled.h"
#include "game/orchestration/directors/Director.h"
#include "pet/HatchlingEvents.h"
#include "player/ports/game/PlayerGameEvents.h"
#include "player/sections/flock/cards/CardEvents.h"
#include "progression/AchievementEvents.h"
#include "player/controller/InventoryChange.h"
#include "player/controller/PlayerEventRecords.h"
#include "player/controller/tests/PlayerControllerTestSupport.h"
#include "player/ports/store/PurchaseCompletedEvent.h"
#include "player/sections/flock/cards/Card.h"
#include "player/sections/flock/config/CardsConfiguration.h"
#include "player/sections/game/deck/ICardProvider.h"
#include "rewards/core/IReward.h"
#include "rewards/ports/analytics/RewardAnalytics.h"
#include "rewards/ports/saga/GachaEvents.h"
#include "store/offers/OfferAnalytics.h"
#include "store/offers/OfferEvents.h"
#include "store/shop/ShopEvents.h"
#include "backend/partners/ports/MilestoneEvents.h"
#include "tower_of_fortune/events/TowerOfFortuneEvents.h"

namespace Brask::Tezra::Analytics::Hub {
namespace {

using namespace HubTestSupport;
using Player::InventoryChangeCurrencyType;
using Player::InventoryChangeEventArgs;
using Player::InventoryChangeType;
using RewardModels = GameServer::Common::Models::Rewards::RewardType;

// Fills only the three fields the currency tests vary. Context, Details, OriginalSource and
// CurrencyDetails keep their defaults, so a test that needs them sets them on the returned copy.
// The sign of delta matters: -20 in the event shop is reported as Spend, 100 bought gems as
// Gained.
InventoryChangeEventArgs PurchaseTestsChange(InventoryChangeType type, int32_t delta,
                                             InventoryChangeCurrencyType currency = InventoryChangeCurrencyType::Gems) {
    InventoryChangeEventArgs change;
    change.Type = type;
    change.HardCurrencyDelta = delta;
    change.CurrencyType = currency;
    return change;
}

// ---- Currency changes ----

TEST_F(AnalyticsPlayTests, TheFirstChangeOfATypeOnThisDeviceIsMarkedFirstTime) {
    // The same change is sent three times and only the first may say "1". The gem delta is checked
    // on every pass, so the marker must not suppress or alter later reports. The "1" also needs
    // "Gift" to be unmarked in PlayerPrefs when the test starts.
    for (const char* expected : {"1", "0", "0"}) {
        events->Send(PurchaseTestsChange(InventoryChangeType::Gift, 5));
        EXPECT_EQ(ValueOf(service->Last(), "first_time"), expected);
        EXPECT_EQ(ValueOf(service->Last(), "delta_free_gems"), "5");
    }
    // The marker is stored under the bare type name with the value 0. The default of -1 tells a
    // stored 0 apart from a key that was never written.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Gift", -1), 0);
}

// Table test: each row sends one change and must yield exactly one currency_change event. To cover
// a new InventoryChangeType, add a row; the loop at the end needs no edit.
TEST_F(AnalyticsPlayTests, CurrencyChangesAreReportedByTypeAndCurrency) {
    struct Case {
        const char* name;
        InventoryChangeEventArgs change;
        // Only the listed pairs are compared. Other keys in the event go unchecked, so a key that
        // must not appear belongs in absent.
        std::vector<std::pair<std::string, std::string>> expected;
        std::vector<std::string> absent;
    };
    // A chain offer whose context is "Paid" is filed under the category BoughtHardCurrency instead
    // of its own type name, while the context itself is passed on unchanged.
    auto chain = PurchaseTestsChange(InventoryChangeType::ChainOffer, 80);
    chain.Context = "Paid";
    // No CurrencyDetails is set here, and the report must then carry "nd" as currency_event_id.
    // The id is added to a copy below, so this row keeps covering the case without one.
    auto eventShop =
        PurchaseTestsChange(InventoryChangeType::CurrencyEventShop, -20, InventoryChangeCurrencyType::EventCurrency);
    auto eventShopWithId = eventShop;
    eventShopWithId.CurrencyDetails = "ev-7";
    // For this type OriginalSource ends up in aqb_lb_type, and the row also demands that no source
    // key is present. The category is a fixed text, not the enum name.
    auto eagle = PurchaseTestsChange(InventoryChangeType::AquilorShop, 3, InventoryChangeCurrencyType::AquilorCoins);
    eagle.OriginalSource = "Global";
    auto costume = PurchaseTestsChange(InventoryChangeType::BuyCostume, -40);
    // Details packs two values around a semicolon, bird first and set second: "DarEzid;Pirate"
    // becomes costume_birdid "DarEzid" and costume_setid "Pirate".
    costume.Details = "DarEzid;Pirate";
    auto streak = PurchaseTestsChange(InventoryChangeType::WinningStreak, 2);
    // The context sent is "Lobby" but the expected one is "Arena", so for winning streaks the
    // reported context does not come from the event.
    streak.Context = "Lobby";
    auto interstitial = PurchaseTestsChange(InventoryChangeType::DailyVideoAd, 1);
    // OriginalSource and Details differ on purpose. The report must show "interstitial" under both
    // source and details, which proves that "video" is overridden and not merely absent.
    interstitial.OriginalSource = "interstitial";
    interstitial.Details = "video";
    const Case cases[] = {
        {"bought gems",
         PurchaseTestsChange(InventoryChangeType::BoughtHardCurrency, 100),
         {{"category", "BoughtHardCurrency"},
          {"delta_paid_gems", "100"},
          {"delta_free_gems", "0"},
          {"change_type", "Gained"},
          {"details", ""}},
         {"source", "currency_type"}},
        {"a paid chain offer", chain, {{"category", "BoughtHardCurrency"}, {"context", "Paid"}}, {}},
        {"event shop spending",
         eventShop,
         {{"currency_type", "EventCurrency"},
          {"currency_event_id", "nd"},
          {"delta_paid_gems", "-20"},
          {"context", "Event_shop"},
          {"change_type", "Spend"}},
         {}},
        {"event shop spending with its event", eventShopWithId, {{"currency_event_id", "ev-7"}}, {}},
        {"global eagle coins",
         eagle,
         {{"category", "aqb_season_ended_reward"}, {"aqb_lb_type", "Global"}, {"currency_type", "AquilorCoins"}},
         {"source"}},
        {"a costume",
         costume,
         {{"costume_birdid", "DarEzid"}, {"costume_setid", "Pirate"}, {"delta_paid_gems", "-40"}},
         {}},
        {"a winning streak", streak, {{"context", "Arena"}}, {}},
        {"an interstitial video", interstitial, {{"details", "interstitial"}, {"source", "interstitial"}}, {}},
        {"an arena ticket returned",
         PurchaseTestsChange(InventoryChangeType::ArenaTicketReturn, -1, InventoryChangeCurrencyType::Tickets),
         {{"change_type", "Return"}},
         {}},
    };
    // The recorded events are cleared before each row, so Names sees this row's event alone. The
    // name check is an ASSERT because the lines after it read Last, which needs an event to be
    // there. The row name in each message tells which case broke.
    for (const auto& c : cases) {
        service->events.clear();
        events->Send(c.change);
        ASSERT_EQ(service->Names(), (std::vector<std::string>{"currency_change"})) << c.name;
        for (const auto& [key, value] : c.expected)
            EXPECT_EQ(ValueOf(service->Last(), key), value) << c.name << ": " << key;
        for (const auto& key : c.absent) EXPECT_FALSE(HasKey(service->Last(), key)) << c.name << ": " << key;
    }
}

// Being logged and being marked are separate steps. The zero purchase leaves no event but uses up
// the first time of its type, so the later purchase of 10 gems already reports "0".
TEST_F(AnalyticsPlayTests, AZeroGemPurchaseIsNotLoggedButMarksItsType) {
    events->Send(PurchaseTestsChange(InventoryChangeType::BoughtHardCurrency, 0));
    EXPECT_TRUE(service->events.empty());
    EXPECT_TRUE(Engine::PlayerPrefs::HasKey("BoughtHardCurrency"));
    events->Send(PurchaseTestsChange(InventoryChangeType::BoughtHardCurrency, 10));
    EXPECT_EQ(ValueOf(service->Last(), "first_time"), "0");
}

// Cards of the shipped configuration: they know their level's name.
class PurchaseTestsCardProvider final : public Cards::ICardProvider {
public:
    // An empty id gives a null card. Only "Chili" and "Blizzard" become spells; every other id is
    // a bird. Each card shares the provider's one configuration, so levels read through a card and
    // through GetBirdLevelDesc agree.
    std::shared_ptr<Cards::Card> CreateCard(const std::string& id, int32_t maximumLevel, int32_t tokens) override {
        if (id.empty()) return nullptr;
        auto cardTemplate = std::make_shared<Cards::CardTemplate>();
        cardTemplate->Identifier = id;
        cardTemplate->IsSpell = id == "Chili" || id == "Blizzard";
        return std::make_shared<Cards::Card>(cardTemplate, maximumLevel, tokens, m_configuration);
    }
    Cards::BirdLevelDescription GetBirdLevelDesc(int32_t level) override {
        return m_configuration->GetBirdLevelDesc(level);
    }

private:
    std::shared_ptr<Flock::CardsConfiguration> m_configuration = std::make_shared<Flock::CardsConfiguration>();
};

TEST_F(AnalyticsPlayTests, TheStartingCurrencyReportLogsTheWalletsGemsThenTheFirstBird) {
    // The folder is declared before the player fixture that uses its path. Locals are destroyed in
    // reverse order, so the folder outlives the fixture; keep this order.
    Player::Storage::Testing::TemporaryFolder folder;
    Player::Testing::FacadeFixture player(folder.Path());
    ::ServiceLocator<Cards::ICardProvider>::SetService(std::make_shared<PurchaseTestsCardProvider>());
    ASSERT_EQ(player.Setup(), "success");
    // The balance is set after Setup and before the report is requested. The report reads the
    // wallet itself: 35 gems here become delta_gems "35", a different key from the delta_free_gems
    // and delta_paid_gems of ordinary changes.
    player.controller->GetWallet()->Gems = 35;
    services.Player = player.controller;
    Serve();
    hub->SendStartingCurrencyEvent();
    const auto changes = Logged("currency_change");
    // The size checks are ASSERTs because the lines after them index element 0, which would be out
    // of range on an empty list.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(ValueOf(changes[0], "category"), "StartingCurrency");
    EXPECT_EQ(ValueOf(changes[0], "delta_gems"), "35");
    EXPECT_EQ(ValueOf(changes[0], "first_time"), "1");
    const auto frames = Logged("frame_unlocked");
    ASSERT_EQ(frames.size(), 1u) << "a new player has one core bird";
    EXPECT_EQ(ValueOf(frames[0], "source"), "GameStart");
    EXPECT_EQ(ValueOf(frames[0], "card_type"), "Card");
}

// Covers three kinds of result: a source with its own name, a source without one, which gives
// "unknown_" plus the enum name, and the card repick, which gives an empty string and not an
// unknown name.
TEST(GetGachaAnalyticsSource, SourcesHaveTheirOwnNamesOrAreUnknown) {
    using GameServer::Common::Models::Rewards::RewardSource;
    EXPECT_EQ(GetGachaAnalyticsSource(RewardSource::RezidEdUrereru), "unknown_RezidEdUrereru");
    EXPECT_EQ(GetGachaAnalyticsSource(RewardSource::Bundle), "unknown_Bundle");
    EXPECT_EQ(GetGachaAnalyticsSource(RewardSource::EpicGachaCardRepick), "");
    EXPECT_EQ(GetGachaAnalyticsSource(RewardSource::EpicGacha), "gacha_shop");
    EXPECT_EQ(GetGachaAnalyticsSource(RewardSource::BlackBox), "hat_shop");
    EXPECT_EQ(GetGachaAnalyticsSource(RewardSource::BonusRewardVideoAd), "surprise_chest");
}

// ---- Commerce ----

class CountingTracker final : public AppTracker {
public:
    void TrackCompletedLevel(int32_t) override {}
    void TrackFacebookSignIn() override {}
    // Each purchase is kept as one text. std::to_string prints a float with six decimals, so 1.99
    // in USD would be stored as "1.990000 USD". The test using this class compares just the number
    // of entries.
    void TrackPurchase(float amount, const std::string& currency) override {
        purchases.push_back(std::to_string(amount) + " " + currency);
    }
    std::vector<std::string> purchases;
};

// Successful and failed purchases differ in the flag alone, so a difference in their reports can
// only come from it. Product keeps its default; the bundle test sets Product.Type itself.
Billing::HardCurrencyPurchaseCompletedEvent PurchaseTestsPurchase(bool successful) {
    Billing::HardCurrencyPurchaseCompletedEvent purchase;
    purchase.Successful = successful;
    purchase.ReceiptId = "r-1";
    purchase.StatusCode = "200";
    purchase.OfferId = "offer";
    return purchase;
}

// The successful purchase goes first, so index 0 is in_app_purchase, index 1 is in_app_failed, and
// Last means the failed one. Two purchases are sent but the tracker may hold one entry.
TEST_F(AnalyticsPlayTests, AFailedPurchaseHasTheSameKeysAndNeverReachesTheTracker) {
    auto tracker = std::make_shared<CountingTracker>();
    hub->SetAppTracker(tracker);
    events->Send(PurchaseTestsPurchase(true));
    events->Send(PurchaseTestsPurchase(false));
    EXPECT_EQ(service->Names(), (std::vector<std::string>{"in_app_purchase", "in_app_failed"}));
    EXPECT_EQ(Keys(service->events[0].second), Keys(service->events[1].second));
    EXPECT_EQ(ValueOf(service->Last(), "offer_displayed_count"), "0") << "neither bundle";
    EXPECT_EQ(ValueOf(service->Last(), "entry_point"), "None");
    EXPECT_FALSE(HasKey(service->Last(), "tof_floor"));
    EXPECT_EQ(tracker->purchases.size(), 1u);

    // The floor does not travel with the purchase. It is picked up from this shop event and
    // attached to the next purchase, which is why tof_floor had to be absent before and is "7"
    // after.
    TowerOfFortune::RezidEdUrereruBadCardShopOpenedEventArgs badCardShop;
    badCardShop.Floor = 7;
    events->Send(badCardShop);
    events->Send(PurchaseTestsPurchase(true));
    EXPECT_EQ(ValueOf(service->Last(), "tof_floor"), "7");
}

TEST_F(AnalyticsPlayTests, ABundlePurchaseReportsHowOftenItsOfferWasShownCountedOnce) {
    Offers::OfferShownCounter counter(events);
    // The counter has to be initialized before the offers are sent, or it would miss them.
    counter.Initialize();
    for (int i = 0; i < 2; ++i) events->Send(Offers::OfferWasShownEventArgs{"PrincePaidBundleOffer"});
    // The count is read through a static function, so it is not tied to this counter object.
    // Expecting exactly 2 after two sends also requires that it starts from zero.
    EXPECT_EQ(Offers::OfferShownCounter::TimesOfferShown("PrincePaidBundleOffer"), 2) << "the hub adds nothing";
    auto purchase = PurchaseTestsPurchase(true);
    // The product type is what links the purchase to an offer: EarlyBird looks up the count of
    // "PrincePaidBundleOffer", here 2. With the default type the report says "0", as the failed
    // purchase test shows.
    purchase.Product.Type = Configuration::TEZRAIAPType::EarlyBird;
    events->Send(purchase);
    EXPECT_EQ(ValueOf(service->Last(), "offer_displayed_count"), "2");
    counter.Dispose();
}

TEST_F(AnalyticsPlayTests, AShopScreenKeepsItsEntryPointForTheNextPurchaseAndReportsItsTab) {
    Shop::ShopScreenLifecycleEventArgs entered;
    entered.EntryPoint = Shop::IAPScreenEntryPointType::MainMenuShopButton;
    entered.Context = "map";
    // The products become one JSON object of name to price. The price is passed on as text, so the
    // comma in "1,99" survives.
    entered.Products = std::vector<Shop::ProductAnalyticsData>{{"Gems", "1,99"}};
    events->Send(entered);
    EXPECT_EQ(service->Names().back(), "iap_screen_entered");
    EXPECT_EQ(ValueOf(service->Last(), "entry_point"), "MainMenuShopButton");
    EXPECT_EQ(ValueOf(service->Last(), "details"), R"({"Gems":"1,99"})");
    // On entering, a status that was never set is sent as the text "null"; on leaving, the key is
    // missing altogether. The two cases are not interchangeable.
    EXPECT_EQ(ValueOf(service->Last(), "status"), "null");
    auto exited = entered;
    exited.Exiting = true;
    // Products is optional, and resetting it removes the details key from the exit event. The copy
    // keeps the entry point and context of the entry.
    exited.Products.reset();
    events->Send(exited);
    EXPECT_EQ(service->Names().back(), "iap_screen_exited");
    EXPECT_FALSE(HasKey(service->Last(), "status"));
    EXPECT_FALSE(HasKey(service->Last(), "details"));
    // The screen has already been left here, yet the purchase still reports its entry point.
    // Leaving must not reset the remembered value to "None".
    events->Send(PurchaseTestsPurchase(true));
    EXPECT_EQ(ValueOf(service->Last(), "entry_point"), "MainMenuShopButton");

    events->Send(Shop::GemShopTabChangeEventArgs{Shop::GemShopTabType::DailyDeals});
    EXPECT_EQ(ValueOf(service->Last(), "active_tab"), "daily_deals");
    // The number 9 has no tab name. The event is still logged, just without active_tab, so an
    // unexpected value never costs the whole report.
    events->Send(Shop::GemShopTabChangeEventArgs{static_cast<Shop::GemShopTabType>(9)});
    EXPECT_EQ(service->Names().back(), "iap_screen_active");
    EXPECT_FALSE(HasKey(service->Last(), "active_tab"));
}

// Name, description and art id are empty, so the texts expected below, such as "Gems" or
// "HardCurrency_10", can come only from the type and amount.
class PurchaseTestsReward : public Rewards::IReward {
public:
    PurchaseTestsReward(RewardModels type, int32_t amount) : m_type(type), m_amount(amount) {}
    RewardModels RewardType() const override { return m_type; }
    int32_t Amount() const override { return m_amount; }
    std::string RewardName() const override { return {}; }
    std::string RewardDescription() const override { return {}; }
    std::string RewardArtId() const override { return {}; }
    Rewards::RewardData ToDictionary() const override { return {}; }

private:
    RewardModels m_type;
    int32_t m_amount;
};

class PurchaseTestsCostume final : public PurchaseTestsReward, public Rewards::ICostumeReward {
public:
    PurchaseTestsCostume() : PurchaseTestsReward(RewardModels::Costume, 1) {}
    // The set comes first and the bird second, the reverse of the "DarEzid;Pirate" text in
    // currency changes. The chest test relies on it: "DarEzid" is expected as the bird and
    // "Pirate" as the reward type.
    Costumes::CostumePartId CostumePartId() const override { return {"Pirate", "DarEzid"}; }
    Rewards::RewardPtr ReplacementReward() const override { return nullptr; }
};

TEST_F(AnalyticsPlayTests, AnOpenedChestReportsItsRewardByType) {
    Saga::GachaOpenedEventArgs gems;
    gems.Reward = std::make_shared<PurchaseTestsReward>(RewardModels::HardCurrency, 5);
    gems.Type = Rewards::Screens::GachaType::Premium;
    gems.Source = "gacha_shop";
    events->Send(gems);
    EXPECT_EQ(ValueOf(service->Last(), "gacha_reward_category"), "Gems");
    EXPECT_EQ(ValueOf(service->Last(), "gacha_reward_type"), "Gems");
    EXPECT_EQ(ValueOf(service->Last(), "gacha_reward_count"), "5");
    EXPECT_EQ(ValueOf(service->Last(), "gacha_type"), "Premium");

    Saga::GachaOpenedEventArgs costume;
    costume.Reward = std::make_shared<PurchaseTestsCostume>();
    events->Send(costume);
    const auto& sent = service->Last();
    EXPECT_EQ(ValueOf(sent, "gacha_costume_bird"), "DarEzid");
    // The position matters too, not just the presence: the costume's bird has to be placed ahead
    // of gacha_type in the event.
    EXPECT_LT(IndexOf(sent, "gacha_costume_bird"), IndexOf(sent, "gacha_type"));
    EXPECT_EQ(ValueOf(sent, "gacha_reward_type"), "Pirate");

    Saga::GachaOpenedEventArgs other;
    other.Reward = std::make_shared<PurchaseTestsReward>(RewardModels::Energy, 2);
    events->Send(other);
    EXPECT_EQ(ValueOf(service->Last(), "gacha_reward_category"), "") << "a type outside the table is still logged";
}

// A free claim sent with 1 gives a milestone and one sent with 2 adds nothing. Epic is judged
// separately from Free and is reported under the word "paid".
TEST_F(AnalyticsPlayTests, OnlyTheFirstClaimOfAChestIsAMilestone) {
    events->Send(Player::GachaClaimedEventArgs{Player::GachaType::Free, 1});
    events->Send(Player::GachaClaimedEventArgs{Player::GachaType::Free, 2});
    events->Send(Player::GachaClaimedEventArgs{Player::GachaType::Epic, 1});
    EXPECT_EQ(service->postInstalls, (std::vector<std::string>{"treasure_free_claim_1", "treasure_paid_claim_1"}));
}

TEST(GetRewardAnalytics, NamesTheRewardWithItsAmountUnlessItIsOne) {
    EXPECT_EQ(Analytics::GetRewardAnalytics(PurchaseTestsCostume()), "Pirate_DarEzid");
    EXPECT_EQ(Analytics::GetRewardAnalytics(PurchaseTestsReward(RewardModels::ArenaTicket, 3)), "ArenaTicket_3");
    AnalyticsFields fields;
    // In this joined list an amount of one keeps its suffix, as in "ArenaTicket_1", while the
    // costume above, also with amount 1, has none. Entries are joined by a comma in the order
    // given.
    Analytics::TryAddArenaRewards({std::make_shared<PurchaseTestsReward>(RewardModels::HardCurrency, 10),
                                   std::make_shared<PurchaseTestsReward>(RewardModels::ArenaTicket, 1)},
                                  fields);
    EXPECT_EQ(*fields.at("arena_reward"), "HardCurrency_10,ArenaTicket_1");
}

// ---- Progression ----

std::shared_ptr<Cards::Card> PurchaseTestsCard(const std::string& id, bool spell, bool levelTable) {
    auto cardTemplate = std::make_shared<Cards::CardTemplate>();
    cardTemplate->Identifier = id;
    cardTemplate->IsSpell = spell;
    auto configuration = std::make_shared<Flock::CardsConfiguration>();
    // Without level descriptions the card has no level name, which exercises the fallback for
    // card_level. The configuration is created per call, so clearing it affects this card alone.
    if (!levelTable) configuration->CardLevelDescriptions.clear();
    return std::make_shared<Cards::Card>(cardTemplate, 10, 0, configuration);
}

TEST_F(AnalyticsPlayTests, AnUnlockedCardIsAFrameUnlockAndTheSecondAndFourthCoreBirdsAreMilestones) {
    Player::Storage::Testing::TemporaryFolder folder;
    Player::Testing::FacadeFixture player(folder.Path());
    ASSERT_EQ(player.Setup(), "success");
    services.Player = player.controller;
    Serve();

    events->Send(Player::CardUnlockedEventArgs{PurchaseTestsCard("Chili", true, true), true,
                                               Player::Ports::Game::BirdUnlockSource::SagaMap});
    EXPECT_EQ(ValueOf(service->Last(), "card_type"), "Spell");
    EXPECT_EQ(ValueOf(service->Last(), "source"), "SagaMap");
    EXPECT_NE(ValueOf(service->Last(), "card_level"), "Spell") << "a level table names the level";
    // A bird without a level table still gets "Spell" as its card_level. Only card_type tells
    // birds and spells apart.
    events->Send(Player::CardUnlockedEventArgs{PurchaseTestsCard("BlueBird", false, false), false,
                                               Player::Ports::Game::BirdUnlockSource::Arena});
    EXPECT_EQ(ValueOf(service->Last(), "card_type"), "Card");
    EXPECT_EQ(ValueOf(service->Last(), "card_level"), "Spell") << "an empty level identifier";
    EXPECT_TRUE(service->postInstalls.empty()) << "a spell is no milestone, and a bird is counted from the player's";

    // Each unlock is told after the player's collection holds the new bird.
    std::vector<std::string> milestones;
    player.cards->birds.insert({"RedBird", "GreenBird", "PinkBird"});
    for (const char* bird : {"BlueBird", "YellowBird", "RedBird", "GreenBird", "PinkBird"}) {
        // The bird is unlocked first, then counted, then announced, because the milestone depends
        // on the size of the collection at the time of the event. Announcing first would test a
        // count that is one too low.
        player.dataController->UnlockBird(bird, Player::Ports::Game::BirdUnlockSource::SagaMap);
        const auto count = player.controller->GetCards(Cards::CardTypes::CoreBirds).size();
        service->postInstalls.clear();
        events->Send(Player::CardUnlockedEventArgs{PurchaseTestsCard(bird, false, true), false,
                                                   Player::Ports::Game::BirdUnlockSource::SagaMap});
        // The number in the milestone is the count minus one, as the starting bird is left out: 2
        // birds give bird_unlock_1 and 4 give bird_unlock_3. Every other count gives nothing.
        const std::vector<std::string> expected =
            count == 2 ? std::vector<std::string>{"bird_unlock_1"}
                       : (count == 4 ? std::vector<std::string>{"bird_unlock_3"} : std::vector<std::string>{});
        EXPECT_EQ(service->postInstalls, expected) << count << " core birds";
        for (const auto& id : service->postInstalls) milestones.push_back(id);
    }
    // Guards the loop itself. If the collection never reached 2 or 4 birds, each pass would expect
    // an empty list and succeed without testing a milestone.
    EXPECT_EQ(milestones, (std::vector<std::string>{"bird_unlock_1", "bird_unlock_3"}));
}

TEST_F(AnalyticsPlayTests, ProgressionEventsCarryTheirKeysAfterTheSessionFields) {
    using Expected = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        const char* event;
        // The events have different types, so each row wraps its own Send call. The lambdas
        // capture by reference, so tokens, guest, local and branded must be declared before the
        // table and outlive it.
        std::function<void()> send;
        Expected keys;
    };
    Flock::AnalyticsGainedTokensEventArgs tokens;
    tokens.Card = PurchaseTestsCard("BlueBird", false, true);
    tokens.Amount = 4;
    tokens.Source = GameServer::Common::Models::Rewards::RewardSource::FreeGacha;
    tokens.Type = RewardModels::Feathers;
    tokens.Metadata = {{"details", "from metadata"}};
    // The repick supplies the source key, "gacha_shop", while token_source still names the
    // original RewardSource, "FreeGacha".
    tokens.RepickInfo = Player::RepickDetails{"Repick_2", "gacha_shop"};
    Player::Ports::Game::GuestBirdUnlockedEventArgs guest;
    // This card has no level table either, but here card_level is expected to be empty and not
    // "Spell" as in the frame unlock.
    guest.Card = PurchaseTestsCard("GuestBird", false, false);
    guest.Source = Player::Ports::Game::BirdUnlockSource::FeatherMeter;
    Events::LocalEventScheduledEventArgs local;
    local.ScheduledEventType = GameServer::Common::Models::Events::EventType::HatchlingFever;
    local.Source = "timer";
    Tezra::Analytics::BrandedEventPopupEventArgs branded{"spring", Tezra::Analytics::BrandedEventPopupEventArgs::SPELL};
    const Case cases[] = {
        {"token_gained",
         [&] { events->Send(tokens); },
         {{"token_delta", "4"},
          {"token_type", "BlueBird"},
          {"token_source", "FreeGacha"},
          {"category", "Feathers"},
          {"details", "from metadata"},
          {"source", "gacha_shop"}}},
        {"guestbird_unlocked",
         [&] { events->Send(guest); },
         {{"details", "GuestBird"}, {"context", "FeatherMeter"}, {"card_type", "Card"}, {"card_level", ""}}},
        {"feature_unlocked",
         [&] {
             // The feature is passed as a number and reported by name: 4 becomes "Clans".
             events->Send(Player::FeatureUnlockedEventArgs{4, Player::FeatureUnlockSource::Arena});
         },
         {{"details", "Clans"}, {"context", "Arena"}}},
        {"tutorial_step_complete",
         [&] { events->Send(GameStates::TutorialStepCompletedEventArgs("aim", 2)); },
         {{"tutorial_id", "aim"}, {"tutorial_stage", "2"}}},
        {"achievement_complete",
         [&] { events->Send(Progression::AchievementReportedDoneEvent{"a-1"}); },
         {{"quest_id", "a-1"}}},
        {"daily_quest_complete", [&] { events->Send(Tezra::Analytics::DailyQuestCompletedEventArgs{}); }, {}},
        {"branded_event_popup",
         [&] { events->Send(branded); },
         {{"campaign_name", "spring"}, {"branded_event_type", "spell"}}},
        {"event_activated", [&] { events->Send(local); }, {{"details", "HatchlingFever"}, {"context", "timer"}}},
        {"hatchling_popup_closed", [&] { events->Send(Pet::HatchlingPopupEventArgs{}); }, {}},
    };
    for (const auto& c : cases) {
        service->events.clear();
        c.send();
        ASSERT_EQ(service->Names(), (std::vector<std::string>{c.event}));
        // event_activated is the one row that must not carry session_id. The comparison works both
        // ways, so the other rows fail if they lack it. Rows with an empty key list are still
        // checked for their name and session_id.
        const bool snapshotOnly = std::string(c.event) == "event_activated";
        EXPECT_EQ(HasKey(service->Last(), "session_id"), !snapshotOnly) << c.event;
        for (const auto& [key, value] : c.keys)
            EXPECT_EQ(ValueOf(service->Last(), key), value) << c.event << ": " << key;
        EXPECT_FALSE(HasKey(service->Last(), "live_ops_ids")) << c.event << ": no live event runs";
    }
}

TEST_F(AnalyticsPlayTests, OnlyTheFirstFeedingOfTheHatchlingIsAMilestone) {
    Player::Storage::Testing::TemporaryFolder folder;
    Player::Testing::FacadeFixture player(folder.Path());
    ASSERT_EQ(player.Setup(), "success");
    services.Player = player.controller;
    Serve();
    events->Send(Pet::HatchlingFedEventArgs{});
    events->Send(Pet::HatchlingFedEventArgs{});
    EXPECT_EQ(service->postInstalls, (std::vector<std::string>{"feed_hatchling_1"}));
    // The event carries no number; the count lives in the player's progress. Both feedings raise
    // it, to 2, though only the first yields a milestone. Nothing is logged as an ordinary event.
    EXPECT_EQ(player.controller->GetProgress()->HatchlingFeedCount, 2);
    EXPECT_TRUE(service->events.empty());
}

}  // namespace
}  // namespace Brask::Tezra::Analytics::Hub
