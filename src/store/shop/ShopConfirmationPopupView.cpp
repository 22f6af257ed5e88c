/*
 * Puts the confirmation popup on the scene and shields its user from the popup's destruction. The
 * view fills its widgets and turns the back key and the buy button into events, but does not close
 * itself on them: the subscriber is expected to call BackAfterTween. The adapter repeats those
 * events as its own and forwards calls through a Ref, so it can outlive the view. Two flags,
 * m_closing and m_destroying, tell an ordinary close from a popup that is torn down while its
 * question is still open.
 */
#include "store/shop/ShopConfirmationPopupView.h"

#include <utility>

#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "rewards/ui/RewardGrid.h"
#include "ui/core/IPopupView.h"
#include "ui/core/SerializableType.h"

namespace Brask::Tezra::Shop {

// Must run before Show and BackAfterTween can do anything, as both return at once while
// m_popupView is null. Only the address of popupView is kept, not ownership.
void ShopConfirmationPopupView::Initialize(UI::IPopupView& popupView) {
    m_popupView = &popupView;
    // The delegates capture this Ref and not the raw pointer, so a click delivered after the
    // component is gone finds null and does nothing.
    Engine::Ref<ShopConfirmationPopupView> self(this);
    m_popupView->SetBackClickAsyncDelegate([self]() -> Runtime::Task<void> {
        if (ShopConfirmationPopupView* view = self.Get()) view->m_closeClicked.Raise();
        return Runtime::CompletedTask();
    });
    if (UI::GUI::Button* button = purchaseButton.Get()) {
        button->SetClickAsyncDelegate(
            m_popupView->GetInteractionLayer(),
            [self]() -> Runtime::Task<void> {
                if (ShopConfirmationPopupView* view = self.Get()) view->m_purchaseClicked.Raise();
                return Runtime::CompletedTask();
            },
            m_popupView->GetUICoordinator());
    }
}

Runtime::Task<void> ShopConfirmationPopupView::Show() {
    if (m_popupView == nullptr) co_return;
    // The bool result is dropped, so callers learn that the opening ended but not what it
    // returned.
    Runtime::Task<bool> shown = m_popupView->ShowAsync();
    co_await shown;
}

void ShopConfirmationPopupView::SetHeaderLabel(const std::string& headerText) {
    if (Engine::Widgets::Label* label = headerLabel.Get()) label->SetText(headerText);
}

void ShopConfirmationPopupView::SetDescriptionLabel(const std::string& descriptionText) {
    if (Engine::Widgets::Label* label = descriptionLabel.Get()) label->SetText(descriptionText);
}

// With canBuy false and the default colours, a price of "250" is written in orange-red over the
// "button_base_grey" sprite. Only the looks change here; the click delegate stays bound. Each
// widget is optional, and a missing one is skipped without affecting the others.
void ShopConfirmationPopupView::SetPrice(const std::string& price, const std::string& currencySpriteName, bool canBuy) {
    if (Engine::Widgets::Label* label = costLabel.Get()) {
        label->SetText(price);
        label->SetColor(canBuy ? costLabelCanBuyColor : costLabelCantBuyColor);
    }
    if (Engine::Widgets::Sprite* sprite = currencyImage.Get()) sprite->SetSpriteName(currencySpriteName);
    if (Engine::Widgets::Sprite* sprite = buyButtonImage.Get()) sprite->SetSpriteName(BuyButtonSprite(canBuy));
}

void ShopConfirmationPopupView::ParentRewardContainer(std::shared_ptr<Rewards::UI::IRewardContainer> rewardContainer) {
    // Stored before anything else so that the view shares ownership of the container while its
    // transform hangs in the scene. Passing null releases the previous container and parents
    // nothing.
    m_rewardContainer = std::move(rewardContainer);
    Engine::Transform* container = m_rewardContainer ? m_rewardContainer->Transform() : nullptr;
    if (container == nullptr) return;
    // Without an item parent the reward goes directly under the popup's own transform.
    container->SetParent(itemParent.Get() != nullptr ? itemParent.Get() : Transform(), false);
}

Runtime::Task<void> ShopConfirmationPopupView::BackAfterTween() {
    if (m_closing || m_destroying || m_popupView == nullptr) co_return;
    // Set before the closing starts, so that OnDestroy, when it follows from this close, does not
    // report a second "not bought". It is never reset, so a view instance closes once.
    m_closing = true;
    Runtime::Task<void> closing = m_popupView->BackAfterTweenAsync();
    co_await closing;
}

void ShopConfirmationPopupView::OnDestroy() {
    // Set before the event below is raised: a subscriber may answer it by calling BackAfterTween,
    // which must then return at once and not start a tween on a dying popup.
    m_destroying = true;
    if (UI::GUI::Button* button = purchaseButton.Get()) button->ClearClickDelegates();
    // Gone before closing: the question is answered "not bought".
    if (!m_closing) m_closeClicked.Raise();
}

ShopConfirmationPopupViewAdapter::ShopConfirmationPopupViewAdapter(Engine::Ref<ShopConfirmationPopupView> view)
    : m_view(std::move(view)) {
    // If the popup is already gone there is nothing to subscribe to; the adapter's own events
    // still exist but stay silent.
    if (ShopConfirmationPopupView* popup = m_view.Get()) {
        m_closeConnection = popup->CloseButtonClicked().Subscribe([this] { m_closeClicked.Raise(); });
        m_purchaseConnection = popup->PurchaseButtonClicked().Subscribe([this] { m_purchaseClicked.Raise(); });
    }
}

Runtime::Task<void> ShopConfirmationPopupViewAdapter::Show() {
    if (ShopConfirmationPopupView* view = m_view.Get()) return view->Show();
    return Runtime::CompletedTask();
}

void ShopConfirmationPopupViewAdapter::SetHeaderLabel(const std::string& headerText) {
    if (ShopConfirmationPopupView* view = m_view.Get()) view->SetHeaderLabel(headerText);
}

void ShopConfirmationPopupViewAdapter::SetDescriptionLabel(const std::string& descriptionText) {
    if (ShopConfirmationPopupView* view = m_view.Get()) view->SetDescriptionLabel(descriptionText);
}

void ShopConfirmationPopupViewAdapter::SetPrice(const std::string& price, const std::string& currencySpriteName,
                                                bool canBuy) {
    if (ShopConfirmationPopupView* view = m_view.Get()) view->SetPrice(price, currencySpriteName, canBuy);
}

void ShopConfirmationPopupViewAdapter::ParentRewardContainer(
    std::shared_ptr<Rewards::UI::IRewardContainer> rewardContainer) {
    if (ShopConfirmationPopupView* view = m_view.Get()) view->ParentRewardContainer(std::move(rewardContainer));
}

Runtime::Task<void> ShopConfirmationPopupViewAdapter::BackAfterTween() {
    if (ShopConfirmationPopupView* view = m_view.Get()) return view->BackAfterTween();
    // A finished task lets the presenter's Answer go on and complete the question even though no
    // popup is left to close.
    return Runtime::CompletedTask();
}

void RegisterShopConfirmationPopupComponents() {
    // The name is a plain string, so renaming the class does not change what the component is
    // registered as.
    Engine::ComponentRegistry::Register<ShopConfirmationPopupView>("ShopConfirmationPopupView");
    (void)UI::TypeRef::Of<ShopConfirmationPopupView>();
}

}  // namespace Brask::Tezra::Shop
