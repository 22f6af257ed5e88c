/*
 * Exercises the OfferController end to end: deciding which templates may start, keeping the active
 * offers, claiming them on purchases, granting loyalty points and asking for cloud textures. Each
 * test first shapes the configuration, the saved data and the fakes; the fixture then builds the
 * controller on first use. Purchases follow a fixed path: an intent naming the offer is stored in
 * the player preferences, the bought product is reported, and the controller matches the two. Time
 * moves only when a test sets the fake clock, so expiry is exact.
 */
#include <gtest/gtest.h>

#include <unordered_map>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "analytics/tests/AnalyticsTestFakes.h"
#include "backend/tests/EventBusTestSupport.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/persistence/PlayerDataChanged.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "game/orchestration/states/GameStateBase.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/document/SmallSections.h"
#include "engine/PlayerPrefs.h"
#include "player/ports/store/PaymentProduct.h"
#include "player/sections/store/offers/tests/OfferFakes.h"
#include "runtime/json/JsonValue.h"
#include "store/billing/IPaymentService.h"
#include "store/billing/LoyaltyEvents.h"
#include "store/billing/LoyaltyProgramController.h"
#include "store/billing/PaymentControllerEvents.h"
#include "store/offers/OfferController.h"
#include "store/offers/OfferPurchaseIntent.h"
#include "store/offers/OfferUnlockOffers.h"

#include <nlohmann/json.hpp>

namespace Brask::Tezra::Offers {
namespace {

using Tests::OfferServices;
using Tests::Product;
using Tests::SetTemplate;
using Tests::SingleTemplate;

// Answers the questions the activation rules ask about the player. The defaults are chosen to stay
// out of the way, and a test changes the one field its rule reads.
class Rules final : public IOfferRuleSources {
public:
    int32_t lastLevel = 100;
    int32_t videoAds = 0;
    // Zero lets any chance rule pass unless a test raises it.
    int32_t roll = 0;
    bool profile = true;

    int32_t LastLevelUnlocked() override { return lastLevel; }
    int32_t CurrentStarRank() override { return 0; }
    int32_t TotalTimesWatchedVideoAd() override { return videoAds; }
    bool HasReceivedPrivateProfile() override { return profile; }
    bool AllowedOnRunningPlatform(Bootstrap::PlatformAvailability p) override {
        return p != Bootstrap::PlatformAvailability::iOS;
    }
    bool AllButOnePartOwned(int32_t) override { return false; }
    bool HasCoreBirdCard(const std::string&) override { return false; }
    bool IsHatchlingStarving() override { return false; }
    // "maxed" appears here as well as in IsMaxEvolutionOwned, because a part at its highest
    // evolution is also an owned part. That separates "owned but can evolve" from "owned and
    // finished".
    std::vector<std::string> ownedSets{"owned", "maxed"};
    bool IsPartOwned(const Costumes::CostumePartId& part) override {
        return std::find(ownedSets.begin(), ownedSets.end(), part.SetId) != ownedSets.end();
    }
    bool IsMaxEvolutionOwned(const Costumes::CostumePartId& part) override { return part.SetId == "maxed"; }
    int32_t Gems() override { return 0; }
    int32_t CurrentEnergy() override { return 0; }
    bool HasBirdKey(int32_t) override { return false; }
    bool IsBossLevel(int32_t) override { return false; }
    bool IsLastLevelInChapter(int32_t) override { return false; }
    int32_t RollPercent() override { return roll; }
};

// Supplies prices and the ready flag. PurchaseProduct does nothing, because the tests report
// finished purchases to the controller themselves.
class OfferControllerTestsFakeStore final : public Payment::IPaymentService {
public:
    bool initialized = true;
    std::vector<Payment::InAppPurchaseProduct::Product> products;

    // Calls back before returning, with whatever the flag holds at that moment.
    void Init(InitCallback onDone) override { onDone(initialized, ""); }
    void PurchaseProduct(const std::string&, PurchaseCallback, std::optional<Payment::PurchaseProperties>) override {}
    bool IsInitialized() const override { return initialized; }
    const std::vector<Payment::InAppPurchaseProduct::Product>& Products() const override { return products; }
    void FetchUnconsumedVouchers(VouchersCallback, ErrorCallback) override {}
    void ConsumeVoucher(const Payment::Voucher&, ConsumedCallback, ErrorCallback) override {}

    // Links a product id to the reference price by which activation sorts templates; a template
    // refers to it through the same id.
    void Price(std::string id, float price) {
        Payment::InAppPurchaseProduct::Product product;
        product.ProductId = std::move(id);
        product.ReferencePrice = price;
        products.push_back(product);
    }
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// Serves as saved loyalty data and as configuration at once, so the loyalty controller receives it
// for both roles and a test can flip a switch in `value` after construction.
class LoyaltyData final
    : public Commons::Persistence::IPersistentDataProvider<Player::PersistentLoyaltyData>,
      public Commons::Configuration::Testing::FakeConfigurationDataProvider<Configuration::TweakDataConfiguration> {
public:
    std::shared_ptr<Player::PersistentLoyaltyData> Value() const override { return loyalty; }

    std::shared_ptr<Player::PersistentLoyaltyData> loyalty = std::make_shared<Player::PersistentLoyaltyData>();
};

// Lets a test raise purchase results as the payment controller would, without a store behind them.
class OfferControllerTestsPayments final : public Store::IPaymentControllerEvents {
public:
    Runtime::EventSource<const std::shared_ptr<Store::PaymentProduct>&>& PurchaseSucceeded() override {
        return succeeded;
    }
    Runtime::EventSource<const std::shared_ptr<Store::PaymentProduct>&>& PurchaseFailed() override { return failed; }
    Runtime::Event<const std::shared_ptr<Store::PaymentProduct>&> succeeded;
    Runtime::Event<const std::shared_ptr<Store::PaymentProduct>&> failed;
};

// Records the maps it is asked to download.
class RecordingDownloader final : public Commons::Assets::ISpriteAssetDownloader {
public:
    Runtime::Task<void> DownloadAssets(std::vector<Commons::Assets::SpriteAssetMap> assetMaps) override {
        asked.push_back(std::move(assetMaps));
        return Runtime::CompletedTask();
    }
    // One entry per call, so the tests can tell "asked with nothing" from "not asked at all".
    std::vector<std::vector<Commons::Assets::SpriteAssetMap>> asked;
};

class OfferControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Purchase intents and offer origins live in the player preferences, which are shared by
        // the whole process. They are wiped before and after each test so that no intent carries
        // over.
        Engine::PlayerPrefs::DeleteAll();
        // Hiding is turned off for the whole fixture; the test of hidden offers restores the
        // defaults itself.
        config().HideAllOffers = false;
    }
    void TearDown() override { Engine::PlayerPrefs::DeleteAll(); }

    OfferDataConfiguration& config() { return services.configuration->value; }
    // Adds a template that passes the rules unless the test narrows it: no level interval and a
    // 30-minute duration. The returned pointer is the object stored in the configuration, so
    // changes made to it afterwards reach the controller.
    std::shared_ptr<OfferTemplate> Add(std::string id, std::string productId = {}) {
        auto offerTemplate = SingleTemplate(std::move(id), std::move(productId));
        offerTemplate->LevelInterval = std::nullopt;
        offerTemplate->Duration = 30;
        config().OfferTemplates.push_back(offerTemplate);
        return offerTemplate;
    }
    // Built on the first call, so whatever a test sets up before that is in place when the
    // constructor runs. Later calls return the same controller with its active offers.
    OfferController& controller() {
        if (!m_controller)
            m_controller = std::make_unique<OfferController>(
                OfferController::Services{rules, services.storage, services.configuration, services.time, payments,
                                          store, services.data, logger, events, loyalty, loyaltyData, downloader});
        return *m_controller;
    }
    // Tries to start new offers for one level and entry point. The defaults describe level 0 at
    // entry 0 with nothing completed; `offer` receives the first started offer or null.
    bool Activate(std::shared_ptr<OfferBase>& offer, int32_t level = 0, int32_t entry = 0, bool completed = false) {
        return controller().TryActivateNewOffer(level, entry, false, completed, offer);
    }
    std::vector<std::string> ActiveIds() {
        std::vector<std::string> ids;
        for (const auto& offer : controller().ActiveOffers()) ids.push_back(offer->Id());
        return ids;
    }

    OfferServices services;
    std::shared_ptr<Rules> rules = std::make_shared<Rules>();
    std::shared_ptr<OfferControllerTestsFakeStore> store = std::make_shared<OfferControllerTestsFakeStore>();
    std::shared_ptr<FakeConfigurationDataProvider<Payment::PaymentConfiguration>> payments =
        std::make_shared<FakeConfigurationDataProvider<Payment::PaymentConfiguration>>();
    std::shared_ptr<Commons::Logging::Testing::FakeDebugLogger> logger =
        std::make_shared<Commons::Logging::Testing::FakeDebugLogger>();
    std::shared_ptr<BackendTests::TestEventManager> events = std::make_shared<BackendTests::TestEventManager>();
    std::shared_ptr<LoyaltyData> loyaltyData = std::make_shared<LoyaltyData>();
    std::shared_ptr<LoyaltyProgram::LoyaltyProgramController> loyalty =
        std::make_shared<LoyaltyProgram::LoyaltyProgramController>(loyaltyData, loyaltyData, events, nullptr);
    std::shared_ptr<RecordingDownloader> downloader = std::make_shared<RecordingDownloader>();
    // Declared last and therefore destroyed first, while the fakes it works with still exist.
    std::unique_ptr<OfferController> m_controller;
};

// Builds the purchase report the payment side would deliver. The type matters, because a
// subscription can be claimed without a stored intent.
Store::PaymentProduct Bought(std::string id, Configuration::TEZRAIAPType type = Configuration::TEZRAIAPType::Bundle) {
    Payment::InAppPurchaseProduct::Product info;
    info.ProductId = std::move(id);
    Store::PaymentProduct product(std::make_shared<Configuration::ProductMetaData>(), info);
    product.Type = type;
    return product;
}

TEST_F(OfferControllerTest, HiddenOffersStartNothingLoadNothingAndRefuseAdds) {
    OfferDataConfiguration defaults;
    // Replaces the fixture's settings with the untouched defaults, which bring back both the
    // built-in templates and the hiding switch.
    config() = defaults;
    // This saved offer has an hour left, so it would be loaded if hiding did not prevent it. The
    // end time is stored as text in the sortable "s" format.
    services.data->data->ActiveOffersData.insert_or_assign("KickstarterBundle",
                                                           services.time->now.AddMinutes(60).ToString("s"));
    controller().LoadOffers();
    EXPECT_TRUE(ActiveIds().empty());
    std::shared_ptr<OfferBase> offer;
    for (int32_t level : {0, 14, 35}) EXPECT_FALSE(Activate(offer, level, 0, true));
    controller().AddOffer(services.Make<Offer>(SingleTemplate("manual")));
    EXPECT_TRUE(ActiveIds().empty());
    // GetOffer builds the offer from its template but does not add it, which is why the active
    // list is still empty afterwards.
    auto fresh = controller().GetOffer("KickstarterBundle");
    ASSERT_TRUE(fresh) << "a named offer is still made for its caller";
    EXPECT_TRUE(ActiveIds().empty());
}

// The bird unlock asks for the offer of a template whose conditions it names: the controller makes
// and adds it once, answers the active one after that, and answers none when no template matches.
TEST_F(OfferControllerTest, TheBirdUnlockGetsTheOfferOfTheTemplateWithItsConditionOnce) {
    Add("plain");
    Add("wrenna")->Conditions = std::vector<OfferCondition>{OfferCondition::Startup, OfferCondition::UnlockedWrenna};
    // The fixture owns the controller, so this shared pointer gets a deleter that does nothing; a
    // normal one would delete the controller a second time.
    OfferControllerUnlockOffers unlocks(std::shared_ptr<OfferController>(&controller(), [](OfferController*) {}));
    auto names = [](OfferCondition wanted) {
        // `wanted` is captured by value because the predicate outlives the call that makes it. A
        // template without conditions, such as "plain", is turned down before the list is touched.
        return [wanted](const Flock::OfferConditions& conditions) {
            return conditions && std::find(conditions->begin(), conditions->end(), wanted) != conditions->end();
        };
    };
    EXPECT_EQ(unlocks.GetOffer(names(OfferCondition::CompleteDailyChallenge)), std::nullopt);
    EXPECT_TRUE(ActiveIds().empty());
    EXPECT_EQ(unlocks.GetOffer(names(OfferCondition::UnlockedWrenna)), std::optional<std::string>("wrenna"));
    EXPECT_EQ(ActiveIds(), std::vector<std::string>{"wrenna"});
    EXPECT_EQ(unlocks.GetOffer(names(OfferCondition::UnlockedWrenna)), std::optional<std::string>("wrenna"));
    EXPECT_EQ(ActiveIds(), std::vector<std::string>{"wrenna"}) << "the active offer is answered, not a second one";
}

TEST_F(OfferControllerTest, LevelRulesFollowTheirDefinitions) {
    auto offerTemplate = Add("levels");
    struct Case {
        int32_t start;
        std::optional<int32_t> interval;
        int32_t level;
        bool completed;
        bool passes;
    };
    // With start 14 and interval 8 the levels 14, 22 and 30 match. Level 6 is also a whole
    // interval away but lies before the start, so it fails. Interval 0 accepts the start alone,
    // and -1 accepts every level listed for it. The INT_MIN and INT_MAX rows guard the arithmetic,
    // since INT_MIN % -1 overflows. In the last two rows interval 1 would match both levels, yet
    // without a completed level 5 is refused and 0 passes.
    const std::vector<Case> cases = {
        {14, 8, 14, true, true},
        {14, 8, 22, true, true},
        {14, 8, 30, true, true},
        {14, 8, 15, true, false},
        {14, 8, 21, true, false},
        {14, 8, 6, true, false},
        {14, 0, 14, true, true},
        {14, 0, 22, true, false},
        {3, -1, 4, true, true},
        {3, -1, 97, true, true},
        {0, -1, INT_MIN, true, true},  // no INT_MIN % -1
        {5, INT_MIN, INT_MAX, true, false},
        {0, 1, 5, false, false},
        {0, 1, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + "/" + std::to_string(c.interval.value_or(999)) + "@" +
                     std::to_string(c.level));
        // The same template is changed for each case, so the controller must judge the current
        // fields and keep no earlier verdict.
        offerTemplate->LevelStartIndex = c.start;
        offerTemplate->LevelInterval = c.interval;
        EXPECT_EQ(controller().CanOfferBeActivated(*offerTemplate, c.level, 0, false, c.completed), c.passes);
    }
}

TEST_F(OfferControllerTest, EntryActionConditionsAndTheVideoAdRule) {
    auto startup = Add("startup");
    // Startup belongs to entry 0. The gem letter and the unknown value 99 do not stop the template
    // from passing there, so a condition the controller cannot place is ignored instead of
    // refused.
    startup->Conditions = std::vector<OfferCondition>{OfferCondition::Startup, OfferCondition::GemLetter1,
                                                      static_cast<OfferCondition>(99)};
    auto daily = Add("daily");
    daily->Conditions = std::vector<OfferCondition>{OfferCondition::CompleteDailyChallenge};
    // Entry 8 is the daily challenge and entry 1 matches neither template, so it shows both of
    // them failing.
    for (int32_t entry : {0, 1, 8}) {
        EXPECT_EQ(controller().CanOfferBeActivated(*startup, 0, entry, false, false), entry == 0);
        EXPECT_EQ(controller().CanOfferBeActivated(*daily, 0, entry, false, false), entry == 8);
    }

    auto adsA = Add("adsA");
    adsA->Conditions = std::vector<OfferCondition>{OfferCondition::WatchedVideoAd};
    auto adsB = Add("adsB");
    // Two templates share the condition to show that the stored count belongs to the controller
    // and not to one template.
    adsB->Conditions = adsA->Conditions;
    // The check has a side effect: it remembers the number of videos watched. The first check
    // passes at 0 and stores it; the second sees 0 again and fails; raising the count to 1 makes
    // the next one pass. Repeating or reordering these calls changes the results.
    EXPECT_TRUE(controller().CanOfferBeActivated(*adsA, 0, 0, false, false)) << "first check after start-up";
    EXPECT_FALSE(controller().CanOfferBeActivated(*adsB, 0, 0, false, false)) << "the count was just stored";
    rules->videoAds = 1;
    EXPECT_TRUE(controller().CanOfferBeActivated(*adsB, 0, 0, false, false));

    auto chance = Add("chance");
    chance->ProcentageToHappen = 30;
    // The limit is inclusive: with a chance of 30, a roll of 30 still passes and 31 does not.
    rules->roll = 30;
    EXPECT_TRUE(controller().CanOfferBeActivated(*chance, 0, 0, false, false));
    rules->roll = 31;
    EXPECT_FALSE(controller().CanOfferBeActivated(*chance, 0, 0, false, false));
}

TEST_F(OfferControllerTest, HatEvolutionJudgesOnlyEvolutionRewardsThatNameAHatPart) {
    // Builds one reward record as the configuration would hold it. A null part leaves the key out
    // entirely, which is the "no hat part" case.
    auto record = [](const char* type, nlohmann::ordered_json part) {
        Configuration::RewardDictionary reward;
        reward.insert_or_assign("RewardType", Runtime::Json::JsonValue(nlohmann::ordered_json(type)));
        reward.insert_or_assign("Amount", Runtime::Json::JsonValue(nlohmann::ordered_json(1)));
        if (!part.is_null()) reward.insert_or_assign("CostumePartId", Runtime::Json::JsonValue(std::move(part)));
        return reward;
    };
    auto hat = [](const char* setId) { return nlohmann::ordered_json{{"SetId", setId}, {"BirdId", "PurpleBird"}}; };
    struct Case {
        const char* name;
        Configuration::RewardDictionary reward;
        bool passes;
    };
    // A reward that cannot be judged does not block the offer: another type, no part, or a part
    // lacking its set or bird id all pass. The last row uses "other", which would fail as unowned
    // if the missing bird id did not cause it to be skipped.
    for (const Case& c :
         std::vector<Case>{{"owned, not at its highest evolution", record("CostumeEvolution", hat("owned")), true},
                           {"not owned", record("CostumeEvolution", hat("other")), false},
                           {"highest evolution owned", record("CostumeEvolution", hat("maxed")), false},
                           {"other reward types are skipped", record("Costume", hat("other")), true},
                           {"no hat part", record("CostumeEvolution", nullptr), true},
                           {"a part without a set id", record("CostumeEvolution", {{"BirdId", "PurpleBird"}}), true},
                           {"a part without a bird id", record("CostumeEvolution", {{"SetId", "other"}}), true}}) {
        SCOPED_TRACE(c.name);
        auto evolution = SingleTemplate("evolution");
        evolution->LevelInterval = std::nullopt;
        evolution->Conditions = std::vector<OfferCondition>{OfferCondition::HatEvolution};
        // A spell comes first, so the rule has to go past a reward that does not concern it before
        // it reaches the one under test.
        evolution->OfferProduct.RewardsData = {record("Spell", nullptr), c.reward};
        EXPECT_EQ(controller().CanOfferBeActivated(*evolution, 0, 0, false, false), c.passes);
    }
}

TEST_F(OfferControllerTest, ActivationStartsEveryPassingTemplateDearestFirstWithinTheSessionCap) {
    Add("cheap", "store.099");
    Add("dear", "store.499");
    store->Price("store.099", 0.99f);
    store->Price("store.499", 4.99f);
    // The cap is weighed before a call starts anything, not per offer: with a cap of 1 the first
    // call still starts both templates, and the next call is refused even though "later" would
    // pass.
    config().MaximumOffersPerSession = 1;
    std::shared_ptr<OfferBase> offer;
    ASSERT_TRUE(Activate(offer));
    // The dearer offer is handled first although it was added second, so it is both the one
    // returned and the first in the active list.
    EXPECT_EQ(offer->Id(), "dear");
    EXPECT_EQ(ActiveIds(), (std::vector<std::string>{"dear", "cheap"}));
    EXPECT_EQ(OfferAnalyticsOriginStorage::GetOfferOrigin("dear"), 0);
    Add("later");
    EXPECT_FALSE(Activate(offer));
    // A refused call also clears the output, which still pointed to "dear" from the call before.
    EXPECT_FALSE(offer);
}

TEST_F(OfferControllerTest, WithoutTheStoreTheFirstPassingTemplateInListOrderIsReturned) {
    // Without a ready store the prices are not used, even though "dear" has one on record here.
    store->initialized = false;
    Add("cheap", "store.099");
    Add("dear", "store.499");
    store->Price("store.499", 4.99f);
    std::shared_ptr<OfferBase> offer;
    ASSERT_TRUE(Activate(offer, 0, 5));
    EXPECT_EQ(offer->Id(), "cheap");
    // The entry point given to the activation, 5 here, is stored as the offer's origin for
    // analytics.
    EXPECT_EQ(OfferAnalyticsOriginStorage::GetOfferOrigin("cheap"), 5);
}

TEST_F(OfferControllerTest, ATemplateOfUnknownKindIsSkippedAndTheRestStart) {
    // The value 5 matches no known kind. No offer can be made from this template, and it must not
    // keep the ones after it from starting.
    Add("broken")->OfferType = static_cast<OfferType>(5);
    Add("fine");
    std::shared_ptr<OfferBase> offer;
    ASSERT_TRUE(Activate(offer));
    EXPECT_EQ(ActiveIds(), (std::vector<std::string>{"fine"}));
}

TEST_F(OfferControllerTest, PromotionPinsAndExpiry) {
    auto first = Add("first");
    // An icon makes an offer a candidate for promotion; "plain" has none.
    first->OfferIcon = "icon";
    auto second = Add("second");
    second->OfferIcon = "icon";
    Add("plain")->Duration = 5;
    std::vector<size_t> heard;
    // Notes the size of the list at each notification, so the last entry shows what listeners were
    // told at the end.
    controller().AddListener([&](const auto& offers) { heard.push_back(offers.size()); });
    std::shared_ptr<OfferBase> offer;
    ASSERT_TRUE(Activate(offer));
    ASSERT_TRUE(controller().GetPromotedOffer());
    EXPECT_EQ(controller().GetPromotedOffer()->Id(), "first") << "equal time left: the first added";

    auto plain = controller().GetOffer("plain");
    ASSERT_TRUE(plain);
    controller().PinOffer(*plain);
    // "plain" had 5 minutes and is now overdue, while the other two still have 20 left.
    services.time->now = services.time->now.AddMinutes(10);
    controller().ValidateOffers();
    EXPECT_EQ(ActiveIds(), (std::vector<std::string>{"first", "second", "plain"})) << "pinned, still claimable";
    EXPECT_FALSE(controller().GetPromotedOffer() && controller().GetPromotedOffer()->Id() == "plain");
    // Unpinning drops the overdue offer at once, with no further validation, and also deletes its
    // saved entry, so it would not come back on the next load.
    controller().UnpinOffer(*plain);
    EXPECT_EQ(ActiveIds(), (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(services.data->data->ActiveOffersData.contains("plain"));
    EXPECT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), 2u);
}

TEST_F(OfferControllerTest, PurchasesClaimTheOfferTheIntentNames) {
    // One purchase in total is allowed, so the second purchase further down meets a spent offer.
    Add("single", "store.single")->TimesOfferCanBePurchasedTotal = 1;
    Add("subscription", "store.sub");
    auto chain = SetTemplate("chain", {Product("first", "store.first"), Product("second", "store.second")});
    // A chained set must be bought in order, which the purchases of "second" and then "first" rely
    // on.
    chain->IsChainedOffer = true;
    chain->LevelInterval = std::nullopt;
    config().OfferSetTemplates = {chain};
    std::shared_ptr<OfferBase> offer;
    ASSERT_TRUE(Activate(offer));
    ASSERT_EQ(ActiveIds().size(), 3u);

    // A single offer has no product of its own to name, so the middle argument is empty. The key
    // is written all the same, which is why the check below asks for its presence and not for its
    // text.
    OfferPurchaseIntent::StoreIntent("single", "", "store.single");
    EXPECT_EQ(Engine::PlayerPrefs::GetString("OfferIntent_OfferId"), "single");
    EXPECT_EQ(Engine::PlayerPrefs::GetString("OfferIntent_PaymentProductId"), "store.single");
    EXPECT_TRUE(Engine::PlayerPrefs::HasKey("OfferIntent_OfferProductId"));
    controller().OnSuccessfulPurchase(Bought("store.single"));
    EXPECT_EQ(services.data->data->OffersClaimedData.at("single"), 1);
    // A successful claim uses up the intent; if it stayed, a later purchase could be matched to
    // the wrong offer.
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("OfferIntent_OfferId"));
    const auto infos = logger->Infos();
    EXPECT_NE(
        std::find(infos.begin(), infos.end(), "[OfferController] Claimed offer single with productId: store.single"),
        infos.end());
    // The lifetime count stays at 1 and a single error is logged, so the repeated report is
    // noticed but changes nothing.
    OfferPurchaseIntent::StoreIntent("single", "", "store.single");
    controller().OnSuccessfulPurchase(Bought("store.single"));
    EXPECT_EQ(services.data->data->OffersLifeTimeClaimCap.at("single"), 1) << "a spent offer is not claimed again";
    EXPECT_EQ(logger->ErrorsAndExceptions().size(), 1u);

    // "second" is reported before "first", so nothing is claimed, and the intent is kept because
    // it was not fulfilled.
    OfferPurchaseIntent::StoreIntent("chain", "second", "store.second");
    controller().OnSuccessfulPurchase(Bought("store.second"));
    auto set = std::dynamic_pointer_cast<OfferSet>(controller().GetOffer("chain"));
    ASSERT_TRUE(set);
    EXPECT_EQ(set->Claimed(), (std::vector<bool>{false, false}));
    EXPECT_EQ(OfferPurchaseIntent::GetOfferProductId(), "second") << "the intent stays";
    // The prize needs the whole set to be claimed; an early request writes a log line and does
    // nothing more.
    controller().ClaimOfferSetPrize(*set);
    EXPECT_EQ(logger->Infos().back(), "[OfferController] Offer Set prize is not claimable for offer: chain");
    OfferPurchaseIntent::StoreIntent("chain", "first", "store.first");
    controller().OnSuccessfulPurchase(Bought("store.first"));
    EXPECT_EQ(set->Claimed(), (std::vector<bool>{true, false}));

    // With no intent stored, the subscription is matched through its payment product alone.
    // "single" is missing from the active list as well, since its one purchase is spent.
    OfferPurchaseIntent::ClearIntent();
    controller().OnSuccessfulPurchase(Bought("store.sub", Configuration::TEZRAIAPType::Subscription));
    EXPECT_EQ(services.data->data->OffersLifeTimeClaimCap.at("subscription"), 1);
    EXPECT_EQ(ActiveIds(), (std::vector<std::string>{"chain"})) << "the subscription's offer is removed";
}

TEST_F(OfferControllerTest, ClaimsGrantTheProductsLoyaltyPointsUnlessSwitchedOff) {
    // Recording starts before any claim, so the list holds every change of points in this test.
    auto points = events->Record<Billing::LoyaltyPointsChangedEventArgs>();
    Add("rich", "store.rich")->OfferProduct.LoyaltyPoints = 40;
    Add("plain", "store.plain");
    auto set = SetTemplate("set", {Product("a", "store.a"), Product("b", "store.b")});
    // The points belong to the product and not to the set: buying "b" grants its 7, and "a" plays
    // no part.
    set->Products[1].LoyaltyPoints = 7;
    set->LevelInterval = std::nullopt;
    config().OfferSetTemplates = {set};
    std::shared_ptr<OfferBase> offer;
    ASSERT_TRUE(Activate(offer));

    OfferPurchaseIntent::StoreIntent("rich", "", "store.rich");
    controller().OnSuccessfulPurchase(Bought("store.rich"));
    OfferPurchaseIntent::StoreIntent("plain", "", "store.plain");
    controller().OnSuccessfulPurchase(Bought("store.plain"));
    OfferPurchaseIntent::StoreIntent("set", "b", "store.b");
    controller().OnSuccessfulPurchase(Bought("store.b"));
    // 40 from "rich" and 7 from "b" make 47; "plain" adds nothing and sends no event.
    EXPECT_EQ(loyalty->CurrentLoyaltyPoints(), 47);
    ASSERT_EQ(points->size(), 2u) << "a product worth no points sends nothing";
    EXPECT_EQ((*points)[0].PointsDelta, 40);
    // The event names the payment product as its source, not the offer.
    EXPECT_EQ((*points)[0].Source, "store.rich");
    EXPECT_EQ((*points)[1].PointsDelta, 7);
    EXPECT_EQ((*points)[1].Source, "store.b");

    // The switch is read on each call, so turning it on halfway blocks the next grant and its
    // event while the points already earned stay.
    loyaltyData->value.ABGroupDisableLoyaltyPoints = true;
    controller().AddLoyaltyPoints(5, "store.x");
    EXPECT_EQ(loyalty->CurrentLoyaltyPoints(), 47);
    EXPECT_EQ(points->size(), 2u);
}

TEST_F(OfferControllerTest, TakingTheSetPrizeTellsThatThePlayerDataChanged) {
    auto changed = events->Record<Commons::Persistence::EventArguments::PlayerDataChanged>();
    // With one product in the set, a single purchase is enough to make the prize available.
    auto set = SetTemplate("set", {Product("a", "store.a")});
    set->LevelInterval = std::nullopt;
    config().OfferSetTemplates = {set};
    std::shared_ptr<OfferBase> offer;
    ASSERT_TRUE(Activate(offer));
    auto active = std::dynamic_pointer_cast<OfferSet>(offer);
    ASSERT_TRUE(active);
    controller().ClaimOfferSetPrize(*active);
    EXPECT_TRUE(changed->empty()) << "an unbought set has no prize to take";
    OfferPurchaseIntent::StoreIntent("set", "a", "store.a");
    controller().OnSuccessfulPurchase(Bought("store.a"));
    controller().ClaimOfferSetPrize(*active);
    EXPECT_TRUE(active->IsPrizeClaimed());
    // The count covers both the purchase and the prize, so the one event comes from taking the
    // prize.
    EXPECT_EQ(changed->size(), 1u);
    EXPECT_EQ(logger->Infos().back(), "[OfferController] Offer Set prize claimed for offer: set");
}

TEST_F(OfferControllerTest, InitializedItLoadsDropsExpiredOffersAtEachGameStateAndClaimsReportedPurchases) {
    Add("saved", "store.saved");
    // Saved as running with 10 minutes left, so Initialize() has to restore it from the player
    // data; no activation takes place in this test.
    services.data->data->ActiveOffersData.insert_or_assign("saved", services.time->now.AddMinutes(10).ToString("s"));
    // This local hides the fixture's payment configuration of the same name. It is also the object
    // whose events the controller subscribes to, and the controller is reset below before it goes
    // out of scope.
    OfferControllerTestsPayments payments;
    controller().Initialize();
    controller().ListenToPurchases(payments);
    EXPECT_EQ(ActiveIds(), (std::vector<std::string>{"saved"}));

    OfferPurchaseIntent::StoreIntent("saved", "", "store.saved");
    payments.succeeded.Raise(std::make_shared<Store::PaymentProduct>(Bought("store.saved")));
    EXPECT_EQ(services.data->data->OffersClaimedData.at("saved"), 1);

    // One minute past the saved end. The offer stays in the list until the event for a new game
    // state makes the controller validate.
    services.time->now = services.time->now.AddMinutes(11);
    events->Send(GameStates::GameStateBeganEventArgs{});
    EXPECT_TRUE(ActiveIds().empty()) << "the expired offer left at the game state's start";
    // Destroying the controller has to remove its handlers, or the next event would call into an
    // object that no longer exists.
    m_controller.reset();
    EXPECT_EQ(events->HandlerCount(), 0u) << "a gone controller hears no more game states";
}

TEST_F(OfferControllerTest, CloudTexturesOfTheTemplatesThatNameThemAreDownloaded) {
    // The built-in templates name none: nothing is asked for.
    controller().DownloadCloudAssets();
    EXPECT_TRUE(downloader->asked.empty());

    auto single = Add("single");
    single->BackgroundTexture = "bg.png";
    single->DecoLeftTexture = "left.png";
    Add("plain");
    // A set goes through the same collection as the single offers and is listed after them.
    auto set = SetTemplate("set");
    set->HeroImageTexture = "hero.png";
    config().OfferSetTemplates.push_back(set);
    Runtime::Task<void> download = controller().DownloadCloudAssets();
    ASSERT_TRUE(download.IsCompleted());
    // All templates are gathered into one request. "plain" names no texture and therefore gets no
    // map, which leaves two.
    ASSERT_EQ(downloader->asked.size(), 1u);
    const auto& maps = downloader->asked.front();
    ASSERT_EQ(maps.size(), 2u);
    EXPECT_EQ(maps[0].CollectionId, "single");
    // Each map is keyed by the template's id and pairs the name of the texture field with its
    // file, so the two textures of "single" share one map.
    EXPECT_EQ(maps[0].CloudAssets, (std::unordered_map<std::string, std::string>{{"BackgroundTexture", "bg.png"},
                                                                                 {"DecoLeftTexture", "left.png"}}));
    EXPECT_EQ(maps[1].CollectionId, "set");
    EXPECT_EQ(maps[1].CloudAssets, (std::unordered_map<std::string, std::string>{{"HeroImageTexture", "hero.png"}}));
}

}  // namespace
}  // namespace Brask::Tezra::Offers
