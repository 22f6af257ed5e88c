/*
 * Runs a shop screen from opening to close. Show() fills m_products, RecreatePages() turns that
 * list into pages, and a reported purchase comes back to RecreatePages() once the product has
 * counted it. Back presses, failed purchases and the view's destruction all end at one signal in
 * m_closing, whose first result stands. Coroutines that use members after a wait copy m_alive
 * first; the destructor turns it false, and they stop when they read that.
 */
#include "store/shop/ShopPresenter.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "bootstrap/ports/ui/IErrorPopup.h"
#include "engine/Debug.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/core/RewardRecords.h"
#include "rewards/mapping/RewardMapper.h"
#include "rewards/resources/commons/http_repositories/PlayerResourceHttpRepositories.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "store/shop/ShopAnalytics.h"
#include "store/shop/PlayerResources.h"
#include "store/shop/ShopPageFactory.h"
#include "store/shop/ShopProductPresenter.h"
#include "store/shop/ShopProductPurchaseMediator.h"
#include "store/shop/ShopView.h"
#include "ui/components/InventoryBarPresenter.h"

namespace Brask::Tezra::Shop {

namespace {

constexpr const char* kShopPresenterLogTag = "[ShopPresenter] ";
constexpr int32_t kShopPresenterHandoutRenderQueue = -1;

// Reads the enum as one unbroken range from None to ExchangeResourceDistributionError, both ends
// included. An enumerator added after the last one counts as unknown until the upper bound here
// moves.
bool IsKnownError(ShopPurchaseError error) {
    const auto value = static_cast<int32_t>(error);
    return value >= static_cast<int32_t>(ShopPurchaseError::None) &&
           value <= static_cast<int32_t>(ShopPurchaseError::ExchangeResourceDistributionError);
}

}  // namespace

struct ShopPresenter::Closing {
    Runtime::TaskCompletionSource<bool> Signal;
};

ShopPresenter::ShopPresenter(ShopPresenterArgs args)
    : m_args(std::move(args)), m_alive(std::make_shared<bool>(true)), m_closing(std::make_shared<Closing>()) {
    // ProductFactory and PageFactory are dereferenced later without a test; the other
    // collaborators may be null and are tested where they are used.
    if (!m_args.View) throw Runtime::ArgumentNullException("view");
    if (!m_args.ProductFactory) throw Runtime::ArgumentNullException("productFactory");
    if (!m_args.PageFactory) throw Runtime::ArgumentNullException("pageFactory");
    // Ranks 2, 1, 2 become 1, 2, 2, and the two items of rank 2 keep their given order, which a
    // plain sort would not promise. Products, pages and the status string follow this order.
    std::stable_sort(m_args.Items.begin(), m_args.Items.end(),
                     [](const ShopItem& a, const ShopItem& b) { return a.SortRank < b.SortRank; });
    if (m_args.PurchaseStatusReporter) {
        m_successConnection = m_args.PurchaseStatusReporter->OnPurchaseSuccess().Subscribe(
            [this](const ShopItem& item) { Runtime::Forget(OnPurchaseSuccessAsync(item)); });
        m_failureConnection = m_args.PurchaseStatusReporter->OnPurchaseFailure().Subscribe(
            [this](const ShopPurchaseResponse& response) { OnPurchaseFailure(response); });
    }
    m_destroyedConnection = m_args.View->OnDestroyed().Subscribe([this] { TearDown(); });
    // The view is shared and can outlive the presenter, so the click handler holds the life flag
    // weakly and tests it before calling a member.
    std::weak_ptr<bool> alive = m_alive;
    m_args.View->SetOnCloseButtonClicked([this, alive]() -> Runtime::Task<void> {
        if (alive.expired() || !*alive.lock()) return Runtime::CompletedTask();
        return OnBackButtonPressed();
    });
}

ShopPresenter::~ShopPresenter() {
    *m_alive = false;
    // A shop dropped while still open leaves nobody waiting for its close.
    m_closing->Signal.TrySetResult(false);
}

Runtime::Task<bool> ShopPresenter::WaitUntilStartClosing() const { return m_closing->Signal.Task(); }

Runtime::Task<void> ShopPresenter::Close(bool wasForced) {
    if (m_args.View) m_args.View->BackAfterTween();
    if (m_args.Analytics) m_args.Analytics->SendShopClosed();
    // The first result is kept: when a back press has closed the shop with false, a ForceClose
    // after it does not turn the waiters' answer into true.
    m_closing->Signal.TrySetResult(wasForced);
    return Runtime::CompletedTask();
}

Runtime::Task<void> ShopPresenter::ForceClose() { return Close(true); }

Runtime::Task<void> ShopPresenter::OnBackButtonPressed() { return Close(false); }

void ShopPresenter::TearDown() {
    HideCurrencyBar();
    if (m_args.PurchaseStatusReporter) m_args.PurchaseStatusReporter->TearDown();
    m_successConnection.Disconnect();
    m_failureConnection.Disconnect();
    // The view goes before the signal, so code resumed by the signal already finds View() null.
    // From here on Show, CreateProductsAsync and RecreatePages stop at their own view tests.
    ReleaseView();
    m_closing->Signal.TrySetResult(false);
    // Last: the connection is the one running this call.
    m_destroyedConnection.Disconnect();
}

void ShopPresenter::ReleaseView() { m_args.View.reset(); }

// The bar comes up before the products are made. The status goes out last because its string is
// built from m_products and their availability.
Runtime::Task<void> ShopPresenter::Show() {
    std::shared_ptr<bool> alive = m_alive;
    if (!m_args.View) co_return;
    // Entering counts from the first frame, even when the shop never finishes opening.
    if (m_args.Analytics) m_args.Analytics->SendShopEntered();
    Runtime::Task<void> shown = m_args.View->Show();
    co_await shown;
    if (!*alive) co_return;
    ShowCurrencyBar();
    Runtime::Task<void> created = CreateProductsAsync();
    co_await created;
    if (!*alive) co_return;
    if (m_args.Analytics) m_args.Analytics->SendShopStatus(GetShopItemStatusString());
}

// Each product is shown before the next is created, so m_products follows the item order. The loop
// runs over a copy in the coroutine's frame, so no reference into m_args.Items is held across a
// wait.
Runtime::Task<void> ShopPresenter::CreateProductsAsync() {
    std::shared_ptr<bool> alive = m_alive;
    std::vector<ShopItem> items = m_args.Items;
    for (const ShopItem& item : items) {
        // Tested in each round, because the view can be destroyed while a product is being shown;
        // the remaining items are then dropped and no pages are made.
        if (!m_args.View) co_return;
        std::shared_ptr<IShopProductPresenter> product =
            m_args.ProductFactory->Create(item, *m_args.View, m_args.Analytics);
        if (!product) continue;
        m_products.push_back(product);
        Runtime::Task<void> shown = product->Show();
        co_await shown;
        if (!*alive) co_return;
    }
    RecreatePages();
}

void ShopPresenter::RecreatePages() {
    if (!m_args.View) return;
    // The count feeds the page indicator. With ShopPageFactory and four items to a page, nine
    // visible products give three pages, and none at all still gives one.
    const int32_t pages = m_args.PageFactory->CreatePages(*m_args.View, m_products);
    m_args.View->RepositionPages();
    m_args.View->CreatePageIndicator(pages);
}

Rewards::RewardSourceInfoPtr ShopPresenter::GetShopRewardSourceInfo() { return nullptr; }

void ShopPresenter::ShowCurrencyBar() {
    if (m_args.InventoryBar) m_args.InventoryBar->Show(true, this);
    Runtime::Forget(UpdateCurrencyBarAsync());
}

void ShopPresenter::HideCurrencyBar() {
    if (m_args.InventoryBar) m_args.InventoryBar->Hide(true, this);
}

std::string ShopPresenter::GetShopItemStatusString() const {
    std::string status;
    for (const auto& product : m_products) {
        if (!status.empty()) status += ";";
        const ShopItem& item = product->Item();
        status += std::to_string(item.SortRank) + "_" + item.Id.ToString() + "_" +
                  Runtime::EnumToString(product->Availability());
    }
    return status;
}

// Works from local copies of the bar and the resources and touches no member after the wait, so it
// needs no life flag. An empty CurrencyResourceId leaves the amount as it is.
Runtime::Task<void> ShopPresenter::UpdateCurrencyBarAsync() {
    auto bar = m_args.InventoryBar;
    auto resources = m_args.PlayerResources;
    if (!bar || !resources || m_args.CurrencyResourceId.empty()) co_return;
    Runtime::Task<Resources::Commons::HttpRepositories::PlayerResourcePtr> reading =
        resources->GetAsync(m_args.CurrencyResourceId);
    Resources::Commons::HttpRepositories::PlayerResourcePtr held = co_await reading;
    bar->Update(PlayerResources::GetAmountOrDefault(held));
}

// The item is taken by value because the reporter's reference need not last through the waits
// below.
Runtime::Task<void> ShopPresenter::OnPurchaseSuccessAsync(ShopItem item) {
    std::shared_ptr<bool> alive = m_alive;
    if (m_args.Analytics && item.PriceResourceQuantity) {
        const ResourceQuantity& price = *item.PriceResourceQuantity;
        m_args.Analytics->SendCurrencyChange(item.Id, price.ResourceId, -price.Quantity);
    }
    std::shared_ptr<IShopProductPresenter> product;
    for (const auto& candidate : m_products)
        if (candidate->Item().Id == item.Id) product = candidate;

    Rewards::RewardPtr reward;
    // Without a mapper the reward stays null and takes the same path as an unmapped item. Both
    // error branches only log, so the purchase is still counted and the pages are laid out again.
    if (m_args.RewardMapper) reward = m_args.RewardMapper->Map(item.ExchangeRewardQuantity, ShopRewardSource());
    if (!reward) {
        Engine::Debug::LogError(std::string(kShopPresenterLogTag) + "The bought item " + item.Id.ToString() +
                                " maps to no reward; nothing is handed out.");
    } else if (!m_args.RewardSystem) {
        Engine::Debug::LogError(std::string(kShopPresenterLogTag) + "No reward system to hand out the bought item " +
                                item.Id.ToString() + ".");
    } else {
        Runtime::Task<void> handout =
            m_args.RewardSystem->GiveRewardsAsync({reward}, ShopRewardSource(), Rewards::RewardCallbackData{},
                                                  kShopPresenterHandoutRenderQueue, GetShopRewardSourceInfo(), true);
        co_await handout;
        if (!*alive) co_return;
    }
    // Thrown only here, after the hand-out step, so a bought item without a product on this screen
    // still has its reward handed out first.
    if (!product)
        throw Runtime::KeyNotFoundException("Shop product with ID " + item.Id.ToString() + " did not exist in list");
    // The count goes up before the layout, because the layout evaluates each product again and has
    // to see the new number.
    Runtime::Task<void> consumed = product->ConsumeProduct();
    co_await consumed;
    if (!*alive) co_return;
    RecreatePages();
    auto bar = m_args.InventoryBar;
    auto resources = m_args.PlayerResources;
    if (!bar || !resources || !item.PriceResourceQuantity) co_return;
    const ResourceQuantity price = *item.PriceResourceQuantity;
    Runtime::Task<Resources::Commons::HttpRepositories::PlayerResourcePtr> reading =
        resources->GetAsync(price.ResourceId);
    // The amount read is taken as the balance after the purchase, so adding the price gives the
    // animation its start: 70 left after a price of 30 runs from 100 to 70.
    const int32_t left = PlayerResources::GetAmountOrDefault(co_await reading);
    if (!*alive) co_return;
    Runtime::Task<> animation = bar->UpdateWithAnimationAsync(left + price.Quantity, left, Engine::Vector3{0, 0, 0});
    co_await animation;
}

void ShopPresenter::OnPurchaseFailure(const ShopPurchaseResponse& response) {
    // An error this client does not know is a failure like any other: the player is told and the
    // shop closes, so nothing is left showing a state the server no longer has.
    const std::string error = IsKnownError(response.Error)
                                  ? Runtime::EnumToString(response.Error)
                                  : "unknown error " + std::to_string(static_cast<int32_t>(response.Error));
    const std::string message = "The purchase failed (" + error + ")";
    Engine::Debug::LogWarning(std::string(kShopPresenterLogTag) + message);
    Runtime::Forget(ShowFailureAndCloseAsync(message));
}

Runtime::Task<void> ShopPresenter::ShowFailureAndCloseAsync(std::string message) {
    std::shared_ptr<bool> alive = m_alive;
    if (auto popup = m_args.ErrorPopup) {
        Runtime::Task<void> shown =
            popup->ShowAsync(std::make_exception_ptr(Runtime::InvalidOperationException(message)), "ShopPresenter");
        // A popup that fails while it is awaited is logged and swallowed, so that the shop still
        // closes.
        try {
            co_await shown;
        } catch (...) {
            Engine::Debug::LogWarning(std::string(kShopPresenterLogTag) + "The error popup could not be shown.");
        }
        if (!*alive) co_return;
    }
    Runtime::Task<void> closed = ForceClose();
    co_await closed;
}

}  // namespace Brask::Tezra::Shop
