/*
 * Fills and runs a purchase confirmation popup from scene references that are looked up at use and
 * skipped when absent. Initialize stores the popup view; InitializeAsync later needs it to wire
 * the back and purchase clicks and to show the popup. Callers choose a reward list before adding
 * rewards, and set art, price, discount or subscription separately. A click runs the handlers
 * registered for it, one after another. Services are located at each use, and a missing one leads
 * to a fallback or a skipped step.
 */
#include "store/billing/ConfirmationPopup.h"

#include <utility>

#include "backend/compliance/PaymentServicesAct.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/Object.h"
#include "player/sections/store/shop/config/GemShopConfiguration.h"
#include "runtime/tasks/Task.h"
#include "runtime/text/Format.h"
#include "store/shop/DiscountDisplayModifier.h"
#include "ui/core/IPopupView.h"

namespace Brask::Tezra::GemShop::UI::PaymentServicesAct {

void GemLetterComponent::Set(const Store::PaymentProduct& product, int32_t subscriptionLength,
                             const std::string& info) {
    if (Shop::GUIShopItemAmount* amount = m_shopItemAmount.Get()) {
        // Shows the total over the whole length, not one period's reward: 100 per period over 30
        // periods gives 3000.
        amount->SetAmount(product.GetSubscriptionRewardType(),
                          product.GetSubscriptionRewardAmount() * subscriptionLength, "");
    }
    if (Engine::Widgets::Label* description = m_description.Get()) description->SetText(info);
}

}  // namespace Brask::Tezra::GemShop::UI::PaymentServicesAct

namespace Brask::Tezra::Compliance::PaymentServicesAct::UI {

namespace {

// Never returns null: with no registered service a new adapter is made for that call, so callers
// use the result unchecked.
std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization() {
    if (auto located = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service()) return located;
    return std::make_shared<Frameworks::Localization::LocalizationAdapter>();
}

}  // namespace

void PaymentServiceActLinkButton::Start() {
    auto checker = ::ServiceLocator<PaymentServiceActFeatureChecker>::Service();
    // A missing checker counts as the act not applying, which hides the button.
    const bool applies = checker && checker->UsePsaConsent();
    GameObject()->SetActive(applies);
    // The notice is asked for only where the act applies (it refuses otherwise).
    if (!applies) return;
    auto notices = ::ServiceLocator<PaymentServiceActNoticeProvider>::Service();
    if (!notices) return;
    const PaymentServiceActNotice notice = notices->Get();
    if (::Brask::Tezra::UI::GUI::UrlButton* button = m_urlButton.Get()) button->SetLink(notice.LinkText, notice.Url);
}

void PaymentServiceActLinkButton::Init(std::shared_ptr<::Brask::Tezra::UI::UIInteractionLayer> layer) {
    if (::Brask::Tezra::UI::GUI::UrlButton* button = m_urlButton.Get()) button->Init(std::move(layer));
}

void ConfirmationPopup::Initialize(::Brask::Tezra::UI::IPopupView& popupView) {
    // Kept as a plain pointer, not owned: the view has to outlive its use by InitializeAsync and
    // BackAfterTweenAsync.
    m_popupView = &popupView;
    if (PaymentServiceActLinkButton* link = m_paymentServiceActLinkButton.Get()) {
        link->Init(popupView.GetInteractionLayer());
    }
    if (Engine::GameObject* badge = m_discountBadge.Get()) badge->SetActive(false);
}

// The map comes by value, so the coroutine walks its own copy and a handler may add or remove
// handlers meanwhile; such changes count from the next click. Each handler is awaited before the
// next starts, and one that throws keeps the later ones from running.
Runtime::Task<void> ConfirmationPopup::RaiseAll(std::map<int32_t, std::function<Runtime::Task<void>()>> handlers) {
    for (auto& [token, handler] : handlers) {
        if (handler) co_await handler();
    }
}

Runtime::Task<void> ConfirmationPopup::InitializeAsync() {
    Engine::Ref<ConfirmationPopup> self(this);
    if (m_popupView == nullptr) co_return;
    // Both delegates capture a Ref rather than this and ask it at each click; if it yields no
    // popup, the click completes with nothing done. They are wired before ShowAsync, so the
    // buttons have their handlers when the popup appears.
    m_popupView->SetBackClickAsyncDelegate([self]() -> Runtime::Task<void> {
        if (ConfirmationPopup* popup = self.Get()) return RaiseAll(popup->m_closeHandlers);
        return Runtime::CompletedTask();
    });
    if (::Brask::Tezra::UI::GUI::Button* purchase = m_purchaseButton.Get()) {
        purchase->SetClickAsyncDelegate(
            m_popupView->GetInteractionLayer(),
            [self]() -> Runtime::Task<void> {
                if (ConfirmationPopup* popup = self.Get()) return RaiseAll(popup->m_purchaseHandlers);
                return Runtime::CompletedTask();
            },
            m_popupView->GetUICoordinator());
    }
    co_await m_popupView->ShowAsync();
}

Runtime::Task<void> ConfirmationPopup::BackAfterTweenAsync() {
    // This is no coroutine: the view's own task is handed on, and a missing view gives one already
    // completed.
    if (m_popupView == nullptr) return Runtime::CompletedTask();
    return m_popupView->BackAfterTweenAsync();
}

void ConfirmationPopup::SetRewardListLayout(int32_t index) {
    // Cleared first, so an index that matches no list leaves the lists hidden and later AddReward
    // calls without effect. With three lists and index 1, lists 0 and 2 are switched off and list
    // 1 takes the rewards.
    m_rewardList = {};
    for (size_t i = 0; i < m_rewardLists.size(); ++i) {
        Rewards::Screens::GUIRewardList* list = m_rewardLists[i].Get();
        if (list == nullptr) continue;
        const bool chosen = static_cast<int32_t>(i) == index;
        list->GameObject()->SetActive(chosen);
        if (chosen) m_rewardList = list;
    }
}

void ConfirmationPopup::AddReward(Rewards::RewardPtr reward, Rewards::Size size,
                                  Rewards::RewardContainerType containerType) {
    if (Rewards::Screens::GUIRewardList* list = m_rewardList.Get()) list->AddReward(reward, size, containerType);
}

void ConfirmationPopup::AddRewardInGrid(Rewards::RewardPtr reward, Rewards::Size size,
                                        Rewards::RewardContainerType containerType) {
    // The grid variant has no layout of its own here; the reward goes into the same chosen list.
    AddReward(std::move(reward), size, containerType);
}

void ConfirmationPopup::SetIcon(Purchasing::ProductArtId artId, int32_t indexAnchor) {
    Payment::ShopItemArtAssetCatalog* catalog = m_shopItemArtAssetCatalog.Get();
    // With two anchors only the indexes 0 and 1 pass; any other returns with nothing placed.
    if (catalog == nullptr || indexAnchor < 0 || static_cast<size_t>(indexAnchor) >= m_artTransforms.size()) return;
    Engine::Transform* anchor = m_artTransforms[static_cast<size_t>(indexAnchor)].Get();
    Engine::GameObject* art = catalog->GetAssetByProductArtId(artId);
    if (anchor == nullptr || art == nullptr) return;
    Engine::Object::Instantiate(art, anchor, false);
}

void ConfirmationPopup::SetPriceText(const std::string& price) {
    Engine::Widgets::Label* label = m_price.Get();
    if (label == nullptr) return;
    label->SetText(price.empty() ? Localization()->Get("Button-Free-For-Now") : price);
}

void ConfirmationPopup::ActivateDiscount(int32_t valueMultiplier) {
    if (Engine::GameObject* badge = m_discountBadge.Get()) badge->SetActive(true);
    auto localization = Localization();
    Engine::Widgets::Label* discount = m_discount.Get();
    // Stands unless the percentage display below replaces it: a multiplier of 3 gives "3x" and the
    // localised word.
    if (discount) discount->SetText(Runtime::Format("{0}x {1}", valueMultiplier, localization->Get("Generic-Value")));
    auto gemShop =
        ::ServiceLocator<Commons::Configuration::IConfigurationDataProvider<Shop::GemShopConfiguration>>::Service();
    // A missing configuration counts as percentage display off, which leaves text and layout as
    // they are.
    if (!gemShop || !gemShop->GetConfiguration().ShowDiscountAsPercentage) return;
    const Shops::UI::DiscountLabel::DiscountDisplayModifier modifier;
    if (discount) {
        discount->SetText(modifier.GetDiscountLabelText(valueMultiplier));
        // The modifier gives offsets from the label's current position, not absolute places. For
        // the price label below, the scale offset is subtracted, so a positive one makes the label
        // smaller.
        discount->Transform()->SetLocalPosition(discount->Transform()->LocalPosition() +
                                                modifier.DiscountLabelPositionOffset());
    }
    if (Engine::Widgets::Label* price = m_price.Get()) {
        Engine::Transform* transform = price->Transform();
        transform->SetLocalPosition(transform->LocalPosition() + modifier.PriceLabelPositionOffset());
        transform->SetLocalScale(transform->LocalScale() - modifier.PriceLabelScaleOffset());
    }
}

void ConfirmationPopup::SetSubscription(const Purchasing::PaymentProduct& product, int32_t subscriptionLength,
                                        const std::string& info) {
    if (auto* letter = m_gemLetterComponent.Get()) letter->Set(product, subscriptionLength, info);
}

int32_t ConfirmationPopup::AddPurchaseButtonClicked(std::function<Runtime::Task<void>()> handler) {
    m_purchaseHandlers[++m_nextToken] = std::move(handler);
    return m_nextToken;
}

int32_t ConfirmationPopup::AddCloseButtonClicked(std::function<Runtime::Task<void>()> handler) {
    m_closeHandlers[++m_nextToken] = std::move(handler);
    return m_nextToken;
}

}  // namespace Brask::Tezra::Compliance::PaymentServicesAct::UI
