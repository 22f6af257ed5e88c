/*
 * Runs the shop presenter against fakes that record what it does to the view, inventory bar,
 * analytics and error popup. PresenterFixture wires them together and opens the shop, which sorts
 * the items, creates products, spreads them over pages and reports the visit. Purchase results
 * enter through the reporter's two events, raised by hand. WaitUntilStartClosing yields the
 * closing signal: true when a failure forced the shop shut, false when it was closed normally or
 * its view was destroyed.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/ports/ui/IErrorPopup.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/tests/EngineTestSupport.h"
#include "runtime/Exception.h"
#include "rewards/resources/commons/http_repositories/PlayerResourceHttpRepositories.h"
#include "runtime/Event.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "store/shop/PlayerResources.h"
#include "store/shop/ShopAnalytics.h"
#include "store/shop/ShopPageFactory.h"
#include "store/shop/ShopPresenter.h"
#include "store/shop/ShopProductPresenter.h"
#include "store/shop/ShopProductPurchaseMediator.h"
#include "store/shop/ShopView.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/components/InventoryBarPresenter.h"

namespace Brask::Tezra::Shop {
namespace {

using Resources::Commons::HttpRepositories::PlayerResourceList;
using Resources::Commons::HttpRepositories::PlayerResourcePtr;

// Creates real scene objects as pages, since products are parented to their transforms, and owns
// them. The other calls are counted or stored for the tests to read.
class PresenterTestsView final : public IShopView {
public:
    // A fixture lives inside the test body, so its pages go while the engine set up by the test
    // class still exists.
    ~PresenterTestsView() override { ClearPages(); }
    // Completes at once by default, which lets a whole opening run inside one call; with showing
    // set, the opening stays suspended here.
    Runtime::Task<void> Show() override { return showing ? showing->Task() : Runtime::CompletedTask(); }
    void RepositionPages() override {}
    void ClearPages() override {
        for (Engine::GameObject* page : pages) Engine::Object::DestroyImmediate(page);
        // Emptied with the objects, so a second call, such as the one from the destructor, does
        // not destroy a page twice.
        pages.clear();
    }
    Engine::Transform* CreatePage() override {
        pages.push_back(Engine::GameObject::Create("Page"));
        return pages.back()->Transform();
    }
    // Takes the real view's default and not a number of its own, so the page test follows the size
    // the shop really uses.
    int32_t ItemsPerPage() const override { return ShopView::DefaultItemsPerPage; }
    // Counts and leaves the view alone, which is how a test can observe a second close on the same
    // shop.
    void BackAfterTween() override { ++closed; }
    std::shared_ptr<UI::UIInteractionLayer> GetUIInteractionLayer() const override { return nullptr; }
    std::shared_ptr<UI::UICoordinator> GetUICoordinator() const override { return nullptr; }
    Runtime::EventSource<>& OnDestroyed() override { return destroyed; }
    void SetOnCloseButtonClicked(UI::ClickAsyncDelegate handler) override { closeClicked = std::move(handler); }
    void CreatePageIndicator(int32_t pageCount) override { indicatorPages.push_back(pageCount); }

    // The page index of a transform, -1 for none.
    int PageOf(Engine::Transform* parent) const {
        for (size_t i = 0; i < pages.size(); ++i)
            if (pages[i]->Transform() == parent) return static_cast<int>(i);
        return -1;
    }

    std::vector<Engine::GameObject*> pages;
    int closed = 0;
    Runtime::Event<> destroyed;
    UI::ClickAsyncDelegate closeClicked;
    // One entry per call, so the last is the page count currently in force.
    std::vector<int32_t> indicatorPages;
    // Set: Show ends only when it is completed.
    std::optional<Runtime::TaskCompletionSource<void>> showing;
};

class PresenterTestsProduct final : public IShopProductPresenter {
public:
    PresenterTestsProduct(ShopItem item, ShopProductAvailability availability)
        : item(std::move(item)), availability(availability) {}
    Runtime::Task<void> Show() override { return Runtime::CompletedTask(); }
    ShopProductAvailability Availability() const override { return availability; }
    void SetParent(Engine::Transform* value) override { parent = value; }
    Runtime::Task<bool> UpdateProductState() override { return Runtime::FromResult(false); }
    // Raises the count on this product's own copy; the item a test holds keeps its old count.
    Runtime::Task<void> ConsumeProduct() override {
        ++item.PurchaseCount;
        return Runtime::CompletedTask();
    }
    Rewards::RewardModels::RewardSource ShopRewardSource() const override { return {}; }
    std::shared_ptr<Rewards::UI::IRewardContainer> CreateRewardContainer() override { return nullptr; }
    const ShopItem& Item() const override { return item; }

    ShopItem item;
    ShopProductAvailability availability;
    Engine::Transform* parent = nullptr;
};

class PresenterTestsFactory final : public IShopProductFactory {
public:
    std::shared_ptr<IShopProductPresenter> Create(const ShopItem& shopItem, IShopView&,
                                                  std::shared_ptr<IShopAnalytics>) override {
        // The rank serves as the lookup key, as a test knows it before any product exists. A rank
        // without an entry is available.
        auto found = availabilities.find(shopItem.SortRank);
        auto product = std::make_shared<PresenterTestsProduct>(
            shopItem, found == availabilities.end() ? ShopProductAvailability::Available : found->second);
        // Kept in the order the presenter asks for products, which is the sorted order and not the
        // order the items were passed in.
        made.push_back(product);
        return product;
    }
    std::map<int32_t, ShopProductAvailability> availabilities;
    std::vector<std::shared_ptr<PresenterTestsProduct>> made;
};

// Lets a test play the purchase backend: raising an event stands for the answer arriving. TearDown
// is just counted and disconnects no handler.
class PresenterTestsReporter final : public IShopPurchaseStatusReporter {
public:
    Runtime::EventSource<ShopItem>& OnPurchaseSuccess() override { return success; }
    Runtime::EventSource<ShopPurchaseResponse>& OnPurchaseFailure() override { return failure; }
    void TearDown() override { ++tornDown; }
    Runtime::Event<ShopItem> success;
    Runtime::Event<ShopPurchaseResponse> failure;
    int tornDown = 0;
};

// Discards the exception and the text; the tests care just how often the player was shown an
// error.
class PresenterTestsErrorPopup final : public UI::IErrorPopup {
public:
    Runtime::Task<void> ShowAsync(std::exception_ptr, std::string) override {
        ++shown;
        return Runtime::CompletedTask();
    }
    int shown = 0;
};

class PresenterTestsResources final
    : public Resources::Commons::HttpRepositories::IReadOnlyPlayerResourceHttpRepository {
public:
    // Whatever the id, the balance is the current amount, so changing that field between two steps
    // simulates a balance changed by a purchase.
    PlayerResourcePtr Get(const std::string& id) override { return PlayerResources::MakeLocalResource(id, amount); }
    Runtime::Task<PlayerResourcePtr> GetAsync(std::string id) override { return Runtime::FromResult(Get(id)); }
    PlayerResourceList GetAll() override { return {}; }
    Runtime::Task<PlayerResourceList> GetAllAsync() override { return Runtime::FromResult(PlayerResourceList{}); }
    int64_t amount = 0;
};

// Plain updates and animated ones go into separate lists, so a test can tell a bar that jumped to
// a value from one that counted towards it.
class PresenterTestsBar final : public UI::Components::IAnimatedInventoryBarPresenter {
public:
    void Show(bool, UI::DependencyOwner) override { shown = true; }
    void Hide(bool, UI::DependencyOwner) override { shown = false; }
    bool IsShown() const override { return shown; }
    void Update(int32_t amount) override { updates.push_back(amount); }
    // The word final is reserved only in certain positions in C++, so it is a valid parameter name
    // here.
    Runtime::Task<> UpdateWithAnimationAsync(int32_t start, int32_t final, Engine::Vector3) override {
        animations.emplace_back(start, final);
        return Runtime::CompletedTask();
    }
    bool shown = false;
    std::vector<int32_t> updates;
    std::vector<std::pair<int32_t, int32_t>> animations;
};

// Writes the events into one list in order of arrival, which makes their sequence testable. Item
// status calls are left out and so do not disturb comparisons of the whole list.
class PresenterTestsAnalytics final : public IShopAnalytics {
public:
    const AnalyticsValues& Values() const override { return values; }
    void SendShopEntered() override { sent.push_back("entered"); }
    void SendShopStatus(const std::string& status) override { sent.push_back("status " + status); }
    void SendShopItemStatus(const std::string&, int32_t) override {}
    void SendCurrencyChange(const Runtime::Guid&, const std::string& resourceId, int32_t change) override {
        sent.push_back("change " + resourceId + " " + std::to_string(change));
    }
    void SendShopClosed() override { sent.push_back("closed"); }
    AnalyticsValues values;
    std::vector<std::string> sent;
};

// Overrides just the reward source; the behaviour under test is all inherited.
class PresenterTestsShop final : public ShopPresenter {
public:
    using ShopPresenter::ShopPresenter;
    Rewards::RewardModels::RewardSource ShopRewardSource() const override { return {}; }
};

ShopItem Item(int32_t rank, int32_t price = 30) {
    ShopItem item;
    // A new id per call tells apart items that share a rank.
    item.Id = Runtime::Guid::NewGuid();
    item.SortRank = rank;
    item.PriceResourceQuantity = ResourceQuantity{"HatCoins", price};
    return item;
}

// A plain struct and not the gtest fixture, so a test can build a fresh set for each pass of a
// loop. The shop is declared last and is therefore destroyed first, while the fakes it was given
// are still there.
struct PresenterFixture {
    std::shared_ptr<PresenterTestsView> view = std::make_shared<PresenterTestsView>();
    std::shared_ptr<PresenterTestsFactory> factory = std::make_shared<PresenterTestsFactory>();
    std::shared_ptr<PresenterTestsReporter> reporter = std::make_shared<PresenterTestsReporter>();
    std::shared_ptr<PresenterTestsErrorPopup> errorPopup = std::make_shared<PresenterTestsErrorPopup>();
    std::shared_ptr<PresenterTestsResources> resources = std::make_shared<PresenterTestsResources>();
    std::shared_ptr<PresenterTestsBar> bar = std::make_shared<PresenterTestsBar>();
    std::shared_ptr<PresenterTestsAnalytics> analytics = std::make_shared<PresenterTestsAnalytics>();
    std::unique_ptr<PresenterTestsShop> shop;

    // Items given in this order; the availability of a rank comes from the factory's table.
    PresenterTestsShop& Open(std::vector<ShopItem> items) {
        ShopPresenterArgs args;
        args.View = view;
        args.ProductFactory = factory;
        args.Items = std::move(items);
        args.PurchaseStatusReporter = reporter;
        args.ErrorPopup = errorPopup;
        args.PlayerResources = resources;
        args.InventoryBar = bar;
        args.CurrencyResourceId = "HatCoins";
        args.Analytics = analytics;
        args.PageFactory = std::make_shared<ShopPageFactory>(nullptr);
        shop = std::make_unique<PresenterTestsShop>(std::move(args));
        // With a pending view the task could not be complete yet, so the test has to call Show
        // itself. In the other case the fakes finish at once and the opening must be done when
        // this returns.
        if (!view->showing) {
            EXPECT_TRUE(shop->Show().IsCompletedSuccessfully());
        }
        return *shop;
    }
};

// Pages are scene objects: the engine loop runs.
class ShopPresenterTest : public EngineTests::EngineTest {};

TEST_F(ShopPresenterTest, PagesHoldEightVisibleProductsAndHiddenOnesSitOnTheFirst) {
    struct Case {
        int visible;
        int hidden;
        size_t pages;
    };
    // The cases sit on the edges: an empty shop still has one page, eight products fill it exactly
    // and a ninth opens the second. Hidden ones do not count, so 9 visible and 3 hidden make 12
    // products but still two pages.
    for (const Case& c : {Case{0, 0, 1}, Case{0, 2, 1}, Case{8, 0, 1}, Case{9, 0, 2}, Case{9, 3, 2}}) {
        PresenterFixture f;
        std::vector<ShopItem> items;
        // Hidden products first, so a miscount of them would push the visible ones along.
        for (int i = 0; i < c.hidden; ++i) {
            // Ranks from 100 sort ahead of the visible ones from 200, so the hidden products also
            // come first after sorting.
            f.factory->availabilities[100 + i] = ShopProductAvailability::Hidden;
            items.push_back(Item(100 + i));
        }
        for (int i = 0; i < c.visible; ++i) items.push_back(Item(200 + i));
        f.Open(items);
        ASSERT_EQ(f.view->pages.size(), c.pages) << c.visible << " visible, " << c.hidden << " hidden";
        ASSERT_FALSE(f.view->indicatorPages.empty());
        EXPECT_EQ(static_cast<size_t>(f.view->indicatorPages.back()), c.pages);
        std::vector<int> pageOf;
        // A product that was never given a page would show up as -1 and fail the comparison.
        for (const auto& product : f.factory->made) pageOf.push_back(f.view->PageOf(product->parent));
        // Hidden products come first and all belong on page 0. For visible ones integer division
        // gives the page: index 7 is on page 0, index 8 on page 1.
        std::vector<int> expected(c.hidden, 0);
        for (int i = 0; i < c.visible; ++i) expected.push_back(i / 8);
        EXPECT_EQ(pageOf, expected);
    }
}

TEST_F(ShopPresenterTest, SortsItemsStablyByRankAndReportsTheirStatus) {
    PresenterFixture f;
    f.factory->availabilities[2] = ShopProductAvailability::OutOfStock;
    ShopItem second = Item(2);
    ShopItem first = Item(1);
    ShopItem firstAgain = Item(1);
    // Passed as ranks 2, 1, 1 and expected as 1, 1, 2. The two equal ranks must keep their order,
    // which an unstable sort would not guarantee.
    f.Open({second, first, firstAgain});
    // An entry is rank, id and availability joined by underscores, with a semicolon between
    // entries and none at the end.
    const std::string expected = "1_" + first.Id.ToString() + "_Available;1_" + firstAgain.Id.ToString() +
                                 "_Available;2_" + second.Id.ToString() + "_OutOfStock";
    EXPECT_EQ(f.shop->GetShopItemStatusString(), expected);
    EXPECT_EQ(f.analytics->sent, (std::vector<std::string>{"entered", "status " + expected}));
}

TEST_F(ShopPresenterTest, OpeningSendsEnteredBeforeTheViewShowsAndTheStatusLast) {
    PresenterFixture f;
    // Has to come before Open, which skips its own Show call when it finds this set.
    f.view->showing.emplace();
    f.Open({Item(1)});
    // Runs up to the view's pending Show and stops there, so the entered event is already out but
    // the bar is not yet visible.
    Runtime::Task<void> opening = f.shop->Show();
    EXPECT_EQ(f.analytics->sent, std::vector<std::string>{"entered"});
    EXPECT_FALSE(f.bar->shown);
    // Resumes the opening within this call: the task is expected to be complete right after, with
    // no frame run in between.
    f.view->showing->SetResult();
    ASSERT_TRUE(opening.IsCompletedSuccessfully());
    EXPECT_TRUE(f.bar->shown);
    ASSERT_EQ(f.analytics->sent.size(), 2u);
    // The id is random, so the check covers just the beginning; rfind from position 0 finds the
    // text there or not at all.
    EXPECT_EQ(f.analytics->sent[1].rfind("status 1_", 0), 0u);
}

TEST_F(ShopPresenterTest, APurchaseAnimatesTheBarFromBeforeThePriceAndSendsItsCost) {
    PresenterFixture f;
    f.resources->amount = 130;
    ShopItem bought = Item(1, 30);
    f.Open({bought});
    // Opening sets the bar to the starting balance directly, without an animation.
    EXPECT_EQ(f.bar->updates, std::vector<int32_t>{130});
    // The balance after paying, 130 - 30 = 100, has to be in place before the event, as the
    // presenter reads it while handling the success.
    f.resources->amount = 100;
    {
        // The bought item has no reward to show, and that gets logged as an error. The block
        // limits the tolerance to this one event.
        TestSupport::ExpectLoggedErrors noReward("maps to no reward");
        f.reporter->success.Raise(bought);
    }
    EXPECT_EQ(f.factory->made[0]->item.PurchaseCount, 1);
    // A single animation from 130 down to 100, so the player sees the price being taken off.
    EXPECT_EQ(f.bar->animations, (std::vector<std::pair<int32_t, int32_t>>{{130, 100}}));
    // A cost is reported as a negative change: a price of 30 becomes -30.
    EXPECT_EQ(f.analytics->sent.back(), "change HatCoins -30");
}

TEST_F(ShopPresenterTest, TheCloseButtonClosesTheShopUnforced) {
    PresenterFixture f;
    f.Open({Item(1)});
    // Taken before the click, to show that closing completes a task somebody is already waiting
    // on.
    Runtime::Task<bool> closing = f.shop->WaitUntilStartClosing();
    ASSERT_TRUE(f.view->closeClicked);
    EXPECT_TRUE(f.view->closeClicked().IsCompletedSuccessfully());
    EXPECT_EQ(f.view->closed, 1);
    ASSERT_TRUE(closing.IsCompletedSuccessfully());
    // False marks a close the player asked for, in contrast to the forced close after a failed
    // purchase.
    EXPECT_FALSE(closing.Result());
}

TEST_F(ShopPresenterTest, TheViewsPageIndicatorNeedsItsPopup) {
    auto* view = MakeWith<ShopView>("Shop");
    EXPECT_NO_THROW(view->CreatePageIndicator(2)) << "a view without an indicator has nothing to set";
    // Uses the real ShopView. With an indicator assigned but no popup around it, the same call
    // that did nothing before must now throw.
    view->m_pageIndicator = view->GameObject()->AddComponent<UI::Toolkit::GUIPageIndicator>();
    EXPECT_THROW(view->CreatePageIndicator(2), Runtime::InvalidOperationException);
}

TEST_F(ShopPresenterTest, EveryFailureShowsTheErrorPopupAndForcesTheShopClosedOnce) {
    // The last value comes from a cast and not from a named error; it has to take the same path as
    // the others, so no code can leave the shop open without a message.
    for (auto error :
         {ShopPurchaseError::InsufficientResources, ShopPurchaseError::Unknown, static_cast<ShopPurchaseError>(7)}) {
        PresenterFixture f;
        f.Open({Item(1)});
        Runtime::Task<bool> closing = f.shop->WaitUntilStartClosing();
        ShopPurchaseResponse response;
        response.Error = error;
        f.reporter->failure.Raise(response);
        EXPECT_EQ(f.errorPopup->shown, 1) << static_cast<int>(error);
        EXPECT_EQ(f.view->closed, 1);
        ASSERT_TRUE(closing.IsCompletedSuccessfully());
        // True marks the close as forced.
        EXPECT_TRUE(closing.Result());
        EXPECT_EQ(f.analytics->sent.back(), "closed");
        // A later close tweens again but leaves the signal as it was.
        EXPECT_TRUE(f.shop->OnBackButtonPressed().IsCompletedSuccessfully());
        // Asking again after completion gives the first result. The back button is a normal close,
        // but it does not turn the earlier true into false.
        EXPECT_TRUE(f.shop->WaitUntilStartClosing().Result());
        EXPECT_EQ(f.view->closed, 2);
    }
}

TEST_F(ShopPresenterTest, ADestroyedViewReleasesTheWaiterAndSilencesTheReporter) {
    PresenterFixture f;
    f.Open({Item(1)});
    Runtime::Task<bool> closing = f.shop->WaitUntilStartClosing();
    EXPECT_FALSE(closing.IsCompleted());
    EXPECT_TRUE(f.bar->shown);
    // Raised by hand in place of a real destruction. It must end the wait, hide the bar and tear
    // down the reporter, or a caller would wait on a shop that is gone.
    f.view->destroyed.Raise();
    ASSERT_TRUE(closing.IsCompletedSuccessfully());
    // Losing the view is not a forced close, so the waiter gets the same answer as after a normal
    // one.
    EXPECT_FALSE(closing.Result());
    EXPECT_FALSE(f.bar->shown);
    // This fake's TearDown leaves its events connected, so the silence checked next has to come
    // from the presenter itself.
    EXPECT_EQ(f.reporter->tornDown, 1);
    // A failure arriving afterwards reaches nobody.
    f.reporter->failure.Raise(ShopPurchaseResponse{});
    EXPECT_EQ(f.errorPopup->shown, 0);
}

}  // namespace
}  // namespace Brask::Tezra::Shop
