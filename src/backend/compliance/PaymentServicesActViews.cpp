#include "backend/compliance/PaymentServicesActViews.h"

#include <string>
#include <utility>

#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Compliance::PaymentServicesAct::UI::Spending {

ConfirmationView::ConfirmationView(Widgets widgets) : m_widgets(std::move(widgets)) {}

ConfirmationView::~ConfirmationView() { OnDestroy(); }

void ConfirmationView::Initialize(std::shared_ptr<::Brask::Tezra::UI::IPopupView> popupView) {
    m_popupView = std::move(popupView);
    m_viewLifeCycleTask = std::make_shared<Runtime::TaskCompletionSource<bool>>();
    if (m_widgets.initializeLinkButton) m_widgets.initializeLinkButton();
    if (m_widgets.buyButton) {
        m_widgets.buyButton->SetClickAsyncDelegate([this]() -> Runtime::Task<void> {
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
    if (!m_widgets.priceLabel) return;
    m_widgets.priceLabel->SetText(std::to_string(price));
    if (notEnoughGems) m_widgets.priceLabel->SetColor(m_widgets.notEnoughPriceColor);
}

void ConfirmationView::SetRewardText(const std::string& text) {
    if (m_widgets.rewardTitleLabel) m_widgets.rewardTitleLabel->SetText(text);
}

void ConfirmationView::SetRewardQuantityText(int32_t amount) {
    if (m_widgets.rewardQuantityObject) m_widgets.rewardQuantityObject->SetActive(amount > 0);
    if (amount > 0 && m_widgets.rewardQuantityLabel) m_widgets.rewardQuantityLabel->SetText(std::to_string(amount));
}

void ConfirmationView::SetButtonText(const std::string& text) {
    if (m_widgets.buttonLabel) m_widgets.buttonLabel->SetText(text);
}

void ConfirmationView::CreateIcon(const std::string& key) {
    AssetMapper::ConfirmationAsset asset;
    if (!m_widgets.assetMapper.TryGetAsset(key, asset) || !m_widgets.iconParent) return;
    m_widgets.iconParent->Instantiate(asset.Asset, asset.Scale);
}

Runtime::Task<void> ConfirmationView::ShowAsync() {
    if (!m_popupView) throw Runtime::InvalidOperationException("The confirmation is shown before it was initialised.");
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

Runtime::Task<void> PsaGemInfoView::Show(std::string freeAmountText, std::string paidAmountText,
                                         std::string totalAmountText) {
    SetText(m_widgets.freeAmount, freeAmountText);
    SetText(m_widgets.paidAmount, paidAmountText);
    SetText(m_widgets.totalAmount, totalAmountText);
    if (!m_popupView) co_return;
    Runtime::Task<bool> showing = m_popupView->ShowAsync();
    (void)co_await showing;
}

void PsaGemInfoView::OnDestroy() {
    if (!m_onViewDestroyed) return;
    auto handler = std::move(m_onViewDestroyed);
    m_onViewDestroyed = nullptr;
    handler();
}

void PsaGemBarBadgeView::Show() {
    SetActive(m_widgets.badge, true);
    SetActive(m_widgets.buttonObject, true);
    if (m_widgets.button) m_widgets.button->SetClickAsyncDelegate([this] { return ButtonClick(); });
}

void PsaGemBarBadgeView::Hide() {
    SetActive(m_widgets.badge, false);
    SetActive(m_widgets.buttonObject, false);
    if (m_widgets.button) m_widgets.button->SetClickAsyncDelegate(nullptr);
}

Runtime::Task<void> PsaGemBarBadgeView::ButtonClick() {
    if (m_buttonClicked) m_buttonClicked();
    return Runtime::CompletedTask();
}

void PsaGemBarBadgeView::OnDestroy() {
    if (!m_viewDestroyed) return;
    auto handler = std::move(m_viewDestroyed);
    m_viewDestroyed = nullptr;
    handler();
}

}  // namespace Brask::Tezra::Compliance::PaymentServicesAct::UI
