/*
 * Drives ShopProductPresenter and ShopConfirmationPopupPresenter against fakes that record what
 * they are told. The tests keep shared pointers to the fakes after passing them in, set their
 * answers beforehand and read the records afterwards. The product tests cover showing, updating,
 * consuming and pressing a product. The popup tests run the presenter by itself and raise the
 * view's events by hand, because its answer stays open until a button is pressed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "runtime/tasks/Task.h"
#include "store/shop/IShopPurchaseAdapter.h"
#include "rewards/core/IReward.h"
#include "rewards/mapping/RewardMapper.h"
#include "rewards/ui/RewardGrid.h"
#include "runtime/Exception.h"
#include "store/shop/ShopAnalytics.h"
#include "store/shop/ShopConfirmationPopupFactory.h"
#include "store/shop/ShopConfirmationPopupPresenter.h"
#include "store/shop/ShopProductPresenter.h"
#include "store/shop/ShopProductPurchaseMediator.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::Shop {
namespace {

// Inherits the base constructors and supplies just the reward source, so what the product tests
// observe is the behaviour of the base class.
class ProductPresenterTestsProduct final : public ShopProductPresenter {
public:
    using ShopProductPresenter::ShopProductPresenter;
    Rewards::RewardModels::RewardSource ShopRewardSource() const override {
        return Rewards::RewardModels::RewardSource::CostumeChest;
    }
};

class ProductPresenterTestsView final : public IShopProductView {
public:
    void SetParent(Engine::Transform*) override {}
    void SetAvailability(ShopProductAvailability) override {}
    void SetPrice(int64_t) override {}
    void SetStockLabel(const std::string& text) override { stock = text; }
    void SetStockLabelActive(bool isActive) override { stockShown = isActive; }
    void SetDiscountLabel(const std::optional<std::string>& value) override { discount = value; }
    void SetPriceLabelColorBasedOnAffordability(bool canAfford) override { affordable = canAfford; }
    void SetRewardContainer(std::shared_ptr<Rewards::UI::IRewardContainer>) override {}
    // The handler is dropped, so a click cannot come through this view; the tests call
    // OnPurchaseClicked directly.
    void SetPurchaseClickHandler(std::shared_ptr<UI::UIInteractionLayer>, std::shared_ptr<UI::UICoordinator>,
                                 ClickHandler) override {}
    std::string stock;
    // Empty until the setter is called, which lets a test tell "set to false" from "never set":
    // comparing an empty optional with false fails.
    std::optional<bool> stockShown;
    // Empty both before the first call and after a call without a discount, so only a held value
    // proves that the setter ran.
    std::optional<std::string> discount;
    std::optional<bool> affordable;
};

class ProductPresenterTestsEvaluator final : public IShopProductAvailabilityEvaluator {
public:
    ShopProductAvailability Evaluate(const ShopItem&) override { return availability; }
    // Read at each Evaluate call, so a test may change it up to the moment the presenter asks.
    ShopProductAvailability availability = ShopProductAvailability::Available;
};

class ProductPresenterTestsAdapter final : public IShopPurchaseAdapter {
public:
    Runtime::Task<TryPurchaseResult> TryPurchaseItemAsync(ShopItem) override {
        return Runtime::FromResult(TryPurchaseResult{false, std::nullopt});
    }
    Runtime::Task<bool> CanAffordAsync(ShopItem) override { return Runtime::FromResult(canAfford); }
    Runtime::Task<ShopPurchaseResponse> PurchaseItemAsync(ShopItem) override {
        return Runtime::FromResult(ShopPurchaseResponse{});
    }
    bool canAfford = true;
};

class ProductPresenterTestsConfirmation final : public IShopConfirmationPopupFactory {
public:
    // Agrees every time. When a purchase still does not go through after the popup, the presenter
    // stopped it and not a refusal here.
    Runtime::Task<bool> ConfirmAsync(ShopItem, bool canAfford) override {
        asked.push_back(canAfford);
        return Runtime::FromResult(true);
    }
    std::vector<bool> asked;
};

class ProductPresenterTestsProcessor final : public IShopPurchaseProcessor {
public:
    Runtime::Task<void> ProcessPurchase(ShopItem) override {
        ++processed;
        return Runtime::CompletedTask();
    }
    int processed = 0;
};

class ProductPresenterTestsAdvisor final : public StartScreen::IAdvisoryBirdPresenter {
public:
    struct Shown {
        std::string key;
        float seconds;
        StartScreen::AdvisorSide side;
        std::string character;
        std::optional<Engine::Vector3> offset;
    };
    void Show(const std::string& key, float seconds, StartScreen::AdvisorSide side, const std::string& character,
              std::optional<Engine::Vector3> offset) override {
        shown.push_back({key, seconds, side, character, offset});
    }
    void ShowLocalized(const std::string&, float, StartScreen::AdvisorSide, const std::string&,
                       std::optional<Engine::Vector3>) override {
        // ADD_FAILURE marks the test as failed without ending it, so the checks after the press
        // still run and report.
        ADD_FAILURE() << "the shop's advisor lines are localisation keys";
    }
    void Hide() override {}
    // Completes at once, so a press does not have to sit through the seconds the line is meant to
    // stay up; the count shows that the presenter did wait on it.
    Runtime::Task<void> WaitUntilBirdHides() override {
        ++waited;
        return Runtime::CompletedTask();
    }
    std::vector<Shown> shown;
    int waited = 0;
};

// Walks each availability through a press and checks three outcomes together: whether the popup
// was asked, whether the purchase was processed, and which line the advisor gave.
TEST(ShopProductPresenterTest, TheAdvisorSaysWhyAProductIsNotBought) {
    struct Case {
        ShopProductAvailability availability;
        bool canAfford;
        const char* key;  // null: bought, nothing said
        bool confirmed;   // the confirmation popup was shown
    };
    // The first three rows are affordable, so availability alone stops them, and it does so before
    // the popup. The unaffordable row gets as far as the popup, is confirmed there, and is refused
    // only afterwards with the advisor's line.
    const Case cases[] = {
        {ShopProductAvailability::Unavailable, true, "Arena-Shop-Item-Unavailable", false},
        {ShopProductAvailability::OutOfStock, true, "Event-Shop-Label-SoldOut", false},
        {ShopProductAvailability::Hidden, true, "Generic-Error-Message", false},
        {ShopProductAvailability::Available, false, "Daily-Score-Challenge-Shop-Cant-Afford", true},
        {ShopProductAvailability::Available, true, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Runtime::EnumToString(c.availability) + (c.canAfford ? " affordable" : " unaffordable"));
        // New fakes for each row keep the counts below at 0 or 1; shared ones would carry presses
        // over from earlier rows.
        auto evaluator = std::make_shared<ProductPresenterTestsEvaluator>();
        evaluator->availability = c.availability;
        auto adapter = std::make_shared<ProductPresenterTestsAdapter>();
        adapter->canAfford = c.canAfford;
        auto confirmation = std::make_shared<ProductPresenterTestsConfirmation>();
        auto processor = std::make_shared<ProductPresenterTestsProcessor>();
        auto advisor = std::make_shared<ProductPresenterTestsAdvisor>();
        ShopProductPresenterArgs args;
        args.View = std::make_shared<ProductPresenterTestsView>();
        args.PurchaseAdapter = adapter;
        args.PurchaseProcessor = processor;
        args.AvailabilityEvaluator = evaluator;
        args.AdvisoryBird = advisor;
        args.ConfirmationPopupFactory = confirmation;
        // Analytics and RewardMapper were not filled in, so a press has to complete without
        // either.
        ProductPresenterTestsProduct product(std::move(args));

        EXPECT_TRUE(product.OnPurchaseClicked().IsCompletedSuccessfully());
        EXPECT_EQ(confirmation->asked.size(), c.confirmed ? 1u : 0u);
        if (c.key == nullptr) {
            EXPECT_EQ(processor->processed, 1);
            EXPECT_TRUE(advisor->shown.empty());
            // A bought product leaves the advisor's list empty, so the checks below, which read
            // its first entry, must be skipped.
            continue;
        }
        EXPECT_EQ(processor->processed, 0);
        // Has to be an ASSERT: calling front() on an empty vector is undefined behaviour.
        ASSERT_EQ(advisor->shown.size(), 1u);
        const auto& shown = advisor->shown.front();
        EXPECT_EQ(shown.key, c.key);
        EXPECT_FLOAT_EQ(shown.seconds, 2.0f);
        EXPECT_EQ(shown.side, StartScreen::AdvisorSide::Right);
        EXPECT_EQ(shown.character, "DarEzid");
        // The offset must be present and zero; an empty optional would not compare equal.
        EXPECT_EQ(shown.offset, std::optional<Engine::Vector3>(Engine::Vector3::Zero()));
        EXPECT_EQ(advisor->waited, 1);
    }
}

class ProductPresenterTestsAnalytics final : public IShopAnalytics {
public:
    const AnalyticsValues& Values() const override { return values; }
    void SendShopEntered() override {}
    void SendShopStatus(const std::string&) override {}
    // Keeps the calls in order, so comparing the whole list also catches a status sent twice.
    void SendShopItemStatus(const std::string& status, int32_t quantity) override {
        itemStatus.emplace_back(status, quantity);
    }
    void SendCurrencyChange(const Runtime::Guid&, const std::string&, int32_t) override {}
    void SendShopClosed() override {}
    AnalyticsValues values;
    std::vector<std::pair<std::string, int32_t>> itemStatus;
};

// Bundles the fakes a test wants to set or read with the product that uses them. Products made
// from the same fixture share its view, advisor and analytics, so their records mix; use a second
// fixture to start clean.
struct ProductFixture {
    std::shared_ptr<ProductPresenterTestsView> view = std::make_shared<ProductPresenterTestsView>();
    std::shared_ptr<ProductPresenterTestsEvaluator> evaluator = std::make_shared<ProductPresenterTestsEvaluator>();
    std::shared_ptr<ProductPresenterTestsAdapter> adapter = std::make_shared<ProductPresenterTestsAdapter>();
    std::shared_ptr<ProductPresenterTestsAdvisor> advisor = std::make_shared<ProductPresenterTestsAdvisor>();
    std::shared_ptr<ProductPresenterTestsAnalytics> analytics = std::make_shared<ProductPresenterTestsAnalytics>();

    std::unique_ptr<ProductPresenterTestsProduct> Make(ShopItem item) {
        ShopProductPresenterArgs args;
        args.View = view;
        args.Item = std::move(item);
        args.PurchaseAdapter = adapter;
        // The processor and the confirmation are created here and not kept, so a test using this
        // fixture cannot count purchases or popups. One that needs those counts must build its own
        // arguments, as the advisor test does.
        args.PurchaseProcessor = std::make_shared<ProductPresenterTestsProcessor>();
        args.AvailabilityEvaluator = evaluator;
        args.AdvisoryBird = advisor;
        args.ConfirmationPopupFactory = std::make_shared<ProductPresenterTestsConfirmation>();
        args.Analytics = analytics;
        return std::make_unique<ProductPresenterTestsProduct>(std::move(args));
    }
};

TEST(ShopProductPresenterTest, AnAvailableProductShowsItsStockAndColoursItsPriceByWhatThePlayerHolds) {
    ProductFixture f;
    ShopItem capped;
    // The label reads remaining over cap: 5 - 2 = 3 gives "3/5". Consuming one raises the count to
    // 3, and 5 - 3 = 2 gives "2/5".
    capped.Cap = 5;
    capped.PurchaseCount = 2;
    capped.DiscountLabel = "20";
    f.adapter->canAfford = false;
    auto product = f.Make(capped);
    ASSERT_TRUE(product->Show().IsCompletedSuccessfully());
    EXPECT_EQ(f.view->stock, "3/5");
    EXPECT_EQ(f.view->stockShown, true);
    EXPECT_EQ(f.view->affordable, false);
    // The view receives the raw "20"; the sign and percent are added by DiscountLabelText, which
    // has its own test.
    EXPECT_EQ(f.view->discount, std::optional<std::string>("20"));
    // No second Show follows, so ConsumeProduct must both raise the purchase count and refresh the
    // label itself.
    ASSERT_TRUE(product->ConsumeProduct().IsCompletedSuccessfully());
    EXPECT_EQ(product->Item().PurchaseCount, 3);
    EXPECT_EQ(f.view->stock, "2/5");

    // A separate fixture, because the first view already holds values from the capped product.
    // This item sets no Cap, so the stock label is switched off.
    ProductFixture uncapped;
    auto unlimited = uncapped.Make(ShopItem{});
    ASSERT_TRUE(unlimited->UpdateProductState().IsCompletedSuccessfully());
    EXPECT_EQ(uncapped.view->stockShown, false);
    EXPECT_EQ(uncapped.view->affordable, true);
}

TEST(ShopProductPresenterTest, ADiscountReadsAsANegativePercentageAndNoneHidesIt) {
    // A discount of "20" gains a minus sign and a percent sign, while a missing one gives empty
    // text instead of a bare "-%".
    const std::pair<std::optional<std::string>, std::string> cases[] = {{"20", "-20%"}, {"", ""}, {std::nullopt, ""}};
    for (const auto& [discount, text] : cases) EXPECT_EQ(ShopProductPresenter::DiscountLabelText(discount), text);
}

TEST(ShopProductPresenterTest, APressSendsTheItemsStatusWithItsPrice) {
    ProductFixture f;
    f.evaluator->availability = ShopProductAvailability::OutOfStock;
    ShopItem item;
    item.Id = Runtime::Guid::NewGuid();
    item.SortRank = 4;
    item.PriceResourceQuantity = ResourceQuantity{"ArenaCoins", 30};
    auto product = f.Make(item);
    // The state is updated before the press, yet one entry is expected in total, so the two calls
    // together may report the item only once.
    ASSERT_TRUE(product->UpdateProductState().IsCompletedSuccessfully());
    ASSERT_TRUE(product->OnPurchaseClicked().IsCompletedSuccessfully());
    // The status joins sort rank, id and availability name with underscores, here "4_", the id,
    // then "_OutOfStock". The number sent with it is the price, 30, not a stock or purchase count.
    EXPECT_EQ(f.analytics->itemStatus,
              (std::vector<std::pair<std::string, int32_t>>{{"4_" + item.Id.ToString() + "_OutOfStock", 30}}));
    ASSERT_EQ(f.advisor->shown.size(), 1u);
    EXPECT_EQ(f.advisor->shown[0].key, "Event-Shop-Label-SoldOut");
}

class ConfirmationTestsView final : public IShopConfirmationPopupView {
public:
    // Hands out the event itself, so the presenter subscribes to the same object that the test
    // raises later.
    Runtime::EventSource<>& CloseButtonClicked() override { return close; }
    Runtime::EventSource<>& PurchaseButtonClicked() override { return purchase; }
    Runtime::Task<void> Show() override {
        ++shown;
        return Runtime::CompletedTask();
    }
    void SetHeaderLabel(const std::string& text) override { header = text; }
    void SetDescriptionLabel(const std::string& text) override { description = text; }
    void SetPrice(const std::string& text, const std::string& sprite, bool canBuy) override {
        price = text;
        currencySprite = sprite;
        // BuyButtonSprite is called and not faked, so the test also covers how canBuy picks the
        // button's sprite.
        buyButton = BuyButtonSprite(canBuy);
    }
    void ParentRewardContainer(std::shared_ptr<Rewards::UI::IRewardContainer>) override {}
    Runtime::Task<void> BackAfterTween() override {
        ++closed;
        return Runtime::CompletedTask();
    }
    Runtime::Event<> close;
    Runtime::Event<> purchase;
    int shown = 0;
    int closed = 0;
    std::string header, description, price, currencySprite, buyButton;
};

// Records the container type asked for and builds nothing. The null it returns does no harm here
// because ConfirmationTestsView ignores the container it is given. Both overloads write to one
// list, so the list does not tell which of them was used.
class ConfirmationTestsContainers final : public Rewards::UI::IRewardContainerFactory {
public:
    std::shared_ptr<Rewards::UI::IRewardContainer> Create(const Rewards::RewardPtr&, Rewards::Size,
                                                          Rewards::RewardContainerType type, int32_t,
                                                          Frameworks::Localization::ILocale&) override {
        types.push_back(type);
        return nullptr;
    }
    std::shared_ptr<Rewards::UI::IRewardContainer> Create(const Rewards::RewardPtr&, Rewards::Size size,
                                                          Rewards::RewardContainerType type, bool, int32_t,
                                                          Frameworks::Localization::ILocale&,
                                                          const Rewards::RewardDisplayContext&,
                                                          const std::string&) override {
        EXPECT_EQ(size, Rewards::Size::Medium);
        types.push_back(type);
        return nullptr;
    }
    std::vector<Rewards::RewardContainerType> types;
};

class ConfirmationTestsHandler final : public Rewards::Mapping::IRewardHandler {
public:
    // Accepts whatever id it is given, so the items below can leave theirs unset and still map to
    // a reward.
    bool CanHandle(Rewards::RewardModels::RewardId) override { return true; }
    Rewards::RewardPtr CreateReward(Rewards::RewardModels::RewardId, Rewards::RewardModels::RewardSource,
                                    int32_t amount) override {
        return std::make_shared<Rewards::BaseReward>(Rewards::RewardModels::RewardType::Feathers, amount, "Feathers",
                                                     "Feathers for a bird", "art");
    }
    Runtime::Task<void> InitializeAsync() override { return Runtime::CompletedTask(); }
};

TEST(ShopConfirmationPopupPresenterTest, ShowsTheRewardAndPriceAndAnswersByTheButtonPressed) {
    auto mapper = std::make_shared<Rewards::Mapping::RewardMapper>(
        std::vector<std::shared_ptr<Rewards::Mapping::IRewardHandler>>{std::make_shared<ConfirmationTestsHandler>()},
        std::vector<std::shared_ptr<Rewards::Mapping::IRewardReplacer>>{});
    // Created outside the loop so that its list gathers the types from both passes; the check at
    // the end relies on that.
    auto containers = std::make_shared<ConfirmationTestsContainers>();
    for (const bool buy : {true, false}) {
        auto view = std::make_shared<ConfirmationTestsView>();
        ShopConfirmationPopupPresenter popup(view, std::make_shared<CurrencySpriteNameProvider>(), containers, mapper);
        ShopItem item;
        // The quantity selects the container: 1 asks for plain art, 2 for art with a number beside
        // it.
        item.ExchangeRewardQuantity.Quantity = buy ? 1 : 2;
        item.PriceResourceQuantity = ResourceQuantity{"ArenaCoins", 30};
        // Affordability is passed as the opposite of buy. On the first pass the player cannot
        // afford the item and the button is grey, yet pressing it still answers true. The answer
        // therefore follows the button pressed and not the player's funds.
        Runtime::Task<bool> answer = popup.Show(item, Rewards::RewardModels::RewardSource::CostumeChest, !buy);
        EXPECT_EQ(view->shown, 1);
        EXPECT_EQ(view->header, "Feathers");
        EXPECT_EQ(view->description, "Feathers for a bird");
        EXPECT_EQ(view->price, "30");
        EXPECT_EQ(view->currencySprite, "button_values_arena");
        EXPECT_EQ(view->buyButton, buy ? "button_base_grey" : "button_base");
        // The labels are already set and the popup is up, but the task must stay open until one of
        // the two events is raised.
        EXPECT_FALSE(answer.IsCompleted());
        (buy ? view->purchase : view->close).Raise();
        // Checked right after Raise with nothing awaited in between, so closing the view and
        // completing the answer must both happen inside that call.
        EXPECT_EQ(view->closed, 1);
        ASSERT_TRUE(answer.IsCompletedSuccessfully());
        EXPECT_EQ(answer.Result(), buy);
    }
    // One entry per pass, in loop order: the purchase pass with quantity 1 first, then the close
    // pass with quantity 2.
    EXPECT_EQ(containers->types, (std::vector<Rewards::RewardContainerType>{
                                     Rewards::RewardContainerType::WithArt,
                                     Rewards::RewardContainerType::WithArtAndSideNumberFurtherAway}));
}

TEST(ShopConfirmationPopupPresenterTest, ACurrencyWithoutASpriteRaisesBeforeThePopupShows) {
    CurrencySpriteNameProvider sprites;
    // A known currency goes first, to show that the lookup works and that the failure below is due
    // to the id.
    EXPECT_EQ(sprites.GetCurrencySpriteName("DuplicateCostumeCoins"), "button_values_seasonalgacha");
    try {
        (void)sprites.GetCurrencySpriteName("Gems");
        FAIL() << "Gems has no sprite";
    } catch (const Runtime::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "resourceId");
        // Searches for the sentence inside the message, so extra text around it does not fail the
        // test.
        EXPECT_NE(e.Message().find("No sprite name found for the given resource_id."), std::string::npos)
            << e.Message();
    }
    auto mapper = std::make_shared<Rewards::Mapping::RewardMapper>(
        std::vector<std::shared_ptr<Rewards::Mapping::IRewardHandler>>{std::make_shared<ConfirmationTestsHandler>()},
        std::vector<std::shared_ptr<Rewards::Mapping::IRewardReplacer>>{});
    auto view = std::make_shared<ConfirmationTestsView>();
    // The container factory is null, so this test depends on Show failing before it needs a
    // container.
    ShopConfirmationPopupPresenter popup(view, std::make_shared<CurrencySpriteNameProvider>(), nullptr, mapper);
    ShopItem item;
    item.ExchangeRewardQuantity.Quantity = 1;
    item.PriceResourceQuantity = ResourceQuantity{"Gems", 30};
    // The exception must leave the call itself. The returned task is discarded unread, so an error
    // stored in it would go unnoticed and the check would fail.
    EXPECT_THROW((void)popup.Show(item, Rewards::RewardModels::RewardSource::CostumeChest, true),
                 Runtime::ArgumentOutOfRangeException);
    // Together with the empty header this fixes the order: the sprite is looked up before any
    // header text is set or the popup opens, so a bad currency leaves no half-filled popup behind.
    EXPECT_EQ(view->shown, 0);
    EXPECT_TRUE(view->header.empty());
}

}  // namespace
}  // namespace Brask::Tezra::Shop
