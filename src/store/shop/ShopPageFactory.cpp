#include "store/shop/ShopPageFactory.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/Debug.h"
#include "runtime/tasks/FireAndForget.h"
#include "store/shop/ShopProductAvailability.h"
#include "store/shop/ShopProductPresenter.h"
#include "store/shop/ShopView.h"

namespace Brask::Tezra::Shop {

ShopPageFactory::ShopPageFactory(std::shared_ptr<IShopProductAvailabilityEvaluatorFactory> availabilityEvaluatorFactory)
    : m_availabilityEvaluatorFactory(std::move(availabilityEvaluatorFactory)) {}

namespace {

// A refresh nobody waits for: its failure is logged, the product keeps the state it had.
Runtime::Task<void> RefreshState(std::shared_ptr<IShopProductPresenter> product) {
    std::exception_ptr failure;
    try {
        Runtime::Task<bool> updating = product->UpdateProductState();
        (void)co_await updating;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) co_return;
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        Engine::Debug::LogWarning(std::string("[ShopPageFactory] A product's state could not be refreshed: ") +
                                  e.what());
    } catch (...) {
        Engine::Debug::LogWarning("[ShopPageFactory] A product's state could not be refreshed.");
    }
}

}  // namespace

int32_t ShopPageFactory::CreatePages(IShopView& view,
                                     const std::vector<std::shared_ptr<IShopProductPresenter>>& products) {
    view.ClearPages();
    const int32_t perPage = view.ItemsPerPage() > 0 ? view.ItemsPerPage() : 1;
    // An empty shop still has its one page; hidden products sit on it, hidden by their layout.
    std::vector<Engine::Transform*> pages{view.CreatePage()};
    int32_t visible = 0;
    for (const auto& product : products) {
        if (!product) continue;
        // Asked again at each layout: a purchase may have changed what other items offer (a
        // bought hat makes its next evolution available). The state is set before any wait.
        Runtime::Forget(RefreshState(product));
        if (product->Availability() == ShopProductAvailability::Hidden) {
            product->SetParent(pages.front());
            continue;
        }
        const auto index = static_cast<size_t>(visible / perPage);
        while (pages.size() <= index) pages.push_back(view.CreatePage());
        product->SetParent(pages[index]);
        ++visible;
    }
    return static_cast<int32_t>(pages.size());
}

}  // namespace Brask::Tezra::Shop
