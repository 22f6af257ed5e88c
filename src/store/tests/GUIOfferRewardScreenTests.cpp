/*
 * Checks the screen that hands out a bought offer: it must present a recorded delivery once, then
 * close itself and give back the bars it asked for. A coroutine on a helper behaviour waits on the
 * opener, which puts the screen on a popup stack using the fixture's fakes, while the test steps
 * the frame loop. The purchase ledger decides the path: with a delivery recorded beforehand
 * rewards are handed out, without one the screen waits briefly and closes. The fakes are shared
 * through the fixture, so a test sets them before showing and reads them afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/time/MockServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/UiComponents.h"
#include "player/sections/store/billing/DelayedPurchasePersistentData.h"
#include "player/sections/store/offers/tests/OfferFakes.h"
#include "rewards/ui/RewardIconDisplaySetters.h"
#include "runtime/tasks/Delay.h"
#include "store/billing/PurchaseLedger.h"
#include "store/billing/ShopItemArtAssetCatalog.h"
#include "store/offers/screens/GUIOfferRewardScreen.h"
#include "store/offers/screens/OfferScreenOpening.h"
#include "store/offers/screens/OfferScreenViews.h"
#include "store/offers/screens/OfferWidgets.h"
#include "store/tests/StoreScreenFakes.h"
#include "tezra/BuildPaths.h"
#include "ui/UISceneComponents.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::Offers {
namespace {

using Rewards::RewardModels::RewardSource;

// Keeps the bars each owner asked for, as the info bars keep their dependencies.
class GUIOfferRewardScreenTestsBars final : public IOfferScreenSurroundings {
public:
    void SayAdvisor(const std::string&, std::optional<float>) override {}
    void HideAdvisor() override { ++advisorHidden; }
    void RequestGemsBar(Engine::GameObject* owner) override { gems.insert(owner); }
    void ReleaseGemsBar(Engine::GameObject* owner) override { gems.erase(owner); }
    void RequestFoodBar(Engine::GameObject* owner) override { food.insert(owner); }
    void ReleaseFoodBar(Engine::GameObject* owner) override { food.erase(owner); }
    bool IsFoodOffer(const Offer&) override { return foodOffer; }
    bool HasOnlineProfile() override { return true; }
    void SetHatchlingFoodVisualUpdates(bool) override {}
    void AddFreeOfferGems(int32_t) override {}
    // Waits for real instead of completing at once, because the tests measure how long the screen
    // stays up. Seconds become whole milliseconds, so 2.5 turns into 2500 and anything below a
    // millisecond is cut off.
    Runtime::Task<void> Delay(float seconds, Runtime::CancellationToken token) override {
        return Runtime::Delay(static_cast<int32_t>(seconds * 1000), std::move(token));
    }
    // Sets keyed by owner, not counters: a second request by the same owner changes nothing, and a
    // release by a different object leaves the entry behind. An empty set at the end therefore
    // proves that the owner that asked is also the one that released.
    std::set<Engine::GameObject*> gems;
    std::set<Engine::GameObject*> food;
    bool foodOffer = false;
    int advisorHidden = 0;
};

class GUIOfferRewardScreenTestsLedgerSection final
    : public Commons::Persistence::IPersistentDataProvider<Store::Billing::DelayedPurchasePersistentData> {
public:
    std::shared_ptr<Store::Billing::DelayedPurchasePersistentData> Value() const override { return data; }
    // One object lives as long as the section and is returned by every read, so what the ledger
    // writes into it is still there at the next lookup.
    std::shared_ptr<Store::Billing::DelayedPurchasePersistentData> data =
        std::make_shared<Store::Billing::DelayedPurchasePersistentData>();
};

// Has no behaviour of its own; it exists because a coroutine must be started on a component that
// sits on a game object.
class GUIOfferRewardScreenTestsRunner final : public KXBehaviour {};

// The shipped reward screen on a real popup stack, shown through the opener.
class GUIOfferRewardScreenTest : public EngineTests::EngineTest {
protected:
    // Component types are registered before any test body runs, since the screen comes from the
    // shipped assets and its scene components must be known by then. The asset root is joined from
    // adjacent string literals, so TEZRA_SOURCE_DIR has to be a literal too.
    GUIOfferRewardScreenTest() {
        Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets");
        Engine::RegisterUiComponents();
        UI::RegisterUISceneComponents();
        Rewards::UI::RegisterRewardDisplayComponents();
        Payment::RegisterBillingSceneComponents();
        RegisterOfferWidgetSceneComponents();
        RegisterOfferScreenViewSceneComponents();
        RegisterOfferRewardScreenSceneComponents();
        UI::UI::Initialize();
        ::ServiceLocator<UI::UICoordinator>::SetService(coordinator);
        // The fake core and the service locator must hand out the same coordinator, or parts of
        // the UI would work on different ones.
        core->coordinator = coordinator;
        ::ServiceLocator<Rewards::IRewardFactory>::SetService(factory);
        offerTemplate = Tests::SingleTemplate("gems", "pack.gems");
        offerTemplate->OfferProduct.PrimaryGemAmount = 40;
        offerTemplate->Duration = 60;
    }
    // The locator outlives the fixture, so both services are cleared here; otherwise the next test
    // would start with this test's coordinator and reward factory.
    ~GUIOfferRewardScreenTest() override {
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
        ::ServiceLocator<Rewards::IRewardFactory>::SetService(nullptr);
        Engine::Resources::SetRoot("");
        UI::UI::Initialize();
    }

    std::shared_ptr<OfferScreenOpener> Opener() {
        OfferScreenOpener::Services services;
        // Empty factory services are enough because the tests go straight to ShowOfferRewardScreen
        // and open no ordinary offer screen.
        services.FactoryServices = [] { return OfferScreenFactory::Services{}; };
        services.UICore = core;
        services.UseNewOfferPopup = [] { return false; };
        services.OfferOrigin = [](Shop::IAPScreenEntryPointType, const std::string& id) { return id; };
        // Runs when the opener asks for the services, not when the opener is built. It captures
        // the fixture, so an opener must not be used after the test ends, and it passes on the
        // same bars, reward system and ledger that the assertions inspect.
        services.RewardScreenServices = [this] {
            GUIOfferRewardScreen::Services screen;
            screen.Surroundings = bars;
            screen.Content.RewardSystem = rewardSystem;
            screen.Content.Ledger = ledger;
            // Independent of the foodOffer flag on the bars: that flag decides about the food bar,
            // while this amount depends on the product id. An id other than \"food\" gives 0.
            screen.Content.FoodAmount = [](const OfferProduct& product) { return product.Id == "food" ? 5 : 0; };
            screen.Content.Delay = [this](float seconds, Runtime::CancellationToken token) {
                return bars->Delay(seconds, std::move(token));
            };
            return screen;
        };
        return std::make_shared<OfferScreenOpener>(std::move(services));
    }
    // Must run before the screen is shown. The product id matches the one in the fixture's
    // template, which links the delivery to the offer. A failed ASSERT here leaves just this
    // helper; the calling test carries on.
    void Deliver(const std::string& receipt) {
        Core::BillingSystem::DelayedPurchase::DeliveredPurchase delivered;
        delivered.ReceiptId = receipt;
        delivered.ProductId = "pack.gems";
        delivered.DisplayGroup = Configuration::ProductDisplayGroup::Offer;
        ASSERT_TRUE(ledger->Record(std::move(delivered)));
    }
    // Shows the screen and counts the frames until it has closed and the opener's routine ended.
    int ShowAndCountFrames(std::shared_ptr<OfferBase> offer, OfferProduct product, GUIOfferRewardScreen** shown) {
        auto opener = Opener();
        bool ended = false;
        GUIOfferRewardScreenTestsRunner* runner =
            Engine::GameObject::Create("Runner")->AddComponent<GUIOfferRewardScreenTestsRunner>();
        // The lambda captures nothing and takes its values as parameters, because a coroutine
        // copies parameters into its own frame, while captures would die with the temporary lambda
        // at the end of this statement. The flag goes in as a pointer so that the loop below can
        // see it change.
        runner->StartCoroutine([](std::shared_ptr<OfferScreenOpener> opener, std::shared_ptr<OfferBase> offer,
                                  OfferProduct product, bool* ended) -> Engine::Routine {
            // An offer that is not an Offer, or a null one, skips the screen; the routine then
            // ends at once and no screen is found.
            if (auto single = std::dynamic_pointer_cast<Offer>(offer))
                co_yield opener->ShowOfferRewardScreen(single, std::move(product), 0,
                                                       Configuration::ProductArtId::PileOfGems);
            *ended = true;
        }(opener, std::move(offer), std::move(product), &ended));
        // The first frame puts the screen on the stack, so the lookup has to come after it and
        // before the loop that lets the screen close. That frame is counted, hence the start at 1.
        loop.RunFrames(1, kFrame);
        *shown = stack->Find<GUIOfferRewardScreen>();
        int frames = 1;
        // The cap of 1000 keeps a screen that never closes from hanging the test run.
        while (!ended && frames < 1000) {
            loop.RunFrames(1, kFrame);
            ++frames;
        }
        return frames;
    }

    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    // Declared after the coordinator and before the core because members are initialised in this
    // order and each initialiser uses the one before it.
    std::shared_ptr<UI::FullScreenPopupStack> stack =
        std::make_shared<UI::FullScreenPopupStack>([]() -> Engine::Transform* { return nullptr; }, coordinator);
    std::shared_ptr<UI::Testing::FakeUICore> core = StoreTesting::ShopCore(stack.get());
    std::shared_ptr<GUIOfferRewardScreenTestsBars> bars = std::make_shared<GUIOfferRewardScreenTestsBars>();
    std::shared_ptr<StoreTesting::PresetRewardFactory> factory = std::make_shared<StoreTesting::PresetRewardFactory>();
    std::shared_ptr<StoreTesting::RecordingRewardSystem> rewardSystem =
        std::make_shared<StoreTesting::RecordingRewardSystem>();
    std::shared_ptr<Core::BillingSystem::DelayedPurchase::PurchaseLedger> ledger =
        std::make_shared<Core::BillingSystem::DelayedPurchase::PurchaseLedger>(
            std::make_shared<GUIOfferRewardScreenTestsLedgerSection>(),
            std::make_shared<Commons::ServerTime::MockServerTime>(0));
    Tests::OfferServices offers;
    std::shared_ptr<OfferTemplate> offerTemplate;
};

TEST_F(GUIOfferRewardScreenTest, ABoughtOfferIsHandedOutOnceBehindABlockedBackKeyAndTheBarsAreGivenBack) {
    Deliver("r1");
    // Set before the screen opens, since the food bar is expected as early as the first frame.
    bars->foodOffer = true;
    auto offer = offers.Make<Offer>(offerTemplate);
    GUIOfferRewardScreen* screen = nullptr;
    auto opener = Opener();
    GUIOfferRewardScreenTestsRunner* runner =
        Engine::GameObject::Create("Runner")->AddComponent<GUIOfferRewardScreenTestsRunner>();
    runner->StartCoroutine(
        opener->ShowOfferRewardScreen(offer, OfferProduct{}, 0, Configuration::ProductArtId::PileOfGems));
    loop.RunFrames(1, kFrame);
    screen = stack->Find<GUIOfferRewardScreen>();
    ASSERT_NE(screen, nullptr) << "the shipped template is shown";
    ASSERT_NE(screen->Content(), nullptr);
    // Taken while the screen is open, because the bars are booked under its game object.
    Engine::GameObject* owner = screen->GameObject();
    EXPECT_EQ(bars->gems.count(owner), 1u);
    EXPECT_EQ(bars->food.count(owner), 1u) << "a food offer asks for the food bar too";

    screen->OnAndroidBackButtonPressed({});
    loop.RunFrames(10, kFrame);
    EXPECT_TRUE(screen->IsOpen()) << "the back key cannot close it";
    EXPECT_TRUE(rewardSystem->handouts.empty()) << "the content is shown before the handout";

    // Long enough for the display time, the handout and the closing together. From here on the
    // screen pointer is not used again; the stack is searched anew instead, as the screen should
    // be gone.
    loop.RunFrames(300, kFrame);
    ASSERT_EQ(rewardSystem->handouts.size(), 1u);
    ASSERT_EQ(rewardSystem->handouts[0].rewards.size(), 1u) << "the offer's 40 gems";
    EXPECT_EQ(rewardSystem->handouts[0].source, RewardSource::FeatureOffer);
    EXPECT_EQ(stack->Find<GUIOfferRewardScreen>(), nullptr) << "closed by itself after the handout";
    EXPECT_TRUE(bars->gems.empty());
    EXPECT_TRUE(bars->food.empty());
    EXPECT_GE(bars->advisorHidden, 1);
    // Looks up the same product id that was delivered. An empty result means the receipt was
    // marked as presented, so showing the offer again would hand out nothing.
    EXPECT_FALSE(ledger->OldestUnpresented("pack.gems").has_value()) << "the delivery is presented once";
}

TEST_F(GUIOfferRewardScreenTest, AGemOnlyOfferWithNothingLeftToPresentClosesAfterAboutOneSecond) {
    // Its delivery was presented already: nothing is handed out, and the screen waits one second.
    auto offer = offers.Make<Offer>(offerTemplate);
    // Stays null if no screen appears, so the check below tells a screen that closed in time from
    // one that was never shown.
    GUIOfferRewardScreen* screen = nullptr;
    const int frames = ShowAndCountFrames(offer, OfferProduct{}, &screen);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(rewardSystem->handouts.empty());
    // The frame count times the frame length gives the time on screen in seconds. The upper limit
    // of 2.0 lies below the 2.5 s display, so taking the handout path by mistake would fail here.
    EXPECT_GE(frames * kFrame, 1.0);
    EXPECT_LE(frames * kFrame, 2.0) << "no 2.5 s display before a handout";
    EXPECT_TRUE(bars->gems.empty());
    EXPECT_TRUE(bars->food.empty()) << "not a food offer: no food bar was kept";
}

}  // namespace
}  // namespace Brask::Tezra::Offers
