#pragma once
// The scene side of the tower screen's two confirmation questions: the popup components on their
// templates ("UI/TowerOfFortune/ExpressTicketConfirmationPopup" and
// "UI/TowerOfFortune/ExitConfirmationPopup", mapped in UIConfigurations), the factories that make
// them hidden on the full-screen popup stack with their presenters, and the express launcher's
// factory over the service locator.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/scene/Ref.h"
#include "tower_of_fortune/glue/popups/TowerConfirmationPopups.h"
#include "ui/core/GUIPopup.h"

namespace Engine::Widgets {
class Label;
}
namespace Brask::Tezra::UI {
class IFullScreenPopupStack;
namespace GUI {
class AnimatedButton;
}
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::Player {
class PlayerController;
}

namespace Brask::Tezra::RezidEdUrereru::UI {

namespace ExpressTicketConfirmationPopup {

// The express button pays with tower express tickets: its cost label shows the price beside the
// wallet's count while the bar dependency holds.
class ExpressTicketConfirmationPopupView final : public Tezra::UI::GUIPopup,
                                                 public IExpressTicketConfirmationPopupView {
public:
    static constexpr int32_t CURRENCY_TYPE = 7;  // TOFExpressTicket

    void SetPresenter(ExpressTicketConfirmationPopupPresenter* presenter) override { m_presenter = presenter; }
    // The express button accepts and the back button rejects, both on the popup's layer.
    void AddButtonListeners() override;
    void SetPlayCost(Player::IWallet& wallet, int32_t cost) override;
    void RemoveBarDependency() override;
    void Show(std::function<void()> onDone = nullptr) override { GUIPopup::Show(std::move(onDone)); }
    Runtime::Task<void> BackAfterTweenAsync() override { return GUIPopup::BackAfterTweenAsync(); }

    // What the cost label shows: "{cost}" then, while the bar dependency holds, " / {owned}".
    const std::string& CostText() const noexcept { return m_costText; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Tezra::UI::GUIPopup::SceneFields(v, s);
        v("m_expressButton", s.m_expressButton);
        v("m_costLabel", s.m_costLabel);
    }

    Engine::Ref<Tezra::UI::GUI::AnimatedButton> m_expressButton;
    Engine::Ref<Engine::Widgets::Label> m_costLabel;

protected:
    void OnDestroy() override;

private:
    void RefreshCost();

    ExpressTicketConfirmationPopupPresenter* m_presenter = nullptr;
    Player::IWallet* m_wallet = nullptr;
    int32_t m_cost = 0;
    bool m_followsBar = false;
    std::string m_costText;
};

// The player controller's express-ticket withdrawal.
class PlayerExpressTicketWithdrawal final : public IExpressTicketWithdrawal {
public:
    explicit PlayerExpressTicketWithdrawal(std::shared_ptr<Player::PlayerController> player)
        : m_player(std::move(player)) {}
    Player::PurchaseStatus RequestTOFExpressTicketWithdrawal(int32_t amount, int32_t changeType,
                                                             const std::string& details) override;

private:
    std::shared_ptr<Player::PlayerController> m_player;
};

class ExpressTicketConfirmationPopupFactory {
public:
    ExpressTicketConfirmationPopupFactory(std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> advisor,
                                          Tezra::UI::IFullScreenPopupStack& popupStack,
                                          std::shared_ptr<Player::IWallet> wallet,
                                          std::shared_ptr<IExpressTicketPurchaseHandler> purchaseHandler);
    // The popup made and initialised hidden, with its presenter registered on it.
    // InvalidOperationException when the popup cannot be made.
    std::shared_ptr<ExpressTicketConfirmationPopupPresenter> Create();

private:
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> m_advisoryBirdPresenter;
    Tezra::UI::IFullScreenPopupStack& m_fullScreenPopupStack;
    std::shared_ptr<Player::IWallet> m_wallet;
    std::shared_ptr<IExpressTicketPurchaseHandler> m_purchaseHandler;
};

class ExpressTicketConfirmationLauncherFactory {
public:
    // A launcher over a popup made hidden on the UI core's stack, with the player controller, the
    // event manager and the advisor factory of the service locator. InvalidOperationException when
    // one of them is missing or the popup cannot be made.
    static std::shared_ptr<ExpressTicketConfirmationLauncher> Create();
};

}  // namespace ExpressTicketConfirmationPopup

namespace ExitConfirmationPopup {

class ExitConfirmationPopupView final : public Tezra::UI::GUIPopup, public IExitConfirmationPopupView {
public:
    void SetPresenter(ExitConfirmationPopupPresenter* presenter) override { m_presenter = presenter; }
    using GUIPopup::Show;
    void Show() override { GUIPopup::Show(); }
    Runtime::Task<void> ClosePopup() override { return GUIPopup::BackAfterTweenAsync(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        Tezra::UI::GUIPopup::SceneFields(v, s);
        v("m_acceptQuitButton", s.m_acceptQuitButton);
        v("m_deniedQuitButton", s.m_deniedQuitButton);
    }

    Engine::Ref<Tezra::UI::GUI::AnimatedButton> m_acceptQuitButton;
    Engine::Ref<Tezra::UI::GUI::AnimatedButton> m_deniedQuitButton;

protected:
    // Binds the two buttons; the presenter hears the back key itself.
    void Start() override;
    void OnDestroy() override;

private:
    ExitConfirmationPopupPresenter* m_presenter = nullptr;
};

// A factory for the launcher: each call makes a hidden popup on `popupStack` and its presenter.
// InvalidOperationException when the popup cannot be made.
ExitConfirmationPopupFactory MakeExitConfirmationPopupFactory(Tezra::UI::IFullScreenPopupStack& popupStack,
                                                              std::shared_ptr<GameStates::IEventManager> eventManager);

}  // namespace ExitConfirmationPopup

void RegisterTowerConfirmationPopupSceneComponents();

}  // namespace Brask::Tezra::RezidEdUrereru::UI
