#include "store/shop/ShopConfirmationPopupFactory.h"

#include <utility>

#include "runtime/Exception.h"

namespace Brask::Tezra::Shop {

ShopConfirmationPopupFactory::ShopConfirmationPopupFactory(
    std::shared_ptr<UI::IPopupStack> popupStack,
    std::shared_ptr<Rewards::UI::IRewardContainerFactory> rewardContainerFactory,
    std::shared_ptr<Rewards::Mapping::RewardMapper> rewardMapper)
    : m_popupStack(std::move(popupStack)),
      m_rewardContainerFactory(std::move(rewardContainerFactory)),
      m_rewardMapper(std::move(rewardMapper)) {}

Runtime::Task<bool> ShopConfirmationPopupFactory::ConfirmAsync(ShopItem, bool) {
    return Runtime::FromException<bool>(std::make_exception_ptr(Runtime::NotSupportedException(
        "The shop's purchase confirmation popup is not available in this client; nothing was bought")));
}

}  // namespace Brask::Tezra::Shop
