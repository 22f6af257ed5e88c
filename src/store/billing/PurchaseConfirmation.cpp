/*
 * Runs a purchase confirmation popup from binding its buttons to reporting the choice made, and
 * picks the strategy that fills it. The presenter hooks its handlers to the view, has the strategy
 * write into that same view, then initialises the view. A press closes the popup first and calls
 * the owner's callback last. The factory lookup insists on exactly one match for a product type.
 */
#include "store/billing/PurchaseConfirmation.h"

#include "bootstrap/localization/LocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "rewards/core/IRewardFactory.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Compliance::PaymentServicesAct::UI::Purchasing {

ConfirmationPresenter::ConfirmationPresenter(std::shared_ptr<IConfirmationView> popupView,
                                             std::shared_ptr<Analytics::IPopupAnalytics> popupAnalytics)
    : m_view(std::move(popupView)), m_popupAnalytics(std::move(popupAnalytics)) {}

// The view's handlers capture a raw this, so they must go before the presenter does. The tokens
// are empty until InitializeAsync has run, and then there is nothing to remove.
ConfirmationPresenter::~ConfirmationPresenter() {
    if (m_purchaseButtonToken) m_view->RemovePurchaseButtonClicked(*m_purchaseButtonToken);
    if (m_closeButtonToken) m_view->RemoveCloseButtonClicked(*m_closeButtonToken);
}

Runtime::Task<void> ConfirmationPresenter::InitializeAsync(std::shared_ptr<IConfirmationStrategy> strategy) {
    m_purchaseButtonToken = m_view->AddPurchaseButtonClicked([this] { return OnPurchaseButtonClicked(); });
    m_closeButtonToken = m_view->AddCloseButtonClicked([this] { return OnCloseButtonClicked(); });
    m_strategy = std::move(strategy);
    // Initialize comes before ExecuteAsync because it hands over the view that the filling writes
    // to.
    m_strategy->Initialize(m_view);
    Runtime::Task<void> filling = m_strategy->ExecuteAsync();
    co_await filling;
    Runtime::Task<void> initializing = m_view->InitializeAsync();
    co_await initializing;
    // Reached only when both awaits completed, so a popup whose filling threw is not reported. The
    // analytics may be null.
    if (m_popupAnalytics) m_popupAnalytics->LogPopupShown(Analytics::PopupShownContext{.Context = PopupContext});
}

// The owner may let go of the presenter once its popup has closed: the press
// takes its action along and touches nothing of the presenter after closing.
Runtime::Task<void> ConfirmationPresenter::OnPurchaseButtonClicked() {
    // The copy also keeps the closure alive while it runs: a handler that releases the presenter
    // destroys the Purchase member with it.
    std::function<void()> purchase = Purchase;
    Runtime::Task<void> closing = m_view->BackAfterTweenAsync();
    co_await closing;
    if (purchase) purchase();
}

Runtime::Task<void> ConfirmationPresenter::OnCloseButtonClicked() {
    std::function<void()> purchaseClose = PurchaseClose;
    Runtime::Task<void> closing = m_view->BackAfterTweenAsync();
    co_await closing;
    if (purchaseClose) purchaseClose();
}

std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> ConfirmationStrategyFactoryBase::LocalizationAdapter()
    const {
    return std::make_shared<Frameworks::Localization::LocalizationAdapter>();
}

std::shared_ptr<Rewards::IRewardFactory> ConfirmationStrategyFactoryBase::RewardFactory() const {
    return ::ServiceLocator<Rewards::IRewardFactory>::Service();
}

std::shared_ptr<IConfirmationStrategy> ConfirmationStrategiesFactory::Create(const ShopContent& content) const {
    const TEZRAIAPType type = content.Type();
    std::shared_ptr<IConfirmationStrategyFactory> match;
    // The loop goes on after a match to catch a second one. With entries null, A and B, where A
    // and B both accept Bundle, null is skipped, A is kept and B throws.
    for (const auto& factory : m_strategies) {
        if (!factory || !factory->CanCreate(type)) continue;
        if (match) {
            throw Runtime::InvalidOperationException("More than one IPurchaseStrategyFactory for " +
                                                     Configuration::ToString(type));
        }
        match = factory;
    }
    if (!match) {
        throw Runtime::InvalidOperationException("There is no IPurchaseStrategyFactory for " +
                                                 Configuration::ToString(type));
    }
    return match->Create(content.PaymentProduct);
}

}  // namespace Brask::Tezra::Compliance::PaymentServicesAct::UI::Purchasing
