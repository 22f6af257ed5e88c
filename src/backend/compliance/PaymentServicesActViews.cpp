/*
 * Fills, shows and tears down the spending confirmation, the gem breakdown popup and the gem bar
 * badge, skipping widgets that are null. The confirmation needs Initialize before ShowAsync or
 * CloseAsync, since that call supplies the popup and the completion source the two share.
 * ShowAsync stays pending on that source until CloseAsync ends it with true or OnDestroy ends it
 * with false. In all three views a m_destroyed flag makes destruction run its notification once,
 * whether it starts from an explicit OnDestroy or from the destructor.
 */
#include "backend/compliance/PaymentServicesActViews.h"

#include <string>
#include <utility>

#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Compliance::PaymentServicesAct::UI::Spending {

ConfirmationView::ConfirmationView(Widgets widgets)
    : m_rewardTitleLabel(std::move(widgets.rewardTitleLabel)),
      m_iconParent(std::move(widgets.iconParent)),
      m_notEnoughPriceColor(widgets.notEnoughPriceColor),
      m_priceLabel(std::move(widgets.priceLabel)),
      m_rewardQuantityLabel(std::move(widgets.rewardQuantityLabel)),
      m_rewardQuantityObject(std::move(widgets.rewardQuantityObject)),
      m_buttonLabel(std::move(widgets.buttonLabel)),
      m_buyButton(std::move(widgets.buyButton)),
      m_linkButton(std::move(widgets.initializeLinkButton)),
      m_assetMapper(std::move(widgets.assetMapper)) {}

ConfirmationView::~ConfirmationView() { OnDestroy(); }

// The popup must not be null: it is dereferenced below without a check, while the link and buy
// buttons are optional. Both click delegates look up their handler at click time, so the handlers
// may be set or replaced after this call.
void ConfirmationView::Initialize(std::shared_ptr<::Brask::Tezra::UI::IPopupView> popupView) {
    m_popupView = std::move(popupView);
    m_viewLifeCycleTask = std::make_shared<Runtime::TaskCompletionSource<bool>>();
    if (m_linkButton) m_linkButton();
    if (m_buyButton) {
        m_buyButton->SetClickAsyncDelegate([this]() -> Runtime::Task<void> {
            // The handler's task is detached, so the click itself completes at once; the back
            // click below instead returns its handler's task and lasts as long as that does.
            if (m_buyButtonClicked) Runtime::Forget(m_buyButtonClicked());
            return Runtime::CompletedTask();
        });
    }
    m_popupView->SetBackClickAsyncDelegate([this]() -> Runtime::Task<void> {
        if (m_closeButtonClicked) return m_closeButtonClicked();
        return Runtime::CompletedTask();
    });
}

void ConfirmationView::SetPriceText(int32_t price, bool notEnoughGems) {
    if (!m_priceLabel) return;
    m_priceLabel->SetText(std::to_string(price));
    // With notEnoughGems false the label keeps the colour it already has.
    if (notEnoughGems) m_priceLabel->SetColor(m_notEnoughPriceColor);
}

void ConfirmationView::SetRewardText(const std::string& text) {
    if (m_rewardTitleLabel) m_rewardTitleLabel->SetText(text);
}

void ConfirmationView::SetRewardQuantityText(int32_t amount) {
    // A quantity of 5 shows the object with "5"; 0 or a negative amount hides it and leaves the
    // label's old text untouched.
    if (m_rewardQuantityObject) m_rewardQuantityObject->SetActive(amount > 0);
    if (amount > 0 && m_rewardQuantityLabel) m_rewardQuantityLabel->SetText(std::to_string(amount));
}

void ConfirmationView::SetButtonText(const std::string& text) {
    if (m_buttonLabel) m_buttonLabel->SetText(text);
}

void ConfirmationView::CreateIcon(const std::string& key) {
    AssetMapper::ConfirmationAsset asset;
    if (!m_assetMapper.TryGetAsset(key, asset) || !m_iconParent) return;
    m_iconParent->Instantiate(asset.Asset, asset.Scale);
}

Runtime::Task<void> ConfirmationView::ShowAsync() {
    if (!m_popupView) throw Runtime::InvalidOperationException("The confirmation is shown before it was initialised.");
    // The local copy keeps the completion source alive while this coroutine is suspended. No
    // member is read after the first await, so the view may be destroyed during the wait.
    auto lifeCycle = m_viewLifeCycleTask;
    Runtime::Task<bool> showing = m_popupView->ShowAsync();
    (void)co_await showing;
    Runtime::Task<bool> living = lifeCycle->Task();
    (void)co_await living;
}

Runtime::Task<void> ConfirmationView::CloseAsync() {
    auto lifeCycle = m_viewLifeCycleTask;
    Runtime::Task<void> closing = m_popupView->BackAfterTweenAsync();
    co_await closing;
    // Ended only after the animation, so a waiting ShowAsync does not resume while the popup is
    // still closing. If OnDestroy came first, its false stands and this call changes nothing.
    if (lifeCycle) lifeCycle->TrySetResult(true);
}

void ConfirmationView::SetBuyButtonClickedHandler(std::function<Runtime::Task<void>()> handler) {
    m_buyButtonClicked = std::move(handler);
}

void ConfirmationView::SetCloseButtonClickedHandler(std::function<Runtime::Task<void>()> handler) {
    m_closeButtonClicked = std::move(handler);
}

void ConfirmationView::SetDisposeHandler(std::function<void()> handler) { m_dispose = std::move(handler); }

void ConfirmationView::OnDestroy() {
    if (m_destroyed) return;
    m_destroyed = true;
    if (m_dispose) {
        // Moved out and cleared before the call, so the handler runs from a local and cannot be
        // reached through the member again.
        auto dispose = std::move(m_dispose);
        m_dispose = nullptr;
        dispose();
    }
    if (m_viewLifeCycleTask) m_viewLifeCycleTask->TrySetResult(false);
}

}  // namespace Brask::Tezra::Compliance::PaymentServicesAct::UI::Spending

namespace Brask::Tezra::Compliance::PaymentServicesAct::UI {

namespace {
void SetText(const std::shared_ptr<::Brask::Tezra::UI::Ports::ILabelWidget>& label, const std::string& text) {
    if (label) label->SetText(text);
}
void SetActive(const std::shared_ptr<::Brask::Tezra::UI::Ports::IObjectWidget>& object, bool active) {
    if (object) object->SetActive(active);
}
}  // namespace

// The texts are taken by value so that the coroutine's frame owns them.
Runtime::Task<void> PsaGemInfoView::Show(std::string freeAmountText, std::string paidAmountText,
                                         std::string totalAmountText) {
    SetText(m_freeAmount, freeAmountText);
    SetText(m_paidAmount, paidAmountText);
    SetText(m_totalAmount, totalAmountText);
    // Without a popup the labels are still filled and the task simply ends.
    if (!m_popupView) co_return;
    Runtime::Task<bool> showing = m_popupView->ShowAsync();
    (void)co_await showing;
}

void PsaGemInfoView::OnDestroy() {
    if (m_destroyed) return;
    m_destroyed = true;
    m_onViewDestroyed.Raise();
}

void PsaGemBarBadgeView::Show() {
    SetActive(m_badge, true);
    SetActive(m_buttonObject, true);
    if (m_button) m_button->SetClickAsyncDelegate([this] { return ButtonClick(); });
}

void PsaGemBarBadgeView::Hide() {
    SetActive(m_badge, false);
    SetActive(m_buttonObject, false);
    // The delegate captures this view, so clearing it leaves the hidden button with no way to call
    // back into it.
    if (m_button) m_button->SetClickAsyncDelegate(nullptr);
}

Runtime::Task<void> PsaGemBarBadgeView::ButtonClick() {
    m_buttonClicked.Raise();
    return Runtime::CompletedTask();
}

void PsaGemBarBadgeView::OnDestroy() {
    if (m_destroyed) return;
    m_destroyed = true;
    m_viewDestroyed.Raise();
}

}  // namespace Brask::Tezra::Compliance::PaymentServicesAct::UI
