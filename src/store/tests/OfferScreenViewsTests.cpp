/*
 * Runs the actual offer screen views on a simulated engine, with rewards, loyalty popup,
 * localization and waits replaced by functions the fixture supplies. MakeView puts a view on a
 * bare game object and creates its offer; a test adds the widgets it needs, calls InitOffer or
 * InitRewardFlow for the mode, then shows the view. Elapse ends the current waits and runs frames,
 * which moves the reward mode on by one step at a time. Results are read from recorded events, the
 * recording reward system and the purchase ledger, which is a real one over data in memory. The
 * last test builds a view through the screen factory instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "backend/partners/ports/MilestoneEvents.h"
#include "backend/tests/EventBusTestSupport.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/time/MockServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "engine/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/Texture2D.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Texture.h"
#include "game/deck/rulebreaking/RuleBreakingBirds.h"
#include "player/sections/store/billing/DelayedPurchasePersistentData.h"
#include "player/sections/store/billing/config/PaymentConfiguration.h"
#include "player/sections/store/offers/tests/OfferFakes.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "store/billing/PurchaseFlow.h"
#include "store/billing/PurchaseLedger.h"
#include "store/offers/OfferController.h"
#include "store/offers/OfferEvents.h"
#include "store/offers/screens/OfferScreenViews.h"
#include "store/offers/screens/OfferWidgets.h"
#include "rewards/screens/RewardContainer.h"
#include "store/ports/profile/StartScreenFlock.h"
#include "store/tests/StoreScreenFakes.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/GUIPopup.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"

namespace {

using namespace Brask::Tezra;
using Core::BillingSystem::DelayedPurchase::PurchaseLedger;
using Offers::OfferScreenMode;
using Rewards::RewardModels::RewardType;
using StoreTesting::PlainReward;

// Keeps the ledger's data in memory and returns the same object each time, so what the ledger
// writes is there at its next read.
class OfferScreenViewsTestsLedgerSection final
    : public Commons::Persistence::IPersistentDataProvider<Store::Billing::DelayedPurchasePersistentData> {
public:
    std::shared_ptr<Store::Billing::DelayedPurchasePersistentData> Value() const override { return data; }
    std::shared_ptr<Store::Billing::DelayedPurchasePersistentData> data =
        std::make_shared<Store::Billing::DelayedPurchasePersistentData>();
};

// A product with a fixed price, where only the id and the gems matter to the tests. An empty id
// goes with a free offer.
std::shared_ptr<Store::PaymentProduct> OfferScreenViewsTestsProduct(std::string id, int32_t gems) {
    Payment::InAppPurchaseProduct::Product info;
    info.ProductId = std::move(id);
    info.Price = "$9.99";
    auto made = std::make_shared<Store::PaymentProduct>(std::make_shared<Configuration::ProductMetaData>(), info);
    made->Gems = gems;
    return made;
}

// Answers the presenter without recording anything, for the factory test, which needs a presenter
// but checks only the view. Its waits are over at once, so it does not suit a presenter that
// polls: there would be no pause between two looks.
class QuietSurroundings final : public Offers::IOfferScreenSurroundings {
public:
    void SayAdvisor(const std::string&, std::optional<float>) override {}
    void HideAdvisor() override {}
    void RequestGemsBar(Engine::GameObject*) override {}
    void ReleaseGemsBar(Engine::GameObject*) override {}
    void RequestFoodBar(Engine::GameObject*) override {}
    void ReleaseFoodBar(Engine::GameObject*) override {}
    bool IsFoodOffer(const Offers::Offer&) override { return false; }
    bool HasOnlineProfile() override { return true; }
    void SetHatchlingFoodVisualUpdates(bool) override {}
    void AddFreeOfferGems(int32_t) override {}
    Runtime::Task<void> Delay(float, Runtime::CancellationToken) override { return Runtime::CompletedTask(); }
};

// The views over a recording game: rewards, loyalty popup and waits the test ends by hand.
class OfferScreenViewsTest : public EngineTests::EngineTest {
protected:
    OfferScreenViewsTest() {
        Engine::PlayerPrefs::DeleteAll();
        ::ServiceLocator<Brask::Tezra::UI::UICoordinator>::SetService(coordinator);
        offerTemplate = Offers::Tests::SingleTemplate("o1", "pack.999");
        offerTemplate->OfferProduct.PrimaryGemAmount = 120;
        offerTemplate->OfferProduct.LoyaltyPoints = 15;
        offerTemplate->Duration = 60;
        services.Events = events;
        services.RewardSystem = rewardSystem;
        services.Ledger = ledger;
        // Reads offerRewards at the time of the call, so a test can fill the list after the
        // fixture is built. The offer and the product passed in do not change the answer.
        services.CreateRewards = [this](const Offers::Offer&, const Store::PaymentProduct*) { return offerRewards; };
        // Makes one reward of a single feather for each record and ignores what the record says.
        // The number of rewards therefore tells how many records came in.
        services.CreateRewardsFromData = [](const std::vector<Configuration::RewardDictionary>& records) {
            Rewards::RewardList made;
            for (size_t i = 0; i < records.size(); ++i)
                made.push_back(std::make_shared<PlainReward>(RewardType::Feathers, 1));
            return made;
        };
        // The brackets show that a text went through localization: "Template-Offer-Title" comes
        // out as "<Template-Offer-Title>", while a raw key would have none.
        services.Localize = [](const std::string& key) { return "<" + key + ">"; };
        // Joins key and number, so one string shows both which text was chosen and which value was
        // put into it, as in "key:24".
        services.Format = [](const std::string& key, int32_t value) { return key + ":" + std::to_string(value); };
        // The popup counts as closed the moment it is shown, so the view goes straight on to its
        // next wait.
        services.ShowLoyaltyPopup = [this](int32_t points) {
            loyaltyShown.push_back(points);
            return Runtime::CompletedTask();
        };
        services.LoyaltyPointsDisabled = [this] { return loyaltyDisabled; };
        // Notes the duration and hands out a wait that only Elapse ends. The token is ignored, so
        // cancelling does not complete a wait here.
        services.Delay = [this](float seconds, Runtime::CancellationToken) {
            delays.push_back(seconds);
            waits.emplace_back();
            return waits.back().Task();
        };
        // Gives the ledger a fixed present, so nothing in these tests depends on when they run.
        clock->SetNow(Runtime::DateTime(2026, 3, 1, 12, 0, 0, Runtime::DateTimeKind::Utc));
    }
    ~OfferScreenViewsTest() override {
        ::ServiceLocator<Brask::Tezra::UI::UICoordinator>::SetService(nullptr);
        Engine::PlayerPrefs::DeleteAll();
    }

    // Makes a view with nothing but a header label; a test attaches the other widgets before it
    // calls an init method. The mode only sets a flag in the init context, so the test still has
    // to pick the matching InitOffer or InitRewardFlow. Services and template are used here, which
    // means changes to them belong before this call.
    template <class T>
    T* MakeView(OfferScreenMode mode) {
        Engine::GameObject* root = Engine::GameObject::Create("View");
        T* view = root->AddComponent<T>();
        Engine::GameObject* header = Engine::GameObject::Create("Header");
        header->Transform()->SetParent(root->Transform());
        view->m_headerLabel = header->AddComponent<Engine::Widgets::Label>();
        view->Init(std::make_shared<Brask::Tezra::UI::GUIFullscreenPopup::InitContextBase>(
                       layer, mode == OfferScreenMode::GiveRewards, true),
                   *stack);
        view->SetServices(services);
        offer = offers.Make<Offers::Offer>(offerTemplate);
        return view;
    }
    // Ends the waits started so far, then lets the frames run.
    void Elapse() {
        // The view's next step can ask for a new wait while this loop runs. That one lands in the
        // emptied list and is left for the following call, so the 2.5 s and the 1 s step of the
        // reward mode take two calls.
        auto current = std::move(waits);
        waits.clear();
        for (auto& wait : current) wait.TrySetResult();
        // Gives the view's tasks some frames to continue after their wait, so that the results are
        // in place when the call returns.
        loop.RunFrames(5, kFrame);
    }
    // Returns a copy of what was recorded so far, so a list fetched earlier does not grow with
    // later events. A type without a recorder falls into the last branch and does not compile,
    // because the list there holds another type.
    template <class T>
    std::vector<T> Sent() {
        if constexpr (std::is_same_v<T, Offers::OfferWasShownEventArgs>) return *shownEvents;
        else if constexpr (std::is_same_v<T, Shop::ShopScreenLifecycleEventArgs>) return *lifecycleEvents;
        else if constexpr (std::is_same_v<T, Payment::GUIShoppingScreenEventArgs>) return *shoppingEvents;
        else return *closedEvents;
    }

    // The order of these members matters, since later ones are built from earlier ones: the stack
    // needs the coordinator, the recorders need events, and the ledger needs section and clock.
    Offers::Tests::OfferServices offers;
    std::shared_ptr<Brask::Tezra::UI::UICoordinator> coordinator = std::make_shared<Brask::Tezra::UI::UICoordinator>();
    std::shared_ptr<Brask::Tezra::UI::FullScreenPopupStack> stack =
        std::make_shared<Brask::Tezra::UI::FullScreenPopupStack>([]() -> Engine::Transform* { return nullptr; },
                                                                 coordinator);
    std::shared_ptr<Brask::Tezra::UI::UIInteractionLayer> layer =
        std::make_shared<Brask::Tezra::UI::UIInteractionLayer>("Offer");
    std::shared_ptr<BackendTests::TestEventManager> events = std::make_shared<BackendTests::TestEventManager>();
    // Recording begins with the fixture, before any view exists, so an empty list means that the
    // event was never sent.
    std::shared_ptr<std::vector<Offers::OfferWasShownEventArgs>> shownEvents =
        events->Record<Offers::OfferWasShownEventArgs>();
    std::shared_ptr<std::vector<Shop::ShopScreenLifecycleEventArgs>> lifecycleEvents =
        events->Record<Shop::ShopScreenLifecycleEventArgs>();
    std::shared_ptr<std::vector<Payment::GUIShoppingScreenEventArgs>> shoppingEvents =
        events->Record<Payment::GUIShoppingScreenEventArgs>();
    std::shared_ptr<std::vector<Brask::Tezra::UI::PopupClosedEvent>> closedEvents =
        events->Record<Brask::Tezra::UI::PopupClosedEvent>();
    std::shared_ptr<StoreTesting::RecordingRewardSystem> rewardSystem =
        std::make_shared<StoreTesting::RecordingRewardSystem>();
    std::shared_ptr<OfferScreenViewsTestsLedgerSection> section =
        std::make_shared<OfferScreenViewsTestsLedgerSection>();
    std::shared_ptr<Commons::ServerTime::MockServerTime> clock =
        std::make_shared<Commons::ServerTime::MockServerTime>(0);
    std::shared_ptr<PurchaseLedger> ledger = std::make_shared<PurchaseLedger>(section, clock);
    // Handed to the view in MakeView. A test that replaces one of the functions does so before
    // making the view.
    Offers::OfferScreenViewServices services;
    std::shared_ptr<Offers::OfferTemplate> offerTemplate;
    std::shared_ptr<Offers::Offer> offer;
    Rewards::RewardList offerRewards;
    std::vector<int32_t> loyaltyShown;
    // Asked through a function, so setting it in a test is enough to turn the loyalty popup off,
    // even with 15 points in the template.
    bool loyaltyDisabled = false;
    std::vector<float> delays;
    std::vector<Runtime::TaskCompletionSource<void>> waits;
};

TEST_F(OfferScreenViewsTest, ShowingAnOfferTitlesItReportsItAndSendsItsClosingOnEveryHide) {
    // Without a title of its own the offer falls back to the general offer title, which the header
    // check below expects.
    offerTemplate->OfferTitleLocalization.clear();
    // The value is cut to a whole number, not rounded: 2.9 must show as "2x", where rounding would
    // give 3x.
    offerTemplate->OfferValue = 2.9f;
    auto* view = MakeView<Offers::OfferScreenView>(OfferScreenMode::ShowOffer);
    Engine::GameObject* item = Engine::GameObject::Create("Item");
    view->m_offerShopItemView = item->AddComponent<Offers::OfferShopItemView>();
    view->m_offerShopItemView->m_discountLabel = item->AddComponent<Engine::Widgets::Label>();
    // Switched off first, so that finding it on afterwards shows InitOffer did it.
    view->SetInteractionAllowed(false);

    view->InitOffer(offer, OfferScreenViewsTestsProduct("pack.999", 70), false, {},
                    Shop::IAPScreenEntryPointType::SpecialOfferButtonStartScreen, "origin-a");

    EXPECT_EQ(view->m_headerLabel->Text(), "<Template-Offer-Title>");
    EXPECT_NE(view->m_offerShopItemView->m_discountLabel->Text().find("2x"), std::string::npos)
        << view->m_offerShopItemView->m_discountLabel->Text();
    EXPECT_TRUE(view->InteractionAllowed());
    ASSERT_EQ(Sent<Offers::OfferWasShownEventArgs>().size(), 1u);
    EXPECT_EQ(Sent<Offers::OfferWasShownEventArgs>()[0].OfferId, "o1");
    ASSERT_EQ(Sent<Shop::ShopScreenLifecycleEventArgs>().size(), 1u);
    // The shop event carries the offer id as its context, and Exiting is false because this is the
    // opening half of the pair.
    EXPECT_EQ(Sent<Shop::ShopScreenLifecycleEventArgs>()[0].Context, "o1");
    EXPECT_FALSE(Sent<Shop::ShopScreenLifecycleEventArgs>()[0].Exiting);
    ASSERT_EQ(Sent<Payment::GUIShoppingScreenEventArgs>().size(), 1u);
    EXPECT_TRUE(Sent<Payment::GUIShoppingScreenEventArgs>()[0].Enabled);

    // The offer is set up once but shown and hidden twice. Each hide has to send its own closing
    // event, so the sending cannot be used up by the first one.
    Runtime::Task<void> shown = view->ShowAsync(true);
    loop.RunFrames(5, kFrame);
    view->Hide();
    Runtime::Task<void> again = view->ShowAsync(false);
    loop.RunFrames(5, kFrame);
    view->Hide();
    const auto closed = Sent<Brask::Tezra::UI::PopupClosedEvent>();
    ASSERT_EQ(closed.size(), 2u);
    // The popup id is the name of the entry point passed to InitOffer, the state is the offer id
    // and the origin is the string the opener gave.
    EXPECT_EQ(closed[0].AnalyticsPopupId, "SpecialOfferButtonStartScreen");
    EXPECT_EQ(closed[0].AnalyticsPopupState, "o1");
    EXPECT_EQ(closed[0].AnalyticsOrigin, "origin-a");
}

TEST_F(OfferScreenViewsTest, AFreeOffersRewardModeHandsOutItsRewardsWithoutItsGemsThenLoyaltyAndCloses) {
    // An empty product id makes the offer free. Its gems were already granted by the claim, so the
    // reward mode must not hand them out again.
    offerTemplate->OfferProduct.ProductId.clear();
    offerRewards = {std::make_shared<PlainReward>(RewardType::Feathers, 3)};
    auto* view = MakeView<Offers::OfferScreenView>(OfferScreenMode::GiveRewards);
    Engine::GameObject* grid = Engine::GameObject::Create("Grid");
    view->m_itemGrid = grid->AddComponent<Offers::OfferItemGrid>();
    int closes = 0;
    auto closing = view->OnClose().Subscribe([&] { ++closes; });
    view->InitRewardFlow(offer, OfferScreenViewsTestsProduct("", 120), Shop::IAPScreenEntryPointType::SpecialOffer);
    // A cell of the grid (the test's rewards have no art to build one from).
    view->m_itemGrid->RewardContainers().push_back(
        Engine::GameObject::Create("Cell")->AddComponent<Rewards::Screens::RewardContainer>());
    EXPECT_EQ(view->m_headerLabel->Text(), "<Promotion-Package-Title>");
    EXPECT_TRUE(Sent<Offers::OfferWasShownEventArgs>().empty()) << "the reward mode reports nothing";
    // The view is expected to destroy itself. This reference turns false when that happens, which
    // the plain view pointer could not tell.
    Engine::Ref<Offers::OfferScreenView> held(view);

    Runtime::Task<void> shown = view->ShowAsync(false);
    loop.RunFrames(3, kFrame);
    // With a reward container to show, the view first waits 2.5 s, and nothing is handed out
    // before that wait is over.
    EXPECT_EQ(delays, std::vector<float>{2.5f});
    EXPECT_TRUE(rewardSystem->handouts.empty());
    Elapse();
    ASSERT_EQ(rewardSystem->handouts.size(), 1u);
    // The list equals the offer's own rewards, so the product's 120 gems did not get into it.
    EXPECT_EQ(rewardSystem->handouts[0].rewards, offerRewards) << "the claim added the gems; they are only shown";
    EXPECT_EQ(rewardSystem->handouts[0].source, Rewards::RewardModels::RewardSource::FeatureOffer);
    // The popup follows the handout in the same step, with the template's 15 points, while the
    // view is still open.
    EXPECT_EQ(loyaltyShown, std::vector<int32_t>{15});
    EXPECT_EQ(closes, 0);
    Elapse();
    // A last second passes after the popup before the view closes.
    EXPECT_EQ(delays, (std::vector<float>{2.5f, 1.0f}));
    EXPECT_EQ(closes, 1);
    // Leaves time for the closing to run to its end, after which the object is gone.
    loop.RunFrames(20, kFrame);
    EXPECT_FALSE(held) << "the view closed itself";
    EXPECT_TRUE(Sent<Payment::GUIShoppingScreenEventArgs>().empty()) << "no shop-closing sound in the reward mode";
}

TEST_F(OfferScreenViewsTest, ABoughtOffersRewardModePresentsTheLedgersDeliveryOnce) {
    // The delivery has to be in the ledger before the reward mode starts, since the view looks
    // there for what the purchase brought. It is found by the product id and marked by the
    // receipt.
    Store::Billing::DeliveredPurchase delivery;
    delivery.ReceiptId = "r1";
    delivery.ProductId = "pack.999";
    delivery.Gems = 120;
    delivery.RewardsData = {Configuration::RewardDictionary{}};
    ASSERT_TRUE(ledger->Record(delivery));
    // The factory goes into the process-wide locator and not into the fixture's services, so the
    // test takes it out again at its end.
    auto factory = std::make_shared<StoreTesting::PresetRewardFactory>();
    factory->buildFromData = true;
    ::ServiceLocator<Rewards::IRewardFactory>::SetService(factory);
    loyaltyDisabled = true;
    offerRewards = {std::make_shared<PlainReward>(RewardType::Feathers, 3)};
    auto* view = MakeView<Offers::OfferScreenView>(OfferScreenMode::GiveRewards);
    view->m_itemGrid = Engine::GameObject::Create("Grid")->AddComponent<Offers::OfferItemGrid>();
    view->InitRewardFlow(offer, OfferScreenViewsTestsProduct("pack.999", 120),
                         Shop::IAPScreenEntryPointType::SpecialOffer);
    view->m_itemGrid->RewardContainers().push_back(
        Engine::GameObject::Create("Cell")->AddComponent<Rewards::Screens::RewardContainer>());

    Runtime::Task<void> shown = view->ShowAsync(false);
    loop.RunFrames(3, kFrame);
    Elapse();
    ASSERT_EQ(rewardSystem->handouts.size(), 1u);
    const auto& handed = rewardSystem->handouts[0].rewards;
    // One reward for the delivery's 120 gems, placed first, and one for its single reward record.
    ASSERT_EQ(handed.size(), 2u);
    EXPECT_EQ(handed[0]->RewardType(), RewardType::HardCurrency);
    EXPECT_EQ(handed[0]->Amount(), 120);
    // The mark is set with the handout, before the view has closed. It is checked ahead of the
    // second Elapse for that reason.
    EXPECT_TRUE(ledger->Find("r1")->Presented);
    EXPECT_TRUE(loyaltyShown.empty()) << "loyalty is off";
    Elapse();
    // Nothing is left for this product, so opening the reward mode again would find no delivery to
    // present.
    EXPECT_FALSE(ledger->OldestUnpresented("pack.999"));
    ::ServiceLocator<Rewards::IRewardFactory>::SetService(nullptr);
}

// The payment controller records an offer product without contents, so the reward mode grants
// the offer's own rewards and gems, once for the receipt.
TEST_F(OfferScreenViewsTest, ABoughtOfferRecordedWithoutContentsHandsOutTheOffersRewardsOnce) {
    Store::Billing::DeliveredPurchase delivery;
    delivery.ReceiptId = "r1";
    delivery.ProductId = "pack.999";
    // The delivery names neither gems nor rewards, only that it belongs to an offer. What is
    // handed out has to come from the offer and its product.
    delivery.DisplayGroup = Configuration::ProductDisplayGroup::Offer;
    ASSERT_TRUE(ledger->Record(delivery));
    auto factory = std::make_shared<StoreTesting::PresetRewardFactory>();
    factory->buildFromData = true;
    ::ServiceLocator<Rewards::IRewardFactory>::SetService(factory);
    loyaltyDisabled = true;
    offerRewards = {std::make_shared<PlainReward>(RewardType::Feathers, 3)};
    auto* view = MakeView<Offers::OfferScreenView>(OfferScreenMode::GiveRewards);
    view->m_itemGrid = Engine::GameObject::Create("Grid")->AddComponent<Offers::OfferItemGrid>();
    view->InitRewardFlow(offer, OfferScreenViewsTestsProduct("pack.999", 120),
                         Shop::IAPScreenEntryPointType::SpecialOffer);
    view->m_itemGrid->RewardContainers().push_back(
        Engine::GameObject::Create("Cell")->AddComponent<Rewards::Screens::RewardContainer>());
    Runtime::Task<void> shown = view->ShowAsync(false);
    loop.RunFrames(3, kFrame);
    Elapse();
    ASSERT_EQ(rewardSystem->handouts.size(), 1u);
    const auto& handed = rewardSystem->handouts[0].rewards;
    ASSERT_EQ(handed.size(), 2u);
    EXPECT_EQ(handed[0]->RewardType(), RewardType::HardCurrency);
    // The delivery holds no gem amount, so these 120 are the product's.
    EXPECT_EQ(handed[0]->Amount(), 120);
    // Compares the pointer: this is the very reward the offer supplied, not one built from data.
    EXPECT_EQ(handed[1], offerRewards[0]);
    EXPECT_TRUE(ledger->Find("r1")->Presented) << "the receipt hands out nothing again";
    Elapse();
    ::ServiceLocator<Rewards::IRewardFactory>::SetService(nullptr);
}

TEST_F(OfferScreenViewsTest, WithoutLoyaltyPointsTheRewardModeShowsNoLoyaltyPopupAndClosesASecondAfterTheRewards) {
    offerTemplate->OfferProduct.ProductId.clear();
    // The loyalty switch stays on here, so it is the zero points alone that keep the popup away.
    offerTemplate->OfferProduct.LoyaltyPoints = 0;
    offerRewards = {std::make_shared<PlainReward>(RewardType::Feathers, 3)};
    auto* view = MakeView<Offers::OfferScreenView>(OfferScreenMode::GiveRewards);
    view->m_itemGrid = Engine::GameObject::Create("Grid")->AddComponent<Offers::OfferItemGrid>();
    int closes = 0;
    auto closing = view->OnClose().Subscribe([&] { ++closes; });
    view->InitRewardFlow(offer, OfferScreenViewsTestsProduct("", 0), Shop::IAPScreenEntryPointType::SpecialOffer);
    view->m_itemGrid->RewardContainers().push_back(
        Engine::GameObject::Create("Cell")->AddComponent<Rewards::Screens::RewardContainer>());
    Runtime::Task<void> shown = view->ShowAsync(false);
    loop.RunFrames(3, kFrame);
    Elapse();
    ASSERT_EQ(rewardSystem->handouts.size(), 1u);
    // The closing second is already asked for after the first Elapse, as no popup stands between
    // the handout and that wait.
    EXPECT_EQ(delays, (std::vector<float>{2.5f, 1.0f}));
    Elapse();
    EXPECT_TRUE(loyaltyShown.empty());
    EXPECT_EQ(closes, 1);
}

TEST_F(OfferScreenViewsTest, WithoutRewardContainersTheRewardModeClosesAfterASecond) {
    // No grid is attached and no delivery is recorded, so there is nothing to show and nothing to
    // hand out. The view skips the 2.5 s and waits just the one second, so that it does not stay
    // open.
    auto* view = MakeView<Offers::OfferScreenView>(OfferScreenMode::GiveRewards);
    int closes = 0;
    auto closing = view->OnClose().Subscribe([&] { ++closes; });
    view->InitRewardFlow(offer, OfferScreenViewsTestsProduct("pack.999", 0),
                         Shop::IAPScreenEntryPointType::SpecialOffer);
    Runtime::Task<void> shown = view->ShowAsync(false);
    loop.RunFrames(3, kFrame);
    EXPECT_EQ(delays, std::vector<float>{1.0f});
    Elapse();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(rewardSystem->handouts.empty());
}

// A bought offer whose rewards no container shows (an offer of gems alone, a template without a
// grid) still hands out its delivery, once, before the view closes.
TEST_F(OfferScreenViewsTest, WithoutRewardContainersABoughtOffersDeliveryIsStillHandedOutOnce) {
    Store::Billing::DeliveredPurchase delivery;
    delivery.ReceiptId = "r1";
    delivery.ProductId = "pack.999";
    delivery.DisplayGroup = Configuration::ProductDisplayGroup::Offer;
    // The record is what sets this case apart from the one above: with a delivery waiting, the
    // rewards must go out even though no container can show them.
    ASSERT_TRUE(ledger->Record(delivery));
    auto factory = std::make_shared<StoreTesting::PresetRewardFactory>();
    factory->buildFromData = true;
    ::ServiceLocator<Rewards::IRewardFactory>::SetService(factory);
    loyaltyDisabled = true;
    auto* view = MakeView<Offers::OfferScreenView>(OfferScreenMode::GiveRewards);
    int closes = 0;
    auto closing = view->OnClose().Subscribe([&] { ++closes; });
    // 150 differs from the template's 120, so the amount handed out below shows that the gems are
    // taken from the product.
    view->InitRewardFlow(offer, OfferScreenViewsTestsProduct("pack.999", 150),
                         Shop::IAPScreenEntryPointType::SpecialOffer);
    Runtime::Task<void> shown = view->ShowAsync(false);
    loop.RunFrames(3, kFrame);
    Elapse();
    ASSERT_EQ(rewardSystem->handouts.size(), 1u);
    const auto& handed = rewardSystem->handouts[0].rewards;
    ASSERT_FALSE(handed.empty());
    EXPECT_EQ(handed[0]->RewardType(), RewardType::HardCurrency);
    EXPECT_EQ(handed[0]->Amount(), 150);
    EXPECT_TRUE(ledger->Find("r1")->Presented);
    Elapse();
    EXPECT_EQ(closes, 1);
    // Checked again after the view has closed, because the closing step must not repeat the
    // handout.
    EXPECT_EQ(rewardSystem->handouts.size(), 1u) << "handed out once";
    ::ServiceLocator<Rewards::IRewardFactory>::SetService(nullptr);
}

TEST_F(OfferScreenViewsTest, ANoAdsOfferWithoutItsRewardLogsAndCloses) {
    // Feathers only, so the view finds no reward of the kind it is built to show.
    offerRewards = {std::make_shared<PlainReward>(RewardType::Feathers, 3)};
    auto* view = MakeView<Offers::NoAdsOfferView>(OfferScreenMode::ShowOffer);
    int closes = 0;
    auto closing = view->OnClose().Subscribe([&] { ++closes; });
    // Has to exist before InitOffer, which logs the error while it runs. The close is requested in
    // the same call, so no frames are needed before counting it.
    TestSupport::ExpectLoggedErrors expected("NoAdsOfferView: RewardType.NoAds not found in offer");
    view->InitOffer(offer, OfferScreenViewsTestsProduct("pack.999", 0), false, {},
                    Shop::IAPScreenEntryPointType::SpecialOffer, "");
    EXPECT_EQ(closes, 1);
}

TEST_F(OfferScreenViewsTest, TheDecorationKeepsTheTemplatesPictureForAMissingSideAndTheBackgroundFallsBack) {
    auto* view = MakeView<Offers::OfferScreenView>(OfferScreenMode::ShowOffer);
    // Makes a named child of the view. The parts start out active, so a part found inactive later
    // was switched off by the view.
    const auto part = [&](const char* name) {
        Engine::GameObject* made = Engine::GameObject::Create(name);
        made->Transform()->SetParent(view->Transform(), false);
        return made;
    };
    view->m_decoTextureLeft = part("Left")->AddComponent<Engine::Widgets::Texture>();
    view->m_decoTextureRight = part("Right")->AddComponent<Engine::Widgets::Texture>();
    view->m_decoLeftItemsContainer = part("Animated");
    view->m_defaultBackground = part("Background");
    view->m_defaultBackgroundPattern = part("Pattern");
    view->m_customBackground = part("Custom")->AddComponent<Engine::Widgets::Texture>();
    auto own = std::make_shared<Engine::Texture2D>(2, 2);
    // Gives the right side a picture before decorating. Without it there would be no difference
    // between keeping the template's picture and setting null.
    view->m_decoTextureRight->SetMainTexture(own);
    auto left = std::make_shared<Engine::Texture2D>(4, 4);

    // Null for the right side means that no texture was downloaded, so the picture there stays.
    // The false at the end hides the container of the animated items.
    view->SetDecoration(left, nullptr, false);
    EXPECT_EQ(view->m_decoTextureLeft->MainTexture(), left);
    EXPECT_EQ(view->m_decoTextureRight->MainTexture(), own) << "not downloaded: the template's own";
    EXPECT_FALSE(view->m_decoLeftItemsContainer->ActiveSelf());

    auto background = std::make_shared<Engine::Texture2D>(8, 8);
    // A custom background and the default one with its pattern exclude each other: showing one has
    // to hide the other two parts.
    view->SetCustomBackground(background);
    EXPECT_TRUE(view->m_customBackground->GameObject()->ActiveSelf());
    EXPECT_EQ(view->m_customBackground->MainTexture(), background);
    EXPECT_FALSE(view->m_defaultBackground->ActiveSelf());
    EXPECT_FALSE(view->m_defaultBackgroundPattern->ActiveSelf());
    // Null goes the whole way back. Had the view only ignored it, the custom picture would stay on
    // top after an offer without a background.
    view->SetCustomBackground(nullptr);
    EXPECT_FALSE(view->m_customBackground->GameObject()->ActiveSelf());
    EXPECT_TRUE(view->m_defaultBackground->ActiveSelf());
    EXPECT_TRUE(view->m_defaultBackgroundPattern->ActiveSelf());
}

TEST_F(OfferScreenViewsTest, ANoAdsOfferShowsItsRewardInTheAllAdsLayout) {
    // The NoAds reward comes second, so the view has to search by reward type. Taking the first
    // reward would put the feathers into the container.
    offerRewards = {std::make_shared<PlainReward>(RewardType::Feathers, 3),
                    std::make_shared<PlainReward>(RewardType::NoAds, 1)};
    auto* view = MakeView<Offers::NoAdsOfferView>(OfferScreenMode::ShowOffer);
    Engine::GameObject* layouts = Engine::GameObject::Create("Layouts");
    layouts->Transform()->SetParent(view->Transform(), false);
    auto* selector = layouts->AddComponent<Offers::NoAdsOfferLayoutSelector>();
    selector->m_rewardLayout = layouts->AddComponent<Brask::Tezra::UI::Components::LayoutSwitcher>();
    Engine::GameObject* container = Engine::GameObject::Create("Reward");
    container->Transform()->SetParent(view->Transform(), false);
    view->m_rewardContainer = container->AddComponent<Rewards::Screens::RewardContainer>();
    view->InitOffer(offer, OfferScreenViewsTestsProduct("pack.999", 0), false, {},
                    Shop::IAPScreenEntryPointType::SpecialOffer, "");
    // The view reaches the selector through its own children, as the test never hands it over. The
    // layout is chosen during InitOffer, without any frame.
    EXPECT_EQ(selector->m_rewardLayout->ActiveLayout(), "AllAds");
    EXPECT_EQ(view->m_rewardContainer->Reward(), offerRewards[1]);
}

// Writes each call down in order, so a case can demand one certain call or, with an empty list,
// none.
class RecordingFlock final : public Offers::IStartScreenFlock {
public:
    void ShowDeckPopup() override { calls.push_back("deck"); }
    void RecreateCards() override { calls.push_back("recreate"); }
    std::vector<std::string> calls;
};

TEST_F(OfferScreenViewsTest, AfterARuleBreakingHandoutTheFlockOpensTheDeckForABirdOutsideItElseRebuildsItsCards) {
    // One combination of mode, flock and unselected cards, with the calls it must lead to. The
    // bird in the offer is "chuck": if it is among the unselected cards the deck opens, and if
    // only "blue" is, the cards are rebuilt. Without a flock, or when the offer is merely shown,
    // nothing is called.
    struct Case {
        OfferScreenMode mode;
        bool flockInScene;
        std::vector<std::string> unselected;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {OfferScreenMode::GiveRewards, true, {"blue", "chuck"}, {"deck"}},
        {OfferScreenMode::GiveRewards, true, {"blue"}, {"recreate"}},
        {OfferScreenMode::GiveRewards, false, {"chuck"}, {}},
        {OfferScreenMode::ShowOffer, true, {"chuck"}, {}},
    };
    for (const Case& c : cases) {
        auto flock = std::make_shared<RecordingFlock>();
        // Set for each case before MakeView, which hands the services to the view. A null flock
        // plays a scene that has none.
        services.StartScreenFlock = [&]() -> std::shared_ptr<Offers::IStartScreenFlock> {
            return c.flockInScene ? flock : nullptr;
        };
        services.UnselectedDeckCardIds = [&] { return c.unselected; };
        // The bird stands behind an ordinary reward, so the view has to look through the list to
        // find it.
        offerRewards = {
            std::make_shared<PlainReward>(RewardType::Feathers, 3),
            std::make_shared<Cards::RuleBreaking::RuleBreakingBirdReward>("chuck", "Chuck", 24, nullptr, nullptr)};
        auto* view = MakeView<Offers::RuleBreakingOffer>(c.mode);
        if (c.mode == OfferScreenMode::GiveRewards)
            view->InitRewardFlow(offer, OfferScreenViewsTestsProduct("pack.999", 0),
                                 Shop::IAPScreenEntryPointType::SpecialOffer);
        else
            view->InitOffer(offer, OfferScreenViewsTestsProduct("pack.999", 0), false, {},
                            Shop::IAPScreenEntryPointType::SpecialOffer, "");
        // The flock is told when the view goes away, not when the rewards are set up, so the calls
        // are checked only after this.
        view->TearDown();
        EXPECT_EQ(flock->calls, c.expected) << "unselected " << c.unselected.size() << ", flock " << c.flockInScene;
    }
}

// The test's Format returns key and number joined, so each line checks both the choice of text and
// the value: 1 takes the singular key and 24 the general one.
TEST_F(OfferScreenViewsTest, RuleBreakingDurationsUseTheSingularForOneHour) {
    auto* view = MakeView<Offers::RuleBreakingOffer>(OfferScreenMode::ShowOffer);
    EXPECT_EQ(view->DurationText(1), "Rulebreaking-Offer-Time-Based-Bird-Time-Singular:1");
    EXPECT_EQ(view->DurationText(24), "Rulebreaking-Offer-Time-Based-Bird-Time:24");
}

TEST_F(OfferScreenViewsTest, TheFactoryMakesTheChosenViewHiddenAndHandsItItsPresenter) {
    // What the factory asked for in one MakeView call, kept because the view itself is made by the
    // test.
    struct Made {
        Offers::OfferScreenViewKind kind;
        bool hideBackButton;
    };
    std::vector<Made> made;
    std::vector<Offers::OfferScreenViewBase*> views;
    auto payments = std::make_shared<
        Commons::Configuration::Testing::FakeConfigurationDataProvider<Payment::PaymentConfiguration>>();
    auto controller = std::make_shared<Offers::OfferController>(
        Offers::OfferController::Services{nullptr, offers.storage, offers.configuration, offers.time, payments, nullptr,
                                          offers.data, nullptr, nullptr, nullptr, nullptr, nullptr});
    Offers::OfferScreenFactory::Services factoryServices;
    factoryServices.Presenter.Controller = controller;
    factoryServices.Presenter.Payments = std::make_shared<StoreTesting::NoStore>();
    factoryServices.Presenter.Surroundings = std::make_shared<QuietSurroundings>();
    factoryServices.Presenter.Events = events;
    factoryServices.Views = services;
    // Takes over the building of the view only. Choosing the kind, filling the context and setting
    // the view up remain the factory's work, and that is what is tested.
    factoryServices.MakeView = [&](Offers::OfferScreenViewKind kind,
                                   const Brask::Tezra::UI::GUIFullscreenPopup::InitContextBase& context) {
        made.push_back({kind, context.HideBackButton});
        Engine::GameObject* root = Engine::GameObject::Create("View");
        // The cast gives both branches the base pointer as their common type, since the two view
        // classes are different.
        Offers::OfferScreenViewBase* view =
            kind == Offers::OfferScreenViewKind::NoAdsOfferView
                ? static_cast<Offers::OfferScreenViewBase*>(root->AddComponent<Offers::NoAdsOfferView>())
                : root->AddComponent<Offers::KeyOfferScreenView>();
        views.push_back(view);
        return view;
    };
    Offers::OfferScreenFactory factory(factoryServices);
    // Any art id would do here, because a key reward is looked at before the art.
    offerTemplate->KeyRewardType = "Feathers";
    offer = offers.Make<Offers::Offer>(offerTemplate);

    auto presenter = factory.CreateOfferScreen(OfferScreenMode::GiveRewards, offer, layer,
                                               Shop::IAPScreenEntryPointType::SpecialOffer, "", {});
    ASSERT_NE(presenter, nullptr);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].kind, Offers::OfferScreenViewKind::KeyOfferScreenView);
    EXPECT_TRUE(made[0].hideBackButton) << "the reward mode has no back button";
    // The mode given to CreateOfferScreen has to reach the view too, not just the presenter.
    EXPECT_EQ(views[0]->Mode(), OfferScreenMode::GiveRewards);
    // Creating a screen does not show it: the view stays closed after the factory returns, and
    // opening it is a separate step.
    EXPECT_FALSE(views[0]->IsOpen()) << "made hidden";
}

}  // namespace
