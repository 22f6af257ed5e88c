/*
 * Asks the player to confirm a shop purchase and returns the answer as a bool. Each call makes its
 * own popup view on the shared stack and its own presenter, which shows the item and supplies the
 * answer. Failing to ask is an exception, so false never stands for a missing stack or view.
 */
#include "store/shop/ShopConfirmationPopupFactory.h"

#include <exception>
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "runtime/Exception.h"
#include "store/shop/ShopConfirmationPopupPresenter.h"
#include "store/shop/ShopConfirmationPopupView.h"
#include "ui/core/IPopupView.h"
#include "ui/core/PopupStackAdapter.h"

namespace Brask::Tezra::Shop {

ShopConfirmationPopupFactory::ShopConfirmationPopupFactory(
    std::shared_ptr<UI::IPopupStack> popupStack,
    std::shared_ptr<Rewards::UI::IRewardContainerFactory> rewardContainerFactory,
    std::shared_ptr<Rewards::Mapping::RewardMapper> rewardMapper, Rewards::RewardModels::RewardSource rewardSource)
    : m_popupStack(std::move(popupStack)),
      m_rewardContainerFactory(std::move(rewardContainerFactory)),
      m_rewardMapper(std::move(rewardMapper)),
      m_rewardSource(rewardSource) {}

// The item is taken by value so that the coroutine frame owns it, whatever the caller does with
// its own copy meanwhile.
Runtime::Task<bool> ShopConfirmationPopupFactory::ConfirmAsync(ShopItem shopItem, bool canAfford) {
    if (!m_popupStack)
        throw Runtime::InvalidOperationException(
            "The shop's confirmation popup has no popup stack; nothing was bought");
    ShopConfirmationPopupView* created = m_popupStack->CreateAndInit<ShopConfirmationPopupView>();
    if (created == nullptr)
        throw Runtime::InvalidOperationException("The shop's confirmation popup could not be made; nothing was bought");
    Engine::Ref<ShopConfirmationPopupView> view(created);
    // Declared outside the try block because both must outlive it, up to the end of the await.
    std::shared_ptr<ShopConfirmationPopupPresenter> presenter;
    Runtime::Task<bool> answer;
    // Covers only building the presenter and calling Show; an exception coming out of the await
    // skips this cleanup.
    try {
        presenter = std::make_shared<ShopConfirmationPopupPresenter>(
            std::make_shared<ShopConfirmationPopupViewAdapter>(view), std::make_shared<CurrencySpriteNameProvider>(),
            m_rewardContainerFactory, m_rewardMapper);
        answer = presenter->Show(std::move(shopItem), m_rewardSource, canAfford);
    } catch (...) {
        // Refused before anything was shown: the hidden popup goes too.
        if (ShopConfirmationPopupView* unused = view.Get()) Engine::Object::Destroy(unused->GameObject());
        // Rethrown unchanged, so the caller sees the original failure.
        throw;
    }
    // The frame holds the presenter until it answered.
    const bool confirmed = co_await answer;
    co_return confirmed;
}

}  // namespace Brask::Tezra::Shop
