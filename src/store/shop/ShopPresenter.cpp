#include "store/shop/ShopPresenter.h"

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
#include "store/shop/ShopAnalytics.h"
#include "store/shop/ShopPageFactory.h"
#include "store/shop/ShopProductPresenter.h"
#include "store/shop/ShopProductPurchaseMediator.h"
#include "store/shop/ShopView.h"
#include "ui/components/InventoryBarPresenter.h"

namespace Brask::Tezra::Shop {

namespace {

constexpr const char* kShopPresenterLogTag = "[ShopPresenter] ";
constexpr int32_t kShopPresenterHandoutRenderQueue = -1;

}  // namespace

ShopPresenter::ShopPresenter(ShopPresenterArgs args) : m_args(std::move(args)), m_alive(std::make_shared<bool>(true)) {
    if (!m_args.View) throw Runtime::ArgumentNullException("view");
    if (!m_args.ProductFactory) throw Runtime::ArgumentNullException("productFactory");
    if (!m_args.PageFactory) throw Runtime::ArgumentNullException("pageFactory");
    if (m_args.PurchaseStatusReporter) {
        m_successConnection = m_args.PurchaseStatusReporter->OnPurchaseSuccess().Subscribe(
            [this](const ShopItem& item) { Runtime::Forget(OnPurchaseSuccessAsync(item)); });
        m_failureConnection = m_args.PurchaseStatusReporter->OnPurchaseFailure().Subscribe(
            [this](const ShopPurchaseResponse& response) { OnPurchaseFailure(response); });
    }
}

ShopPresenter::~ShopPresenter() { *m_alive = false; }

void ShopPresenter::ReleaseView() { m_args.View.reset(); }

Runtime::Task<void> ShopPresenter::Show() {
    std::shared_ptr<bool> alive = m_alive;
    if (!m_args.View) co_return;
    Runtime::Task<void> shown = m_args.View->Show();
    co_await shown;
    if (!*alive) co_return;
    Runtime::Task<void> created = CreateProductsAsync();
    co_await created;
    if (!*alive) co_return;
    ShowCurrencyBar();
    if (m_args.Analytics) {
        m_args.Analytics->SendShopEntered();
        m_args.Analytics->SendShopStatus(GetShopItemStatusString());
    }
}

Runtime::Task<void> ShopPresenter::CreateProductsAsync() {
    std::shared_ptr<bool> alive = m_alive;
    std::vector<ShopItem> items = m_args.Items;
    for (const ShopItem& item : items) {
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
    m_args.PageFactory->CreatePages(*m_args.View, m_products);
    m_args.View->RepositionPages();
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

Runtime::Task<void> ShopPresenter::UpdateCurrencyBarAsync() {
    auto bar = m_args.InventoryBar;
    auto resources = m_args.PlayerResources;
    if (!bar || !resources || m_args.CurrencyResourceId.empty()) co_return;
    Runtime::Task<Resources::Commons::HttpRepositories::PlayerResourcePtr> reading =
        resources->GetAsync(m_args.CurrencyResourceId);
    Resources::Commons::HttpRepositories::PlayerResourcePtr held = co_await reading;
    bar->Update(held ? static_cast<int32_t>(held->Amount()) : 0);
}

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
    if (product) product->ConsumeProduct();
    RecreatePages();
    Runtime::Task<void> bar = UpdateCurrencyBarAsync();
    co_await bar;
}

void ShopPresenter::OnPurchaseFailure(const ShopPurchaseResponse& response) {
    const std::string message = "The purchase failed (" + Runtime::EnumToString(response.Error) + ")";
    Engine::Debug::LogWarning(std::string(kShopPresenterLogTag) + message);
    if (m_args.ErrorPopup) {
        Runtime::Forget(m_args.ErrorPopup->ShowAsync(
            std::make_exception_ptr(Runtime::InvalidOperationException(message)), "ShopPresenter"));
    }
}

}  // namespace Brask::Tezra::Shop
