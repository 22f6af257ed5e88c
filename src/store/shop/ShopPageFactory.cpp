#include "store/shop/ShopPageFactory.h"

#include <utility>

#include "runtime/tasks/FireAndForget.h"
#include "store/shop/ShopProductAvailability.h"
#include "store/shop/ShopProductPresenter.h"
#include "store/shop/ShopView.h"

namespace Brask::Tezra::Shop {

ShopPageFactory::ShopPageFactory(std::shared_ptr<IShopProductAvailabilityEvaluatorFactory> availabilityEvaluatorFactory)
    : m_availabilityEvaluatorFactory(std::move(availabilityEvaluatorFactory)) {}

void ShopPageFactory::CreatePages(IShopView& view,
                                  const std::vector<std::shared_ptr<IShopProductPresenter>>& products) {
    view.ClearPages();
    const int32_t perPage = view.ItemsPerPage() > 0 ? view.ItemsPerPage() : 1;
    Engine::Transform* page = nullptr;
    int32_t onPage = 0;
    for (const auto& product : products) {
        if (!product) continue;
        // Asked again at each layout: a purchase may have changed what other items offer (a
        // bought hat makes its next evolution available). The state is set before any wait.
        Runtime::Forget(product->UpdateProductState());
        if (product->Availability() == ShopProductAvailability::Hidden) {
            product->SetParent(nullptr);
            continue;
        }
        if (page == nullptr || onPage == perPage) {
            page = view.CreatePage();
            onPage = 0;
        }
        product->SetParent(page);
        ++onPage;
    }
}

}  // namespace Brask::Tezra::Shop
