#pragma once
// The tower screen's two confirmation questions, as presenters over their popup views: spending
// one express ticket for an express start, and leaving the tower screen. Each answers a task of
// bool once; a view destroyed before the player answered answers for the player (express: no,
// nothing withdrawn; exit: stay), so nobody waits on a popup that is gone.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "player/controller/InventoryChange.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"

namespace Brask::Tezra::StartScreen {
class IAdvisoryBirdPresenter;
}
namespace Brask::Tezra::Player {
class IWallet;
}

namespace Brask::Tezra::RezidEdUrereru::UI {

// The ticket purchase sound.
struct OnPurchaseWithTicketAudioEventArgs {
    std::string EventName;
};

namespace ExpressTicketConfirmationPopup {

class ExpressTicketConfirmationPopupPresenter;

class IExpressTicketConfirmationPopupView {
public:
    virtual ~IExpressTicketConfirmationPopupView() = default;
    virtual void SetPresenter(ExpressTicketConfirmationPopupPresenter* presenter) = 0;
    virtual void AddButtonListeners() = 0;
    virtual void SetPlayCost(Player::IWallet& wallet, int32_t cost) = 0;
    virtual void RemoveBarDependency() = 0;
    virtual void Show(std::function<void()> onDone = nullptr) = 0;
    virtual Runtime::Task<void> BackAfterTweenAsync() = 0;
};

// Takes express tickets from the player.
class IExpressTicketWithdrawal {
public:
    virtual ~IExpressTicketWithdrawal() = default;
    virtual Player::PurchaseStatus RequestTOFExpressTicketWithdrawal(int32_t amount, int32_t changeType,
                                                                     const std::string& details) = 0;
};

class IExpressTicketPurchaseHandler {
public:
    virtual ~IExpressTicketPurchaseHandler() = default;
    virtual bool Purchase(int32_t cost) = 0;
};

class ExpressTicketPurchaseHandler final : public IExpressTicketPurchaseHandler {
public:
    static constexpr const char* ERROR_MESSAGE = "Something went wrong consuming tower express ticket";
    static constexpr const char* PURCHASE_SOUND = "Express";

    ExpressTicketPurchaseHandler(std::shared_ptr<GameStates::IEventManager> eventManager,
                                 std::shared_ptr<IExpressTicketWithdrawal> withdrawal,
                                 std::shared_ptr<Player::IWallet> wallet);

    // Only a Success withdrawal updates the ticket bar (to the wallet's count) and plays the sound;
    // anything else logs the error and answers false.
    bool Purchase(int32_t cost) override;

private:
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    std::shared_ptr<IExpressTicketWithdrawal> m_withdrawal;
    std::shared_ptr<Player::IWallet> m_wallet;
};

class ExpressTicketConfirmationPopupPresenter {
public:
    static constexpr const char* ADVISOR_MESSAGE_KEY = "Generic-Error-Message";
    static constexpr float ADVISOR_DELAY = 2.0f;
    static constexpr int32_t COST = 1;

    ExpressTicketConfirmationPopupPresenter(std::shared_ptr<IExpressTicketConfirmationPopupView> view,
                                            std::shared_ptr<IExpressTicketPurchaseHandler> purchaseHandler,
                                            std::shared_ptr<Player::IWallet> wallet,
                                            std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> advisor);
    // A view that outlives its presenter forgets it.
    ~ExpressTicketConfirmationPopupPresenter();

    // Shows the popup and answers true once a ticket was taken, false on back or a destroyed view.
    Runtime::Task<bool> ShowAsync();
    // A failed purchase lets the advisor say so and keeps the popup waiting.
    Runtime::Task<void> Accept();
    Runtime::Task<void> Reject();
    // The view's end: an unanswered question answers false.
    void OnViewDestroyed();

private:
    void Complete(bool result);

    std::shared_ptr<IExpressTicketConfirmationPopupView> m_view;
    std::shared_ptr<IExpressTicketPurchaseHandler> m_purchaseHandler;
    std::shared_ptr<Player::IWallet> m_wallet;
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> m_advisoryBirdPresenter;
    std::shared_ptr<Runtime::TaskCompletionSource<bool>> m_taskCompletionSource;
};

// Reports the popup shown to analytics, and closed with "yes" or "no".
class ExpressTicketConfirmationLauncher {
public:
    static constexpr const char* ANALYTICS_POPUP_ID = "TOF_express_ticket_confirmation_popup";
    static constexpr const char* ANALYTICS_ENTRY_POINT = "tof_launch";

    ExpressTicketConfirmationLauncher(std::shared_ptr<ExpressTicketConfirmationPopupPresenter> presenter,
                                      std::shared_ptr<GameStates::IEventManager> eventManager);

    Runtime::Task<bool> OpenConfirmationPopup();

private:
    std::shared_ptr<ExpressTicketConfirmationPopupPresenter> m_presenter;
    std::shared_ptr<GameStates::IEventManager> m_eventManagerAdapter;
};

}  // namespace ExpressTicketConfirmationPopup

namespace ExitConfirmationPopup {

class ExitConfirmationPopupPresenter;

class IExitConfirmationPopupView {
public:
    virtual ~IExitConfirmationPopupView() = default;
    virtual void SetPresenter(ExitConfirmationPopupPresenter* presenter) = 0;
    virtual void Show() = 0;
    virtual Runtime::Task<void> ClosePopup() = 0;
};

class ExitConfirmationPopupPresenter {
public:
    // Listens to the back key until TearDown.
    ExitConfirmationPopupPresenter(std::shared_ptr<IExitConfirmationPopupView> view,
                                   std::shared_ptr<GameStates::IEventManager> eventManager);
    ~ExitConfirmationPopupPresenter();

    void Show();
    Runtime::Task<void> AcceptExitAsync();
    Runtime::Task<void> DeniedExitAsync();
    Runtime::Task<bool> IsExitAcceptedAsync();
    // The view is gone: the back key is no longer heard and an unanswered question stays.
    void TearDown();

private:
    void Complete(bool result);

    std::shared_ptr<IExitConfirmationPopupView> m_view;
    std::shared_ptr<GameStates::IEventManager> m_eventManagerAdapter;
    std::shared_ptr<Runtime::TaskCompletionSource<bool>> m_resultTcs;
    std::optional<GameStates::EventHandlerKey> m_backKey;
    std::optional<Runtime::Task<void>> m_pendingDenial;
};

// Makes a presenter over a new, hidden view.
using ExitConfirmationPopupFactory = std::function<std::shared_ptr<ExitConfirmationPopupPresenter>()>;

class ExitConfirmationPopupLauncher {
public:
    explicit ExitConfirmationPopupLauncher(ExitConfirmationPopupFactory factory) : m_factory(std::move(factory)) {}
    Runtime::Task<bool> ShowAsync();

private:
    ExitConfirmationPopupFactory m_factory;
};

class ExitConfirmationPopupHandler {
public:
    // `showExitConfirmationPopup` is the tower configuration's flag, read once by the caller.
    ExitConfirmationPopupHandler(bool showExitConfirmationPopup,
                                 std::shared_ptr<ExitConfirmationPopupLauncher> launcher)
        : m_showExitConfirmationPopup(showExitConfirmationPopup), m_launcher(std::move(launcher)) {}

    bool ShouldShowExitConfirmationPopup() const { return m_showExitConfirmationPopup; }
    // True at once when the question is off.
    Runtime::Task<bool> ShouldQuitAsync();

private:
    bool m_showExitConfirmationPopup;
    std::shared_ptr<ExitConfirmationPopupLauncher> m_launcher;
};

}  // namespace ExitConfirmationPopup

}  // namespace Brask::Tezra::RezidEdUrereru::UI
