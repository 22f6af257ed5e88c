/*
 * Runs the paid unlock of a bird from the popup's button down to the gem wallet, with small fakes
 * recording what reaches the view, the gem bar, the gem shop, the unlock animation and the
 * analytics. Popup wires these around the purchase code; a test calls Show, keeps the pending task
 * it returns, presses a button and then reads the fakes. Wallet, keys and prices sit in shared
 * sections that a test may change between presses. Further tests call the purchase, the instant
 * unlock and the cost provider directly, and the last one drives the view component inside an
 * engine loop.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/orchestration/events/EventManager.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "game/deck/birds/BirdHelpers.h"
#include "game/deck/tests/BirdDeckTestSupport.h"
#include "game/tests/HudFakes.h"
#include "game/deck/unlock/BirdPurchase.h"
#include "game/deck/unlock/PurchaseBirdPopup.h"
#include "player/document/Wallet.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/components/InventoryBarPresenter.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UICoordinator.h"

namespace Brask::Tezra::Cards::Unlock::Testing {
namespace {

using Cardgame::Testing::CountingSave;
using Cardgame::Testing::DefaultBirdIds;
using Cardgame::Testing::FakeSection;
using Player::Ports::Game::BirdUnlockSource;

// Peels off two layers: the task stores an AggregateException, and the error the code raised is
// its inner exception. Comparing the inner message keeps the tests independent of the wrapper's
// own text. A task that is pending or succeeded gives "<not faulted>", so a missing failure shows
// up as a readable mismatch rather than a crash.
template <class T>
std::string FaultMessage(const Runtime::Task<T>& task) {
    if (!task.IsFaulted()) return "<not faulted>";
    try {
        std::rethrow_exception(task.Exception());
    } catch (const Runtime::AggregateException& aggregate) {
        try {
            std::rethrow_exception(aggregate.InnerException());
        } catch (const Runtime::Exception& inner) {
            return inner.Message();
        }
    }
    return "<unknown>";
}

// Puts the type name before the message, so one string comparison pins both the exception class
// and its text. It suits calls that throw straight at the caller; errors carried by a task go
// through FaultMessage. An exception outside the Runtime::Exception family passes through and
// fails the test.
template <class F>
std::string ThrownMessage(F&& call) {
    try {
        call();
    } catch (const Runtime::Exception& e) {
        return std::string(e.TypeName()) + ": " + e.Message();
    }
    return "<nothing thrown>";
}

// Adds guest birds, spending an extra key unless the source is LegacyEvent.
struct GuestCollection final : Saga::IGuestBirdCollection {
    explicit GuestCollection(std::shared_ptr<FakeSection<Player::BirdUnlockData>> data) : data(std::move(data)) {}
    bool IsUnlocked(const std::string& id) override { return unlocked.count(id) > 0; }
    // Leaves the key count alone, unlike the variant below that spends a key.
    void AddGuestBirdToCollection(const std::string& id, BirdUnlockSource) override { unlocked.insert(id); }
    void AddGuestBirdToCollectionAndConsumeKey(const std::string& id, BirdUnlockSource source) override {
        // The key comes off the same section the unlock controller works on, so a key granted for
        // the unlock and this spend cancel out in one counter.
        if (source != BirdUnlockSource::LegacyEvent) --data->value->ExtraBirdKeys;
        unlocked.insert(id);
    }
    std::shared_ptr<FakeSection<Player::BirdUnlockData>> data;
    std::set<std::string> unlocked;
};

// Records what the presenter tells the view. The presenter is held weakly, so the view doesn't
// prolong its life, and closing returns a finished task, which lets a whole button press complete
// without an engine loop.
struct View final : IPurchaseBirdPopupView {
    void SetPresenter(std::weak_ptr<IPurchaseBirdPopupPresenter> p) override { presenter = std::move(p); }
    void SetTitle(const std::string& text) override { title = text; }
    void SetPrice(int32_t value) override { price = value; }
    void ShowView() override { ++shown; }
    Runtime::Task<void> BackAfterTweenAsync() override {
        ++closed;
        return Runtime::CompletedTask();
    }
    std::weak_ptr<IPurchaseBirdPopupPresenter> presenter;
    std::string title;
    // Starts at a value no price has, so a price check can't pass unless SetPrice was called.
    int32_t price = -1;
    int shown = 0, closed = 0;
};

// Writes the animate flag into the recorded text, so comparing one list checks the order of show
// and hide as well as whether each was animated.
struct GemBar final : UI::Components::IInventoryBarPresenter {
    void Show(bool animate, UI::DependencyOwner) override { calls.push_back(animate ? "show animated" : "show"); }
    void Hide(bool animate, UI::DependencyOwner) override { calls.push_back(animate ? "hide animated" : "hide"); }
    bool IsShown() const override { return false; }
    void Update(int32_t) override {}
    std::vector<std::string> calls;
};

// Returns a finished task, as if the shop had closed at once with nothing bought. A test that
// wants gems from the shop has to write them into the wallet section itself.
struct GemShop final : Shop::IGemShopFactory {
    Runtime::Task<void> CreateAndShowGemShopAsync(Shop::IAPScreenEntryPointType entryPoint) override {
        entries.push_back(entryPoint);
        return Runtime::CompletedTask();
    }
    std::vector<Shop::IAPScreenEntryPointType> entries;
};

// Joins the bird and the render queue in one string, so a single comparison covers both arguments.
// The finished task lets the purchase press run on to closing the popup.
struct Flow final : IBirdUnlockFlowController {
    Runtime::Task<void> StartUnlockFlow(std::string birdId, int32_t renderQueue) override {
        calls.push_back("animation and tutorial of " + birdId + " at " + std::to_string(renderQueue));
        return Runtime::CompletedTask();
    }
    std::vector<std::string> calls;
};

// Gives each lookup a different form, so the title "Name of PinkBird" can only have come from
// GetBirdName and not from one of the two key lookups.
struct Names final : Birds::IBirdLocalizationAdapter {
    std::string GetPossessiveLocaKeyForBird(const std::string& id) override { return id + "'s"; }
    std::string GetNameLocaKeyForBird(const std::string& id) override { return id + "-Name"; }
    std::string GetBirdName(const std::string& id) override { return "Name of " + id; }
};

// Keeps the details text of each reported wallet change. An empty list therefore means that no
// change of gems was reported at all.
struct NoAnalytics final : Core::Player::Wallets::IWalletAnalytics {
    void SendInventoryChangeEvent(int32_t, Player::InventoryChangeCurrencyType,
                                  const Core::Player::Wallets::PurchaseContext& context) override {
        details.push_back(context.OptionalAnalyticsDetails);
    }
    std::vector<std::string> details;
};

// The popup assembled over the real gem wallet, cost provider, purchase and instant unlock.
struct Popup {
    explicit Popup(int32_t gems, std::string bird = "PinkBird") : birdId(std::move(bird)) {
        walletSection->value->Gems = gems;
        // One key of the player's own makes a wrong balance visible: an unlock that is granted a
        // key and spends it ends at 1 + 1 - 1 = 1, while one that spent the player's key would end
        // at 0.
        keys->value->ExtraBirdKeys = 1;
        auto wallet = std::make_shared<Core::Player::Wallets::PlayerGemWallet>(
            walletSection, Core::Player::Wallets::WalletServices{save, bus, analytics});
        unlocks = std::make_shared<InstantGuestBirdUnlockController>(keys, guests, save, BirdUnlockSource::SagaMap,
                                                                     DefaultBirdIds());
        purchase = std::make_shared<PurchaseBirdController>(
            std::make_shared<Core::Player::Wallets::PlayerGemWalletAdapter>(wallet), costs, unlocks,
            Player::InventoryChangeType::BonusBirdPack);
        // The handler passes 3005 to the unlock flow as the render queue and Autopop to the gem
        // shop as the entry point; the tests look for both values in the fakes.
        auto handler = std::make_shared<PurchaseBirdButtonHandler>(flow, purchase, shop, 3005,
                                                                   Shop::IAPScreenEntryPointType::Autopop);
        // The presenter gets the same cost provider as the purchase controller, so the price on
        // display and the price charged come from one source.
        presenter = PurchaseBirdPopupPresenter::Create(view, gemBar, handler,
                                                       std::make_shared<Tezra::Run::Testing::KeyLocalization>(),
                                                       std::make_shared<Names>(), costs, birdId);
    }
    int32_t Gems() const { return walletSection->value->Gems; }

    std::string birdId;
    std::shared_ptr<FakeSection<Player::Wallet>> walletSection = std::make_shared<FakeSection<Player::Wallet>>();
    std::shared_ptr<FakeSection<Player::BirdUnlockData>> keys = std::make_shared<FakeSection<Player::BirdUnlockData>>();
    // Default initializers run in declaration order, so keys has to stay above guests, and
    // configuration above costs. The three members without an initializer are filled in the
    // constructor body, which runs after all the others exist.
    std::shared_ptr<GuestCollection> guests = std::make_shared<GuestCollection>(keys);
    std::shared_ptr<CountingSave> save = std::make_shared<CountingSave>();
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<NoAnalytics> analytics = std::make_shared<NoAnalytics>();
    std::shared_ptr<Commons::Configuration::Testing::FakeConfigurationDataProvider<Flock::BirdUnlockConfiguration>>
        configuration = std::make_shared<
            Commons::Configuration::Testing::FakeConfigurationDataProvider<Flock::BirdUnlockConfiguration>>();
    std::shared_ptr<BirdCostProvider> costs = std::make_shared<BirdCostProvider>(configuration);
    std::shared_ptr<View> view = std::make_shared<View>();
    std::shared_ptr<GemBar> gemBar = std::make_shared<GemBar>();
    std::shared_ptr<GemShop> shop = std::make_shared<GemShop>();
    std::shared_ptr<Flow> flow = std::make_shared<Flow>();
    std::shared_ptr<InstantGuestBirdUnlockController> unlocks;
    std::shared_ptr<PurchaseBirdController> purchase;
    std::shared_ptr<PurchaseBirdPopupPresenter> presenter;
};

// Follows one press through the whole chain: 200 gems less the price of 150 leave 50, the bird
// joins the collection, the animation runs and the popup closes. Since the fakes finish at once,
// the press is already complete when it returns.
TEST(BirdPurchaseTests, AnAffordableBirdIsBoughtUnlockedAnimatedAndShowAnswersTrue) {
    Popup shop(200);
    // The task is kept and not waited for, because it ends only when the popup closes; the
    // purchase further down is what completes it.
    Runtime::Task<bool> shown = shop.presenter->Show();
    EXPECT_EQ(shop.view->title, "UnlockBirdInArena-Popup-Header|Name of PinkBird");
    EXPECT_EQ(shop.view->price, 150);
    EXPECT_EQ(shop.view->shown, 1);
    EXPECT_EQ(shop.view->presenter.lock(), shop.presenter);

    Runtime::Task<void> pressed = shop.presenter->OnPurchaseButtonPressed();
    ASSERT_TRUE(pressed.IsCompletedSuccessfully());
    EXPECT_EQ(shop.Gems(), 50);
    EXPECT_TRUE(shop.guests->IsUnlocked("PinkBird"));
    EXPECT_EQ(shop.keys->value->ExtraBirdKeys, 1) << "the instant unlock spends no key of the player's";
    EXPECT_GE(shop.save->saves, 2) << "the wallet and the unlock both save";
    EXPECT_EQ(shop.analytics->details, (std::vector<std::string>{"PinkBird"}));
    EXPECT_EQ(shop.flow->calls, (std::vector<std::string>{"animation and tutorial of PinkBird at 3005"}));
    ASSERT_TRUE(shown.IsCompletedSuccessfully());
    EXPECT_TRUE(shown.Result());
    EXPECT_EQ(shop.view->closed, 1);
    EXPECT_EQ(shop.gemBar->calls, (std::vector<std::string>{"show animated", "hide animated"}));
    EXPECT_TRUE(shop.shop->entries.empty());
}

// With 100 gems against a price of 150 the press goes to the shop instead of the wallet. The
// pending Show task must survive that, since the player may come back with enough gems and press
// again.
TEST(BirdPurchaseTests, AnUnaffordableBirdOpensTheGemShopAndThePopupStaysOpenForALaterPurchase) {
    Popup shop(100);
    Runtime::Task<bool> shown = shop.presenter->Show();
    Runtime::Task<void> pressed = shop.presenter->OnPurchaseButtonPressed();
    ASSERT_TRUE(pressed.IsCompletedSuccessfully());
    EXPECT_EQ(shop.shop->entries, (std::vector<Shop::IAPScreenEntryPointType>{Shop::IAPScreenEntryPointType::Autopop}));
    EXPECT_FALSE(shown.IsCompleted());
    EXPECT_EQ(shop.view->closed, 0);
    EXPECT_EQ(shop.Gems(), 100);
    EXPECT_FALSE(shop.guests->IsUnlocked("PinkBird"));

    // Changing the section under the wallet is enough, because the balance is looked up again on
    // the next press: 160 - 150 = 10.
    shop.walletSection->value->Gems = 160;  // bought in the shop
    Runtime::Task<void> again = shop.presenter->OnPurchaseButtonPressed();
    ASSERT_TRUE(again.IsCompletedSuccessfully());
    EXPECT_EQ(shop.Gems(), 10);
    ASSERT_TRUE(shown.IsCompletedSuccessfully());
    EXPECT_TRUE(shown.Result());
}

// Pins the life of one Show call. The task is completed exactly once, with true after a purchase
// and false after a back press or a destroyed view, and a presenter can't be shown a second time.
TEST(BirdPurchaseTests, ShowServesOnceAndEveryOtherEndAnswersFalse) {
    {
        Popup shop(200);
        // A press outside a Show operation reports through its task, whereas a second Show throws
        // at the call itself; hence the two different helpers.
        EXPECT_EQ(FaultMessage(shop.presenter->OnPurchaseButtonPressed()),
                  "OnPurchaseButtonPressed has been called with no Show operation in progress.");
        Runtime::Task<bool> shown = shop.presenter->Show();
        EXPECT_EQ(ThrownMessage([&] { (void)shop.presenter->Show(); }),
                  "InvalidOperationException: Show operation has already been called.");
        Runtime::Task<void> back = shop.presenter->OnBackButtonPressed();
        ASSERT_TRUE(back.IsCompletedSuccessfully());
        ASSERT_TRUE(shown.IsCompletedSuccessfully());
        EXPECT_FALSE(shown.Result());
        // After the close there is again no operation in progress, so a late press gets the same
        // error as one made before Show.
        EXPECT_EQ(FaultMessage(shop.presenter->OnPurchaseButtonPressed()),
                  "OnPurchaseButtonPressed has been called with no Show operation in progress.");
        // A view is normally destroyed after it has closed, so this call arrives with the result
        // already set and must neither throw nor change it.
        shop.presenter->OnViewDestroyed();
        EXPECT_FALSE(shown.Result()) << "completed once, on the first close";
    }
    {
        Popup shop(200);
        Runtime::Task<bool> shown = shop.presenter->Show();
        // Destroying the view without any button press still has to finish the task, or whoever
        // waits for Show would wait forever.
        shop.presenter->OnViewDestroyed();
        ASSERT_TRUE(shown.IsCompletedSuccessfully());
        EXPECT_FALSE(shown.Result());
    }
}

// Both birds are refused by the unlock rules and not for lack of gems, as 500 covers the price.
// The balance and the empty analytics list together show that nothing was withdrawn, not even for
// a moment.
TEST(BirdPurchaseTests, ARefusedUnlockTakesNoGems) {
    struct Case {
        const char* bird;
        bool owned;
        const char* message;
    };
    for (Case c : {Case{"PinkBird", true, "PinkBird is already unlocked"},
                   Case{"DarEzid", false, "DarEzid isn't a guest bird"}}) {
        SCOPED_TRACE(c.bird);
        Popup shop(500, c.bird);
        // Makes sure DarEzid has a price, so the error for a missing price can't appear in place
        // of the guest bird check.
        shop.configuration->value.UnlockCostPerBird["DarEzid"] = 150;
        if (c.owned) shop.guests->unlocked.insert(c.bird);
        // Calls the controller directly; the popup isn't shown, so no view or button takes part.
        Runtime::Task<void> bought = shop.purchase->PurchaseUnlock(c.bird);
        EXPECT_EQ(FaultMessage(bought), c.message);
        EXPECT_EQ(shop.Gems(), 500);
        EXPECT_TRUE(shop.analytics->details.empty());
    }
}

TEST(BirdPurchaseTests, AGrantThatFailsAfterTheWithdrawalGivesTheGemsBack) {
    // Reports the bird as locked, so the purchase passes its first checks, and throws only in the
    // call that adds the bird and spends the key. By then the gems have been withdrawn and the
    // extra key has been given.
    struct FailingCollection final : Saga::IGuestBirdCollection {
        bool IsUnlocked(const std::string&) override { return false; }
        void AddGuestBirdToCollection(const std::string&, BirdUnlockSource) override {}
        void AddGuestBirdToCollectionAndConsumeKey(const std::string&, BirdUnlockSource) override {
            throw Runtime::InvalidOperationException("the collection is not loaded");
        }
    };
    Popup shop(200);
    // The Popup's own purchase controller is bound to the working collection, so a second one is
    // built here over the same wallet section, keys and save, which lets the checks below read the
    // Popup's state.
    auto unlocks = std::make_shared<InstantGuestBirdUnlockController>(
        shop.keys, std::make_shared<FailingCollection>(), shop.save, BirdUnlockSource::SagaMap, DefaultBirdIds());
    PurchaseBirdController purchase(
        std::make_shared<Core::Player::Wallets::PlayerGemWalletAdapter>(
            std::make_shared<Core::Player::Wallets::PlayerGemWallet>(
                shop.walletSection, Core::Player::Wallets::WalletServices{shop.save, shop.bus, shop.analytics})),
        shop.costs, unlocks, Player::InventoryChangeType::BonusBirdPack);
    Runtime::Task<void> bought = purchase.PurchaseUnlock("PinkBird");
    // The caller sees the error of the collection itself; giving the gems back doesn't replace it.
    // The balance goes 200, 50, 200 and the keys 1, 2, 1.
    EXPECT_EQ(FaultMessage(bought), "the collection is not loaded");
    EXPECT_EQ(shop.Gems(), 200);
    EXPECT_EQ(shop.keys->value->ExtraBirdKeys, 1) << "the key given for the unlock is taken back";
}

// An instant unlock first grants a key and then lets the collection spend it. SagaMap ends at 2 +
// 1 - 1 = 2, while LegacyEvent skips the spend and ends at 2 + 1 = 3.
TEST(BirdPurchaseTests, InstantUnlocksServeReleasedGuestBirdsAndSpendTheirKeyUnlessLegacy) {
    auto keys = std::make_shared<FakeSection<Player::BirdUnlockData>>();
    auto save = std::make_shared<CountingSave>();
    struct Case {
        BirdUnlockSource source;
        int32_t keysAfter;
    };
    for (Case c : {Case{BirdUnlockSource::SagaMap, 2}, Case{BirdUnlockSource::LegacyEvent, 3}}) {
        // The section is shared by both rounds, so the count is set again; otherwise the second
        // case would start from the result of the first.
        keys->value->ExtraBirdKeys = 2;
        auto guests = std::make_shared<GuestCollection>(keys);
        InstantBirdUnlockControllerFactory factory(save, keys, c.source, DefaultBirdIds(), guests);
        factory.CreateUnlockController("OrangeBird")->UnlockBird("OrangeBird");
        EXPECT_EQ(keys->value->ExtraBirdKeys, c.keysAfter);
        EXPECT_TRUE(guests->IsUnlocked("OrangeBird"));
        // A bird that isn't a guest bird is turned away when the controller is created, before
        // UnlockBird could touch a key or save.
        EXPECT_EQ(ThrownMessage([&] { factory.CreateUnlockController("DarEzid"); }),
                  "NotImplementedException: Instant unlock for DarEzid isn't supported yet");
    }
    // One save for each of the two unlocks; the refused creations add none.
    EXPECT_EQ(save->saves, 2);
}

TEST(BirdPurchaseTests, ABirdWithoutAPriceNamesTheMissingEntry) {
    auto configuration = std::make_shared<
        Commons::Configuration::Testing::FakeConfigurationDataProvider<Flock::BirdUnlockConfiguration>>();
    BirdCostProvider costs(configuration);
    // This price comes from a default constructed configuration, which has an entry for
    // SnortleyBird but none for LyssaBird.
    EXPECT_EQ(costs.GetCost("SnortleyBird"), 150);
    EXPECT_EQ(ThrownMessage([&] { costs.GetCost("LyssaBird"); }),
              "InvalidOperationException: Can't get cost from configuration for bird LyssaBird, add it to "
              "UnlockCostPerBird");

    Popup shop(500);
    // The price changes after the controller was built, so getting 320 back proves that no earlier
    // price was kept.
    shop.configuration->value.UnlockCostPerBird["PinkBird"] = 320;
    EXPECT_EQ(shop.purchase->GetCost("PinkBird"), 320) << "the controller asks the configuration each time";
    // An affordability check needs the price as well, so a bird without an entry throws here
    // instead of counting as too expensive.
    EXPECT_EQ(ThrownMessage([&] { shop.purchase->CanAffordUnlock("LyssaBird"); }),
              "InvalidOperationException: Can't get cost from configuration for bird LyssaBird, add it to "
              "UnlockCostPerBird");
}

}  // namespace
}  // namespace Brask::Tezra::Cards::Unlock::Testing

namespace Brask::Tezra::Cards::Unlock::Testing {
namespace {

// Notes the order in which the view's events arrive. Every task it returns is already finished, so
// nothing in the view is left waiting on it.
struct RecordingPresenter final : IPurchaseBirdPopupPresenter {
    Runtime::Task<bool> Show() override { return Runtime::FromResult(true); }
    Runtime::Task<void> OnPurchaseButtonPressed() override {
        calls.push_back("purchase");
        return Runtime::CompletedTask();
    }
    Runtime::Task<void> OnBackButtonPressed() override {
        calls.push_back("back");
        return Runtime::CompletedTask();
    }
    void OnViewDestroyed() override { calls.push_back("destroyed"); }
    std::vector<std::string> calls;
};

// Puts the view component on an engine object with bare widgets, then checks the price text, its
// colour as the balance changes, and the route from the buttons and the destruction to the
// presenter.
TEST(PurchaseBirdPopupViewTests, ThePriceTakesItsCantBuyColourWhileTheWalletHoldsLessAndTheButtonsReachThePresenter) {
    Engine::EngineLoop loop;
    auto coordinator = std::make_shared<UI::UICoordinator>();
    Engine::GameObject* root = Engine::GameObject::Create("UIRoot");
    auto stack = std::make_shared<UI::FullScreenPopupStack>([root] { return root->Transform(); }, coordinator);
    Engine::GameObject* object = Engine::GameObject::Create("PurchaseBirdPopup");
    // The object stays inactive while its labels and buttons are assigned, so that it becomes
    // active with every widget in place.
    object->SetActive(false);
    auto* view = object->AddComponent<PurchaseBirdPopupView>();
    auto widget = [object](const char* name) {
        Engine::GameObject* child = Engine::GameObject::Create(name);
        child->Transform()->SetParent(object->Transform(), false);
        return child;
    };
    view->m_priceLabel = widget("Price")->AddComponent<Engine::Widgets::Label>();
    view->m_titleLabel = widget("Title")->AddComponent<Engine::Widgets::Label>();
    view->m_purchaseButton = widget("Purchase")->AddComponent<UI::GUI::Button>();
    view->SetBackButton(widget("Back")->AddComponent<UI::GUI::Button>());
    object->SetActive(true);
    view->SetUICoordinator(coordinator);
    view->Init(nullptr, *stack);
    coordinator->PushLayer(view->InteractionLayer());
    // The local shared_ptr keeps the presenter alive after the view is gone, so the recorded calls
    // can still be read at the end.
    auto presenter = std::make_shared<RecordingPresenter>();
    view->SetPresenter(presenter);

    int32_t gems = 2000;
    // The balance is captured by reference, so a later change to gems reaches the view without
    // another call. The view knows only this question, not the wallet.
    view->SetCanAfford([&gems](int32_t price) { return gems >= price; });
    view->SetPrice(1500);
    view->SetTitle("Buy it");
    // The number is shown with a thousands separator, so 1500 becomes "1,500". The normal colour
    // applies because 2000 covers it.
    EXPECT_EQ(view->PriceLabel()->Text(), "1,500");
    EXPECT_EQ(view->m_titleLabel->Text(), "Buy it");
    EXPECT_EQ(view->PriceLabel()->Color(), view->m_priceColor);
    gems = 100;
    // No setter is called after the balance drops to 100; a single frame has to be enough for the
    // view to ask again and change the colour.
    loop.Step(0.02);
    EXPECT_EQ(view->PriceLabel()->Color(), view->m_cantBuyPriceColor) << "refreshed every frame";

    view->PurchaseButton()->PerformClick();
    view->BackButton()->PerformClick();
    // The destruction has to reach the presenter by the end of the next step and after both
    // clicks, because that call is what ends a Show still pending.
    Engine::Object::Destroy(object);
    loop.Step(0.02);
    EXPECT_EQ(presenter->calls, (std::vector<std::string>{"purchase", "back", "destroyed"}));
}

}  // namespace
}  // namespace Brask::Tezra::Cards::Unlock::Testing
