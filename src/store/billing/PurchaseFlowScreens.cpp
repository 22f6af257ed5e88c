/*
 * Supplies the popups and the offline check a purchase flow uses, and assembles a flow from
 * registered services. The factory gathers confirmation strategies, looks up the services and
 * hands both to a new PurchaseFlow, giving each flow a PurchaseFlowScreens of its own. The
 * connecting popup is the state kept between calls: showing stores a reference to it, closing
 * clears that reference and returns a task to wait on. The confirmation and pass purchase
 * presenters are made afresh at each call and not kept here.
 */
#include "store/billing/PurchaseFlowScreens.h"

#include <utility>

#include "analytics/core/PopupAnalytics.h"
#include "backend/compliance/PaymentServicesAct.h"
#include "bootstrap/commons/async/Awaitable.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "commons/system/WireworkStaticResolver.h"
#include "runtime/di/LifetimeScope.h"
#include "platform/connectivity/InternetRetryPrompt.h"
#include "runtime/Exception.h"
#include "store/billing/ConfirmationPopup.h"
#include "store/billing/PaymentControllerEvents.h"
#include "store/billing/PaymentServiceActStrategies.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IPopupView.h"
#include "ui/core/IUICore.h"
#include "ui/core/PopupStackAdapter.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/GUIConnectingPopup.h"
#include "ui/popups/StartScreenAccess.h"

namespace Brask::Tezra::Payment {

namespace Purchasing = Compliance::PaymentServicesAct::UI::Purchasing;

namespace {

// Both parameters are taken by value because the coroutine outlives the call and needs its own
// copies across frames. The wait ends when there is no operation, when it has finished, or when
// the reference no longer yields a view, so a popup destroyed midway cannot leave the caller
// waiting forever.
Runtime::Task<void> WaitUntilClosed(std::shared_ptr<UI::UIOperation> closing,
                                    Engine::Ref<UI::GUIConnectingPopup> view) {
    while (closing && !closing->HasFinished() && view.Get() != nullptr) {
        co_await Commons::Async::Awaitable::NextFrameAsync();
    }
}

// For services the flow cannot run without: a missing one stops the creation of the flow with its
// name in the message, for example "The purchase flow needs the logger". Optional services are
// read from ServiceLocator directly instead.
template <class T>
std::shared_ptr<T> Located(const char* name) {
    std::shared_ptr<T> service = ::ServiceLocator<T>::Service();
    if (!service) throw Runtime::InvalidOperationException(std::string("The purchase flow needs ") + name);
    return service;
}

}  // namespace

PurchaseFlowScreens::PurchaseFlowScreens(
    std::shared_ptr<UI::IUICore> uiCore, std::shared_ptr<UI::OfflineAccessBlock> offlineAccessBlock,
    std::shared_ptr<UI::IPopupStack> popupStack,
    std::shared_ptr<Store::SeasonPass::IPassPurchasePopupFactory> passPurchasePopups,
    std::shared_ptr<Analytics::IPopupAnalytics> popupAnalytics)
    : m_uiCore(std::move(uiCore)),
      m_offlineAccessBlock(std::move(offlineAccessBlock)),
      m_popupStack(std::move(popupStack)),
      m_passPurchasePopups(std::move(passPurchasePopups)),
      m_popupAnalytics(std::move(popupAnalytics)) {
    // Only these two are checked here. The popup stack and the pass popup factory are checked when
    // their popup is asked for, so a flow that never shows one works without it.
    if (!m_uiCore) throw Runtime::ArgumentNullException("uiCore");
    if (!m_offlineAccessBlock) throw Runtime::ArgumentNullException("offlineAccessBlock");
}

PurchaseFlowScreens::~PurchaseFlowScreens() = default;

Runtime::Task<bool> PurchaseFlowScreens::TryBlockOffline() { return m_offlineAccessBlock->TryBlock(); }

// Calling this again while the popup is up does nothing. If the stored reference no longer yields
// a view, a new popup is made.
void PurchaseFlowScreens::ShowConnectingPopup() {
    if (m_connectingPopup.Get() != nullptr) return;
    UI::IFullScreenPopupStack* stack = m_uiCore->GetFullScreenPopupStack();
    if (stack == nullptr) throw Runtime::InvalidOperationException("The connecting popup needs the UI's popup stack");
    m_connectingPopup = Engine::Ref<UI::GUIConnectingPopup>(stack->Show<UI::GUIConnectingPopup>(
        std::make_shared<UI::GUIConnectingPopup::InitContext>(UI::ConnectionType::InternetConnection)));
}

// The closing starts during this call, whether or not the caller awaits the task; the task only
// tells when it is over. With no popup up, an already completed task comes back, so an extra close
// is harmless.
Runtime::Task<void> PurchaseFlowScreens::CloseConnectingPopup() {
    UI::GUIConnectingPopup* view = m_connectingPopup.Get();
    // Cleared before the closing animation runs, so ShowConnectingPopup can open a new popup
    // meanwhile instead of taking the closing one for a live one.
    m_connectingPopup = {};
    if (view == nullptr) return Runtime::CompletedTask();
    return WaitUntilClosed(view->BackAfterTween(), Engine::Ref<UI::GUIConnectingPopup>(view));
}

std::shared_ptr<Purchasing::ConfirmationPresenter> PurchaseFlowScreens::CreateConfirmation() {
    if (!m_popupStack) throw Runtime::InvalidOperationException("The purchase confirmation needs the popup stack");
    auto* popup = m_popupStack->CreateAndInit<Compliance::PaymentServicesAct::UI::ConfirmationPopup>();
    if (popup == nullptr) throw Runtime::InvalidOperationException("The purchase confirmation could not be created");
    // The popup stack owns the view; it lives until the popup has closed.
    std::shared_ptr<Purchasing::IConfirmationView> view(std::shared_ptr<Purchasing::IConfirmationView>{}, popup);
    return std::make_shared<Purchasing::ConfirmationPresenter>(view, m_popupAnalytics);
}

std::shared_ptr<IPassPurchasePresenter> PurchaseFlowScreens::CreatePassPurchase(const std::string& entryPoint) {
    if (!m_passPurchasePopups) throw Runtime::InvalidOperationException("The season pass purchase popup is not there");
    return m_passPurchasePopups->Create(entryPoint);
}

// The built-in strategies come first in the list and the registered ones follow in the order the
// scope returns them. Without a root scope the flow is still created, with the three built-in ones
// alone.
std::shared_ptr<PurchaseFlow> PurchaseFlowFactory::Create() {
    std::vector<std::shared_ptr<Purchasing::IConfirmationStrategyFactory>> strategies{
        std::make_shared<Purchasing::ConfirmationGemPackStrategyFactory>(),
        std::make_shared<Purchasing::ConfirmationGemLetterStrategyFactory>(),
        std::make_shared<Purchasing::ConfirmationBundleStrategyFactory>()};
    // Features above the store (the pet's food) register their confirmations with the application.
    if (auto scope = Commons::ServiceLocator::WireworkStaticResolver::RootScope()) {
        for (auto& strategy : scope->ResolveAll<Purchasing::IConfirmationStrategyFactory>()) {
            if (strategy) strategies.push_back(std::move(strategy));
        }
    }
    PurchaseFlow::Services services;
    services.PaymentController = Located<Store::IPaymentController>("the payment controller");
    // The notices come from the same object as the payment controller, seen through a second
    // interface and sharing its ownership. A controller that lacks this interface is rejected
    // here.
    services.PaymentEvents = std::dynamic_pointer_cast<Store::IPaymentControllerEvents>(services.PaymentController);
    if (!services.PaymentEvents)
        throw Runtime::InvalidOperationException("The purchase flow needs the payment notices");
    // Taken without Located, so a missing checker is passed on as null rather than stopping the
    // creation.
    services.FeatureChecker =
        ::ServiceLocator<Compliance::PaymentServicesAct::PaymentServiceActFeatureChecker>::Service();
    services.Screens = std::make_shared<PurchaseFlowScreens>(
        Located<UI::IUICore>("the UI core"), Located<UI::OfflineAccessBlock>("the offline block"),
        // The UI core's full-screen stack, taken at each confirmation.
        std::make_shared<UI::LazyPopupStackAdapter>(),
        ::ServiceLocator<Store::SeasonPass::IPassPurchasePopupFactory>::Service(),
        ::ServiceLocator<Analytics::IPopupAnalytics>::Service());
    services.InternetChecker = Located<Platform::IInternetRetryPrompt>("the internet check");
    services.Coordinator = Located<UI::UICoordinator>("the UI coordinator");
    services.EventManager = Located<GameStates::IEventManager>("the event manager");
    services.Logger = Located<Commons::Logging::IDebugLogger>("the logger");
    return std::make_shared<PurchaseFlow>(
        std::move(services), std::make_shared<Purchasing::ConfirmationStrategiesFactory>(std::move(strategies)));
}

}  // namespace Brask::Tezra::Payment
