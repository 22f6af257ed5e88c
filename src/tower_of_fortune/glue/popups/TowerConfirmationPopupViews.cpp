/*
 * Connects the express-ticket and exit popups in the scene with the presenters that decide what an
 * answer does. Clicks go from a view to its presenter through a bare pointer; calls from a
 * presenter to its view go through an adapter that does nothing once the component is gone. Each
 * factory makes a hidden popup, wraps it in an adapter and returns the presenter. OnDestroy cuts
 * the view's link and tells the presenter, so neither side calls into a dead partner.
 */
#include "tower_of_fortune/glue/popups/TowerConfirmationPopupViews.h"

#include <string>
#include <utility>

#include "backend/config/PlatformHelpers.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/ui/widgets/Label.h"
#include "player/account/Wallets.h"
#include "player/controller/PlayerController.h"
#include "player/document/Wallet.h"
#include "runtime/Exception.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/SerializableType.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::RezidEdUrereru::UI {

namespace {

// The presenter's side of a popup component; once the component is gone it does nothing.
template <class View>
class ViewRef {
public:
    explicit ViewRef(View* view) : m_view(view) {}
    View* Get() const { return m_view.Get(); }

private:
    Engine::Ref<View> m_view;
};

}  // namespace

namespace ExpressTicketConfirmationPopup {

void ExpressTicketConfirmationPopupView::AddButtonListeners() {
    // The delegates capture a Ref instead of this, so a click that runs after the component is
    // gone ends in a completed task.
    Engine::Ref<ExpressTicketConfirmationPopupView> self(this);
    auto answer = [self](bool accept) -> Tezra::UI::ClickAsyncDelegate {
        return [self, accept]() -> Runtime::Task<void> {
            ExpressTicketConfirmationPopupView* view = self.Get();
            // The presenter is looked up at click time, not at binding time, so clearing
            // m_presenter is enough to silence delegates that are already bound.
            if (view == nullptr || view->m_presenter == nullptr) return Runtime::CompletedTask();
            return accept ? view->m_presenter->Accept() : view->m_presenter->Reject();
        };
    };
    if (Tezra::UI::GUI::AnimatedButton* button = m_expressButton.Get())
        button->SetClickAsyncDelegate(GetInteractionLayer(), answer(true), GetUICoordinator());
    else Engine::Debug::LogError("[ExpressTicketConfirmationPopupView] The popup has no express button.");
    // Bound even when the express button is missing, so the player can still refuse.
    SetBackClickAsyncDelegate(answer(false));
}

void ExpressTicketConfirmationPopupView::SetPlayCost(Player::IWallet& wallet, int32_t cost) {
    // Kept as a bare pointer: the wallet must stay alive until RemoveBarDependency, because
    // RefreshCost reads from it.
    m_wallet = &wallet;
    m_cost = cost;
    m_followsBar = true;
    RefreshCost();
}

void ExpressTicketConfirmationPopupView::RemoveBarDependency() {
    // The price in m_cost stays, so the refreshed label shows it alone.
    m_followsBar = false;
    m_wallet = nullptr;
    RefreshCost();
}

void ExpressTicketConfirmationPopupView::RefreshCost() {
    m_costText = std::to_string(m_cost);
    // With a cost of 3 and 12 tickets owned the text is "3 / 12"; after RemoveBarDependency it is
    // "3". The count is read at the moment of this call.
    if (m_followsBar && m_wallet != nullptr) m_costText += " / " + std::to_string(m_wallet->GetTOFExpressTickets());
    // The text is stored before the label is looked up, so CostText answers even on a popup
    // without a label.
    if (Engine::Widgets::Label* label = m_costLabel.Get()) label->SetText(m_costText);
}

// The click delegates go first, then the presenter pointer is swapped for null before the
// presenter is called. Anything that call sets off in this view therefore finds no presenter and
// cannot answer a second time. The base teardown comes last.
void ExpressTicketConfirmationPopupView::OnDestroy() {
    if (Tezra::UI::GUI::AnimatedButton* button = m_expressButton.Get()) button->ClearClickDelegates();
    // Gone unanswered: the presenter answers no and withdraws nothing.
    if (ExpressTicketConfirmationPopupPresenter* presenter = std::exchange(m_presenter, nullptr))
        presenter->OnViewDestroyed();
    GUIPopup::OnDestroy();
}

namespace {

// What the presenter holds in place of the component. The presenter may share ownership of this
// adapter without prolonging the life of the popup, and each call looks the view up anew.
class ExpressViewAdapter final : public IExpressTicketConfirmationPopupView {
public:
    explicit ExpressViewAdapter(ExpressTicketConfirmationPopupView* view) : m_view(view) {}
    void SetPresenter(ExpressTicketConfirmationPopupPresenter* presenter) override {
        if (auto* view = m_view.Get()) view->SetPresenter(presenter);
    }
    void AddButtonListeners() override {
        if (auto* view = m_view.Get()) view->AddButtonListeners();
    }
    void SetPlayCost(Player::IWallet& wallet, int32_t cost) override {
        if (auto* view = m_view.Get()) view->SetPlayCost(wallet, cost);
    }
    void RemoveBarDependency() override {
        if (auto* view = m_view.Get()) view->RemoveBarDependency();
    }
    void Show(std::function<void()> onDone) override {
        // With the view gone, onDone is dropped without being called, so nothing vital may depend
        // on it alone.
        if (auto* view = m_view.Get()) view->Show(std::move(onDone));
    }
    Runtime::Task<void> BackAfterTweenAsync() override {
        if (auto* view = m_view.Get()) return view->BackAfterTweenAsync();
        // A completed task lets a presenter that awaits the close carry on when there is nothing
        // left to close.
        return Runtime::CompletedTask();
    }

private:
    ViewRef<ExpressTicketConfirmationPopupView> m_view;
};

}  // namespace

Player::PurchaseStatus PlayerExpressTicketWithdrawal::RequestTOFExpressTicketWithdrawal(int32_t amount,
                                                                                        int32_t changeType,
                                                                                        const std::string& details) {
    // The integer is cast to the enum without a range check, so the caller must pass a value that
    // InventoryChangeType defines.
    return m_player->GetPlayerDataController().RequestTOFExpressTicketWithdrawal(
        amount, static_cast<Player::InventoryChangeType>(changeType), details);
}

// The stack is kept by reference and must outlive the factory; the other three are shared, and
// Create hands them on to the presenter.
ExpressTicketConfirmationPopupFactory::ExpressTicketConfirmationPopupFactory(
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> advisor, Tezra::UI::IFullScreenPopupStack& popupStack,
    std::shared_ptr<Player::IWallet> wallet, std::shared_ptr<IExpressTicketPurchaseHandler> purchaseHandler)
    : m_advisoryBirdPresenter(std::move(advisor)),
      m_fullScreenPopupStack(popupStack),
      m_wallet(std::move(wallet)),
      m_purchaseHandler(std::move(purchaseHandler)) {}

std::shared_ptr<ExpressTicketConfirmationPopupPresenter> ExpressTicketConfirmationPopupFactory::Create() {
    auto* view = m_fullScreenPopupStack.CreateAndInitButDontShow<ExpressTicketConfirmationPopupView>();
    // Thrown before a presenter exists, so a failed Create leaves nothing half connected.
    if (view == nullptr) throw Runtime::InvalidOperationException("The express ticket popup cannot be made.");
    // The presenter registers itself on the view.
    return std::make_shared<ExpressTicketConfirmationPopupPresenter>(
        std::make_shared<ExpressViewAdapter>(view), m_purchaseHandler, m_wallet, m_advisoryBirdPresenter);
}

std::shared_ptr<ExpressTicketConfirmationLauncher> ExpressTicketConfirmationLauncherFactory::Create() {
    std::shared_ptr<Tezra::UI::IUICore> uiCore = ::ServiceLocator<Tezra::UI::IUICore>::Service();
    Tezra::UI::IFullScreenPopupStack* stack = uiCore ? uiCore->GetFullScreenPopupStack() : nullptr;
    std::shared_ptr<Player::PlayerController> player = ::ServiceLocator<Player::PlayerController>::Service();
    std::shared_ptr<GameStates::IEventManager> events = ::ServiceLocator<GameStates::IEventManager>::Service();
    // All three are checked before the popup is made, so a missing service does not leave a hidden
    // popup on the stack.
    if (stack == nullptr || !player || !events)
        throw Runtime::InvalidOperationException(
            "The express ticket popup needs the popup stack, the player controller and the event manager.");
    // The advisor is optional: without its factory the presenter is given a null pointer and the
    // launcher is still made.
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> advisor;
    if (auto advisors = ::ServiceLocator<StartScreen::IAdvisoryBirdPresenterFactory>::Service())
        advisor = advisors->Create();
    std::shared_ptr<Player::IWallet> wallet = player->GetWallet();
    // Events, player and wallet are copied here because the wallet and the events are needed again
    // below, where their last use moves them. The purchase handler and the presenter thus work on
    // the same wallet.
    auto handler =
        std::make_shared<ExpressTicketPurchaseHandler>(std::make_shared<Commons::Vantor::EventManagerAdapter>(events),
                                                       std::make_shared<PlayerExpressTicketWithdrawal>(player), wallet);
    // The factory is a temporary: it is needed just for this one Create, and the presenter keeps
    // its own shares of the wallet, the handler and the advisor.
    std::shared_ptr<ExpressTicketConfirmationPopupPresenter> presenter =
        ExpressTicketConfirmationPopupFactory(std::move(advisor), *stack, std::move(wallet), std::move(handler))
            .Create();
    // The launcher gets a presenter whose popup already exists, hidden. The exit popup differs:
    // its factory makes a new one on each call.
    return std::make_shared<ExpressTicketConfirmationLauncher>(
        std::move(presenter), std::make_shared<Commons::Vantor::EventManagerAdapter>(std::move(events)));
}

}  // namespace ExpressTicketConfirmationPopup

namespace ExitConfirmationPopup {

void ExitConfirmationPopupView::Start() {
    GUIPopup::Start();
    // The presenter hears the back key; the stack's own back would close the popup a second time.
    SetBlockAndroidBackButton(true);
    // As in the express view, a Ref is captured and the presenter is read on the click, so Start
    // does not depend on SetPresenter having run before it.
    Engine::Ref<ExitConfirmationPopupView> self(this);
    auto answer = [self](bool accept) -> Tezra::UI::ClickAsyncDelegate {
        return [self, accept]() -> Runtime::Task<void> {
            ExitConfirmationPopupView* view = self.Get();
            if (view == nullptr || view->m_presenter == nullptr) return Runtime::CompletedTask();
            return accept ? view->m_presenter->AcceptExitAsync() : view->m_presenter->DeniedExitAsync();
        };
    };
    if (Tezra::UI::GUI::AnimatedButton* button = m_acceptQuitButton.Get())
        button->SetClickAsyncDelegate(GetInteractionLayer(), answer(true), GetUICoordinator());
    if (Tezra::UI::GUI::AnimatedButton* button = m_deniedQuitButton.Get())
        button->SetClickAsyncDelegate(GetInteractionLayer(), answer(false), GetUICoordinator());
    // Logged after the binding, so a popup with one button left still takes that answer.
    if (!m_acceptQuitButton || !m_deniedQuitButton)
        Engine::Debug::LogError("[ExitConfirmationPopupView] The popup lacks one of its two buttons.");
}

void ExitConfirmationPopupView::OnDestroy() {
    if (Tezra::UI::GUI::AnimatedButton* button = m_acceptQuitButton.Get()) button->ClearClickDelegates();
    if (Tezra::UI::GUI::AnimatedButton* button = m_deniedQuitButton.Get()) button->ClearClickDelegates();
    // The pointer is cleared before TearDown runs, so a call back into this view during TearDown
    // finds no presenter.
    if (ExitConfirmationPopupPresenter* presenter = std::exchange(m_presenter, nullptr)) presenter->TearDown();
    GUIPopup::OnDestroy();
}

namespace {

// The exit presenter's handle on its view, under the same rule as the express adapter: a component
// that is gone turns Show and SetPresenter into nothing and ClosePopup into a completed task.
class ExitViewAdapter final : public IExitConfirmationPopupView {
public:
    explicit ExitViewAdapter(ExitConfirmationPopupView* view) : m_view(view) {}
    void SetPresenter(ExitConfirmationPopupPresenter* presenter) override {
        if (auto* view = m_view.Get()) view->SetPresenter(presenter);
    }
    void Show() override {
        // Called through the interface, whose Show takes no argument. The view also brings in the
        // overloads of GUIPopup::Show, and those would compete in a direct call.
        if (auto* view = m_view.Get()) static_cast<IExitConfirmationPopupView&>(*view).Show();
    }
    Runtime::Task<void> ClosePopup() override {
        if (auto* view = m_view.Get()) return view->ClosePopup();
        return Runtime::CompletedTask();
    }

private:
    ViewRef<ExitConfirmationPopupView> m_view;
};

}  // namespace

ExitConfirmationPopupFactory MakeExitConfirmationPopupFactory(Tezra::UI::IFullScreenPopupStack& popupStack,
                                                              std::shared_ptr<GameStates::IEventManager> eventManager) {
    // The closure holds the stack by reference, so the stack must outlive the returned function.
    // The event manager is shared and handed to the presenter of each call.
    return [&popupStack, eventManager = std::move(eventManager)]() {
        auto* view = popupStack.CreateAndInitButDontShow<ExitConfirmationPopupView>();
        if (view == nullptr) throw Runtime::InvalidOperationException("The exit confirmation popup cannot be made.");
        auto presenter =
            std::make_shared<ExitConfirmationPopupPresenter>(std::make_shared<ExitViewAdapter>(view), eventManager);
        // The view stores a bare pointer and does not own the presenter. Whoever receives the
        // returned shared pointer must keep it while the view can still be clicked or destroyed,
        // since both reach the presenter.
        view->SetPresenter(presenter.get());
        return presenter;
    };
}

}  // namespace ExitConfirmationPopup

// Ties each component type to its name string, so a changed string no longer matches data that
// uses the old one. The two TypeRef::Of results are discarded; those calls matter just for what
// they do inside.
void RegisterTowerConfirmationPopupSceneComponents() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<ExpressTicketConfirmationPopup::ExpressTicketConfirmationPopupView>(
        "RezidEdUrereru.UI.ExpressTicketConfirmationPopup.ExpressTicketConfirmationPopupView");
    ComponentRegistry::Register<ExitConfirmationPopup::ExitConfirmationPopupView>(
        "RezidEdUrereru.UI.ExitConfirmationPopup.ExitConfirmationPopupView");
    (void)Tezra::UI::TypeRef::Of<ExpressTicketConfirmationPopup::ExpressTicketConfirmationPopupView>();
    (void)Tezra::UI::TypeRef::Of<ExitConfirmationPopup::ExitConfirmationPopupView>();
}

}  // namespace Brask::Tezra::RezidEdUrereru::UI
