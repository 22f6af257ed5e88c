/*
 * Checks the offer panels: how they choose a layout and icon type, which texts they show, and how
 * a bought product's rewards reach the reward system. The fixture supplies every service as a
 * callback that records its input, and its Delay never ends by itself, so a test moves a panel
 * forward with Elapse. For a product sold in the store, Deliver must first put a record in the
 * ledger, because the panel hands out rewards only against a record not yet presented. A usual run
 * is Deliver, Init, one Elapse up to the hand-out and a second one up to the closing callback.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/Label.h"
#include "player/sections/store/offers/tests/OfferFakes.h"
#include "rewards/screens/RewardContainer.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "store/offers/screens/FeatureOfferContent.h"
#include "store/tests/StoreScreenFakes.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/time/MockServerTime.h"
#include "player/sections/store/billing/DelayedPurchasePersistentData.h"
#include "store/billing/PurchaseLedger.h"

namespace {

using namespace Brask::Tezra;
using Rewards::RewardContainerType;
using Rewards::RewardModels::RewardSource;
using Rewards::RewardModels::RewardType;
using StoreTesting::PlainReward;

TEST(FeatureOfferContentRulesTest, LayoutIconTypeAndSetOrder) {
    // The list gives the number of positions in each layout. Four rewards do not fit in 2 or 3, so
    // the layout with 5, at index 2, is taken; three rewards fit index 1 exactly; and with only 2
    // and 3 on offer, four rewards get no layout.
    EXPECT_EQ(Offers::ChooseFeatureOfferLayout({2, 3, 5}, 4), std::optional<size_t>(2));
    EXPECT_EQ(Offers::ChooseFeatureOfferLayout({2, 3, 5}, 3), std::optional<size_t>(1));
    EXPECT_EQ(Offers::ChooseFeatureOfferLayout({2, 3}, 4), std::nullopt);

    struct Case {
        size_t records;
        bool food;
        RewardContainerType type;
    };
    // Food counts as one more reward next to the records. A total of one gives the sideways icon
    // (1 + 0 or 0 + 1), and a total of two the icon with the lower header (1 + 1 or 2 + 0).
    for (const Case& c : {Case{1, false, RewardContainerType::WithArtSidewaysAndSideNumber},
                          Case{0, true, RewardContainerType::WithArtSidewaysAndSideNumber},
                          Case{1, true, RewardContainerType::WithArtAndLowerHeaderNumber},
                          Case{2, false, RewardContainerType::WithArtAndLowerHeaderNumber}}) {
        Offers::OfferProduct product;
        product.RewardsData.resize(c.records);
        EXPECT_EQ(Offers::FeatureOfferIconType(product, c.food), c.type) << c.records << " " << c.food;
    }

    Offers::OfferProduct product;
    product.Id = "step2";
    product.ProductId = "";
    auto free = Offers::SetHandoutSourceInfo(RewardSource::ChainOffer, product, false);
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->Context(), "Free");
    EXPECT_EQ(free->Details(), "step2");
    // The same product with the same empty ProductId gives "Free" or "Paid", so the last argument
    // alone decides the context.
    EXPECT_EQ(Offers::SetHandoutSourceInfo(RewardSource::ChainOffer, product, true)->Context(), "Paid");
    // An offer set gets no source info, so callers must be ready for null.
    EXPECT_EQ(Offers::SetHandoutSourceInfo(RewardSource::OfferSet, product, true), nullptr);
}

// Keeps the ledger's data in memory. Each fixture builds its own, so a purchase presented in one
// test does not affect another.
class PanelLedgerSection final
    : public Commons::Persistence::IPersistentDataProvider<Store::Billing::DelayedPurchasePersistentData> {
public:
    std::shared_ptr<Store::Billing::DelayedPurchasePersistentData> Value() const override { return data; }
    std::shared_ptr<Store::Billing::DelayedPurchasePersistentData> data =
        std::make_shared<Store::Billing::DelayedPurchasePersistentData>();
};

// Holds both the callbacks and what they record. The callbacks capture the fixture, so the
// services must not be used after it is gone.
class FeatureOfferContentTest : public EngineTests::EngineTest {
protected:
    FeatureOfferContentTest() {
        ::ServiceLocator<Rewards::IRewardFactory>::SetService(factory);
        factory->buildFromData = true;
        services.RewardSystem = rewardSystem;
        services.RewardFactory = factory;
        // Ignores the offer and the product and returns the `rewards` member as it is at the call,
        // so a test must fill that before Init.
        services.CreateRewards = [this](const Offers::OfferBase&, const Offers::OfferProduct&) { return rewards; };
        services.CreateIcon = [this](const Rewards::RewardPtr&, RewardContainerType type) {
            iconTypes.push_back(type);
            return Engine::GameObject::Create("Icon")->AddComponent<Rewards::Screens::RewardContainer>()->GameObject();
        };
        // The angle brackets show that a text passed through localization: a raw key on a label
        // would lack them.
        services.Localize = [](const std::string& key) { return "<" + key + ">"; };
        services.ShowLoyaltyPopup = [this](int32_t points) {
            loyalty.push_back(points);
            return Runtime::CompletedTask();
        };
        // Notes the seconds and returns a task that stays open until Elapse completes it, so the
        // tests spend no real time and can look at the panel between two waits.
        services.Delay = [this](float seconds, Runtime::CancellationToken) {
            delays.push_back(seconds);
            waits.emplace_back();
            return waits.back().Task();
        };
        services.Ledger = ledger;
        services.CreateRewardsFromData = [](const std::vector<Configuration::RewardDictionary>& records) {
            Rewards::RewardList made;
            for (size_t i = 0; i < records.size(); ++i)
                made.push_back(std::make_shared<PlainReward>(RewardType::BlackPearl, 9));
            return made;
        };
        // The template's store product id is "pack.999", so a delivery has to be recorded under
        // that same id for the panel to find it.
        offerTemplate = Offers::Tests::SingleTemplate("o1", "pack.999");
        offerTemplate->Duration = 60;
    }
    // The payment controller's record of a delivered store product.
    void Deliver(std::string receipt, std::string productId,
                 Configuration::ProductDisplayGroup group = Configuration::ProductDisplayGroup::Offer, int32_t gems = 0,
                 size_t records = 0) {
        Core::BillingSystem::DelayedPurchase::DeliveredPurchase delivered;
        delivered.ReceiptId = std::move(receipt);
        delivered.ProductId = std::move(productId);
        delivered.DisplayGroup = group;
        delivered.Gems = gems;
        // Only the number of records matters, since CreateRewardsFromData looks at nothing else.
        // Zero records and zero gems make a delivery without contents, for which the panel uses
        // the offer's own rewards.
        delivered.RewardsData.resize(records);
        // A fatal failure here leaves only Deliver; the calling test goes on, without a record.
        ASSERT_TRUE(ledger->Record(std::move(delivered)));
    }
    // Takes this test's factory out of the shared locator, so the next test does not find it
    // there.
    ~FeatureOfferContentTest() override { ::ServiceLocator<Rewards::IRewardFactory>::SetService(nullptr); }

    // Builds a container with the given number of child positions; that number is what the panel
    // compares with its count of rewards.
    Offers::FeatureOfferLayout Layout(size_t positions) {
        Offers::FeatureOfferLayout layout;
        layout.Container = Engine::GameObject::Create("Layout");
        for (size_t i = 0; i < positions; ++i) {
            Engine::GameObject* position = Engine::GameObject::Create("Position");
            position->Transform()->SetParent(layout.Container->Transform());
            layout.Positions.push_back(position->Transform());
        }
        return layout;
    }
    void Elapse() {
        // The open waits are moved out first, because completing one lets the panel ask for its
        // next delay, which adds to `waits`. Looping over the member itself could break when it
        // grows, and might end both delays in one step. A single Elapse therefore ends one round.
        auto current = std::move(waits);
        waits.clear();
        for (auto& wait : current) wait.TrySetResult();
        // Gives the panel a few frames to carry on after its wait, before the test looks at the
        // result.
        loop.RunFrames(3, kFrame);
    }

    Offers::Tests::OfferServices offers;
    std::shared_ptr<StoreTesting::PresetRewardFactory> factory = std::make_shared<StoreTesting::PresetRewardFactory>();
    std::shared_ptr<StoreTesting::RecordingRewardSystem> rewardSystem =
        std::make_shared<StoreTesting::RecordingRewardSystem>();
    std::shared_ptr<Core::BillingSystem::DelayedPurchase::PurchaseLedger> ledger =
        std::make_shared<Core::BillingSystem::DelayedPurchase::PurchaseLedger>(
            std::make_shared<PanelLedgerSection>(), std::make_shared<Commons::ServerTime::MockServerTime>(0));
    Offers::FeatureOfferContentServices services;
    std::shared_ptr<Offers::OfferTemplate> offerTemplate;
    Rewards::RewardList rewards;
    std::vector<RewardContainerType> iconTypes;
    std::vector<int32_t> loyalty;
    std::vector<float> delays;
    std::vector<Runtime::TaskCompletionSource<void>> waits;
};

TEST_F(FeatureOfferContentTest, TheOffersPanelFallsBackToTheTemplateTextsAndShowsTheValueBadgeForAValue) {
    // With both offer texts empty, the panel has to use the template keys, which the checks below
    // expect in brackets.
    offerTemplate->OfferTitleLocalization.clear();
    offerTemplate->OfferTopMessageLocalization.clear();
    rewards = {std::make_shared<PlainReward>(RewardType::Feathers, 3)};
    offerTemplate->OfferProduct.RewardsData.resize(1);
    // A value of 0 must hide the badge and 3 must show it as "x3". Each value gets newly built
    // objects, so the second round cannot inherit visibility from the first.
    for (int32_t value : {0, 3}) {
        offerTemplate->OfferProduct.ValueAmount = value;
        Engine::GameObject* root = Engine::GameObject::Create("Content");
        auto* content = root->AddComponent<Offers::GUIFeatureOfferContent>();
        content->SetServices(services);
        // One reward fits the first layout, so index 0 is chosen and the container of the other
        // must be switched off.
        content->m_layouts = {Layout(1), Layout(3)};
        content->m_titleLabel = root->AddComponent<Engine::Widgets::Label>();
        content->m_topMessageLabel = Engine::GameObject::Create("Top")->AddComponent<Engine::Widgets::Label>();
        content->m_valueLabel = Engine::GameObject::Create("Value")->AddComponent<Engine::Widgets::Label>();
        content->m_valueParent = content->m_valueLabel->GameObject();
        content->Init(offers.Make<Offers::Offer>(offerTemplate));

        EXPECT_EQ(content->m_titleLabel->Text(), "<Template-Offer-Title>");
        EXPECT_EQ(content->m_topMessageLabel->Text(), "<Template-Offer-Text>");
        EXPECT_EQ(content->m_valueParent->ActiveSelf(), value > 0);
        if (value > 0) {
            EXPECT_EQ(content->m_valueLabel->Text(), "x3");
        }
        EXPECT_EQ(content->CurrentLayout(), std::optional<size_t>(0));
        EXPECT_FALSE(content->m_layouts[1].Container->ActiveSelf());
    }
    EXPECT_EQ(iconTypes.back(), RewardContainerType::WithArtSidewaysAndSideNumber);
}

// Three rewards do not fit two positions, so the layout with four is used and its last position
// hidden. The gems go out first but have no icon, so positions in the hand-out are one ahead of
// positions in the icon list.
TEST_F(FeatureOfferContentTest, ABoughtOffersPanelHandsOutGemsFirstAndLightsTheIconOfEachVisualisedReward) {
    rewards = {std::make_shared<PlainReward>(RewardType::Feathers, 3),
               std::make_shared<PlainReward>(RewardType::Food, 2),
               std::make_shared<PlainReward>(RewardType::BlackPearl, 1)};
    // A copy, so the gems and loyalty points set below stay out of the template that the offer is
    // made from.
    Offers::OfferProduct product = offerTemplate->OfferProduct;
    product.PrimaryGemAmount = 50;
    product.LoyaltyPoints = 7;
    product.RewardsData.resize(3);
    Deliver("r1", "pack.999");
    auto* panel = Engine::GameObject::Create("Reward")->AddComponent<Offers::GUIFeatureOfferContentReward>();
    panel->SetServices(services);
    panel->m_layouts = {Layout(2), Layout(4)};
    bool done = false;
    std::vector<bool> firstIconActive;
    rewardSystem->afterVisualize = [&](int32_t index) {
        // Index 0 is the gems, so index 1 is the first icon's reward. By then that icon's object
        // is inactive and the next one is still active, which shows that icons change one at a
        // time as rewards are shown.
        if (index == 1) firstIconActive = {panel->Icons()[0]->ActiveSelf(), panel->Icons()[1]->ActiveSelf()};
    };
    panel->Init(offers.Make<Offers::Offer>(offerTemplate), product, 0, [&] { done = true; });
    ASSERT_EQ(panel->Icons().size(), 3u);
    EXPECT_FALSE(panel->m_layouts[1].Positions[3]->GameObject()->ActiveSelf()) << "the spare position is hidden";
    // Init has asked for its opening wait of 2.5 seconds and nothing is handed out yet.
    EXPECT_EQ(delays, std::vector<float>{2.5f});

    Elapse();
    ASSERT_EQ(rewardSystem->handouts.size(), 1u);
    const auto& handed = rewardSystem->handouts[0].rewards;
    ASSERT_EQ(handed.size(), 4u);
    EXPECT_EQ(handed[0]->RewardType(), RewardType::HardCurrency);
    EXPECT_EQ(handed[0]->Amount(), 50);
    EXPECT_EQ(firstIconActive, (std::vector<bool>{false, true})) << "the second reward shown is the first icon's";
    EXPECT_EQ(loyalty, std::vector<int32_t>{7});
    // The hand-out and the loyalty popup are over, but the panel has asked for another wait, so
    // the closing callback comes only with the second Elapse.
    EXPECT_FALSE(done);
    Elapse();
    EXPECT_TRUE(done);
}

TEST_F(FeatureOfferContentTest, RewardsAreHandedOutEvenWithoutALayoutAndNoRewardsCloseAfterASecond) {
    // Five rewards against layouts of two and three positions, so no layout can be chosen and no
    // icons are made.
    rewards.assign(5, std::make_shared<PlainReward>(RewardType::Feathers, 1));
    Offers::OfferProduct product = offerTemplate->OfferProduct;
    // With no gems the hand-out must hold exactly the five rewards, and with no loyalty points no
    // popup may open.
    product.PrimaryGemAmount = 0;
    product.LoyaltyPoints = 0;
    Deliver("r1", "pack.999");
    auto* panel = Engine::GameObject::Create("Reward")->AddComponent<Offers::GUIFeatureOfferContentReward>();
    panel->SetServices(services);
    panel->m_layouts = {Layout(2), Layout(3)};
    panel->Init(offers.Make<Offers::Offer>(offerTemplate), product, 0, {});
    EXPECT_EQ(panel->CurrentLayout(), std::nullopt);
    EXPECT_TRUE(panel->Icons().empty());
    Elapse();
    ASSERT_EQ(rewardSystem->handouts.size(), 1u);
    EXPECT_EQ(rewardSystem->handouts[0].rewards.size(), 5u) << "the icons are only visual";
    EXPECT_TRUE(loyalty.empty());

    rewards.clear();
    // The first panel's waits are recorded here too, so they are cleared to let the check below
    // see the empty panel alone.
    delays.clear();
    // A new unpresented record, so the missing hand-out below comes from the empty reward list and
    // not from a missing delivery.
    Deliver("r2", "pack.999");
    bool done = false;
    auto* empty = Engine::GameObject::Create("Empty")->AddComponent<Offers::GUIFeatureOfferContentReward>();
    empty->SetServices(services);
    empty->Init(offers.Make<Offers::Offer>(offerTemplate), product, 0, [&] { done = true; });
    EXPECT_EQ(delays, std::vector<float>{1.0f});
    Elapse();
    EXPECT_TRUE(done);
    EXPECT_EQ(rewardSystem->handouts.size(), 1u) << "nothing more handed out";
}

// Gems of 10 lead, then the features follow from the second to the last, and the first feature
// ends the list: features 1, 2, 3 become 10, 2, 3, 1. The product is given no store id and no
// delivery is recorded, yet its rewards go out; the next test shows that a set product with a
// store id does need a record.
TEST_F(FeatureOfferContentTest, ASetProductHandsOutGemsThenTheSecondToTheLastFeatureThenTheFirst) {
    Offers::OfferProduct product;
    product.Id = "p";
    product.PrimaryGemAmount = 10;
    for (int32_t amount : {1, 2, 3}) {
        Offers::OfferFeature feature;
        feature.FeatureBonus = RewardType::HardCurrency;
        feature.Amount = amount;
        product.FeaturesGranted.push_back(feature);
    }
    auto set = offers.Make<Offers::OfferSet>(Offers::Tests::SetTemplate("s1", {product}));
    auto* panel = Engine::GameObject::Create("Set")->AddComponent<Offers::GUIFeatureOfferSetContentReward>();
    panel->SetServices(services);
    int gemsActions = 0;
    std::vector<int32_t> visualised;
    bool done = false;
    panel->Init(
        product, set, RewardSource::OfferSet, nullptr, [&] { ++gemsActions; },
        [&](int32_t index) { visualised.push_back(index); }, [&] { done = true; });
    Elapse();
    ASSERT_EQ(rewardSystem->handouts.size(), 1u);
    std::vector<int32_t> amounts;
    for (const auto& reward : rewardSystem->handouts[0].rewards) amounts.push_back(reward->Amount());
    EXPECT_EQ(amounts, (std::vector<int32_t>{10, 2, 3, 1}));
    EXPECT_EQ(gemsActions, 1);
    EXPECT_EQ(visualised, (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_TRUE(loyalty.empty()) << "no loyalty points, no popup";
    Elapse();
    EXPECT_TRUE(done);
}

TEST_F(FeatureOfferContentTest, AStoreProductIsHandedOutOnlyAgainstAnUnpresentedDeliveryRecord) {
    rewards = {std::make_shared<PlainReward>(RewardType::Feathers, 3)};
    Offers::OfferProduct product = offerTemplate->OfferProduct;
    product.PrimaryGemAmount = 50;
    product.LoyaltyPoints = 0;
    auto offer = offers.Make<Offers::Offer>(offerTemplate);
    // Makes a new panel for the same offer and product each time, so only the ledger can remember
    // an earlier hand-out. The first Elapse ends the opening wait and the second the closing one.
    auto handOut = [&] {
        auto* panel = Engine::GameObject::Create("Reward")->AddComponent<Offers::GUIFeatureOfferContentReward>();
        panel->SetServices(services);
        bool done = false;
        panel->Init(offer, product, 0, [&done] { done = true; });
        Elapse();
        Elapse();
        EXPECT_TRUE(done) << "the panel finishes either way";
    };

    Deliver("r1", "pack.999");
    handOut();
    ASSERT_EQ(rewardSystem->handouts.size(), 1u);
    EXPECT_EQ(rewardSystem->handouts[0].rewards.size(), 2u) << "gems and the offer's reward";
    // The hand-out marks the record, and this mark is what stops the next panel.
    EXPECT_TRUE(ledger->Find("r1")->Presented);

    handOut();
    EXPECT_EQ(rewardSystem->handouts.size(), 1u) << "the same purchase is not handed out again";

    // A record that holds contents hands out those (the delivery granted them), not the panel's.
    Deliver("r2", "pack.999", Configuration::ProductDisplayGroup::Shop, 30, 2);
    // The record holds 30 gems and two reward records, so three rewards go out. The panel's own
    // contents would have been 50 gems and one reward.
    handOut();
    ASSERT_EQ(rewardSystem->handouts.size(), 2u);
    const auto& handed = rewardSystem->handouts[1].rewards;
    ASSERT_EQ(handed.size(), 3u);
    EXPECT_EQ(handed[0]->RewardType(), RewardType::HardCurrency);
    EXPECT_EQ(handed[0]->Amount(), 30);
    EXPECT_EQ(handed[1]->RewardType(), RewardType::BlackPearl);

    // A set product sold in the store is checked the same way.
    Offers::OfferProduct setProduct;
    setProduct.Id = "p";
    setProduct.ProductId = "pack.2999";
    setProduct.PrimaryGemAmount = 10;
    auto set = offers.Make<Offers::OfferSet>(Offers::Tests::SetTemplate("s1", {setProduct}));
    auto* setPanel = Engine::GameObject::Create("Set")->AddComponent<Offers::GUIFeatureOfferSetContentReward>();
    setPanel->SetServices(services);
    // The callbacks are left empty, so the panel also has to run when nobody listens.
    setPanel->Init(setProduct, set, RewardSource::OfferSet, nullptr, {}, {}, {});
    Elapse();
    EXPECT_EQ(rewardSystem->handouts.size(), 2u) << "no record of pack.2999, nothing handed out";
    Elapse();
}

// The pattern "{0} frame" is filled with another localized text, CardLevel3 for gold or CardLevel2
// for silver, giving "Gold frame" or "Silver frame".
TEST_F(FeatureOfferContentTest, TheFrameTextNamesTheGoldOrSilverFrameWhenItIsCreated) {
    auto localization = std::make_shared<StoreTesting::BracketLocalization>();
    localization->texts = {
        {"Early-Bird-Offer-Popup-Reward7", "{0} frame"}, {"CardLevel3", "Gold"}, {"CardLevel2", "Silver"}};
    ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::SetService(localization);
    for (const bool gold : {true, false}) {
        Engine::GameObject* object = Engine::GameObject::Create("Frame");
        // Kept inactive while the label and the flag are set, because the component writes its
        // text when the object is activated. On an active object that could happen before either
        // field has its value.
        object->SetActive(false);
        auto* text = object->AddComponent<Offers::GUIFrameText>();
        text->m_frameLabel = object->AddComponent<Engine::Widgets::Label>();
        text->m_isGoldFrame = gold;
        object->SetActive(true);
        EXPECT_EQ(text->m_frameLabel->Text(), gold ? "Gold frame" : "Silver frame");
    }
    ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::SetService(nullptr);
}

}  // namespace
