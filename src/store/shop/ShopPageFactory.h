#pragma once
// Lays a shop's products out in pages: each product's state is refreshed (not awaited; a failed
// refresh is logged), then every product that is not hidden goes, in order, as many to a page as
// the view holds. There is always at least one page; hidden products sit on the first one.
//
// Main thread only.

#include <memory>
#include <vector>

namespace Brask::Tezra::Shop {

class IShopProductAvailabilityEvaluatorFactory;
class IShopProductPresenter;
class IShopView;

class IShopPageCreationHandler {
public:
    virtual ~IShopPageCreationHandler() = default;
    // Answers the number of pages made.
    virtual int32_t CreatePages(IShopView& view,
                                const std::vector<std::shared_ptr<IShopProductPresenter>>& products) = 0;
};

class ShopPageFactory final : public IShopPageCreationHandler {
public:
    explicit ShopPageFactory(std::shared_ptr<IShopProductAvailabilityEvaluatorFactory> availabilityEvaluatorFactory);

    int32_t CreatePages(IShopView& view, const std::vector<std::shared_ptr<IShopProductPresenter>>& products) override;

private:
    std::shared_ptr<IShopProductAvailabilityEvaluatorFactory> m_availabilityEvaluatorFactory;
};

}  // namespace Brask::Tezra::Shop
